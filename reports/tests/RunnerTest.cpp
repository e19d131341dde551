#include "platform/report/Document.h"
#include "testing/PdfText.h"
#include "reports/FrmLisCrN.h"
#include "reports/tests/RunnerFixture.h"

#include <QPrintDialog>

namespace kovra::reports {
namespace {

using namespace kovra::reports::testing;
using MICristal::FormulasListado;
using MICristal::ParametrosListado;
using report::Date;
using report::Value;

const char* kPrueba = R"J({
  "title": "Prueba",
  "tables": [{"name": "SpLstPrueba"}],
  "parameters": ["p1", "p2", "p3", "p4", "p5"],
  "formulas": {"Empresa": "''", "fecha": "''", "titulo": "'sin título'", "cuatro": "''", "cinco": "'cinco por defecto'"},
  "sort": ["codigo"],
  "groups": [{"name": "zona", "field": "zona", "header": {"height": 6, "items": [{"expr": "'Zona ' & {zona}"}]}}],
  "pageHeader": {"height": 10, "items": [
    {"formula": "Empresa", "w": 60}, {"formula": "titulo", "x": 60, "w": 60}, {"formula": "cinco", "x": 120, "w": 60}]},
  "detail": {"height": 5, "items": [{"field": "codigo", "w": 20}, {"field": "nombre", "x": 20, "w": 60}]},
  "pageFooter": {"height": 5, "items": [{"expr": "'Página ' & PageNumber", "w": 50}]}
})J";

report::Table prueba(int rows = 3)
{
    report::Table t;
    t.columns = {"codigo", "nombre", "zona"};
    const char* names[] = {"Ana", "Carlos", "Berta"};
    const std::int64_t codes[] = {3, 1, 2};
    for (int i = 0; i < rows; ++i) {
        if (i < 3) t.rows.push_back({codes[i], std::string(names[i]), std::string("N")});
        else t.rows.push_back({std::int64_t{i + 1}, "Persona " + std::to_string(i + 1), std::string("N")});
    }
    return t;
}

class Runner : public RunnerFixture {
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        layout("LPrueba.json", kPrueba);
        tables["SpLstPrueba"] = prueba();
    }

    // Runs a preview and answers the viewer; the text of its first page, one item a line.
    std::string preview(const std::string& informe = "LPrueba.rpt", const std::string& campos = "",
                        bool sinPrimerGrupo = false, bool* result = nullptr)
    {
        std::string text;
        ui::ModalRunner::expect("FrmLisCrN", [&](QDialog& d) {
            auto& v = dynamic_cast<FrmLisCrN&>(d);
            for (const auto& run : v.Crp()->pageText(0)) text += run.text + "\n";
            d.reject();
        });
        const bool ok = MICristal::ImprimeListado("origen", "conexion", informe, true, campos, 0, "", sinPrimerGrupo);
        if (result) *result = ok;
        return text;
    }
};

TEST_F(Runner, SortFieldsReplaceTheReportsOwnSort)
{
    const struct {
        const char* campos;
        const char* order;
    } cases[] = {
        {"", "1\nCarlos\n2\nBerta\n3\nAna\n"},        // the layout's own sort (codigo)
        {"nombre", "3\nAna\n2\nBerta\n1\nCarlos\n"},  // replaced by nombre
        {"NOMBRE,codigo", "3\nAna\n2\nBerta\n1\nCarlos\n"},
        {"nada,otro", "3\nAna\n1\nCarlos\n2\nBerta\n"},  // none exists: no record sort at all
    };
    for (const auto& c : cases) {
        const std::string text = preview("LPrueba.rpt", c.campos);
        EXPECT_NE(text.find(c.order), std::string::npos) << "campos «" << c.campos << "»:\n" << text;
    }
}

