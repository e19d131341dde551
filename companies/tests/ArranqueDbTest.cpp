// What a start of the program does to the shared databases: an empty
// installation gets every shared database with its reference rows, a second
// start applies nothing, and the yearly carry-overs copy each row once.
#include "PruebasEmpresas.h"

#include "companies/ActBd.h"
#include "companies/BasesCompartidas.h"
#include "companies/CreaBDemp.h"
#include "companies/Esquema.h"
#include "companies/Semillas.h"
#include "core/data/Globales.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kovra;
using kovra::pruebas::PruebaEmpresas;
namespace semillas = kovra::companies::semillas;

namespace {

class ArranqueTest : public PruebaEmpresas {
protected:
    std::int64_t cuenta(db::Connection c, const std::string& sql, const db::Params& p = {})
    {
        return std::stoll(db::toText(c.scalar(sql, p)));
    }
};

} // namespace

TEST_P(ArranqueTest, EmptyInstallationGetsEverySharedDatabaseSeededAndASecondStartAppliesNothing)
{
    for (const auto& base : companies::BasesCompartidas()) ASSERT_FALSE(db::databaseExists(cs(base))) << base;

    const auto primera = companies::CreaBasesCompartidas(CadenaConexionEmpreKovra);
    ASSERT_EQ(primera.size(), 4u);
    for (const auto& b : primera) {
        EXPECT_TRUE(db::databaseExists(cs(b.base))) << b.base;
        // Every migration the registry holds for the database was applied.
        EXPECT_EQ(b.nuevas.size(), db::schemaRegistry().migrations(b.base).size()) << b.base;
    }

    const struct {
        const char* base;
        const char* sql;
        std::int64_t filas;
    } semillasEsperadas[] = {
        {db::kEmpreKovra, "SELECT count(*) FROM Plan",
         static_cast<std::int64_t>(semillas::plan(semillas::PlanContable::General).size())},
        {db::kEmpreKovra, "SELECT count(*) FROM PlanSinAnimoLucro",
         static_cast<std::int64_t>(semillas::plan(semillas::PlanContable::SinAnimoLucro).size())},
        {db::kEmpreKovra, "SELECT count(*) FROM mayor",
         static_cast<std::int64_t>(semillas::leeTabla("subcuentas.tsv").filas.size())},
        {db::kEmpreKovra, "SELECT count(*) FROM concecta",
         static_cast<std::int64_t>(semillas::leeTabla("conceptos.tsv").filas.size())},
        {db::kEmpreKovra, "SELECT count(*) FROM fpagos WHERE Fpa_tipo = 'A' AND Fpa_por1 + Fpa_por2 + Fpa_por3 + "
                          "Fpa_por4 = 100",
         6},
        {db::kEmpreKovra, "SELECT count(*) FROM prednuevo WHERE pre_cod = '7'", 3},
        {db::kComun, "SELECT count(*) FROM Provincias", 52},
        {db::kComun, "SELECT count(*) FROM Pais WHERE Clave = 'ES' AND codigo = '724'", 1},
        {db::kComun, "SELECT count(*) FROM Pais WHERE Clave = 'AD' AND codigo = '020'", 1},
        {db::kVarnel, "SELECT count(*) FROM municipios", 8131},
        {db::kComun, "SELECT count(*) FROM CNAE2009", 1010},
    };
    for (const auto& s : semillasEsperadas)
        EXPECT_EQ(cuenta(db::Connection(cs(s.base)), s.sql), s.filas) << s.sql;
    EXPECT_EQ(db::toText(db::Connection(cs(db::kComun)).scalar("SELECT Des FROM Provincias WHERE Cod = 8")),
              "Barcelona");
    // Texts keep their letters: the seed is UTF-8 all the way.
    EXPECT_EQ(db::toText(empreKovra().scalar("SELECT Plan_nom FROM Plan WHERE Plan_cta = '600'")),
              "Compras de mercaderías");

    const auto segunda = companies::CreaBasesCompartidas(CadenaConexionEmpreKovra);
    for (const auto& b : segunda) EXPECT_TRUE(b.nuevas.empty()) << b.base;
}

