// Company database creation: the template masters arrive at the company's
// subaccount length, the non-profit chart for a non-profit company, existing
// databases are used as they are, and the copy of the masters is all or
// nothing.
#include "PruebasEmpresas.h"

#include "companies/CreaBDemp.h"
#include "companies/Procedimientos.h"
#include "companies/Semillas.h"
#include "core/data/Globales.h"
#include "platform/os/Paths.h"
#include "platform/db/Procedures.h"

#include <gtest/gtest.h>

using namespace kovra;
namespace semillas = kovra::companies::semillas;
using kovra::pruebas::PruebaEmpresas;

namespace {

class CreaBDempTest : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
        // A template standing entry, so that its accounts travel too.
        empreKovra().execute("INSERT INTO Fijos (Fij_cod, Fij_lin, Fij_cuent, Fij_contra, Fij_ctacv, Fij_debe, Fij_D_H) "
                             "VALUES (1, 1, '62100000', '410', '62100000', 500, 'D')");
    }
    static std::int64_t cuenta(db::Connection c, const std::string& tabla)
    {
        return std::stoll(db::toText(c.scalar("SELECT count(*) FROM " + tabla)));
    }
};

struct CasoEmpresa {
    const char* nombre;
    int nivel;
    const char* modelo;
    const char* ivaSoportado21;  // template 47200021 at the company's length
    const char* nomina;          // predefined line account 64000000
    const char* fijo;            // standing entry account 62100000
    const char* grupo24;         // title of the chart's group 24
};

const CasoEmpresa kEmpresas[] = {
    {"Nivel8", 8, "P", "47200021", "64000000", "62100000", "INVERSIONES FINANCIERAS L/P EN PARTES VINCULADAS"},
    {"Nivel10", 10, "A", "4720000021", "6400000000", "6210000000",
     "INVERSIONES FINANCIERAS L/P EN PARTES VINCULADAS"},
    {"Nivel11SinAnimoLucro", 11, "S", "47200000021", "64000000000", "62100000000", "BIENES DEL PATRIMONIO HISTÓRICO"},
};

} // namespace

TEST_P(CreaBDempTest, NewCompanyGetsTheTemplateMastersAtItsLength)
{
    for (const auto& caso : kEmpresas) {
        SCOPED_TRACE(caso.nombre);
        const int codigo = 20 + caso.nivel;
        altaEmpresa(codigo, caso.nivel, caso.modelo);
        ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
        ASSERT_TRUE(db::databaseExists(CadenaConexionEmpresa));
        auto e = empresa(codigo);

        for (const char* t : {"concecta", "fpagos", "mayor", "predefin", "prednuevo", "Fijos"})
            EXPECT_EQ(cuenta(e, t), cuenta(empreKovra(), t)) << t;
        const auto plan = semillas::plan(std::string(caso.modelo) == "S" ? semillas::PlanContable::SinAnimoLucro
                                                                         : semillas::PlanContable::General);
        EXPECT_EQ(cuenta(e, "Plan"), static_cast<std::int64_t>(plan.size()));
        EXPECT_EQ(db::toText(e.scalar("SELECT Plan_nom FROM Plan WHERE Plan_cta = '24'")), caso.grupo24);

        // Every subaccount has the company's length, the collection and
        // counterpart accounts too.
        EXPECT_EQ(columna(e, "SELECT may_cuenta FROM mayor WHERE len(may_cuenta) <> ?", {std::int64_t{caso.nivel}}),
                  std::vector<std::string>{});
        EXPECT_EQ(db::toText(e.scalar("SELECT may_titulo FROM mayor WHERE may_cuenta = ?", {caso.ivaSoportado21})),
                  "H.P. IVA soportado 21 %");
        EXPECT_EQ(db::toText(e.scalar("SELECT pre_cta FROM predefin WHERE pre_cod = '1' AND pre_lin = 1")),
                  caso.nomina);
        // A shortened account of a template stays as typed.
        EXPECT_EQ(db::toText(e.scalar("SELECT pre_cta FROM prednuevo WHERE pre_cod = '7' AND pre_lin = 1")), "6000*");
        EXPECT_EQ(db::toText(e.scalar("SELECT pre_cta FROM prednuevo WHERE pre_cod = '7' AND pre_lin = 2")),
                  caso.ivaSoportado21);
        auto fijo = e.query("SELECT Fij_cuent, Fij_contra, Fij_ctacv, Fij_debe FROM Fijos");
        EXPECT_EQ(fijo.text("Fij_cuent"), caso.fijo);
        EXPECT_EQ(fijo.text("Fij_contra"), "410");
        EXPECT_EQ(fijo.text("Fij_ctacv"), caso.fijo);
        EXPECT_DOUBLE_EQ(fijo.number("Fij_debe"), 500.0);
    }
    EXPECT_TRUE(usuario.mensajes.empty());
    EXPECT_TRUE(errores.errores.empty());
}

