#include "core/data/Mutilidades.h"

#include "core/data/ErrorLog.h"
#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <thread>
#include <map>
#include <set>
#include <sstream>

namespace kovra {
namespace {

using namespace Mutilidades;

// Plays the user: a question nobody queued an answer for fails the test.
struct UsuarioGuionado : testing::UsuarioGuionado {
    UsuarioGuionado() { preguntasGuionadas = true; }
};

class ConUsuario : public ::testing::Test {
protected:
    void SetUp() override { os::setInteraction(&usuario); }
    void TearDown() override
    {
        os::setInteraction(nullptr);
        EXPECT_TRUE(usuario.respuestas.empty()) << "answers left unused";
    }
    UsuarioGuionado usuario;
};

// ---- bank account codes ----------------------------------------------------------

TEST(CompruebaCcc, CasosDeLaNorma)
{
    struct Caso {
        const char* nombre;
        const char* bancoSucursal;
        const char* controlCuenta;
        bool valido;
        const char* digitos;
    } casos[] = {
        {"right pair", "21000418", "450200051332", true, "45"},
        {"wrong typed pair gives the right one", "21000418", "460200051332", false, "45"},
        {"11 characters are filled to 12", "21000418", "45200051332", false, "40"},
        {"blanks around are ignored", " 21000418 ", " 450200051332 ", true, "45"},
        {"short bank code is filled with zeros", "49", "000000000000", true, "00"},
        {"a letter in the bank code is refused", "2100041A", "450200051332", false, ""},
        {"a letter in the account is refused", "21000418", "45020005133X", false, ""},
    };
    for (const auto& c : casos) {
        std::string digitos = "??";
        EXPECT_EQ(CompruebaCcc(c.bancoSucursal, c.controlCuenta, digitos), c.valido) << c.nombre;
        EXPECT_EQ(digitos, c.digitos) << c.nombre;
    }
}

TEST(DigitoCcc, RestosDeOnce)
{
    struct Caso {
        const char* cifras;
        const char* digito;
    } casos[] = {
        {"0000000000", "0"}, // 11 - 0 is 11: digit 0
        {"2", "1"},          // 2 * 6 = 12 leaves 1: 11 - 1 is 10, digit 1
        {"21000418", "4"},
        {"0200051332", "5"},
        {"12A4", ""},        // letters are no digits
        {"12 4", ""},
        {"12345678901", ""}, // beyond the ten weights
    };
    for (const auto& c : casos) EXPECT_EQ(DigitoCcc(c.cifras), c.digito) << c.cifras;
}

// ---- IBAN ----------------------------------------------------------------------------

TEST(Iban, CalculaIbanDeUnaCuentaEspanola)
{
    EXPECT_EQ(CalculaIban("21000418450200051332", true), "ES9121000418450200051332");
    EXPECT_EQ(CalculaIban("21000418450200051332", false), "91");

    const char* noCualifican[] = {
        "2100041845020005133",   // 19
        "210004184502000513321", // 21
        "                    ",  // blanks only
        "A1000418450200051332",  // begins with a letter
        "21000418450200051332 ", // 20 digits and a blank: 21 characters
        "",
        // 20 characters that are no account code: a letter, a blank, an ñ,
        // and digits whose bank control pair is wrong.
        "21000418450200O51332",
        "21000418 50200051332",
        "2100041845020005133ñ",
        "21000418450200051333",
        "21000418550200051332",
    };
    for (const char* cuenta : noCualifican) EXPECT_EQ(CalculaIban(cuenta, true), "") << "'" << cuenta << "'";
}

TEST(Iban, LetrasANumerosYModulo97)
{
    EXPECT_EQ(LetrasANumeros("es-1Ñz"), "1428135");
    EXPECT_EQ(LetrasANumeros("B12345678ES00"), "1112345678142800");
    EXPECT_EQ(DigitosModulo97("21000418450200051332ES00"), "91");
    // Longer than the 9-digit chunks of the standard.
    EXPECT_EQ(DigitosModulo97("370400440532013000DE00"), "89");
    EXPECT_EQ(DigitosModulo97("97"), "98") << "check digits run from 02 to 98";
    EXPECT_EQ(DigitosModulo97("96"), "02");
}

TEST_F(ConUsuario, CompruebaIbanPreguntaSoloCuandoDifiere)
{
    const std::string cuenta = "21000418450200051332";
    const std::string correcto = "ES9121000418450200051332";
    const std::string erroneo = "ES0021000418450200051332";

    EXPECT_EQ(CompruebaIban(cuenta, correcto), correcto);
    EXPECT_EQ(CompruebaIban(cuenta, ""), correcto);
    EXPECT_EQ(CompruebaIban("   ", erroneo), erroneo) << "no account: the typed IBAN stays";
    EXPECT_EQ(CompruebaIban("123", erroneo), erroneo) << "no IBAN can be computed: nothing to ask";
    EXPECT_TRUE(usuario.mostrados.empty());

    usuario.respuestas = {6, 7};
    EXPECT_EQ(CompruebaIban(cuenta, erroneo), correcto);
    EXPECT_EQ(CompruebaIban(cuenta, erroneo), erroneo);
    ASSERT_EQ(usuario.mostrados.size(), 2u);
    EXPECT_EQ(usuario.mostrados[0].texto, "El Iban tecleado es erróneo. ¿ Desea cambiarlo por el correcto ?");
    EXPECT_EQ(usuario.mostrados[0].estilo, 36);
}

TEST_F(ConUsuario, ValidaIbanDeUnMedioDePago)
{
    struct Caso {
        const char* nombre;
        const char* texto;
        std::vector<int> respuestas;
        bool valido;
        const char* queda;
        bool avisa; // "El Iban no es correcto"
    } casos[] = {
        {"bare account becomes its IBAN", "21000418450200051332", {}, true, "ES9121000418450200051332", false},
        {"three characters", "ES9", {}, false, "ES9", true},
        {"19-digit account", "2100041845020005133", {}, false, "2100041845020005133", true},
        {"wrong check digits, user takes the right ones", "ES0021000418450200051332", {6}, true,
         "ES9121000418450200051332", false},
        {"wrong check digits, user keeps them", "ES0021000418450200051332", {7}, true,
         "ES0021000418450200051332", false},
        {"right IBAN", "ES9121000418450200051332", {}, true, "ES9121000418450200051332", false},
        {"written in groups", "ES91 2100 0418 4502 0005 1332", {}, true, "ES91 2100 0418 4502 0005 1332", false},
        {"in groups with wrong check digits", "ES90 2100 0418 4502 0005 1332", {}, false,
         "ES90 2100 0418 4502 0005 1332", true},
        {"foreign IBAN", "DE89370400440532013000", {}, true, "DE89370400440532013000", false},
        {"foreign IBAN with wrong check digits", "DE89370400440532013001", {}, false, "DE89370400440532013001",
         true},
        {"foreign IBAN of 20 characters", "AT611904300234573201", {}, true, "AT611904300234573201", false},
        {"foreign IBAN of 20 characters, wrong", "AT611904300234573202", {}, false, "AT611904300234573202", true},
        {"letters only", "ABCD", {}, false, "ABCD", true},
        // Check digits that fit, over an account part that is no account code.
        {"letter in the account", "ES1321000418450200O51332", {}, false, "ES1321000418450200O51332", true},
        {"blank in the account", "ES3821000418 50200051332", {}, false, "ES3821000418 50200051332", true},
        {"ñ in the account", "ES982100041845020005133ñ", {}, false, "ES982100041845020005133ñ", true},
        {"wrong bank control digits", "ES6421000418450200051333", {}, false, "ES6421000418450200051333", true},
        {"bare account with a letter", "21000418450200O51332", {}, false, "21000418450200O51332", true},
        {"bare account, wrong control digits", "21000418450200051333", {}, false, "21000418450200051333", true},
        // Foreign IBANs: the country's registered length, a known country.
        {"German IBAN one short", "DE543704004405320130001", {}, false, "DE543704004405320130001", true},
        {"unknown country", "QQ33370400440532013000", {}, false, "QQ33370400440532013000", true},
        {"lower-case foreign IBAN", "de89370400440532013000", {}, true, "de89370400440532013000", false},
    };
    for (const auto& c : casos) {
        usuario.olvida();
        usuario.respuestas.assign(c.respuestas.begin(), c.respuestas.end());
        std::string texto = c.texto;
        EXPECT_EQ(ValidaIban(texto), c.valido) << c.nombre;
        EXPECT_EQ(texto, c.queda) << c.nombre;
        const bool aviso = std::any_of(usuario.mostrados.begin(), usuario.mostrados.end(),
                                       [](const auto& m) { return m.texto == "El Iban no es correcto"; });
        EXPECT_EQ(aviso, c.avisa) << c.nombre;
        EXPECT_TRUE(usuario.respuestas.empty()) << c.nombre << ": the question was not asked";
    }
}

TEST(Iban, SinUsuarioLaPreguntaNoSeContestaSola)
{
    // Batch modes: a wrong IBAN cannot be silently kept or replaced.
    EXPECT_THROW(CompruebaIban("21000418450200051332", "ES0021000418450200051332"), os::InteractionRefused);
}

// ---- SEPA identifiers ----------------------------------------------------------------

TEST(Sepa, IdentificadorAcreedor)
{
    struct Caso {
        const char* nombre;
        const char* nif;
        const char* sufijo;
        const char* pais;
        const char* esperado;
        const char* sufijoQueda;
        const char* paisQueda;
    } casos[] = {
        {"defaults", "B12345678", "", "", "ES97000B12345678", "000", "ES"},
        {"one-letter country", "B12345678", "000", "E", "ES97000B12345678", "000", "ES"},
        {"three-letter country", "B12345678", "000", "ESP", "ES97000B12345678", "000", "ES"},
        {"suffix takes no part in the check digits", "B12345678", "001", "ES", "ES97001B12345678", "001", "ES"},
        {"NIF right-aligned with zeros", "0B1234567", "", "ES", "ES760000B1234567", "000", "ES"},
    };
    for (const auto& c : casos) {
        std::string sufijo = c.sufijo, pais = c.pais;
        const std::string id = IdentificadorAcreedor(c.nif, sufijo, pais);
        std::string esperado = c.esperado;
        esperado.resize(35, ' ');
        EXPECT_EQ(id, esperado) << c.nombre;
        EXPECT_EQ(sufijo, c.sufijoQueda) << c.nombre;
        EXPECT_EQ(pais, c.paisQueda) << c.nombre;
    }
}

bool soloDelAlfabeto(const std::string& s)
{
    return s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890abcdefghijklmnopqrstuvwxyz") ==
           std::string::npos;
}

bool soloCifras(const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }

std::string hoy()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FechaSepa(db::Date::ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
}

TEST(Sepa, IdentificadorMensaje)
{
    const std::string antes = hoy();
    const std::string id = IdentificadorMensajeSepa(false);
    const std::string despues = hoy();
    ASSERT_EQ(id.size(), 35u);
    EXPECT_EQ(id.substr(0, 3), "PRE");
    EXPECT_TRUE(id.substr(3, 8) == antes || id.substr(3, 8) == despues) << id;
    EXPECT_TRUE(soloCifras(id.substr(11, 11))) << id;
    EXPECT_EQ(id.substr(17, 2), "00") << "milliseconds in five digits";
    EXPECT_TRUE(soloDelAlfabeto(id.substr(22))) << id;

    const std::string financiada = IdentificadorMensajeSepa(true);
    ASSERT_EQ(financiada.size(), 35u);
    EXPECT_EQ(financiada.substr(0, 7), "FSDDPRE");
    EXPECT_TRUE(soloCifras(financiada.substr(7, 19))) << financiada;
    EXPECT_TRUE(soloDelAlfabeto(financiada.substr(26))) << "9 random characters: " << financiada;
}

TEST(Sepa, MilIdentificadoresSeguidosSonDistintos)
{
    for (bool financiada : {false, true}) {
        std::set<std::string> vistos;
        for (int i = 0; i < 1000; ++i) {
            const std::string id = IdentificadorMensajeSepa(financiada);
            ASSERT_EQ(id.size(), 35u) << id;
            ASSERT_EQ(id.find(' '), std::string::npos) << id;
            ASSERT_TRUE(vistos.insert(id).second) << "repeated: " << id;
        }
    }
    std::set<std::string> pagos;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(pagos.insert(TextoAleatorio(35)).second);
}

TEST(Sepa, TextoAleatorio)
{
    EXPECT_EQ(TextoAleatorio(0), "");
    const std::string largo = TextoAleatorio(255);
    EXPECT_EQ(largo.size(), 255u);
    EXPECT_TRUE(soloDelAlfabeto(largo));
    EXPECT_THROW(TextoAleatorio(256), std::out_of_range);
    EXPECT_THROW(TextoAleatorio(-1), std::out_of_range);
}

TEST(Sepa, FechaYHora)
{
    EXPECT_EQ(FechaSepa(db::Date::ymd(2021, 3, 5)), "20210305");
    EXPECT_EQ(FechaSepa(db::Date::ymd(2019, 12, 31)), "20191231");
    const std::string hora = HoraSepa();
    ASSERT_EQ(hora.size(), 11u);
    EXPECT_TRUE(soloCifras(hora));
    EXPECT_LE(std::stoi(hora.substr(0, 2)), 23);
    EXPECT_LE(std::stoi(hora.substr(2, 2)), 59);
    EXPECT_LE(std::stoi(hora.substr(6)), 999);
}

// ---- identification codes ----------------------------------------------------------

TEST(CompruebaDigitoCif, Casos)
{
    struct Caso {
        const char* codigo;
        bool valido;
    } casos[] = {
        {"B12345674", true},  {"B12345678", false},   // control digit: sum 26
        {"B00000000", true},  {"B00000001", false},   // sum ending in 0 wants 0
        {"A12345807", true},  {"A12345800", false},   // sum 23 wants 7
        {"Q2818015F", true},  {"Q2818015A", false},   // control letter
        {"q2818015f", true},                          // letter case of a CIF is not its control
        {"O1234567L", false},                         // letter CIF shape, wrong letter
        {"12345678Z", true},  {"12345678A", false},   // DNI
        {"X1234567L", true},  {"X1234567A", false},   // NIE
        {"M1234567L", true},                          // NIF without DNI
        {"CONTADO", true},    {"REGULARIZ", true},    // pseudo-NIFs have no control character
        {"RETENCION", true},
        // Right control characters after first letters no entity is given.
        {"I12345674", false}, {"O12345674", false}, {"T12345674", false},
        {"I2818015F", false}, {"Ñ12345674", false},
        // An overlong "B" is no letter B.
        {"\xC1\x82" "12345674", false},
    };
    for (const auto& c : casos) EXPECT_EQ(CompruebaDigitoCif(c.codigo), c.valido) << c.codigo;
}

// ---- cadastral references ------------------------------------------------------------

TEST(CompruebaRefCatastral, Casos)
{
    struct Caso {
        const char* referencia;
        bool valida;
    } casos[] = {
        {"1234567AB1234C0001OS", true},
        {"000000000000000000MM", true},
        {"9872023VH5797S0001WX", true}, // the cadastre's published example
        {"9872023VH5797S0001WY", false},
        {"9872023VH5797S0001XX", false},
        {"", true},
        {"    ", true},
        {"1234567AB1234C0001O", false},   // 19
        {"1234567AB1234C0001OSX", false}, // 21
        {"1234567AB1234C0A01OS", false},  // a letter in the four-digit block
        {"1234567ab1234c0001os", false},  // lower case never matches
        {"1234567AB1234C0001OS  ", true}, // blanks after
    };
    for (const auto& c : casos) EXPECT_EQ(CompruebaRefCatastral(c.referencia), c.valida) << "'" << c.referencia << "'";
}

TEST(LetraCatastral, ValoresDeLosCaracteres)
{
    struct Caso {
        const char* texto;
        const char* letra;
    } casos[] = {
        {"", "M"},
        {"00000000000", "M"},
        {"Ñ0000000000", "A"},   // Ñ is 15: 15 * 13 = 195, 195 mod 23 = 11
        {"O0000000000", "Q"},   // O is 16: 208 mod 23 = 1
        {"N0000000000", "Z"},   // N is 14: 182 mod 23 = 21
        {"a0000000000", "M"},   // lower case counts 0
        {" 0000000000", "M"},
        {"12345670001", "O"},
        {"AB1234C0001", "S"},
    };
    for (const auto& c : casos) EXPECT_EQ(LetraCatastral(c.texto), c.letra) << c.texto;
}

// ---- texts ----------------------------------------------------------------------------

TEST(LimpiaComillas, SoloLaPrimeraDeCadaUna)
{
    struct Caso {
        const char* texto;
        const char* limpio;
    } casos[] = {
        {"O'Donnell's", "O Donnell's"},
        {"a'b`c\u00B4d\"e'f`", "a b c d e'f`"},
        {"Peña \u00B4Ñu\u00B4", "Peña  Ñu\u00B4"},
        {"sin comillas", "sin comillas"},
    };
    for (const auto& c : casos) {
        std::string texto = c.texto;
        EXPECT_EQ(LimpiaComillas(texto), c.limpio) << c.texto;
        EXPECT_EQ(texto, c.limpio) << "written back: " << c.texto;
    }
}

// ---- lookups in the databases ------------------------------------------------------

// A SQLite installation in a fresh folder: the maker's shared database with
// its bank codes, the companies database with its directory, and a company.
class ConBases : public ::testing::Test {
protected:
    void SetUp() override
    {
        varnelAntes_ = CadenaConexionVarnel;
        CadenaConexionVarnel = cadena("Varnel");
        for (const char* base : {"Varnel", "EmpreKovra", "DaVav1"}) db::createDatabase(cadena(base));

        db::Connection varnel(cadena("Varnel"));
        varnel.createTable({"bicbanco", {db::col::text("cod", 4), db::col::text("bic", 11)}, {"cod"}, {}});
        const std::pair<const char*, db::Value> bics[] = {
            {"2100", std::string("CAIXESBBXXX")}, {"0049", std::string("BSCHESMMXXX")}, {"9999", db::Value{}}};
        for (const auto& [cod, bic] : bics)
            varnel.execute("INSERT INTO bicbanco (cod, bic) VALUES (?, ?)", {std::string(cod), bic});

        db::Connection empre(cadena("EmpreKovra"));
        empre.createTable({"DirKov",
                           {db::col::text("dir_nif", 15).notNull(), db::col::integer("dir_ndir").notNull(),
                            db::col::text("dir_nom", 60)},
                           {},
                           {}});
        anadeDirectorio("12345678Z", 0);
        anadeDirectorio("12345678Z", 1);
        anadeDirectorio("B12345674", 0);
    }
    void TearDown() override
    {
        db::closeCachedConnections();
        CadenaConexionVarnel = varnelAntes_;
    }

