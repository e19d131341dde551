// Directory helpers: SQL fragments, NIF checks and kinds, name split, lookups,
// the repairs of principal addresses and NIFs, and the directory services'
// stand-ins (ValNCif, Cal_Ipf, Cargar).
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/ZraRCom.h"
#include "testing/InstalacionCuentas.h"

#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace Directorio = kovra::Directorio;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using pruebas::UsuarioRespuestas;

namespace {

TEST(DirectorioSql, FullNameAndJoins)
{
    EXPECT_EQ(ComunKovUfe::ExpNombre("Nombre", ""),
              "(coalesce(DirKov.dir_ape1, '') || ' ' || coalesce(DirKov.dir_ape2, '') || ' ' || coalesce(DirKov.dir_nom, '')) As Nombre");
    EXPECT_EQ(ComunKovUfe::ExpNombre("", "d"), "(coalesce(d.dir_ape1, '') || ' ' || coalesce(d.dir_ape2, '') || ' ' || coalesce(d.dir_nom, ''))");
    EXPECT_EQ(ComunKovUfe::JoinDirKov("M", ""),
              "INNER JOIN EmpreKovra.dirkov dirkov ON mayor.may_nif = dirkov.Dir_Nif AND mayor.ndir = "
              "dirkov.dir_ndir ");
    EXPECT_EQ(ComunKovUfe::JoinDirKov("E", "d"),
              "INNER JOIN EmpreKovra.dirkov d ON empkovra.emp_cif = d.dir_nif AND empkovra.ndir = d.dir_ndir ");
    EXPECT_EQ(ComunKovUfe::JoinDirKov("D", ""),
              "INNER JOIN EmpreKovra.dirkov dirkov ON diario.dia_nif = dirkov.Dir_Nif AND diario.ndir = "
              "dirkov.dir_ndir ");
}

TEST(DirectorioNif, NaturalPersonsEntitiesAndKinds)
{
    for (const auto& [nif, fisica] : std::vector<std::pair<std::string, bool>>{
             {"12345678Z", true}, {"X1234567L", true}, {"M1234567A", true}, {"B12345674", false},
             {"x1234567L", false}, {"", false}, {" 1234", false}})
        EXPECT_EQ(ComunKovUfe::EsNifPersonaFisica(nif), fisica) << "\"" << nif << "\"";

    EXPECT_TRUE(kovra::ModComKovUfeRen::EsNifEntidad("G12345678"));
    EXPECT_TRUE(kovra::ModComKovUfeRen::EsNifEntidad("V12345678"));
    EXPECT_FALSE(kovra::ModComKovUfeRen::EsNifEntidad("e12345678"));
    EXPECT_FALSE(kovra::ModComKovUfeRen::EsNifEntidad(""));
    EXPECT_FALSE(kovra::ModComKovUfeRen::EsNifEntidad("B12345678"));
}

TEST(DirectorioNif, StandInValidationCompletesLettersAndChecksCifs)
{
    Directorio::Restaura();
    struct Caso {
        const char* nif;
        const char* pais;
        bool valido;
        const char* queda;
    } casos[] = {
        {"12345678", "ES", true, "12345678Z"},
        {"12345678A", "ES", false, "12345678A"}, // a wrong letter is asked about; No here
        {"12.345.678-z", "", true, "12345678Z"},
        {"x1234567", "ES", true, "X1234567L"},
        {"Y1234567", "ES", true, "Y1234567X"},
        {"Z1234567", "ES", true, "Z1234567R"},
        {"MARTIN", "ES", false, "MARTIN"}, // no digit: a name, not a NIF
        {"123456789", "ES", true, "123456789"},
        {"B12345674", "ES", true, "B12345674"},
        {"B1234567D", "ES", true, "B1234567D"},
        {"B12345675", "ES", false, "B12345675"},
        {"b1234567d", "ES", false, "b1234567d"},
        {"ESB12345674", "ES", false, "ESB12345674"},
        {"FR12345678901", "FR", true, "FR12345678901"},
        {"CONTADO", "ES", true, "CONTADO"},
        {"contado25", "ES", true, "contado25"},
        {"Retencion", "", true, "Retencion"},
        {"CONTADO 1", "ES", false, "CONTADO 1"},
        {"REGULARIZACION", "ES", false, "REGULARIZACION"},
    };
    UsuarioRespuestas usuario; // answers every question with No
    usuario.respuestas.assign(40, 7);
    for (const auto& c : casos) {
        std::string nif = c.nif;
        EXPECT_EQ(Directorio::ValNCif(nif, c.pais), c.valido) << c.nif;
        EXPECT_EQ(nif, c.queda) << c.nif;
    }
    const std::pair<const char*, const char*> tipos[] = {
        {"12345678Z", "1"}, {"X1234567L", "6"}, {"K1234567S", "6"}, {"B12345674", "9"},
        {"FR12345678901", "2"}, {"12345678", "2"}, {"", "2"}, {"RETENCION", "9"},
    };
    for (const auto& [nif, tipo] : tipos) {
        std::string n = nif;
        EXPECT_EQ(Directorio::Cal_Ipf(n, "ES"), tipo) << nif;
    }
    std::string relleno = "  contado  ";
    EXPECT_EQ(Directorio::Cal_Ipf(relleno, "ES"), "9");
    EXPECT_EQ(relleno, "contado") << "the caller's variable is trimmed";
}

TEST(DirectorioNombre, SplitOfAFullName)
{
    Directorio::Restaura();
    struct Caso {
        const char* nif;
        const char* nombre;
        const char* ape1;
        const char* ape2;
        const char* nom;
        const char* nie;
    } casos[] = {
        {"12345678Z", "GARCIA LOPEZ JUAN CARLOS", "GARCIA", "LOPEZ", "JUAN CARLOS", "1"},
        {"12345678Z", "GARCIA JUAN", "GARCIA", "", "JUAN", "1"},
        {"12345678Z", "GARCIA", "GARCIA", "", "", "1"},
        {"X1234567L", "  MÜLLER   ÑANDÚ  ANA  ", "MÜLLER", "ÑANDÚ", "ANA", "6"},
        {"B12345674", "FERRETERIA GARCIA SL", "FERRETERIA GARCIA SL", "previo", "previo", "9"},
        {"CONTADO", "VENTAS AL CONTADO", "VENTAS AL CONTADO", "previo", "previo", "9"},
    };
    for (const auto& c : casos) {
        Directorio::EntradaDirectorio e;
        e.Nif = c.nif;
        e.Ape2 = e.Nombre = "previo";
        ComunKovUfe::SeparaApellidosNombre(e, c.nombre);
        EXPECT_EQ(e.Ape1, c.ape1) << c.nombre;
        EXPECT_EQ(e.Ape2, c.ape2) << c.nombre;
        EXPECT_EQ(e.Nombre, c.nom) << c.nombre;
        EXPECT_EQ(e.Nie, c.nie) << c.nombre;
    }
}

TEST(ModComKovUfeRen, EpigraphsKeysAndSubkeys)
{
    namespace R = kovra::ModComKovUfeRen;
    const std::pair<const char*, const char*> epigrafes[] = {
        {"6151", "615.1"}, {"615.1", "615.1"}, {"61512", "615.1"}, {"615", "615"}, {" 615 ", "615"}, {"", ""}};
    for (const auto& [e, r] : epigrafes) EXPECT_EQ(R::FormateaEpigrafe(e), r) << "\"" << e << "\"";

    struct Caso {
        int tecla, estado;
        bool soloMasMenos;
        bool resultado;
        bool adelante;
        int teclaQueda;
    } casos[] = {
        {'A', 2, false, true, false, 0}, {'a', 2, false, true, false, 0}, {109, 2, false, true, false, 0},
        {189, 2, false, true, false, 0}, {'S', 2, false, true, true, 0},  {107, 2, false, true, true, 0},
        {187, 2, false, true, true, 0},  {107, 0, true, true, true, 107}, {109, 0, true, true, false, 109},
        {107, 0, false, false, false, 107}, {'A', 0, false, false, false, 'A'}, {'B', 2, false, false, false, 'B'},
    };
    for (const auto& c : casos) {
        int tecla = c.tecla;
        bool adelante = false;
        EXPECT_EQ(R::TeclaNivel(tecla, c.estado, adelante, c.soloMasMenos), c.resultado) << c.tecla << "/" << c.estado;
        EXPECT_EQ(adelante, c.adelante) << c.tecla << "/" << c.estado;
        EXPECT_EQ(tecla, c.teclaQueda) << c.tecla << "/" << c.estado;
    }

    EXPECT_EQ(R::Subclaves("C", "D"), R::Subclaves("C", "B"));
    EXPECT_EQ(R::Subclaves("C", "B").size(), 7u);
    EXPECT_EQ(R::Subclaves("C", "A").size(), 8u);
    EXPECT_EQ(R::Subclaves("C", "C").size(), 14u);
    EXPECT_TRUE(R::Subclaves("C", "X").empty());
    EXPECT_TRUE(R::Subclaves("Z", "").empty());
    EXPECT_EQ(R::Subclaves("L", "").back(), "30 - Otras rentas exentas.");
    EXPECT_EQ(R::Subclaves("K", "")[0],
              "01 - Juego,(Premios en juegos, rifas o comb. aleatorias sin fines publicitarios, arriesgando  dinero o "
              "patrimonio a cambio de premio).")
        << "double blanks as they stand";
}

// ---- on a database ---------------------------------------------------------------

class DirectorioDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
        Directorio::Restaura();
    }
    void TearDown() override { Directorio::Restaura(); }
    std::string columna(const std::string& col, const std::string& nif, int ndir)
    {
        return kovra::db::toText(InstalacionCuentas::valor(
            inst->empreKovra(), "SELECT " + col + " FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?",
            {nif, std::int64_t{ndir}}));
    }
    std::unique_ptr<InstalacionCuentas> inst;
};

