// The main window: its toolbars and panels, the command registry behind
// them, the closing routine and the launcher's application lock.
#include "core/shell/Frmini1.h"

#include "core/shell/Comandos.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/tests/InstalacionDePruebas.h"
#include "platform/os/Process.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        CarpetaPrograma = os::installation().programFolder();
        principal = Frmini1::carga();
        principal->show();
    }
    void TearDown() override { pruebas::limpiaEstado(); }

    // A child window loaded over the main window, as the chooser is.
    QPointer<QWidget> hija()
    {
        auto* w = new QWidget;
        w->setObjectName("FElegirEmpresa");
        principal->AnadeHija(w);
        dialogs::LoadedForms::add(w);
        return w;
    }

    pruebas::InstalacionDePruebas inst;
    QPointer<Frmini1> principal;
    QStringList mensajes;
};

} // namespace

TEST_F(VentanaPrincipal, ChooserAndCompanyStates)
{
    CodUsuario = "002";
    NomUsuario = "Ana";
    principal->EstadoSinEmpresa();
    EXPECT_TRUE(principal->BandaVisible(2));
    EXPECT_FALSE(principal->BandaVisible(1));
    EXPECT_EQ(principal->Panel(4), QString());
    EXPECT_EQ(principal->Panel(5), QStringLiteral("Usuario: 002 - Ana"));
    for (int i : {1, 3, 5, 6}) EXPECT_TRUE(principal->BotonVisible(Frmini1::Barra3, i)) << i;
    EXPECT_FALSE(principal->BotonVisible(Frmini1::Barra3, 4)) << "no calculator without a company";

    principal->EstadoEmpresa(QStringLiteral("ALFA SL"), 12);
    EXPECT_EQ(principal->Panel(4), QStringLiteral("ALFA SL - 12"));
    EXPECT_TRUE(principal->BandaVisible(1));
    EXPECT_FALSE(principal->BandaVisible(2));
    for (int i : {1, 6}) EXPECT_FALSE(principal->BotonVisible(Frmini1::Barra3, i)) << i;
    for (int i : {3, 4, 5}) EXPECT_TRUE(principal->BotonVisible(Frmini1::Barra3, i)) << i;

    EXPECT_EQ(principal->Boton(Frmini1::Barra1, 6)->toolTip(), QStringLiteral("Extractos"));
    EXPECT_EQ(principal->Boton(Frmini1::Barra6, 1)->toolTip(), QStringLiteral("Entrar en la empresa seleccionada"));
    EXPECT_EQ(principal->Boton(Frmini1::Barra1, 4), nullptr) << "a separator";
    EXPECT_EQ(principal->Boton(Frmini1::Barra1, 18)->toolTip(), QString()) << "the document manager has a picture only";
}

TEST_F(VentanaPrincipal, ButtonsAndMenusFollowTheRegistry)
{
    const QString id = QStringLiteral("Frmdiario.mnuconext_Click");
    QAction* boton = principal->Boton(Frmini1::Barra1, 6);
    auto* menu = principal->menuBar()->findChild<QAction*>(QStringLiteral("mnu_") + id);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(boton->isEnabled()) << "the journal window is not built here";
    EXPECT_FALSE(menu->isEnabled());

    int veces = 0;
    Comandos::Registra(id, [&veces] { ++veces; });
    EXPECT_TRUE(boton->isEnabled());
    EXPECT_TRUE(menu->isEnabled());
    principal->MuestraBanda(1, true);
    principal->PulsaBoton(Frmini1::Barra1, 6);
    menu->trigger();
    EXPECT_EQ(veces, 2);

    Comandos::Quita(id);
    EXPECT_FALSE(boton->isEnabled());
    principal->PulsaBoton(Frmini1::Barra1, 6);
    EXPECT_EQ(veces, 2);

    // A command declared later appears in its menu, disabled until it works.
    Comandos::Declara(QStringLiteral("Prueba.Nueva"), QStringLiteral("&Utilidades"), QStringLiteral("Nueva"));
    auto* nueva = principal->menuBar()->findChild<QAction*>(QStringLiteral("mnu_Prueba.Nueva"));
    ASSERT_TRUE(nueva);
    EXPECT_FALSE(nueva->isEnabled());
}

TEST_F(VentanaPrincipal, NoticesButtonShowsTheOpenCompanysNotices)
{
    std::vector<std::pair<bool, std::string>> llamadas;
    MMain::enganches().MuestraAvisos = [&](bool mostrar, const std::string& cod) { llamadas.emplace_back(mostrar, cod); };
    principal->EstadoSinEmpresa();
    principal->PulsaBoton(Frmini1::Barra3, 3);
    CodEmpresa = 12;
    principal->EstadoEmpresa(QStringLiteral("ALFA SL"), 12);
    principal->PulsaBoton(Frmini1::Barra3, 3);
    EXPECT_EQ(llamadas, (std::vector<std::pair<bool, std::string>>{{false, ""}, {false, "12"}}));
}

