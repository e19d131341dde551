#include "companies/ActualizaTodas.h"

#include "companies/ActBd.h"
#include "companies/ClsActualiza.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include "platform/db/Transaction.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>

namespace kovra::companies {

std::vector<std::int32_t> ActualizaRango(std::int32_t desde, std::int32_t hasta)
{
    std::vector<std::int32_t> codigos, fallidas;
    {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT DISTINCT emp_cod FROM EmpKovra WHERE Apli = 'C' AND emp_cod >= ? AND emp_cod <= ? "
                              "ORDER BY emp_cod",
                              0, CadenaConexionEmpreKovra, {std::int64_t{desde}, std::int64_t{hasta}});
        for (; !rs.eof(); rs.moveNext()) codigos.push_back(static_cast<std::int32_t>(rs.integer(0)));
        ModSQL::CierraRecordset(rs);
    }
    // The run works on each company's database in turn; the process keeps no company open after it.
    struct Repone {
        std::string cadena = CadenaConexionEmpresa;
        ~Repone() { CadenaConexionEmpresa = cadena; }
    } repone;
    std::unique_ptr<ClsActualiza> actualiza;
    for (std::int32_t c : codigos) {
        ComunC::ConexionEmpresa(c);
        if (!db::databaseExists(CadenaConexionEmpresa)) {
            fallidas.push_back(c);
            continue;
        }
        if (!actualiza) actualiza = std::make_unique<ClsActualiza>();
        actualiza->Servidor = ServidorSql;
        actualiza->Empresa = std::to_string(c);
        actualiza->setAplicacion(ComunC::kAplicacionActualiza);
        bool segundaVez = true;
        if (!actualiza->RepetirTodasLasActualizaciones(segundaVez)) {
            fallidas.push_back(c);
            ActBd::ActualizaBdEmpresa(c, false);
        }
        if (auto& sii = ComunC::enganches().ActualizaBDSii) sii("");
    }
    return fallidas;
}

std::string TextoErrores(const std::vector<std::int32_t>& fallidas)
{
    const std::string nl = "\r\n";
    std::string t = nl + " Se han producido errores al actualizar las siguientes empresas:" + nl + nl + " " +
                    std::string(83, '-') + nl;
    for (std::int32_t c : fallidas) t += "     " + std::to_string(c) + nl;
    t += nl + "Por favor, entre en éstas y pase el control de actualizaciones";
    return t;
}

std::filesystem::path ActualizaTodas(std::int32_t desde, std::int32_t hasta)
{
    const std::vector<std::int32_t> fallidas = ActualizaRango(desde, hasta);
    if (fallidas.empty()) {
        os::interaction().message("Proceso finalizado", 0, "");
        return {};
    }
    const std::filesystem::path f = os::resolvePath(kFicheroErrAct);
    std::error_code ec;
    std::filesystem::create_directories(f.parent_path(), ec);
    std::ofstream(f, std::ios::trunc | std::ios::binary) << TextoErrores(fallidas);
    return f;
}

