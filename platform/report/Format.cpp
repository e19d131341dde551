#include "platform/report/Format.h"

#include "platform/os/Number.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kovra::report {
namespace {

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
    return os::formatNumberPicture(value, pattern.empty() ? std::string_view("#,##0.00") : pattern);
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
