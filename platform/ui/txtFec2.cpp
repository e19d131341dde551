#include "platform/ui/txtFec2.h"

#include "platform/ui/FieldText.h"

#include <QDate>
#include <QValidator>

namespace kovra::ui {
namespace {

db::Date today()
{
    const QDate d = QDate::currentDate();
    return db::Date::ymd(d.year(), d.month(), d.day());
}

class DateValidator : public QValidator {
public:
    explicit DateValidator(txtFec2* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int&) const override
    {
        const int limit = m_field->format().size();
        if (input.size() > limit) return Invalid;
        for (QChar c : input)
            if (!fieldtext::isDateCharacter(c)) return Invalid;
        return Acceptable;
    }

private:
    txtFec2* m_field;
};

} // namespace

fieldtext::DateFormat txtFec2::dateFormat() const
{
    return m_dayMonth ? fieldtext::DateFormat::DayMonth : fieldtext::DateFormat::DayMonthYear;
}

txtFec2::txtFec2(QWidget* parent) : EntryField(parent)
{
    setValidator(new DateValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reformatting) emit changed();
    });
}

txtFec2::txtFec2(const QString& objectName, QWidget* parent) : txtFec2(parent) { setObjectName(objectName); }

std::optional<db::Date> txtFec2::typedDate() const
{
    return fieldtext::completeDate(text(), m_validationYear, today(), dateFormat());
}

db::Date txtFec2::value() const { return typedDate().value_or(db::Date::emptyDate()); }

bool txtFec2::isDate() const { return typedDate().has_value(); }

void txtFec2::setValue(const db::Date& date)
{
    const db::Date d = valueToDate(date);
    if (m_dayMonth && d != db::Date::emptyDate()) m_validationYear = d.year;
    setText(fieldtext::formatDate(d, dateFormat()));
}

void txtFec2::setDataValue(const db::Value& value) { setValue(valueToDate(value)); }

void txtFec2::resetValue()
{
    setText(QString());
    if (!valorDefecto().isEmpty()) setValue(valueToDate(valorDefecto().toStdString()));
}

QString txtFec2::format() const
{
    return m_dayMonth ? QStringLiteral("dd/mm") : QStringLiteral("dd/mm/yyyy");
}

void txtFec2::setFormat(const QString& format)
{
    const db::Date current = value();
    m_dayMonth = format.trimmed().compare(QLatin1String("dd/mm"), Qt::CaseInsensitive) == 0;
    if (text().isEmpty() || current == db::Date::emptyDate()) return;
    if (m_dayMonth) m_validationYear = current.year;
    showDate(current);
}

void txtFec2::showDate(const db::Date& date)
{
    const QString shown = fieldtext::formatDate(date, dateFormat());
    if (shown == text()) return;
    m_reformatting = true;
    setText(shown);
    m_reformatting = false;
}

bool txtFec2::commitEdit()
{
    const auto d = typedDate();
    if (!d) return false;
    showDate(*d);
    return true;
}

void txtFec2::focusOutEvent(QFocusEvent* event)
{
    if (!isReadOnly()) {
        if (const auto d = typedDate()) showDate(*d);
    }
    EntryField::focusOutEvent(event);
}

QString txtFec2::adaptTyped(const QString& typed) const
{
    for (QChar c : typed)
        if (!fieldtext::isDateCharacter(c)) return QString();
    return typed;
}

} // namespace kovra::ui
