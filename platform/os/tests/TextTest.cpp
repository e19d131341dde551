#include "platform/os/Text.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <system_error>

using namespace kovra::os;
using kovra::testing::readFile;
using kovra::testing::TempDir;
using kovra::testing::writeFile;

namespace {

std::string hex(std::string_view bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

} // namespace

TEST(Encoding, CharactersHaveTheirBytesAndComeBack)
{
    struct Case {
        const char* text;
        Encoding encoding;
        std::string bytes;
    } cases[] = {
        {"Peña", Encoding::Latin1, "Pe\xF1" "a"},
        {"Peña", Encoding::Windows1252, "Pe\xF1" "a"},
        {"ñ", Encoding::Cp437, "\xA4"},
        {"Ñ", Encoding::Cp437, "\xA5"},
        {"áéíóú", Encoding::Cp437, "\xA0\x82\xA1\xA2\xA3"},
        {"ü", Encoding::Cp437, "\x81"},
        {"ÑANDÚ", Encoding::Latin1, "\xD1" "AND\xDA"},
        {"€", Encoding::Windows1252, "\x80"},
        {"Œ‰“”", Encoding::Windows1252, "\x8C\x89\x93\x94"},
        {"ºª·ç", Encoding::Windows1252, "\xBA\xAA\xB7\xE7"},
        {"plain ASCII;=[]\r\n", Encoding::Cp437, "plain ASCII;=[]\r\n"},
        {"€ñ", Encoding::Utf8, "\xE2\x82\xAC\xC3\xB1"},
        {"", Encoding::Windows1252, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + encodingName(c.encoding));
        EXPECT_EQ(hex(encode(c.text, c.encoding)), hex(c.bytes));
        EXPECT_EQ(decode(c.bytes, c.encoding), c.text);
    }
}

TEST(Encoding, EveryByteOfTheSingleByteSetsSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    for (Encoding e : {Encoding::Latin1, Encoding::Windows1252, Encoding::Cp437}) {
        SCOPED_TRACE(encodingName(e));
        EXPECT_EQ(hex(encode(decode(all, e), e)), hex(all));
    }
    // The bytes Windows-1252 leaves unassigned decode to the control
    // characters of the same number.
    EXPECT_EQ(decode("\x81\x9D", Encoding::Windows1252), "\xC2\x81\xC2\x9D");
}

TEST(Encoding, ACharacterTheTargetCannotHoldIsNamedWithItsPosition)
{
    struct Case {
        const char* text;
        Encoding encoding;
        char32_t codePoint;
        std::size_t position;
        const char* shown;
    } cases[] = {
        {"€", Encoding::Latin1, 0x20AC, 1, "\"€\" (U+20AC) at character 1 cannot be written in ISO-8859-1"},
        {"año 5€", Encoding::Latin1, 0x20AC, 6, "at character 6"},
        {"€", Encoding::Cp437, 0x20AC, 1, "CP437"},
        {"Łódź", Encoding::Windows1252, 0x141, 1, "U+0141"},
        {"ok 中", Encoding::Windows1252, 0x4E2D, 4, "\"中\""},
        {"á", Encoding::Cp437, 0, 0, nullptr}, // characters it does hold
        {"ª", Encoding::Cp437, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + encodingName(c.encoding));
        if (!c.shown) {
            EXPECT_NO_THROW(encode(c.text, c.encoding));
            continue;
        }
        try {
            encode(c.text, c.encoding);
            ADD_FAILURE() << "no error";
        } catch (const EncodingError& e) {
            EXPECT_EQ(e.codePoint(), c.codePoint);
            EXPECT_EQ(e.position(), c.position);
            EXPECT_NE(std::string(e.what()).find(c.shown), std::string::npos) << e.what();
        }
    }
}

TEST(Encoding, LenientWritesAQuestionMarkInstead)
{
    EXPECT_EQ(encodeLenient("5 € en año", Encoding::Latin1), "5 ? en a\xF1o");
    EXPECT_EQ(encodeLenient("5 € en año", Encoding::Windows1252), "5 \x80 en a\xF1o");
    EXPECT_EQ(encodeLenient("a\xFF" "b", Encoding::Cp437), "a?b");
    EXPECT_EQ(encodeLenient("a\xFF" "b", Encoding::Utf8), "a?b");
}

TEST(Encoding, InvalidUtf8IsRefusedWithItsBytePosition)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t position;
    } cases[] = {
        {"stray continuation byte", "ab\x80", 3},
        {"overlong slash", "\xC0\xAF", 1},
        {"surrogate", "x\xED\xA0\x80", 2},
        {"cut sequence", "x\xE2\x82", 2},
        {"Latin-1 byte", "Pe\xF1" "a", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (Encoding e : {Encoding::Utf8, Encoding::Windows1252}) {
            try {
                if (e == Encoding::Utf8)
                    decode(c.bytes, e);
                else
                    encode(c.bytes, e);
                ADD_FAILURE() << "no error for " << encodingName(e);
            } catch (const EncodingError& err) {
                EXPECT_EQ(err.position(), c.position) << err.what();
                EXPECT_EQ(err.codePoint(), 0u);
            }
        }
    }
}

