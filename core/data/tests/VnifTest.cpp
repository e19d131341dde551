#include "core/data/Vnif.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kovra {
namespace {

struct Caso {
    const char* nombre;
    const char* entrada;
    const char* completa;
};

class VnifCompleta : public ::testing::TestWithParam<Caso> {};

TEST_P(VnifCompleta, ComoDebeEscribirse)
{
    const Caso& c = GetParam();
    Vnif vnif;
    vnif.setNif(c.entrada);
    EXPECT_EQ(vnif.Nif(), c.completa) << "setting Nif completes it";
    EXPECT_EQ(vnif.Validar(c.entrada), c.completa);
    EXPECT_EQ(vnif.Nif(), c.completa) << "Validar stores its result";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VnifCompleta,
    ::testing::Values(Caso{"dni_sin_letra", "12345678", "12345678Z"},
                      Caso{"dni_letra_erronea", "12345678A", "12345678Z"},
                      Caso{"dni_correcto", "12345678Z", "12345678Z"},
                      Caso{"nie_x", "X1234567", "X1234567L"},
                      Caso{"nie_y_cuenta_un_1", "Y1234567", "Y1234567X"},
                      Caso{"nie_z_cuenta_un_2", "Z1234567", "Z1234567R"},
                      Caso{"prefijo_en_minuscula", "x1234567", "X1234567L"},
                      Caso{"nif_k", "K1234567", "K1234567L"},
                      Caso{"nif_m", "M1234567", "M1234567L"},
                      Caso{"separadores", "1234-5678 Z", "12345678Z"},
                      Caso{"sin_relleno_uno", "1", "1R"},
                      Caso{"sin_relleno_cero", "0", "0T"},
                      Caso{"cif", "B12345678", "B12345678"},
                      Caso{"blanco_delante", " 12345678", " 12345678"},
                      Caso{"nueve_cifras", "123456789", "123456789"},
                      Caso{"nueve_cifras_con_prefijo", "X123456789", "X123456789"},
                      Caso{"vacio", "", ""},
                      Caso{"solo_prefijo", "X", "X"},
                      Caso{"prefijo_con_blancos_detras", "X1234567L  ", "X1234567L"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Public vectors: DNIs, NIEs and the K/L/M codes, compacted the way they are
// stored; valid means that completing gives the same text back.
TEST(VnifVectores, DniYNie)
{
    KOVRA_REQUIRE_TEST_DATA(fichero, "ids/es_identifiers_vectors.tsv");
    std::istringstream in(testing::readFile(fichero));
    std::string linea;
    int probados = 0;
    while (std::getline(in, linea)) {
        if (linea.empty() || linea[0] == '#' || linea.rfind("kind\t", 0) == 0) continue;
        std::vector<std::string> col;
        std::stringstream ss(linea);
        for (std::string c; std::getline(ss, c, '\t');) col.push_back(c);
        ASSERT_GE(col.size(), 4u) << linea;
        const std::string& kind = col[0];
        if (kind != "nif-family" && kind != "es.dni" && kind != "es.nie" && kind != "es.nif") continue;
        std::string c;
        for (char ch : col[1])
            if (ch != ' ' && ch != '-') c += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (c.empty() || std::string("0123456789XYZKLM").find(c[0]) == std::string::npos) continue;
        Vnif vnif;
        vnif.setNif(c);
        EXPECT_EQ(c.size() == 9 && vnif.Validar(c) == c, col[2] == "yes") << linea;
        ++probados;
    }
    EXPECT_GE(probados, 12);
}

} // namespace
} // namespace kovra