    std::string cadena(const std::string& base) const
    {
        return "backend=sqlite;database=" + base + ";folder=\"" + dir_.path().string() + "\"";
    }
    void anadeDirectorio(const std::string& nif, int ndir)
    {
        db::Connection(cadena("EmpreKovra"))
            .execute("INSERT INTO DirKov (dir_nif, dir_ndir, dir_nom) VALUES (?, ?, ?)",
                     {nif, std::int64_t{ndir}, std::string("Nombre")});
    }

    testing::TempDir dir_;
    std::string varnelAntes_;
};

TEST_F(ConBases, DameBicPorLasCuatroPrimerasCifras)
{
    struct Caso {
        const char* codigo;
        const char* bic;
    } casos[] = {
        {"2100", "CAIXESBBXXX"},
        {"21000418", "CAIXESBBXXX"},             // bank and branch
        {"21000418450200051332", "CAIXESBBXXX"}, // a whole account code
        {"0049", "BSCHESMMXXX"},
        {"1234", ""},                            // no row
        {"9999", ""},                            // a row without BIC
        {"21", ""},
        {"ES9121000418450200051332", ""},        // an IBAN begins with letters
        {"21O0", ""},
        {"2100' OR '1'='1", "CAIXESBBXXX"},      // only four characters count
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(DameBic(c.codigo), c.bic) << c.codigo;
}

TEST_F(ConBases, DameBicNoConsultaSiElCodigoNoSirve)
{
    CadenaConexionVarnel = cadena("NoExiste");
    EXPECT_EQ(DameBic("ES9121000418450200051332"), "");
    EXPECT_EQ(DameBic("21"), "");

    // A code that qualifies does reach the database, and its error the caller.
    errorlog::setFolder(dir_.path());
    EXPECT_THROW(DameBic("2100"), db::DbError);
    errorlog::setFolder(std::nullopt);
}

TEST_F(ConBases, NifDuplicadosEnElDirectorio)
{
    // Callers pass the open company's connection: the statement names the
    // companies database itself.
    EXPECT_FALSE(NifDuplicados(cadena("DaVav1")));
    anadeDirectorio("B12345674", 0);
    EXPECT_TRUE(NifDuplicados(cadena("DaVav1")));
}

TEST_F(ConBases, NifDuplicadosComoComparaElServidor)
{
    // Letter case and trailing blanks do not make two keys different.
    anadeDirectorio("b12345674  ", 0);
    EXPECT_TRUE(NifDuplicados(cadena("DaVav1")));
}

// ---- outside programs -------------------------------------------------------------

std::filesystem::path guion(const testing::TempDir& dir, const std::string& nombre, const std::string& cuerpo)
{
    const auto p = dir / nombre;
    testing::writeFile(p, "#!/bin/sh\n" + cuerpo);
    std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    return p;
}

TEST_F(ConUsuario, EjecutaBatchEsperaYNoPasaPorUnaShell)
{
    testing::TempDir dir;
    const auto salida = dir / "salida.txt";
    // Slow on purpose: the file must be there when EjecutaBatch returns.
    const auto programa = guion(dir, "prog.sh",
                                "sleep 0.3\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OUT\"; done\n"
                                "exit 3\n");
    setenv("OUT", salida.c_str(), 1);
    const std::vector<std::string> args = {programa.string(), "uno dos", "a;b $(touch x) `id`", "*"};
    EXPECT_TRUE(EjecutaBatch(args)) << "exit code 3 is not examined";
    unsetenv("OUT");
    EXPECT_EQ(testing::readFile(salida), "uno dos\na;b $(touch x) `id`\n*\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    EXPECT_TRUE(usuario.mostrados.empty());
}

TEST_F(ConUsuario, EjecutaBatchDeUnProgramaQueNoExiste)
{
    testing::TempDir dir;
    const std::string falta = (dir / "no-existe.sh").string();
    const std::vector<std::vector<std::string>> casos = {{falta, "arg"}, {}};
    for (const auto& args : casos) {
        usuario.olvida();
        EXPECT_FALSE(EjecutaBatch(args));
        ASSERT_EQ(usuario.mostrados.size(), 1u);
        const std::string programa = args.empty() ? "" : args.front();
        EXPECT_EQ(usuario.mostrados[0].texto, "El proceso " + programa +
                                                  " no ha podido ser lanzado con éxito.\n"
                                                  "Asegúrese que el programa existe o el path es correcto.");
        EXPECT_EQ(usuario.mostrados[0].estilo, 16);
        EXPECT_EQ(usuario.mostrados[0].titulo, "Ejecución Batch");
    }
}

// The desktop's opener is played by a stand-in first on PATH.
class ConAbridor : public ::testing::Test {
protected:
    void SetUp() override
    {
        pathAntes_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        guion(dir_, "xdg-open", "printf '%s' \"$1\" > \"" + (dir_ / "abierto.txt").string() + ".tmp\"\n" +
                                    "mv \"" + (dir_ / "abierto.txt").string() + ".tmp\" \"" +
                                    (dir_ / "abierto.txt").string() + "\"\n");
    }
    void TearDown() override { setenv("PATH", pathAntes_.c_str(), 1); }
    void soloElAbridor() { setenv("PATH", (dir_.path().string() + ":/usr/bin:/bin").c_str(), 1); }

    std::string abierto()
    {
        const auto f = dir_ / "abierto.txt";
        for (int i = 0; i < 100 && !std::filesystem::exists(f); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::filesystem::exists(f) ? testing::readFile(f) : "(nothing opened)";
    }

    testing::TempDir dir_;
    std::string pathAntes_;
};

TEST_F(ConAbridor, AbrirFicheroYDirecciones)
{
    soloElAbridor();
    const auto doc = dir_ / "informe con blancos.pdf";
    testing::writeFile(doc, "%PDF");
    EXPECT_TRUE(AbrirFichero(doc.string(), 1));
    EXPECT_EQ(abierto(), doc.string());
    std::filesystem::remove(dir_ / "abierto.txt");

    EXPECT_TRUE(AbrirFichero("https://www.example.org/ayuda?a=1&b=2", 1));
    EXPECT_EQ(abierto(), "https://www.example.org/ayuda?a=1&b=2");
}

TEST_F(ConAbridor, SinAbridorNoSeAbre)
{
    testing::TempDir vacia;
    setenv("PATH", vacia.path().c_str(), 1);
    EXPECT_FALSE(AbrirFichero("/tmp/algo.pdf", 1));
}

TEST(TipoUnidad, PuntosDeMontaje)
{
    testing::TempDir dir;
    EXPECT_NE(TipoUnidad("/"), 1) << "the root is mounted";
    EXPECT_EQ(TipoUnidad(dir.path().string()), 1) << "a plain folder is no drive";
    EXPECT_EQ(TipoUnidad((dir / "no-existe").string()), 1);
    EXPECT_EQ(TipoUnidad(""), 1);
    EXPECT_EQ(TipoUnidad("/proc"), 0) << "a system table is no disk";
}

// ---- public test vectors ----------------------------------------------------------

struct Vector {
    int linea;
    std::map<std::string, std::string> campos;
    const std::string& operator[](const std::string& k) const { return campos.at(k); }
    bool si(const std::string& k) const { return campos.at(k) == "yes"; }
};

std::vector<Vector> leeVectores(const std::filesystem::path& fichero)
{
    std::istringstream in(testing::readFile(fichero));
    std::vector<std::string> cabecera;
    std::vector<Vector> out;
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) {
        ++n;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea[0] == '#') continue;
        std::vector<std::string> columnas;
        std::stringstream ss(linea);
        for (std::string c; std::getline(ss, c, '\t');) columnas.push_back(c);
        if (cabecera.empty()) {
            cabecera = columnas;
            continue;
        }
        Vector v{n, {}};
        for (size_t i = 0; i < cabecera.size(); ++i) v.campos[cabecera[i]] = i < columnas.size() ? columnas[i] : "";
        out.push_back(std::move(v));
    }
    return out;
}

// The code as the program stores it: no blanks or dashes, upper case, and
// without the country prefix of a VAT number.
std::string compacta(const Vector& v)
{
    std::string c;
    for (char ch : v["input"])
        if (ch != ' ' && ch != '-') c += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (v["kind"] == "eu.vat" && c.rfind("ES", 0) == 0) c.erase(0, 2);
    return c;
}

TEST_F(ConUsuario, VectoresPublicosDeNifCifCccEIban)
{
    KOVRA_REQUIRE_TEST_DATA(fichero, "ids/es_identifiers_vectors.tsv");
    const auto vectores = leeVectores(fichero);
    ASSERT_GT(vectores.size(), 80u);
    int nifs = 0, cccs = 0, ibans = 0;
    for (const auto& v : vectores) {
        const std::string donde = "line " + std::to_string(v.linea) + " '" + v["input"] + "'";
        const std::string kind = v["kind"];
        const std::string c = compacta(v);

        if (kind != "iban" && kind != "es.ccc") {
            // Callers that need a length check make it themselves.
            EXPECT_EQ(c.size() == 9 && CompruebaDigitoCif(c), v.si("nif_valid")) << donde;
            ++nifs;
            continue;
        }

        if (kind == "es.ccc") {
            EXPECT_EQ(c.size() == 20 && [&] {
                std::string digitos;
                return CompruebaCcc(c.substr(0, 8), c.substr(8), digitos);
            }(), v.si("ccc_valid")) << donde;
            ++cccs;
        }

        // An IBAN field takes the text as typed, groups and all. A Spanish
        // IBAN needs the bank control digits of its account right as well as
        // its own check digits (ES21...1331 fits MOD 97 and fails them).
        usuario.olvida();
        std::string texto = v["input"];
        const bool pasa = ValidaIban(texto);
        EXPECT_EQ(pasa, v.si("iban_valid")) << donde;
        EXPECT_EQ(texto, v["input"]) << donde << ": a right IBAN stays as typed";
        ++ibans;
    }
    EXPECT_GT(nifs, 50);
    EXPECT_GT(cccs, 3);
    EXPECT_GT(ibans, 25);
}

} // namespace
} // namespace kovra