TEST_P(DirectorioDb, LookupsOfOneAddress)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL", "", "", "ES");
    inst->direccion("B12345674", 2, "FERRETERIA GARCIA SL", "", "", "PT", "N", "N");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_tipnif = '3' WHERE dir_NDir = 2");
    EXPECT_EQ(ComunKovUfe::DameTipoNif("B12345674", "-1"), "1") << "without reading";
    EXPECT_EQ(ComunKovUfe::DameTipoNif("B12345674", "2"), "3");
    EXPECT_EQ(ComunKovUfe::DameTipoNif("B12345674", "0"), "0") << "a null kind";
    EXPECT_EQ(ComunKovUfe::DameTipoNif("B99999999", "0"), "1") << "no such address";
    EXPECT_EQ(ComunKovUfe::DamePaisNif("B12345674", "2"), "PT");
    EXPECT_EQ(ComunKovUfe::DamePaisNif("B99999999", "0"), "");
    EXPECT_THROW(ComunKovUfe::DamePaisNif("B12345674", "dos"), kovra::ErrorConversion);
    EXPECT_EQ(Directorio::DameRazonNif("B12345674", 2), "FERRETERIA GARCIA SL  ");
    EXPECT_EQ(Directorio::DameRazonNif("B12345674", 5), "");
}