TEST_F(Runner, FormulasAreAppliedByNameAsData)
{
    FormulasListado[1] = {"EMPRESA", std::string("0007 - Peña d'Or, S.L.")};
    FormulasListado[5] = {"titulo", std::string("{@cinco} & 'x'")};
    FormulasListado[3] = {"", std::string("sin nombre: no cuenta")};
    const std::string text = preview();
    EXPECT_NE(text.find("0007 - Peña d'Or, S.L."), std::string::npos) << text;
    EXPECT_NE(text.find("{@cinco} & 'x'"), std::string::npos) << text;
    EXPECT_NE(text.find("cinco por defecto"), std::string::npos);
    EXPECT_EQ(text.find("sin nombre"), std::string::npos);
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(Runner, FormulaValuesShowAsText)
{
    FormulasListado[1] = {"Empresa", 1234.5};
    FormulasListado[2] = {"fecha", Date::ymd(2021, 3, 5)};
    FormulasListado[3] = {"titulo", std::int64_t{2021}};
    const std::string text = preview();
    EXPECT_NE(text.find("1234,5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2021\n"), std::string::npos) << text;
}

TEST(ValorParametro, ConvertsByType)
{
    struct Case {
        std::int32_t tipo;
        Value valor;
        std::optional<Value> esperado;
    };
    const Case cases[] = {
        {0, std::string("abc"), Value{std::string("abc")}},
        {0, 12.5, Value{std::string("12,5")}},
        {0, std::int64_t{7}, Value{std::string("7")}},
        {0, Date::ymd(2021, 3, 5), Value{std::string("05/03/2021")}},
        {1, std::string("12.50"), Value{12.5}},
        {4, std::string("12.50"), Value{12.5}},
        {1, std::string("12,50"), Value{12.0}},
        {4, std::string("12,50"), Value{12.0}},
        {1, std::string("abc"), Value{0.0}},
        {1, std::string(" 1 2.5x"), Value{12.5}},
        {4, std::string("-3.5e2"), Value{-350.0}},
        {1, 12.5, Value{12.5}},  // a number keeps its decimals
        {2, std::string("7"), Value{std::int64_t{7}}},
        {2, 2.5, Value{std::int64_t{2}}},  // half to even
        {2, 3.5, Value{std::int64_t{4}}},
        {3, std::string("40000"), Value{std::int64_t{40000}}},
        {3, std::int64_t{0}, Value{std::int64_t{0}}},  // zero counts
        {5, Date::ymd(2021, 3, 5), Value{Date::ymd(2021, 3, 5)}},
        {5, std::int64_t{9}, Value{std::int64_t{9}}},
        {6, std::string("05/03/2021"), Value{Date::ymd(2021, 3, 5)}},
        {6, Date::ymd(1899, 12, 31), Value{Date::emptyDate()}},
        {6, Date::ymd(1900, 6, 1), Value{Date::emptyDate()}},
        {0, std::string(""), std::nullopt},  // empty text: skipped, whatever the type
        {1, std::string(""), std::nullopt},
        {6, std::string(""), std::nullopt},
        {0, Value{}, std::nullopt},
        {7, std::string("x"), std::nullopt},  // unknown types are skipped
        {-1, std::string("x"), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = MICristal::ValorParametro({c.tipo, c.valor});
        EXPECT_EQ(got, c.esperado) << "tipo " << c.tipo << " valor «" << db::toText(c.valor) << "» gave "
                                   << (got ? db::toText(*got) : std::string("(skipped)"));
    }
    const MICristal::ParametroListado bad[] = {{2, std::string("40000")}, {2, std::string("abc")}, {6, std::string("abc")}};
    for (const auto& b : bad) EXPECT_THROW(MICristal::ValorParametro(b, 3), report::ReportError) << db::toText(b.Valor);
}

TEST_F(Runner, ParametersReachTheReportAndItsSource)
{
    ParametrosListado[1] = {1, std::string("12.50")};
    ParametrosListado[2] = {4, std::string("12,50")};
    ParametrosListado[3] = {0, std::string("")};
    ParametrosListado[4] = {7, std::string("x")};
    ParametrosListado[5] = {2, std::string("7")};
    preview();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].source, "SpLstPrueba");  // the main table keeps its own source
    EXPECT_EQ(calls[0].connection, "conexion");
    const db::Params expected{12.5, 12.0, Value{}, Value{}, std::int64_t{7}};
    EXPECT_EQ(calls[0].params, expected);
}

