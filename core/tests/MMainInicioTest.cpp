// The start-up end to end on an installation made by the installation
// command: the interactive run, the login, the notices, and the ways it stops.
#include "core/shell/MMain.h"

#include "companies/window/FElegirEmpresa.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/shell/FrmClave.h"
#include "core/shell/FrmMavisosProvisional.h"
#include "core/data/ModSQL.h"
#include "core/tests/InstalacionDePruebas.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

class Inicio : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::installProgramInteraction();
        conElegir();
    }
    // The start-up shows the companies library's chooser, as the program does.
    static void conElegir() { MMain::enganches().MuestraElegirEmpresa = [] { companies::FElegirEmpresa::Muestra(); }; }
    void TearDown() override { pruebas::limpiaEstado(); }

    bool principalAbierta()
    {
        pruebas::descargaPendientes();
        return Frmini1::instancia() && Frmini1::instancia()->isVisible();
    }

    pruebas::InstalacionDePruebas inst;
    QStringList mensajes;
};

} // namespace

TEST_F(Inicio, InteractiveRunAtTheCompanyChooser)
{
    MMain::Main("001;Administrador;0");
    ASSERT_TRUE(principalAbierta());
    Frmini1* f = Frmini1::instancia();
    EXPECT_EQ(f->Panel(1), QStringLiteral(" Varnel - Rizovuvovizu"));
    EXPECT_EQ(f->Panel(2), QStringLiteral("Servidor: LOCAL "));
    EXPECT_EQ(f->Panel(3), QStringLiteral("Ejer: 2021 "));
    EXPECT_EQ(f->Panel(5), QStringLiteral("Usuario: 001 - Administrador"));
    EXPECT_TRUE(f->BandaVisible(2));
    EXPECT_TRUE(SinEmpresaInicial);
    EXPECT_NE(companies::FElegirEmpresa::instancia(), nullptr) << "the company chooser is shown";
    EXPECT_EQ(CadenaConexionVarnel, inst.cadena(db::kVarnel));
    EXPECT_EQ(SufijoPuesto, ModSQL::SoloAlfanumerico(NomEquipo));
    EXPECT_TRUE(LeeXmlAeat::CatPaises.has_value()) << "the catalogues are loaded";
    const auto log = inst.lineas(FicheroEntradas);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log.back().substr(18), "  ADMINISTRADOR ACEPTADO");
    EXPECT_TRUE(inst.lineas(FicheroAccesos).size() == 4u) << "the access log is created with its heading";

    // Closing asks, because the run started at the chooser.
    pruebas::esperaMensaje(mensajes, 6);
    f->close();
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("¿ Desea cerrar la aplicación ?")});
    EXPECT_FALSE(principalAbierta());
}

TEST_F(Inicio, DistributorBrandingReplacesTheFirstPanels)
{
    FicIni::GrabarIni("Confi", "empresa", "Asesores Norte", inst.datos() + "\\colabora.ini");
    FicIni::GrabarIni("Confi", "tel", "944 000 111", inst.datos() + "\\colabora.ini");
    MMain::Main("001;Administrador;0");
    ASSERT_TRUE(principalAbierta());
    EXPECT_EQ(Frmini1::instancia()->Panel(1), QStringLiteral("Asesores Norte - Rizovuvovizu"));
    EXPECT_FALSE(Frmini1::instancia()->PanelVisible(2)) << "the server panel hides";
    EXPECT_EQ(TelColaborador, "944 000 111");
}

TEST_F(Inicio, PendingNoticesOpenOverTheChooser)
{
    db::Connection(inst.cadena(db::kVarnel))
        .execute("INSERT INTO Avisos (linea, ope, fecha, aviso, dias, anular, Apli) VALUES (1, 3, ?, ?, 2, 0, 'C')",
                 {db::Value{ComunKovUfe::Hoy().addDays(1)}, db::Value{std::string("Modelo 303")}});
    ModalRunner::expect("FrmMavisos", [](QDialog& d) {
        auto& w = static_cast<provisional::FrmMavisos&>(d);
        EXPECT_TRUE(w.Mostrar);
        EXPECT_TRUE(w.CodEmp.empty());
        EXPECT_NE(companies::FElegirEmpresa::instancia(), nullptr) << "the chooser is already there";
        EXPECT_EQ(provisional::FrmMavisos::Avisos(true, "").size(), 1u);
        d.reject();
    });
    MMain::Main("001;Administrador;0");
    EXPECT_TRUE(principalAbierta());
}

