#include "core/common/FicIni.h"

#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"

namespace kovra {

ErrorIni::ErrorIni(long numero, std::string origen, std::string descripcion, std::string detalle)
    : std::runtime_error(descripcion + ": " + detalle), numero_(numero), origen_(std::move(origen)),
      descripcion_(std::move(descripcion)), detalle_(std::move(detalle))
{
}

namespace FicIni {
namespace {

const char* const kOrigenLectura = "Leer Valor Ini";
const char* const kDescripcionLectura = "No se Puede Leer del Archivo .INI";
const char* const kOrigenEscritura = "Grabar Valor en Fichero INI";
const char* const kDescripcionEscritura = "No se puede escribir en el Fichero INI";

bool esRutaWindows(const std::string& ruta)
{
    const bool unidad = ruta.size() >= 2 && ruta[1] == ':' &&
                        ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
    return unidad || ruta.find('\\') != std::string::npos;
}

} // namespace

std::filesystem::path RutaSistema(const std::string& fichero)
{
    if (esRutaWindows(fichero)) return os::resolvePath(fichero);
    return fichero;
}

std::string LeerIni(const std::string& seccion, const std::string& clave, const std::string& fichero)
{
    try {
        return os::IniFile::load(RutaSistema(fichero)).value(seccion, clave, "");
    } catch (const std::exception& e) {
        throw ErrorIni(kErrorLectura, kOrigenLectura, kDescripcionLectura, e.what());
    }
}

bool GrabarIni(const std::string& seccion, const std::string& clave, const std::string& valor,
               const std::string& fichero)
{
    std::filesystem::path ruta;
    try {
        ruta = RutaSistema(fichero);
    } catch (const std::exception& e) {
        throw ErrorIni(kErrorEscritura, kOrigenEscritura, kDescripcionEscritura, e.what());
    }
    // Read, change and write under the file's lock, so that another
    // workstation's write between them is not lost.
    bool leido = false; // read and changed: what fails after is the write
    try {
        os::IniFile::update(ruta, [&](os::IniFile& ini) {
            ini.setValue(seccion, clave, valor);
            leido = true;
            return true;
        });
        return true;
    } catch (const os::IniError& e) {
        if (!leido) throw ErrorIni(kErrorEscritura, kOrigenEscritura, kDescripcionEscritura, e.what());
        // The system refused the write (read-only file, no such folder).
        return false;
    }
}

} // namespace FicIni
} // namespace kovra