TEST_P(ArranqueTest, MunicipalitiesAndActivityCodesAreReadBack)
{
    preparaInstalacion();
    db::Connection varnel(cs(db::kVarnel));
    // Every province has its municipalities; a few counts checked by hand.
    const auto porProvincia = varnel.query("SELECT mun_cod, count(*) AS n FROM municipios GROUP BY mun_cod");
    std::map<std::int64_t, std::int64_t> cuentas;
    for (auto rs = porProvincia; !rs.eof(); rs.moveNext()) cuentas[rs.integer("mun_cod")] = rs.integer("n");
    EXPECT_EQ(cuentas.size(), 52u);
    const std::pair<int, int> esperadas[] = {{28, 179}, {8, 311}, {46, 266}, {9, 371}, {37, 362}, {51, 1}, {52, 1}};
    for (const auto& [provincia, n] : esperadas) EXPECT_EQ(cuentas[provincia], n) << provincia;
    // Known codes, and the name of a five-character code composed on the server.
    const std::pair<const char*, const char*> codigos[] = {
        {"28079", "Madrid"}, {"08019", "Barcelona"}, {"46250", "València"}, {"41091", "Sevilla"},
        {"15030", "Coruña, A"}};
    for (const auto& [codigo, nombre] : codigos)
        EXPECT_EQ(db::toText(varnel.scalar("SELECT mun_des FROM municipios WHERE right('0' || mun_cod, 2) || "
                                           "right('00' || mun_clave, 3) = ?",
                                           {std::string(codigo)})),
                  nombre)
            << codigo;

    // The activity tree: sections, divisions, groups and classes in tree order.
    db::Connection comun(cs(db::kComun));
    const std::pair<int, int> niveles[] = {{1, 21}, {2, 88}, {3, 272}, {4, 629}};
    for (const auto& [largo, n] : niveles)
        EXPECT_EQ(cuenta(comun, "SELECT count(*) FROM CNAE2009 WHERE len(Codigo) = ?", {std::int64_t{largo}}), n)
            << largo;
    EXPECT_EQ(db::toText(comun.scalar("SELECT Titulo FROM CNAE2009 WHERE Codigo = '6920'")),
              "Actividades de contabilidad, teneduría de libros, auditoría y asesoría fiscal");
    const auto arbol = comun.query("SELECT Codigo FROM CNAE2009 ORDER BY orden");
    std::vector<std::string> orden;
    for (auto rs = arbol; !rs.eof(); rs.moveNext()) orden.push_back(rs.text("Codigo"));
    ASSERT_GE(orden.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(orden.begin(), orden.begin() + 4)),
              (std::vector<std::string>{"A", "01", "011", "0111"}));
    // Countries carry their names for the pick lists.
    EXPECT_EQ(db::toText(comun.scalar("SELECT pais FROM Pais WHERE Clave = 'ES'")), "España");
}

TEST_P(ArranqueTest, SeedsLeaveATableWithRowsAlone)
{
    preparaInstalacion();
    auto e = empreKovra();
    e.execute("DELETE FROM concecta");
    e.execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (1, 'PROPIO', 'N')");
    semillas::cargaSiVacia(e, *db::schemaRegistry().table(db::kEmpreKovra, "concecta"), "conceptos.tsv");
    EXPECT_EQ(columna(e, "SELECT con_nom FROM concecta"), std::vector<std::string>{"PROPIO"});
}

TEST_P(ArranqueTest, StartCarriesTheCoOwnersIntoTheYearOnce)
{
    preparaInstalacion();
    auto e = empreKovra();
    const char* alta = "INSERT INTO PartComu (Apli, Ejer, cod, emp, p1t, p2t, p3t, p4t, p184, Activo, DiasAño, c4001t, "
                       "c4002t, c4003t, c4004t, Hip) VALUES (?, ?, ?, ?, 10, 20, 30, 40, 25, ?, 200, 1, 2, 3, 4, 'N')";
    const db::Value nulo;
    const struct {
        const char* apli;
        int ejer, cod, emp;
        db::Value activo;
    } filas[] = {
        {"C", 2020, 1, 1, std::string("S")}, {"C", 2020, 2, 1, nulo},   {"C", 2020, 3, 1, std::string("N")},
        {"C", 2020, 1, 2, std::string("S")}, {"C", 2021, 2, 2, std::string("S")}, // company 2 already has 2021
        {"C", 2020, 1, 3, std::string("N")},                                     // company 3: none active
        {"O", 2020, 1, 4, std::string("S")},                                     // another application
    };
    for (const auto& f : filas)
        e.execute(alta, {std::string(f.apli), std::int64_t{f.ejer}, std::int64_t{f.cod}, std::int64_t{f.emp}, f.activo});

    int revisiones = 0;
    ActBd::enganches().revisaMascarasRenta = [&] { ++revisiones; };
    ActBd::ActualizaBdInicio();
    ActBd::ActualizaBdInicio();
    ActBd::enganches().revisaMascarasRenta = nullptr;

    EXPECT_EQ(columna(e, "SELECT Apli || '-' || emp || '-' || cod FROM PartComu WHERE Ejer = 2021 ORDER BY emp, cod"),
              (std::vector<std::string>{"C-1-1", "C-1-2", "C-2-2"}));
    auto r = e.query("SELECT p1t, p2t, p3t, p4t, p184, DiasAño, c4001t, c4004t, Hip FROM PartComu "
                     "WHERE Ejer = 2021 AND emp = 1 AND cod = 1");
    for (const char* c : {"p1t", "p2t", "p3t", "p4t", "p184"}) EXPECT_DOUBLE_EQ(r.number(c), 40.0) << c;
    EXPECT_EQ(r.integer("DiasAño"), 365);
    EXPECT_DOUBLE_EQ(r.number("c4001t") + r.number("c4004t"), 0.0);
    EXPECT_EQ(r.text("Hip"), "N");
    EXPECT_EQ(revisiones, 2);
}

