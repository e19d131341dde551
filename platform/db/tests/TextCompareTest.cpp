#include "platform/db/TextCompare.h"

#include <gtest/gtest.h>

using namespace kovra::db;

TEST(TextCompare, EqualityFoldsCaseKeepsAccentsIgnoresTrailingBlanks)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"ÑANDU", "ñandu", true},   {"Ávila", "ávila", true},  {"ÇEDILLA", "çedilla", true},
        {"PINGÜINO", "pingüino", true}, {"Avila", "Ávila", false}, {"nandu", "ñandu", false},
        {"cedilla", "çedilla", false}, {"ABC  ", "ABC", true},   {"ABC", "abc   ", true},
        {"  ABC", "ABC", false},      {"A B", "AB", false},      {"", "   ", true},
        {"4300001", "4300001 ", true}, {"x", "y", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(equalText(c.a, c.b), c.equal) << "'" << c.a << "' vs '" << c.b << "'";
        EXPECT_EQ(compareText(c.a, c.b), -compareText(c.b, c.a)) << c.a << " / " << c.b;
    }
}

TEST(TextCompare, OrderIsSpanishAlphabetical)
{
    // Each text sorts strictly before the next.
    const char* ordered[] = {"", " x", "0", "9", "a", "Á", "abc", "Abd", "avila", "Ávila", "Avilb",
                             "b", "n", "nz", "ñ", "Ña", "o", "z"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i)
        EXPECT_LT(compareText(ordered[i], ordered[i + 1]), 0) << "'" << ordered[i] << "' < '" << ordered[i + 1] << "'";
}

TEST(TextCompare, LikePatterns)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"ÑANDU", "ñan%", true},   {"ñandu", "ÑAN%", true},  {"Ávila", "av%", false}, {"Ávila", "áv%", true},
        {"ABC  ", "abc", true},    {"ABC", "abc ", false},   {"A_C", "a\\_c", true},  {"ABC", "a\\_c", false},
        {"ABC", "a_c", true},      {"50%", "50\\%", true},   {"500", "50\\%", false}, {"abcabc", "%bc", true},
        {"abcabd", "%bc", false},  {"", "%", true},          {"x", "", false},        {"mañana", "%ÑA%", true},
        {"a\\b", "a\\\\b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(likeText(c.text, c.pattern), c.match) << "'" << c.text << "' LIKE '" << c.pattern << "'";
    EXPECT_TRUE(likeText("a%b", "a!%b", U'!'));
    EXPECT_FALSE(likeText("axb", "a!%b", U'!'));
}

TEST(TextCompare, UpperAndLowerCoverSpanishLetters)
{
    EXPECT_EQ(upperText("pc-ñandú 01 çü"), "PC-ÑANDÚ 01 ÇÜ");
    EXPECT_EQ(lowerText("ÑANDÚ ÁVILA"), "ñandú ávila");
    EXPECT_EQ(upperText("ß÷"), "ß÷"); // no single capital; the sign is not a letter
}
