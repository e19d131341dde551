#include "core/data/TextosUtf8.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

// Character counts of the fixed-width fields: a byte run that is no valid
// UTF-8 counts one character per byte, whatever it might have meant.
TEST(TextosUtf8, SoloCuentanLasSecuenciasValidas)
{
    struct Caso {
        const char* texto;
        std::size_t caracteres;
    } casos[] = {
        {"Ñandú", 5},
        {"\xC1\x82", 2},         // overlong "B"
        {"\xC0\xAF", 2},         // overlong "/"
        {"\xE0\x81\x81", 3},     // overlong in three bytes
        {"\xF0\x80\x81\x81", 4}, // overlong in four bytes
        {"\xED\xA0\x80", 3},     // a surrogate
        {"\xC3", 1},             // cut short
    };
    for (const auto& c : casos) {
        EXPECT_EQ(utf8::longitud(c.texto), c.caracteres) << c.texto;
        EXPECT_EQ(utf8::caracteres(c.texto).size(), c.caracteres) << c.texto;
    }
    EXPECT_EQ(utf8::izquierda("\xC1\x82" "C", 1), "\xC1");
    EXPECT_EQ(utf8::mayusculas("\xC1\x82"), "\xC1\x82");
}

} // namespace
} // namespace kovra