TEST_P(CreaBDempTest, ExistingDatabaseIsUsedAsItIs)
{
    altaEmpresa(5, 8);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    auto e = empresa(5);
    e.execute("DELETE FROM concecta");
    e.execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (90, 'PROPIO', 'N')");
    e.execute("UPDATE mayor SET may_titulo = 'CAJA CENTRAL' WHERE may_cuenta = '57000000'");

    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_EQ(columna(e, "SELECT con_nom FROM concecta"), std::vector<std::string>{"PROPIO"});
    EXPECT_EQ(db::toText(e.scalar("SELECT may_titulo FROM mayor WHERE may_cuenta = '57000000'")), "CAJA CENTRAL");
}

TEST_P(CreaBDempTest, CreationCutShortIsCompletedWithoutTouchingWhatIsThere)
{
    // Cut short after the database was made: nothing in it.
    altaEmpresa(6, 8);
    db::createDatabase(CadenaConexionEmpresa);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_EQ(cuenta(empresa(6), "mayor"), cuenta(empreKovra(), "mayor"));
    EXPECT_GT(cuenta(empresa(6), "Plan"), 0);

    // Cut short after the tables: the chart is empty, but the user already
    // keeps subaccounts of their own.
    altaEmpresa(7, 8);
    db::createDatabase(CadenaConexionEmpresa);
    db::upgradeDatabase(CadenaConexionEmpresa);
    empresa(7).execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('43000001', 'CLIENTE UNO')");
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_GT(cuenta(empresa(7), "Plan"), 0);
    EXPECT_EQ(columna(empresa(7), "SELECT may_cuenta FROM mayor"), std::vector<std::string>{"43000001"});
    EXPECT_EQ(cuenta(empresa(7), "concecta"), cuenta(empreKovra(), "concecta"));
}

TEST_P(CreaBDempTest, RefusesWhenItCannotCreate)
{
    altaEmpresa(8, 8);
    db::procedureRegistry().clear();
    EXPECT_FALSE(CreaBDemp::CreaBaseDatosEmpresa());
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0],
              "No existe el Scrip: TablasEmpresas.sql\r\nRuta: " + os::resolvePath("C:\\zudivir\\datos").string() +
                  "\r\nConsulte con su proveedor ");
    EXPECT_FALSE(db::databaseExists(CadenaConexionEmpresa));

    companies::registerProcedures(db::procedureRegistry());
    db::dropDatabase(CadenaConexionEmpreKovra);
    EXPECT_FALSE(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_EQ(usuario.mensajes.back(), "No existe la Bd Emprekovra.mdf. Consulte con su proveedor");
    EXPECT_FALSE(db::databaseExists(CadenaConexionEmpresa));
}

// The creation reports through the plain progress interface (the program's
// progress window, silent in kovra-admin): the line it opens is closed again,
// also when the creation fails half-way.
TEST_P(CreaBDempTest, ProgressLineIsClosedWhateverTheOutcome)
{
    struct Registro : os::Progress {
        std::vector<std::string> pasos;
        void report(bool mostrar, const std::string& texto, bool) override
        {
            pasos.push_back((mostrar ? "+" : "-") + texto);
        }
    } progreso;
    struct Restaura {
        ~Restaura()
        {
            os::setProgress(nullptr);
            db::procedureRegistry().clear();
            companies::registerProcedures(db::procedureRegistry());
        }
    } restaura;
    os::setProgress(&progreso);
    altaEmpresa(12, 10);
    EXPECT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_EQ(progreso.pasos, (std::vector<std::string>{"+Generando Base de Datos Espere ...", "-"}));

    progreso.pasos.clear();
    altaEmpresa(13, 10);
    // The company's tables cannot be made.
    db::procedureRegistry().clear();
    db::procedureRegistry().add("SPTablasEmpresa",
                                [](db::Connection&, const db::Params&) -> db::RowSet { throw std::runtime_error("sin tablas"); });
    EXPECT_ANY_THROW(CreaBDemp::CreaBaseDatosEmpresa());
    EXPECT_EQ(progreso.pasos, (std::vector<std::string>{"+Generando Base de Datos Espere ...", "-"}));
}

