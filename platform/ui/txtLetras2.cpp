#include "platform/ui/txtLetras2.h"

#include "platform/ui/Pictures.h"

#include <QAction>
#include <QProxyStyle>
#include <QValidator>

namespace kovra::ui {
namespace {

// Shows the chosen character in place of each character of a password.
class PasswordCharStyle : public QProxyStyle {
public:
    PasswordCharStyle(QChar mask, QObject* owner) : m_mask(mask) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter) return m_mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar m_mask;
};

// Applies the entry settings to every edit, typed or pasted. It compares with
// the text before the edit, so a text the program set with characters the
// settings refuse (or longer than maxlength) can still be edited: only an edit
// that adds a refused character or grows past the limit is undone. It never
// rewrites the text: Qt would then rewrite what the program sets too.
class LettersValidator : public QValidator {
public:
    explicit LettersValidator(txtLetras2* field) : QValidator(field), m_field(field)
    {
        m_before = field->text();
        connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { m_before = t; });
    }

    State validate(QString& input, int&) const override
    {
        const int limit = m_field->maxlength();
        if (limit > 0 && input.size() > limit && input.size() > m_before.size()) return Invalid;
        return refused(input) > refused(m_before) ? Invalid : Acceptable;
    }

private:
    int refused(const QString& text) const
    {
        int n = 0;
        for (QChar c : text)
            if (!m_field->accepts(c)) ++n;
        return n;
    }

    txtLetras2* m_field;
    QString m_before;
};

} // namespace

txtLetras2::txtLetras2(QWidget* parent) : EntryField(parent)
{
    setValidator(new LettersValidator(this));
    connect(this, &QLineEdit::textChanged, this, &EntryField::changed);
}

txtLetras2::txtLetras2(const QString& objectName, QWidget* parent) : txtLetras2(parent)
{
    setObjectName(objectName);
}

void txtLetras2::setPasswordchar(const QString& mask)
{
    m_passwordChar = mask.left(1);
    QStyle* previous = m_maskStyle;
    m_maskStyle = m_passwordChar.isEmpty() ? nullptr : new PasswordCharStyle(m_passwordChar[0], this);
    setStyle(m_maskStyle);
    delete previous;
    setEchoMode(m_passwordChar.isEmpty() ? Normal : Password);
}

bool txtLetras2::lupa() const { return m_search && m_search->isVisible(); }

void txtLetras2::setLupa(bool on)
{
    if (!m_search) {
        if (!on) return;
        m_search = addAction(pictures::magnifier(), TrailingPosition);
        m_search->setObjectName(QStringLiteral("lupa"));
        connect(m_search, &QAction::triggered, this, &txtLetras2::searchRequested);
    }
    m_search->setVisible(on);
}

bool txtLetras2::accepts(QChar c) const
{
    if (!m_only.isEmpty()) return m_only.contains(c);
    if (m_include.contains(c)) return true;
    if (m_exclude.contains(c)) return false;
    if (c.isDigit()) return m_digits;
    if (m_digitsOnly) return false;
    if (c.isSpace()) return !m_noBlanks;
    if (!c.isLetter()) return m_symbols;
    return true;
}

QString txtLetras2::adaptPasted(const QString& pasted) const
{
    return m_case == 1 ? pasted.toUpper() : m_case == 2 ? pasted.toLower() : pasted;
}

QString txtLetras2::adaptTyped(const QString& typed) const
{
    QString out = adaptPasted(typed);
    for (QChar c : out)
        if (!accepts(c)) return QString();
    return out;
}

bool txtLetras2::enterTakenOver()
{
    if (!m_searchOnEnter || !lupa() || !text().isEmpty()) return false;
    emit searchRequested();
    return true;
}

db::Value txtLetras2::dataValue() const { return text().toStdString(); }

void txtLetras2::setDataValue(const db::Value& value) { setText(valueToText(value)); }

void txtLetras2::resetValue() { setText(valorDefecto()); }

} // namespace kovra::ui
