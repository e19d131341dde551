#include "platform/os/Text.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iconv.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace kovra::os {

bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp)
{
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
    return true;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

std::string describe(char32_t cp)
{
    std::string s = "\"";
    appendUtf8(s, cp);
    char code[16];
    std::snprintf(code, sizeof code, "\" (U+%04X)", static_cast<unsigned>(cp));
    return s + code;
}

struct ByteTable {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;
};

ByteTable buildTable(Encoding e)
{
    const char* iconvName = e == Encoding::Latin1        ? "ISO-8859-1"
                            : e == Encoding::Windows1252 ? "WINDOWS-1252"
                                                         : "IBM437";
    iconv_t cd = iconv_open("UTF-32LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("the character set ") + iconvName +
                                 " is not available on this system (iconv)");
    ByteTable t;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char32_t cp;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
            sizeof out - outLeft != 4) {
            // An unassigned byte stands for the code point of the same number,
            // so any byte survives a round trip.
            cp = static_cast<char32_t>(b);
        } else {
            cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
        }
        t.toUnicode[b] = cp;
        t.fromUnicode.emplace(cp, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
    return t;
}

const ByteTable& table(Encoding e)
{
    switch (e) {
    case Encoding::Latin1: {
        static const ByteTable t = buildTable(e);
        return t;
    }
    case Encoding::Windows1252: {
        static const ByteTable t = buildTable(e);
        return t;
    }
    case Encoding::Cp437:
    default: {
        static const ByteTable t = buildTable(Encoding::Cp437);
        return t;
    }
    }
}

std::string invalidUtf8(std::string_view s, std::size_t i)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "invalid UTF-8 byte 0x%02X at byte %zu",
                  static_cast<unsigned>(static_cast<unsigned char>(s[i])), i + 1);
    return buf;
}

std::string encodeImpl(std::string_view utf8, Encoding to, bool lenient)
{
    std::string out;
    out.reserve(utf8.size());
    if (to == Encoding::Utf8) {
        std::size_t i = 0;
        while (i < utf8.size()) {
            std::size_t start = i;
            char32_t cp;
            if (nextCodePoint(utf8, i, cp)) {
                out.append(utf8.substr(start, i - start));
            } else if (lenient) {
                out += '?';
                ++i;
            } else {
                throw EncodingError(invalidUtf8(utf8, i), 0, i + 1);
            }
        }
        return out;
    }
    const ByteTable& t = table(to);
    std::size_t i = 0, position = 0;
    while (i < utf8.size()) {
        ++position;
        char32_t cp;
        if (!nextCodePoint(utf8, i, cp)) {
            if (!lenient) throw EncodingError(invalidUtf8(utf8, i), 0, i + 1);
            out += '?';
            ++i;
            continue;
        }
        auto it = t.fromUnicode.find(cp);
        if (it != t.fromUnicode.end()) {
            out += static_cast<char>(it->second);
        } else if (lenient) {
            out += '?';
        } else {
            throw EncodingError("the character " + describe(cp) + " at character " +
                                    std::to_string(position) + " cannot be written in " +
                                    encodingName(to),
                                cp, position);
        }
    }
    return out;
}

char32_t foldCodePoint(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    return cp;
}

} // namespace

const char* encodingName(Encoding e)
{
    switch (e) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Latin1: return "ISO-8859-1";
    case Encoding::Windows1252: return "Windows-1252";
    case Encoding::Cp437: return "CP437";
    }
    return "?";
}

std::string encode(std::string_view utf8, Encoding to) { return encodeImpl(utf8, to, false); }

std::string encodeLenient(std::string_view utf8, Encoding to) { return encodeImpl(utf8, to, true); }

std::string decode(std::string_view bytes, Encoding from)
{
    if (from == Encoding::Utf8) return encodeImpl(bytes, Encoding::Utf8, false);
    const ByteTable& t = table(from);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) appendUtf8(out, t.toUnicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string readTextFile(const std::filesystem::path& file, Encoding from)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot read \"" + file.string() + "\"");
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            throw std::system_error(err, std::generic_category(), "cannot read \"" + file.string() + "\"");
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return decode(bytes, from);
}

void writeTextFile(const std::filesystem::path& file, std::string_view utf8, Encoding to)
{
    const std::string bytes = encode(utf8, to); // before the file is opened: a refusal leaves it untouched
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    auto fail = [&](int err) {
        throw std::system_error(err, std::generic_category(), "cannot write \"" + file.string() + "\"");
    };
    if (fd < 0) fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            fail(err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) fail(errno);
}

std::string foldCase(std::string_view utf8) { return lowerCase(utf8); }

bool sameTextIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t ca, cb;
        bool va = nextCodePoint(a, i, ca);
        bool vb = nextCodePoint(b, j, cb);
        if (!va) ca = kNoCharacter - static_cast<unsigned char>(a[i++]);
        if (!vb) cb = kNoCharacter - static_cast<unsigned char>(b[j++]);
        if (foldCodePoint(ca) != foldCodePoint(cb)) return false;
    }
    return i == a.size() && j == b.size();
}

std::string_view trimBlanks(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

namespace {
char32_t upperOf(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    return cp;
}
char32_t lowerOf(char32_t cp)
{
    if (cp == 0x178) return 0xFF;
    return foldCodePoint(cp);
}
template <typename F>
std::string mapText(std::string_view s, F f)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        if (!nextCodePoint(s, i, cp)) {
            out += s[i++]; // an invalid byte stays as it was
            continue;
        }
        appendUtf8(out, f(cp));
    }
    return out;
}
} // namespace

std::string upperCase(std::string_view utf8) { return mapText(utf8, upperOf); }
std::string lowerCase(std::string_view utf8) { return mapText(utf8, lowerOf); }

std::vector<std::string> splitList(std::string_view text, char separator)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        items.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::string spanishMonthName(int month)
{
    static const char* const kMeses[] = {"enero", "febrero", "marzo",     "abril",   "mayo",      "junio",
                                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    return month >= 1 && month <= 12 ? kMeses[month - 1] : "";
}

} // namespace kovra::os
