#include "companies/CreaBDemp.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kovra::CreaBDemp {
namespace {

constexpr int kInformacion = 64;

bool soloCifras(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A column as callers name it: "may_cuenta" or "m.may_cuenta".
void compruebaColumna(const std::string& c)
{
    const bool valida = !c.empty() && !std::isdigit(static_cast<unsigned char>(c[0])) &&
                        std::all_of(c.begin(), c.end(), [](unsigned char x) { return std::isalnum(x) || x == '_' || x == '.'; });
    if (!valida) throw std::invalid_argument("columna no válida: '" + c + "'");
}

void compruebaRelleno(const std::string& relleno)
{
    if (!soloCifras(relleno)) throw std::invalid_argument("el relleno de una cuenta solo lleva cifras: '" + relleno + "'");
}

std::string n(int v) { return std::to_string(v); }
std::string ceros(int cuantos) { return std::string(static_cast<std::size_t>(std::max(cuantos, 0)), '0'); }

// Reports a database error the way every data-access routine does, then lets
// it go on to the caller.
template <class F>
auto informando(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

struct Maestro {
    bool pedido;
    const char* tabla;
    // The columns copied, all by name.
    std::vector<std::string> columnas;
    // Account columns and the rule that lengthens them.
    std::vector<std::string> cuentasSubcuenta;
    std::vector<std::string> cuentasPredefinido;
    bool sinVaciar = false; // payment methods: added, never emptied
};

std::vector<std::string> numeradas(std::initializer_list<const char*> prefijos)
{
    std::vector<std::string> r;
    for (const char* p : prefijos)
        for (int i = 1; i <= 4; ++i) r.push_back(p + std::to_string(i));
    return r;
}

template <class... L>
std::vector<std::string> une(std::vector<std::string> a, const L&... resto)
{
    (a.insert(a.end(), resto.begin(), resto.end()), ...);
    return a;
}

// The SELECT list that reads the template table, the account columns
// lengthened to the company's length.
std::string listaOrigen(const Maestro& m, int nivel)
{
    std::string r;
    for (const auto& c : m.columnas) {
        std::string expr = c;
        if (nivel > 8) {
            for (const auto& s : m.cuentasSubcuenta)
                if (s == c) expr = ExpCambioNivel(8, c, nivel, 5, "");
            for (const auto& s : m.cuentasPredefinido)
                if (s == c) expr = ExpCambioNivelPredefinido(8, c, nivel, "");
        }
        r += (r.empty() ? "" : ", ") + expr;
    }
    return r;
}

std::string lista(const std::vector<std::string>& columnas)
{
    std::string r;
    for (const auto& c : columnas) r += (r.empty() ? "" : ", ") + c;
    return r;
}

bool esSinAnimoLucro()
{
    db::Connection empresas(CadenaConexionEmpreKovra);
    const db::Value v = empresas.scalar("SELECT emp_tipbal FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ?",
                                        {std::int64_t{CodEmpresa}});
    return db::toText(v) == "S";
}

// The copy itself. With `soloVacias` a master that already holds rows is
// left alone (completing a creation that was cut short).
void copiaMaestros(bool conceptos, bool formasPago, bool plan, bool subcuentas, bool predefinidos, bool fijos,
                   bool predefinidosCeldas, bool soloVacias)
{
    bool recrear = true;
    if (CreaProcedimiento("SPActDatTipo", CadenaConexionEmpreKovra, recrear))
        informando([] { return db::Connection(CadenaConexionEmpreKovra).callProcedure("SPActDatTipo"); });

    const std::string origenPlan = plan && esSinAnimoLucro() ? "PlanSinAnimoLucro" : "Plan";
    const int nivel = NivelSubcuenta > 0 ? NivelSubcuenta : 8;
    const std::vector<std::string> predefinidosLineas = {"Pre_cod", "Pre_nom", "Pre_rep", "Pre_cta", "Pre_debe",
                                                         "Pre_haber", "Pre_cpto", "Pre_lin", "Pre_Cen"};
    const std::vector<Maestro> maestros = {
        {conceptos, "concecta", {"Con_cod", "Con_nom", "Con_esp"}, {}, {}},
        {formasPago, "fpagos",
         une({"Fpa_cod", "Fpa_des", "Fpa_tipo", "Fpa_fpago"}, numeradas({"Fpa_plazo", "Fpa_por", "Fpa_dia"})), {}, {},
         true},
        {plan, "Plan", {"Plan_cta", "Plan_nom", "Plan_niv", "Plan_per", "Plan_amor", "Plan_ocultar"}, {}, {}},
        {subcuentas, "mayor",
         {"May_cuenta", "May_cobro", "May_contra", "May_titulo", "May_nif", "May_fpago", "May_amor", "May_clamor",
          "May_banco", "May_cta", "May_tiva", "May_trec", "May_tret", "May_rec", "May_intra", "may_tipiva", "may_anot",
          "may_190", "Ndir", "may_pr", "may_347", "may_PNif", "may_baja"},
         {"May_cuenta", "May_cobro", "May_contra"}, {}},
        {predefinidos, "predefin", predefinidosLineas, {}, {"Pre_cta"}},
        {predefinidosCeldas, "prednuevo", une(predefinidosLineas, std::vector<std::string>{"Pre_biva"}), {},
         {"Pre_cta"}},
        {fijos, "Fijos",
         {"Fij_cod", "Fij_cuent", "Fij_d_h", "Fij_debe", "Fij_haber", "Fij_descr", "Fij_t_dia", "Fij_contr",
          "Fij_fact", "Fij_contra", "Fij_ctacv", "Fij_basei", "Fij_iva", "Fij_ret", "Fij_rec", "Fij_imprec", "Fij_nif",
          "Fij_cl190", "Fij_marca", "Fij_Lin", "Fij_m347", "Fij_Gss", "Fij_Cen", "Fij_CPago", "Ndir", "Fij_pais"},
         {}, {"Fij_cuent", "Fij_contr", "Fij_contra", "Fij_ctacv"}},
    };

    informando([&] {
        db::TransactionScope tx;
        db::Connection empresa(CadenaConexionEmpresa);
        for (const auto& m : maestros) {
            if (!m.pedido) continue;
            if (soloVacias && empresa.exists(std::string("SELECT 1 FROM ") + m.tabla)) continue;
            const std::string origen =
                std::string(db::kEmpreKovra) + "." + (std::string(m.tabla) == "Plan" ? origenPlan : m.tabla);
            std::string sql = std::string("INSERT INTO ") + m.tabla + " (" + lista(m.columnas) + ") SELECT " +
                              listaOrigen(m, nivel) + " FROM " + origen;
            if (m.sinVaciar) {
                sql += " t WHERE NOT EXISTS (SELECT 1 FROM " + std::string(m.tabla) + " d WHERE d.Fpa_cod = t.Fpa_cod)";
            } else {
                empresa.execute(std::string("DELETE FROM ") + m.tabla);
            }
            empresa.execute(sql);
        }
        tx.commit();
        return 0;
    });
}

bool chartVacio(db::Connection& empresa)
{
    return !empresa.tableExists("Plan") || !empresa.exists("SELECT 1 FROM Plan");
}

bool instalaTablas()
{
    bool recrear = true;
    if (!CreaProcedimiento("SPTablasEmpresa", CadenaConexionEmpresa, recrear)) return false;
    informando([] { return db::Connection(CadenaConexionEmpresa).callProcedure("SPTablasEmpresa"); });
    return true;
}

} // namespace

bool CreaBaseDatosEmpresa()
{
    if (db::databaseExists(CadenaConexionEmpresa)) {
        db::Connection empresa(CadenaConexionEmpresa);
        if (chartVacio(empresa) && instalaTablas())
            copiaMaestros(true, true, true, true, true, true, true, /*soloVacias=*/true);
        CorrigeMascarasR();
        return true;
    }

    if (!db::procedureExists("SPTablasEmpresa")) {
        os::interaction().message("No existe el Scrip: TablasEmpresas.sql\r\nRuta: " + os::shownPath(CarpetaDatos) +
                                      "\r\nConsulte con su proveedor ",
                                  kInformacion, "");
        return false;
    }
    if (!db::databaseExists(CadenaConexionEmpreKovra)) {
        os::interaction().message("No existe la Bd Emprekovra.mdf. Consulte con su proveedor", kInformacion, "");
        return false;
    }

    os::progress().report(true, "Generando Base de Datos Espere ...", false);
    try {
        informando([] {
            db::createDatabase(CadenaConexionEmpresa);
            return 0;
        });
        instalaTablas();
    } catch (...) {
        os::progress().report(false, {}, true);
        throw;
    }
    os::progress().report(false, {}, true);
    CargaDatosTipo(true, true, true, true, true, true, true);
    return true;
}

void CargaDatosTipo(bool conceptos, bool formasPago, bool plan, bool subcuentas, bool predefinidos, bool fijos,
                    bool predefinidosCeldas)
{
    copiaMaestros(conceptos, formasPago, plan, subcuentas, predefinidos, fijos, predefinidosCeldas, false);
}

std::string ExpCambioNivel(int o, const std::string& c, int nuevo, int p, const std::string& f)
{
    compruebaColumna(c);
    compruebaRelleno(f);
    if (o < p || nuevo < p) throw std::invalid_argument("longitudes de cuenta menores que el prefijo");
    std::string r = "CASE WHEN " + c + " IS NULL OR len(" + c + ") = 0 THEN ''";
    if (f.empty()) {
        r += " ELSE left(" + c + ", " + n(p) + ") || right('00000' || substr(" + c + ", " + n(p + 1) + ", " +
             n(o - p) + "), " + n(nuevo - p) + ")";
    } else {
        r += " WHEN left(" + c + ", 3) IN ('472', '477') THEN left(" + c + ", " + n(p) + ") || '" +
             ceros(static_cast<int>(f.size())) + "' || substr(" + c + ", " + n(p + 1) + ", " + n(nuevo - p) + ")";
        r += " ELSE left(" + c + ", " + n(p) + ") || '" + f + "' || substr(" + c + ", " + n(p + 1) + ", " + n(o - p) +
             ")";
    }
    return r + " END";
}

std::string ExpCambioNivelPredefinido(int o, const std::string& c, int nuevo, const std::string& f)
{
    compruebaColumna(c);
    compruebaRelleno(f);
    if (o < 5 || nuevo < 5) throw std::invalid_argument("longitudes de cuenta menores que cinco cifras");
    std::string r = "CASE WHEN " + c + " IS NULL OR len(" + c + ") < " + n(o) + " THEN " + c;
    const std::string resto = " || substr(" + c + ", 6)";
    if (f.empty()) {
        r += " ELSE left(" + c + ", 5) || '" + ceros(std::min(nuevo - o, 3)) + "'" + resto;
    } else {
        r += " WHEN left(" + c + ", 3) IN ('472', '477') THEN left(" + c + ", 5) || '" +
             ceros(static_cast<int>(f.size())) + "'" + resto;
        r += " ELSE left(" + c + ", 5) || '" + f + "'" + resto;
    }
    return r + " END";
}

void CorrigeMascarasR()
{
    if (!ModSQL::ExisteTabla("MascarasKovra", "TipMas, Orden, Ctas", CadenaConexionEmpreKovra)) return;
    if (ModSQL::ExistenDatos("SELECT 1 FROM MascarasKovra WHERE TipMas = 'R' AND Orden IN ('3', '4') AND Ctas = '60'",
                             CadenaConexionEmpreKovra))
        return;
    os::progress().report(true, "Actualizando Máscaras", false);
    try {
        db::TransactionScope tx;
        ModSQL::EjecutaSql("UPDATE MascarasKovra SET Ctas = '60' WHERE TipMas = 'R' AND Orden = '3'",
                           CadenaConexionEmpreKovra);
        ModSQL::EjecutaSql("UPDATE MascarasKovra SET Ctas = '61,71' WHERE TipMas = 'R' AND Orden = '4'",
                           CadenaConexionEmpreKovra);
        tx.commit();
    } catch (...) {
        os::progress().report(false, {}, true);
        throw;
    }
    os::progress().report(false, {}, true);
}

bool CreaProcedimiento(const std::string& nombre, const std::string& cadenaConexion, bool& recrear)
{
    (void)cadenaConexion;
    (void)recrear;
    const bool procedimiento =
        nombre.size() >= 2 && std::toupper(static_cast<unsigned char>(nombre[0])) == 'S' &&
        std::toupper(static_cast<unsigned char>(nombre[1])) == 'P';
    std::string minusculas = nombre;
    std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool existe = db::installProcedure(nombre);
    if (!existe && !procedimiento)
        for (const auto& f : db::scalarFunctions())
            if (f.name == minusculas) existe = true;
    if (existe) return true;
    const std::string script = (procedimiento ? nombre.substr(2) : nombre) + ".sql";
    os::interaction().message("NO existe el Scrip: " + script + "\r\n\r\nRuta: " +
                                  os::shownPath(os::joinPath(CarpetaDatos, "scrips")) +
                                  "\r\n\r\nConsulte con su proveedor ",
                              kInformacion, "");
    return false;
}

} // namespace kovra::CreaBDemp
