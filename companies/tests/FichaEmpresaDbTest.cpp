// The company record: new-company defaults and the proposed code, the order
// of the checks, the SII date rules, the guards of filed periods, the
// duplicate warnings, the deduction lock, the fiscal year of a new edition,
// the removal from the tax-forms database, and a save that is all or nothing.
#include "PruebasEmpresas.h"

#include "companies/ClaveCorreo.h"
#include "companies/FichaEmpresa.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/data/FilasEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace kovra;
using companies::DireccionSencilla;
using companies::FichaEmpresa;
using db::Date;
using kovra::pruebas::PruebaEmpresas;

namespace {

namespace col = db::col;

class FichaEmpresaTest : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
    }
    // A company row of this program with its directory entry.
    void empresaCon(int codigo, const std::string& nif, const std::string& nombre, const std::string& apli = "C")
    {
        auto e = empreKovra();
        if (!e.exists("SELECT dir_nif FROM DirKov WHERE dir_nif = ? AND dir_NDir = 1", {nif}))
            e.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES (?, 1, ?, 'S')", {nif, nombre});
        e.execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir) VALUES (?, ?, ?, 1)",
                  {apli, std::int64_t{codigo}, nif});
    }
    std::int64_t filas(db::Connection c, const std::string& sql, const db::Params& p = {})
    {
        return std::stoll(db::toText(c.scalar(sql, p)));
    }
    db::Connection modelosBd() const { return db::Connection(cs(db::kModelos)); }
    void tabla(const std::string& nombre, std::vector<db::ColumnDef> columnas)
    {
        db::TableDef t;
        t.name = nombre;
        t.columns = std::move(columnas);
        modelosBd().createTable(t);
    }
    // Periodic-form table with period kind and amount.
    void tablaModelo(const std::string& nombre)
    {
        tabla(nombre, {col::integer("emp"), col::flag("apli"), col::integer("ano"), col::integer("per"),
                       col::flag("mensu"), col::real("ingre"), col::flag("list")});
    }
};

// ---- new company: proposal and defaults ------------------------------------------

TEST_P(FichaEmpresaTest, ProposedCodeIsTheNextCodeOrTheFirstGapOrNone)
{
    DireccionSencilla d("B00000000", "X");
    EXPECT_EQ(FichaEmpresa::CodigoPropuesto(), 1);
    // Another application's companies do not count.
    empresaCon(40, "B00000001", "OTRA", "N");
    EXPECT_EQ(FichaEmpresa::CodigoPropuesto(), 1);
    for (int c : {1, 2, 3, 4}) empresaCon(c, "B0000000" + std::to_string(c + 1), "E");
    EXPECT_EQ(FichaEmpresa::CodigoPropuesto(), 5);
    empresaCon(9999, "B99999999", "ULTIMA");
    EXPECT_EQ(FichaEmpresa::CodigoPropuesto(), 5) << "above 9999 the first gap is proposed";
    // Every code taken.
    empreKovra().execute("INSERT INTO EmpKovra (Apli, emp_cod) WITH RECURSIVE n(x) AS (SELECT 5 UNION ALL SELECT x + 1 "
                         "FROM n WHERE x < 9998) SELECT 'C', x FROM n");
    EXPECT_EQ(FichaEmpresa::CodigoPropuesto(), 0);
}

TEST_P(FichaEmpresaTest, NewCompanySavedUntouchedHoldsTheNewValuesAndGetsItsDatabase)
{
    DireccionSencilla d("12345678Z", "PEREZ");
    FichaEmpresa f(d);
    f.NuevaEmpresa("");
    ASSERT_EQ(f.estado(), FichaEmpresa::Estado::Nueva);
    EXPECT_EQ(f.empresa.codigo, 1);
    EXPECT_FALSE(f.habilitado("Datos &fiscales"));
    EXPECT_EQ(f.ejercicio.feci.serial(), Date::ymd(2021, 1, 1).serial());
    EXPECT_EQ(f.ejercicio.fecf.serial(), Date::ymd(2021, 12, 31).serial());
    usuario.respuestas = {6}; // go on without a tax-office code
    ASSERT_TRUE(f.GrabaEmpresa()) << (usuario.mensajes.empty() ? "" : usuario.mensajes.back());
    EXPECT_EQ(f.estado(), FichaEmpresa::Estado::Cargada);

    const auto fila = ComunC::LeeFilaEmpresa(1);
    ASSERT_TRUE(fila);
    const auto nueva = ComunC::FilaEmpresa::Nueva(1);
    for (const auto& c : ComunC::ColumnasEmpresa()) {
        const std::string n = c.nombre;
        if (n == "emp_cif" || n == "ndir" || n == "emp_m202") continue;
        EXPECT_EQ(fila->texto(n), nueva.texto(n)) << n;
    }
    EXPECT_EQ(fila->texto("emp_cif"), "12345678Z");
    EXPECT_EQ(fila->numero("ndir"), 1);
    EXPECT_EQ(fila->texto("emp_m347"), "S");
    EXPECT_TRUE(ZraRCom::EsFechaVacia(fila->fecha("emp_alta")));
    const auto ejer = ComunC::LeeFilaEjercicio(1, 2021);
    ASSERT_TRUE(ejer);
    EXPECT_EQ(ejer->m202, "N") << "a natural person does not file form 202";
    EXPECT_EQ(ejer->periodo(0, 3), "T");
    EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EmpArt80 WHERE Cod = 1"), 1);
    EXPECT_TRUE(db::databaseExists(cs(db::companyDatabase(1))));
    EXPECT_GT(filas(empresa(1), "SELECT count(*) FROM mayor"), 0);

    // Saved again: both rows updated, not inserted twice.
    usuario.respuestas = {6};
    ASSERT_TRUE(f.GrabaEmpresa());
    EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EjerKovra WHERE emp = 1"), 1);
}

