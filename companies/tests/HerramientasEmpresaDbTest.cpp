// The company chooser's list and the company master's tools on a real
// installation: the chooser's filters and marks, the command-line creation,
// the tax-forms page rules, the deletion and its in-use guard, the
// entry-screen settings, the co-owner percentage, the CNAE tree over the
// shipped classification and the template copy.
#include "PruebasEmpresas.h"

#include "companies/ArbolCnae.h"
#include "companies/BorraEmpresa.h"
#include "companies/ElegirEmpresa.h"
#include "companies/FichaEmpresa.h"
#include "companies/Herramientas.h"
#include "companies/PanelesImpresos.h"
#include "companies/ProcesosElegir.h"
#include "companies/UsoEmpresa.h"
#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/Schema.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::companies;
using kovra::pruebas::PruebaEmpresas;

namespace {

class HerramientasEmpresa : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
        // The shell's tables of the shared database and the entry settings, as the program has them.
        db::SchemaRegistry registro;
        for (auto t : {tablas::Tabla::Usuarios, tablas::Tabla::Permisos, tablas::Tabla::Notas, tablas::Tabla::Avisos})
            tablas::declara(registro, t);
        cuentas::registerSchema(registro);
        db::upgradeDatabase(cs(db::kVarnel), registro);
        db::upgradeDatabase(cs(db::kEmpreKovra), registro);
    }
    // A company of application `apli` with its directory entry (unless sinDirectorio).
    void empresa(int codigo, const std::string& baja = "", const std::string& apli = "C", bool sinDirectorio = false)
    {
        const std::string nif = "B" + std::to_string(20000000 + codigo);
        auto e = empreKovra();
        if (!sinDirectorio && !e.exists("SELECT 1 FROM DirKov WHERE dir_nif = ?", {nif}))
            e.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES (?, 1, ?, 'S')",
                      {nif, "EMPRESA " + std::to_string(codigo)});
        e.execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir, emp_niv_08, emp_tipbal) VALUES (?, ?, ?, 1, 8, 'P')",
                  {apli, std::int64_t{codigo}, nif});
        if (!baja.empty()) e.execute("UPDATE EmpKovra SET emp_baja = ? WHERE emp_cod = ? AND Apli = ?",
                                     {db::Date::parseIso(baja).value(), std::int64_t{codigo}, apli});
    }
    static std::vector<int> codigos(const std::vector<FilaElegir>& filas)
    {
        std::vector<int> r;
        for (const auto& f : filas) r.push_back(f.codigo);
        return r;
    }
    std::int64_t cuenta(db::Connection c, const std::string& sql, const db::Params& p = {})
    {
        return std::stoll(db::toText(c.scalar(sql, p)));
    }
};

// ---- the chooser's list ----------------------------------------------------------

TEST_P(HerramientasEmpresa, ChooserListsTheActiveCompaniesTheUserMayOpenWithADirectoryEntry)
{
    EXPECT_TRUE(EmpresasElegibles().empty()) << "first run: the chooser is empty";
    empresa(1);
    empresa(2, "2020-06-30");           // dropped before the open year
    empresa(3, "2021-03-31");           // dropped in the open year
    empresa(4, "1900-01-01");           // a drop date of 1900 counts as none
    empresa(5, "", "N");                // another application's company
    empresa(6, "", "C", true);          // no directory entry
    empresa(7);
    EXPECT_EQ(codigos(EmpresasElegibles()), (std::vector<int>{1, 3, 4, 7}));

    db::Connection(cs(db::kVarnel))
        .execute("INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', 7, 'C', 1)");
    const std::string antes = CodUsuario;
    CodUsuario = "002";
    EXPECT_EQ(codigos(EmpresasElegibles()), (std::vector<int>{1, 3, 4}));
    CodUsuario = "001";
    EXPECT_EQ(codigos(EmpresasElegibles()), (std::vector<int>{1, 3, 4, 7})) << "001 sees every active company";
    CodUsuario = antes;
}

