#include "platform/db/TextCompare.h"

#include "platform/os/Text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kovra::db {
namespace {

// Decodes one UTF-8 character at s[i], advancing i; an invalid byte reads as
// itself (so Latin-1 text that slipped in still compares consistently).
char32_t decode(std::string_view s, size_t& i)
{
    char32_t cp;
    if (os::nextCodePoint(s, i, cp)) return cp;
    return static_cast<unsigned char>(s[i++]);
}

// Collation weights: primary (the letter, case and accent folded) and
// secondary (the accent).
struct Weight {
    std::uint32_t primary;
    std::uint8_t secondary;
    bool operator==(const Weight&) const = default;
};

enum Accent : std::uint8_t { None = 0, Acute, Grave, Circumflex, Tilde, Diaeresis, Ring, Cedilla, Stroke };

constexpr std::uint32_t kDigitBase = 500;
constexpr std::uint32_t kLetterBase = 1000;

std::uint32_t letterWeight(char lower) { return kLetterBase + static_cast<std::uint32_t>(lower - 'a') * 4; }
// ñ is a letter of its own, right after n.
constexpr std::uint32_t kEnye = kLetterBase + ('n' - 'a') * 4 + 2;

struct Latin1Entry {
    char base;     // 0: not a folded letter
    Accent accent;
};

// U+00C0..U+00FF, upper and lower case alike.
constexpr std::array<Latin1Entry, 64> kLatin1 = {{
    {'a', Grave}, {'a', Acute}, {'a', Circumflex}, {'a', Tilde}, {'a', Diaeresis}, {'a', Ring}, {0, None}, {'c', Cedilla}, // C0-C7
    {'e', Grave}, {'e', Acute}, {'e', Circumflex}, {'e', Diaeresis}, {'i', Grave}, {'i', Acute}, {'i', Circumflex}, {'i', Diaeresis}, // C8-CF
    {0, None}, {'n', Tilde}, {'o', Grave}, {'o', Acute}, {'o', Circumflex}, {'o', Tilde}, {'o', Diaeresis}, {0, None}, // D0-D7
    {'o', Stroke}, {'u', Grave}, {'u', Acute}, {'u', Circumflex}, {'u', Diaeresis}, {'y', Acute}, {0, None}, {0, None}, // D8-DF
    {'a', Grave}, {'a', Acute}, {'a', Circumflex}, {'a', Tilde}, {'a', Diaeresis}, {'a', Ring}, {0, None}, {'c', Cedilla}, // E0-E7
    {'e', Grave}, {'e', Acute}, {'e', Circumflex}, {'e', Diaeresis}, {'i', Grave}, {'i', Acute}, {'i', Circumflex}, {'i', Diaeresis}, // E8-EF
    {0, None}, {'n', Tilde}, {'o', Grave}, {'o', Acute}, {'o', Circumflex}, {'o', Tilde}, {'o', Diaeresis}, {0, None}, // F0-F7
    {'o', Stroke}, {'u', Grave}, {'u', Acute}, {'u', Circumflex}, {'u', Diaeresis}, {'y', Acute}, {0, None}, {'y', Diaeresis}, // F8-FF
}};

// Case folding of Latin-1 letters without a base letter (Æ/æ, Ð/ð, Þ/þ).
char32_t foldOther(char32_t cp)
{
    if (cp == 0xC6 || cp == 0xD0 || cp == 0xDE) return cp + 0x20;
    if (cp == 0x178) return 0xFF;
    return cp;
}

Weight weightOf(char32_t cp)
{
    if (cp < 0x80) {
        if (cp >= 'A' && cp <= 'Z') return {letterWeight(static_cast<char>(cp + 32)), None};
        if (cp >= 'a' && cp <= 'z') return {letterWeight(static_cast<char>(cp)), None};
        if (cp >= '0' && cp <= '9') return {kDigitBase + static_cast<std::uint32_t>(cp - '0'), None};
        return {static_cast<std::uint32_t>(cp) + 1, None};
    }
    if (cp >= 0xC0 && cp <= 0xFF) {
        const auto& e = kLatin1[cp - 0xC0];
        if (e.base == 'n' && e.accent == Tilde) return {kEnye, None};
        if (e.base) return {letterWeight(e.base), e.accent};
    }
    if (cp == 0x178) return {letterWeight('y'), Diaeresis};
    // Everything else after the Latin letters, by code point.
    return {0x10000 + static_cast<std::uint32_t>(foldOther(cp)), None};
}

// ASCII weights, precomputed: the hot path of sorting and indexes.
struct AsciiTable {
    std::array<std::uint32_t, 128> w{};
    AsciiTable()
    {
        for (char32_t c = 0; c < 128; ++c) w[c] = weightOf(c).primary;
    }
};
const AsciiTable kAscii;

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void weights(std::string_view s, std::vector<Weight>& out)
{
    out.clear();
    size_t i = 0;
    while (i < s.size()) out.push_back(weightOf(decode(s, i)));
}

} // namespace

int compareText(std::string_view a, std::string_view b)
{
    a = trimRight(a);
    b = trimRight(b);
    if (isAscii(a) && isAscii(b)) {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const auto wa = kAscii.w[static_cast<unsigned char>(a[i])];
            const auto wb = kAscii.w[static_cast<unsigned char>(b[i])];
            if (wa != wb) return wa < wb ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    thread_local std::vector<Weight> wa, wb;
    weights(a, wa);
    weights(b, wb);
    const size_t n = wa.size() < wb.size() ? wa.size() : wb.size();
    for (size_t i = 0; i < n; ++i)
        if (wa[i].primary != wb[i].primary) return wa[i].primary < wb[i].primary ? -1 : 1;
    if (wa.size() != wb.size()) return wa.size() < wb.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i)
        if (wa[i].secondary != wb[i].secondary) return wa[i].secondary < wb[i].secondary ? -1 : 1;
    return 0;
}

bool likeText(std::string_view text, std::string_view pattern, char32_t escape)
{
    text = trimRight(text);
    struct PatChar {
        enum Kind { Literal, Any, One } kind;
        Weight w;
    };
    std::vector<PatChar> pat;
    for (size_t i = 0; i < pattern.size();) {
        char32_t cp = decode(pattern, i);
        if (escape && cp == escape && i < pattern.size()) {
            pat.push_back({PatChar::Literal, weightOf(decode(pattern, i))});
        } else if (cp == U'%') {
            if (pat.empty() || pat.back().kind != PatChar::Any) pat.push_back({PatChar::Any, {}});
        } else if (cp == U'_') {
            pat.push_back({PatChar::One, {}});
        } else {
            pat.push_back({PatChar::Literal, weightOf(cp)});
        }
    }
    std::vector<Weight> txt;
    weights(text, txt);
    // Greedy matching with one backtrack point per '%' (the classic wildcard walk).
    size_t t = 0, p = 0, starP = SIZE_MAX, starT = 0;
    while (t < txt.size()) {
        if (p < pat.size() && pat[p].kind == PatChar::Any) {
            starP = p++;
            starT = t;
        } else if (p < pat.size() && (pat[p].kind == PatChar::One || pat[p].w == txt[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p].kind == PatChar::Any) ++p;
    return p == pat.size();
}

std::string upperText(std::string_view text) { return os::upperCase(text); }
std::string lowerText(std::string_view text) { return os::lowerCase(text); }

} // namespace kovra::db
