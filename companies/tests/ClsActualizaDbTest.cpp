// The version update of a company database: the schema of the company
// databases and the company updates, each step committed with its version,
// resumed after a failure, repeated at will, and guarded by the launcher's
// version.
#include "PruebasEmpresas.h"

#include "companies/ClsActualiza.h"
#include "companies/CreaBDemp.h"
#include "companies/Esquema.h"
#include "companies/Instalacion.h"
#include "core/common/MMainInicio.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

using namespace kovra;
using kovra::pruebas::PruebaEmpresas;

namespace {

constexpr int kSi = 6;
constexpr int kNo = 7;

class ClsActualizaTest : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
        altaEmpresa(3, 8);
        ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
        // The updates under test leave their trace in a table of the company.
        empresa(3).execute("CREATE TABLE traza (paso VARCHAR(20))");
    }

    // An update that writes its name into the trace (a data fix that can run
    // again), and fails while `fallos` is above zero, after writing.
    ActualizacionEmpresa paso(const std::string& version, int* fallos = nullptr)
    {
        return {version, "paso " + version, 0, [version, fallos](db::Connection& e) {
                    e.execute("INSERT INTO traza (paso) VALUES (?)", {version});
                    if (fallos && *fallos > 0) {
                        --*fallos;
                        e.execute("INSERT INTO tabla_que_no_existe VALUES (1)");
                    }
                }};
    }

    ClsActualiza actualizador(std::vector<ActualizacionEmpresa> pasos,
                              const db::SchemaRegistry& registro = db::schemaRegistry())
    {
        ClsActualiza a(registro, std::move(pasos));
        a.Servidor = "LOCAL";
        a.Empresa = "3";
        a.setAplicacion(5);
        return a;
    }

    std::string version()
    {
        return db::toText(empreKovra().scalar("SELECT version FROM Actualiza WHERE Apli = 'C' AND emp = '3'"));
    }
    std::int64_t filasVersion()
    {
        return std::stoll(db::toText(empreKovra().scalar("SELECT count(*) FROM Actualiza WHERE emp = '3'")));
    }
    std::vector<std::string> traza() { return columna(empresa(3), "SELECT paso FROM traza ORDER BY paso"); }
};

} // namespace

