#include "accounts/CambioNivel.h"

#include "core/data/DeclaracionTablas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kovra::subcuentas {
namespace {

bool esIva(const std::string& v) { return v.compare(0, 3, "472") == 0 || v.compare(0, 3, "477") == 0; }
std::string desde(const std::string& s, std::size_t i, std::size_t n = std::string::npos)
{
    return i < s.size() ? s.substr(i, n) : std::string();
}
std::string minusculas(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
bool esDigitos(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The progress lines of the tables the user knows by name.
std::string lineaDe(const std::string& tabla)
{
    static const std::map<std::string, std::string> lineas = {
        {"diario", "Cambiando Subcuentas del Diario ...."},
        {"mayor", "Cambiando Subcuentas del Mayor ...."},
        {"fijos", "Cambiando Subcuentas de Fijos ...."},
        {"amortiza", "Cambiando Subcuentas de Amortizaciones ...."},
        {"reginv", "Cambiando Subcuentas de Regularización ...."},
        {"vencim", "Cambiando Subcuentas de Vencimientos ...."},
        {"predefin", "Cambiando Subcuentas de Predefinidos ...."},
        {"prednuevo", "Cambiando Subcuentas de Predefinidos Celdas ...."},
        {"notas", "Cambiando Subcuentas de las Notas ...."},
        {"mascarasinmobiliario", "Actualizando Nivel de las mascaras de Inmobiliario ...."},
        {"masclibrosrenta", "Actualizando Nivel de las mascaras de Libros Renta ...."},
    };
    const auto i = lineas.find(minusculas(tabla));
    if (i != lineas.end()) return i->second;
    if (minusculas(tabla).rfind("mascaraskovra", 0) == 0) return "Actualizando Nivel de las mascaras de Renta ....";
    return "Cambiando Subcuentas de " + tabla + " ....";
}

// The table order of the journal first, then the masters, then the rest.
int rango(const std::string& tabla)
{
    static const std::vector<std::string> orden = {"diario", "mayor", "fijos", "amortiza", "reginv",
                                                   "vencim", "predefin", "prednuevo"};
    const auto i = std::find(orden.begin(), orden.end(), minusculas(tabla));
    return i == orden.end() ? static_cast<int>(orden.size()) : static_cast<int>(i - orden.begin());
}

struct Reglas {
    int L, N;
    std::string F, ceros;
    // The SQL of a tagged column's new value; its parameters go to `p`.
    std::string expresion(const db::ColumnDef& c, db::Params& p) const
    {
        const std::string& n = c.name;
        const std::string iva = "substr(" + n + ", 1, 3) IN ('472', '477')";
        if (c.tag == esquema::kEtiquetaCuentaParcial) {
            p.push_back(ceros);
            p.push_back(F);
            return "CASE WHEN " + n + " IS NOT NULL AND length(" + n + ") >= " + std::to_string(L) + " THEN substr(" + n +
                   ", 1, 5) || (CASE WHEN " + iva + " THEN ? ELSE ? END) || substr(" + n + ", 6) ELSE " + n + " END";
        }
        p.push_back(ceros);
        p.push_back(F);
        return "CASE WHEN " + n + " IS NULL OR " + n + " = '' THEN '' WHEN " + iva + " THEN substr(" + n + ", 1, 5) || ? || substr(" +
               n + ", 6, " + std::to_string(N - 5) + ") ELSE substr(" + n + ", 1, 5) || ? || substr(" + n + ", 6, " +
               std::to_string(L - 5) + ") END";
    }
};

bool escalar(const db::ColumnDef& c)
{
    return c.tag == esquema::kEtiquetaCuenta || c.tag == esquema::kEtiquetaCuentaParcial;
}

// The condition that keeps a shared table's rows to the company's; nullopt
// when the table's rows belong to no company.
std::optional<std::string> filtroEmpresa(const db::TableDef& t, long empresa, db::Params& p)
{
    std::string f;
    if (t.column("Emp"))
        f = "Emp = ?";
    else if (t.column("emp_cod"))
        f = "emp_cod = ?";
    else
        return std::nullopt;
    p.push_back(std::int64_t{empresa});
    if (t.column("Apli")) f += " AND Apli = 'C'";
    return f;
}

// A row of a list table is found again by its key, or its first index.
std::vector<std::string> claveDe(const db::TableDef& t)
{
    if (!t.primaryKey.empty()) return t.primaryKey;
    if (!t.indexes.empty()) return t.indexes.front().columns;
    std::vector<std::string> todas;
    for (const auto& c : t.columns)
        if (c.tag != esquema::kEtiquetaListaCuentas) todas.push_back(c.name);
    return todas;
}

void reescribeTabla(db::Connection& c, const db::TableDef& t, const Reglas& r, const std::optional<std::string>& filtro,
                    const db::Params& pf, const std::function<void(const std::string&)>& avance)
{
    std::vector<const db::ColumnDef*> escalares, listas;
    for (const auto& col : t.columns) {
        if (escalar(col)) escalares.push_back(&col);
        if (col.tag == esquema::kEtiquetaListaCuentas) listas.push_back(&col);
    }
    if (escalares.empty() && listas.empty()) return;
    if (!c.tableExists(t.name)) return;
    if (avance) avance(lineaDe(t.name));
    if (c.backend() == db::Backend::Postgres) c.execute("LOCK TABLE " + t.name + " IN EXCLUSIVE MODE");
    if (!escalares.empty()) {
        db::Params p;
        std::string sql = "UPDATE " + t.name + " SET ";
        for (std::size_t i = 0; i < escalares.size(); ++i)
            sql += (i ? ", " : "") + escalares[i]->name + " = " + r.expresion(*escalares[i], p);
        if (filtro) {
            sql += " WHERE " + *filtro;
            p.insert(p.end(), pf.begin(), pf.end());
        }
        c.execute(sql, p);
    }
    if (listas.empty()) return;
    const auto clave = claveDe(t);
    std::string sel = "SELECT ";
    for (std::size_t i = 0; i < clave.size(); ++i) sel += (i ? ", " : "") + clave[i];
    for (const auto* l : listas) sel += ", " + l->name;
    sel += " FROM " + t.name;
    if (filtro) sel += " WHERE " + *filtro;
    db::RowSet rs = c.query(sel, filtro ? pf : db::Params{});
    for (; !rs.eof(); rs.moveNext()) {
        db::Params p;
        std::string set;
        for (const auto* l : listas) {
            const auto [nueva, cambiada] = AlargaListaCuentas(rs.text(l->name), r.L, r.N, r.F);
            if (!cambiada) continue;
            set += (set.empty() ? "" : ", ") + l->name + " = ?";
            p.push_back(nueva);
        }
        if (set.empty()) continue;
        std::string donde;
        for (const auto& k : clave) {
            donde += (donde.empty() ? "" : " AND ") + k;
            if (db::isNull(rs.value(k))) {
                donde += " IS NULL";
            } else {
                donde += " = ?";
                p.push_back(rs.value(k));
            }
        }
        c.execute("UPDATE " + t.name + " SET " + set + " WHERE " + donde, p);
    }
}

} // namespace

std::string AlargaCuenta(const std::string& v, int L, int N, const std::string& F)
{
    if (v.empty()) return {};
    if (esIva(v)) return v.substr(0, 5) + std::string(static_cast<std::size_t>(N - L), '0') + desde(v, 5, N - 5);
    return v.substr(0, 5) + F + desde(v, 5, L - 5);
}

std::string AlargaCuentaParcial(const std::string& v, int L, int N, const std::string& F)
{
    if (static_cast<int>(v.size()) < L || v.empty()) return v;
    return v.substr(0, 5) + (esIva(v) ? std::string(static_cast<std::size_t>(N - L), '0') : F) + desde(v, 5);
}

std::pair<std::string, bool> AlargaListaCuentas(const std::string& lista, int L, int N, const std::string& F)
{
    std::string r;
    bool cambiada = false;
    std::size_t i = 0;
    while (true) {
        const std::size_t coma = lista.find(',', i);
        std::string e = lista.substr(i, coma == std::string::npos ? std::string::npos : coma - i);
        if (static_cast<int>(e.size()) == L && L >= 5) {
            e = e.substr(0, 5) + (esIva(e) ? std::string(static_cast<std::size_t>(N - L), '0') : F) +
                e.substr(e.size() - static_cast<std::size_t>(L - 5));
            cambiada = true;
        }
        r += e;
        if (coma == std::string::npos) break;
        r += ',';
        i = coma + 1;
    }
    return {r, cambiada};
}

std::string CompruebaNiveles(int L, int N, const std::string& F, bool rellenoVisible)
{
    if (N <= L) return "El Nivel Destino tiene que ser mayor que el actual";
    if (N > 11) return "El nivel de destino no puede ser mayor a 11";
    if (rellenoVisible && static_cast<int>(F.size()) < N - L)
        return "Debe cubrir con qué digitos quiere completar las subcuentas";
    if (static_cast<int>(F.size()) != N - L || !esDigitos(F)) return "No concuerda el relleno con los niveles elegidos";
    return {};
}

int LeeNivelEmpresa(long empresa)
{
    const std::string v = ModSQL::PrimerTexto("SELECT emp_niv_08 FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ?",
                                              CadenaConexionEmpreKovra, {std::int64_t{empresa}});
    return v.empty() || !esDigitos(v) ? 0 : std::stoi(v);
}

std::vector<EjemploCambio> EjemplosCambio(const CambioNivel& k)
{
    std::vector<EjemploCambio> r;
    const std::string empresa = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(k.empresa));
    db::Connection c(empresa);
    for (const char* prefijo : {"1", "2", "3", "400", "430", "472", "477", "4751", "5", "6", "7"}) {
        const int cuantos = std::string(prefijo) == "400" || std::string(prefijo) == "430" ? 2 : 1;
        db::RowSet rs = c.query("SELECT may_cuenta, may_titulo FROM mayor WHERE may_cuenta LIKE ? ORDER BY may_cuenta LIMIT " +
                                    std::to_string(cuantos),
                                {std::string(prefijo) + "%"});
        for (; !rs.eof(); rs.moveNext()) {
            const std::string cuenta = rs.text("may_cuenta");
            r.push_back({cuenta, rs.text("may_titulo"), AlargaCuenta(cuenta, k.actual, k.destino, k.relleno)});
        }
    }
    return r;
}

void CambiaNivel(const CambioNivel& k, const db::SchemaRegistry& registro,
                 const std::function<void(const std::string&)>& avance)
{
    if (k.actual < 5 || !CompruebaNiveles(k.actual, k.destino, k.relleno, false).empty())
        throw std::invalid_argument("niveles o relleno no válidos");
    const Reglas r{k.actual, k.destino, k.relleno, std::string(static_cast<std::size_t>(k.destino - k.actual), '0')};
    const std::string empresa = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(k.empresa));
    std::string sql;
    try {
        db::TransactionScope tx;
        db::Connection ce(empresa);
        // The journal's statement rewrites every line of every year.
        ce.setTimeout(std::chrono::minutes(10));
        // The company is one writer's while it changes.
        if (ce.backend() == db::Backend::Postgres)
            ce.query("SELECT 1 FROM (SELECT pg_advisory_xact_lock(hashtext(?))) bloqueo",
                     {std::string("kovra:empresa:") + ce.database()});
        else
            ce.execute("UPDATE mayor SET may_cuenta = may_cuenta WHERE 1 = 0");

        auto tablas = registro.tables(db::kCompanyPrefix);
        std::stable_sort(tablas.begin(), tablas.end(),
                         [](const db::TableDef& a, const db::TableDef& b) { return rango(a.name) < rango(b.name); });
        for (const auto& t : tablas) reescribeTabla(ce, t, r, std::nullopt, {}, avance);

        // The company's account notes.
        db::Connection cv(CadenaConexionVarnel);
        if (avance) avance(lineaDe("notas"));
        {
            db::Params p;
            db::ColumnDef aux;
            aux.name = "aux";
            aux.tag = esquema::kEtiquetaCuenta;
            const std::string e = r.expresion(aux, p);
            p.push_back(std::to_string(k.empresa));
            cv.execute("UPDATE notas SET aux = " + e + " WHERE Apli = 'C' AND emp = ?", p);
        }

        // The company's rows of the companies database (its masks, settings, row).
        db::Connection ck(CadenaConexionEmpreKovra);
        for (const auto& t : registro.tables(db::kEmpreKovra)) {
            db::Params pf;
            const auto filtro = filtroEmpresa(t, k.empresa, pf);
            if (filtro) reescribeTabla(ck, t, r, filtro, pf, avance);
        }
        if (avance) avance("Actualizando Nivel de la empesa ....");
        ck.execute("UPDATE EmpKovra SET emp_niv_08 = ? WHERE Apli = 'C' AND emp_cod = ?",
                   {std::int64_t{k.destino}, std::int64_t{k.empresa}});
        tx.commit();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

} // namespace kovra::subcuentas
