#include "core/common/ModEncrP.h"

#include "core/data/Globales.h"
#include "platform/os/IniFile.h"
#include "platform/os/Text.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

using namespace ModEncrP;

std::string bytes1252(const std::string& utf8) { return os::encode(utf8, os::Encoding::Windows1252); }
std::string desde1252(const std::string& bytes) { return os::decode(bytes, os::Encoding::Windows1252); }

// Every test states its key word and leaves the default behind it.
class Encriptado : public ::testing::Test {
protected:
    void TearDown() override { PonPalabraClave(std::string(kPalabraClavePorDefecto)); }
};

TEST_F(Encriptado, BytesComoLosEscribenLosDemasProgramas)
{
    PonPalabraClave("Abcdef"); // A 65, b 98, c 99, d 100, e 101, f 102
    struct Caso {
        const char* nombre;
        std::string claro;
        std::string bytes;
    } casos[] = {
        {"first character takes the key's second letter", "S", "\xB5"},
        {"the sixth takes its first", "aaaaaa", "\xC3\xC4\xC5\xC6\xC7\xA2"},
        // The key position moves over the line feed: Ñ (0xD1) is 6th and
        // takes 'A', not the second letter as if the count started again.
        {"key position runs across line breaks", "Hola\nÑ", std::string("\xAA\xD2\xD0\xC6\n\x12", 6)},
        {"sums wrap at 256", "ÿÿ", "\x61\x62"},
        {"line breaks only stay as they are", "\r\n\r\n", "\r\n\r\n"},
        {"empty", "", ""},
        {"character outside Windows-1252 goes as '?'", "ł", "\xA1"},
    };
    for (const auto& c : casos) EXPECT_EQ(bytes1252(Encripta(c.claro)), c.bytes) << c.nombre;
}

TEST_F(Encriptado, IdaYVuelta)
{
    const std::string claves[] = {"Abcdef", std::string(kPalabraClavePorDefecto), "Zzzzzz"};
    for (const std::string& clave : claves) {
        PonPalabraClave(clave);
        const std::string textos[] = {
            "S",
            "N",
            "Contraseña con acentos: áéíóú ÁÉÍÓÚ üÜ ñÑ ç € ¿¡",
            "dos\r\nlíneas\r\ny un salto\nsuelto",
            "",
            "\r\n",
        };
        for (const auto& t : textos) {
            const std::string encriptado = Encripta(t);
            EXPECT_EQ(Desencripta(encriptado), t) << clave << ": " << t;
            if (!t.empty() && t != "\r\n") {
                EXPECT_NE(encriptado, t) << clave << ": " << t;
            }
        }

        // Every byte at every key position comes back, except where the
        // scrambled byte happens to be a line break and is copied as such.
        for (int posicion = 0; posicion < 6; ++posicion) {
            const auto k = static_cast<unsigned char>(clave[(posicion + 1) % 6]);
            for (int b = 0; b < 256; ++b) {
                if (b == '\n' || b == '\r') continue;
                const std::string claro = desde1252(std::string(static_cast<size_t>(posicion), 'x') +
                                                    std::string(1, static_cast<char>(b)));
                const int encriptado = (b + k) & 0xFF;
                const bool vuelve = Desencripta(Encripta(claro)) == claro;
                EXPECT_EQ(vuelve, encriptado != '\n' && encriptado != '\r')
                    << clave << " byte " << b << " at position " << posicion + 1;
            }
        }
    }
}

TEST_F(Encriptado, UnaSSinEncriptarNoEsUnaS)
{
    // A flag written by hand in plain text must not read as set.
    const std::string claves[] = {"Abcdef", std::string(kPalabraClavePorDefecto), "AAAAAA", "zzzzzz"};
    for (const std::string& clave : claves) {
        PonPalabraClave(clave);
        EXPECT_NE(Desencripta("S"), "S") << clave;
        EXPECT_EQ(Desencripta(Encripta("S")), "S") << clave;
    }
}

TEST_F(Encriptado, EnUnIniDeVerdad)
{
    PonPalabraClave("Abcdef");
    testing::TempDir dir;
    const auto ini = dir / "kovra.ini";
    os::writeIni(ini, "Confi", "Pedusu", Encripta("S"));
    const std::string disco = testing::readFile(ini);
    EXPECT_NE(disco.find("Pedusu=\xB5"), std::string::npos) << "one scrambled byte on disk";
    EXPECT_EQ(Desencripta(os::readIni(ini, "Confi", "Pedusu")), "S");

    // Written by hand, not scrambled: the flag is not set.
    os::writeIni(ini, "Confi", "Pedusu", "S");
    EXPECT_NE(Desencripta(os::readIni(ini, "Confi", "Pedusu")), "S");
}

TEST_F(Encriptado, PalabraClave)
{
    PonPalabraClave("Qwerty");
    for (const char* mala : {"", "Abc", "Abcdefg", "Abcde1", "Abc de", "Ñandúe"}) {
        EXPECT_THROW(PonPalabraClave(mala), std::invalid_argument) << mala;
        EXPECT_EQ(PalabraClave(), "Qwerty") << "a refused word leaves the one in force";
    }
}

TEST(EsColaborador, Marca)
{
    struct Caso {
        const char* colaborador;
        bool marca;
    } casos[] = {{"", false}, {"VARNEL", false}, {"Varnel", false}, {"Asesoría Pérez", true}, {"RM83", true}};
    const std::string antes = Colaborador;
    for (const auto& c : casos) {
        EXPECT_EQ(EsColaborador(c.colaborador), c.marca) << c.colaborador;
        Colaborador = c.colaborador;
        EXPECT_EQ(EsColaborador(), c.marca) << "branding of this run: " << c.colaborador;
    }
    Colaborador = antes;
}

} // namespace
} // namespace kovra
