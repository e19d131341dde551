// The invoice document folder chooser and the setting it stores.
#include "core/windows/frmSelRuta.h"

#include "core/tests/InstalacionDePruebas.h"
#include "platform/ui/txtLetras2.h"

#include <QFileDialog>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

class CarpetaFacturas : public ::testing::Test {
protected:
    void SetUp() override { CarpetaDatos = inst.datos(); }
    std::string guardada() { return FicIni::LeerIni("General", "RutaConf", "C:\\zudivir\\Kovra.ini"); }
    void intro(frmSelRuta& w, const QString& texto)
    {
        w.txtCarpeta()->setText(texto);
        w.Intro();
    }

    pruebas::InstalacionDePruebas inst;
    kovra::testing::TempDir carpeta;
    QStringList mensajes;
};

} // namespace

TEST_F(CarpetaFacturas, StoresAnExistingFolderExactlyAsTyped)
{
    EXPECT_EQ(frmSelRuta::FicheroAjustes(), "C:\\zudivir\\Kovra.ini");
    {
        frmSelRuta w;
        EXPECT_EQ(w.txtCarpeta()->text(), QString()) << "nothing stored yet";
        w.show();
        const QString tecleada = QString::fromStdString(carpeta.path().string()) + "/";
        intro(w, tecleada);
        EXPECT_EQ(w.Miruta, tecleada);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(guardada(), tecleada.toStdString()) << "no separator added or removed";
    }
    frmSelRuta otra;
    EXPECT_EQ(otra.txtCarpeta()->text().toStdString(), carpeta.path().string() + "/");
}

TEST_F(CarpetaFacturas, AMissingFolderIsRefused)
{
    FicIni::GrabarIni("General", "RutaConf", "/antes", "C:\\zudivir\\Kovra.ini");
    frmSelRuta w;
    w.show();
    pruebas::esperaMensaje(mensajes);
    intro(w, "/no/existe/esta/carpeta");
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("La ruta especificada no existe.")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtCarpeta()->text(), QString());
    EXPECT_EQ(guardada(), "/antes");
}

TEST_F(CarpetaFacturas, EnterInAnEmptyBoxOpensThePicker)
{
    {
        frmSelRuta w;
        w.show();
        ModalRunner::expect("EligeCarpeta", [](QDialog& d) { d.reject(); });
        intro(w, "");
        EXPECT_EQ(w.Miruta, QString()) << "a cancelled picker chooses nothing";
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(guardada(), "");
    }
    frmSelRuta w;
    w.show();
    const QString elegida = QString::fromStdString(carpeta.path().string());
    ModalRunner::expect("EligeCarpeta", [&elegida](QDialog& d) {
        auto& f = static_cast<QFileDialog&>(d);
        f.setDirectory(elegida);
        f.selectFile(elegida);
        static_cast<QDialog&>(f).accept();
    });
    intro(w, "");
    EXPECT_EQ(w.Miruta, elegida);
    EXPECT_EQ(guardada(), elegida.toStdString());
}

TEST_F(CarpetaFacturas, EscapeStoresNothing)
{
    frmSelRuta w;
    w.show();
    w.txtCarpeta()->setText(QString::fromStdString(carpeta.path().string()));
    static_cast<QDialog&>(w).reject();
    EXPECT_EQ(w.Miruta, QString());
    EXPECT_EQ(guardada(), "");
}
