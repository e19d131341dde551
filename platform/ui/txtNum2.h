#pragma once
// The number field of the windows. Its value (Value) is a double; an empty
// field is 0.
//
// Shown the Spanish way with exactly `decimales` decimals ("1.234,56",
// "0,00"); while it has the focus it holds the plain form ("1234,56") and the
// whole text is selected. The user may type at most `enteros` integer digits
// and `decimales` decimal digits, a "-" only when `negativos` is on, and the
// "." of the numeric keypad types the decimal comma; any other key is
// refused. An upper limit refuses the key that would pass it; on leaving the
// field a value outside the limits is brought back to the nearest one.
//
// The value is kept as the program set it (no rounding to the decimals shown)
// until the text changes; then it is the number the text reads (setText with
// "1.234,5" or "1234.5" sets the value too).
#include "platform/ui/EntryField.h"

#include <optional>

namespace kovra::ui {

class txtNum2 : public EntryField {
    Q_OBJECT
    Q_PROPERTY(double Value READ value WRITE setValue NOTIFY changed USER true)
    Q_PROPERTY(int enteros READ enteros WRITE setEnteros)
    Q_PROPERTY(int decimales READ decimales WRITE setDecimales)
    Q_PROPERTY(bool negativos READ negativos WRITE setNegativos)
    Q_PROPERTY(bool groupThousands READ groupThousands WRITE setGroupThousands)

public:
    explicit txtNum2(QWidget* parent = nullptr);
    txtNum2(const QString& objectName, QWidget* parent);

    double value() const { return m_value; }
    void setValue(double value);
    // A number as text in either notation ("1234,5", "1.234,5", "1234.5"), as
    // the calculator carries its result; false (nothing changes) when the
    // text is not a number.
    bool setValueText(const QString& text);

    int enteros() const { return m_enteros; }
    void setEnteros(int digits);
    int decimales() const { return m_decimales; }
    void setDecimales(int digits);
    bool negativos() const { return m_negativos; }
    void setNegativos(bool on) { m_negativos = on; }
    // Off for whole numbers that are no quantities (a year shows "2021").
    bool groupThousands() const { return m_group; }
    void setGroupThousands(bool on);
    std::optional<double> upperLimit() const { return m_upper; }
    void setUpperLimit(std::optional<double> limit) { m_upper = limit; }
    std::optional<double> lowerLimit() const { return m_lower; }
    void setLowerLimit(std::optional<double> limit) { m_lower = limit; }

    Kind dataKind() const override { return Kind::Number; }
    db::Value dataValue() const override { return m_value; }
    void setDataValue(const db::Value& value) override;
    void resetValue() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool commitEdit() override;
    QString adaptTyped(const QString& typed) const override;
    QString adaptPasted(const QString& pasted) const override;

private:
    friend class NumberValidator;
    void showValue();
    void applyLimits();
    void onTextChanged(const QString& text);

    double m_value = 0.0;
    int m_enteros = 12;
    int m_decimales = 2;
    bool m_negativos = true;
    bool m_group = true;
    std::optional<double> m_upper;
    std::optional<double> m_lower;
};

} // namespace kovra::ui