TEST_P(HerramientasEmpresa, RecentCompaniesHeaderSortAndTheNotesMark)
{
    for (int c : {3, 1, 2}) empresa(c);
    EXPECT_EQ(codigos(EmpresasElegibles({}, true, "2,3")), (std::vector<int>{2, 3}));
    EXPECT_EQ(codigos(EmpresasElegibles({}, true, "")), (std::vector<int>{1, 2, 3})) << "empty recent list shows all";
    EXPECT_EQ(codigos(EmpresasElegibles({0, true})), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(EmpresasElegibles().front().tipo, "Pyme");

    // Notes: 'S' with a note on an entry of the year; 'A' wins when an activity code is not in CNAE 2009.
    db::Connection(cs(db::kVarnel))
        .execute("INSERT INTO notas (Emp, Apli, Apte, Ejer, Texto) VALUES ('1', 'C', 5, 2021, 'x'), "
                 "('2', 'C', 0, 2021, 'sin asiento'), ('3', 'C', 7, 2021, 'y')");
    empreKovra().execute("UPDATE EmpKovra SET emp_cnae_4 = '0111' WHERE emp_cod = 1");
    empreKovra().execute("UPDATE EmpKovra SET emp_cnae3_4 = '9999' WHERE emp_cod = 3");
    std::vector<std::string> marcas;
    for (const auto& f : EmpresasElegibles()) marcas.push_back(f.notap);
    EXPECT_EQ(marcas, (std::vector<std::string>{"S", "N", "A"}));
    EXPECT_EQ(AvisoCnae("A"), "Revise el CNAE 2009 de la empresa. Datos de Empresa (Datos fiscales)");
    EXPECT_EQ(AvisoCnae("S"), "");
}

TEST(EleccionEmpresa, EscapeOrderAndTheFirstActivation)
{
    EXPECT_EQ(Escape(true, true), PasoEscape::QuitaRecientes);
    EXPECT_EQ(Escape(false, true), PasoEscape::QuitaFiltros);
    EXPECT_EQ(Escape(false, false), PasoEscape::CierraPrograma);
    EXPECT_EQ(PrimeraActivacion(0, true, "B1"), Arranque::Nada);
    EXPECT_EQ(PrimeraActivacion(4, false, ""), Arranque::AbreEmpresa);
    EXPECT_EQ(PrimeraActivacion(4, false, "   "), Arranque::AbreEmpresa);
    EXPECT_EQ(PrimeraActivacion(4, true, ""), Arranque::CreaEmpresa);
    EXPECT_EQ(PrimeraActivacion(4, false, "B12345674"), Arranque::CreaEmpresa);
}

TEST_P(HerramientasEmpresa, CommandLineCreatesTheNamedCompanyWhichTheChooserThenLists)
{
    // "SI" with code 12, NIF B12345674 and address 1: the company window prepares code 12 with that entry.
    DireccionSencilla d("", "NUEVA SL");
    FichaEmpresa f(d);
    f.NuevaEmpresa("12");
    d.carga("B12345674", 1);
    usuario.respuesta = 6; // yes to carrying on without a tax-office code
    EXPECT_TRUE(f.esNueva());
    EXPECT_EQ(f.empresa.codigo, 12);
    ASSERT_TRUE(f.GrabaEmpresa()) << usuario.ultimo();
    EXPECT_EQ(codigos(EmpresasElegibles()), (std::vector<int>{12}));
    EXPECT_TRUE(db::databaseExists(cs(db::companyDatabase(12))));
}

// ---- tax-forms page ----------------------------------------------------------------

TEST_P(HerramientasEmpresa, PeriodPanelsForceSummariesFillAndPropagateQuarters)
{
    DireccionSencilla d("B12345674", "X");
    FichaEmpresa f(d);
    f.NuevaEmpresa("3");
    PanelesImpresos p(f);
    const int q115 = int(Periodico::M115);
    f.ejercicio.periodo(q115, 1) = "M";
    f.ejercicio.periodo(q115, 2) = "";
    f.ejercicio.periodo(q115, 3) = " ";
    f.ejercicio.periodo(q115, 4) = "T";
    f.empresa.ponMarca("emp_m180", false);
    f.empresa.ponMarca("emp_m115", true);
    p.MarcaModelo(Periodico::M115);
    EXPECT_TRUE(p.panelVisible(Periodico::M115));
    EXPECT_TRUE(f.empresa.marca("emp_m180"));
    EXPECT_EQ((std::array<std::string, 4>{f.ejercicio.periodo(q115, 1), f.ejercicio.periodo(q115, 2),
                                          f.ejercicio.periodo(q115, 3), f.ejercicio.periodo(q115, 4)}),
              (std::array<std::string, 4>{"M", "T", "T", "T"}));
    f.empresa.ponMarca("emp_m115", false);
    p.MarcaModelo(Periodico::M115);
    EXPECT_FALSE(p.panelVisible(Periodico::M115));
    EXPECT_TRUE(f.empresa.marca("emp_m180")) << "unticking leaves the summary";

    // Summaries stay ticked while their form is.
    f.empresa.ponMarca("emp_m110", true);
    f.empresa.ponMarca("emp_m190", false);
    p.MarcaResumen("emp_m190");
    EXPECT_TRUE(f.empresa.marca("emp_m190"));
    f.empresa.ponMarca("emp_m110", false);
    f.empresa.ponMarca("emp_m190", false);
    p.MarcaResumen("emp_m190");
    EXPECT_FALSE(f.empresa.marca("emp_m190"));

    // M typed in the 2nd quarter of 111 goes to the 3rd and 4th; leaving the 3rd unchanged copies nothing.
    const int q111 = int(Periodico::M111);
    for (int q = 1; q <= 4; ++q) f.ejercicio.periodo(q111, q) = "T";
    f.empresa.ponMarca("emp_m110", true);
    p.MarcaModelo(Periodico::M111);
    p.CambiaTrimestre(Periodico::M111, 2, "M");
    p.SaleDeCampo(Periodico::M111, 2, "txt1113T");
    EXPECT_TRUE(p.panelVisible(Periodico::M111)) << "the focus stayed in the panel";
    EXPECT_EQ(f.ejercicio.periodo(q111, 1), "T");
    EXPECT_EQ(f.ejercicio.periodo(q111, 3), "M");
    EXPECT_EQ(f.ejercicio.periodo(q111, 4), "M");
    f.ejercicio.periodo(q111, 4) = "T";
    p.SaleDeCampo(Periodico::M111, 3, "Chk300");
    EXPECT_EQ(f.ejercicio.periodo(q111, 4), "T");
    EXPECT_FALSE(p.panelVisible(Periodico::M111)) << "the focus left the panel";

    // Buttons: 111 hides 303 and toggles itself.
    f.empresa.ponMarca("emp_m300", true);
    p.MarcaModelo(Periodico::M303);
    EXPECT_TRUE(p.panelVisible(Periodico::M303));
    EXPECT_EQ(p.PulsaBoton(Periodico::M111), "txt1111T");
    EXPECT_FALSE(p.panelVisible(Periodico::M303));
    EXPECT_EQ(p.PulsaBoton(Periodico::M111), "");
    EXPECT_FALSE(p.panelVisible(Periodico::M111));
}

TEST_P(HerramientasEmpresa, Form303Ticks390AndTheLockLooksAtTheCompanyBeingEdited)
{
    DireccionSencilla d("B12345674", "X");
    FichaEmpresa f(d);
    f.NuevaEmpresa("3");
    PanelesImpresos p(f);
    f.empresa.ponMarca("emp_m390", false);
    f.empresa.ponMarca("emp_ex390", true);
    f.empresa.ponMarca("emp_m300", true);
    p.MarcaModelo(Periodico::M303);
    EXPECT_TRUE(f.empresa.marca("emp_m390"));
    EXPECT_FALSE(f.empresa.marca("emp_ex390"));
    EXPECT_FALSE(f.habilitado("emp_ex390"));

    // Without the tax-forms database the click stands.
    f.empresa.ponMarca("emp_m390", false);
    p.MarcaModelo390("emp_m390");
    EXPECT_FALSE(f.empresa.marca("emp_m390"));
    EXPECT_TRUE(f.habilitado("emp_ex390"));

    // The last 303 of the year of company 3 (not of the open company 9) locks both boxes.
    db::createDatabase(cs(db::kModelos));
    db::Connection m(cs(db::kModelos));
    m.execute("CREATE TABLE Mod303 (emp INTEGER, apli TEXT, ano INTEGER, mensu TEXT, per INTEGER)");
    m.execute("INSERT INTO Mod303 VALUES (3, 'C', 2021, 'M', 12)");
    CodEmpresa = 9;
    f.empresa.ponMarca("emp_m390", true);
    p.MarcaModelo390("emp_m390");
    EXPECT_FALSE(f.empresa.marca("emp_m390")) << "the click is reverted";
    f.empresa.ponMarca("emp_ex390", false);
    p.MarcaModelo390("emp_ex390");
    EXPECT_TRUE(f.empresa.marca("emp_ex390"));
}

TEST_P(HerramientasEmpresa, Form130AndTheSiiBox)
{
    DireccionSencilla d("E12345674", "COMUNIDAD");
    FichaEmpresa f(d);
    f.NuevaEmpresa("3");
    PanelesImpresos p(f);
    f.empresa.ponMarca("emp_m201", true);
    f.ejercicio.m202 = "A";
    f.empresa.ponMarca("emp_m130", true);
    EXPECT_EQ(p.MarcaModelo130(true, true, d.nif()), "Recuerde especificar la obligacion de presentar el 130 en cada comunero");
    EXPECT_FALSE(f.empresa.marca("emp_m201"));
    EXPECT_EQ(f.ejercicio.m202, "N");
    EXPECT_EQ(f.ejercicio.feci, db::Date::ymd(2021, 1, 1));
    EXPECT_FALSE(f.habilitado("TEjeIni"));
    EXPECT_EQ(p.MarcaModelo130(true, false, d.nif()), "") << "only on the tax-forms page";
    f.empresa.ponMarca("emp_m201", true);
    p.MarcaModelo130(false, false, d.nif());
    EXPECT_FALSE(f.empresa.marca("emp_m130"));

    f.ejercicio.empSii = true;
    f.ejercicio.altaSii = {};
    p.MarcaSii();
    EXPECT_EQ(f.ejercicio.altaSii, db::Date::ymd(2021, 1, 1));
    EXPECT_EQ(f.ejercicio.bajaSii, db::Date::ymd(2021, 12, 31));
    f.empresa.ponMarca("Emp_GGEE", true);
    f.empresa.pon("Emp_nifsucedida", std::string("B11111111"));
    f.ejercicio.empSii = false;
    p.MarcaSii();
    EXPECT_FALSE(f.empresa.marca("Emp_GGEE"));
    EXPECT_EQ(f.empresa.texto("Emp_nifsucedida"), "");
    EXPECT_EQ(f.ejercicio.altaSii, db::Date::ymd(2021, 1, 1)) << "the dates stay";
}

// ---- deletion ----------------------------------------------------------------------

TEST_P(HerramientasEmpresa, DeletionIsRefusedWhileTheCompanyIsOpenElsewhereAndOtherwiseLeavesNothing)
{
    // Company 4 of this program with its database, rows in every database, and the same code in another program.
    DireccionSencilla d("B12345674", "BORRABLE SL");
    FichaEmpresa f(d);
    f.NuevaEmpresa("4");
    usuario.respuesta = 6;
    ASSERT_TRUE(f.GrabaEmpresa()) << usuario.ultimo();
    usuario.respuesta = 1;
    empresa(4, "", "N");
    db::Connection v(cs(db::kVarnel));
    v.execute("INSERT INTO notas (Emp, Apli, Apte, Ejer, Texto) VALUES ('4', 'C', 0, 2021, 'n'), ('4', 'N', 0, 2021, 'otra')");
    v.execute("INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', 4, 'C', 1), ('002', 4, 'N', 1)");
    ASSERT_TRUE(db::databaseExists(cs(db::companyDatabase(4))));
    const PreguntasBorrado clave{[] { return true; }};

    // No, then a cancelled key: nothing moves.
    usuario.respuestas = {7};
    EXPECT_EQ(BorraEmpresa(4, clave), ResultadoBorrado::NoConfirmado);
    usuario.respuestas = {6};
    EXPECT_EQ(BorraEmpresa(4, PreguntasBorrado{[] { return false; }}), ResultadoBorrado::SinClave);
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpKovra WHERE emp_cod = 4"), 2);

    // Another workstation has it open.
    {
        const auto otro = UsoEmpresa::Abierta(4);
        ASSERT_TRUE(otro);
        usuario.respuestas = {6};
        EXPECT_EQ(BorraEmpresa(4, clave), ResultadoBorrado::EnUso);
        EXPECT_EQ(usuario.ultimo(), kEmpresaEnUso);
        EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpKovra WHERE emp_cod = 4 AND Apli = 'C'"), 1);
        EXPECT_TRUE(db::databaseExists(cs(db::companyDatabase(4))));
    }

    FicIni::GrabarIni("Emp4", "GasOpe", "N", ModComKovUfeRen::kFicheroOpciones);
    usuario.respuestas = {6};
    EXPECT_EQ(BorraEmpresa(4, clave), ResultadoBorrado::Borrada);
    EXPECT_FALSE(db::databaseExists(cs(db::companyDatabase(4))));
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpKovra WHERE emp_cod = 4 AND Apli = 'C'"), 0);
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EjerKovra WHERE emp = 4"), 0);
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpArt80 WHERE Cod = 4"), 0);
    EXPECT_EQ(cuenta(v, "SELECT count(*) FROM notas WHERE Emp = '4' AND Apli = 'C'"), 0);
    EXPECT_EQ(cuenta(v, "SELECT count(*) FROM permisos WHERE emp = 4 AND apli = 'C'"), 0);
    // Other applications keep theirs.
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpKovra WHERE emp_cod = 4 AND Apli = 'N'"), 1);
    EXPECT_EQ(cuenta(v, "SELECT count(*) FROM notas WHERE Emp = '4' AND Apli = 'N'"), 1);
    EXPECT_EQ(cuenta(v, "SELECT count(*) FROM permisos WHERE emp = 4 AND apli = 'N'"), 1);
    EXPECT_EQ(FicIni::LeerIni("Emp4", "GasOpe", ModComKovUfeRen::kFicheroOpciones), "S");
    EXPECT_EQ(FicIni::LeerIni("Emp4", "GasVenci", ModComKovUfeRen::kFicheroOpciones), "S");
    EXPECT_TRUE(EmpresasElegibles().empty());

    // A company whose database was never made is deleted from every table too.
    empresa(8);
    usuario.respuestas = {6};
    EXPECT_EQ(BorraEmpresa(8, clave), ResultadoBorrado::Borrada);
    EXPECT_EQ(cuenta(empreKovra(), "SELECT count(*) FROM EmpKovra WHERE emp_cod = 8"), 0);
    EXPECT_TRUE(errores.errores.empty());
}

TEST_P(HerramientasEmpresa, AnOpeningIsRefusedWhileTheDeletionHoldsTheCompany)
{
    const auto borrando = UsoEmpresa::Exclusiva(5);
    ASSERT_TRUE(borrando);
    EXPECT_FALSE(UsoEmpresa::Exclusiva(5));
    EXPECT_FALSE(UsoEmpresa::MarcaEmpresaAbierta(5));
    EXPECT_TRUE(UsoEmpresa::MarcaEmpresaAbierta(0));
}

// ---- entry-screen settings, co-owners, CNAE, template copy --------------------------

TEST_P(HerramientasEmpresa, EntrySettingsKeepTheColumnsTheWindowDoesNotShow)
{
    altaEmpresa(6, 8);
    const auto columnaDe = [this](const std::string& columna, const std::string& tipo) {
        return db::toText(empreKovra().scalar("SELECT " + columna + " FROM Configuracion WHERE Apli = 'C' AND Emp = 6 AND Tipo = ?",
                                              {tipo}));
    };
    // No row yet: the first save writes one with the defaults of a missing row.
    GuardaConfigEnt(6, true, {{"IFacCuo", true}}, "", "55500001");
    EXPECT_EQ(columnaDe("IFacCuo", "G"), "S");
    EXPECT_EQ(columnaDe("CobEfe", "G"), "N");
    EXPECT_EQ(columnaDe("CtaSup", "G"), "55500001");

    // A stored row keeps what the window does not show.
    empreKovra().execute("UPDATE Configuracion SET CobEfe = 'S', PBaseCuo = 'S', FecOper = 'S', CtaGto = '62900001', "
                         "PDes = 'S' WHERE Emp = 6");
    GuardaConfigEnt(6, true, {{"IFacCuo", false}, {"PDes", true}}, "", "");
    EXPECT_EQ(columnaDe("CobEfe", "G"), "S");
    EXPECT_EQ(columnaDe("PBaseCuo", "G"), "S");
    EXPECT_EQ(columnaDe("FecOper", "G"), "S");
    EXPECT_EQ(columnaDe("IFacCuo", "G"), "N");
    EXPECT_EQ(columnaDe("PDes", "G"), "N") << "always stored N";
    EXPECT_EQ(columnaDe("CtaGto", "G"), "") << "both accounts may be stored empty";

    // The income screen does not show the expense account: it is written back unchanged.
    GuardaConfigEnt(6, false, {}, "", "");
    empreKovra().execute("UPDATE Configuracion SET CtaGto = '62900002' WHERE Emp = 6 AND Tipo = 'I'");
    GuardaConfigEnt(6, false, {{"CodIncr", true}}, "99999999", "");
    EXPECT_EQ(columnaDe("CtaGto", "I"), "62900002");
    EXPECT_EQ(columnaDe("CodIncr", "I"), "S");
}

TEST(PorcentajeComunero, QuarterDaysAndTheAverage)
{
    EXPECT_EQ((std::array<int, 4>{DiasTrimestre(1, 2021), DiasTrimestre(2, 2021), DiasTrimestre(3, 2021),
                                  DiasTrimestre(4, 2021)}),
              (std::array<int, 4>{90, 91, 92, 92}));
    EXPECT_EQ(DiasTrimestre(1, 2020), 91);
    EXPECT_EQ(TextoPorcentaje(PorcentajeTrimestral(50, 45, 100, 45, 90)), "75,00");
    EXPECT_EQ(TextoPorcentaje(PorcentajeTrimestral(60, 30, 0, 0, 91)), "19,78");
    EXPECT_EQ(TextoPorcentaje(PorcentajeTrimestral(0, 0, 0, 0, 0)), "0,00");
}

TEST_P(HerramientasEmpresa, CnaeTreeOverTheShippedClassification)
{
    ArbolCnae a;
    a.CargaDeBase();
    ASSERT_GT(a.cuenta(), 900);
    // Sections are roots; 0111 is a class under group 011.
    int clase = 0;
    for (int i = 1; i <= a.cuenta(); ++i)
        if (a.nodo(i).clave == "0111N") clase = i;
    ASSERT_NE(clase, 0);
    EXPECT_EQ(a.ValorDevuelto(clase), "0111");
    EXPECT_EQ(a.nodo(a.nodo(clase).padre).clave, "011N");
    EXPECT_EQ(a.ValorDevuelto(a.nodo(clase).padre), "") << "a group returns nothing";
    EXPECT_EQ(a.ValorDevuelto(1), "") << "a section returns nothing";

    // The search ignores case, finds codes too, never a section, and walks forward.
    const int primera = a.Busca("cereales");
    ASSERT_NE(primera, 0);
    EXPECT_NE(a.nodo(primera).padre, 0);
    int anterior = primera, vistas = 1;
    while (int h = a.Siguiente("cereales")) {
        EXPECT_GT(h, anterior);
        anterior = h;
        ++vistas;
    }
    EXPECT_GE(vistas, 2);
    EXPECT_EQ(a.mensaje(), "NO existen mas coincidencias");
    EXPECT_EQ(a.Busca("A - "), 0) << "sections are never compared";
    EXPECT_EQ(a.mensaje(), "NO existen coincidencias");
    EXPECT_EQ(a.nodo(a.Busca("0111")).clave, "0111N");
    EXPECT_EQ(a.Busca("zzzz-no-existe"), 0);
    EXPECT_EQ(a.mensaje(), "NO existen coincidencias");
}

TEST_P(HerramientasEmpresa, TemplateCopyLengthensAccountsAndStopsAtTheFirstFailingMaster)
{
    altaEmpresa(9, 10);
    db::createDatabase(CadenaConexionEmpresa);
    db::Connection e(CadenaConexionEmpresa);
    // The company's masters as the program lays them out.
    for (const db::TableDef& t : {tablas::concecta(), tablas::fpagos(), tablas::mayor()}) e.createTable(t);
    empreKovra().execute("INSERT INTO mayor (May_cuenta, May_titulo) VALUES ('43000001', 'CLIENTE TIPO')");
    std::vector<int> pasos;
    EXPECT_EQ(CopiaFicherosTipo({FicheroTipo::Subcuentas}, [&](int n) { pasos.push_back(n); }), 1)
        << (errores.errores.empty() ? "" : errores.errores.front().descripcion);
    EXPECT_EQ(cuenta(e, "SELECT count(*) FROM mayor WHERE May_cuenta = '4300000001'"), 1);
    EXPECT_EQ(cuenta(e, "SELECT count(*) FROM mayor WHERE May_cuenta = '4770000021'"), 1);
    EXPECT_EQ(cuenta(e, "SELECT count(*) FROM mayor WHERE length(May_cuenta) <> 10"), 0);
    EXPECT_EQ(pasos, std::vector<int>{1});

    // The payment methods are there already: the copy stops there, the concepts before it stay.
    EXPECT_EQ(CopiaFicherosTipo({FicheroTipo::FormasPago}), 1);
    errores.errores.clear();
    const auto conceptosAntes = cuenta(e, "SELECT count(*) FROM concecta");
    EXPECT_EQ(CopiaFicherosTipo({FicheroTipo::Conceptos, FicheroTipo::FormasPago, FicheroTipo::Subcuentas}), 1);
    EXPECT_FALSE(errores.errores.empty());
    EXPECT_GT(cuenta(e, "SELECT count(*) FROM concecta"), conceptosAntes);

    // Only the standing entries: counted, nothing copied.
    errores.errores.clear();
    EXPECT_EQ(CopiaFicherosTipo({FicheroTipo::Fijos}), 1);
    EXPECT_EQ(CopiaFicherosTipo({}), -1);
    EXPECT_EQ(usuario.ultimo(), "Debe elegir algún fichero a traspasar");
}

// ---- the chooser's own processes ---------------------------------------------------

TEST_P(HerramientasEmpresa, SurchargeRatesFollowTheVatRateOfThe477Subaccounts)
{
    altaEmpresa(6, 8);
    db::createDatabase(CadenaConexionEmpresa);
    db::Connection e(CadenaConexionEmpresa);
    e.createTable(tablas::mayor());
    e.execute("INSERT INTO mayor (May_cuenta, May_tiva, May_trec) VALUES ('47700021', 21, NULL), ('47700005', 5, 9), "
              "('47700000', 0, 9), ('47200021', 21, 9)");
    const auto recargos = [&e] {
        return columna(e, "SELECT coalesce(CAST(May_trec AS TEXT), '-') FROM mayor ORDER BY May_cuenta");
    };
    const auto antes = recargos();
    usuario.respuestas = {7};
    CreaRecargoIva();
    EXPECT_EQ(recargos(), antes) << "No changes nothing";
    usuario.respuestas = {6};
    altaEmpresa(7, 8); // a company without its database is passed over
    CreaRecargoIva();
    const auto despues = recargos();
    ASSERT_EQ(despues.size(), 4u);
    EXPECT_EQ(despues[0], antes[0]) << "472 untouched";
    EXPECT_EQ(despues[1], antes[1]) << "rate 0 untouched";
    EXPECT_EQ(despues[2], "-") << "rate 5 has no surcharge";
    EXPECT_EQ(std::stod(despues[3]), 5.2);
    EXPECT_EQ(usuario.ultimo(), "Proceso de Actualización terminado");
}

TEST_P(HerramientasEmpresa, TaxFormsHandOverAndTheUsersRestriction)
{
    db::Connection(cs(db::kVarnel)).execute("INSERT INTO usuarios (usu, nom, accmodelos) VALUES ('002', 'SIN MODELOS', 1)");
    const std::string antes = CodUsuario;
    CodUsuario = "002";
    EXPECT_FALSE(TieneAccesoModelos());
    CodUsuario = "001";
    EXPECT_TRUE(TieneAccesoModelos());

    const std::string impresos = CarpetaImpresos;
    CarpetaImpresos = "C:\zudivir\impresos";
    kovra::testing::TempDir ajustes;
    setFicheroAjustesImpre(ajustes.path() / "impre.ini");
    const std::filesystem::path entrega = os::resolvePath(kFicheroImpre);
    std::filesystem::remove(entrega);
    EXPECT_FALSE(AbreImpresos());
    EXPECT_EQ(usuario.ultimo().rfind("No existe el Programa de Impresos del año: 2021", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(entrega)) << "nothing is written";

    std::filesystem::create_directories(ProgramaImpresos().parent_path());
    std::ofstream(ProgramaImpresos()) << "";
    ASSERT_TRUE(AbreImpresos());
    EXPECT_EQ(os::readIni(entrega, "Confi", "Rutainter"), "C:\\AEAT");
    EXPECT_EQ(os::readIni(entrega, "Confi", "Apli"), "C");
    EXPECT_EQ(os::readIni(entrega, "Confi", "CodUsu"), "001");
    // With impre.ini in the tax-forms folder only the user keys are written again.
    std::filesystem::remove(entrega);
    std::ofstream(ProgramaImpresos().parent_path() / "impre.ini") << "";
    ASSERT_TRUE(AbreImpresos());
    EXPECT_EQ(os::readIni(entrega, "Confi", "Rutainter"), "");
    EXPECT_EQ(os::readIni(entrega, "Confi", "NomUsu"), NomUsuario);
    std::filesystem::remove_all(ProgramaImpresos().parent_path());
    std::filesystem::remove(entrega);
    CarpetaImpresos = impresos;
    CodUsuario = antes;
    setFicheroAjustesImpre({});
}

} // namespace

KOVRA_MOTORES(HerramientasEmpresa);
