#include "accounts/SinAnimoLucro.h"

#include "core/data/DeclaracionTablas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kovra::subcuentas {
namespace {

std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }
std::string aCinco(std::string s)
{
    if (s.size() < 5) s += std::string(5 - s.size(), '0');
    return s;
}
std::string origenDb(long origen) { return db::companyDatabase(origen); }

// Adds one to a code of digits, keeping its length; "" when it overflows.
std::string masUno(std::string c)
{
    for (std::size_t i = c.size(); i-- > 0;) {
        if (c[i] < '9') {
            ++c[i];
            return c;
        }
        c[i] = '0';
    }
    return {};
}

} // namespace

std::vector<CodigoNuevo> NuevosCodigos(const std::vector<CodigoNuevo>& subcuentas, const std::vector<Asignacion>& mapa,
                                       bool simple)
{
    std::vector<CodigoNuevo> r = subcuentas;
    for (auto& s : r) {
        const Asignacion* mejor = nullptr;
        for (const auto& a : mapa) {
            const std::string o = recorta(a.origen), d = recorta(a.destino);
            if (o.empty() || d.empty() || (simple && o.size() != 5)) continue;
            if (aCinco(o) != s.cuenta.substr(0, 5)) continue;
            if (!mejor || o.size() > recorta(mejor->origen).size()) mejor = &a;
        }
        s.nueva = mejor ? aCinco(recorta(mejor->destino)) + (s.cuenta.size() > 5 ? s.cuenta.substr(5) : "") : s.cuenta;
    }
    // Collisions: a changed code that another subaccount also gets.
    std::map<std::string, int> veces;
    for (const auto& s : r) ++veces[s.nueva];
    std::vector<std::size_t> orden(r.size());
    for (std::size_t i = 0; i < r.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return r[a].cuenta < r[b].cuenta; });
    for (const std::size_t i : orden) {
        auto& s = r[i];
        if (s.nueva == s.cuenta || veces[s.nueva] < 2) continue;
        const std::string prefijo = s.nueva.substr(0, 5);
        std::string mayor;
        for (const auto& o : r)
            if (o.nueva.compare(0, 5, prefijo) == 0 && o.nueva.size() == s.nueva.size() && o.nueva > mayor) mayor = o.nueva;
        const std::string siguiente = masUno(mayor);
        if (siguiente.empty() || siguiente.compare(0, 5, prefijo) != 0)
            throw ErrorRenumeracion("No queda código libre bajo la cuenta " + prefijo + " para la subcuenta " + s.cuenta);
        --veces[s.nueva];
        s.nueva = siguiente;
        ++veces[s.nueva];
    }
    return r;
}

std::string CompruebaOrigen(long origen)
{
    if (origen == CodEmpresa) return "El código de origen debe ser distinta de la empresa actual.";
    if (!ModSQL::ExistenDatos("SELECT emp_cod FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ? AND emp_niv_08 = ?",
                              CadenaConexionEmpreKovra, {std::int64_t{origen}, std::int64_t{NivelSubcuenta}}))
        return "La empresa origen debe tener el mismo nivel.";
    if (!ModSQL::ExisteBaseDatos(origenDb(origen), CadenaConexionEmpreKovra))
        return "La Empresa " + std::to_string(origen) + " NO tiene estructura del diaro\n\nImposible realizar el proceso";
    const std::string o = origenDb(origen);
    db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                        .query("SELECT may_cuenta FROM " + o + ".mayor WHERE substr(may_cuenta, 1, 5) NOT IN (SELECT Plan_cta FROM " +
                               o + ".Plan WHERE length(Plan_cta) = 5) ORDER BY may_cuenta");
    std::string lista;
    for (; !rs.eof(); rs.moveNext()) lista += (lista.empty() ? "" : ",") + rs.text("may_cuenta");
    if (!lista.empty()) return "Las siguientes subcuentas no tienen el plan a nivel 5 en la empresa de origen: \n" + lista;
    return {};
}

void SiembraConversion(long origen)
{
    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpresa);
    if (c.exists("SELECT emp_cod FROM PlanSinAnimoLucroConver WHERE emp_cod = ?", {std::int64_t{origen}})) return;
    const std::string o = origenDb(origen);
    // Codes of both charts matched on equal codes, group 24 left apart.
    c.execute("INSERT INTO PlanSinAnimoLucroConver (emp_cod, Plan_cta, Plan_nom, Plan_cta2, Plan_nom2) "
              "SELECT ?, o.Plan_cta, o.Plan_nom, p.Plan_cta, p.Plan_nom FROM " + o + ".Plan o LEFT JOIN Plan p ON p.Plan_cta = o.Plan_cta "
              "WHERE substr(o.Plan_cta, 1, 2) <> '24'",
              {std::int64_t{origen}});
    c.execute("INSERT INTO PlanSinAnimoLucroConver (emp_cod, Plan_cta, Plan_nom, Plan_cta2, Plan_nom2) "
              "SELECT ?, NULL, NULL, p.Plan_cta, p.Plan_nom FROM Plan p WHERE substr(p.Plan_cta, 1, 2) <> '24' AND "
              "NOT EXISTS (SELECT 1 FROM " + o + ".Plan o WHERE o.Plan_cta = p.Plan_cta)",
              {std::int64_t{origen}});
    c.execute("INSERT INTO PlanSinAnimoLucroConver (emp_cod, Plan_cta, Plan_nom, Plan_cta2, Plan_nom2) "
              "SELECT ?, Plan_cta, Plan_nom, '', '' FROM " + o + ".Plan WHERE substr(Plan_cta, 1, 2) = '24'",
              {std::int64_t{origen}});
    c.execute("INSERT INTO PlanSinAnimoLucroConver (emp_cod, Plan_cta, Plan_nom, Plan_cta2, Plan_nom2) "
              "SELECT ?, '', '', Plan_cta, Plan_nom FROM Plan WHERE substr(Plan_cta, 1, 2) = '24'",
              {std::int64_t{origen}});
    tx.commit();
}