TEST_P(FichaEmpresaTest, FormTwoHundredTwoOptionOfANewCompanyFollowsItsNif)
{
    struct Caso {
        const char* nif;
        const char* m202;
    } casos[] = {{"12345678Z", "N"}, {"X1234567L", "N"}, {"J12345678", "N"}, {"B12345674", "A"}};
    int codigo = 10;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nif);
        DireccionSencilla d(caso.nif, "NOMBRE");
        FichaEmpresa f(d);
        f.NuevaEmpresa(std::to_string(codigo));
        f.ejercicio.m202 = "C";
        usuario.respuestas = {6, 7};
        ASSERT_TRUE(f.GrabaEmpresa());
        EXPECT_EQ(ComunC::LeeFilaEjercicio(codigo, 2021)->m202, caso.m202);
        ++codigo;
    }
    // J is an entity: the save offers the co-owners file.
    EXPECT_NE(std::find(usuario.mensajes.begin(), usuario.mensajes.end(), "¿Desea pasar al fichero de comuneros?"),
              usuario.mensajes.end());
}

// ---- checks --------------------------------------------------------------------------

TEST_P(FichaEmpresaTest, FullRunOrderAndTheNewCompanySubset)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    DireccionSencilla d("B12345674", "SOCIEDAD");
    companies::Servicios s;
    s.nombreRegistro = [](const std::string& c) -> std::optional<std::string> {
        if (c == "28079") return std::string("MADRID");
        return std::nullopt;
    };
    FichaEmpresa f(d, s);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.empresa.pon("Emp_regmer", std::string("28079"));
    usuario.respuestas = {6};
    ASSERT_TRUE(f.ValidaCampo(1, true)) << f.foco();
    const std::vector<std::string> completa = {"2",  "3",  "5",  "4",  "45", "46", "R1", "R2", "R3", "R4", "R5",
                                               "R6", "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15",
                                               "16", "17", "18", "19", "20", "21", "22", "23", "25", "26", "27",
                                               "28", "34", "35", "36", "37", "38", "39", "40", "42", "nombres", "47"};
    EXPECT_EQ(f.comprobaciones(), completa);
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"¿Desea continuar sin codigo de Administración?"});
    EXPECT_EQ(usuario.estilos.back(), 36);
    EXPECT_EQ(f.nombreRegistro, "MADRID");

    // A company whose NIF begins with B must have a registry code.
    f.empresa.pon("Emp_regmer", std::string());
    usuario.respuestas = {6};
    EXPECT_FALSE(f.ValidaCampo(1, true));
    EXPECT_EQ(f.foco(), "Emp_regmer");
    EXPECT_EQ(f.comprobaciones().back(), "40");

    // A new company: the record checks, then the fiscal-year dates.
    f.NuevaEmpresa("4");
    usuario.respuestas = {6};
    ASSERT_TRUE(f.ValidaCampo(1, true));
    EXPECT_EQ(f.comprobaciones(), (std::vector<std::string>{"2", "3", "5", "4", "45", "46", "R1", "R2", "R3", "R4",
                                                            "R5", "R6", "34", "35"}));
    // Checks of dates and activities asked alone pass without being made.
    f.ejercicio.fecf = Date::ymd(2022, 12, 31);
    EXPECT_TRUE(f.ValidaCampo(35, false));
    EXPECT_TRUE(f.comprobaciones().empty());
    // ... but not in the full run of a new company.
    usuario.respuestas = {6};
    EXPECT_FALSE(f.ValidaCampo(1, true));
    EXPECT_EQ(usuario.mensajes.back(), "El año fiscal no puede ser superior a un año ");
}

TEST_P(FichaEmpresaTest, SingleChecksCorrectAndRefuse)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    DireccionSencilla d("B12345674", "SOCIEDAD");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(3));

    f.empresa.pon("emp_niv_08", std::int64_t{12});
    EXPECT_FALSE(f.ValidaCampo(3, false));
    EXPECT_EQ(f.empresa.numero("emp_niv_08"), 8);
    EXPECT_EQ(usuario.mensajes.back(), "Logitud de subcuenta entre 8 y 11 dígitos");

    // Activities: type 5 needs no IAE heading, type 2 does.
    f.empresa.pon("emp_cact3", std::string("5"));
    EXPECT_TRUE(f.ValidaIae(3));
    f.empresa.pon("emp_cact3", std::string("2"));
    EXPECT_FALSE(f.ValidaIae(3));
    EXPECT_EQ(usuario.mensajes.back(), "El Iae de la actividad 3 no puede estar en blanco");
    // A type 7 is emptied and the pick list opens.
    int listas = 0;
    companies::Servicios s;
    s.eligeTipoActividad = [&] { ++listas; return std::string(); };
    FichaEmpresa g(d, s);
    ASSERT_TRUE(g.CargaEmpresa(3));
    g.empresa.pon("emp_cact1", std::string("7"));
    EXPECT_FALSE(g.ValidaTipoActividad(1, false));
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(g.empresa.texto("emp_cact1"), "");

    // Fiscal year length: 365 days passes, 367 does not.
    f.ejercicio.feci = Date::ymd(2021, 7, 1);
    f.ejercicio.fecf = Date::ymd(2022, 6, 30);
    EXPECT_TRUE(f.ValidaCampo(35, false));
    f.ejercicio.feci = Date::ymd(2021, 1, 1);
    f.ejercicio.fecf = Date::ymd(2022, 1, 2);
    EXPECT_FALSE(f.ValidaCampo(35, false));

    // The cash criterion only under the ordinary regime.
    f.ejercicio.criCP = "S";
    EXPECT_TRUE(f.ValidaCampo(42, false));
    EXPECT_EQ(f.ejercicio.criCP, "S");
    f.ejercicio.regime = "E";
    EXPECT_TRUE(f.ValidaCampo(42, false));
    EXPECT_EQ(f.ejercicio.criCP, "N");
    EXPECT_FALSE(f.habilitado("chkCriCP"));
}

