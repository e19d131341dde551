#include "platform/ui/txtNum2.h"

#include "platform/ui/FieldText.h"

#include <QApplication>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>

namespace kovra::ui {

// Keeps every edit inside the field's digits, sign and limit. It never
// rewrites the text (Qt would then rewrite what the program sets too); typed
// and pasted text is brought to the plain form before it gets here.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(txtNum2* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int&) const override
    {
        fieldtext::NumberLimits limits;
        limits.enteros = m_field->m_enteros;
        limits.decimales = m_field->m_decimales;
        limits.negativos = m_field->m_negativos;
        limits.maxLength = m_field->maxlength();
        limits.upper = m_field->m_upper;
        return fieldtext::numberTextFits(input, limits) ? Acceptable : Invalid;
    }

private:
    txtNum2* m_field;
};

txtNum2::txtNum2(QWidget* parent) : EntryField(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    connect(this, &QLineEdit::textChanged, this, &txtNum2::onTextChanged);
    showValue();
}

txtNum2::txtNum2(const QString& objectName, QWidget* parent) : txtNum2(parent) { setObjectName(objectName); }

void txtNum2::setValue(double value)
{
    if (!std::isfinite(value)) value = 0.0;
    const bool differs = value != m_value;
    m_value = value;
    showValue();
    if (differs) emit changed();
}

bool txtNum2::setValueText(const QString& text)
{
    const auto v = fieldtext::parseNumber(text);
    if (!v) return false;
    setValue(*v);
    return true;
}

void txtNum2::setEnteros(int digits)
{
    m_enteros = std::max(0, digits);
}

void txtNum2::setDecimales(int digits)
{
    m_decimales = std::clamp(digits, 0, 15);
    showValue();
}

void txtNum2::setGroupThousands(bool on)
{
    m_group = on;
    showValue();
}

void txtNum2::setDataValue(const db::Value& value) { setValue(valueToNumber(value)); }

void txtNum2::resetValue()
{
    const auto defaultValue = fieldtext::parseNumber(valorDefecto());
    setValue(valorDefecto().isEmpty() || !defaultValue ? 0.0 : *defaultValue);
}

void txtNum2::showValue()
{
    const QSignalBlocker quiet(this);
    setText(fieldtext::formatNumber(m_value, m_decimales, m_group && !hasFocus()));
}

// Typed by the user, or set as text by the program (setText, a test script):
// either way the value follows the text. showValue() changes the text with
// the signals blocked, so its formatting never lands here.
void txtNum2::onTextChanged(const QString& text)
{
    const double typed = fieldtext::parseNumber(text).value_or(0.0);
    const bool differs = typed != m_value;
    m_value = typed;
    if (!hasFocus()) showValue();
    if (differs) emit changed();
}

void txtNum2::applyLimits()
{
    double limited = m_value;
    if (m_upper && limited > *m_upper) limited = *m_upper;
    if (m_lower && limited < *m_lower) limited = *m_lower;
    if (!m_negativos && limited < 0) limited = 0;
    if (limited != m_value) {
        QApplication::beep();
        setValue(limited);
    }
}

void txtNum2::focusInEvent(QFocusEvent* event)
{
    EntryField::focusInEvent(event);
    if (isReadOnly()) return;
    showValue();
    // After a click the caret is placed once the press is handled; select then.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

void txtNum2::focusOutEvent(QFocusEvent* event)
{
    if (!isReadOnly()) applyLimits();
    showValue();
    EntryField::focusOutEvent(event);
}

bool txtNum2::commitEdit()
{
    applyLimits();
    return true;
}

QString txtNum2::adaptPasted(const QString& pasted) const
{
    return fieldtext::normaliseNumberInput(pasted.trimmed(), m_decimales);
}

QString txtNum2::adaptTyped(const QString& typed) const
{
    QString out;
    for (QChar c : typed) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            out += QLatin1Char(',');
        } else if (c.isDigit() || c == QLatin1Char('-')) {
            out += c;
        } else {
            return QString();
        }
    }
    return out;
}

} // namespace kovra::ui
