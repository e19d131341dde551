// The company listing window over a real companies database: the catalogue
// from the program folder, ticks, the paper limit at 136 characters, the
// order list, the range check, the drop filter, the worksheet and the grid
// preview, the keys of the combos and the command the company window runs.
// With KOVRA_CAPTURAS naming a folder the window is saved there
// (lgenemp.png).
#include "reports/FrmLgenEmp.h"

#include "core/data/Globales.h"
#include "core/shell/Comandos.h"
#include "core/windows/ModPdfAbridor.h"
#include "platform/db/Connection.h"
#include "platform/os/Paths.h"
#include "platform/ui/Grid.h"
#include "reports/FrmVistaP.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/XlsxRead.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class LgenEmp : public kovra::pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        kovra::CarpetaPrograma = "C:\\zudivir\\DAVAV";
        kovra::EjercicioActual = "2021";
        inst->insertaEmpresa(1, {{"emp_alta", kovra::db::Date::ymd(2015, 2, 1)}});
        inst->insertaEmpresa(2, {{"emp_baja", kovra::db::Date::ymd(2020, 6, 30)}});
        kovra::db::Connection(kovra::CadenaConexionEmpreKovra)
            .execute("INSERT INTO EjerKovra (ejer, emp, Per3031T, Per3032T, Per3033T, Per3034T) VALUES (2021, 1, "
                     "'M', 'M', 'T', 'T')");
        kovra::ModPdf::PonAbridor([this](const std::string& r) {
            abiertos.push_back(r);
            return true;
        });
    }
    void TearDown() override
    {
        kovra::ModPdf::PonAbridor(nullptr);
        // Deleting one window deletes its pop-ups, which are top-level widgets too.
        std::vector<QPointer<QWidget>> vistas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<FrmVistaP*>(w)) vistas.emplace_back(w);
        for (auto& w : vistas) delete w.data();
        PruebaEmpresa::TearDown();
    }
    // The catalogue of the program folder: the shipped one, or these lines.
    void catalogo(const std::string& lineas = {})
    {
        const auto destino = kovra::os::makeFolders(kovra::CarpetaPrograma);
        if (lineas.empty())
            std::filesystem::copy_file(std::string(KOVRA_CATALOGOS_DIR) + "/empreKovra.ini", destino / "empreKovra.ini");
        else
            std::ofstream(destino / "empreKovra.ini") << lineas;
    }
    static void marca(FrmLgenEmp& w, int fila, bool si = true)
    {
        w.LstCampos->item(fila)->setCheckState(si ? Qt::Checked : Qt::Unchecked);
    }
    std::vector<std::string> abiertos;
};

