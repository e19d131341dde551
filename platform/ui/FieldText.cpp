#include "platform/ui/FieldText.h"

#include "platform/os/Number.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kovra::ui::fieldtext {
namespace {

int twoDigitYear(int yy) { return yy <= 29 ? 2000 + yy : 1900 + yy; }

std::optional<db::Date> makeDate(int y, int m, int d)
{
    db::Date date = db::Date::ymd(y, m, d);
    if (y < 1 || y > 9999 || !date.valid()) return std::nullopt;
    return date;
}

} // namespace

QString formatNumber(double value, int decimals, bool groupThousands)
{
    if (!std::isfinite(value)) return QString();
    decimals = std::clamp(decimals, 0, 15);
    std::string picture = groupThousands ? "#,##0" : "0";
    if (decimals > 0) picture += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return QString::fromStdString(os::formatNumberPicture(value, picture));
}

std::optional<double> parseNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String(",") || t == QLatin1String("-,"))
        return 0.0;
    return os::readTypedNumber(t.toStdString());
}

bool numberTextFits(const QString& text, const NumberLimits& limits)
{
    if (limits.maxLength > 0 && text.size() > limits.maxLength) return false;
    static const QRegularExpression shape(QStringLiteral("^(-?)(\\d*)(,(\\d*))?$"));
    const auto m = shape.match(text);
    if (!m.hasMatch()) return false;
    if (!m.captured(1).isEmpty() && !limits.negativos) return false;
    QString integer = m.captured(2);
    while (integer.startsWith(QLatin1Char('0'))) integer.remove(0, 1);
    if (integer.size() > limits.enteros) return false;
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) {
        if (limits.decimales <= 0) return false;
        if (m.captured(4).size() > limits.decimales) return false;
    }
    if (limits.upper) {
        const auto v = parseNumber(text);
        if (v && *v > *limits.upper) return false;
    }
    return true;
}

QString normaliseNumberInput(const QString& text, int decimales)
{
    QString t = text;
    if (!t.contains(QLatin1Char('.'))) return t;
    if (decimales <= 0 || t.contains(QLatin1Char(',')) || t.count(QLatin1Char('.')) > 1)
        t.remove(QLatin1Char('.'));
    else
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString formatDate(const db::Date& date, DateFormat format)
{
    if (date.year == 1899 && date.month == 12 && date.day == 30) return QString();
    const QString dm = QStringLiteral("%1/%2")
                           .arg(date.day, 2, 10, QLatin1Char('0'))
                           .arg(date.month, 2, 10, QLatin1Char('0'));
    if (format == DateFormat::DayMonth) return dm;
    return dm + QStringLiteral("/%1").arg(date.year, 4, 10, QLatin1Char('0'));
}

bool isDateCharacter(QChar c)
{
    return c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ');
}

std::optional<db::Date> completeDate(const QString& text, int validationYear, const db::Date& today,
                                     DateFormat format)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return db::Date::emptyDate();
    for (QChar c : t)
        if (!isDateCharacter(c)) return std::nullopt;

    const int year = validationYear > 0 ? validationYear : today.year;
    const bool withYear = format == DateFormat::DayMonthYear;
    static const QRegularExpression separators(QStringLiteral("[/\\-. ]+"));
    QStringList parts = t.split(separators);
    while (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    if (parts.isEmpty() || parts.first().isEmpty()) return std::nullopt;

    if (parts.size() == 1) {
        const QString& p = parts.first();
        switch (p.size()) {
        case 1:
        case 2: return makeDate(year, today.month, p.toInt());
        case 4: return makeDate(year, p.mid(2, 2).toInt(), p.left(2).toInt());
        case 6:
            if (!withYear) return std::nullopt;
            return makeDate(twoDigitYear(p.mid(4, 2).toInt()), p.mid(2, 2).toInt(), p.left(2).toInt());
        case 8:
            if (!withYear) return std::nullopt;
            return makeDate(p.mid(4, 4).toInt(), p.mid(2, 2).toInt(), p.left(2).toInt());
        default: return std::nullopt;
        }
    }
    for (const QString& p : parts)
        if (p.size() > 4) return std::nullopt;
    if (parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
    const int d = parts[0].toInt();
    const int m = parts[1].toInt();
    if (parts.size() == 2) return makeDate(year, m, d);
    if (parts.size() > 3 || !withYear) return std::nullopt;
    const QString& y = parts[2];
    if (y.size() == 1 || y.size() == 2) return makeDate(twoDigitYear(y.toInt()), m, d);
    if (y.size() == 4) return makeDate(y.toInt(), m, d);
    return std::nullopt;
}

} // namespace kovra::ui::fieldtext