TEST_P(DirectorioDb, PrincipalAddressRepairs)
{
    // Two principals (2 and 5) and a third address: 2 stays principal.
    inst->direccion("11111111H", 2, "A", "", "", "ES", "N", "S");
    inst->direccion("11111111H", 3, "A", "", "", "ES", "N", "N");
    inst->direccion("11111111H", 5, "A", "", "", "ES", "N", "S");
    // One principal and an address without mark: untouched.
    inst->direccion("22222222J", 0, "B", "", "", "ES", "N", "S");
    inst->direccion("22222222J", 1, "B");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_Prin = NULL WHERE dir_nif = '22222222J' AND dir_NDir = 1");
    // No principal at all, two null marks: the lowest becomes principal.
    inst->direccion("33333333P", 3, "C");
    inst->direccion("33333333P", 7, "C");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_Prin = NULL WHERE dir_nif = '33333333P'");

    ComunKovUfe::RevisaDireccionPrincipal();
    EXPECT_EQ(columna("dir_Prin", "11111111H", 2), "S");
    EXPECT_EQ(columna("dir_Prin", "11111111H", 3), "N");
    EXPECT_EQ(columna("dir_Prin", "11111111H", 5), "N");
    EXPECT_EQ(columna("dir_Prin", "22222222J", 1), "");
    EXPECT_EQ(columna("dir_Prin", "33333333P", 3), "");

    std::vector<std::pair<bool, std::string>> progreso;
    kovra::ModComKovUfeRen::AsignaDireccionPrincipal(
        [&](bool mostrar, const std::string& t) { progreso.emplace_back(mostrar, t); });
    EXPECT_EQ(columna("dir_Prin", "33333333P", 3), "S");
    EXPECT_EQ(columna("dir_Prin", "33333333P", 7), "N");
    EXPECT_EQ(columna("dir_Prin", "22222222J", 1), "N") << "null marks become N";
    EXPECT_EQ(columna("dir_Prin", "22222222J", 0), "S");
    ASSERT_EQ(progreso.size(), 2u);
    EXPECT_EQ(progreso[0], std::make_pair(true, std::string("Actualizando dirección principal.")));
    EXPECT_FALSE(progreso[1].first);
}

