// The search window over a real directory: Enter with nothing typed, a short
// text, a search whose list the user answers, and Esc.
#include "accounts/directory/Seleccion.h"
#include "accounts/directory/window/FrmBusCli.h"
#include "accounts/directory/window/VentanasDirectorio.h"
#include "core/data/AperturaVentanas.h"
#include "testing/InstalacionCuentas.h"
#include "core/dialogs/FElegir.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kovra;
using kovra::ui::ModalRunner;
using pruebas::Motor;

namespace {

class BusCli : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<pruebas::InstalacionCuentas>(GetParam());
        for (const auto& [nif, ape1, tel] : {std::tuple{"B12345674", "FERRETERIA PEÑA SL", "913000000"},
                                             std::tuple{"12345678Z", "PEÑALVER", "986111222"}})
            pruebas::InstalacionCuentas::ejecuta(
                inst->empreKovra(),
                "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_tel, dir_Pais, dir_Baja) VALUES (?, 0, ?, ?, "
                "'ES', 'N')",
                {std::string(nif), std::string(ape1), std::string(tel)});
        directorio::InstalaVentanas();
    }
    void TearDown() override
    {
        directorio::InstalaSelector({});
        Ventanas::Quita("frmBusCli");
        Ventanas::Quita("frmMDirCo");
        Ventanas::Quita("frmDirKov");
        Ventanas::Quita("Frmdatcli");
    }
    static void tecla(FrmBusCli& f, int k)
    {
        auto* t = f.findChild<QLineEdit*>("txtNif");
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &e);
    }
    static void escribe(FrmBusCli& f, const QString& s) { f.findChild<QLineEdit*>("txtNif")->setText(s); }

    pruebas::UsuarioRespuestas usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<pruebas::InstalacionCuentas> inst;
};

TEST_P(BusCli, SearchChooseAndLeave)
{
    FrmBusCli f;
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Escriba el nombre, N.I.F., Telefono, Población... del dato a buscar."));
    tecla(f, Qt::Key_Return);
    EXPECT_EQ(usuario.ultimo(), "Para realizar la búsqueda debe filtrar por algún valor.");

    // The list shows the matches ordered by NIF; the user takes the second.
    escribe(f, QString::fromUtf8("peña"));
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& e = static_cast<FElegir&>(d);
        ASSERT_EQ(e.grid().rowCount(), 2);
        EXPECT_EQ(e.Cabecera, "Selección de Nif/Cif");
        int fila = -1;
        for (int i = 0; i < 2; ++i)
            if (db::toText(e.grid().value(i, 0)) == "B12345674") fila = i;
        ASSERT_GE(fila, 0);
        e.grid().setRow(fila);
        ModalRunner::click(d, "Cmdcopiar");
    });
    tecla(f, Qt::Key_Return);
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(f.MNif, "B12345674");
    EXPECT_EQ(f.Mndir, "0");
    EXPECT_EQ(f.MPais, "ES");
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Esc leaves with nothing chosen.
    FrmBusCli g;
    escribe(g, "algo");
    tecla(g, Qt::Key_Escape);
    EXPECT_EQ(g.MNif, "");
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_P(BusCli, OpenedThroughTheWindowRegistry)
{
    ModalRunner::expect("frmBusCli", [](QDialog& d) {
        auto* t = d.findChild<QLineEdit*>("txtNif");
        t->setText("986111222");
        ModalRunner::expect("FElegir", [](QDialog& e) {
            static_cast<FElegir&>(e).grid().setRow(0);
            ModalRunner::click(e, "Cmdcopiar");
        });
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &k);
    });
    Ventanas::Propiedades p;
    ASSERT_TRUE(Ventanas::Muestra("frmBusCli", p));
    EXPECT_EQ(p["MNif"], "12345678Z");
    EXPECT_EQ(p["Mndir"], "0");
}

KOVRA_MOTORES(BusCli);

} // namespace
