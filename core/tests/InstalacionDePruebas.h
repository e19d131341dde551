#pragma once
// Test support of the start-up and the windows around it: a real SQLite
// installation made by the installation command in a temporary root, the
// process-wide state put back afterwards, message boxes read back, and the
// launcher played by a small script.
#include "core/common/AdminCommand.h"
#include "testing/Instalacion.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/EsquemaNucleo.h"
#include "core/common/FicIni.h"
#include "core/shell/Frmini1.h"
#include "core/common/LeeXmlAeat.h"
#include "core/shell/MMain.h"
#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/ProcessState.h"
#include "platform/os/Text.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

namespace kovra::pruebas {

// The text of the program's message box.
inline QString textoMensaje(QDialog& d)
{
    auto* l = d.findChild<QLabel*>(QStringLiteral("lblmsg"));
    return l ? l->text() : QString();
}

// Answers the next message box with `codigo`, keeping its text.
inline void esperaMensaje(QStringList& vistos, int codigo = 1)
{
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), [&vistos, codigo](QDialog& d) {
        vistos << textoMensaje(d);
        MsgFrm::pulsa(codigo)(d);
    });
}

// Runs what is pending to be deleted (windows unloaded with deleteLater).
inline void descargaPendientes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes whatever the test left open and resets the state the start-up fills.
inline void limpiaEstado()
{
    SinEmpresaInicial = false;
    DesdeFacturacion = false;
    if (Frmini1* f = Frmini1::instancia()) f->close();
    // Windows a test left loaded without a main window.
    for (QWidget* w : dialogs::LoadedForms::list()) {
        if (!w) continue;
        dialogs::frameOf(w)->close();
        w->deleteLater();
    }
    descargaPendientes();
    descargaPendientes();
    CodUsuario = "001";
    NomUsuario = "Administrador";
    EjercicioActual = "2021";
    CodEmpresa = 0;
    CrearEmpresa = false;
    NifNuevaEmpresa.clear();
    ParametrosInicio.clear();
    ModoFenbor = ModoCalculoArt110 = ModoRentaInmobiliario = ModoRentaLibros = false;
    CarpetaPrograma.clear();
    CarpetaDatos.clear();
    ServidorSql.clear();
    CadenaConexionVarnel.clear();
    CadenaConexionEmpreKovra.clear();
    FicheroAccesos.clear();
    FicheroEntradas.clear();
    Colaborador.clear();
    TelColaborador.clear();
    LogoColaborador.clear();
    MMain::enganches() = {};
    LeeXmlAeat::OlvidaCatalogos();
    os::setInteraction(nullptr);
    os::setProgress(nullptr);
}

// A fresh installation (folders, settings, shared databases, catalogues)
// made by the installation command in the tests' installation
// (testing/Instalacion.h), on SQLite.
class InstalacionDePruebas {
public:
    InstalacionDePruebas() : base_(db::Backend::Sqlite, "k")
    {
        db::SchemaRegistry registro;
        core::registerSchema(registro);
        core::registerNotasSchema(registro);
        // The executables' folder with the shipped catalogues beside them.
        const auto bin = base_.raiz() / "bin";
        std::filesystem::create_directories(bin / "catalogos");
        for (const auto& f : std::filesystem::directory_iterator(KOVRA_CATALOGOS))
            std::filesystem::copy_file(f.path(), bin / "catalogos" / f.path().filename());
        std::ostringstream out, err;
        const int r = admin::run({"create", "--root", (base_.raiz() / "k").string(), "--backend", "sqlite"}, out, err,
                                 registro, bin);
        if (r != 0) throw std::runtime_error("kovra-admin create: " + err.str());
    }
    ~InstalacionDePruebas() { limpiaEstado(); }

    std::filesystem::path ruta(const std::string& windows) const { return os::resolvePath(windows); }
    // The Windows-form folders of the installation.
    static std::string base() { return testing::Instalacion::kBase; }
    static std::string datos() { return testing::Instalacion::kDatos; }
    std::string cadena(const char* baseDatos) const
    {
        return base_.cadena(baseDatos);
    }

    // Settings as the launcher writes them.
    void ponIni(const std::string& fichero, const std::string& clave, const std::string& valor)
    {
        FicIni::GrabarIni("Confi", clave, valor, fichero);
    }
    void pideLogin(bool si) { ponIni(base() + "\\kovra.ini", "Pedusu", ModEncrP::Encripta(si ? "S" : "N")); }

    // A stand-in launcher in the base folder that notes each start.
    void ponGestor()
    {
        const auto programa = ruta(base() + "\\VarnelE.exe");
        testing::writeFile(programa, "#!/bin/sh\necho iniciado >> \"$(dirname \"$0\")/gestor.txt\"\n");
        std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
    }
    // Waits for the stand-in's note; false when it did not run.
    bool gestorIniciado(std::chrono::milliseconds espera = std::chrono::milliseconds(5000)) const
    {
        const auto marca = ruta(base() + "\\gestor.txt");
        const auto fin = std::chrono::steady_clock::now() + espera;
        while (std::chrono::steady_clock::now() < fin) {
            std::error_code ec;
            if (std::filesystem::exists(marca, ec)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The lines of a log of the data folder (without line ends).
    std::vector<std::string> lineas(const std::string& ficheroWindows) const
    {
        std::vector<std::string> r;
        const auto p = ruta(ficheroWindows);
        if (!std::filesystem::exists(p)) return r;
        const std::string s = os::decode(testing::readFile(p), os::Encoding::Windows1252);
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t j = s.find("\r\n", i);
            if (j == std::string::npos) j = s.size();
            r.push_back(s.substr(i, j - i));
            i = j + 2;
        }
        return r;
    }

private:
    testing::Instalacion base_; // the root, the installation and the process state put back
};

} // namespace kovra::pruebas