TEST_P(LgenEmp, MissingCatalogueIsToldAndTheWindowCloses)
{
    auto* w = new FrmLgenEmp;
    QPointer<FrmLgenEmp> vivo(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_TRUE(w->FaltaConfiguracion);
    EXPECT_EQ(usuario->mensajes,
              (std::vector<std::string>{"Faltan los datos de configuración para poder sacar el listado"}));
    w->show();
    QTRY_VERIFY(vivo.isNull());
}

TEST_P(LgenEmp, TicksOrderAndThePaperLimit)
{
    // 100 + 1 and 34 + 1 make 136; the third entry adds the 137th character.
    catalogo("[Empresa]\nemp_cod=Código,Cód;100\nNOMBRE=Nombre,Nombre;34\nemp_cif=NIF,NIF;0\nlinea sin partes\n");
    FrmLgenEmp w;
    ASSERT_FALSE(w.FaltaConfiguracion);
    ASSERT_EQ(w.LstCampos->count(), 3) << "a line that is no entry is skipped";
    const auto acciones = w.Zrtool1->actions();
    EXPECT_EQ(acciones[3]->text(), "Exp XLS");
    EXPECT_EQ(acciones[3]->toolTip(), "Exportar datos a Excel");
    EXPECT_FALSE(w.FrRangos->isEnabled());
    for (QAction* a : acciones.mid(0, 4)) EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(w.TctaIni->text(), "1");
    EXPECT_EQ(w.TctaFin->text(), "9999");
    EXPECT_EQ(w.CmbBaja->currentText(), "1 - Todas las empresas");
    EXPECT_EQ(w.Ttit->text(), "LISTADO DE EMPRESAS");

    marca(w, 1);
    marca(w, 0);
    EXPECT_TRUE(w.FrRangos->isEnabled());
    EXPECT_EQ(w.txtLLin->text(), "136");
    EXPECT_EQ(w.CmbOrd->itemText(0), "Nombre") << "ticking order";
    EXPECT_EQ(w.CmbOrd->currentIndex(), 0);
    EXPECT_EQ(w.LstSel->item(0)->text(), "Código") << "catalogue order";
    for (QAction* a : acciones.mid(0, 4)) EXPECT_TRUE(a->isEnabled()) << "136 fits the paper";
    EXPECT_TRUE(w.lblTamano->isHidden());

    marca(w, 2);
    EXPECT_EQ(w.txtLLin->text(), "137");
    EXPECT_FALSE(acciones[0]->isEnabled());
    EXPECT_FALSE(acciones[1]->isEnabled());
    EXPECT_TRUE(acciones[2]->isEnabled());
    EXPECT_TRUE(acciones[3]->isEnabled());
    EXPECT_FALSE(w.lblTamano->isHidden());
    EXPECT_EQ(w.lblTamano->text(),
              "Límite de tamaño maximo alcanzado. Solo podrá hacer vista previa o exportar a excel.");

    // Unticking the first ticked: the order list starts at the next one.
    marca(w, 1, false);
    EXPECT_EQ(w.CmbOrd->count(), 2);
    EXPECT_EQ(w.CmbOrd->itemText(0), "Código");
    for (int i = 0; i < 3; ++i) marca(w, i, false);
    EXPECT_FALSE(w.FrRangos->isEnabled());
    for (QAction* a : acciones.mid(0, 4)) EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(w.lblTamano->isHidden());
}

TEST_P(LgenEmp, RangeCheckFilterWorksheetAndGridPreview)
{
    catalogo();
    FrmLgenEmp w;
    ASSERT_FALSE(w.FaltaConfiguracion);
    const auto fila = [&](const QString& campo) {
        for (int i = 0; i < w.LstCampos->count(); ++i)
            if (w.LstCampos->item(i)->text() == campo) return i;
        ADD_FAILURE() << campo.toStdString();
        return 0;
    };
    marca(w, fila("Código de la empresa"));
    marca(w, fila("Periodos del modelo 303 por trimestre"));
    marca(w, fila("Fecha de baja"));

    // 1 and 9999 need no look-up; any other code must be a company.
    EXPECT_TRUE(w.ValidaRangos(1, true));
    EXPECT_TRUE(usuario->mensajes.empty());
    w.TctaFin->setText("77");
    EXPECT_FALSE(w.ValidaRangos(2, false));
    EXPECT_EQ(usuario->mensajes, (std::vector<std::string>{"La Empresa no Existe"}));
    EXPECT_TRUE(w.TctaFin->text().isEmpty());
    w.TctaFin->setText("77");
    EXPECT_TRUE(w.ExportaHoja().empty()) << "nothing is produced";
    EXPECT_EQ(usuario->mensajes.size(), 2u);
    w.TctaFin->setText("2");
    EXPECT_TRUE(w.ValidaRangos(2, false));

    const std::string fichero = w.ExportaHoja();
    ASSERT_FALSE(fichero.empty());
    EXPECT_EQ(std::filesystem::path(fichero), kovra::os::resolvePath("C:\\zudivir") / "LISTADO DE EMPRESAS.xlsx");
    EXPECT_EQ(abiertos, (std::vector<std::string>{fichero}));
    auto h = kovra::report::testing::leeXlsx(fichero);
    const std::vector<std::string> titulos{"Cód.", "1T303", "2T303", "3T303", "4T303", "Baja"};
    for (std::size_t k = 0; k < titulos.size(); ++k) EXPECT_EQ(h.celda(0, static_cast<int>(k)).texto, titulos[k]);
    EXPECT_EQ(h.celda(1, 0).numero, 1);
    EXPECT_EQ(h.celda(1, 1).texto, "M");
    EXPECT_EQ(h.celda(1, 3).texto, "T");
    EXPECT_EQ(h.celda(2, 5).numero, kovra::db::Date::ymd(2020, 6, 30).serial()) << "a date cell";
    EXPECT_EQ(h.celda(2, 5).formato, "dd/mm/yyyy");
    EXPECT_TRUE(h.celda(0, 0).negrita);
    EXPECT_EQ(h.filas.size(), 3u);

    // Only the companies dropped before the open year, under another title.
    w.CmbBaja->setCurrentIndex(2);
    w.Ttit->setText("BAJAS");
    const std::string bajas = w.ExportaHoja();
    h = kovra::report::testing::leeXlsx(bajas);
    EXPECT_EQ(std::filesystem::path(bajas).filename(), "BAJAS.xlsx");
    ASSERT_EQ(h.filas.size(), 2u);
    EXPECT_EQ(h.celda(1, 0).numero, 2);

    // An empty title still names a file.
    w.Ttit->clear();
    EXPECT_EQ(std::filesystem::path(w.ExportaHoja()).filename(), "listado.xlsx");

    // The grid preview: the fixed-width lines in a fixed-pitch font.
    w.CmbBaja->setCurrentIndex(0);
    w.Ttit->setText("LISTADO DE EMPRESAS");
    w.GeneraListado("V");
    FrmVistaP* vista = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<FrmVistaP*>(x)) vista = v;
    ASSERT_NE(vista, nullptr);
    EXPECT_EQ(vista->windowTitle(), "LISTADO DE EMPRESAS");
    ASSERT_EQ(vista->GVistaP->rowCount(), 2);
    EXPECT_EQ(kovra::db::toText(vista->GVistaP->value(0, 0)).substr(0, 24), "1    M     M     T     T");

    // Nothing in the range: told, nothing shown.
    w.TctaIni->setText("2");
    w.TctaFin->setText("2");
    w.CmbBaja->setCurrentIndex(1);
    usuario->mensajes.clear();
    w.GeneraListado("V");
    EXPECT_EQ(usuario->mensajes, (std::vector<std::string>{"No existen datos para el listado"}));

    if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) {
        w.resize(720, 600);
        w.show();
        QApplication::processEvents();
        w.grab().save(QString("%1/lgenemp.png").arg(carpeta));
    }
}