struct CasoSii {
    const char* nombre;
    int check;
    Date alta, baja;
    bool pasa;
    const char* mensaje;
    Date corregida; // the date the check leaves (alta for 45, baja for 46)
};

TEST_P(FichaEmpresaTest, SiiDateRules)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    const Date vacia = ZraRCom::FechaVacia();
    const CasoSii casos[] = {
        {"alta mid-month", 45, Date::ymd(2021, 3, 15), Date::ymd(2021, 12, 31), false,
         "La fecha de incorporación al S.I.I. tiene que ser el día de inicio del ejercicio o el primer día del mes",
         Date::ymd(2021, 3, 1)},
        {"alta first of month", 45, Date::ymd(2021, 3, 1), Date::ymd(2021, 12, 31), true, nullptr,
         Date::ymd(2021, 3, 1)},
        {"alta empty", 45, vacia, Date::ymd(2021, 12, 31), false,
         "La fecha de incorporación al S.I.I. no puede estar en blanco", Date::ymd(2021, 1, 1)},
        {"alta after baja", 45, Date::ymd(2021, 6, 1), Date::ymd(2021, 4, 30), false,
         "Fecha de alta posterior a fecha de baja", Date::ymd(2021, 6, 1)},
        {"alta outside the year", 45, Date::ymd(2022, 2, 1), vacia, false,
         "La fecha de incorporación al S.I.I. tiene que ser del ejercicio contable actual.\r\n\r\nFecha inicio "
         "ejercicio:01/01/2021\r\n\r\nFecha fin ejercicio:31/12/2021",
         Date::ymd(2022, 2, 1)},
        {"baja month end", 46, Date::ymd(2021, 1, 1), Date::ymd(2021, 4, 30), true, nullptr, Date::ymd(2021, 4, 30)},
        {"baja not month end", 46, Date::ymd(2021, 1, 1), Date::ymd(2021, 4, 29), false,
         "La fecha de baja en el S.I.I. tiene que ser el último día del ejercicio o el último día del mes",
         Date::ymd(2021, 12, 31)},
        {"baja empty", 46, Date::ymd(2021, 1, 1), vacia, false,
         "La fecha de baja en el S.I.I. no puede estar en blanco y debe ser una fecha válida",
         Date::ymd(2021, 12, 31)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        DireccionSencilla d("B12345674", "SOCIEDAD");
        FichaEmpresa f(d);
        ASSERT_TRUE(f.CargaEmpresa(3));
        f.ejercicio.empSii = true;
        f.ejercicio.altaSii = c.alta;
        f.ejercicio.bajaSii = c.baja;
        usuario.olvida();
        EXPECT_EQ(f.ValidaCampo(c.check, false), c.pasa);
        if (c.mensaje) {
            ASSERT_EQ(usuario.mensajes.size(), 1u);
            EXPECT_EQ(usuario.mensajes[0], c.mensaje);
            EXPECT_EQ(f.pagina(), "S.I.I.");
        } else {
            EXPECT_TRUE(usuario.mensajes.empty());
        }
        const Date queda = c.check == 45 ? f.ejercicio.altaSii : f.ejercicio.bajaSii;
        EXPECT_EQ(ZraRCom::TextoFecha(queda), ZraRCom::TextoFecha(c.corregida));
    }
    // Outside the SII nothing is checked.
    DireccionSencilla d("B12345674", "SOCIEDAD");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.ejercicio.altaSii = Date::ymd(2021, 3, 15);
    EXPECT_TRUE(f.ValidaCampo(45, false));
}

// ---- guards --------------------------------------------------------------------------