TEST_P(DirectorioDb, LoadingAnEntryWithSeveralOrHiddenAddresses)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL", "", "", "ES", "N", "S");
    inst->direccion("B12345674", 1, "FERRETERIA GARCIA SL", "", "", "ES", "N", "N");
    inst->direccion("B12345674", 4, "ALMACEN", "", "", "ES", "S", "N");
    inst->direccion("X1234567L", 0, "MÜLLER", "ÑANDÚ", "ANA", "DE", "S", "S");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_pair = 'DE' WHERE dir_nif = 'X1234567L'");

    Directorio::EntradaDirectorio e;
    int ndir = -1;
    EXPECT_EQ(Directorio::Cargar("B12345674", ndir, "", e), 0) << "the default choice: the principal address";
    EXPECT_EQ(ndir, 0);

    Directorio::Instala({{}, {}, {}, [](const std::string&, const std::string&) { return std::optional<int>(); }, {}});
    ndir = -1;
    EXPECT_EQ(Directorio::Cargar("B12345674", ndir, "", e), 2) << "the user gave up the choice";
    ndir = 1;
    EXPECT_EQ(Directorio::Cargar("B12345674", ndir, "", e), 0) << "a number given: no choice";
    EXPECT_EQ(e.Ndir, 1);
    ndir = -1;
    EXPECT_EQ(Directorio::Cargar("B12345674", ndir, "PT", e), 1) << "another country";
    ndir = -1;
    EXPECT_EQ(Directorio::Cargar("B99999999", ndir, "", e), 1);

    {
        UsuarioRespuestas usuario;
        usuario.respuestas = {7};
        ndir = -1;
        EXPECT_EQ(Directorio::Cargar("X1234567L", ndir, "", e), 0);
        ASSERT_EQ(usuario.mensajes.size(), 1u);
        EXPECT_EQ(usuario.mensajes[0], "La dirección del NIF: X1234567L esta oculta.\n¿Desea mostrarla nuevamente?");
        EXPECT_EQ(usuario.estilos[0], 68);
        EXPECT_TRUE(e.Nueva) << "No proposes a new address";
        EXPECT_EQ(e.Ndir, 1);
        EXPECT_EQ(columna("dir_Baja", "X1234567L", 0), "S");
    }
    {
        UsuarioRespuestas usuario;
        usuario.respuestas = {6};
        ndir = -1;
        EXPECT_EQ(Directorio::Cargar("X1234567L", ndir, "", e), 0);
        EXPECT_FALSE(e.Nueva);
        EXPECT_EQ(e.Ndir, 0);
        EXPECT_EQ(e.NombreCompleto, "MÜLLER ÑANDÚ ANA");
        EXPECT_EQ(e.Pais, "DE");
        EXPECT_EQ(e.PaiRes, "DE");
        EXPECT_EQ(e.Nie, "6");
        EXPECT_EQ(columna("dir_Baja", "X1234567L", 0), "N");
    }
}