TEST(TextFiles, WriteAndReadInTheirOwnEncoding)
{
    TempDir dir;
    auto file = dir / "remesa.txt";
    writeTextFile(file, "Peña € Núñez\r\n", Encoding::Windows1252);
    EXPECT_EQ(hex(readFile(file)), hex("Pe\xF1" "a \x80 N\xFA\xF1" "ez\r\n"));
    EXPECT_EQ(readTextFile(file, Encoding::Windows1252), "Peña € Núñez\r\n");
    EXPECT_EQ(readTextFile(file, Encoding::Cp437), "Pe±a Ç N·±ez\r\n");

    // A text the encoding cannot hold leaves the old file as it was.
    EXPECT_THROW(writeTextFile(file, "€", Encoding::Latin1), EncodingError);
    EXPECT_EQ(readTextFile(file, Encoding::Windows1252), "Peña € Núñez\r\n");

    EXPECT_THROW(readTextFile(dir / "missing.txt", Encoding::Latin1), std::system_error);
    EXPECT_THROW(writeTextFile(dir / "no" / "folder.txt", "x", Encoding::Latin1), std::system_error);
    writeFile(dir / "bad.txt", "Pe\xF1" "a");
    EXPECT_THROW(readTextFile(dir / "bad.txt", Encoding::Utf8), EncodingError);
}

TEST(TextCompare, LetterCaseIsIgnoredForSpanishLettersToo)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Confi", "CONFI", true},   {"NomServidor", "nomservidor", true}, {"AÑO", "año", true},
        {"ÁÉÍÓÚÜ", "áéíóúü", true}, {"año", "ano", false},                {"×", "÷", false},
        {"abc", "abcd", false},     {"", "", true},                       {"a\xFF", "A\xFF", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameTextIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(foldCase(c.a) == foldCase(c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(TextRules, TrimUpperCaseAndLists)
{
    struct Trim {
        const char* text;
        const char* expected;
    } const trims[] = {
        {"  Peña  ", "Peña"}, {"\tcódigo\r\n", "código"}, {"a  b", "a  b"}, {"   ", ""}, {"", ""},
    };
    for (const auto& t : trims) EXPECT_EQ(trimmed(t.text), t.expected) << "'" << t.text << "'";

    struct Upper {
        const char* text;
        const char* upper;
    } const uppers[] = {
        {"peña", "PEÑA"}, {"camión", "CAMIÓN"}, {"pingüino", "PINGÜINO"}, {"façade ÿ", "FAÇADE Ÿ"},
        {"l'hospitalet 2021", "L'HOSPITALET 2021"}, {"€ y ß", "€ Y ß"},
    };
    for (const auto& u : uppers) {
        EXPECT_EQ(upperCase(u.text), u.upper) << u.text;
        EXPECT_EQ(lowerCase(u.upper), u.text == std::string("€ y ß") ? "€ y ß" : u.text) << u.upper;
    }
    EXPECT_EQ(upperCase("a\xFF" "b"), "A\xFF" "B") << "an invalid byte stays as it was";

    struct List {
        const char* text;
        std::vector<std::string> items;
    } const lists[] = {
        {"430,431,572", {"430", "431", "572"}},
        {"a,b,", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {" 43 , 57", {" 43 ", " 57"}},
        {"", {}},
        {"uno", {"uno"}},
    };
    for (const auto& l : lists) EXPECT_EQ(splitList(l.text), l.items) << "'" << l.text << "'";
}
