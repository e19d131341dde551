// The pieces of SQL text that ModSQL composes (literals, rounding, column
// lists, columns added and dropped) and its text and list helpers.
#include "core/data/ModSQL.h"

#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Text.h"

#include <cmath>
#include <cstdlib>

namespace kovra::ModSQL {
namespace {

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// An SQL numeric literal: optional sign, digits with at most one '.', optional
// exponent, and nothing else.
bool esLiteralNumerico(const std::string& s)
{
    std::size_t i = 0, digitos = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool punto = false;
    for (; i < s.size(); ++i) {
        if (esDigito(s[i]))
            ++digitos;
        else if (s[i] == '.' && !punto)
            punto = true;
        else
            break;
    }
    if (digitos == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && esDigito(s[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

// The stored form of the empty date ('0:00:00'): 1 January 1900, which every
// reader takes for the empty date and which stored data already holds.
db::Date fechaVaciaAlmacenada() { return db::Date::ymd(1900, 1, 1); }

db::Backend backendDe(const std::string& cadenaConexion)
{
    return db::ConnectionString::parse(cadenaConexion).backend;
}

// Column of a type code; false for a code without a type.
bool columnaDeCodigo(const std::string& campo, int tipo, int longitud, db::ColumnDef& def, Value& relleno)
{
    switch (tipo) {
    case 0: def = db::col::text(campo, longitud); relleno = std::string(); return true;
    case 1: def = db::col::tinyInt(campo); relleno = std::int64_t{0}; return true;
    case 2: def = db::col::smallInt(campo); relleno = std::int64_t{0}; return true;
    case 3: def = db::col::integer(campo); relleno = std::int64_t{0}; return true;
    case 4: def = db::col::real(campo); relleno = std::int64_t{0}; return true;
    case 5: def = db::col::bit(campo); relleno = std::int64_t{0}; return true;
    case 6: def = db::col::dateTime(campo); relleno = fechaVaciaAlmacenada(); return true;
    case 7: def = db::col::longText(campo); relleno = std::string(); return true;
    case 8: def = db::col::dateTime(campo); relleno = fechaVaciaAlmacenada(); return true;
    default: return false;
    }
}

std::string filtra(const std::string& texto, bool letras, bool digitos, bool blancos)
{
    std::string r;
    for (char ch : texto) {
        char c = ch;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if ((letras && c >= 'A' && c <= 'Z') || (digitos && esDigito(c)) || (blancos && c == ' ')) r += c;
    }
    return r;
}

// SQLite cannot alter a column in place. It keeps any number or date in a
// column of any declared type, so widening a number column (the one change
// callers make) needs no rewrite, provided the column already admits what is
// asked; text lengths and NOT NULL cannot be changed there.
bool ModificaCampoSqlite(db::Connection& c, const std::string& tabla, const std::string& campo, int tipo,
                         bool admiteNulos)
{
    if (tipo == 0 || !admiteNulos) return false;
    // The trial read also attaches a database named in the table.
    if (!c.tryExecute("SELECT " + campo + " FROM " + tabla + " WHERE 1 = 0")) return false;
    const auto punto = tabla.find('.');
    const std::string esquema = punto == std::string::npos || db::equalText(tabla.substr(0, punto), c.database())
                                    ? std::string("main")
                                    : db::canonicalDatabaseName(tabla.substr(0, punto));
    const std::string nombre = punto == std::string::npos ? tabla : tabla.substr(tabla.rfind('.') + 1);
    const Value noNulo = c.scalar("SELECT \"notnull\" FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE",
                                  {nombre, esquema, campo});
    return !db::isNull(noNulo) && ZraRCom::ValorNumerico(noNulo) == 0;
}

// Runs a statement that may fail as part of the normal case (a column that
// is already there, a table that is not); a failure answers false and leaves
// the caller's transaction usable. With `mostrar` the failure is shown first.
bool intenta(const std::string& cadenaConexion, const std::string& sql, const Params& parametros, bool mostrar)
{
    try {
        db::Connection c(cadenaConexion);
        db::DbError error(db::ErrorKind::Other, 0, {});
        if (c.tryExecute(sql, parametros, &error)) return true;
        if (mostrar) ReportaError(error.number(), error.message(), sql);
    } catch (const db::DbError& e) {
        if (mostrar) ReportaError(e.number(), e.message(), sql);
    }
    return false;
}

} // namespace

// ---- literal builders ---------------------------------------------------------------

std::string NumSql(Value& valor, const std::string& separadorDecimal)
{
    valor = ZraRCom::NuloACero(valor);
    if (std::holds_alternative<std::int64_t>(valor)) return std::to_string(std::get<std::int64_t>(valor));
    if (const auto* x = std::get_if<double>(&valor)) {
        if (!std::isfinite(*x)) throw ErrorConversion("un número no finito no es un literal SQL");
        return db::Dialect::numberLiteral(*x);
    }
    std::string texto = recorta(ZraRCom::NuloACadena(valor));
    if (!separadorDecimal.empty()) {
        const auto p = texto.find(separadorDecimal);
        if (p != std::string::npos) texto.replace(p, separadorDecimal.size(), ".");
    }
    if (!esLiteralNumerico(texto))
        throw ErrorConversion("el valor «" + ZraRCom::NuloACadena(valor) + "» no es un número");
    return texto;
}

std::string CadenaSql(std::string_view texto) { return db::Dialect::quoteText(texto); }

std::string FechaSql(const std::string& expresion)
{
    return " CASE WHEN " + expresion + " < '1901-01-01' THEN NULL ELSE " + expresion + " END ";
}

std::string RedondeoSql(const std::string& expresion, int decimales)
{
    if (decimales < 0 || decimales > 255) throw std::out_of_range("número de decimales fuera de rango");
    // kround is the same on both backends; the dialect only writes the call.
    return "(" + db::Dialect::of(db::Backend::Sqlite).round(expresion, decimales) + ") ";
}

void ListaCampoValor(const std::string& campo, const std::string& tipo, const Value& valor, bool insertar,
                     std::string& valores, std::string& nombres, Params& parametros)
{
    if (insertar)
        nombres += campo + ",";
    else
        valores += campo + " = ";
    if (tipo == "D") {
        const db::Date d = ZraRCom::NuloAFecha(valor);
        parametros.emplace_back(ZraRCom::EsFechaVacia(d) ? fechaVaciaAlmacenada() : d);
    } else if (tipo == "C") {
        parametros.emplace_back(ZraRCom::NuloACadena(valor));
    } else if (tipo == "N") {
        Value v = ZraRCom::NuloACero(valor);
        const std::string literal = NumSql(v, ",");
        if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v))
            parametros.push_back(v);
        else if (literal.find_first_of(".eE") == std::string::npos && literal.size() < 19)
            parametros.emplace_back(static_cast<std::int64_t>(std::stoll(literal)));
        else
            parametros.emplace_back(std::strtod(literal.c_str(), nullptr));
    } else {
        return;
    }
    valores += "?,";
}

std::string CampoDeTabla(const std::string& tabla, const std::string& listaTablas, const std::string& listaCampos,
                         bool soloPrimero)
{
    const auto punto = tabla.rfind('.');
    const std::string nombre = punto == std::string::npos ? tabla : tabla.substr(punto + 1);
    if (listaTablas.find(nombre) == std::string::npos) return {};
    if (listaTablas.find(',') == std::string::npos || listaCampos.find(',') == std::string::npos)
        return listaCampos;
    auto trocea = [](const std::string& lista) {
        std::vector<std::string> items = os::splitList(lista);
        for (auto& i : items) i = recorta(i);
        return items;
    };
    const auto tablas = trocea(listaTablas);
    const auto campos = trocea(listaCampos);
    for (std::size_t i = 0; i < tablas.size() && i < campos.size(); ++i) {
        if (tablas[i] == nombre) return campos[i];
        if (soloPrimero) break;
    }
    return {};
}

bool ContieneEnLista(const std::string& palabra, const std::string& lista)
{
    const std::string p = db::upperText(palabra);
    const std::string l = db::upperText(lista);
    if (l.find(p) == std::string::npos) return false;
    const auto coma = l.find(',');
    return p == recorta(coma == std::string::npos ? l : l.substr(0, coma));
}

// ---- schema helpers -----------------------------------------------------------------

bool AnadeCampo(const std::string& tabla, const std::string& campo, int tipo, const std::string& cadenaConexion,
                bool admiteNulos, int longitud)
{
    db::ColumnDef def;
    Value relleno;
    std::string alter = "ALTER TABLE " + tabla + " ADD " + campo;
    try {
        if (!columnaDeCodigo(campo, tipo, longitud, def, relleno))
            throw db::DbError(db::ErrorKind::Usage, db::errnum::kUsage,
                              "tipo de columna desconocido: " + std::to_string(tipo), alter);
        if (!admiteNulos) def.notNull().withDefault(relleno);
        alter = "ALTER TABLE " + tabla + " ADD COLUMN " + db::Dialect::of(backendDe(cadenaConexion)).columnSql(def);
    } catch (const db::DbError& e) {
        ReportaError(e.number(), e.message(), alter);
        return false;
    }
    return intenta(cadenaConexion, alter, {}, true) &&
           intenta(cadenaConexion, "UPDATE " + tabla + " SET " + campo + " = ?", {relleno}, false);
}

bool ModificaCampo(const std::string& tabla, const std::string& campo, int tipo, const std::string& cadenaConexion,
                   bool admiteNulos, int longitud)
{
    db::ColumnDef def;
    Value relleno;
    if (tipo == 0 || tipo == 7 || !columnaDeCodigo(campo, tipo, longitud, def, relleno)) return false;
    try {
        db::Connection c(cadenaConexion);
        if (c.backend() == db::Backend::Postgres) {
            const std::string tipoSql = c.dialect().columnType(def);
            return c.tryExecute("ALTER TABLE " + tabla + " ALTER COLUMN " + campo + " TYPE " + tipoSql +
                                ", ALTER COLUMN " + campo + (admiteNulos ? " DROP NOT NULL" : " SET NOT NULL"));
        }
        return ModificaCampoSqlite(c, tabla, campo, tipo, admiteNulos);
    } catch (const db::DbError&) {
        return false;
    }
}

bool BorraCampo(const std::string& tabla, const std::string& campo, const std::string& cadenaConexion)
{
    return intenta(cadenaConexion, "ALTER TABLE " + tabla + " DROP COLUMN " + campo, {}, false);
}

bool BorraTabla(const std::string& tabla, const std::string& cadenaConexion)
{
    return intenta(cadenaConexion, "DROP TABLE IF EXISTS " + tabla, {}, false);
}

bool BorraTablaConexion(const std::string& tabla, db::Connection& conexion)
{
    try {
        return conexion.tryExecute("DROP TABLE IF EXISTS " + tabla);
    } catch (const db::DbError&) {
        return false;
    }
}

// ---- text filters ---------------------------------------------------------------------

std::string SoloAlfanumerico(const std::string& texto) { return filtra(texto, true, true, false); }
std::string SoloAlfanumericoEspacios(const std::string& texto) { return filtra(texto, true, true, true); }
std::string SoloDigitos(const std::string& texto) { return filtra(texto, false, true, false); }
std::string SoloDigitosLetras(const std::string& texto) { return filtra(texto, true, true, false); }

// ---- check boxes, lists, formats --------------------------------------------------------

std::string ValorCheck(int valor, const std::string& tag)
{
    if (valor != 1) return "N";
    return tag == "X" ? "X" : "S";
}

int ValorCheckDesdeCampo(const Value& valor)
{
    if (const auto* s = std::get_if<std::string>(&valor)) return *s == "S" || *s == "s" || *s == "X" ? 1 : 0;
    if (const auto* i = std::get_if<std::int64_t>(&valor)) return *i == 1 || *i == -1 ? 1 : 0;
    if (const auto* x = std::get_if<double>(&valor)) return *x == 1 || *x == -1 ? 1 : 0;
    return 0;
}

int BuscaEnLista(const std::vector<std::string>& entradas, const std::string& texto, int n, bool menosUno)
{
    const int sinCoincidencia = entradas.empty() || menosUno ? -1 : 0;
    auto clave = [n](const std::string& s) {
        if (n == 99) return db::upperText(s);
        return db::upperText(recorta(utf8::izquierda(s, static_cast<std::size_t>(n < 0 ? 0 : n))));
    };
    const std::string buscado = clave(texto);
    for (std::size_t i = 0; i < entradas.size(); ++i)
        if (clave(entradas[i]) == buscado) return static_cast<int>(i);
    return sinCoincidencia;
}

std::string FormatoCampo(int tipoCampo)
{
    switch (tipoCampo) {
    case 2:
    case 3: return "###,##0";
    case 18: return "##0";
    case 7:
    case 133:
    case 134:
    case 135: return "dd/mm/yyyy";
    case 8:
    case 11:
    case 129:
    case 130:
    case 136:
    case 200:
    case 201:
    case 202:
    case 203: return "";
    default: return "###,##0.00";
    }
}

} // namespace kovra::ModSQL
