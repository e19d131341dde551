#pragma once
// A small SQL tokenizer for the rewrites the layer does on statement text
// (placeholders, bracket quoting, database qualification).
// It only needs to know where literals, quoted names and comments begin and
// end, so nothing inside them is ever touched.
#include <string>
#include <string_view>
#include <vector>

namespace kovra::db::detail {

struct Token {
    enum class Kind {
        Space,      // blanks and comments
        Word,       // identifier or keyword
        QuotedName, // "name", [name] or `name`
        String,     // 'text' ('' inside)
        Number,
        Param,      // ?
        Symbol,     // any other character (or a two-character operator)
    };
    Kind kind;
    std::string_view text;

    bool isWord(std::string_view upperKeyword) const; // case-insensitive keyword test
    bool isSymbol(char c) const { return kind == Kind::Symbol && text.size() == 1 && text[0] == c; }
    // The name a Word or QuotedName stands for (quotes removed).
    std::string name() const;
};

// Never fails: an unterminated literal or comment runs to the end.
std::vector<Token> tokenize(std::string_view sql);

// Index of the next/previous token that is not Space, or -1.
int nextSolid(const std::vector<Token>& tokens, int from);
int prevSolid(const std::vector<Token>& tokens, int from);

// Case-insensitive ASCII comparison and lower case of identifiers.
bool iequals(std::string_view a, std::string_view b);
std::string asciiLower(std::string_view s);
std::string asciiUpper(std::string_view s);

} // namespace kovra::db::detail