TEST_P(ArranqueTest, StartCarriesTheFormSettingsIntoTheYearOnceEvenWhenTheSchemaStepFails)
{
    preparaInstalacion();
    auto e = empreKovra();
    const char* alta = "INSERT INTO MascarasImpresos15 (Emp_cod, Tip, Ejer, Ing, Gas, Ret) VALUES (?, ?, ?, ?, '6', '473')";
    e.execute(alta, {std::int64_t{0}, std::int64_t{1}, std::int64_t{2020}, std::string("7")});
    e.execute(alta, {std::int64_t{5}, std::int64_t{2}, std::int64_t{2020}, std::string("70")});
    e.execute(alta, {std::int64_t{6}, std::int64_t{1}, std::int64_t{2020}, std::string("71")});
    e.execute(alta, {std::int64_t{6}, std::int64_t{1}, std::int64_t{2021}, std::string("72")});

    // The schema step meets a migration that fails: it is shown, and the
    // rest of the start goes on.
    db::SchemaRegistry registro;
    companies::registerSchema(registro);
    registro.addMigration(db::kEmpreKovra, {"900.001 rota", "rota", {db::op::Sql{"UPDATE tabla_inexistente SET x = 1", {}}}});
    ActBd::ActualizaBdInicio(registro);
    ActBd::ActualizaBdInicio(registro);

    EXPECT_EQ(errores.errores.size(), 2u);
    EXPECT_EQ(columna(e, "SELECT Emp_cod || ':' || Ing FROM MascarasImpresos15 WHERE Ejer = 2021 ORDER BY Emp_cod"),
              (std::vector<std::string>{"0:7", "5:70", "6:72"}));
}

TEST_P(ArranqueTest, CoOwnersGetTheirIbanAndBic)
{
    preparaInstalacion();
    db::Connection varnel(cs(db::kVarnel));
    db::TableDef bic;
    bic.name = "bicbanco";
    bic.columns = {db::col::text("cod", 4), db::col::text("bic", 11), db::col::text("banco", 100)};
    varnel.createTable(bic);
    varnel.execute("INSERT INTO bicbanco VALUES ('2100', 'CAIXESBBXXX', 'CAIXABANK')");
    auto e = empreKovra();
    const char* alta = "INSERT INTO Comuneros (Apli, com_emp, com_cod, com_ban, com_cta, Com_Iban) VALUES (?, 1, ?, ?, ?, ?)";
    e.execute(alta, {"C", std::int64_t{1}, "21000418", "450200051332", db::Value()});
    e.execute(alta, {"C", std::int64_t{2}, "2100041", "450200051332", db::Value()});  // not 20 digits
    e.execute(alta, {"C", std::int64_t{3}, "21000418", "450200051332", "ES00TECLEADO"}); // has one
    e.execute(alta, {"O", std::int64_t{1}, "21000418", "450200051332", db::Value()});  // another application

    ActBd::ActualizaBdInicio();
    EXPECT_EQ(columna(e, "SELECT Apli || com_cod || ':' || coalesce(Com_Iban, '-') || '/' || coalesce(Com_Bic, '-') "
                         "FROM Comuneros ORDER BY Apli, com_cod"),
              (std::vector<std::string>{"C1:ES9121000418450200051332/CAIXESBBXXX", "C2:-/-", "C3:ES00TECLEADO/-",
                                        "O1:-/-"}));
}

TEST_P(ArranqueTest, CompanyUpdateRefreshesItsVatAccounts)
{
    preparaInstalacion();
    altaEmpresa(4, 10);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    empresa(4).execute("UPDATE mayor SET may_tiva = NULL WHERE may_cuenta LIKE '472%'");
    CadenaConexionEmpresa.clear();
    NivelSubcuenta = 0;
    std::vector<std::int64_t> revisadas;
    ActBd::enganches().revisaDatosDirectorio = [&](std::int64_t c) { revisadas.push_back(c); };
    ActBd::ActualizaBdEmpresa(4);
    ActBd::enganches().revisaDatosDirectorio = nullptr;

    EXPECT_EQ(CadenaConexionEmpresa, cs("DaVav4"));
    EXPECT_EQ(NivelSubcuenta, 10);
    EXPECT_EQ(cuenta(empresa(4), "SELECT count(*) FROM mayor WHERE may_tiva IS NULL"), 0);
    EXPECT_EQ(revisadas, std::vector<std::int64_t>{4});
}

