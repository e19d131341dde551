#include "journal/AdjuntosDiario.h"

#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/ModSQL.h"
#include "journal/ClsDiario.h"
#include "journal/NombresSeguros.h"
#include "platform/db/RowSet.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace kovra::journal {

namespace {
constexpr const char* kSalto = "\r\n";

void recarga(const std::string& relativa, const std::string& fichero, const std::string& tipo, std::int64_t asto)
{
    ClsDiario d;
    d.AdjuntaFichero(relativa, fichero, tipo, asto, std::stoi(EjercicioActual));
}
} // namespace

bool TieneAdjunto(const std::string& t) { return t == "G" || t == "E" || t == "S" || t == "q" || t == "X"; }

std::string CaptionAdjunto(const std::string& t) { return TieneAdjunto(t) ? "Borrar Adjunto" : "Adjuntar Documento"; }

std::optional<std::string> CarpetaTercero(const std::string& nif)
{
    const std::string empresa = ComponenteSeguro(os::trimmed(NifEmpresa));
    const std::string tercero = ComponenteSeguro(os::trimmed(nif));
    if (empresa.empty() || tercero.empty()) return std::nullopt;
    const std::string relativa = "\\ZRDoc\\" + empresa + "\\Privado\\" + tercero;
    if (!CarpetaGesDoc.empty() &&
        !DentroDe(os::resolvePath(CarpetaGesDoc + relativa), os::resolvePath(CarpetaGesDoc + "\\ZRDoc")))
        return std::nullopt;
    return relativa;
}

std::string NifSubcuenta(const std::string& cuenta)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_nif FROM mayor WHERE may_cuenta = ?", 0, CadenaConexionEmpresa, {cuenta});
    return rs.eof() ? std::string() : os::trimmed(rs.text("may_nif"));
}

ResultadoAdjunto AdjuntarDocumento(const std::string& cta, std::int64_t asto, ElectorDocumento& elector)
{
    const std::string nif = NifSubcuenta(cta);
    const auto relativa = nif.empty() ? std::nullopt : CarpetaTercero(nif);
    if (!relativa) {
        os::interaction().message(std::string("Operación inválida.") + kSalto + "Revise la subcuenta", 16, "");
        return ResultadoAdjunto::SinNif;
    }
    const EleccionDocumento e = elector.Elige(nif);
    if (e.accion.empty() || e.accion == "ESC") return ResultadoAdjunto::Cancelado;
    std::error_code ec;
    if (e.fichero.empty() || ComponenteSeguro(e.fichero) != e.fichero ||
        !fs::is_regular_file(os::resolvePath(e.carpeta) / e.fichero, ec)) {
        os::interaction().message(
            std::string("Error al adjuntar el fichero.") + kSalto + "La operación no se ha completado.", 64, "");
        return ResultadoAdjunto::NoExiste;
    }
    bool grabar = false;
    if (e.accion == "ADJUNTAR")
        grabar = true;
    else if (e.accion == "COPIAR" || e.accion == "MOVER")
        grabar = ModComGesDoc::MoverFicheroGesDoc(e.fichero, e.carpeta, CarpetaGesDoc + *relativa, e.accion == "MOVER");
    if (!grabar) return ResultadoAdjunto::NoCopiado;
    recarga(*relativa, e.fichero, "G", asto);
    return ResultadoAdjunto::Adjuntado;
}

void BorrarDocumentoAdjunto(std::int64_t asto) { recarga("", "", "", asto); }

bool AbrirGestorDocumentalEmpresa()
{
    return ModComGesDoc::AbrirGestorDocumental(
        ModComGesDoc::ParametrosGesDoc("", "", "C", NifEmpresa, "", 0, std::to_string(CodEmpresa), "0",
                                       EjercicioActual, CarpetaGesDoc, false, "", CodUsuario, ""),
        CarpetaDatos);
}

} // namespace kovra::journal
