#include "core/dialogs/MutilidadesUi.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace kovra {
namespace {

using ui::ModalRunner;

TEST(EligeCarpeta, ElegidaOCancelada)
{
    testing::TempDir dir;
    const auto carpeta = dir / "Facturas 2021";
    std::filesystem::create_directories(carpeta);
    const auto fichero = dir / "nota.txt";
    testing::writeFile(fichero, "x");

    struct Caso {
        const char* nombre;
        std::filesystem::path eleccion; // empty: the user cancels
        std::string esperado;
    } casos[] = {
        {"folder chosen", carpeta, carpeta.string()},
        {"cancelled", {}, ""},
        {"a file is no folder", fichero, ""},
    };
    for (const auto& c : casos) {
        ModalRunner::expect("EligeCarpeta", [&](QDialog& d) {
            auto& dialogo = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialogo.windowTitle(), "Carpeta de exportación") << c.nombre;
            EXPECT_EQ(dialogo.fileMode(), QFileDialog::Directory) << c.nombre;
            if (c.eleccion.empty()) {
                d.reject();
                return;
            }
            dialogo.setDirectory(QString::fromStdString(c.eleccion.parent_path().string()));
            dialogo.selectFile(QString::fromStdString(c.eleccion.string()));
            // Accept as the button does, without the dialog's own checks.
            d.setResult(QDialog::Accepted);
            d.hide();
        });
        EXPECT_EQ(Mutilidades::EligeCarpeta(nullptr, "Carpeta de exportación", 64, false), c.esperado) << c.nombre;
    }
}

TEST(FormularioCargado, PorNombreSinMayusculas)
{
    auto diario = std::make_unique<QWidget>();
    diario->setObjectName("FrmDiario");
    dialogs::LoadedForms::add(diario.get());

    EXPECT_TRUE(Mutilidades::FormularioCargado("FrmDiario"));
    EXPECT_TRUE(Mutilidades::FormularioCargado("FRMDIARIO"));
    EXPECT_TRUE(Mutilidades::FormularioCargado("frmdiario"));
    EXPECT_FALSE(Mutilidades::FormularioCargado("FrmDiarios"));
    EXPECT_FALSE(Mutilidades::FormularioCargado(""));

    diario.reset();
    EXPECT_FALSE(Mutilidades::FormularioCargado("FrmDiario")) << "a closed window is no longer loaded";
}

// A loaded window with two fields and a grid, active and shown.
class VentanaCargada : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana = std::make_unique<QWidget>();
        ventana->setObjectName("FrmPrueba");
        auto* l = new QVBoxLayout(ventana.get());
        primero = new QLineEdit("uno");
        segundo = new QLineEdit("dos");
        rejilla = new QTableWidget(3, 1);
        l->addWidget(primero);
        l->addWidget(segundo);
        l->addWidget(rejilla);
        dialogs::LoadedForms::add(ventana.get());
        ventana->show();
        ventana->activateWindow();
        QApplication::setActiveWindow(ventana.get());
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> ventana;
    QLineEdit* primero = nullptr;
    QLineEdit* segundo = nullptr;
    QTableWidget* rejilla = nullptr;
};

TEST_F(VentanaCargada, PulsaTabPasaAlCampoSiguiente)
{
    primero->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), primero);
    Mutilidades::PulsaTab();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);
}

TEST_F(VentanaCargada, PulsaArribaSubeUnaFilaDeLaRejilla)
{
    rejilla->setFocus();
    rejilla->setCurrentCell(2, 0);
    QApplication::processEvents();
    Mutilidades::PulsaArriba();
    QApplication::processEvents();
    EXPECT_EQ(rejilla->currentRow(), 1);
}

TEST(ResaltaCampo, SeleccionaYPintaDeCian)
{
    QLineEdit campo("Importe total");
    Mutilidades::ResaltaCampo(&campo);
    EXPECT_EQ(campo.selectedText(), "Importe total");
    EXPECT_EQ(campo.palette().color(QPalette::Base), QColor(192, 255, 255));

    // A control that wraps its line edit.
    QWidget envoltorio;
    auto* interior = new QLineEdit("B12345674", &envoltorio);
    Mutilidades::ResaltaCampo(&envoltorio);
    EXPECT_EQ(interior->selectedText(), "B12345674");
    EXPECT_EQ(interior->palette().color(QPalette::Base), QColor(192, 255, 255));

    Mutilidades::ResaltaCampo(nullptr); // nothing to do, nothing raised
}

} // namespace
} // namespace kovra
