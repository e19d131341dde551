// The customers and suppliers listing on a real company database, to PDF
// (read back with pdftotext) and to a worksheet (read back).
#include "reports/listados/ListadoCliPro.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/os/Text.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/PdfText.h"
#include "testing/XlsxRead.h"

#include <gtest/gtest.h>
#include <regex>

namespace kovra::listados {
namespace {

class ListadoCliProTest : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        empresa = inst->cadena("DaVav12");
        db::Connection dir(inst->cadena("EmpreKovra"));
        auto persona = [&](const char* nif, const char* ape1, const char* ape2, const char* nom) {
            dir.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_pob) VALUES (?, 0, ?, ?, ?, 'Cádiz')",
                        {std::string(nif), std::string(ape1), std::string(ape2), std::string(nom)});
        };
        persona("B11111111", "ZAPATA", "RUIZ", "ANA");
        persona("B22222222", "ALBA", "PEÑA", "LUIS");
        db::Connection c(empresa);
        auto sub = [&](const char* cta, const char* titulo, const char* nif, const char* alerta) {
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_alerta) VALUES (?, ?, ?, 0, ?)",
                      {std::string(cta), std::string(titulo), std::string(nif), std::string(alerta)});
        };
        sub("43000001", "Cliente con ficha", "B11111111", "");
        sub("43000002", "Cliente sin ficha del directorio", "", "");
        sub("43000003", "Otro cliente", "B22222222", "Moroso");
        sub("40000001", "Proveedor", "", "");
        sub("52300001", "Proveedor de inmovilizado", "", "");
        sub("57200001", "Banco", "", "");
        catalogo = {{"may_cuenta", "Subcuenta", "Subcuenta", 11},
                    {kCampoTitulo, "Nombre completo", "Nombre", 30},
                    {"may_alerta", "Alerta de la subcuenta", "Alerta", 10},
                    {"dirkov.dir_pob", "Población", "Población", 12}};
    }
    std::string empresa;
    std::vector<EntradaCatalogo> catalogo;
};

TEST(ListadoCliProRango, ByKindAndLength)
{
    const auto c = RangoPorTipo("Clientes", 8);
    EXPECT_EQ(c.inicial, "43000000");
    EXPECT_EQ(c.final_, "44099999");
    EXPECT_EQ(c.titulo, "LISTADO DE CLIENTES");
    const auto p = RangoPorTipo("Proveedores", 10);
    EXPECT_EQ(p.inicial, "4000000000");
    EXPECT_EQ(p.final_, "4109999999");
    EXPECT_EQ(p.titulo, "LISTADO DE PROVEEDORES");
}