namespace {

// The checks a new common database passes before it takes the old one's place.
bool ComunSana(db::Connection& c)
{
    try {
        return db::toText(c.scalar("PRAGMA integrity_check")) == "ok" && c.tableExists("CNAE2009");
    } catch (const std::exception&) {
        return false;
    }
}

// The schema the data layer gives a logical database on the server: its
// name in lower case (platform/db/ConnectionString.h).
std::string Esquema(const std::string& base)
{
    std::string s = db::canonicalDatabaseName(base);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "\"" + s + "\"";
}

// A column's declaration as the new file gives it. The file comes from
// outside the program: names must be plain identifiers, types a type name
// with its sizes, defaults a number or a quoted text; anything else refuses
// the file (it could change what the statement does).
std::string Declaracion(const std::string& nombre, std::string tipo, bool noNulo, const db::Value& defecto)
{
    static const std::regex tipoValido(R"(^[A-Za-z]+( [A-Za-z]+)?( ?\( *[0-9]+ *(, *[0-9]+ *)?\))?$)");
    static const std::regex numero(R"(^-?[0-9]+(\.[0-9]+)?$)");
    static const std::regex texto(R"(^'([^']|'')*'$)");
    if (!db::isValidDatabaseName(nombre)) throw std::runtime_error("columna de nombre no válido: " + nombre);
    if (tipo.empty()) tipo = "TEXT";
    if (!std::regex_match(tipo, tipoValido)) throw std::runtime_error("tipo no válido en la columna " + nombre + ": " + tipo);
    std::string d = nombre + " " + tipo;
    if (noNulo) d += " NOT NULL";
    if (!db::isNull(defecto)) {
        const std::string v = db::toText(defecto);
        if (!std::regex_match(v, numero) && !std::regex_match(v, texto) && v != "NULL")
            throw std::runtime_error("valor por defecto no válido en la columna " + nombre + ": " + v);
        d += " DEFAULT " + v;
    }
    return d;
}

// A folder of its own for the new file, removed with it.
struct CarpetaTemporal {
    std::filesystem::path ruta;
    CarpetaTemporal()
    {
        std::string plantilla = (std::filesystem::temp_directory_path() / "kovra-comun-XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) throw std::runtime_error("no se puede crear una carpeta temporal");
        ruta = plantilla;
    }
    ~CarpetaTemporal()
    {
        std::error_code ec;
        std::filesystem::remove_all(ruta, ec);
    }
};

// On the server: the new data (a database file, as the program ships it) is
// loaded into a schema of its own, counted against the file, and swapped for
// the old one by renaming, all in one transaction: until it commits, every
// workstation sees the old common data, and a failure at any point rolls the
// whole replacement back.
std::string ReemplazaComunServidor(const std::filesystem::path& nueva)
{
    const std::string nombreNueva = "ComunAct";
    try {
        CarpetaTemporal carpeta;
        std::error_code ec;
        std::filesystem::copy_file(nueva, carpeta.ruta / (nombreNueva + ".db"), ec);
        if (ec) return "No se ha podido copiar la Bd Común nueva: " + ec.message();
        db::Connection fichero = db::Connection::dedicated(db::ConnectionString::sqlite(carpeta.ruta.string(), nombreNueva).str());
        if (!ComunSana(fichero)) return "La Bd Común nueva no es una base de datos válida: " + nueva.string();
        db::Connection comun(CadenaConexionComun);
        if (!comun.databaseExists(db::kComun)) return "No existe la Bd Comun. Consulte con su proveedor";
        std::vector<std::string> tablas;
        for (auto rs = fichero.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
             !rs.eof(); rs.moveNext())
            tablas.push_back(rs.text(0));
        const std::string esquemaComun = Esquema(db::kComun), esquemaNueva = Esquema(nombreNueva),
                          esquemaAntigua = Esquema("ComunSustituida");
        db::TransactionScope tx;
        comun.execute("DROP SCHEMA IF EXISTS " + esquemaNueva + " CASCADE");
        comun.execute("CREATE SCHEMA " + esquemaNueva);
        for (const std::string& tabla : tablas) {
            if (!db::isValidDatabaseName(tabla)) throw std::runtime_error("tabla de nombre no válido: " + tabla);
            std::vector<std::string> columnas, clave;
            std::string crea;
            for (auto rs = fichero.query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?) ORDER BY cid", {tabla});
                 !rs.eof(); rs.moveNext()) {
                columnas.push_back(rs.text(0));
                crea += (crea.empty() ? "" : ", ") + Declaracion(rs.text(0), rs.text(1), rs.integer(2) != 0, rs.value(3));
                // pk: the column's place in the primary key, from 1.
                if (const auto k = static_cast<std::size_t>(rs.integer(4)); k > 0) {
                    if (clave.size() < k) clave.resize(k);
                    clave[k - 1] = rs.text(0);
                }
            }
            std::string lista;
            for (const auto& c : columnas) lista += (lista.empty() ? "" : ", ") + c;
            if (!clave.empty()) {
                std::string k;
                for (const auto& c : clave) k += (k.empty() ? "" : ", ") + c;
                crea += ", PRIMARY KEY (" + k + ")";
            }
            comun.execute("CREATE TABLE " + nombreNueva + "." + tabla + " (" + crea + ")");
            for (auto ix = fichero.query("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name", {tabla});
                 !ix.eof(); ix.moveNext()) {
                std::string cols;
                for (auto c = fichero.query("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {ix.text(0)}); !c.eof(); c.moveNext()) {
                    if (!db::isValidDatabaseName(c.text(0))) throw std::runtime_error("índice no válido: " + ix.text(0));
                    cols += (cols.empty() ? "" : ", ") + c.text(0);
                }
                if (!db::isValidDatabaseName(ix.text(0)) || cols.empty()) throw std::runtime_error("índice no válido: " + ix.text(0));
                comun.execute(std::string(ix.integer(1) ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + ix.text(0) + " ON " +
                              nombreNueva + "." + tabla + " (" + cols + ")");
            }
            std::string marcas;
            for (std::size_t i = 0; i < columnas.size(); ++i) marcas += i ? ", ?" : "?";
            const std::string inserta = "INSERT INTO " + nombreNueva + "." + tabla + " (" + lista + ") VALUES (" + marcas + ")";
            std::int64_t filas = 0;
            for (auto rs = fichero.query("SELECT " + lista + " FROM " + tabla); !rs.eof(); rs.moveNext(), ++filas) {
                db::Params fila;
                for (int i = 0; i < rs.fieldCount(); ++i) fila.push_back(rs.value(i));
                comun.execute(inserta, fila);
            }
            if (db::toText(comun.scalar("SELECT count(*) FROM " + nombreNueva + "." + tabla)) != std::to_string(filas))
                throw std::runtime_error("la tabla " + tabla + " no se ha cargado entera");
        }
        // The swap: the old schema steps aside, the new one takes its name, the old one goes.
        comun.execute("ALTER SCHEMA " + esquemaComun + " RENAME TO " + esquemaAntigua);
        comun.execute("ALTER SCHEMA " + esquemaNueva + " RENAME TO " + esquemaComun);
        comun.execute("DROP SCHEMA " + esquemaAntigua + " CASCADE");
        tx.commit();
    } catch (const db::DbError& e) {
        db::closeCachedConnections();
        return "No se ha podido sustituir la Bd Común: " + e.message();
    } catch (const std::exception& e) {
        db::closeCachedConnections();
        return "No se ha podido sustituir la Bd Común: " + std::string(e.what());
    }
    // Sessions remember the schemas they saw.
    db::closeCachedConnections();
    return {};
}

} // namespace

std::string ReemplazaComun(const std::filesystem::path& nueva)
{
    if (!std::filesystem::exists(nueva)) return "No existe la Bd Común nueva: " + nueva.string();
    const auto t = db::ConnectionString::parse(CadenaConexionComun);
    if (t.backend != db::Backend::Sqlite) return ReemplazaComunServidor(nueva);
    // The current file, as the installation names it.
    std::string actual;
    try {
        actual = db::toText(db::Connection(CadenaConexionComun).scalar("SELECT file FROM pragma_database_list WHERE name = 'main'"));
    } catch (const std::exception&) {
    }
    if (actual.empty()) return "No existe la Bd Comun. Consulte con su proveedor";
    const std::filesystem::path destino = actual;
    // The new data goes beside the old one first, as a database of its own,
    // and is checked there.
    const std::string nombreNueva = "ComunAct";
    const std::filesystem::path temporal = destino.parent_path() / (nombreNueva + destino.extension().string());
    std::error_code ec;
    std::filesystem::copy_file(nueva, temporal, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return "No se ha podido copiar la Bd Común nueva: " + ec.message();
    bool sana = false;
    try {
        db::Connection c(db::connectionFor(CadenaConexionComun, nombreNueva));
        sana = ComunSana(c);
    } catch (const std::exception&) {
        sana = false;
    }
    db::closeCachedConnections();
    if (!sana) {
        std::filesystem::remove(temporal, ec);
        return "La Bd Común nueva no es una base de datos válida: " + nueva.string();
    }
    // One step: the old data stays until the new is in place.
    std::filesystem::rename(temporal, destino, ec);
    if (ec) {
        std::filesystem::remove(temporal, ec);
        return "No se ha podido sustituir la Bd Común: " + ec.message();
    }
    return {};
}

} // namespace kovra::companies
