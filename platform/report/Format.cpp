#include "platform/report/Format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kovra::report {
namespace {

struct NumberSection {
    std::string prefix;
    std::string suffix;
    int minInt = 1;       // digits always shown before the comma
    int fixedDec = 0;     // decimals always shown
    int optionalDec = 0;  // further decimals shown when not zero
    bool grouping = false;
    bool hasDigits = false;
};

NumberSection parseSection(std::string_view p)
{
    NumberSection s;
    auto isPat = [](char c) { return c == '#' || c == '0' || c == ',' || c == '.'; };
    std::size_t first = 0;
    while (first < p.size() && !(p[first] == '#' || p[first] == '0')) ++first;
    if (first == p.size()) {
        s.prefix = std::string(p);
        return s;
    }
    std::size_t last = first;
    while (last < p.size() && isPat(p[last])) ++last;
    s.prefix = std::string(p.substr(0, first));
    s.suffix = std::string(p.substr(last));
    std::string_view num = p.substr(first, last - first);
    s.hasDigits = true;
    const auto dot = num.find('.');
    std::string_view intPart = num.substr(0, dot);
    s.minInt = 0;
    for (char c : intPart) {
        if (c == '0') ++s.minInt;
        if (c == ',') s.grouping = true;
    }
    if (dot != std::string_view::npos) {
        for (char c : num.substr(dot + 1)) {
            if (c == '0') s.fixedDec += 1 + s.optionalDec, s.optionalDec = 0;
            else if (c == '#') ++s.optionalDec;
        }
    }
    return s;
}

std::vector<std::string_view> splitSections(std::string_view p)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == ';') {
            out.push_back(p.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// The digits of |value| rounded to `decimals`, as integer and decimal text.
void digits(double value, int decimals, std::string& intText, std::string& decText)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::floor(std::fabs(value) * scale + 0.5 + 0.0000001);
    if (scaled < 9.0e18) {
        const auto whole = static_cast<std::uint64_t>(scaled);
        const auto p = static_cast<std::uint64_t>(scale);
        intText = std::to_string(whole / p);
        decText = std::to_string(whole % p);
        if (static_cast<int>(decText.size()) < decimals)
            decText.insert(0, static_cast<std::size_t>(decimals) - decText.size(), '0');
        if (decimals == 0) decText.clear();
    } else {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
        std::string t = buf;
        auto dot = t.find('.');
        intText = t.substr(0, dot);
        decText = dot == std::string::npos ? std::string() : t.substr(dot + 1);
    }
}

std::string applySection(double absValue, const NumberSection& s)
{
    if (!s.hasDigits) return s.prefix;
    std::string intText, decText;
    digits(absValue, s.fixedDec + s.optionalDec, intText, decText);
    while (static_cast<int>(decText.size()) > s.fixedDec && decText.back() == '0') decText.pop_back();
    if (intText == "0" && s.minInt == 0) intText.clear();
    while (static_cast<int>(intText.size()) < s.minInt) intText.insert(0, 1, '0');
    if (s.grouping && intText.size() > 3) {
        std::string g;
        const std::size_t n = intText.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += '.';
            g += intText[i];
        }
        intText = g;
    }
    std::string out = s.prefix + intText;
    if (!decText.empty()) out += "," + decText;
    return out + s.suffix;
}

bool roundsToZero(double v, const NumberSection& s)
{
    const double scale = std::pow(10.0, s.fixedDec + s.optionalDec);
    return std::floor(std::fabs(v) * scale + 0.5 + 0.0000001) == 0;
}

const char* const kMonths[] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                               "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};

std::string two(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

} // namespace

bool isEmptyDate(const Date& d) { return d.year <= 1900; }

std::string formatNumber(double value, std::string_view pattern)
{
    if (std::isnan(value) || std::isinf(value)) return "#Num";
    const auto parts = splitSections(pattern.empty() ? std::string_view("#,##0.00") : pattern);
    const NumberSection pos = parseSection(parts[0]);
    if (parts.size() >= 3 && roundsToZero(value, pos)) return applySection(0, parseSection(parts[2]));
    if (value < 0 && !roundsToZero(value, pos)) {
        if (parts.size() >= 2) return applySection(-value, parseSection(parts[1]));
        return "-" + applySection(-value, pos);
    }
    return applySection(std::fabs(value), pos);
}

std::string formatDate(const Date& d, std::string_view p)
{
    if (isEmptyDate(d)) return {};
    std::string out;
    std::size_t i = 0;
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < p.size() && (p[i + n] == c || p[i + n] == (c - 'a' + 'A'))) ++n;
        return n;
    };
    while (i < p.size()) {
        const char c = p[i];
        if (c == '"') {  // "literal text"
            const auto close = p.find('"', i + 1);
            out += p.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            i = close == std::string_view::npos ? p.size() : close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) {  // \x: the character x itself
            out += p[i + 1];
            i += 2;
            continue;
        }
        const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        std::size_t n = (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 'n' || lc == 's') ? run(lc) : 0;
        if (n == 0) {
            out += c;
            ++i;
            continue;
        }
        switch (lc) {
        case 'd': out += n >= 2 ? two(d.day) : std::to_string(d.day); break;
        case 'm':
            if (n >= 4) out += kMonths[d.month - 1];
            else if (n == 3) out += std::string(kMonths[d.month - 1]).substr(0, 3);
            else out += n == 2 ? two(d.month) : std::to_string(d.month);
            break;
        case 'y': out += n >= 3 ? std::to_string(d.year) : two(d.year % 100); break;
        case 'h': out += n >= 2 ? two(d.hour) : std::to_string(d.hour); break;
        case 'n': out += n >= 2 ? two(d.minute) : std::to_string(d.minute); break;
        case 's': out += n >= 2 ? two(d.second) : std::to_string(d.second); break;
        }
        i += n;
    }
    return out;
}

std::string formatValue(const Value& v, std::string_view pattern)
{
    struct Visitor {
        std::string_view pattern;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t i) const
        {
            if (pattern.empty()) return std::to_string(i);
            return formatNumber(static_cast<double>(i), pattern);
        }
        std::string operator()(double d) const { return formatNumber(d, pattern); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Date& d) const
        {
            if (!pattern.empty()) return formatDate(d, pattern);
            return formatDate(d, d.hasTime() ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy");
        }
    };
    return std::visit(Visitor{pattern}, v);
}

} // namespace kovra::report
