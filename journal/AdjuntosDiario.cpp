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

std::string ParametrosGesDoc(const std::string& nifTercero, const std::string& nombreTercero,
                             const std::string& aplicacion, const std::string& nifEmpresa,
                             const std::string& nombreEmpresa, int tipo, const std::string& empresa,
                             const std::string& subcuenta, const std::string& ejercicio, const std::string& carpeta,
                             bool bandera, const std::string& /*extra1*/, const std::string& usuario,
                             const std::string& extra2)
{
    const std::string letra = aplicacion.empty() ? std::string() : os::upperCase(aplicacion.substr(0, 1));
    const std::string partes[] = {carpeta,         nifTercero, nombreTercero,       letra,
                                  nifEmpresa,      nombreEmpresa, std::to_string(tipo), os::trimmed(empresa),
                                  os::trimmed(subcuenta), ejercicio, bandera ? "S" : "N", usuario,
                                  extra2};
    std::string s;
    for (const auto& p : partes) {
        if (&p != partes) s += ';';
        s += p;
    }
    return s;
}

std::string ProgramaGestorDocumental(const std::string& ajuste)
{
    if (!os::trimmed(ajuste).empty()) return os::trimmed(ajuste);
    std::string datos = CarpetaDatos;
    while (!datos.empty() && (datos.back() == '\\' || datos.back() == '/')) datos.pop_back();
    const auto p = datos.find_last_of("\\/");
    return (p == std::string::npos ? std::string() : datos.substr(0, p)) + "\\zrdoc";
}

bool AbrirGestorDocumental(const std::string& programa)
{
    const std::string argumentos =
        ParametrosGesDoc("", "", "C", NifEmpresa, "", 0, std::to_string(CodEmpresa), "0", EjercicioActual,
                         CarpetaGesDoc, false, "", CodUsuario, "");
    std::error_code ec;
    const fs::path ruta = os::resolvePath(programa);
    if (fs::is_regular_file(ruta, ec)) {
        os::Command orden;
        orden.program = ruta;
        orden.arguments = {argumentos};
        orden.workingFolder = ruta.parent_path();
        if (os::startDetached(orden).started()) return true;
    }
    std::string colaborador;
    for (const std::string* s : {&Colaborador, &TelColaborador, &MailColaborador, &WebColaborador})
        if (!s->empty()) colaborador += (colaborador.empty() ? "" : kSalto) + *s;
    os::interaction().message(std::string("No tiene la aplicación de gestión de documentos.") + kSalto +
                                  "Póngase en contacto con su distribuidor. " + colaborador,
                              64, "");
    return false;
}

} // namespace kovra::journal