TEST_P(ClsActualizaTest, FirstRunAppliesEveryUpdateAndRecordsTheLastVersion)
{
    // An installation whose companies database lacks the version table.
    empreKovra().dropTableIfExists("Actualiza");
    auto a = actualizador({paso("20200101"), paso("20200201"), paso("20200301")});
    EXPECT_TRUE(a.Actualiza());
    EXPECT_EQ(traza(), (std::vector<std::string>{"20200101", "20200201", "20200301"}));
    EXPECT_EQ(version(), "20200301");
    EXPECT_EQ(filasVersion(), 1);

    // Up to date: nothing runs again, nothing is asked.
    EXPECT_TRUE(a.Actualiza());
    EXPECT_EQ(traza().size(), 3u);
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_P(ClsActualizaTest, FailureAtTheSecondStepRetriedOnYes)
{
    int fallos = 1;
    auto a = actualizador({paso("20200101"), paso("20200201", &fallos), paso("20200301")});
    usuario.respuestas = {kSi};
    EXPECT_TRUE(a.Actualiza());
    ASSERT_EQ(usuario.estilos, std::vector<int>{36});
    EXPECT_EQ(usuario.mensajes[0], "Ha ocurrido un error al actualizar las bases de datos.\r\n¿ Desea repetir el proceso ?");
    // The failing statement was shown before the question, once.
    ASSERT_EQ(errores.errores.size(), 1u);
    EXPECT_NE(errores.errores[0].instruccion.find("tabla_que_no_existe"), std::string::npos);
    // The failed attempt left nothing behind: its trace went with it.
    EXPECT_EQ(traza(), (std::vector<std::string>{"20200101", "20200201", "20200301"}));
    EXPECT_EQ(version(), "20200301");
    EXPECT_EQ(filasVersion(), 1);
}

TEST_P(ClsActualizaTest, FailureAnsweredNoStopsAtThePreviousVersionAndTheNextRunResumes)
{
    int fallos = 1;
    std::vector<ActualizacionEmpresa> pasos = {paso("20200101"), paso("20200201", &fallos), paso("20200301")};
    auto a = actualizador(pasos);
    usuario.respuestas = {kNo};
    EXPECT_FALSE(a.Actualiza());
    EXPECT_EQ(version(), "20200101");
    EXPECT_EQ(traza(), std::vector<std::string>{"20200101"});

    auto b = actualizador(pasos);
    EXPECT_TRUE(b.Actualiza());
    EXPECT_EQ(traza(), (std::vector<std::string>{"20200101", "20200201", "20200301"})) << "the first is not repeated";
    EXPECT_EQ(version(), "20200301");
}

TEST_P(ClsActualizaTest, RepeatingAllRunsEveryUpdateAgainAndEndsTheSame)
{
    auto a = actualizador({paso("20200101"), paso("20200201")});
    ASSERT_TRUE(a.Actualiza());
    // An update fixes data it finds wrong; run again it finds nothing to do.
    empresa(3).execute("DELETE FROM traza");
    bool segunda = false;
    EXPECT_TRUE(a.RepetirTodasLasActualizaciones(segunda));
    EXPECT_EQ(traza(), (std::vector<std::string>{"20200101", "20200201"}));
    EXPECT_EQ(version(), "20200201");
    const auto tablas = db::appliedMigrations(CadenaConexionEmpresa);
    EXPECT_TRUE(a.RepetirTodasLasActualizaciones(segunda));
    EXPECT_EQ(db::appliedMigrations(CadenaConexionEmpresa), tablas);
    EXPECT_EQ(version(), "20200201");
    EXPECT_EQ(filasVersion(), 1);
}

TEST_P(ClsActualizaTest, UpdateAppliedMeanwhileByAnotherWorkstationIsNotAppliedAgain)
{
    // The first update plays the other workstation: by the time this one
    // takes the second update, the other has already applied it.
    std::vector<ActualizacionEmpresa> pasos = {
        {"20200101", "la otra", 0,
         [](db::Connection& e) {
             e.execute("UPDATE EmpreKovra.Actualiza SET version = '20200201' WHERE Apli = 'C' AND emp = '3'");
         }},
        paso("20200201")};
    auto a = actualizador(pasos);
    EXPECT_TRUE(a.Actualiza());
    EXPECT_EQ(traza(), std::vector<std::string>{});
    EXPECT_EQ(version(), "20200201") << "the version never moves back";
}

TEST_P(ClsActualizaTest, SchemaStepFailingAtItsSecondMigrationResumes)
{
    // A registry of its own: two new migrations of the company databases,
    // the second failing once halfway.
    db::SchemaRegistry registro;
    companies::registerSchema(registro);
    int fallos = 1;
    registro.addMigration(db::kCompanyPrefix,
                          {"900.001 uno", "uno", {db::op::Sql{"CREATE TABLE nueva1 (x INTEGER)", {}}}});
    registro.addMigration(db::kCompanyPrefix,
                          {"900.002 dos",
                           "dos",
                           {db::op::Sql{"CREATE TABLE nueva2 (x INTEGER)", {}}, db::op::Run{[&fallos](db::Connection&) {
                                if (fallos-- > 0) throw db::DbError(db::ErrorKind::Other, 1, "fallo de prueba");
                            }}}});

    auto a = actualizador({paso("20200101")}, registro);
    usuario.respuestas = {kNo};
    EXPECT_FALSE(a.Actualiza());
    auto e = empresa(3);
    EXPECT_TRUE(e.tableExists("nueva1"));
    EXPECT_FALSE(e.tableExists("nueva2")) << "the failed migration left nothing";
    EXPECT_EQ(traza(), std::vector<std::string>{}) << "updates wait for the schema";
    EXPECT_EQ(errores.errores.size(), 1u);

    EXPECT_TRUE(a.Actualiza());
    EXPECT_TRUE(e.tableExists("nueva2"));
    EXPECT_EQ(traza(), std::vector<std::string>{"20200101"});
}

TEST_P(ClsActualizaTest, TheLauncherMustBeRecentEnough)
{
    kovra::testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    const auto gestor = os::resolvePath("C:\\zudivir\\VarnelE.exe");
    auto recurso = [](const std::string& version) {
        std::string r = "MZ....";
        for (char c : std::string("FileVersion")) r += std::string{c, '\0'};
        r += std::string(4, '\0');
        for (char c : version) r += std::string{c, '\0'};
        return r + std::string(2, '\0') + "....";
    };
    const struct {
        const char* nombre;
        std::optional<std::string> fichero; // nothing: no launcher installed
        bool segundaVez;
        bool sigue;
    } casos[] = {
        {"sinGestor", std::nullopt, false, true},
        {"reciente", recurso("5.0.0.1"), false, true},
        {"antiguo", recurso("4.9.0.0"), false, false},
        {"diezSeComparaComoTexto", recurso("10.0.0.0"), false, false},
        {"sinRecursoDeVersion", std::string("MZ sin version"), false, false},
        {"antiguoSinVentanaLaSegundaVez", recurso("4.9.0.0"), true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        std::filesystem::remove(gestor);
        if (caso.fichero) {
            std::filesystem::create_directories(gestor.parent_path());
            kovra::testing::writeFile(gestor, *caso.fichero);
        }
        finales = 0;
        int avisos = 0;
        ClsActualiza::setAvisoGestorAntiguo([&](const std::string&) { ++avisos; });
        auto a = actualizador({paso("20200101")});
        bool segunda = caso.segundaVez;
        const bool r = caso.segundaVez ? a.RepetirTodasLasActualizaciones(segunda) : a.Actualiza();
        EXPECT_EQ(r, caso.sigue);
        EXPECT_EQ(finales, caso.sigue ? 0 : 1);
        EXPECT_EQ(avisos, !caso.sigue && !caso.segundaVez ? 1 : 0);
        ClsActualiza::setAvisoGestorAntiguo(nullptr);
    }
}

TEST_P(ClsActualizaTest, CompanyOpeningUpdatesThroughTheInstalledEntries)
{
    companies::InstalaEnganches();
    ComunC::ActualizaEmpresa(3, false);
    EXPECT_EQ(version(), ActualizacionesEmpresa().back().version);
    // The journal window's "Control de Actualizaciones" repeats them all:
    // the income-tax masks of the company are completed again.
    empreKovra().execute("INSERT INTO MascarasKovra2019 (Emp, TipMas, TIT, Orden, Editable) VALUES (3, 'R', 'x', 5, 'X')");
    ComunC::ActualizaEmpresa(3, true);
    EXPECT_EQ(version(), ActualizacionesEmpresa().back().version);
    EXPECT_EQ(columna(empreKovra(), "SELECT Orden || Editable FROM MascarasKovra2019 WHERE Emp = 3 ORDER BY Orden"),
              (std::vector<std::string>{"4S", "5N", "10S", "14S"}));
    EXPECT_TRUE(usuario.mensajes.empty());
    ComunC::enganches() = ComunC::Enganches{};
    MMain::enganches().ActualizaBdInicio = nullptr;
}

TEST_P(ClsActualizaTest, AVersionThatCannotBeReadIsAFailureNotAFinishedUpdate)
{
    // What a companies database locked beyond the wait gives: the stored
    // version cannot be read.
    empreKovra().dropTableIfExists("Actualiza");
    empreKovra().execute("CREATE TABLE Actualiza (otra VARCHAR(8))");
    auto a = actualizador({paso("20200101")});
    EXPECT_FALSE(a.Actualiza());
    EXPECT_TRUE(traza().empty());
    EXPECT_FALSE(usuario.mensajes.empty()) << "the user is told why";

    companies::InstalaEnganches();
    EXPECT_FALSE(ComunC::ActualizaEmpresa(3, false)) << "the company is not opened";
    ComunC::enganches() = ComunC::Enganches{};
    MMain::enganches().ActualizaBdInicio = nullptr;
}

TEST(VersionFichero, ReadsTheFileVersionOfTheResource)
{
    kovra::testing::TempDir dir;
    std::string datos = "MZ";
    for (char c : std::string("FileVersion")) datos += std::string{c, '\0'};
    datos += std::string(2, '\0'); // key terminator, no padding
    for (char c : std::string("5.2.0.17")) datos += std::string{c, '\0'};
    datos += std::string(2, '\0');
    kovra::testing::writeFile(dir / "a.exe", datos);
    EXPECT_EQ(ClsActualiza::VersionFichero(dir / "a.exe"), "5.2.0.17");
    EXPECT_EQ(ClsActualiza::VersionFichero(dir / "no-existe.exe"), "");
}

TEST(ActualizacionesEmpresa, VersionsAreEightDigitsAndStrictlyIncreasing)
{
    std::string anterior;
    for (const auto& a : ActualizacionesEmpresa()) {
        EXPECT_EQ(a.version.size(), 8u) << a.version;
        EXPECT_EQ(a.version.find_first_not_of("0123456789"), std::string::npos) << a.version;
        EXPECT_GT(a.version, anterior);
        EXPECT_TRUE(a.proceso != 0 || a.lote) << a.version;
        anterior = a.version;
    }
}

KOVRA_MOTORES(ClsActualizaTest);
