#include "platform/db/SqlScan.h"

namespace kovra::db::detail {
namespace {

bool wordStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '#' || c == '@' || c >= 0x80; }
bool wordPart(unsigned char c) { return wordStart(c) || (c >= '0' && c <= '9') || c == '$'; }
bool digit(unsigned char c) { return c >= '0' && c <= '9'; }

} // namespace

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

std::string asciiLower(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

std::string asciiUpper(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

bool Token::isWord(std::string_view upperKeyword) const
{
    return kind == Kind::Word && iequals(text, upperKeyword);
}

std::string Token::name() const
{
    if (kind != Kind::QuotedName || text.size() < 2) return std::string(text);
    const char close = text.back();
    std::string r;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        r += text[i];
        if (text[i] == close && i + 2 < text.size() && text[i + 1] == close) ++i; // doubled quote
    }
    return r;
}

std::vector<Token> tokenize(std::string_view s)
{
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = s.size();
    auto push = [&](Token::Kind k, size_t start) { out.push_back({k, s.substr(start, i - start)}); };
    while (i < n) {
        const size_t start = i;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n' || s[i] == '\f' || s[i] == '\v')) ++i;
            push(Token::Kind::Space, start);
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n') ++i;
            push(Token::Kind::Space, start);
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) ++i;
            i = i < n ? i + 2 : n;
            push(Token::Kind::Space, start);
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : static_cast<char>(c);
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    if (close != ']' && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    if (close == ']' && i + 1 < n && s[i + 1] == ']') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == '\'' ? Token::Kind::String : Token::Kind::QuotedName, start);
        } else if (digit(c) || (c == '.' && i + 1 < n && digit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n && (digit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
            if (i < n && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
                if (j < n && digit(static_cast<unsigned char>(s[j]))) {
                    i = j;
                    while (i < n && digit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            push(Token::Kind::Number, start);
        } else if (wordStart(c)) {
            while (i < n && wordPart(static_cast<unsigned char>(s[i]))) ++i;
            push(Token::Kind::Word, start);
        } else if (c == '?') {
            ++i;
            push(Token::Kind::Param, start);
        } else {
            ++i;
            if (i < n) {
                const char d = s[i];
                if ((c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=') || (c == '!' && d == '=') ||
                    (c == '|' && d == '|') || (c == ':' && d == ':'))
                    ++i;
            }
            push(Token::Kind::Symbol, start);
        }
    }
    return out;
}

int nextSolid(const std::vector<Token>& t, int from)
{
    for (int i = from; i < static_cast<int>(t.size()); ++i)
        if (i >= 0 && t[i].kind != Token::Kind::Space) return i;
    return -1;
}

int prevSolid(const std::vector<Token>& t, int from)
{
    for (int i = from; i >= 0; --i)
        if (i < static_cast<int>(t.size()) && t[i].kind != Token::Kind::Space) return i;
    return -1;
}

} // namespace kovra::db::detail
