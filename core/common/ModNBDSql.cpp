#include "core/common/ModNBDSql.h"

#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Permisos.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kovra::ModNBDSql {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAdministrador = "001";
constexpr int kEstiloStop = 16;

// Company codes are whole numbers; a code that is not one names no company.
std::optional<long long> codigoNumerico(const std::string& texto)
{
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ') ++i;
    std::size_t f = texto.size();
    while (f > i && texto[f - 1] == ' ') --f;
    if (i == f || f - i > 18) return std::nullopt;
    for (std::size_t k = i; k < f; ++k)
        if (texto[k] < '0' || texto[k] > '9') return std::nullopt;
    return std::stoll(texto.substr(i, f - i));
}

} // namespace

bool PruebaConexion(const std::string& servidor, const std::string& autenticacion)
{
    std::string error;
    try {
        const std::string cadena = MMain::CadenaConexionBd(db::kEmpreKovra, autenticacion);
        const auto destino = db::ConnectionString::parse(cadena);
        if (destino.backend == db::Backend::Sqlite) {
            std::error_code ec;
            if (!fs::is_directory(destino.folder, ec))
                error = "No existe la carpeta de datos " + destino.folder +
                        (ec ? ": " + ec.message() : std::string());
        } else {
            // Reaching the server is the test; the database need not exist yet.
            db::databaseExists(cadena);
        }
    } catch (const db::DbError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) return true;
    os::interaction().message(error, kEstiloStop, "");
    return false;
}

std::string RutaLocalServidor(const std::string& carpeta)
{
    std::string ruta = carpeta;
    if (ruta.find("\\\\") != std::string::npos) {
        // \\server\C\rest: the one-letter share after the server name is a drive.
        const auto inicioServidor = ruta.find("\\\\") + 2;
        const auto barra = ruta.find('\\', inicioServidor);
        if (barra == std::string::npos || barra + 1 >= ruta.size()) return {};
        ruta = ruta.substr(barra + 1, 1) + ":" + ruta.substr(barra + 2);
    }
    if (ruta.size() < 3 || ruta.compare(1, 2, ":\\") != 0) return {};
    return ruta;
}

bool AdjuntaBaseDatos(const std::string& servidor, const std::string& nombre, const std::string& carpetaDatos)
{
    if (RutaLocalServidor(carpetaDatos).empty()) {
        os::interaction().message("Revise la ruta de los datos.", kEstiloStop, "");
        return false;
    }
    const std::string cadena = MMain::CadenaConexionBd(nombre);
    if (!db::databaseExists(cadena))
        throw db::DbError(db::ErrorKind::NoSuchDatabase, db::errnum::kNoSuchDatabase,
                          "No existe la base de datos " + nombre);
    return true;
}

bool BorraEmpresa(const std::string& servidor, long long codigo, const std::string& aplicacion)
{
    if (aplicacion != "C") return false;
    os::progress().report(true, "Borrando empresa " + std::to_string(codigo) + "...", false);
    bool borrada = false;
    try {
        db::dropDatabase(MMain::CadenaConexionBd(db::companyDatabase(codigo)));
        borrada = true;
    } catch (const std::exception&) {
        borrada = false;
    }
    os::progress().report(false, {}, true);
    return borrada;
}

bool BorraBaseDatos(const std::string& nombre, const std::string&, const std::string& cadenaConexion)
{
    const std::string instruccion = "DROP DATABASE " + nombre;
    try {
        // Dropping a database that is not there is a failure: the caller named another.
        if (!db::dropDatabase(db::connectionFor(cadenaConexion, nombre)))
            throw db::DbError(db::ErrorKind::NoSuchDatabase, db::errnum::kNoSuchDatabase,
                              "No existe la base de datos " + nombre, instruccion);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), instruccion);
        return false;
    }
    return true;
}

CondicionSql EmpresasDenegadas(const std::string& campo, bool conAnd, bool negado)
{
    return Permisos::EmpresasDenegadas(campo, conAnd, negado);
}

bool CompruebaAcceso(const std::string& codigoEmpresa)
{
    if (CodUsuario == kAdministrador) return true;
    const auto codigo = codigoNumerico(codigoEmpresa);
    if (!codigo) return true; // no permission row can name it
    return Permisos::CompruebaAcceso(*codigo, codigoEmpresa);
}

} // namespace kovra::ModNBDSql
