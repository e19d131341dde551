#include "platform/ui/DataControl.h"

#include "platform/ui/FieldText.h"

#include <QObject>
#include <cmath>

namespace kovra::ui {

DataControl* dataControl(QObject* object) { return dynamic_cast<DataControl*>(object); }
const DataControl* dataControl(const QObject* object) { return dynamic_cast<const DataControl*>(object); }

QString valueToText(const db::Value& value)
{
    if (const auto* s = std::get_if<std::string>(&value)) return QString::fromStdString(*s);
    if (const auto* d = std::get_if<db::Date>(&value)) {
        const db::Date date = valueToDate(value);
        return date == db::Date::emptyDate() ? QString() : QString::fromStdString(d->dmy());
    }
    return QString::fromStdString(db::toText(value));
}

double valueToNumber(const db::Value& value)
{
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return std::isfinite(*d) ? *d : 0.0;
    if (const auto* s = std::get_if<std::string>(&value))
        return fieldtext::parseNumber(QString::fromStdString(*s)).value_or(0.0);
    if (const auto* d = std::get_if<db::Date>(&value)) return d->serial();
    return 0.0;
}

db::Date valueToDate(const db::Value& value)
{
    db::Date date = db::Date::emptyDate();
    if (const auto* d = std::get_if<db::Date>(&value)) {
        date = *d;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        const QString text = QString::fromStdString(*s).trimmed();
        if (auto iso = db::Date::parseIso(s->c_str()))
            date = *iso;
        else if (auto typed = fieldtext::completeDate(text.section(QLatin1Char(' '), 0, 0), 0, db::Date::emptyDate()))
            date = *typed;
    } else if (std::holds_alternative<double>(value) || std::holds_alternative<std::int64_t>(value)) {
        if (db::Date::serialInRange(valueToNumber(value))) date = db::Date::fromSerial(valueToNumber(value));
    }
    // The program's dates carry no time in these fields, and everything up to
    // 1900 (31/12/1899, the server's 01/01/1900) is the empty date.
    if (!date.valid() || date.year <= 1900) return db::Date::emptyDate();
    return db::Date::ymd(date.year, date.month, date.day);
}

} // namespace kovra::ui