TEST_F(Runner, FailuresEndTheRunWithOneMessage)
{
    const struct {
        const char* name;
        void (*prepare)();
        const char* informe;
        const char* message;
    } cases[] = {
        {"missing report file", [] {}, "LNada.rpt", "No existe el fichero de impresión LNada.rpt. Imposible realizar la consulta"},
        {"unknown formula", [] { FormulasListado[2] = {"nada", std::string("x")}; }, "LPrueba.rpt",
         "El informe LPrueba.json no tiene la fórmula {@nada}"},
        {"a parameter the report does not declare", [] { ParametrosListado[6] = {0, std::string("x")}; }, "LPrueba.rpt",
         "El informe LPrueba.json no tiene el parámetro 6 (declara 5)"},
        {"a value its type cannot take", [] { ParametrosListado[1] = {2, std::string("abc")}; }, "LPrueba.rpt",
         "El parámetro 1 no es un número: «abc»"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MICristal::LimpiaListados();
        ui.olvida();
        progress.clear();
        c.prepare();
        EXPECT_FALSE(MICristal::ImprimeListado("origen", "conexion", c.informe, true, "", 0, "", false));
        ASSERT_EQ(ui.mensajes.size(), 1u);
        EXPECT_EQ(ui.mensajes[0], c.message);
        EXPECT_EQ(progress, (std::vector<std::string>{"+PREPARANDO LISTADO", "-"}));
    }
    // The tables keep what the listing put in them.
    EXPECT_EQ(ParametrosListado[1].Tipo, 2);
}

TEST_F(Runner, DroppingTheFirstGroup)
{
    EXPECT_NE(preview("LPrueba.rpt", "", false).find("Zona N"), std::string::npos);
    EXPECT_EQ(preview("LPrueba.rpt", "", true).find("Zona N"), std::string::npos);
}

TEST_F(Runner, PrinterPageAndPreviewArguments)
{
    tables["SpLstPrueba"] = prueba(200);  // several pages
    // A named printer prints only the page asked for.
    ASSERT_TRUE(MICristal::ImprimeListado("o", "c", "LPrueba.rpt", false, "", 3, "winspool,Oficina 2,Ne01:", false));
    ASSERT_EQ(printers, (std::vector<std::string>{"Oficina 2"}));
    EXPECT_EQ(report::testing::pdfPages(printedFile(1)), 1);
    EXPECT_NE(report::testing::pdfText(printedFile(1)).find("Página 3"), std::string::npos);

    // Preview ignores page and printer.
    printers.clear();
    preview();
    EXPECT_TRUE(printers.empty());

    // Without a printer the print dialog asks, and the page argument is not used.
    ui::ModalRunner::expect("DlgImprimir", [](QDialog& d) { d.accept(); });
    ASSERT_TRUE(MICristal::ImprimeListado("o", "c", "LPrueba.rpt", false, "", 3, "", false));
    ASSERT_EQ(printed, 2);
    EXPECT_GT(report::testing::pdfPages(printedFile(2)), 3);

    // Cancelling the dialog prints nothing and is no failure.
    ui::ModalRunner::expect("DlgImprimir", [](QDialog& d) { d.reject(); });
    EXPECT_TRUE(MICristal::ImprimeListado("o", "c", "LPrueba.rpt", false, "", 0, "", false));
    EXPECT_EQ(printed, 2);

    // A printer text with fewer than two commas is an invalid argument.
    EXPECT_FALSE(MICristal::ImprimeListado("o", "c", "LPrueba.rpt", false, "", 0, "Oficina,Ne01:", false));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0], "Llamada a procedimiento o argumento no válido");
}

TEST_F(Runner, AnUnknownPrinterIsReported)
{
    setPrinterHook(nullptr);
    EXPECT_FALSE(MICristal::ImprimeListado("o", "c", "LPrueba.rpt", false, "", 0, "drv,No hay tal impresora,p", false));
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0], "La impresora No hay tal impresora no está disponible");
}

