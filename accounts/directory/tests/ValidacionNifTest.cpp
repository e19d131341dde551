// The identity check of NIFs, NIEs and CIFs and the identifier kind: the
// cases of the rule, our two changes to it (no digit is no NIF; a wrong letter
// is asked about) and the shared identifier vectors.
#include "accounts/directory/ClsDirKovUfe.h"
#include "testing/InstalacionCuentas.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using kovra::directorio::clsDirKovUfe;
using kovra::pruebas::UsuarioRespuestas;

namespace {

constexpr int kSi = 6, kNo = 7;
const char* const kPreguntaLetra = "Nif Erróneo. ¿Desea Calcular la letra ? ";
const char* const kPreguntaCif = "El Cif introducido no es válido. ¿ Desea Continuar ?";

TEST(ValNCif, CasesOfTheRule)
{
    struct Caso {
        const char* texto;
        const char* pais;
        bool msg;
        int respuesta;       // 0: no question expected
        const char* pregunta;
        bool valido;
        const char* queda;
    } casos[] = {
        // Completion without asking.
        {"12345678", "ES", false, 0, nullptr, true, "12345678Z"},
        {"12.345.678-z", "ES", false, 0, nullptr, true, "12345678Z"},
        {"x1234567", "ES", false, 0, nullptr, true, "X1234567L"},
        {"Y1234567", "ES", false, 0, nullptr, true, "Y1234567X"},
        {"Z1234567", "", false, 0, nullptr, true, "Z1234567R"},
        {"123456789", "ES", false, 0, nullptr, true, "123456789"},
        // Asking first.
        {"12345678", "ES", true, kSi, kPreguntaLetra, true, "12345678Z"},
        {"12345678A", "ES", true, kNo, kPreguntaLetra, false, "12345678A"},
        {"12345678A", "ES", true, kSi, kPreguntaLetra, true, "12345678Z"},
        {"12345678z", "ES", true, 0, nullptr, true, "12345678z"},
        // A wrong letter is asked about even without msg (our change).
        {"12345678A", "ES", false, kNo, kPreguntaLetra, false, "12345678A"},
        {"12345678A", "ES", false, kSi, kPreguntaLetra, true, "12345678Z"},
        // No digit: a name, not a NIF (our change).
        {"MARTIN", "ES", false, 0, nullptr, false, "MARTIN"},
        {"x", "ES", false, 0, nullptr, false, "x"},
        // CIFs.
        {"B12345674", "ES", false, 0, nullptr, true, "B12345674"},
        {"B1234567D", "ES", false, 0, nullptr, true, "B1234567D"},
        {"B12345675", "ES", false, kNo, kPreguntaCif, false, "B12345675"},
        {"B12345675", "ES", false, kSi, kPreguntaCif, true, "B12345675"},
        {"b1234567d", "ES", false, kNo, kPreguntaCif, false, "b1234567d"},
        {"ESB12345674", "ES", false, 0, nullptr, false, "ESB12345674"},
        // Other countries and pseudo-identifiers.
        {"FR12345678901", "FR", false, 0, nullptr, true, "FR12345678901"},
        {"MARTIN", "PT", false, 0, nullptr, true, "MARTIN"},
        {"CONTADO", "ES", false, 0, nullptr, true, "CONTADO"},
        {"contado25", "ES", false, 0, nullptr, true, "contado25"},
        {"Retencion", "ES", false, 0, nullptr, true, "Retencion"},
        {"CONTADO 1", "ES", false, 0, nullptr, false, "CONTADO 1"},
        {"REGULARIZACION", "ES", false, 0, nullptr, false, "REGULARIZACION"},
    };
    for (const auto& c : casos) {
        UsuarioRespuestas usuario;
        if (c.respuesta) usuario.respuestas.push_back(c.respuesta);
        clsDirKovUfe d;
        std::string t = c.texto;
        EXPECT_EQ(d.ValNCif(t, c.pais, c.msg), c.valido) << c.texto << " msg " << c.msg;
        EXPECT_EQ(t, c.queda) << c.texto;
        if (c.pregunta) {
            ASSERT_EQ(usuario.mensajes.size(), 1u) << c.texto;
            EXPECT_EQ(usuario.mensajes[0], c.pregunta);
            EXPECT_EQ(usuario.estilos[0], 36);
        } else {
            EXPECT_TRUE(usuario.mensajes.empty()) << c.texto << ": " << usuario.ultimo();
        }
    }
}

TEST(ValNCif, WithoutAUserAWrongLetterIsRejected)
{
    // A batch run refuses questions: the check answers No.
    clsDirKovUfe d;
    std::string t = "12345678A";
    EXPECT_FALSE(d.ValNCif(t, "ES", false));
    EXPECT_EQ(t, "12345678A");
}

TEST(Cal_Ipf, Kinds)
{
    const std::pair<const char*, const char*> casos[] = {
        {"12345678Z", "1"}, {"X1234567L", "6"},     {"K1234567S", "6"}, {"B12345674", "9"}, {"FR12345678901", "2"},
        {"12345678", "2"},  {"", "2"},              {"RETENCION", "9"}, {"CONTADO7", "9"},  {"A", "2"},
    };
    clsDirKovUfe d;
    for (const auto& [nif, tipo] : casos) {
        std::string n = nif;
        EXPECT_EQ(d.Cal_Ipf(n), tipo) << nif;
    }
    std::string relleno = "  contado  ";
    EXPECT_EQ(d.Cal_Ipf(relleno), "9");
    EXPECT_EQ(relleno, "contado");
}

// The identifiers of the shared vectors: a valid one is accepted without a
// question; one without its letter is completed to its valid form; any other
// invalid one is rejected once the user declines.
TEST(ValNCif, SharedIdentifierVectors)
{
    KOVRA_REQUIRE_TEST_DATA(ruta, "ids/es_identifiers_vectors.tsv");
    std::ifstream in(ruta);
    ASSERT_TRUE(in) << ruta;
    struct Fila {
        std::string tipo, entrada, valido, nota;
    };
    std::vector<Fila> filas;
    for (std::string linea; std::getline(in, linea);) {
        if (linea.empty() || linea[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream ss(linea);
        for (std::string campo; std::getline(ss, campo, '\t');) c.push_back(campo);
        if (c.size() < 11 || c[0] == "kind") continue;
        if (c[0] != "nif-family" && c[0] != "es.dni" && c[0] != "es.nie" && c[0] != "es.cif" && c[0] != "es.nif")
            continue;
        filas.push_back({c[0], c[1], c[2], c.size() > 11 ? c[11] : ""});
    }
    ASSERT_GT(filas.size(), 10u);
    // The valid form of each number, to compare completions against.
    std::map<std::string, std::string> validos;
    const auto digitos = [](const std::string& s) {
        std::string r;
        for (char ch : s)
            if (ch >= '0' && ch <= '9') r += ch;
        return r;
    };
    for (const auto& f : filas)
        if (f.valido == "yes") {
            UsuarioRespuestas usuario;
            std::string t = f.entrada;
            clsDirKovUfe d;
            EXPECT_TRUE(d.ValNCif(t, "ES", false)) << f.entrada;
            EXPECT_TRUE(usuario.mensajes.empty()) << f.entrada;
            validos[digitos(f.entrada)] = t;
        }
    for (const auto& f : filas) {
        if (f.valido == "yes") continue;
        UsuarioRespuestas usuario;
        usuario.respuestas = {kNo};
        std::string t = f.entrada;
        clsDirKovUfe d;
        if (f.nota == "digit missing") {
            EXPECT_TRUE(d.ValNCif(t, "ES", false)) << f.entrada;
            EXPECT_EQ(t, validos[digitos(f.entrada)]) << f.entrada;
        } else {
            EXPECT_FALSE(d.ValNCif(t, "ES", false)) << f.entrada << " (" << f.nota << ")";
            EXPECT_EQ(t, f.entrada);
        }
    }
}

} // namespace
