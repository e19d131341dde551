// The customers and suppliers listing window over a real company: the
// catalogue from the program folder, ticks and the paper limit, the range by
// kind, the worksheet in the export folder.
#include "reports/FrmLGenInf.h"

#include "core/dialogs/FrmVerCalen.h"
#include "platform/ui/ModalRunner.h"

#include "core/data/Globales.h"
#include "core/windows/ModPdfAbridor.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/XlsxRead.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class LGenInf : public kovra::pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        kovra::CodEmpresa = 12;
        kovra::NomEmpresa = "Peña, S.L.";
        kovra::NivelSubcuenta = 8;
        kovra::CarpetaPrograma = "C:\\zudivir\\DAVAV";
        kovra::CadenaConexionEmpresa = inst->cadena("DaVav12");
        kovra::db::Connection c(kovra::CadenaConexionEmpresa);
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('43000001', 'Cliente uno', '', 0)");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('40000001', 'Proveedor', '', 0)");
        kovra::ModPdf::PonAbridor([this](const std::string& r) {
            abiertos.push_back(r);
            return true;
        });
    }
    void TearDown() override
    {
        kovra::ModPdf::PonAbridor(nullptr);
        PruebaEmpresa::TearDown();
    }
    void copiaCatalogo()
    {
        const auto destino = kovra::os::makeFolders(kovra::CarpetaPrograma);
        std::filesystem::copy_file(std::string(KOVRA_CATALOGOS_DIR) + "/cliproKov.ini", destino / "cliproKov.ini");
    }
    void marca(FrmLGenInf& w, int fila) { w.LstCampos->item(fila)->setCheckState(Qt::Checked); }
    std::vector<std::string> abiertos;
};

TEST_P(LGenInf, MissingCatalogueIsToldAndTheWindowGoes)
{
    FrmLGenInf w;
    EXPECT_TRUE(w.FaltaConfiguracion);
    EXPECT_EQ(usuario->mensajes, (std::vector<std::string>{"Faltan los datos de configuración para poder sacar el listado"}));
}

TEST_P(LGenInf, TicksPaperLimitRangeAndWorksheet)
{
    copiaCatalogo();
    FrmLGenInf w;
    ASSERT_FALSE(w.FaltaConfiguracion);
    const auto acciones = w.Zrtool1->actions();
    EXPECT_FALSE(w.FrRangos->isEnabled());
    for (QAction* a : acciones.mid(0, 4)) EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(w.TctaIni->text(), "43000000");
    EXPECT_EQ(w.TctaFin->text(), "44099999");
    EXPECT_EQ(w.Ttit->text(), "LISTADO DE CLIENTES");

    marca(w, 1); // TITULO, 30
    marca(w, 0); // may_cuenta, 11
    EXPECT_TRUE(w.FrRangos->isEnabled());
    EXPECT_EQ(w.txtLLin->text(), "43");
    EXPECT_EQ(w.CmbOrd->itemText(0).toStdString(), "Nombre completo o título de la subcuenta") << "ticking order";
    EXPECT_EQ(w.LstSel->item(0)->text(), "Subcuenta") << "catalogue order";
    for (QAction* a : acciones.mid(0, 4)) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(w.lblTamano->isHidden());
    // Past 136 characters only the grid preview and the worksheet stay.
    for (int i = 2; i < w.LstCampos->count(); ++i) marca(w, i);
    EXPECT_GT(w.txtLLin->text().toInt(), 136);
    EXPECT_FALSE(acciones[0]->isEnabled());
    EXPECT_FALSE(acciones[1]->isEnabled());
    EXPECT_TRUE(acciones[2]->isEnabled());
    EXPECT_TRUE(acciones[3]->isEnabled());
    EXPECT_FALSE(w.lblTamano->isHidden());
    EXPECT_FALSE(w.chkAlerta->isHidden()) << "the alert entry is ticked";

    const std::string fichero = w.ExportaHoja();
    ASSERT_FALSE(fichero.empty());
    EXPECT_EQ(std::filesystem::path(fichero), kovra::os::resolvePath("C:\\zudivir") / "LISTADO DE CLIENTES.xlsx");
    EXPECT_EQ(abiertos, (std::vector<std::string>{fichero}));
    const auto h = kovra::report::testing::leeXlsx(fichero);
    EXPECT_EQ(h.celda(0, 0).texto, "LISTADO DE CLIENTES Peña, S.L.");
    EXPECT_EQ(h.celda(1, 0).texto, "NOMBRE");
    EXPECT_EQ(h.celda(2, 0).texto, "Cliente uno");
    EXPECT_EQ(h.celda(2, 1).texto, "43000001");
    EXPECT_EQ(h.filas.size(), 3u) << "only customers";

    w.CmbTip->setCurrentIndex(1);
    EXPECT_EQ(w.TctaIni->text(), "40000000");
    EXPECT_EQ(w.TctaFin->text(), "41099999");
    EXPECT_EQ(w.Ttit->text(), "LISTADO DE PROVEEDORES");

    // Unticking everything closes the frame and the four outputs, and unticks the alert box.
    w.chkAlerta->setChecked(true);
    for (int i = 0; i < w.LstCampos->count(); ++i) w.LstCampos->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(w.FrRangos->isEnabled());
    for (QAction* a : acciones.mid(0, 4)) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w.chkAlerta->isChecked());
    EXPECT_TRUE(w.lblTamano->isHidden());
}

