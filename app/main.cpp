// The program of one edition: the installation from --root (or KOVRA_ROOT,
// or ./kovra-local), the edition's fiscal year, and the launcher's command
// line ("001;Administrador;0") for the start-up.
#include "app/Edition.h"
#include "accounts/directory/Instalacion.h"
#include "accounts/directory/window/VentanasDirectorio.h"
#include "accounts/window/VentanasCuentas.h"
#include "app/Registro.h"
#include "banks/GeneradorVencimientos.h"
#include "banks/window/VentanasVencimientos.h"
#include "banks/cash/ClsVencimFenbor.h"
#include "banks/cash/window/VentanasCaja.h"
#include "banks/cash/window/frmCobEfec.h"
#include "companies/Instalacion.h"
#include "companies/window/InstalacionVentanas.h"
#include "core/shell/Comandos.h"
#include "core/windows/ComunCVentanas.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/windows/FrmCapturaError.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/data/Globales.h"
#include "journal/window/DocumentosDiario.h"
#include "journal/window/Frmdiario.h"
#include "platform/os/Paths.h"
#include "platform/ui/Application.h"
#include "reports/FrmLisCrN.h"
#include "reports/Frmcombinar.h"
#include "reports/FrmLisEtiq.h"
#include "reports/VentanasListados.h"

#include <QStringList>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The launcher passes its command line as one argument; blanks inside a user
// name may still split it into several.
std::string lineaDe(const std::vector<std::string>& argumentos)
{
    std::string linea;
    for (const std::string& a : argumentos) linea += (linea.empty() ? "" : " ") + a;
    return linea;
}

// A batch run (another program of the family hands over one piece of work)
// starts no application object and shows no window: it needs no display, and
// its messages and progress go nowhere but the error log.
int ejecutaLote(std::vector<std::string> argumentos, const char* programa, int anio)
{
    try {
        const auto raiz = kovra::os::takeRootOption(argumentos);
        kovra::os::setInstallation(kovra::os::Installation(raiz ? *raiz : std::filesystem::path("kovra-local")));
    } catch (const kovra::os::PathError& e) {
        std::cerr << programa << ": " << e.what() << "\n";
        return 2;
    }
    kovra::EjercicioActual = std::to_string(anio);
    kovra::app::registraEsquemaYProcedimientos();
    kovra::companies::InstalaEnganches();
    kovra::directorio::InstalaServicios();
    kovra::vencimientos::InstalaGenerador();
    kovra::cash::InstalaImportacionFenbor();
    kovra::MMain::MainLote(lineaDe(argumentos));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int anio = kovraEditionYear();
    {
        std::vector<std::string> argumentos(argv + 1, argv + argc);
        std::vector<std::string> sinRaiz = argumentos;
        try {
            kovra::os::takeRootOption(sinRaiz);
        } catch (const kovra::os::PathError&) {
        }
        if (kovra::MMain::ModosDeLinea(kovra::MMain::SeparaLineaComandos(lineaDe(sinRaiz))).alguno())
            return ejecutaLote(std::move(argumentos), argv[0], anio);
    }
    auto app = kovra::ui::startApplication(argc, argv, QStringLiteral("Kovra%1").arg(anio % 100, 2, 10, QLatin1Char('0')));

    // Qt has taken its own options out of the arguments by now.
    std::vector<std::string> argumentos;
    const QStringList qtArgumentos = QCoreApplication::arguments();
    for (qsizetype i = 1; i < qtArgumentos.size(); ++i) argumentos.push_back(qtArgumentos[i].toStdString());
    try {
        const auto raiz = kovra::os::takeRootOption(argumentos);
        kovra::os::setInstallation(kovra::os::Installation(raiz ? *raiz : std::filesystem::path("kovra-local")));
    } catch (const kovra::os::PathError& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 2;
    }

    kovra::EjercicioActual = std::to_string(anio);
    kovra::core::installProgramInteraction();
    kovra::installErrorWindow();
    kovra::reports::installPreview();

    // Every library's tables (the start-up brings the shared databases up to
    // them), procedures, and the work the start-up and the company opening reach.
    kovra::app::registraEsquemaYProcedimientos();
    kovra::core::InstalaComunC();
    kovra::companies::InstalaEnganches();
    kovra::companies::InstalaVentanas();
    kovra::journal::InstalaVentanaDiario();
    kovra::vencimientos::InstalaGenerador();
    kovra::vencimientos::InstalaVentanas();
    kovra::journal::InstalaDocumentosDiario();
    kovra::cash::InstalaCobroEfectivo();
    kovra::cash::InstalaVentanas();
    kovra::directorio::InstalaServicios();
    kovra::directorio::InstalaVentanas();
    Frmcombinar::Registra();
    kovra::subcuentas::InstalaVentanas();
    kovra::reports::InstalaVentanasListados();
    // The chooser's "Etiquetas": the address labels of the companies, modeless.
    const QString etiquetas = QStringLiteral("FElegirEmpresa.MnuEtiq");
    kovra::Comandos::Declara(etiquetas, QStringLiteral("&Empresas"), QStringLiteral("Etiquetas"));
    kovra::Comandos::Registra(etiquetas, [] {
        if (kovra::Frmini1::instancia()) FrmLisEtiq::Muestra();
    });

    kovra::MMain::Main(lineaDe(argumentos));

    // A start-up that stopped (or a batch run) has closed the main window already.
    kovra::Frmini1* principal = kovra::Frmini1::instancia();
    if (!principal || !principal->isVisible()) return 0;
    QObject::connect(principal, &kovra::Frmini1::cerrada, app.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(principal, &QObject::destroyed, app.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    return app->exec();
}
