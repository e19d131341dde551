// The concepts window: adding with the proposed code, the code to create
// that closes the window, modifying, the refusals through the scripted user,
// Escape's order of precedence, the filter bar, and the template set.
#include "journal/window/Frmconce.h"

#include "core/data/Globales.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/GridPrint.h"
#include "platform/ui/ModalRunner.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/PdfText.h"
#include "testing/TestSupport.h"

#include <QDialog>
#include <QPrinter>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace kovra {
namespace {

using journal::Frmconce;

class VentanaConceptos : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->insertaEmpresa(12);
        inst->creaBaseEmpresa(12);
        antes = CadenaConexionEmpresa;
        CadenaConexionEmpresa = inst->cadena(db::companyDatabase(12));
    }
    void TearDown() override
    {
        if (!IsSkipped()) CadenaConexionEmpresa = antes;
        PruebaEmpresa::TearDown();
    }
    std::int64_t filas(const std::string& cadena) { return inst->cuenta(cadena, "SELECT COUNT(*) FROM concecta"); }
    std::string antes;
};

TEST_P(VentanaConceptos, AddModifyRefuseAndEscape)
{
    Frmconce w;
    w.show();
    EXPECT_FALSE(w.Lbltipo()->isVisible());
    EXPECT_FALSE(w.Toolbar()->modificar()) << "browsing an empty list";
    QTest::keyClick(w.Grid(), Qt::Key_Insert);
    ASSERT_TRUE(w.FraDat()->isVisible());
    EXPECT_EQ(w.Tcod()->text(), "1") << "an empty table proposes 1";
    EXPECT_TRUE(w.Tcod()->isEnabled());
    EXPECT_EQ(w.Tesp()->text(), "N");
    EXPECT_FALSE(w.Grid()->isEnabled());
    w.Tnom()->setText("Factura proveedor");
    w.Tesp()->setText("S");
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_FALSE(w.FraDat()->isVisible());
    EXPECT_EQ(w.Grid()->rowCount(), 1);
    EXPECT_EQ(w.Grid()->text(0, 1), "Factura proveedor");
    EXPECT_FALSE(w.Grid()->text(0, 2).isEmpty()) << "the pause mark shows";

    // Code 0, a code in use and a blank text are refused; the panel stays.
    w.Anadir();
    struct Caso {
        const char* codigo;
        const char* texto;
        const char* mensaje;
    } casos[] = {{"0", "Cero", "No se puede utilizar el concepto 0"},
                 {"1", "Repetido", "No se puede añadir el concepto: 1 ya existe"},
                 {"2", "  ", "La descripción no puede estar en blanco"}};
    for (const auto& c : casos) {
        usuario->olvida();
        w.Tcod()->setText(c.codigo);
        w.Tnom()->setText(c.texto);
        EXPECT_FALSE(w.Grabar());
        EXPECT_EQ(usuario->ultimo(), c.mensaje);
        EXPECT_TRUE(w.FraDat()->isVisible());
    }
    // Escape cancels the edit, then clears the filter bar, then closes.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.FraDat()->isVisible());
    EXPECT_EQ(filas(CadenaConexionEmpresa), 1);
    w.Grid()->setRow(0);
    w.Modificar();
    EXPECT_FALSE(w.Tcod()->isEnabled()) << "the code of a concept is kept";
    w.Tnom()->setText("Factura de proveedor");
    EXPECT_TRUE(w.Grabar());
    EXPECT_EQ(w.Grid()->text(0, 1), "Factura de proveedor");
    // Printed through the shared grid printer, to a PDF read back.
    kovra::testing::TempDir dir;
    const auto pdf = dir.path() / "conceptos.pdf";
    w.Grid()->printInfo().printer().setOutputFormat(QPrinter::PdfFormat);
    w.Grid()->printInfo().printer().setOutputFileName(QString::fromStdString(pdf.string()));
    ui::ModalRunner::expect("GridPageSetup", [](QDialog& d) { d.accept(); });
    w.Imprimir(false);
    const std::string texto = kovra::report::testing::pdfText(pdf);
    EXPECT_NE(texto.find("MANTENIMIENTO DE CONCEPTOS"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Factura de proveedor"), std::string::npos) << texto;
    w.Filtro();
    EXPECT_TRUE(w.Grid()->filterBar());
    w.Grid()->column(1).setFilterText("zz");
    w.Carga(0);
    EXPECT_EQ(w.Grid()->rowCount(), 0);
    w.Cerrar();
    EXPECT_FALSE(w.Grid()->filterBar());
    EXPECT_EQ(w.Grid()->rowCount(), 1);
    EXPECT_TRUE(w.isVisible());
    w.Cerrar();
    EXPECT_FALSE(w.isVisible());
}

TEST_P(VentanaConceptos, CodeToCreateClosesAfterSavingAndTemplateSet)
{
    {
        Frmconce w;
        w.CodCrear = 7;
        w.show();
        ASSERT_TRUE(w.FraDat()->isVisible()) << "opens adding";
        EXPECT_EQ(w.Tcod()->text(), "7");
        EXPECT_FALSE(w.Tcod()->isEnabled());
        w.Tnom()->setText("Pago nomina");
        EXPECT_TRUE(w.Grabar());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT COUNT(*) FROM concecta WHERE con_cod = 7"), 1);
    }
    {
        Frmconce w;
        w.CodCrear = 8;
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "Escape closes without saving";
        EXPECT_EQ(filas(CadenaConexionEmpresa), 1);
    }
    Frmconce t;
    t.EsTipo = true;
    t.show();
    EXPECT_TRUE(t.Lbltipo()->isVisible());
    t.Anadir();
    t.Tnom()->setText("Concepto tipo");
    EXPECT_TRUE(t.Grabar());
    EXPECT_EQ(filas(CadenaConexionEmpreKovra), 1);
    EXPECT_EQ(filas(CadenaConexionEmpresa), 1);
}

} // namespace

KOVRA_MOTORES(VentanaConceptos);

} // namespace kovra