TEST_P(LGenInf, RangeCheckKeysAndCalendar)
{
    copiaCatalogo();
    FrmLGenInf w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.LstCampos->item(0)->setCheckState(Qt::Checked);
    w.LstCampos->item(1)->setCheckState(Qt::Checked);

    // Enter in the kind goes to the first subaccount, which expands a typed number.
    w.CmbTip->setFocus();
    QTest::keyClick(w.CmbTip, Qt::Key_Down);
    EXPECT_EQ(w.CmbTip->currentIndex(), 0) << "arrows never change the choice";
    QTest::keyClick(w.CmbTip, Qt::Key_Return);
    EXPECT_TRUE(w.TctaIni->hasFocus());
    w.TctaIni->setText("43.1");
    QTest::keyClick(w.TctaIni, Qt::Key_Return);
    EXPECT_EQ(w.TctaIni->text(), "43000001");
    EXPECT_TRUE(w.TctaFin->hasFocus());
    // A number outside the customer and supplier groups does not check.
    w.TctaFin->setText("57.1");
    QTest::keyClick(w.TctaFin, Qt::Key_Return);
    EXPECT_TRUE(w.TctaFin->hasFocus());
    EXPECT_TRUE(w.TctaFin->text().isEmpty());
    EXPECT_FALSE(usuario->mensajes.empty());
    w.TctaFin->setText("44099999");
    QTest::keyClick(w.TctaFin, Qt::Key_Return);
    EXPECT_TRUE(w.CmbOrd->hasFocus());
    QTest::keyClick(w.CmbOrd, Qt::Key_Return);
    EXPECT_TRUE(w.Ttit->hasFocus());
    w.CmbOrd->setFocus();
    QTest::keyClick(w.CmbOrd, Qt::Key_Up);
    EXPECT_TRUE(w.TctaFin->hasFocus());

    // The calendar writes the chosen day into the listing date.
    FrmVerCalen::fijaHoy(QDate(2021, 3, 1));
    kovra::ui::ModalRunner::expect("FrmVerCalen", [](QDialog& d) {
        auto& c = static_cast<FrmVerCalen&>(d);
        const QPoint p = c.celdaDia(15);
        c.rejilla()->setCurrentCell(p.y(), p.x());
        c.acepta();
    });
    w.ImgCalendario->click();
    FrmVerCalen::fijaHoy(QDate());
    EXPECT_EQ(w.TxtFechaListado->text(), "15/03/2021");
    EXPECT_TRUE(w.TxtFechaListado->hasFocus());
}

KOVRA_MOTORES(LGenInf);

} // namespace
