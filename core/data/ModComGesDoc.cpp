#include "core/data/ModComGesDoc.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCInterno.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"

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
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".config";
    else
        base = fs::temp_directory_path();
    return base / "kovra" / "Recientes.ini";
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

} // namespace kovra::ModComGesDoc
