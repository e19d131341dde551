#include "core/windows/FrmErrorPortal.h"

#include "platform/os/Paths.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using ui::ModalRunner;

// A stand-in program that leaves its arguments in `marca`.
void programaDePrueba(const fs::path& ruta, const fs::path& marca)
{
    testing::writeFile(ruta, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + marca.string() + "'\n");
    fs::permissions(ruta, fs::perms::owner_all);
}

// A started program runs on its own; a loaded machine may take seconds to start it.
bool esperaFichero(const fs::path& f)
{
    for (int i = 0; i < 1000 && !fs::exists(f); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(f);
}

void pulsa(QWidget* w)
{
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &suelta);
}

TEST(FrmErrorPortal, TextosYMetodos)
{
    FrmErrorPortal frm;
    EXPECT_EQ(frm.windowTitle(), "Version Obsoleta");
    auto* metodo = frm.findChild<QComboBox*>("CmbMetodo");
    auto* ayuda = frm.findChild<QLabel*>("LblAyuda");
    ASSERT_TRUE(metodo && ayuda);
    EXPECT_EQ(metodo->count(), 2);
    EXPECT_EQ(metodo->currentIndex(), 0) << "the first entry is selected on loading";
    EXPECT_EQ(ayuda->text(), "Para actualizar desde el programa, utilice la opción actualizador del menú del propio "
                             "gestor de aplicaciones");
    metodo->setCurrentIndex(1);
    EXPECT_EQ(ayuda->text(),
              "Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que debe cerrar el programa)");
}

TEST(FrmErrorPortal, LaAyudaSoloAbreLaDescargaDesdeLaWeb)
{
    testing::TempDir dir;
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    const fs::path abierto = dir / "abierto.txt";
    programaDePrueba(bin / "xdg-open", abierto);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    FrmErrorPortal frm;
    auto* ayuda = frm.findChild<QLabel*>("LblAyuda");
    pulsa(ayuda);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(abierto)) << "with the first entry the click does nothing";

    frm.findChild<QComboBox*>("CmbMetodo")->setCurrentIndex(1);
    pulsa(ayuda);
    const bool abre = esperaFichero(abierto);
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(abre);
    EXPECT_EQ(testing::readFile(abierto), FrmErrorPortal::DireccionDescarga() + "\n");
}

TEST(FrmErrorPortal, AceptarArrancaElGestor)
{
    testing::TempDir dir;
    os::ScopedInstallation instalacion{os::Installation(dir.path())};
    os::makeFolders("C:\\zudivir");
    const fs::path marca = dir / "arrancado.txt";
    programaDePrueba(dir / "zudivir" / "VarnelE.exe", marca);

    FrmErrorPortal frm;
    frm.RutaAplicacion = "C:\\zudivir";
    ModalRunner::expect("FrmErrorPortal", [](QDialog& d) { ModalRunner::click(d, "CmdAceptar"); });
    EXPECT_EQ(ModalRunner::exec(frm), QDialog::Accepted);
    EXPECT_TRUE(esperaFichero(marca)) << "the launcher was started";

    // Without the launcher's program nothing is started and nothing is said.
    FrmErrorPortal otro;
    otro.RutaAplicacion = "C:\\noexiste";
    ModalRunner::expect("FrmErrorPortal", [](QDialog& d) { ModalRunner::click(d, "CmdAceptar"); });
    EXPECT_EQ(ModalRunner::exec(otro), QDialog::Accepted);
}

} // namespace
} // namespace kovra