TEST_P(DirectorioDb, SubaccountContactsAndNifCleanUp)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_raz = 'FERRETERIA GARCIA' WHERE dir_nif = 'B12345674'");
    inst->direccion("12345678Z", 0, "GARCIA", "LOPEZ", "JUAN");
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "UPDATE DirKov SET dir_raz = 'GARCIA LOPEZ JUAN' WHERE dir_nif = '12345678Z'");
    inst->direccion("87654321X", 0, "PEREZ", "", "ANA");
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "UPDATE DirKov SET dir_raz = 'PEREZ  ANA' WHERE dir_nif = '87654321X'");
    inst->subcuenta("43000001", "Ferretería García", "B12345674");
    inst->subcuenta("43000002", "Juan García", "12345678Z");

    ComunKovUfe::RevisaDatosDirectorio(1);
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(inst->empresa(),
                                                          "SELECT May_PCon FROM mayor WHERE may_cuenta = '43000001'")),
              "FERRETERIA GARCIA");
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(inst->empresa(),
                                                          "SELECT May_PCon FROM mayor WHERE may_cuenta = '43000002'")),
              "");
    EXPECT_EQ(columna("dir_raz", "12345678Z", 0), "") << "a trade name that repeats the full name";
    EXPECT_EQ(columna("dir_raz", "87654321X", 0), "PEREZ  ANA") << "not used by the company's subaccounts";
    EXPECT_EQ(columna("dir_raz", "B12345674", 0), "FERRETERIA GARCIA");

    // Once a contact person exists, nothing more is done.
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "UPDATE DirKov SET dir_raz = 'GARCIA LOPEZ JUAN' WHERE dir_nif = '12345678Z'");
    ComunKovUfe::RevisaDatosDirectorio(1);
    EXPECT_EQ(columna("dir_raz", "12345678Z", 0), "GARCIA LOPEZ JUAN");

    inst->subcuenta("43000003", "Guiones", "B-12.345.674");
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_nif) VALUES "
                                "(2021, 1, 1, '43000003', '12.345.678-Z'), (2021, 1, 2, '70000001', '')");
    ComunKovUfe::LimpiaGuionesNif();
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(inst->empresa(),
                                                          "SELECT may_nif FROM mayor WHERE may_cuenta = '43000003'")),
              "B12345674");
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(inst->empresa(), "SELECT dia_nif FROM diario WHERE dia_lin = 1")),
              "12345678Z");
}

TEST_P(DirectorioDb, CompanyFilterByDropDate)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO EmpKovra (emp_cod, Apli, emp_baja) VALUES (1, 'C', NULL), (2, 'C', ?), "
                                "(3, 'C', ?), (4, 'C', ?), (5, 'C', ?)",
                                {kovra::db::Date::ymd(2021, 6, 30), kovra::db::Date::ymd(2020, 12, 31),
                                 kovra::db::Date::ymd(1900, 1, 1), kovra::db::Date::ymd(2022, 1, 1)});
    const auto codigos = [&](bool bajas) {
        kovra::db::RowSet rs = kovra::db::Connection(inst->empreKovra())
                                   .query("SELECT emp_cod FROM EmpKovra WHERE " +
                                          kovra::ModComKovUfeRen::FiltroEmpresasActivas(bajas) + " ORDER BY emp_cod");
        std::string r;
        for (; !rs.eof(); rs.moveNext()) r += rs.text("emp_cod") + " ";
        return r;
    };
    EXPECT_EQ(codigos(false), "1 2 4 5 ") << "a company dropped in the open year is still active in it";
    EXPECT_EQ(codigos(true), "3 ");
}

TEST_P(DirectorioDb, CentreRangeCaption)
{
    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO Centros (Cen_Cod, Cen_Des) VALUES ('001', 'Tienda')");
    const bool antes = kovra::CentrosHabilitados;
    kovra::CentrosHabilitados = false;
    EXPECT_EQ(ComunKovUfe::TextoActividad("001", "003"), "  ");
    kovra::CentrosHabilitados = true;
    EXPECT_EQ(ComunKovUfe::TextoActividad("001", "003"), "Del Centro 001 al 003");
    EXPECT_EQ(ComunKovUfe::TextoActividad("001", "001"), "Centro: Tienda");
    EXPECT_EQ(ComunKovUfe::TextoActividad("", ""), "Centro: ");
    kovra::CentrosHabilitados = antes;
}

KOVRA_MOTORES(DirectorioDb);

} // namespace
