#include "core/common/GestorDocumental.h"

#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/data/Globales.h"
#include "platform/os/Interaction.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <cctype>
#include <filesystem>

namespace kovra::ModComGesDoc {
namespace {

std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }

std::string ajuste()
{
    try {
        const auto base = MMain::CarpetaBase(CarpetaPrograma);
        if (!base) return {};
        return recorta(FicIni::LeerIni(MMain::kSeccionConfi, "ProgramaGesDoc",
                                       MMain::FicheroIniZra(*base)));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::string ParametrosGesDoc(const std::string& nif, const std::string& nombre, const std::string& aplicacion,
                             const std::string& nifEmpresa, const std::string& nomEmpresa, int tipo,
                             const std::string& empresa, const std::string& subcuenta, const std::string& ejercicio,
                             const std::string& carpetaGesDoc, bool marca, const std::string& extra,
                             const std::string& usuario, const std::string& /*extra2*/)
{
    std::string letra = aplicacion.substr(0, 1);
    if (!letra.empty()) letra[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letra[0])));
    const std::string partes[] = {carpetaGesDoc, nif,       nombre,           letra,
                                  nifEmpresa,    nomEmpresa, std::to_string(tipo), recorta(empresa),
                                  recorta(subcuenta), recorta(ejercicio), marca ? "S" : "N", usuario,
                                  extra};
    std::string r;
    for (std::size_t i = 0; i < std::size(partes); ++i) r += (i ? ";" : "") + partes[i];
    return r;
}

std::string ProgramaGesDoc(const std::string& carpeta)
{
    std::string programa = ajuste();
    if (programa.empty()) programa = "GesDoc";
    std::filesystem::path p = FicIni::RutaSistema(programa);
    if (p.is_relative() && !carpeta.empty()) p = FicIni::RutaSistema(carpeta) / p;
    return p.string();
}

bool AbrirGestorDocumental(const std::string& parametros, const std::string& carpeta)
{
    std::string programa;
    try {
        programa = ProgramaGesDoc(carpeta);
    } catch (const std::exception&) {
    }
    std::error_code ec;
    if (programa.empty() || !std::filesystem::is_regular_file(programa, ec)) {
        os::interaction().message("No tiene la aplicación de gestión de documentos.\nPóngase en contacto con su distribuidor. ",
                                  64, "");
        return false;
    }
    os::Command orden;
    orden.program = programa;
    orden.arguments = {parametros};
    orden.workingFolder = std::filesystem::path(programa).parent_path();
    return os::startDetached(orden).started();
}

} // namespace kovra::ModComGesDoc
