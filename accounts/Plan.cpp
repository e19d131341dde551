#include "accounts/Plan.h"

#include "platform/os/Text.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"

#include <algorithm>
#include <cctype>

namespace kovra::subcuentas {
namespace {

bool soloDigitos(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }

FilaPlan leeFila(const db::RowSet& rs)
{
    FilaPlan f;
    f.cta = recorta(rs.text("Plan_cta"));
    f.nom = rs.text("Plan_nom");
    f.niv = static_cast<int>(rs.integer("Plan_niv"));
    f.per = rs.text("Plan_per") == "S";
    f.amor = rs.text("Plan_amor") == "S";
    f.ocultar = rs.text("Plan_ocultar") == "S";
    return f;
}

std::string sn(bool b) { return b ? "S" : "N"; }

} // namespace

ClsPlan::ClsPlan(bool esTipo) : esTipo_(esTipo), conexion_(esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa)
{
}

std::string ClsPlan::Tabla() const { return esTipo_ && SinAnimoLucro ? "PlanSinAnimoLucro" : "Plan"; }

void ClsPlan::MarcasPermitidas(const std::string& codigo, bool& personal, bool& amortizacion)
{
    const std::size_t n = codigo.size();
    const char d = codigo.empty() ? ' ' : codigo[0];
    personal = (d == '1' || d == '2' || d == '4' || d == '5') && n >= 3 && !empieza(codigo, "47");
    amortizacion = (d == '2' && n >= 3) || (n >= 3 && (empieza(codigo, "130") || empieza(codigo, "131") ||
                                                       empieza(codigo, "132")));
}

std::string ClsPlan::TituloMarca(const std::string& codigo)
{
    bool per = false, amor = false;
    MarcasPermitidas(codigo, per, amor);
    return empieza(codigo, "1") && amor ? "Subvencion" : "Amortización";
}

std::vector<FilaPlan> ClsPlan::Prefijos(const std::string& codigo) const
{
    std::vector<FilaPlan> filas;
    const std::string c = recorta(codigo);
    if (c.empty()) return filas;
    std::string sql = "SELECT * FROM " + Tabla() + " WHERE Plan_cta IN (";
    db::Params p;
    for (std::size_t i = 1; i <= c.size(); ++i) {
        sql += i == 1 ? "?" : ", ?";
        p.push_back(c.substr(0, i));
    }
    sql += ") ORDER BY Plan_cta";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 3, conexion_, p);
    for (; !rs.eof(); rs.moveNext()) filas.push_back(leeFila(rs));
    ModSQL::CierraRecordset(rs);
    // Text order of digit strings is prefix order already; keep it whatever the collation.
    std::sort(filas.begin(), filas.end(), [](const FilaPlan& a, const FilaPlan& b) { return a.cta.size() < b.cta.size(); });
    return filas;
}

ClsPlan::Edicion ClsPlan::Abre(const std::string& busqueda)
{
    Edicion e;
    const std::string c = recorta(busqueda);
    if (!soloDigitos(c)) return e;
    const auto filas = Prefijos(c);
    if (!filas.empty() && filas.back().cta == c) {
        e.modo = 'M';
        e.fila = filas.back();
        ocultarCargado_ = e.fila.ocultar;
        return e;
    }
    if (filas.empty() && c[0] == '0') return e;
    e.modo = 'A';
    const std::size_t largo = filas.empty() ? 1 : filas.back().cta.size() + 1;
    e.fila.cta = c.substr(0, largo);
    e.fila.niv = static_cast<int>(largo);
    e.fila.ocultar = ocultarCargado_;
    if (!filas.empty()) {
        e.fila.per = filas.back().per;
        e.fila.amor = filas.back().amor;
    }
    return e;
}

ClsPlan::Resultado ClsPlan::Graba(const std::string& busqueda, Edicion& edicion)
{
    const std::string c = recorta(busqueda);
    bool per = false, amor = false;
    MarcasPermitidas(c, per, amor);
    FilaPlan& f = edicion.fila;
    if (!amor) f.amor = false;
    if (!per) f.per = false;
    if (recorta(f.nom).empty()) {
        os::interaction().message("El Nombre del Plan no puede ser Vacio", 64, "");
        return Resultado::NombreVacio;
    }
    const db::Params valores{f.nom, std::int64_t{f.niv}, sn(f.per), sn(f.amor), sn(f.ocultar), recorta(f.cta)};
    if (edicion.modo == 'A')
        ModSQL::EjecutaSql("INSERT INTO " + Tabla() +
                               " (Plan_nom, Plan_niv, Plan_per, Plan_amor, Plan_ocultar, Plan_cta) VALUES (?, ?, ?, ?, ?, ?)",
                           conexion_, true, valores);
    else
        ModSQL::EjecutaSql("UPDATE " + Tabla() +
                               " SET Plan_nom = ?, Plan_niv = ?, Plan_per = ?, Plan_amor = ?, Plan_ocultar = ? "
                               "WHERE Plan_cta = ?",
                           conexion_, true, valores);
    const auto filas = Prefijos(c);
    const std::string ultima = filas.empty() ? std::string() : filas.back().cta;
    if (ultima == c) {
        edicion.modo = 'B';
        return Resultado::Terminado;
    }
    Edicion siguiente;
    siguiente.modo = 'A';
    siguiente.fila.cta = c.substr(0, ultima.size() + 1);
    siguiente.fila.niv = static_cast<int>(siguiente.fila.cta.size());
    siguiente.fila.ocultar = ocultarCargado_;
    if (!filas.empty()) {
        siguiente.fila.per = filas.back().per;
        siguiente.fila.amor = filas.back().amor;
    }
    edicion = siguiente;
    return Resultado::Siguiente;
}

bool ClsPlan::Borra(const std::string& busqueda)
{
    const std::string c = recorta(busqueda);
    const std::string clase = c.size() == 1 ? "el grupo" : c.size() == 2 ? "el subgrupo" : "la cuenta";
    if (os::interaction().message("¿Desea borrar " + clase + ": " + c + " ?", 36, "") != 6) return false;
    if (!soloDigitos(c) ||
        !ModSQL::ExistenDatos("SELECT Plan_cta FROM " + Tabla() + " WHERE Plan_cta LIKE ?", conexion_, {c + "%"})) {
        os::interaction().message("La Cuenta " + c + " No existe en el Plan", 64, "");
        return false;
    }
    if (ModSQL::ExistenDatos("SELECT may_cuenta FROM mayor WHERE may_cuenta LIKE ?", conexion_, {c + "%"})) {
        os::interaction().message("Imposible borrar " + clase + ". Tiene SubCuentas", 64, "");
        return false;
    }
    ModSQL::EjecutaSql("DELETE FROM " + Tabla() + " WHERE Plan_cta LIKE ?", conexion_, true, {c + "%"});
    return true;
}

} // namespace kovra::subcuentas
