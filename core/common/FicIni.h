#pragma once
// FicIni: the only way the program reads and writes its .ini settings files.
//
// Files are named as the settings and the program's fixed names give them,
// in Windows form ("c:\zudivir\IniZra.ini"), and resolved under the
// installation root (platform/os Paths.h); a path of this system is taken as
// it is. The private-profile rules (names without letter case, trimmed
// values, Windows-1252 on disk) are those of platform/os IniFile.h.
//
// Reading never tells a missing file, section or key from an empty value:
// all read as an empty text. A file that exists but cannot be read raises
// ErrorIni. Writing creates the file, the section and the key as needed; a
// file that the system refuses to write (read-only, a missing folder) answers
// False without raising, while a key or value that an .ini file cannot hold
// (a line break, '=' in the key, a character outside Windows-1252) raises
// ErrorIni.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kovra {

class ErrorIni : public std::runtime_error {
public:
    ErrorIni(long numero, std::string origen, std::string descripcion, std::string detalle);
    long numero() const { return numero_; }
    // "Leer Valor Ini" or "Grabar Valor en Fichero INI".
    const std::string& origen() const { return origen_; }
    // "No se Puede Leer del Archivo .INI" or "No se puede escribir en el Fichero INI".
    const std::string& descripcion() const { return descripcion_; }
    // The description of the error that was caught.
    const std::string& detalle() const { return detalle_; }

private:
    long numero_;
    std::string origen_;
    std::string descripcion_;
    std::string detalle_;
};

namespace FicIni {

// Numbers of the two errors: both are the file access error, 75.
inline constexpr long kErrorLectura = 75;
inline constexpr long kErrorEscritura = 75;

std::string LeerIni(const std::string& seccion, const std::string& clave, const std::string& fichero);
bool GrabarIni(const std::string& seccion, const std::string& clave, const std::string& valor,
               const std::string& fichero);

// The file as a path of this system: a Windows-form path resolved under the
// installation, any other path unchanged. os::PathError when a Windows path
// is given and no installation is set.
std::filesystem::path RutaSistema(const std::string& fichero);

} // namespace FicIni
} // namespace kovra