TEST_F(VentanaPrincipal, ClosingWithOnlyTheMainWindowAsksNothing)
{
    inst.ponGestor();
    SinEmpresaInicial = true;
    principal->close();
    pruebas::descargaPendientes();
    EXPECT_TRUE(principal.isNull());
    EXPECT_FALSE(inst.gestorIniciado(std::chrono::milliseconds(300))) << "no other program is brought forward";
}

TEST_F(VentanaPrincipal, ClosingFromTheChooserAsksAndNoKeepsEverything)
{
    SinEmpresaInicial = true;
    QPointer<QWidget> selector = hija();
    pruebas::esperaMensaje(mensajes, 7);
    principal->close();
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("¿ Desea cerrar la aplicación ?")});
    pruebas::descargaPendientes();
    ASSERT_FALSE(principal.isNull());
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(selector.isNull());

    pruebas::esperaMensaje(mensajes, 6);
    int cancelar = 0;
    principal->MDIForm_QueryUnload(cancelar, 0);
    EXPECT_EQ(cancelar, 0);
    pruebas::descargaPendientes();
    EXPECT_TRUE(principal.isNull());
    EXPECT_TRUE(selector.isNull());
}

TEST_F(VentanaPrincipal, ARunThatNamedACompanyClosesWithoutAskingAndHandsBack)
{
    inst.ponGestor();
    SinEmpresaInicial = false;
    hija();
    principal->close();
    pruebas::descargaPendientes();
    EXPECT_TRUE(principal.isNull());
    EXPECT_TRUE(inst.gestorIniciado()) << "the launcher is started when it is not running";
}

TEST_F(VentanaPrincipal, ApplicationLock)
{
    struct Caso {
        const char* nombre;
        std::string valor;
        bool bloqueada;
    };
    const Caso casos[] = {
        {"sin clave", "", false},
        {"S sin codificar", "S", false},
        {"libre", ModEncrP::Encripta("N"), false},
        {"bloqueada", ModEncrP::Encripta("S"), true},
    };
    for (const Caso& c : casos) {
        inst.ponIni(MMain::FicheroIniZraBloqueo(CarpetaPrograma), "BloqueoApli", c.valor);
        principal->showNormal();
        mensajes.clear();
        if (c.bloqueada) pruebas::esperaMensaje(mensajes);
        principal->showMaximized();
        if (c.bloqueada) {
            EXPECT_EQ(mensajes, QStringList{QStringLiteral(
                                    "La aplicación está bloqueada.\nDebe desbloquearla desde la pantalla de inicio.")})
                << c.nombre;
            EXPECT_TRUE(principal->windowState() & Qt::WindowMinimized) << c.nombre;
        } else {
            EXPECT_TRUE(principal->windowState() & Qt::WindowMaximized) << c.nombre;
        }
    }
    // Back to the normal size: no question of the lock.
    principal->showNormal();
}

TEST(EntregaEscritorio, InvoicingProgramLauncherOrNothing)
{
    pruebas::InstalacionDePruebas inst;
    CarpetaPrograma = os::installation().programFolder();
    EXPECT_EQ(MMain::ProgramaGestor(), "C:\\ZUDIVIR\\VarnelE.exe");

    EXPECT_EQ(MMain::EntregaEscritorio(false), MMain::Entrega::Ninguna) << "no launcher file";

    inst.ponGestor();
    EXPECT_EQ(MMain::EntregaEscritorio(true), MMain::Entrega::GestorIniciado) << "no invoicing program running";
    EXPECT_TRUE(inst.gestorIniciado());

    // Stand-ins that keep running: the launcher, then the invoicing program.
    const auto enMarcha = [&](const std::string& nombre) {
        const auto programa = inst.ruta(inst.base() + "\\" + nombre);
        kovra::testing::writeFile(programa, "#!/bin/sh\nsleep 5\n");
        std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
        os::Command orden;
        orden.program = inst.ruta(inst.base()) / nombre;
        auto p = os::Process::start(orden);
        for (int i = 0; i < 100 && !os::isProgramRunning(nombre); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return p;
    };
    {
        os::Process gestor = enMarcha("VarnelE.exe");
        EXPECT_EQ(MMain::EntregaEscritorio(false), MMain::Entrega::GestorAbierto);
        {
            os::Process facturacion = enMarcha("Fenbor");
            EXPECT_EQ(MMain::EntregaEscritorio(true), MMain::Entrega::Facturacion);
            EXPECT_EQ(MMain::EntregaEscritorio(false), MMain::Entrega::GestorAbierto)
                << "the invoicing program only counts when it started the run";
            facturacion.kill();
        }
        gestor.kill();
    }
}