std::vector<Asignacion> Asignaciones(long origen)
{
    std::vector<Asignacion> r;
    db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                        .query("SELECT Plan_cta, Plan_cta2 FROM PlanSinAnimoLucroConver WHERE emp_cod = ? ORDER BY Plan_cta",
                               {std::int64_t{origen}});
    for (; !rs.eof(); rs.moveNext()) r.push_back({rs.text("Plan_cta"), rs.text("Plan_cta2")});
    return r;
}

std::string GrabaAsignacion(long origen, const std::string& cuenta, const std::string& destino)
{
    db::Connection c(CadenaConexionEmpresa);
    const std::string nombre = db::toText(c.scalar("SELECT Plan_nom FROM Plan WHERE Plan_cta = ?", {destino}));
    if (!c.exists("SELECT Plan_cta FROM Plan WHERE Plan_cta = ?", {destino})) return "La cuenta no existe en el plan.";
    if (destino.size() != cuenta.size())
        return "El cuenta " + cuenta + " del plan origen no puede ser asignada a la cuenta " + destino +
               ".\nDebe seleccionar una cuenta con la misma longitud.";
    c.execute("UPDATE PlanSinAnimoLucroConver SET Plan_nom2 = ?, Plan_cta2 = ?, Grabado = 'S' WHERE emp_cod = ? AND Plan_cta = ?",
              {nombre, destino, std::int64_t{origen}, cuenta});
    return {};
}

bool CuentasAsignadas(long origen, bool simple)
{
    const std::string o = origenDb(origen);
    std::string sql = "SELECT Plan_cta FROM PlanSinAnimoLucroConver WHERE emp_cod = ? AND Plan_cta IS NOT NULL AND Plan_cta <> '' "
                      "AND (Plan_cta2 IS NULL OR Plan_cta2 = '')";
    if (simple)
        sql += " AND length(Plan_cta) = 5 AND EXISTS (SELECT 1 FROM " + o +
               ".mayor m WHERE substr(m.may_cuenta, 1, 5) = PlanSinAnimoLucroConver.Plan_cta)";
    return !db::Connection(CadenaConexionEmpresa).exists(sql, {std::int64_t{origen}});
}

std::vector<CodigoNuevo> GeneraVistaPrevia(long origen, bool simple)
{
    std::vector<CodigoNuevo> subcuentas;
    db::Connection c(CadenaConexionEmpresa);
    db::RowSet rs = c.query("SELECT may_cuenta, may_titulo FROM " + origenDb(origen) + ".mayor ORDER BY may_cuenta");
    for (; !rs.eof(); rs.moveNext()) subcuentas.push_back({rs.text("may_cuenta"), rs.text("may_titulo"), {}});
    const auto r = NuevosCodigos(subcuentas, Asignaciones(origen), simple);
    db::TransactionScope tx;
    c.execute("DELETE FROM SALTemp");
    for (const auto& s : r)
        c.execute("INSERT INTO SALTemp (Plan_cta, Plan_nom, Plan_cta2, Plan_nom2) VALUES (?, ?, ?, ?)",
                  {s.cuenta, s.titulo, s.nueva, s.titulo});
    tx.commit();
    return r;
}

void Convierte(long origen, const db::SchemaRegistry& registro)
{
    const std::string o = origenDb(origen);
    try {
        db::TransactionScope tx;
        db::Connection c(CadenaConexionEmpresa);
        for (const char* tabla : {"mayor", "amortiza", "vencim"}) {
            const auto t = registro.table(db::kCompanyPrefix, tabla);
            if (!t || !c.tableExists(tabla)) continue;
            // The columns both companies' tables have.
            std::string cols;
            for (const auto& col : t->columns)
                if (c.columnExists(tabla, col.name)) cols += (cols.empty() ? "" : ", ") + col.name;
            c.execute(std::string("DELETE FROM ") + tabla);
            c.execute(std::string("INSERT INTO ") + tabla + " (" + cols + ") SELECT " + cols + " FROM " + o + "." + tabla);
            std::string set;
            for (const auto& col : t->columns)
                if (col.tag == esquema::kEtiquetaCuenta)
                    set += (set.empty() ? "" : ", ") + col.name + " = COALESCE((SELECT MAX(s.Plan_cta2) FROM SALTemp s WHERE s.Plan_cta = " +
                           tabla + "." + col.name + "), " + col.name + ")";
            if (!set.empty()) c.execute(std::string("UPDATE ") + tabla + " SET " + set);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

void BorraVistaPrevia() { db::Connection(CadenaConexionEmpresa).execute("DELETE FROM SALTemp"); }

void BorraConversiones()
{
    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpresa);
    c.execute("DELETE FROM PlanSinAnimoLucroConver");
    c.execute("DELETE FROM SALTemp");
    tx.commit();
}

} // namespace kovra::subcuentas
