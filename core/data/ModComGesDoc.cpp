#include "core/data/ModComGesDoc.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "platform/os/IniFile.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <vector>

namespace kovra::ModComGesDoc {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> ficheroPuesto;

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("ModComGesDoc::ficheroPuesto", ficheroPuesto);
    return true;
}();

std::string nombreValor(const std::string& aplicacion)
{
    if (aplicacion == "O") return "UFE";
    if (aplicacion == "F") return "Facturacion";
    if (aplicacion == "R") return "Renta";
    if (aplicacion == "N") return "Nomina";
    return "Rizovuvovizu";
}

fs::path ruta(const std::string& windows)
{
    if (os::hasInstallation()) return os::installation().resolve(windows);
    return fs::path(windows);
}

void informaError(const std::error_code& ec)
{
    ComunC::interno::Mensaje(std::to_string(ec.value()) + ComunC::interno::kSaltoLinea + ec.message(), 64);
}

} // namespace

fs::path FicheroRecientes()
{
    if (ficheroPuesto) return *ficheroPuesto;
    return os::userSettingsFolder() / "Recientes.ini";
}

void setFicheroRecientes(std::optional<fs::path> fichero) { ficheroPuesto = std::move(fichero); }

std::string LeerEmpresasRecientes(const std::string& aplicacion)
{
    try {
        return os::readIni(FicheroRecientes(), "Recientes", nombreValor(aplicacion));
    } catch (const std::exception&) {
        return {};
    }
}

void GuardarEmpresaReciente(const std::string& aplicacion, const std::string& empresa)
{
    const std::string lista = LeerEmpresasRecientes(aplicacion);
    if (("," + lista + ",").find("," + empresa + ",") != std::string::npos) return;
    std::string nueva = empresa;
    std::istringstream in(lista);
    int copiados = 0;
    for (std::string codigo; copiados < 4 && std::getline(in, codigo, ',');) {
        if (codigo.empty()) break;
        nueva += "," + codigo;
        ++copiados;
    }
    try {
        const fs::path fichero = FicheroRecientes();
        fs::create_directories(fichero.parent_path());
        os::writeIni(fichero, "Recientes", nombreValor(aplicacion), nueva);
    } catch (const std::exception&) {
        // The list is a convenience of the chooser; a read-only home folder
        // must not stop a company from opening.
    }
}

bool MoverFicheroGesDoc(const std::string& nombre, const std::string& carpetaOrigen, const std::string& carpetaDestino,
                        bool mover)
{
    const fs::path origen = ruta(carpetaOrigen) / nombre;
    const fs::path carpeta = ruta(carpetaDestino);
    const fs::path destino = carpeta / nombre;
    std::error_code ec;
    const bool existia = fs::exists(destino, ec);
    if (existia && ComunC::interno::Mensaje("El fichero " + nombre + " ya existe." + ComunC::interno::kSaltoLinea +
                                                ComunC::interno::kSaltoLinea + "¿ Desea sobreescribirlo ?",
                                            36) != 6)
        return false;
    if (mover && existia && !fs::remove(destino, ec) && ec) {
        informaError(ec);
        return false;
    }
    fs::create_directories(carpeta, ec);
    if (ec) {
        informaError(ec);
        return false;
    }
    if (mover) {
        fs::rename(origen, destino, ec);
        if (ec == std::errc::cross_device_link) {
            ec.clear();
            fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::remove(origen, ec);
        }
    } else {
        fs::copy_file(origen, destino, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        informaError(ec);
        return false;
    }
    return true;
}

std::string ParametrosGesDoc(const std::string& nif, const std::string& nombre, const std::string& aplicacion,
                             const std::string& nifEmpresa, const std::string& nomEmpresa, int nivel,
                             const std::string& empresa, const std::string& subcuenta, const std::string& ejercicio,
                             const std::string& carpetaGesDoc, bool marca, const std::string& libre,
                             const std::string& usuario, const std::string& /*ultimo*/)
{
    std::string letra = aplicacion.substr(0, 1);
    if (!letra.empty()) letra[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letra[0])));
    const std::string partes[] = {carpetaGesDoc,
                                  nif,
                                  nombre,
                                  letra,
                                  nifEmpresa,
                                  nomEmpresa,
                                  std::to_string(nivel),
                                  std::string(os::trimBlanks(empresa)),
                                  std::string(os::trimBlanks(subcuenta)),
                                  ejercicio,
                                  marca ? "S" : "N",
                                  usuario,
                                  libre};
    std::string r;
    for (std::size_t i = 0; i < std::size(partes); ++i) r += (i ? ";" : "") + partes[i];
    return r;
}

fs::path ProgramaGesDoc(const std::string& carpeta)
{
    std::string c = carpeta;
    while (!c.empty() && (c.back() == '\\' || c.back() == '/')) c.pop_back();
    const auto corte = c.find_last_of("\\/");
    // The name joins with the separator the folder itself uses.
    const char separador = corte != std::string::npos ? c[corte] : '\\';
    if (corte != std::string::npos) c.resize(corte);
    return os::resolvePath(c + separador + "zrdoc");
}

bool AbrirGestorDocumental(const std::string& parametros, const std::string& carpeta)
{
    std::error_code ec;
    const fs::path programa = ProgramaGesDoc(carpeta);
    if (fs::is_regular_file(programa, ec)) {
        os::Command orden;
        orden.program = programa;
        orden.arguments = {parametros};
        orden.workingFolder = programa.parent_path();
        if (os::startDetached(orden).started()) return true;
    }
    os::interaction().message("No tiene la aplicación de gestión de documentos.\nPóngase en contacto con su distribuidor. " +
                                  TelColaborador,
                              64, "");
    return false;
}

} // namespace kovra::ModComGesDoc