TEST_P(CreaBDempTest, TemplateImportReplacesOnlyTheChosenMasters)
{
    altaEmpresa(9, 9);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    auto e = empresa(9);
    e.execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (90, 'PROPIO', 'N')");
    e.execute("DELETE FROM fpagos WHERE Fpa_cod <> 1");
    e.execute("UPDATE fpagos SET Fpa_des = 'AL CONTADO' WHERE Fpa_cod = 1");
    e.execute("DELETE FROM Plan WHERE Plan_cta LIKE '6%'");

    // The chart and the payment methods, as the template import window asks.
    CreaBDemp::CargaDatosTipo(false, true, true, false, false, false, false);
    EXPECT_EQ(cuenta(e, "Plan"), cuenta(empreKovra(), "Plan"));
    EXPECT_EQ(db::toText(e.scalar("SELECT con_nom FROM concecta WHERE con_cod = 90")), "PROPIO");
    EXPECT_EQ(cuenta(e, "fpagos"), cuenta(empreKovra(), "fpagos"));
    EXPECT_EQ(db::toText(e.scalar("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = 1")), "AL CONTADO")
        << "payment methods are added, not replaced";
}

TEST_P(CreaBDempTest, FailedCopyReplacesNothing)
{
    altaEmpresa(10, 8);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    auto e = empresa(10);
    e.execute("DELETE FROM concecta");
    e.execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (90, 'PROPIO', 'N')");
    // The last master copied cannot be read.
    empreKovra().dropTableIfExists("Fijos");

    EXPECT_THROW(CreaBDemp::CargaDatosTipo(true, false, true, true, true, true, true), db::DbError);
    EXPECT_EQ(columna(e, "SELECT con_nom FROM concecta"), std::vector<std::string>{"PROPIO"});
    EXPECT_EQ(cuenta(e, "Fijos"), 1) << "the company's standing entries are as they were";
    EXPECT_EQ(errores.errores.size(), 1u) << "shown once in the error window";
}

TEST_P(CreaBDempTest, OlderMasksGetTheirIncomeTaxAccountsOnce)
{
    db::TableDef t;
    t.name = "MascarasKovra";
    t.columns = {db::col::text("TipMas", 1), db::col::text("Orden", 5), db::col::text("Ctas", 250)};
    empreKovra().createTable(t);
    for (const char* orden : {"3", "4", "5"})
        empreKovra().execute("INSERT INTO MascarasKovra VALUES ('R', ?, '')", {std::string(orden)});
    empreKovra().execute("INSERT INTO MascarasKovra VALUES ('B', '3', '20')");

    CreaBDemp::CorrigeMascarasR();
    EXPECT_EQ(columna(empreKovra(), "SELECT TipMas || Orden || '=' || Ctas FROM MascarasKovra ORDER BY TipMas, Orden"),
              (std::vector<std::string>{"B3=20", "R3=60", "R4=61,71", "R5="}));

    // Once the standard accounts are there, the user's changes stay.
    empreKovra().execute("UPDATE MascarasKovra SET Ctas = '61' WHERE TipMas = 'R' AND Orden = '4'");
    CreaBDemp::CorrigeMascarasR();
    EXPECT_EQ(db::toText(empreKovra().scalar("SELECT Ctas FROM MascarasKovra WHERE TipMas = 'R' AND Orden = '4'")),
              "61");
}

TEST_P(CreaBDempTest, ProceduresAreInstalledByNameAndMissingScriptsNamed)
{
    db::procedureRegistry().add("SPLSTPLAN", [](db::Connection&, const db::Params&) { return db::RowSet(); });
    const struct {
        const char* nombre;
        bool registrado;
        const char* script;
    } casos[] = {
        {"SpLstPlan", true, ""},
        {"spTablasEmpresa", true, ""},
        {"spLstDiario15", false, "LstDiario15.sql"},
        {"FnMayorTitxCta", false, "FnMayorTitxCta.sql"},
    };
    for (const auto& caso : casos) {
        usuario.olvida();
        bool recrear = false;
        EXPECT_EQ(CreaBDemp::CreaProcedimiento(caso.nombre, CadenaConexionEmpreKovra, recrear), caso.registrado)
            << caso.nombre;
        if (caso.registrado) {
            EXPECT_TRUE(usuario.mensajes.empty()) << caso.nombre;
        } else {
            ASSERT_EQ(usuario.mensajes.size(), 1u) << caso.nombre;
            EXPECT_EQ(usuario.mensajes[0], std::string("NO existe el Scrip: ") + caso.script + "\r\n\r\nRuta: " +
                                               os::resolvePath("C:\\zudivir\\datos\\scrips").string() +
                                               "\r\n\r\nConsulte con su proveedor ")
                << caso.nombre;
        }
    }
}

KOVRA_MOTORES(CreaBDempTest);