TEST_P(FichaEmpresaTest, PeriodicityGuardRefusesChangesOfQuartersWithReturns)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    empreKovra().execute("UPDATE EmpKovra SET emp_m300 = 'S' WHERE emp_cod = 3");
    tablaModelo("Mod303");
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> declaraciones; // per, mensu
        bool permite;
    } casos[] = {
        {"only a return of quarter 1", {{1, "T"}}, true},
        {"a monthly return for May", {{5, "M"}}, false},
        {"a quarterly return for quarter 2", {{2, "T"}}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        modelosBd().execute("DELETE FROM Mod303");
        for (const auto& [per, mensu] : c.declaraciones)
            modelosBd().execute("INSERT INTO Mod303 (emp, ano, apli, per, mensu) VALUES (3, 2021, 'C', ?, ?)",
                                {std::int64_t{per}, std::string(mensu)});
        DireccionSencilla d("B12345674", "SOCIEDAD");
        FichaEmpresa f(d);
        ASSERT_TRUE(f.CargaEmpresa(3));
        f.ejercicio.periodo(0, 2) = "M";
        EXPECT_EQ(f.CompruebaPeriodicidades(3), c.permite);
        // Changed back to the loaded value: allowed.
        f.ejercicio.periodo(0, 2) = "T";
        EXPECT_TRUE(f.CompruebaPeriodicidades(3));
        // A form whose mark is not set is never checked.
        f.ejercicio.periodo(0, 2) = "M";
        f.empresa.ponMarca("emp_m300", false);
        EXPECT_TRUE(f.CompruebaPeriodicidades(3));
    }

    // The save refused by the guard writes nothing at all.
    DireccionSencilla d("B12345674", "SOCIEDAD");
    companies::Servicios s;
    s.nombreRegistro = [](const std::string&) { return std::optional<std::string>("R"); };
    FichaEmpresa f(d, s);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.empresa.pon("Emp_regmer", std::string("1"));
    f.empresa.pon("emp_nomcon", std::string("CAMBIADO"));
    f.ejercicio.periodo(0, 2) = "M";
    usuario.olvida();
    usuario.respuestas = {6};
    EXPECT_FALSE(f.GrabaEmpresa());
    EXPECT_EQ(usuario.mensajes.back(), "No se pueden grabar los datos. Existen modelos generados y hay discrepancia "
                                       "entre la periodicidad de las obligaciones.");
    EXPECT_EQ(ComunC::LeeFilaEmpresa(3)->texto("emp_nomcon"), "");
    EXPECT_EQ(ComunC::LeeFilaEjercicio(3, 2021)->periodo(0, 2), "T");

    // Form 115 marked and a tax-forms database without its monthly returns.
    f.empresa.ponMarca("emp_m115", true);
    f.ejercicio.periodo(0, 2) = "T";
    usuario.olvida();
    EXPECT_FALSE(f.CompruebaPeriodicidades(3));
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"Tiene la B.D. de Modelos sin actualizar."});
}

TEST_P(FichaEmpresaTest, VatClosedFromThePeriodOfTheDate)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    DireccionSencilla d("B12345674", "SOCIEDAD");
    FichaEmpresa f(d);
    // No fiscal-year row yet: the period starts at the empty date.
    f.empresa.codigo = 3;
    const std::string cadena = cs(db::companyDatabase(3));
    db::createDatabase(cadena);
    db::TableDef diario;
    diario.name = "diario";
    diario.columns = {col::integer("dia_asien"), col::integer("ejer"), col::date("dia_fecha"), col::text("dia_cuent", 11),
                      col::date("cierrei")};
    empresa(3).createTable(diario);
    empresa(3).execute("INSERT INTO diario (dia_asien, ejer, dia_fecha, dia_cuent, cierrei) VALUES (1, 2021, ?, "
                       "'47200021', ?), (2, 2021, ?, '57000000', ?)",
                       {Date::ymd(2021, 5, 10), Date::ymd(2021, 7, 20), Date::ymd(2021, 6, 10), Date::ymd(2021, 7, 20)});
    EXPECT_TRUE(f.HayIvaCerrado(Date::ymd(2021, 6, 15)));
    ASSERT_TRUE(f.CargaEmpresa(3));
    // Quarterly: from 1 April, the closed line of May counts.
    EXPECT_TRUE(f.HayIvaCerrado(Date::ymd(2021, 6, 15)));
    // Monthly in quarter 2: from 1 June, it does not (the June line is no VAT account).
    empreKovra().execute("UPDATE EjerKovra SET Per3032T = 'M' WHERE emp = 3 AND ejer = 2021");
    EXPECT_FALSE(f.HayIvaCerrado(Date::ymd(2021, 6, 15)));
    EXPECT_EQ(ZraRCom::TextoFecha(FichaEmpresa::InicioTrimestre(Date::ymd(2021, 11, 30))), "01/10/2021");
}