TEST_F(Inicio, WithoutACommandLineTheLauncherIsAskedFor)
{
    inst.ponGestor();
    pruebas::esperaMensaje(mensajes);
    MMain::Main("");
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf8(MMain::kMensajeAcceso)});
    EXPECT_FALSE(principalAbierta()) << "the program ends";
    EXPECT_TRUE(inst.gestorIniciado());
}

// A start line shorter than the full form: the missing trailing fields take
// their defaults; a field that cannot be read stops the run with a message
// that names it.
TEST_F(Inicio, ShortStartLinesTakeDefaultsAndBadFieldsAreNamed)
{
    const struct {
        const char* linea;
        bool abierta;
        long empresa;
        const char* mensaje; // part of the one message shown, or none
    } casos[] = {
        {"001;Administrador", true, 0, nullptr},
        {"001;Administrador;5", true, 5, nullptr},
        {"001;Administrador;5;NO", true, 5, nullptr},
        {"001;Administrador;uno", false, 0, "el campo 2 de la línea de órdenes no es un número: \"uno\""},
        {"001;Administrador;5;NO;;x", false, 0, "el campo 5 de la línea de órdenes no es un número: \"x\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        QStringList vistos;
        if (c.mensaje) pruebas::esperaMensaje(vistos);
        std::vector<long> abiertas;
        MMain::enganches().AbrirEmpresa = [&abiertas](long codigo, bool) {
            abiertas.push_back(codigo);
            return false;
        };
        MMain::Main(c.linea);
        QApplication::processEvents();
        EXPECT_EQ(abiertas, c.empresa ? std::vector<long>{c.empresa} : std::vector<long>{})
            << "the line's company opens at once";
        EXPECT_EQ(principalAbierta(), c.abierta);
        if (c.abierta) EXPECT_EQ(CodEmpresa, c.empresa);
        if (c.mensaje) {
            ASSERT_FALSE(vistos.isEmpty());
            EXPECT_TRUE(vistos.front().contains(QString::fromUtf8(c.mensaje))) << vistos.front().toStdString();
        }
        pruebas::limpiaEstado();
        MMain::enganches().AbrirEmpresa = nullptr;
        core::installProgramInteraction();
        conElegir();
    }
}

// Settings the program cannot work with stop it with a message that names the
// cause: never silently, and never as a missing data folder.
TEST_F(Inicio, SettingsThatStopTheRunNameTheirCause)
{
    const std::string ini = inst.base() + "\\IniZra.ini";
    const std::string iniVista = inst.ruta(ini).string();
    const struct {
        const char* como;
        const char* motor;
        const char* servidor;
        const char* autenticacion;
        std::vector<std::string> partes;
    } casos[] = {
        {"unknown backend", "oracle", "", "N", {"oracle", iniVista}},
        // Nothing listens on port 1: a server that is not running.
        {"stopped server", "postgresql", "host=127.0.0.1 port=1 dbname=kovra user=kovra", "N", {"127.0.0.1"}},
        {"missing password", "postgresql", "host=127.0.0.1 port=1 dbname=kovra", "S",
         {inst.ruta(inst.base() + "\\ClaveSql.pwd").string()}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        FicIni::GrabarIni("BaseDatos", "Motor", c.motor, ini);
        FicIni::GrabarIni("BaseDatos", "Servidor", c.servidor, ini);
        FicIni::GrabarIni("Confi", "AutenSql", c.autenticacion, MMain::kFicheroIniZraFijo);
        mensajes.clear();
        pruebas::esperaMensaje(mensajes);
        MMain::Main("001;Administrador;0");
        EXPECT_FALSE(principalAbierta());
        ASSERT_EQ(mensajes.size(), 1);
        EXPECT_FALSE(mensajes.front().contains(QStringLiteral("Carpeta de Datos"))) << mensajes.front().toStdString();
        for (const std::string& parte : c.partes)
            EXPECT_TRUE(mensajes.front().contains(QString::fromStdString(parte))) << mensajes.front().toStdString();
        pruebas::limpiaEstado();
        core::installProgramInteraction();
        ModalRunner::resetScripts();
    }
}

// An installation folder that holds no installation (a mistyped --root).
TEST(InicioSinInstalacion, AFolderWithoutAnInstallationIsNamed)
{
    kovra::testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path() / "no-hay")};
    core::installProgramInteraction();
    QStringList mensajes;
    pruebas::esperaMensaje(mensajes);
    EXPECT_FALSE(MMain::LeeConfiguracion());
    ASSERT_EQ(mensajes.size(), 1);
    EXPECT_TRUE(mensajes.front().contains(QString::fromStdString((raiz.path() / "no-hay").string())))
        << mensajes.front().toStdString();
    ModalRunner::resetScripts();
    pruebas::limpiaEstado();
}

