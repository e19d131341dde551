#include "platform/os/Number.h"

#include "platform/os/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kovra::os {

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    decimals = std::clamp(decimals, -15, 15);
    const double p = std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * p;
    // The decimal written as ...5 may sit just below the half in binary: a
    // fixed guard covers small amounts, a relative one (a few units of the
    // last binary place) the large ones, where 0.0000001 is below the
    // precision of the scaled value.
    const double guard = std::max(0.0000001, scaled * 4e-16);
    const double r = std::floor(scaled + 0.5 + guard) / p;
    return value < 0 ? -r : r;
}

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The ";" sections of a picture; a ";" in quotes or after a backslash is text.
std::vector<std::string_view> sections(std::string_view picture)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '"') quoted = !quoted;
        else if (c == '\\' && !quoted) ++i;
        else if (c == ';' && !quoted) {
            out.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(picture.substr(std::min(start, picture.size())));
    return out;
}

struct Section {
    std::string prefix;
    std::string suffix;
    int minInt = 0; // '0' placeholders before the decimal point
    int minDec = 0; // decimals always shown
    int maxDec = 0; // all placeholders after the point
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

Section parseSection(std::string_view pic)
{
    Section s;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    for (std::size_t i = 0; i < pic.size(); ++i) {
        const char c = pic[i];
        std::string literal;
        if (c == '"') {
            auto j = pic.find('"', i + 1);
            if (j == std::string_view::npos) j = pic.size();
            literal = std::string(pic.substr(i + 1, j - i - 1));
            i = j;
        } else if (c == '\\' && i + 1 < pic.size()) {
            literal = std::string(1, pic[++i]);
        } else if ((c == '#' || c == '0') && !afterNumber) {
            inNumber = true;
            s.hasDigits = true;
            if (afterPoint) {
                ++s.maxDec;
                if (c == '0') s.minDec = s.maxDec;
            } else if (c == '0') {
                ++s.minInt;
            }
            continue;
        } else if (c == '.' && !afterNumber && !afterPoint) {
            afterPoint = true;
            inNumber = true;
            continue;
        } else if (c == ',' && inNumber && !afterPoint && !afterNumber) {
            s.grouping = true;
            continue;
        } else {
            if (c == '%') s.percent = true;
            literal = std::string(1, c);
        }
        if (inNumber) afterNumber = true;
        (afterNumber ? s.suffix : s.prefix) += literal;
    }
    return s;
}

double scaledFor(double value, const Section& s) { return s.percent ? value * 100.0 : value; }

// The absolute value of an already rounded number in a section.
std::string applySection(double rounded, const Section& s)
{
    if (!s.hasDigits) return s.prefix + s.suffix;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", s.maxDec, std::fabs(rounded));
    std::string digits = buf;
    std::string intPart = digits, decPart;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        intPart = digits.substr(0, dot);
        decPart = digits.substr(dot + 1);
    }
    while (static_cast<int>(decPart.size()) > s.minDec && decPart.back() == '0') decPart.pop_back();
    if (intPart == "0" && s.minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < s.minInt) intPart.insert(0, 1, '0');
    if (s.grouping && intPart.size() > 3) {
        std::string g;
        const std::size_t n = intPart.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) g += '.';
            g += intPart[i];
        }
        intPart = g;
    }
    std::string out = s.prefix + intPart;
    if (!decPart.empty()) out += "," + decPart;
    return out + s.suffix;
}

std::string plainNumber(double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

} // namespace

std::string formatNumberPicture(double value, std::string_view picture)
{
    if (!std::isfinite(value)) return "#Num";
    std::string named;
    const std::string l = lower(trimBlanks(picture));
    if (l.empty() || l == "general number") return plainNumber(value);
    if (l == "standard") named = "#,##0.00";
    else if (l == "fixed") named = "0.00";
    else if (l == "currency") named = "#,##0.00 €";
    else if (l == "percent") named = "0.00%";
    const auto sec = sections(named.empty() ? picture : std::string_view(named));
    const Section pos = parseSection(sec[0]);
    const double rounded = roundHalfAway(scaledFor(value, pos), pos.maxDec);
    if (rounded == 0.0) {
        if (sec.size() >= 3) return applySection(0.0, parseSection(sec[2]));
        return applySection(0.0, pos);
    }
    if (rounded < 0) {
        if (sec.size() >= 2 && !sec[1].empty()) {
            const Section neg = parseSection(sec[1]);
            return applySection(roundHalfAway(scaledFor(value, neg), neg.maxDec), neg);
        }
        return "-" + applySection(rounded, pos);
    }
    return applySection(rounded, pos);
}

std::optional<double> readTypedNumber(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    std::string plain;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) plain += t[i++];
    const std::string_view body = t.substr(i);
    const auto commas = std::count(body.begin(), body.end(), ',');
    const auto points = std::count(body.begin(), body.end(), '.');
    if (commas > 1) return std::nullopt;
    bool digits = false;
    for (const char c : body) {
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (c == ',') {
            plain += '.';
        } else if (c == '.') {
            if (commas == 0 && points == 1) plain += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double leadingNumber(std::string_view text)
{
    std::string s;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    auto digit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (digit(j)) {
            while (digit(j)) ++j;
            end = j;
        }
    }
    const double v = std::strtod(s.substr(0, end).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

} // namespace kovra::os