TEST_F(Runner, ExportWritesAPdfOrSaysThereIsNoData)
{
    layout("LCuatro.json", R"J({"tables": ["uno", "dos", "tres", "cuatro"],
        "detail": {"height": 5, "items": [{"field": "nombre"}]}})J");
    for (const char* s : {"Libros", "Segunda", "Cuarta"}) tables[s] = prueba();
    tables["Vacia"] = report::Table{{"nombre"}, {}};
    const auto pdf = dir / "libro.pdf";

    ASSERT_TRUE(MICristal::ExportaInforme("Libros", "c", "LCuatro.rpt", "nombre", true, "Segunda", "", "Cuarta",
                                          pdf.string(), true));
    std::vector<std::string> sources;
    for (const auto& call : calls) sources.push_back(call.source);
    // The data check, then tables 1 to 4: an empty source repeats the one before.
    EXPECT_EQ(sources, (std::vector<std::string>{"Libros", "Libros", "Segunda", "Segunda", "Cuarta"}));
    const std::string text = report::testing::pdfText(pdf);
    EXPECT_LT(text.find("Ana"), text.find("Berta"));
    EXPECT_LT(text.find("Berta"), text.find("Carlos"));
    EXPECT_EQ(progress, (std::vector<std::string>{"+PREPARANDO EXPORTACION", "-"}));
    EXPECT_TRUE(ui.mensajes.empty());

    const auto none = dir / "vacio.pdf";
    progress.clear();
    EXPECT_FALSE(MICristal::ExportaInforme("Vacia", "c", "LCuatro.rpt", "", true, "", "", "", none.string(), false));
    EXPECT_EQ(ui.mensajes, (std::vector<std::string>{"No Existen datos para exportar"}));
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_TRUE(progress.empty());

    ui.olvida();
    EXPECT_FALSE(MICristal::ExportaInforme("Libros", "c", "LNada.rpt", "", false, "", "", "", none.string(), false));
    EXPECT_EQ(ui.mensajes, (std::vector<std::string>{"No existe el fichero de impresión LNada.rpt. Imposible realizar la consulta."}));
}

TEST_F(Runner, SubreportTablesReadTheRunnersSource)
{
    layout("LSub.json", R"J({"tables": ["SpPrincipal", {"name": "detalle", "subreport": true}],
        "detail": {"height": 5, "items": [{"field": "nombre"}]}})J");
    tables["SpPrincipal"] = prueba();
    tables["origen"] = prueba();
    preview("LSub.rpt");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].source, "SpPrincipal");
    EXPECT_EQ(calls[1].source, "origen");  // the preview's origen
}

TEST(MICristalPasos, CatalogoConexion)
{
    const struct {
        const char* conexion;
        const char* catalogo;
    } cases[] = {
        {"backend=sqlite;database=DaVav12;folder=/srv/datos", "DaVav12"},
        {"backend=sqlite; Database = EmpreKovra ;folder=/srv/datos", "EmpreKovra"},
        {"backend=postgres;database=davav7;host=/run/postgresql;dbname=kovra", "DaVav7"},
        {"backend=sqlite;folder=/srv/datos", ""},
        {"Initial Catalog=DaVav7;Data Source=SRV", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MICristal::CatalogoConexion(c.conexion), c.catalogo) << c.conexion;
}

TEST(MICristalPasos, AsignaImpresora)
{
    const struct {
        const char* texto;
        MICristal::Impresora esperada;
    } cases[] = {
        {"winspool,Oficina 2,Ne01:", {"winspool", "Oficina 2", "Ne01:"}},
        {"winspool,\\\\servidor\\Planta, 1,Ne02:", {"winspool", "\\\\servidor\\Planta, 1", "Ne02:"}},
        {",,", {"", "", ""}},
    };
    for (const auto& c : cases) {
        const auto got = MICristal::AsignaImpresora(c.texto);
        EXPECT_EQ(got.driver, c.esperada.driver) << c.texto;
        EXPECT_EQ(got.nombre, c.esperada.nombre) << c.texto;
        EXPECT_EQ(got.puerto, c.esperada.puerto) << c.texto;
    }
    for (const char* bad : {"", "winspool", "winspool,Oficina"}) EXPECT_THROW(MICristal::AsignaImpresora(bad), std::invalid_argument) << bad;
}

} // namespace
} // namespace kovra::reports