TEST_P(FichaEmpresaTest, FiledTaxFormsSummary)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    for (const char* t : {"Mod111", "Mod303"}) tablaModelo(t);
    tabla("Mod202", {col::integer("emp"), col::flag("apli"), col::integer("ano"), col::integer("per"), col::real("c03"),
                     col::real("c19")});
    tabla("Mod347", {col::integer("emp"), col::flag("apli"), col::integer("ano"), col::flag("list")});
    auto m = modelosBd();
    m.execute("INSERT INTO Mod303 (emp, apli, ano, per, mensu, ingre) VALUES (3, 'C', 2021, 2, 'T', 1234.5), "
              "(3, 'C', 2021, 5, 'M', 10)");
    m.execute("INSERT INTO Mod202 (emp, apli, ano, per, c03, c19) VALUES (3, 'C', 2021, 1, 0, 7), (3, 'C', 2021, 2, 5, "
              "9), (3, 'C', 2021, 3, 1, 0)");
    m.execute("INSERT INTO Mod347 (emp, apli, ano, list) VALUES (3, 'C', 2021, 'T')");
    empreKovra().execute("UPDATE EmpKovra SET emp_m300 = 'S', emp_m110 = 'S', emp_m347 = 'S', emp_m190 = 'S' "
                         "WHERE emp_cod = 3");
    DireccionSencilla d("B12345674", "SOCIEDAD");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.ejercicio.m202 = "A";
    f.ejercicio.periodo(1, 1) = "M"; // form 349 does not change the layout
    auto r = f.CargaModelos();
    ASSERT_EQ(r.columnas, (std::vector<std::string>{"Modelo", "1 T", "2 T", "3 T", "4 T"}));
    ASSERT_EQ(r.filas.size(), 3u);
    EXPECT_EQ(r.filas[0], (std::vector<std::string>{"111", "", "", "", ""}));
    EXPECT_EQ(r.filas[1], (std::vector<std::string>{"202", "7,00", "", "5,00", "1,00"}));
    EXPECT_EQ(r.filas[2][2], "1.234,50");
    EXPECT_EQ(r.totales[2], "1.234,50");
    EXPECT_EQ(r.anuales[3], "Telemático");
    EXPECT_EQ(r.anuales[1], "Sin Generar");
    EXPECT_EQ(r.anuales[0], "");

    // One monthly quarter of form 111: sixteen columns for every row.
    f.ejercicio.periodo(2, 3) = "M";
    r = f.CargaModelos();
    ASSERT_EQ(r.columnas.size(), 17u);
    EXPECT_EQ(r.columnas[8], "2 T");
    EXPECT_EQ(r.filas[2][8], "1.234,50");
    EXPECT_EQ(r.filas[2][6], "10,00") << "May";
    EXPECT_EQ(r.filas[1][4], "7,00");
    EXPECT_EQ(r.filas[1][12], "5,00");
    EXPECT_EQ(r.filas[1][16], "1,00");
}

