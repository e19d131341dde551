// Statements and row sets of ModSQL, and the way their errors reach the user.
#include "core/data/ModSQL.h"
#include "platform/os/ProcessState.h"

#include "core/data/ErrorLog.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <chrono>

namespace kovra::ModSQL {
namespace {

// Without a window layer the error is only written to the log.
class LogOnlyReporter : public ErrorReporter {
public:
    void hideWindows() override {}
    void showError(const ErrorInesperado& e) override
    {
        errorlog::appendWithoutWindow(e.numero, e.descripcion, e.instruccion);
    }
};

LogOnlyReporter logOnly;
ErrorReporter* reporter = &logOnly;

[[maybe_unused]] const bool registrado = [] {
    os::registerStateValue<ErrorReporter*>("ModSQL::errorReporter", [] { return reporter; },
                                           [](ErrorReporter* const& r) { reporter = r; });
    return true;
}();

db::CursorKind cursor(int tipoCursor)
{
    switch (tipoCursor) {
    case 1: return db::CursorKind::Keyset;
    case 2: return db::CursorKind::Dynamic;
    case 3: return db::CursorKind::Static;
    default: return db::CursorKind::ForwardOnly;
    }
}

void reporta(const db::DbError& e, std::string_view sql) { ReportaError(e.number(), e.message(), sql); }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

bool soloCifras(const std::string& s)
{
    if (s.empty() || s.size() > 18) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The maximum read plus one, written without leading zeros.
std::string siguiente(const Value& maximo)
{
    if (const auto* i = std::get_if<std::int64_t>(&maximo)) return std::to_string(*i + 1);
    if (const auto* s = std::get_if<std::string>(&maximo)) {
        const std::string t = recorta(*s);
        if (soloCifras(t)) return std::to_string(std::stoll(t) + 1);
    }
    const double x = ZraRCom::ValorNumerico(maximo) + 1;
    return db::toText(x);
}

// Takes the table's write lock for the rest of the caller's transaction, so
// that the maximum read next cannot be read by another workstation until the
// row with the new code is committed.
void bloqueaParaCodigo(db::Connection& c, const std::string& tabla) { db::lockTableForWrite(c, tabla); }

} // namespace

// ---- error report ------------------------------------------------------------------

void setErrorReporter(ErrorReporter* r) { reporter = r ? r : &logOnly; }
ErrorReporter& errorReporter() { return *reporter; }

void ReportaError(std::int64_t numero, const std::string& descripcion, std::string_view instruccion)
{
    ErrorInesperado e{numero, descripcion, std::string(instruccion)};
    reporter->hideWindows();
    reporter->showError(e);
}

void OcultaFormularios() { reporter->hideWindows(); }

// ---- statements and row sets ----------------------------------------------------------

void AbreRecordset(RowSet& rs, std::string_view sql, int tipoCursor, const std::string& cadenaConexion,
                   const Params& parametros)
{
    try {
        if (rs.isOpen()) rs.close();
        db::Connection c(cadenaConexion);
        rs = c.query(sql, parametros, cursor(tipoCursor));
    } catch (const db::DbError& e) {
        reporta(e, sql);
        throw;
    }
}

void CierraRecordset(RowSet& rs) noexcept
{
    try {
        rs.close();
    } catch (...) {
    }
}

std::int64_t EjecutaSql(std::string_view sql, const std::string& cadenaConexion, bool mostrarError,
                        const Params& parametros)
{
    try {
        db::Connection c(cadenaConexion);
        return c.execute(sql, parametros);
    } catch (const db::DbError& e) {
        if (mostrarError) reporta(e, sql);
        throw;
    }
}

void AbreRecordsetConexion(RowSet& rs, std::string_view sql, int tipoCursor, db::Connection& conexion,
                           const Params& parametros)
{
    if (rs.isOpen()) rs.close();
    rs = conexion.query(sql, parametros, cursor(tipoCursor));
}

std::int64_t EjecutaSqlConexion(std::string_view sql, db::Connection& conexion, const Params& parametros)
{
    return conexion.execute(sql, parametros);
}

void EjecutaConexion(RowSet& rs, std::string_view sql, const std::string& cadenaConexion, int minutos,
                     const Params& parametros)
{
    try {
        db::Connection c(cadenaConexion);
        c.setTimeout(std::chrono::seconds(static_cast<long long>(minutos > 0 ? minutos : 0) * 60));
        AbreRecordsetConexion(rs, sql, 2, c, parametros);
    } catch (const db::DbError& e) {
        reporta(e, sql);
        throw;
    }
}

// ---- row tests ------------------------------------------------------------------------

std::string PrimerTexto(std::string_view sql, const std::string& cadenaConexion, const Params& parametros)
{
    RowSet rs;
    AbreRecordset(rs, sql, 0, cadenaConexion, parametros);
    std::string texto = rs.eof() ? std::string() : rs.text(0);
    CierraRecordset(rs);
    return texto;
}

bool ExistenDatos(std::string_view sql, const std::string& cadenaConexion, const Params& parametros)
{
    RowSet rs;
    AbreRecordset(rs, sql, 0, cadenaConexion, parametros);
    const bool hay = !rs.eof();
    CierraRecordset(rs);
    return hay;
}

std::int64_t CuentaRegistros(const std::string& columna, const std::string& tabla,
                             const std::string& cadenaConexion, const std::string& condicion,
                             const Params& parametros)
{
    RowSet rs;
    AbreRecordset(rs, "SELECT count(" + columna + ") as nre from " + tabla + "  " + condicion, 2, cadenaConexion,
                  parametros);
    const std::int64_t n = rs.eof() ? 0 : rs.integer("NRe");
    CierraRecordset(rs);
    return n;
}

std::string SiguienteCodigo(const std::string& cadenaConexion, const std::string& tabla, std::string& columna,
                            const std::string& condicion, int maxDigitos, bool castBigint,
                            const Params& parametros)
{
    const std::string t = recorta(tabla);
    const std::string campo = recorta(columna);
    columna = t + "." + campo;
    std::string resultado;
    RowSet rs;
    try {
        db::Connection c(cadenaConexion);
        std::string sql = "SELECT MAX(" + (castBigint ? c.dialect().castToBigInt(columna) : columna) + ") AS T ";
        sql += "FROM " + t + " ";
        if (!condicion.empty()) sql += "WHERE " + condicion;
        if (db::TransactionScope::active()) {
            try {
                bloqueaParaCodigo(c, t);
            } catch (const db::DbError& e) {
                reporta(e, sql);
                throw;
            }
        }
        AbreRecordset(rs, sql, 0, cadenaConexion, parametros);
        resultado = "1";
        if (!rs.eof() && !rs.isNull("t")) resultado = siguiente(rs.value("t"));
        if (maxDigitos > 0 && resultado.size() > static_cast<std::size_t>(maxDigitos)) {
            // The largest code of d digits is d nines.
            os::interaction().message("No se pueden crear códigos superiores al " +
                                          std::string(static_cast<std::size_t>(maxDigitos), '9') +
                                          ".\nTeclee el código manualmente",
                                      64, "");
            resultado.clear();
        }
    } catch (const db::DbError&) {
        // Already shown in the error window; the caller gets the result as it stood.
    } catch (const ErrorConversion& e) {
        os::interaction().message("Error: " + std::to_string(ErrorConversion::numero) + "\n" + e.what(), 0, "");
    }
    CierraRecordset(rs);
    return resultado;
}

bool ExisteTabla(const std::string& tabla, const std::string& columnas, const std::string& cadenaConexion)
{
    try {
        db::Connection c(cadenaConexion);
        return c.tryExecute("SELECT " + columnas + " FROM " + tabla + c.dialect().limit(1));
    } catch (const std::exception&) {
        return false;
    }
}

bool ExisteCampo(const std::string& tabla, const std::string& columnas, const std::string& cadenaConexion)
{
    try {
        db::Connection c(cadenaConexion);
        // The trial fails on a missing column before any row is read.
        return c.tryExecute("SELECT " + columnas + " FROM " + tabla + " WHERE 1 = 0");
    } catch (const std::exception&) {
        return false;
    }
}

bool ExisteBaseDatos(const std::string& nombre, const std::string& cadenaConexion)
{
    try {
        return db::databaseExists(db::connectionFor(cadenaConexion, nombre));
    } catch (...) {
        return true;
    }
}

bool CargaDatos(std::string_view sql, const std::string& cadenaConexion, bool reiniciar,
                const std::function<void(const RowSet&)>& cargaControles,
                const std::function<void()>& valoresDefecto, const Params& parametros)
{
    RowSet rs;
    AbreRecordset(rs, sql, 0, cadenaConexion, parametros);
    if (!rs.eof()) {
        if (cargaControles) cargaControles(rs);
        return false;
    }
    if (reiniciar && valoresDefecto) valoresDefecto();
    return true;
}

bool LocalizaRegistro(RowSet& rs, const std::string& columna, const std::string& valor)
{
    if (valor.empty()) return false;
    if (rs.bof() && rs.eof()) return false;
    rs.moveFirst();
    db::Criterion criterio;
    criterio.field = columna;
    const int tipo = rs.fieldType(columna);
    if (tipo == db::FieldType::WChar || tipo == db::FieldType::Char || tipo == db::FieldType::LongWChar)
        criterio.value = valor;
    else if (tipo == db::FieldType::Date)
        criterio.value = ZraRCom::NuloAFecha(valor);
    else
        criterio.value = ZraRCom::ValorNumerico(valor);
    rs.find(criterio);
    return !rs.eof();
}

} // namespace kovra::ModSQL