TEST_P(ListadoCliProTest, ColumnsRangesFiltersAndOrder)
{
    struct Caso {
        const char* nombre;
        std::vector<std::size_t> marcas; // ticking order
        std::string ini, fin;
        bool alertas;
        std::size_t orden;
        std::vector<std::string> lineas;
    } casos[] = {
        {"customers by code, the name column falls back to the title",
         {0, 1},
         "43000000",
         "44099999",
         false,
         0,
         {"43000001    ZAPATA RUIZ ANA", "43000002    Cliente sin ficha del director", "43000003    ALBA PEÑA LUIS"}},
        {"ticking order is the column order; sorted by the name",
         {1, 3, 0},
         "43000000",
         "44099999",
         false,
         0,
         {"ALBA PEÑA LUIS                 Cádiz        43000003", "Cliente sin ficha del director              43000002",
          "ZAPATA RUIZ ANA                Cádiz        43000001"}},
        {"only subaccounts with an alert",
         {0, 2},
         "43000000",
         "44099999",
         true,
         0,
         {"43000003    Moroso"}},
        {"a range reaching 523 lists it; groups outside the list never",
         {0},
         "40000000",
         "59999999",
         false,
         0,
         {"40000001", "43000001", "43000002", "43000003", "52300001"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SeleccionColumnas s(catalogo);
        for (std::size_t m : c.marcas) s.marca(m, true);
        CriteriosCliPro cr;
        cr.cuentaInicial = c.ini;
        cr.cuentaFinal = c.fin;
        cr.soloAlertas = c.alertas;
        cr.ordenacion = c.orden;
        const ListadoLeido l = LeeListado(empresa, s, cr);
        std::vector<std::string> lineas = l.lineas();
        for (auto& x : lineas) x = os::trimmed(x);
        EXPECT_EQ(lineas, c.lineas);
    }
    // A value typed in a range field is a bound value, never SQL.
    SeleccionColumnas s(catalogo);
    s.marca(0, true);
    CriteriosCliPro cr;
    cr.cuentaInicial = "0' OR '1'='1";
    cr.cuentaFinal = "1";
    EXPECT_TRUE(LeeListado(empresa, s, cr).filas.empty());
}

TEST_P(ListadoCliProTest, ToPdfAndToSpreadsheet)
{
    SeleccionColumnas s(catalogo);
    s.marca(0, true);
    s.marca(1, true);
    s.marca(3, true);
    CriteriosCliPro cr;
    cr.cuentaInicial = "43000000";
    cr.cuentaFinal = "44099999";
    cr.titulo = "LISTADO DE CLIENTES";
    cr.fechaListado = db::Date::ymd(2021, 3, 5);
    const ListadoLeido l = LeeListado(empresa, s, cr);
    EXPECT_EQ(l.cabecera, "Subcuenta   Nombre                         Población   ");

    kovra::testing::TempDir dir;
    report::Document doc(InformeCliPro(std::string(KOVRA_LAYOUTS_DIR) + "/LcliproS.json", l, "0012 - Peña, S.L.", cr,
                                       db::Date::ymd(2021, 3, 6)));
    report::writePdf(doc, dir / "clipro.pdf");
    const std::string texto = report::testing::pdfText(dir / "clipro.pdf");
    for (const char* t : {"0012 - Peña, S.L.", "LISTADO DE CLIENTES", "Fecha: 05/03/2021", "Impreso el 06/03/2021",
                          "Cliente sin ficha del director", "3 subcuentas"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    // One line per subaccount, its columns in the ticking order, under the captions.
    EXPECT_TRUE(std::regex_search(texto, std::regex("Subcuenta +Nombre +Población"))) << texto;
    EXPECT_TRUE(std::regex_search(texto, std::regex("43000001 +ZAPATA RUIZ ANA +Cádiz"))) << texto;

    report::escribeHoja(HojaCliPro(l, cr.titulo, "Peña, S.L."), dir / "clipro.xlsx");
    const auto h = report::testing::leeXlsx(dir / "clipro.xlsx");
    EXPECT_EQ(h.celda(0, 0).texto, "LISTADO DE CLIENTES Peña, S.L.");
    EXPECT_EQ(h.celda(1, 2).texto, "POBLACIÓN");
    EXPECT_EQ(h.celda(2, 0).texto, "43000001");
    EXPECT_EQ(h.celda(3, 1).texto, "Cliente sin ficha del directorio") << "a cell is not cut to the line's width";
    EXPECT_EQ(h.celda(4, 1).texto, "ALBA PEÑA LUIS");
    EXPECT_EQ(h.filas.size(), 5u);
}

TEST(ListadoCliProCatalogo, ShippedCatalogueReads)
{
    const auto cat = LeeCatalogo(std::string(KOVRA_CATALOGOS_DIR) + "/cliproKov.ini");
    ASSERT_TRUE(cat.has_value());
    SeleccionColumnas s(*cat);
    bool alerta = false, titulo = false;
    for (std::size_t i = 0; i < cat->size(); ++i) {
        s.marca(i, true);
        alerta = alerta || s.alertaMarcada();
        titulo = titulo || (*cat)[i].campo == kCampoTitulo;
    }
    EXPECT_TRUE(alerta);
    EXPECT_TRUE(titulo);
}

KOVRA_MOTORES(ListadoCliProTest);

} // namespace
} // namespace kovra::listados