TEST_P(FichaEmpresaTest, DuplicateNifAndIbanWarnings)
{
    empresaCon(7, "B12345674", "PRIMERA");
    empresaCon(1234, "B12345674", "SEGUNDA");
    empresaCon(5, "B12345674", "DE OTRO PROGRAMA", "N");
    empresaCon(9, "B12345674", "ESTA");
    empreKovra().execute("UPDATE EmpKovra SET iban2 = 'ES7620770024003102575766' WHERE emp_cod = 7 AND Apli = 'C'");
    DireccionSencilla d("B12345674", "ESTA");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(9));
    usuario.respuestas = {7};
    EXPECT_FALSE(f.CompruebaNifRepetido("B12345674", 9));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0], "El N.I.F.: B12345674 Pertenece a la/s Empresa/s:\r\n\r\n0007 - PRIMERA\r\n"
                                   "1234 - PRIMERA\r\n\r\n¿Desea continuar de todas formas?");
    EXPECT_EQ(usuario.estilos[0], 324);
    usuario.respuestas = {6};
    EXPECT_TRUE(f.CompruebaNifRepetido("B12345674", 9));
    // The company itself is left out (the name is the shared directory entry's).
    usuario.olvida();
    EXPECT_TRUE(f.CompruebaNifRepetido("B12345674", 1234));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0].find("1234 -"), std::string::npos);

    usuario.olvida();
    usuario.respuestas = {7};
    EXPECT_FALSE(f.CompruebaIbanRepetido("ES7620770024003102575766", 9));
    EXPECT_EQ(usuario.mensajes[0], "El Iban para los modelos de hacienda pertenece a la/s Empresa/s:\r\n\r\n0007 - "
                                   "PRIMERA\r\n\r\n¿Desea continuar de todas formas?");
    usuario.olvida();
    EXPECT_TRUE(f.CompruebaIbanRepetido("ES7620770024003102575766", 7));
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_P(FichaEmpresaTest, TaxpayerKindsByNif)
{
    struct Caso {
        const char* nif;
        const char* pais;
        bool m200;
        bool personaOEntidad;
        bool representantes;
    } casos[] = {
        {"x1234567L", "ES", false, true, false}, {"e12345678", "ES", false, false, true},
        {"12345678Z", "FR", false, false, true}, {"12345678Z", "", false, true, false},
        {"B12345674", "ES", false, false, true}, {"J12345678", "ES", false, true, false},
        {"J12345678", "ES", true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        DireccionSencilla d(c.nif, "N", c.pais);
        FichaEmpresa f(d);
        f.NuevaEmpresa("1");
        f.empresa.ponMarca("emp_m201", c.m200);
        EXPECT_EQ(f.EsPersonaOEntidad(), c.personaOEntidad);
        EXPECT_EQ(f.LlevaRepresentantes(), c.representantes);
    }
}

TEST_P(FichaEmpresaTest, DeductionQuartersWithAFormOneThirtyResultAreLocked)
{
    empresaCon(3, "12345678Z", "PEREZ");
    tabla("Mod130Res", {col::integer("emp"), col::flag("apli"), col::integer("ano"), col::integer("per"),
                        col::text("cif", 15), col::text("dni", 15), col::real("ingre")});
    modelosBd().execute("INSERT INTO Mod130Res (emp, apli, ano, per, cif, dni) VALUES (3, 'C', 2021, 2, '', "
                        "'12345678Z'), (3, 'C', 2020, 3, '12345678Z', ''), (3, 'N', 2021, 4, '12345678Z', '')");
    DireccionSencilla d("12345678Z", "PEREZ");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.BloqueaArt80Presentado();
    EXPECT_TRUE(f.habilitado("txt4001t"));
    EXPECT_FALSE(f.habilitado("txt4002t"));
    EXPECT_TRUE(f.habilitado("txt4003t"));
    EXPECT_TRUE(f.habilitado("txt4004t"));

    // The record: one row per year, updated when saved again; an unknown letter loads as no choice.
    f.art80.importes = {100.5, 0, 0, 0};
    f.art80.hip = "S";
    f.GrabaArt80();
    f.art80.importes[0] = 200;
    f.GrabaArt80();
    EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EmpArt80 WHERE Cod = 3"), 1);
    empreKovra().execute("UPDATE EmpArt80 SET Hip = 'Q' WHERE Cod = 3");
    f.CargaArt80(3);
    EXPECT_DOUBLE_EQ(f.art80.importes[0], 200);
    EXPECT_EQ(f.art80.hip, "");
    f.CargaArt80(0);
    EXPECT_FALSE(f.habilitado("txt4001t"));
    EXPECT_DOUBLE_EQ(f.art80.importes[0], 0);
}

// ---- fiscal year ---------------------------------------------------------------------

TEST_P(FichaEmpresaTest, FiscalYearOfANewEditionComesFromThePreviousYear)
{
    struct Caso {
        const char* nombre;
        const char* anterior; // values of the 2020 row, or nullptr for none
        const char* per303;   // quarters 1-4 of the new row
        const char* m202;
        bool sii;
        const char* alta;
    } casos[] = {
        {"no previous row", nullptr, "TTTT", "N", false, ""},
        {"form 303 monthly in quarter 4", "Per3034T = 'M', m202 = 'B'", "MMMM", "B", false, ""},
        {"left the SII in June", "EmpSII = 'S', FecBajaSII = '2020-06-30'", "TTTT", "N", false, ""},
        {"stayed in the SII", "EmpSII = 'S', FecBajaSII = '2020-12-31', LibRegAeat = 'S'", "TTTT", "N", true,
         "01/01/2021"},
        {"null form 202", "m202 = NULL", "TTTT", "A", false, ""},
    };
    int codigo = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresaCon(codigo, "B1234567" + std::to_string(codigo % 10), "E");
        if (c.anterior) {
            empreKovra().execute("INSERT INTO EjerKovra (ejer, emp, feci, fecf, m202) VALUES (2020, ?, ?, ?, 'N')",
                                 {std::int64_t{codigo}, Date::ymd(2020, 1, 1), Date::ymd(2020, 12, 31)});
            empreKovra().execute(std::string("UPDATE EjerKovra SET ") + c.anterior + " WHERE emp = ? AND ejer = 2020",
                                 {std::int64_t{codigo}});
        }
        DireccionSencilla d("B", "E");
        FichaEmpresa f(d);
        ASSERT_TRUE(f.CargaEmpresa(codigo));
        const auto fila = ComunC::LeeFilaEjercicio(codigo, 2021);
        ASSERT_TRUE(fila);
        std::string per;
        for (int q = 1; q <= 4; ++q) per += fila->periodo(0, q);
        EXPECT_EQ(per, c.per303);
        EXPECT_EQ(fila->m202, c.m202);
        EXPECT_EQ(fila->empSii, c.sii);
        EXPECT_EQ(ZraRCom::EsFechaVacia(fila->altaSii) ? std::string() : ZraRCom::TextoFecha(fila->altaSii), c.alta);
        EXPECT_EQ(ZraRCom::TextoFecha(f.ejercicio.feci), "01/01/2021");
        ++codigo;
    }
}

// ---- removal from the tax-forms database -------------------------------------------

TEST_P(FichaEmpresaTest, RemovalFromTheTaxFormsDatabaseByItsRules)
{
    tablaModelo("Mod111");
    tabla("Mod200P05", {col::integer("emp"), col::flag("apli")});
    tabla("memoria1", {col::integer("emp")});
    tabla("LegalizacionLibros", {col::integer("emp")});
    tabla("ActaJunta", {col::integer("CodEmp")});
    tabla("OtrosDatos", {col::integer("emp")});
    auto m = modelosBd();
    for (const char* t : {"Mod111", "Mod200P05"})
        m.execute(std::string("INSERT INTO ") + t + " (emp, apli) VALUES (3, 'C'), (3, 'N'), (4, 'C')");
    for (const char* t : {"memoria1", "LegalizacionLibros", "OtrosDatos"})
        m.execute(std::string("INSERT INTO ") + t + " (emp) VALUES (3), (4)");
    m.execute("INSERT INTO ActaJunta (CodEmp) VALUES (3), (4)");

    companies::BorraModelosEmpresa(3);
    EXPECT_EQ(columna(m, "SELECT apli FROM Mod111 WHERE emp = 3"), std::vector<std::string>{"N"});
    EXPECT_EQ(filas(m, "SELECT count(*) FROM Mod200P05 WHERE emp = 3"), 0) << "every application";
    EXPECT_EQ(filas(m, "SELECT count(*) FROM memoria1 WHERE emp = 3"), 1) << "without CtaAnu1 kept";
    EXPECT_EQ(filas(m, "SELECT count(*) FROM LegalizacionLibros WHERE emp = 3"), 0);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM ActaJunta WHERE CodEmp = 3"), 0);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM OtrosDatos WHERE emp = 3"), 1);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM Mod111 WHERE emp = 4"), 1);

    tabla("CtaAnu1", {col::integer("emp")});
    m.execute("INSERT INTO CtaAnu1 (emp) VALUES (3)");
    companies::BorraModelosEmpresa(3);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM memoria1 WHERE emp = 3"), 0);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM CtaAnu1"), 0);
    EXPECT_EQ(filas(m, "SELECT count(*) FROM memoria1 WHERE emp = 4"), 1);
}

