#include "core/windows/ModPdf.h"
#include "platform/os/ProcessState.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/FicIni.h"
#include "core/windows/ModPdfAbridor.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "core/dialogs/MsgFrm.h"
#include "platform/os/Paths.h"
#include "platform/ui/ModalRunner.h"

#include <QMessageBox>

#include <filesystem>

namespace fs = std::filesystem;

namespace kovra::ModPdf {
namespace {

Abridor& abridor()
{
    static Abridor a;
    return a;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("ModPdf::abridor", abridor());
    return true;
}();

bool existeFichero(const std::string& fichero)
{
    try {
        std::error_code ec;
        return fs::is_regular_file(FicIni::RutaSistema(fichero), ec);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void PonAbridor(Abridor a) { abridor() = std::move(a); }

bool AbreDocumento(const std::string& ruta)
{
    if (abridor()) return abridor()(ruta);
    return Mutilidades::AbrirFichero(ruta, 1);
}

std::string FicheroDeRuta(const std::string& ruta)
{
    const auto p = ruta.rfind('#');
    return p == std::string::npos ? ruta : ruta.substr(0, p);
}

std::string MensajeFaltaAyuda(const std::string& ruta)
{
    // The file as it is on this system, with the place in it the link names.
    const std::string fichero = FicheroDeRuta(ruta);
    const std::string vista = os::shownPath(fichero) + ruta.substr(fichero.size());
    return "No existe el fichero de ayuda: \n\n" + vista + "\n\nConsulte con su distribuidor " + TelColaborador;
}

bool AbrePdf(const std::string& ruta)
{
    const std::string fichero = FicheroDeRuta(ruta);
    if (!existeFichero(fichero)) {
        // A plain message box, not the program's own: it is the one message
        // of the help that must show even when the program's windows cannot.
        QMessageBox caja(QMessageBox::Information, MsgFrm::TituloPrograma,
                         QString::fromStdString(MensajeFaltaAyuda(ruta)), QMessageBox::Ok);
        caja.setObjectName(QStringLiteral("MensajeAyuda"));
        ui::ModalRunner::exec(caja);
        return false;
    }
    ComunKovUfe::MensajeProgreso(true, QStringLiteral("Abriendo Pdf...."), false);
    const bool abierto = AbreDocumento(fichero);
    ComunKovUfe::MensajeProgreso(false, QString(), true);
    return abierto;
}

bool AbreManual() { return AbrePdf(CarpetaPrograma + kCarpetaAyuda + "\\" + kManual); }

} // namespace kovra::ModPdf
