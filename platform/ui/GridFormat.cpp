#include "platform/ui/GridFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace kovra::ui {
namespace {

// Half away from zero, with the program's guard against binary fractions
// that sit just below the half (2.675 stored as 2.67499999...).
double roundAway(double v, int decimals)
{
    const double p = std::pow(10.0, decimals);
    const double a = std::floor(std::fabs(v) * p + 0.5 + 0.0000001) / p;
    return v < 0 ? -a : a;
}

// Splits a picture into its ";" sections, ignoring ";" inside quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && i + 1 < format.size()) {
            cur += c;
            cur += format[++i];
            continue;
        }
        if (c == ';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

struct NumberPicture {
    QString prefix;
    QString suffix;
    int minInt = 0;     // '0' placeholders before the decimal point
    int minDec = 0;     // '0' placeholders after it
    int maxDec = 0;     // all placeholders after it
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

NumberPicture parsePicture(const QString& pic)
{
    NumberPicture p;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    for (int i = 0; i < pic.size(); ++i) {
        const QChar c = pic[i];
        QString literal;
        if (c == '"') {
            int j = pic.indexOf('"', i + 1);
            if (j < 0) j = pic.size();
            literal = pic.mid(i + 1, j - i - 1);
            i = j;
        } else if (c == '\\' && i + 1 < pic.size()) {
            literal = pic[++i];
        } else if ((c == '#' || c == '0') && !afterNumber) {
            inNumber = true;
            p.hasDigits = true;
            if (afterPoint) {
                ++p.maxDec;
                if (c == '0') p.minDec = p.maxDec;
            } else if (c == '0') {
                ++p.minInt;
            }
            continue;
        } else if (c == '.' && !afterNumber && !afterPoint) {
            afterPoint = true;
            inNumber = true;
            continue;
        } else if (c == ',' && inNumber && !afterPoint && !afterNumber) {
            p.grouping = true;
            continue;
        } else {
            if (c == '%') p.percent = true;
            literal = c;
        }
        if (inNumber) afterNumber = true;
        (afterNumber ? p.suffix : p.prefix) += literal;
    }
    return p;
}

QString applyPicture(double v, const NumberPicture& p, bool withSign)
{
    if (p.percent) v *= 100.0;
    if (!p.hasDigits) return p.prefix + p.suffix;
    const double r = roundAway(std::fabs(v), p.maxDec);
    QString digits = QString::number(r, 'f', p.maxDec);
    QString intPart = digits, decPart;
    const int dot = digits.indexOf('.');
    if (dot >= 0) {
        intPart = digits.left(dot);
        decPart = digits.mid(dot + 1);
    }
    while (decPart.size() > p.minDec && decPart.endsWith('0')) decPart.chop(1);
    if (intPart == "0" && p.minInt == 0) intPart.clear();
    while (intPart.size() < p.minInt) intPart.prepend('0');
    if (p.grouping && intPart.size() > 3) {
        QString g;
        int n = 0;
        for (int i = intPart.size() - 1; i >= 0; --i) {
            g.prepend(intPart[i]);
            if (++n % 3 == 0 && i > 0) g.prepend('.');
        }
        intPart = g;
    }
    QString number = intPart;
    if (!decPart.isEmpty()) number += ',' + decPart;
    const bool negative = withSign && v < 0 && (r != 0.0);
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + number + p.suffix;
}

QString generalNumber(double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    QString s = QString::number(v, 'g', 15);
    s.replace('.', ',');
    return s;
}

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
    QString f = format;
    const QString lower = f.trimmed().toLower();
    if (lower.isEmpty() || lower == "general number") return generalNumber(value);
    if (lower == "standard" || lower == "fixed") f = lower == "standard" ? "#,##0.00" : "0.00";
    else if (lower == "currency") f = "#,##0.00 €";
    else if (lower == "percent") f = "0.00%";
    const QStringList sec = sections(f);
    if (value < 0 && sec.size() >= 2 && !sec[1].isEmpty()) return applyPicture(value, parsePicture(sec[1]), false);
    if (sec.size() >= 3 && !sec[2].isEmpty()) {
        const NumberPicture p = parsePicture(sec[0]);
        if (roundAway(p.percent ? value * 100 : value, p.maxDec) == 0.0)
            return applyPicture(0.0, parsePicture(sec[2]), false);
    }
    return applyPicture(value, parsePicture(sec[0]), true);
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

std::optional<double> parseSpanishNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (t.contains(',')) {
        // Spanish notation: points group thousands, the comma is the decimal sign.
        if (t.count(',') > 1) return std::nullopt;
        t.remove('.');
        t.replace(',', '.');
    } else {
        // Without a comma the first point is the decimal sign, as people type
        // amounts on the numeric keypad; later points are dropped.
        const int first = t.indexOf('.');
        if (first >= 0) t = t.left(first + 1) + t.mid(first + 1).remove('.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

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