// ---- all or nothing --------------------------------------------------------------------

TEST_P(FichaEmpresaTest, AFaultAfterTheCompanyRowLeavesNothing)
{
    for (const char* paso : {"empresa", "art80", "base"}) {
        SCOPED_TRACE(paso);
        DireccionSencilla d("B12345674", "SOCIEDAD");
        FichaEmpresa f(d);
        f.NuevaEmpresa("8");
        f.trasPaso = [&](const std::string& p) {
            if (p == paso) throw std::runtime_error("fallo provocado");
        };
        usuario.respuestas = {6};
        EXPECT_THROW(f.GrabaEmpresa(), std::runtime_error);
        EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EmpKovra"), 0);
        EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EjerKovra"), 0);
        EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM EmpArt80"), 0);
        // The directory entry is the directory's own record: only the
        // transaction's faults take it back.
        EXPECT_EQ(filas(empreKovra(), "SELECT count(*) FROM DirKov WHERE dir_nif = 'B12345674'"),
                  std::string(paso) == "base" ? 1 : 0);
        empreKovra().execute("DELETE FROM DirKov");
        EXPECT_FALSE(db::databaseExists(cs(db::companyDatabase(8))));
        EXPECT_EQ(f.estado(), FichaEmpresa::Estado::Nueva);
    }
}

// ---- window services -------------------------------------------------------------------

TEST_P(FichaEmpresaTest, NextAndPreviousSkipDroppedAndStopAtTheEnds)
{
    empresaCon(2, "B1", "A");
    empresaCon(5, "B2", "B");
    empresaCon(7, "B3", "C");
    empreKovra().execute("UPDATE EmpKovra SET emp_baja = ? WHERE emp_cod = 5", {Date::ymd(2019, 5, 1)});
    DireccionSencilla d("B1", "A");
    FichaEmpresa f(d);
    std::string codigo;
    EXPECT_TRUE(f.SaltaEmpresa(codigo, true));
    EXPECT_EQ(codigo, "2");
    EXPECT_TRUE(f.SaltaEmpresa(codigo, true));
    EXPECT_EQ(codigo, "7");
    EXPECT_EQ(f.empresa.codigo, 7);
    EXPECT_FALSE(f.SaltaEmpresa(codigo, true));
    EXPECT_EQ(usuario.mensajes.back(), "Llegamos a la última empresa");
    EXPECT_EQ(codigo, "7");
    EXPECT_TRUE(f.SaltaEmpresa(codigo, false));
    EXPECT_EQ(codigo, "2");
}

TEST_P(FichaEmpresaTest, CompanyNoteIsWrittenOnlyWhenChanged)
{
    db::SchemaRegistry registro;
    kovra::core::registerNotasSchema(registro);
    db::upgradeDatabase(cs(db::kVarnel), registro);
    db::Connection varnel(cs(db::kVarnel));
    empresaCon(3, "B12345674", "S");
    DireccionSencilla d("B12345674", "S");
    FichaEmpresa f(d);
    ASSERT_TRUE(f.CargaEmpresa(3));
    f.CargaNotaEmpresa();
    EXPECT_FALSE(f.habilitado("Zrtool1.Borrar"));
    f.GrabaNotaEmpresa();
    EXPECT_EQ(filas(varnel, "SELECT count(*) FROM notas"), 0);
    f.nota = "Llamar al gestor";
    f.GrabaNotaEmpresa();
    f.nota = "Llamar al gestor el lunes";
    f.GrabaNotaEmpresa();
    EXPECT_EQ(filas(varnel, "SELECT count(*) FROM notas"), 1);
    FichaEmpresa g(d);
    ASSERT_TRUE(g.CargaEmpresa(3));
    g.CargaNotaEmpresa();
    EXPECT_EQ(g.nota, "Llamar al gestor el lunes");
    EXPECT_TRUE(g.habilitado("Zrtool1.Borrar"));
    usuario.respuestas = {7};
    g.BorraNotaEmpresa();
    EXPECT_EQ(filas(varnel, "SELECT count(*) FROM notas"), 1);
    usuario.respuestas = {6};
    g.BorraNotaEmpresa();
    EXPECT_EQ(filas(varnel, "SELECT count(*) FROM notas"), 0);
    EXPECT_EQ(g.nota, "");
}

