#include "platform/ui/GridFormat.h"

#include "platform/os/Number.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace kovra::ui {
namespace {

const char* const kMonths[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                               "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kDays[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

std::optional<double> numericValue(const db::Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) {
        bool ok = false;
        const double d = QString::fromStdString(*s).trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}

} // namespace

bool isDateFormat(const QString& format)
{
    const QString f = format.trimmed().toLower();
    if (f.isEmpty() || f.contains('#') || f.contains('0')) return false;
    if (f == "short date" || f == "long date" || f == "general date" || f == "short time") return true;
    for (const QChar c : f)
        if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') return true;
    return false;
}

QString formatNumber(double value, const QString& format)
{
    return QString::fromStdString(os::formatNumberPicture(value, format.toStdString()));
}

QString formatDate(const db::Date& d, const QString& format)
{
    QString f = format.trimmed();
    const QString lower = f.toLower();
    if (f.isEmpty() || lower == "general date")
        return QString::fromStdString(db::toText(db::Value{d}));
    if (lower == "short date") f = "dd/mm/yyyy";
    else if (lower == "long date") f = "dddd, d \"de\" mmmm \"de\" yyyy";
    else if (lower == "short time") f = "hh:nn";
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i].toLower();
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == c) ++n;
        auto two = [](int v) { return QString::number(v).rightJustified(2, '0'); };
        if (f[i] == '"') {
            int j = f.indexOf('"', i + 1);
            if (j < 0) j = f.size();
            out += f.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c == 'd') {
            if (n == 1) out += QString::number(d.day);
            else if (n == 2) out += two(d.day);
            else {
                const QString name = QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
                out += n == 3 ? name.left(3) : name;
            }
        } else if (c == 'm' && !lastWasHour) {
            if (n == 1) out += QString::number(d.month);
            else if (n == 2) out += two(d.month);
            else {
                const QString name = QString::fromUtf8(kMonths[d.month - 1]);
                out += n == 3 ? name.left(3) : name;
            }
        } else if (c == 'y') {
            out += n <= 2 ? two(d.year % 100) : QString::number(d.year).rightJustified(4, '0');
        } else if (c == 'h') {
            out += n == 1 ? QString::number(d.hour) : two(d.hour);
            lastWasHour = true;
            i += n;
            continue;
        } else if (c == 'n' || (c == 'm' && lastWasHour)) {
            out += n == 1 ? QString::number(d.minute) : two(d.minute);
        } else if (c == 's') {
            out += n == 1 ? QString::number(d.second) : two(d.second);
        } else {
            out += f.mid(i, n);
            i += n;
            continue; // separators keep the hour context ("hh:mm")
        }
        lastWasHour = false;
        i += n;
    }
    return out;
}

QString formatValue(const db::Value& value, const QString& format)
{
    if (db::isNull(value)) return {};
    if (auto* d = std::get_if<db::Date>(&value)) {
        if (!format.isEmpty() && !isDateFormat(format)) return formatNumber(d->serial(), format);
        return formatDate(*d, format);
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        if (format.isEmpty()) return QString::fromStdString(*s);
        if (isDateFormat(format)) {
            if (auto d = db::Date::parseIso(*s)) return formatDate(*d, format);
            return QString::fromStdString(*s);
        }
        if (auto n = numericValue(value)) return formatNumber(*n, format);
        return QString::fromStdString(*s);
    }
    const double n = *numericValue(value);
    if (format.isEmpty() && std::holds_alternative<std::int64_t>(value))
        return QString::number(std::get<std::int64_t>(value));
    if (isDateFormat(format) && db::Date::serialInRange(n)) return formatDate(db::Date::fromSerial(n), format);
    return formatNumber(n, format);
}

std::optional<double> parseSpanishNumber(const QString& text) { return os::readTypedNumber(text.toStdString()); }

std::optional<db::Date> parseShortDate(const QString& text, int currentYear)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QStringList parts = t.split(QRegularExpression("[/.-]"));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > 4) return std::nullopt;
        v[i] = p.toInt(&ok);
        if (!ok || v[i] < 0) return std::nullopt;
    }
    int year;
    if (parts.size() == 2) {
        year = currentYear > 0 ? currentYear : QDate::currentDate().year();
    } else {
        year = v[2];
        if (parts[2].trimmed().size() <= 2) year += year < 30 ? 2000 : 1900;
    }
    const db::Date d = db::Date::ymd(year, v[1], v[0]);
    if (!d.valid() || year < 100) return std::nullopt;
    return d;
}

} // namespace kovra::ui