TEST_P(ArranqueTest, CompanyUpdateRevisesItsSubaccountsAgainstTheDirectory)
{
    // Without a test's own hook, the program's revision runs: a company's
    // subaccount takes the directory's trade name as its contact person.
    preparaInstalacion();
    altaEmpresa(4, 8);
    ASSERT_TRUE(CreaBDemp::CreaBaseDatosEmpresa());
    empreKovra().execute("INSERT INTO DirKov (dir_nif, dir_NDir, dir_raz) VALUES ('B12345678', 0, 'TALLERES PEREZ SL')");
    empresa(4).execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) "
                       "VALUES ('43000099', 'TALLERES', 'B12345678', 0)");
    ActBd::ActualizaBdEmpresa(4);
    EXPECT_EQ(db::toText(empresa(4).scalar("SELECT May_PCon FROM mayor WHERE may_cuenta = '43000099'")),
              "TALLERES PEREZ SL");
}

TEST_P(ArranqueTest, BuiltInProcessesCompleteTheIncomeTaxMasksOfTheCompany)
{
    preparaInstalacion();
    auto e = empreKovra();
    const char* linea = "INSERT INTO MascarasKovra2019 (Emp, TipMas, TIT, Orden, Editable) VALUES (?, 'R', ?, ?, ?)";
    auto alta = [&](int emp, const std::string& tit, int orden) {
        e.execute(linea, {std::int64_t{emp}, tit, std::int64_t{orden}, std::string("X")});
    };
    alta(0, "Ingresos", 3);
    alta(0, "Otros", 5);
    alta(7, "Ingresos", 3);
    alta(7, "perdidas por deterioro de elementos patrimoniales y otros", 8);
    alta(9, "perdidas por deterioro de elementos patrimoniales", 8);
    alta(9, "Gastos de manutención", 10);
    alta(9, "Suministros", 14);
    auto lineas = [&](int emp) {
        return columna(e, "SELECT Orden || ':' || TIT || ':' || Editable FROM MascarasKovra2019 WHERE TipMas = 'R' "
                          "AND Emp = ? ORDER BY Orden",
                       {std::int64_t{emp}});
    };

    // A company without its own set of kind R: nothing at all.
    EXPECT_TRUE(ActBd::EjecutaProceso(1, "C", 8));
    EXPECT_EQ(lineas(0), (std::vector<std::string>{"3:Ingresos:X", "5:Otros:X"}));
    // Another application or an unknown process: nothing, and still done.
    EXPECT_TRUE(ActBd::EjecutaProceso(1, "O", 7));
    EXPECT_TRUE(ActBd::EjecutaProceso(3, "C", 7));
    EXPECT_EQ(lineas(7).size(), 2u);

    EXPECT_TRUE(ActBd::EjecutaProceso(1, "C", 7));
    EXPECT_EQ(lineas(7), (std::vector<std::string>{"3:Ingresos:S", "8:perdidas por deterioro de elementos patrimoniales y otros:N",
                                                   "10:Gastos de manutención del contribuyente:S",
                                                   "14:Suministros (Agua,Gas,Telefonía…):S"}));
    // The flags change for every owner, the general set included.
    EXPECT_EQ(lineas(0), (std::vector<std::string>{"3:Ingresos:S", "5:Otros:N"}));
    // Process 2 on a company without its own set of kind R: nothing either.
    EXPECT_TRUE(ActBd::EjecutaProceso(2, "C", 8));
    EXPECT_TRUE(lineas(8).empty());
    // Company 9 already has its lines 10 and 14: nothing is inserted, but
    // the flags are set again for every owner.
    e.execute("UPDATE MascarasKovra2019 SET Editable = 'X'");
    EXPECT_TRUE(ActBd::EjecutaProceso(1, "C", 9));
    EXPECT_EQ(lineas(9).size(), 3u);
    EXPECT_EQ(lineas(9), (std::vector<std::string>{"8:perdidas por deterioro de elementos patrimoniales:N",
                                                   "10:Gastos de manutención:S", "14:Suministros:S"}));
    EXPECT_EQ(lineas(0), (std::vector<std::string>{"3:Ingresos:S", "5:Otros:N"}));

    EXPECT_TRUE(ActBd::EjecutaProceso(2, "C", 7));
    EXPECT_EQ(lineas(7)[1], "4:Exceso amortización deducida respecto a amortización deducible:S");
    EXPECT_EQ(lineas(7)[2], "8:Pérdidas por insolvencia de deudores:N");
    EXPECT_EQ(lineas(9)[0], "8:perdidas por deterioro de elementos patrimoniales:N") << "other companies keep theirs";
}

KOVRA_MOTORES(ArranqueTest);