TEST_P(LgenEmp, ComboKeysAndTheCompanyWindowCommand)
{
    catalogo();
    {
        FrmLgenEmp w;
        w.show();
        QApplication::setActiveWindow(&w);
        marca(w, 0);
        marca(w, 1);
        w.CmbBaja->setFocus();
        QTest::keyClick(w.CmbBaja, Qt::Key_Down);
        EXPECT_EQ(w.CmbBaja->currentIndex(), 0) << "arrows never change the choice";
        QTest::keyClick(w.CmbBaja, Qt::Key_Return);
        EXPECT_TRUE(w.Ttit->hasFocus());
        w.CmbBaja->setFocus();
        QTest::keyClick(w.CmbBaja, Qt::Key_Up);
        EXPECT_TRUE(w.CmbOrd->hasFocus());
        QTest::keyClick(w.CmbOrd, Qt::Key_End);
        EXPECT_EQ(w.CmbOrd->currentIndex(), 0);
        QTest::keyClick(w.CmbOrd, Qt::Key_Return);
        EXPECT_TRUE(w.CmbBaja->hasFocus());
        w.CmbOrd->setFocus();
        QTest::keyClick(w.CmbOrd, Qt::Key_Up);
        EXPECT_TRUE(w.TctaFin->hasFocus());
        // Enter on a code that does not check keeps the focus there.
        w.TctaFin->setText("55");
        QTest::keyClick(w.TctaFin, Qt::Key_Return);
        EXPECT_TRUE(w.TctaFin->hasFocus());
        EXPECT_EQ(usuario->mensajes.back(), "La Empresa no Existe");
    }

    // The company window's "Listar" runs this command.
    EXPECT_FALSE(kovra::Comandos::Disponible("FrmLgenEmp"));
    FrmLgenEmp::Registra();
    ASSERT_TRUE(kovra::Comandos::Ejecuta("FrmLgenEmp"));
    QPointer<QWidget> abierta;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->objectName() == "FrmLgenEmp" && x->isVisible()) abierta = x;
    ASSERT_FALSE(abierta.isNull());
    ASSERT_TRUE(kovra::Comandos::Ejecuta("FrmLgenEmp")) << "a second run brings the same window forward";
    int abiertas = 0;
    for (QWidget* x : QApplication::topLevelWidgets()) abiertas += x->objectName() == "FrmLgenEmp" && x->isVisible();
    EXPECT_EQ(abiertas, 1);
    QTest::keyClick(abierta, Qt::Key_Escape);
    QTRY_VERIFY(abierta.isNull());
    FrmLgenEmp::Quita();
    EXPECT_FALSE(kovra::Comandos::Disponible("FrmLgenEmp"));
}

KOVRA_MOTORES(LgenEmp);

} // namespace
