#pragma once
// The date field of the windows. Its value (Value) is a db::Date; an empty
// field, and a text that is no date, give the empty date (30/12/1899).
//
// Format is "dd/mm/yyyy" or "dd/mm". The user may type a short form ("1/2",
// "0102", "1/2/21", "010221", see FieldText.h): the missing year comes from
// AñoValidacion (the current year while it is 0). On Enter and on leaving the
// field the text is completed and shown in the format; a text that is no real
// date (29/02/2021, 31/04) is refused with a beep and Enter leaves the focus
// where it is. In a "dd/mm" field the year is always AñoValidacion, and
// setting a value sets AñoValidacion to its year.
#include "platform/ui/EntryField.h"

#include <optional>

namespace kovra::ui {

namespace fieldtext {
enum class DateFormat;
}

class txtFec2 : public EntryField {
    Q_OBJECT
    Q_PROPERTY(kovra::db::Date Value READ value WRITE setValue USER true)
    // The property carries the name without the tilde; in C++ it is
    // AñoValidacion()/setAñoValidacion().
    Q_PROPERTY(int AnoValidacion READ anoValidacion WRITE setAnoValidacion)
    Q_PROPERTY(QString Format READ format WRITE setFormat)

public:
    explicit txtFec2(QWidget* parent = nullptr);
    txtFec2(const QString& objectName, QWidget* parent);

    db::Date value() const;
    void setValue(const db::Date& date);
    // True when the text is empty or a real date.
    bool isDate() const;
    bool isEmptyDate() const { return text().trimmed().isEmpty(); }

    int AñoValidacion() const { return m_validationYear; }
    void setAñoValidacion(int year) { m_validationYear = year; }
    int anoValidacion() const { return m_validationYear; }
    void setAnoValidacion(int year) { m_validationYear = year; }

    QString format() const;
    void setFormat(const QString& format);

    Kind dataKind() const override { return Kind::Date; }
    db::Value dataValue() const override { return value(); }
    void setDataValue(const db::Value& value) override;
    void resetValue() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool commitEdit() override;
    QString adaptTyped(const QString& typed) const override;

private:
    std::optional<db::Date> typedDate() const;
    fieldtext::DateFormat dateFormat() const;
    void showDate(const db::Date& date);

    int m_validationYear = 0;
    bool m_dayMonth = false; // format "dd/mm"
    bool m_reformatting = false;
};

} // namespace kovra::ui