TEST_P(FichaEmpresaTest, AvailabilityRules)
{
    DireccionSencilla d("B12345674", "S");
    FichaEmpresa f(d);
    f.NuevaEmpresa("1");
    f.empresa.ponMarca("emp_ex390", true);
    f.empresa.ponMarca("emp_m390", true);
    f.Habilita390();
    EXPECT_FALSE(f.habilitado("emp_ex390"));
    EXPECT_FALSE(f.empresa.marca("emp_ex390"));
    f.empresa.ponMarca("emp_m390", false);
    f.Habilita390();
    EXPECT_TRUE(f.habilitado("emp_ex390"));

    f.ejercicio.empSii = true;
    f.ejercicio.libRegAeat = "S";
    f.HabilitaLibRegAeat();
    EXPECT_TRUE(f.habilitado("ChkLibRegAeat"));
    for (int q = 1; q <= 4; ++q) f.ejercicio.periodo(0, q) = "M";
    f.HabilitaLibRegAeat();
    EXPECT_FALSE(f.habilitado("ChkLibRegAeat"));
    EXPECT_EQ(f.ejercicio.libRegAeat, "N");

    f.ejercicio.altaSii = Date::ymd(2021, 1, 1);
    f.ejercicio.empSii = false;
    f.HabilitaSii();
    EXPECT_FALSE(f.habilitado("TFecAltaSII"));
    EXPECT_EQ(ZraRCom::TextoFecha(f.ejercicio.altaSii), "01/01/2021");

    // Form 130 and 200 exclude each other; the quarter boxes follow form 130.
    f.empresa.ponMarca("emp_m130", true);
    f.TrimestresMod130();
    EXPECT_TRUE(f.visible("emp_m1301t"));
    EXPECT_TRUE(f.empresa.marca("emp_m1304t"));
    f.empresa.ponMarca("emp_m201", true);
    f.AjustaModelos130y200(false, true);
    EXPECT_FALSE(f.empresa.marca("emp_m130"));
    f.TrimestresMod130();
    EXPECT_FALSE(f.visible("emp_m1301t"));
    EXPECT_FALSE(f.empresa.marca("emp_m1304t"));

    f.empresa.ponMarca("ActPrinc5", true);
    f.empresa.ponMarca("ActPrinc3", true);
    f.MarcaActividadPrincipal(3);
    EXPECT_FALSE(f.empresa.marca("ActPrinc5"));
    EXPECT_TRUE(f.empresa.marca("ActPrinc3"));
}

TEST_P(FichaEmpresaTest, CnaeCodesAndThePerCentreMarker)
{
    // The installation's catalogue: group 01 and class 0111.
    std::vector<std::string> elecciones = {"", "0111"};
    int abiertas = 0;
    companies::Servicios s;
    s.eligeCnae = [&] { return elecciones[static_cast<std::size_t>(abiertas++)]; };
    DireccionSencilla d("B12345674", "S");
    FichaEmpresa f(d, s);
    f.NuevaEmpresa("1");
    f.empresa.pon("emp_cnae3_4", std::string("0111"));
    EXPECT_EQ(f.CompruebaCnae(3), "0111");
    EXPECT_EQ(f.titulosCnae[2], "Cultivo de cereales (excepto arroz), leguminosas y semillas oleaginosas");
    EXPECT_EQ(abiertas, 0);
    // A group code opens the picker; closing it without a choice empties the box.
    f.empresa.pon("emp_cnae3_4", std::string("01"));
    EXPECT_EQ(f.CompruebaCnae(3), "");
    EXPECT_EQ(f.empresa.texto("emp_cnae3_4"), "");
    EXPECT_EQ(f.CompruebaCnae(3), "0111");
    EXPECT_EQ(abiertas, 2);

    kovra::testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    const auto marca = os::resolvePath("C:\\zudivir\\DAVAV\\DesCen.kov");
    std::filesystem::create_directories(marca.parent_path());
    FichaEmpresa::CambiaDesCen();
    EXPECT_TRUE(std::filesystem::exists(marca));
    FichaEmpresa::CambiaDesCen();
    EXPECT_FALSE(std::filesystem::exists(marca));
    EXPECT_EQ(usuario.mensajes, (std::vector<std::string>{"Se ha cambiado la configuración", "Se ha cambiado la configuración"}));
}

TEST_P(FichaEmpresaTest, MailPasswordIsASecretFileNeverAColumn)
{
    empresaCon(3, "B12345674", "SOCIEDAD");
    empreKovra().execute("UPDATE EmpKovra SET Emp_PassMail = 'antigua' WHERE emp_cod = 3");
    EXPECT_FALSE(companies::LeeClaveCorreo(3));
    companies::GrabaClaveCorreo(3, "s3creta");
    EXPECT_EQ(companies::LeeClaveCorreo(3).value_or(""), "s3creta");
    EXPECT_EQ(columna(empreKovra(), "SELECT coalesce(Emp_PassMail, '') FROM EmpKovra WHERE emp_cod = 3"),
              std::vector<std::string>{""});
    const auto fichero = os::resolvePath("C:\\zudivir\\datos\\ClavesCorreo\\3.pwd");
    EXPECT_EQ(std::filesystem::status(fichero).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The record never carries it.
    const auto fila = ComunC::LeeFilaEmpresa(3);
    for (const auto& [columna, valor] : fila->valores()) EXPECT_NE(db::toText(valor), "s3creta") << columna;
    // A file others can read is refused.
    std::filesystem::permissions(fichero, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    EXPECT_THROW(companies::LeeClaveCorreo(3), std::runtime_error);
    companies::GrabaClaveCorreo(3, "");
    EXPECT_FALSE(companies::LeeClaveCorreo(3));
}

} // namespace

KOVRA_MOTORES(FichaEmpresaTest);