TEST_F(Inicio, ConfigurationFailuresStopWithTheirMessage)
{
    // No server name.
    inst.ponIni(inst.base() + "\\IniZra.ini", "NomServidor", "");
    pruebas::esperaMensaje(mensajes);
    MMain::Main("001;Administrador;0");
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf8(MMain::kMensajeConexion)});
    EXPECT_FALSE(principalAbierta());

    // A server but no companies database in the data folder.
    pruebas::limpiaEstado();
    core::installProgramInteraction();
    inst.ponIni(inst.base() + "\\IniZra.ini", "NomServidor", "LOCAL");
    db::closeCachedConnections();
    std::filesystem::remove(inst.ruta(inst.datos()) / "EmpreKovra.db");
    mensajes.clear();
    pruebas::esperaMensaje(mensajes);
    MMain::Main("001;Administrador;0");
    EXPECT_EQ(mensajes, QStringList{QString::fromUtf8(MMain::kMensajeSinDatos)});
}

TEST(InicioSinDavav, AProgramFolderWithoutDavavStopsSilently)
{
    kovra::testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path(), "C:\\zudivir\\PROGRAMA")};
    EXPECT_FALSE(MMain::LeeConfiguracion());
}

TEST_F(Inicio, LoginComesFirstWhenTheInstallationAsksForIt)
{
    inst.pideLogin(true);
    ModalRunner::expect("FrmClave", [](QDialog& d) {
        EXPECT_EQ(Frmini1::instancia()->Panel(2), QStringLiteral("Servidor: LOCAL "))
            << "the login comes after the status bar";
        ModalRunner::click(d, "Cmdsal");
    });
    MMain::Main("x");
    EXPECT_FALSE(principalAbierta()) << "a refused login ends the program";
    EXPECT_EQ(inst.lineas(FicheroEntradas).size(), 4u) << "no accepted line";
}

TEST_F(Inicio, LoginSetsTheUserOfTheRun)
{
    inst.pideLogin(true);
    ModalRunner::expect("FrmClave", [](QDialog& d) {
        auto& w = static_cast<FrmClave&>(d);
        w.Cmb()->setCurrentIndex(0); // the administrator, who has no password yet
        ModalRunner::expect("FrmcambClave", [](QDialog& c) {
            ModalRunner::setText(c, "TxtPass1", "secreta");
            ModalRunner::setText(c, "TxtPass2", "secreta");
            ModalRunner::click(c, "Cmdgra");
        });
        w.Aceptar();
    });
    MMain::Main("x");
    ASSERT_TRUE(principalAbierta());
    EXPECT_EQ(CodUsuario, "001");
    EXPECT_EQ(Frmini1::instancia()->Panel(5), QStringLiteral("Usuario: 001 - Administrador"));
}

TEST_F(Inicio, NoLoginWithTheSettingOffOrMissing)
{
    for (bool borrar : {false, true}) {
        inst.pideLogin(false);
        if (borrar) std::filesystem::remove(inst.ruta(inst.base() + "\\kovra.ini"));
        MMain::Main("x");
        EXPECT_TRUE(principalAbierta()) << (borrar ? "missing file" : "setting off");
        EXPECT_EQ(CodUsuario, "001");
        EXPECT_EQ(NomUsuario, "Administrador");
        pruebas::limpiaEstado();
        core::installProgramInteraction();
    }
}

TEST_F(Inicio, TwoFieldsAndAUserNameDoNotAskForALogin)
{
    inst.pideLogin(true);
    MMain::Main("007;Eva;0");
    ASSERT_TRUE(principalAbierta());
    EXPECT_EQ(Frmini1::instancia()->Panel(5), QStringLiteral("Usuario: 007 - Eva"));
}

TEST_F(Inicio, BatchModesRunWithoutTheMainWindow)
{
    int veces = 0;
    MMain::enganches().ModoLote = [this, &veces] {
        ++veces;
        EXPECT_FALSE(principalAbierta());
        EXPECT_FALSE(FicheroEntradas.empty()) << "the logs are ready before the batch mode";
        return true;
    };
    MMain::Main("fenbor;V;5;C:\\tmp\\v.xlsx");
    EXPECT_EQ(veces, 1);
    EXPECT_TRUE(ModoFenbor);
    EXPECT_EQ(Frmini1::instancia(), nullptr);
}
