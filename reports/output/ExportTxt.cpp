#include "reports/output/ExportTxt.h"

#include "platform/db/Connection.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kovra::ExportTxt {
namespace {

bool esNombre(const std::string& s)
{
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Table and column names reach the statement only when they are plain names.
void compruebaNombre(const std::string& nombre, bool calificado)
{
    const auto punto = nombre.find('.');
    const bool ok = calificado && punto != std::string::npos
                        ? esNombre(nombre.substr(0, punto)) && esNombre(nombre.substr(punto + 1))
                        : esNombre(nombre);
    if (!ok) throw std::invalid_argument("Nombre de tabla o columna no válido: " + nombre);
}

std::string reemplaza(const std::string& texto, const std::string& por)
{
    std::string r;
    for (char c : texto) {
        if (c == '\'')
            r += por;
        else
            r += c;
    }
    return r;
}

} // namespace

bool EsLetraNifEspecial(const std::string& texto)
{
    return !os::trimmed(texto).empty() && std::string("X,Y,Z,K,L,M").find(texto) != std::string::npos;
}

std::string QuitaApostrofes(const std::string& texto) { return reemplaza(texto, "´"); }

std::string CambiaApostrofes(const std::string& texto) { return reemplaza(texto, " "); }

DatosCombinacion LeeTablaCombinacion(const std::string& tabla, const std::string& cadenaConexion,
                                     const std::string& orden)
{
    compruebaNombre(tabla, true);
    if (!orden.empty()) compruebaNombre(orden, false);
    db::Connection c(cadenaConexion);
    db::RowSet rs = c.query("SELECT * FROM " + tabla + (orden.empty() ? "" : " ORDER BY " + orden));
    DatosCombinacion d;
    for (int i = 0; i < rs.fieldCount(); ++i) d.campos.push_back(rs.field(i).name);
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<std::string> fila;
        for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.text(i));
        d.filas.push_back(std::move(fila));
    }
    return d;
}

std::filesystem::path DocumentoCombinado(const std::filesystem::path& plantilla, const std::filesystem::path& carpeta,
                                         const std::string& nombre)
{
    const std::filesystem::path dir = carpeta.empty() ? plantilla.parent_path() : carpeta;
    return dir / ((nombre.empty() ? std::string("fusion") : nombre) + ".odt");
}

std::filesystem::path CombinaDocumento(const std::filesystem::path& plantilla, const std::string& tabla,
                                       const std::string& cadenaConexion, const std::string& nombre,
                                       const std::filesystem::path& carpeta, const std::string& orden)
{
    const DatosCombinacion d = LeeTablaCombinacion(tabla, cadenaConexion, orden);
    const std::filesystem::path salida = DocumentoCombinado(plantilla, carpeta, nombre);
    CombinacionOdt::Combina(plantilla, d.campos, d.filas, salida);
    return salida;
}

} // namespace kovra::ExportTxt
