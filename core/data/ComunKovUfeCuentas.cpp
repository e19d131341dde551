#include "core/data/ComunKovUfeCuentas.h"

#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;
namespace db = kovra::db;
using kovra::CadenaConexionEmpreKovra;
using kovra::CadenaConexionEmpresa;

namespace ComunKovUfe {
namespace {

constexpr int kInformacion = 64;

bool esDigito(char c) { return c >= '0' && c <= '9'; }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

std::string sinBlancosFinales(const std::string& s)
{
    const auto b = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(0, b + 1);
}

bool empiezaPor(const std::string& s, const std::string& prefijo) { return s.compare(0, prefijo.size(), prefijo) == 0; }

int cuentaDigitos(const std::string& s)
{
    return static_cast<int>(std::count_if(s.begin(), s.end(), esDigito));
}

std::string quitaSeparadores(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != '.' && c != ',') r += c;
    return r;
}

// The first n characters (code points, so a name is never cut inside a letter).
std::string primerosCaracteres(const std::string& s, int n)
{
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

std::optional<std::int64_t> entero(const std::string& texto)
{
    const std::string t = recorta(texto);
    if (t.empty() || t.size() > 18) return std::nullopt;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (!esDigito(t[k])) return std::nullopt;
    return std::stoll(t);
}

void informa(const std::string& texto) { kovra::os::interaction().message(texto, kInformacion, ""); }

// Separator of a typed account: the first ".", or else the first ",".
std::size_t separador(const std::string& s)
{
    const auto punto = s.find('.');
    return punto != std::string::npos ? punto : s.find(',');
}

std::string expande(std::string& cuenta, int longitud, const std::string& raiz, bool nivel)
{
    if (!raiz.empty() && raiz.size() > 5 && raiz != cuenta && cuenta.find('.') == std::string::npos &&
        EsNumerico(cuenta) && cuenta.size() <= 5)
        cuenta = raiz + "." + cuenta;

    if (cuenta.empty() || (static_cast<unsigned char>(cuenta[0]) < '1' && cuenta[0] != '%')) {
        informa("La cuenta está fuera de Rango");
        return {};
    }
    if (!EsNumerico(cuenta)) {
        // Letters or "%": a search text, returned unexpanded.
        cuenta = primerosCaracteres(cuenta, longitud);
        return cuenta;
    }
    std::string texto = sinBlancosFinales(cuenta);
    if (cuentaDigitos(texto) > longitud) {
        informa("La cuenta tiene más dígitos que las subcuentas de la empresa (" + std::to_string(longitud) + ").");
        return {};
    }
    std::size_t pos = separador(texto);
    if (pos == std::string::npos) {
        cuenta = texto;
        return cuenta;
    }
    std::string r;
    if (!nivel) {
        // The separator becomes the zeros that make up the missing digits and
        // every later separator is dropped; a comma left before it is then
        // expanded in turn (4,3.1 at 8: 4,3000001, cut to 4,300000, then 40300000).
        r = texto;
        while (pos != std::string::npos) {
            const std::string antes = r.substr(0, pos);
            const std::string despues = quitaSeparadores(r.substr(pos + 1));
            const auto ceros = static_cast<std::size_t>(std::max(0, longitud - cuentaDigitos(r)));
            r = (antes + std::string(ceros, '0') + despues).substr(0, static_cast<std::size_t>(longitud));
            pos = r.find(',');
        }
    } else {
        r = texto;
        while (pos != std::string::npos) {
            const int resto = static_cast<int>(r.size()) - 1;
            const std::size_t ceros = static_cast<std::size_t>(std::max(0, longitud - resto));
            r = r.substr(0, pos) + std::string(ceros, '0') + r.substr(pos + 1);
            r = r.substr(0, static_cast<std::size_t>(longitud));
            pos = r.find(',');
        }
    }
    cuenta = r.substr(0, static_cast<std::size_t>(longitud));
    return cuenta;
}

std::string textoTipo(double tipo, char decimal)
{
    const double r = ZraRCom::Redondea(tipo, 4);
    if (r == std::floor(r)) return std::to_string(static_cast<long long>(r));
    std::string t = db::Dialect::numberLiteral(r);
    std::replace(t.begin(), t.end(), '.', decimal);
    return t;
}

bool mismoTipo(double a, double b) { return ZraRCom::Redondea(a, 2) == ZraRCom::Redondea(b, 2); }

bool desdeSeptiembre2012(const db::Date& fecha)
{
    return !ZraRCom::EsFechaVacia(fecha) && db::Date::ymd(fecha.year, fecha.month, fecha.day) >= db::Date::ymd(2012, 9, 1);
}

double recargoDe(const std::string& prefijo, double tipo, const db::Date& fecha)
{
    if (prefijo != "477") return 0;
    if (mismoTipo(tipo, 21)) return 5.2;
    if (mismoTipo(tipo, 18) || mismoTipo(tipo, 16)) return 4;
    if (mismoTipo(tipo, 8) || mismoTipo(tipo, 7)) return 1;
    if (mismoTipo(tipo, 4)) return 0.5;
    if (mismoTipo(tipo, 10) && desdeSeptiembre2012(fecha)) return 1.4;
    return 0;
}

std::string formateaCentro(const std::string& centro)
{
    if (centro.empty() || !std::all_of(centro.begin(), centro.end(), esDigito)) return centro;
    return centro.size() >= 3 ? centro : std::string(3 - centro.size(), '0') + centro;
}

} // namespace

// ---- typed account codes -----------------------------------------------------------

std::string ExpandeCuenta(std::string& cuenta, const std::string& raiz)
{
    return expande(cuenta, kovra::NivelSubcuenta, raiz, false);
}

std::string ExpandeCuentaNivel(std::string& cuenta, int, int longitud, const std::string& raiz)
{
    return expande(cuenta, longitud, raiz, true);
}

std::string AmpliaCuenta(const std::string& codigo, int longitud)
{
    const int n = static_cast<int>(codigo.size());
    if (n < longitud)
        return codigo.substr(0, 5) + std::string(static_cast<std::size_t>(longitud - n), '0') +
               (codigo.size() > 5 ? codigo.substr(5) : std::string());
    if (n > longitud && n >= 8 && longitud >= 5)
        return codigo.substr(0, 5) + codigo.substr(codigo.size() - static_cast<std::size_t>(longitud - 5));
    return codigo;
}

int DameNivel(const std::string& codigoEmpresa)
{
    const auto codigo = entero(codigoEmpresa);
    if (!codigo) return 8;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT emp_niv_08 FROM empkovra WHERE Apli = 'C' and emp_cod = ?", 0,
                          CadenaConexionEmpreKovra, {*codigo});
    const int nivel = rs.eof() ? 8 : static_cast<int>(rs.integer("emp_niv_08"));
    ModSQL::CierraRecordset(rs);
    return nivel;
}

// ---- subaccount data of an entry line --------------------------------------------------

void LeeDatosSubcuenta(DatosSubcuenta& d)
{
    enum class Clase { IngresoGasto, IvaRepercutido, Retencion, Otra };
    const std::string& c = d.Cuenta;
    Clase clase = Clase::Otra;
    if (empiezaPor(c, "6") || empiezaPor(c, "7")) clase = Clase::IngresoGasto;
    else if (empiezaPor(c, "477")) clase = Clase::IvaRepercutido;
    else if (empiezaPor(c, "473") || empiezaPor(c, "4751")) clase = Clase::Retencion;

    d.Actividad1 = d.Actividad2 = d.Actividad3 = d.Actividad4 = d.Actividad5 = 0;

    std::string sql;
    switch (clase) {
    case Clase::IngresoGasto:
        sql = "SELECT may_titulo, may_intra, May_baja, May_Prorra FROM mayor ";
        break;
    case Clase::IvaRepercutido:
        sql = "SELECT may_trec FROM mayor ";
        break;
    case Clase::Retencion:
        sql = "SELECT may_titulo, may_nif, ndir, may_cobro, may_190, may_tipiva, may_tiva, may_tret, "
              "May_cl193, may_subcla, may_tip, may_CueRet, may_Pr FROM mayor ";
        break;
    case Clase::Otra:
        sql = "SELECT may_titulo, may_nif, mayor.ndir, may_cobro, may_190, may_tipiva, may_fpago, may_contra, may_347, "
              "may_anot, may_tiva, may_tret, dir_pais, dir_pair, may_rec, may_trec, may_pnif, "
              "may_intra, May_baja, May_ArrendLN, May_cl193, may_subcla, may_tip, may_CueRet, May_CobEfec, "
              "May_RefCat, May_DiaP, May_CriCP, May_ClOp, May_Tab, May_tipofac, May_clRegEsp, May_Cl349, May_Cen "
              "FROM mayor " +
              JoinDirKov("M", "");
        break;
    }
    sql += "WHERE may_cuenta = ?";

    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpresa, {c});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        d.Titulo = DameTituloCuenta(c, CadenaConexionEmpresa, true);
        d.Baja = false;
        if (clase != Clase::IvaRepercutido) d.Nif.clear();
        if (empiezaPor(c, "570")) d.CobroEfectivo = DameCobEfecSubcuenta(d);
        return;
    }
    switch (clase) {
    case Clase::IngresoGasto:
        d.Intra = rs.text("may_intra");
        d.Titulo = rs.text("may_titulo");
        d.Baja = rs.text("May_baja") == "S";
        d.Prorrata = rs.text("May_Prorra");
        break;
    case Clase::IvaRepercutido:
        d.PorcRecargo = rs.number("may_trec");
        break;
    case Clase::Retencion:
        d.CuentaRetencion = rs.text("may_CueRet");
        d.Pr = rs.text("may_Pr") == "S";
        d.Titulo = rs.text("may_titulo");
        break;
    case Clase::Otra:
        d.Titulo = rs.text("may_titulo");
        d.Nif = rs.text("may_nif");
        d.Ndir = static_cast<int>(rs.integer("ndir"));
        d.CuentaCobro = rs.text("may_cobro");
        d.PedirNif = rs.text("may_pnif");
        d.Clave190 = rs.text("may_190");
        d.Incluir347 = rs.text("may_347");
        d.Clave193 = rs.text("May_cl193");
        d.Subclave = rs.text("may_subcla");
        d.Tipo193 = rs.text("may_tip");
        d.ArrendLocal = rs.text("May_ArrendLN");
        d.TipoIva = rs.text("may_tipiva");
        d.FormaPago = static_cast<int>(rs.integer("may_fpago"));
        d.Anotar = rs.text("may_anot");
        d.PorcIva = rs.number("may_tiva");
        d.PorcRetencion = rs.number("may_tret");
        d.Contrapartida = rs.text("may_contra");
        d.Pais = rs.text("dir_pais");
        d.Recargo = rs.text("may_rec") == "S";
        d.PaisResidencia = rs.text("dir_pair");
        d.Baja = rs.text("May_baja") == "S";
        d.CuentaRetencion = rs.text("may_CueRet");
        d.RefCatastral = rs.text("May_RefCat");
        d.Tabaco = rs.text("May_Tab");
        d.ClaveRegimenEspecial = rs.text("May_clRegEsp");
        d.Clave349 = rs.text("May_Cl349");
        d.TipoFactura = rs.text("May_tipofac");
        d.Centro = formateaCentro(rs.text("May_Cen"));
        d.PorcRecargo = 0;
        d.CriterioCaja = rs.text("May_CriCP") == "S";
        if (d.Pais.empty()) d.Pais = "ES";
        d.DiaPago = static_cast<int>(rs.integer("May_DiaP"));
        d.TipoFormaPago = "C";
        d.Plazo1 = 0;
        d.ClaveOperacion = rs.text("May_ClOp");
        {
            db::RowSet fp;
            ModSQL::AbreRecordset(fp, "SELECT fpa_tipo, Fpa_Plazo1 FROM fpagos WHERE Fpa_Cod = ?", 0,
                                  CadenaConexionEmpresa, {std::int64_t{d.FormaPago}});
            if (!fp.eof()) {
                d.TipoFormaPago = fp.text("fpa_tipo");
                if (d.TipoFormaPago.empty()) d.TipoFormaPago = "C";
                d.Plazo1 = static_cast<int>(fp.integer("Fpa_Plazo1"));
            }
            ModSQL::CierraRecordset(fp);
        }
        break;
    }
    ModSQL::CierraRecordset(rs);
}

std::string DameCobEfecSubcuenta(const DatosSubcuenta& datos)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_cobefec FROM mayor WHERE may_cuenta = ?", 0, CadenaConexionEmpresa,
                          {datos.Cuenta});
    std::string r = rs.eof() ? std::string() : recorta(rs.text("may_cobefec"));
    ModSQL::CierraRecordset(rs);
    return r.empty() ? "P" : r;
}

// ---- titles, personal accounts, VAT subaccounts ----------------------------------------

std::string DameTituloCuenta(const std::string& codigo, const std::string& cadenaConexion, bool conNif)
{
    const std::string& cadena = !cadenaConexion.empty()       ? cadenaConexion
                                : !CadenaConexionEmpresa.empty() ? CadenaConexionEmpresa
                                                                 : CadenaConexionEmpreKovra;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_titulo, May_nif FROM mayor WHERE may_cuenta = ?", 0, cadena, {codigo});
    std::string titulo;
    if (!rs.eof()) {
        titulo = rs.text("may_titulo");
        const std::string nif = rs.text("May_nif");
        if (conNif && !nif.empty()) titulo = nif + " - " + titulo;
    }
    ModSQL::CierraRecordset(rs);
    return titulo;
}

std::string DameTituloPlan(const std::string& codigo)
{
    return ModSQL::PrimerTexto("SELECT plan_nom FROM Plan WHERE plan_cta = ?", CadenaConexionEmpresa, {codigo});
}

bool EsCuentaPersonal(const std::string& cuentaPlan)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT plan_per FROM Plan WHERE plan_cta = ?", 0, CadenaConexionEmpresa, {cuentaPlan});
    const bool personal = !rs.eof() && rs.text("plan_per") == "S";
    ModSQL::CierraRecordset(rs);
    return personal;
}

bool EsCuentaPersonalPlan(const std::string& codigo)
{
    const std::string cuenta = (codigo + "00000").substr(0, 5);
    return ModSQL::ExistenDatos("SELECT plan_cta FROM Plan WHERE Plan_per = 'S' and Plan_Cta = ?",
                                CadenaConexionEmpresa, {cuenta});
}

std::string CreaCuentasIva(const std::string& prefijo, double tipo, const db::Date& fecha)
{
    const int L = kovra::NivelSubcuenta;
    std::string codigo;
    if (mismoTipo(tipo, 10) && desdeSeptiembre2012(fecha)) {
        codigo = prefijo.substr(0, 3) + std::string(static_cast<std::size_t>(std::max(0, L - 6)), '0') + "110";
    } else {
        const std::string cifras = textoTipo(tipo, ',');
        std::string digitos;
        for (char ch : cifras)
            if (ch != ',') digitos += ch;
        const int ceros = L - static_cast<int>(prefijo.size() + digitos.size());
        codigo = prefijo + std::string(static_cast<std::size_t>(std::max(0, ceros)), '0') + digitos;
    }
    codigo = codigo.substr(0, static_cast<std::size_t>(L));
    if (!DameTituloCuenta(codigo, CadenaConexionEmpresa, true).empty()) return codigo;

    const std::string titulo = std::string(prefijo.size() == 3 ? "IVA" : "IGIC") + " " +
                               (prefijo == "472" ? "SOPORTADO" : "REPERCUTIDO") + " AL " + textoTipo(tipo, ',') +
                               " %";
    ModSQL::EjecutaSql("INSERT INTO mayor (may_cuenta, may_titulo, may_tiva, may_trec) VALUES (?, ?, ?, ?)",
                       CadenaConexionEmpresa, true, {codigo, titulo, tipo, recargoDe(prefijo, tipo, fecha)});
    return codigo;
}

bool BajaSubcuenta(const std::string& codigo, const std::string& cadenaConexion)
{
    const auto ejercicio = entero(kovra::EjercicioActual).value_or(0);
    const std::string sql = "SELECT dia_cuent FROM diario WHERE dia_cuent = ? And ejer = ?" +
                            db::Connection(cadenaConexion).dialect().limit(1);
    if (ModSQL::ExistenDatos(sql, cadenaConexion, {codigo, ejercicio})) {
        const int r = kovra::os::interaction().message(
            "La subcuenta tiene movimientos en el diario.\n¿Desea darla de baja de todas formas", 292, "");
        if (r != 6) return false;
    }
    ModSQL::EjecutaSql("UPDATE Mayor SET may_baja = 'S' WHERE may_cuenta = ?", cadenaConexion, true, {codigo});
    return true;
}

void CreaMascarasAbreviadas(const std::function<void(bool, const std::string&)>& progreso)
{
    if (ModSQL::ExistenDatos("SELECT a_p FROM MascarasKovra2019 WHERE tipmas = 'C'", CadenaConexionEmpreKovra)) return;
    const std::string procedimiento = "SPCtasAbreviadas19";
    if (!db::installProcedure(procedimiento)) {
        const std::string guion =
            kovra::os::joinPath(kovra::os::joinPath(kovra::CarpetaDatos, "scrips"), procedimiento.substr(2) + ".sql");
        kovra::os::interaction().message("NO existe el Scrip: " + guion + "\n\nConsulte con su proveedor ", 64, "");
        return;
    }
    if (progreso) progreso(true, "Crear Máscaras Abreviadas ...");
    for (const char* tipo : {"C", "D"}) {
        try {
            db::Connection(CadenaConexionEmpreKovra).callProcedure(procedimiento, {std::string(tipo)});
        } catch (const db::DbError& e) {
            if (progreso) progreso(false, "");
            ModSQL::ReportaError(e.number(), e.message(), "EXEC " + procedimiento + " '" + tipo + "'");
            throw;
        }
    }
    if (progreso) progreso(false, "");
}

std::string SiguienteSubcuenta(const std::string& prefijo, const std::string&)
{
    std::string columna = "May_cuenta";
    return ModSQL::SiguienteCodigo(CadenaConexionEmpresa, "Mayor", columna,
                                   "left(May_Cuenta, " + std::to_string(prefijo.size()) + ") = ?", 0, true,
                                   {prefijo});
}

std::string DameClaveBien(const std::string& cuenta)
{
    static const std::pair<const char*, const char*> clases[] = {
        {"200", "39"}, {"201", "39"}, {"202", "39"}, {"209", "39"}, {"203", "31"}, {"205", "32"},
        {"206", "33"}, {"210", "11"}, {"211", "12"}, {"212", "25"}, {"215", "25"}, {"213", "21"},
        {"214", "28"}, {"216", "24"}, {"217", "23"}, {"218", "22"}, {"219", "29"},
    };
    const std::string tres = cuenta.substr(0, 3);
    for (const auto& [prefijo, clase] : clases)
        if (tres == prefijo) return clase;
    return {};
}

// ---- account pick-list checks ------------------------------------------------------------

bool PrefijoEnLista(const std::string& lista, const std::string& texto)
{
    std::size_t inicio = 0;
    while (true) {
        const std::size_t coma = lista.find(',', inicio);
        const std::string elemento = lista.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
        if (empiezaPor(elemento, texto)) return true;
        if (coma == std::string::npos) return false;
        inicio = coma + 1;
    }
}

bool CompatibleConPrefijos(const std::string& cuenta, const std::string& lista)
{
    std::size_t inicio = 0;
    while (true) {
        const std::size_t coma = lista.find(',', inicio);
        const std::string p = lista.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
        const std::size_t n = std::min(p.size(), cuenta.size());
        if (cuenta.compare(0, n, p, 0, n) == 0) return true;
        if (coma == std::string::npos) return false;
        inicio = coma + 1;
    }
}

bool CuentaPermitida(const std::string& cuenta, bool& compatible, const std::string& ventana)
{
    if (empiezaPor(cuenta, "64") && !empiezaPor(cuenta, "649")) compatible = false;
    if (!compatible) {
        kovra::os::interaction().message("La cuenta no está incluida en la máscara", 0, "");
        return false;
    }
    if (empiezaPor(cuenta, "3") && db::upperText(ventana) != "FRMSUBVEN") {
        compatible = false;
        kovra::os::interaction().message(
            "No se pueden incluir contrapartidas del Grupo 3 desde entrada de Ingresos/Gastos.", 0, "");
        return false;
    }
    return true;
}

// ---- cost centres -------------------------------------------------------------------------

std::string DameNombreCentro(const std::string& codigo)
{
    return ModSQL::PrimerTexto("SELECT cen_des FROM centros WHERE cen_cod = ?", CadenaConexionEmpresa, {codigo});
}

void CargaCentros()
{
    std::vector<kovra::ClsCentro> centros;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Cen_Cod, Cen_Des, Cen_Agri FROM Centros ORDER BY Cen_Cod", 0,
                          CadenaConexionEmpresa);
    for (; !rs.eof(); rs.moveNext()) centros.push_back({rs.text("Cen_Cod"), rs.text("Cen_Des"), rs.text("Cen_Agri")});
    ModSQL::CierraRecordset(rs);
    kovra::ColCentros = std::move(centros);
}

// ---- small text checks --------------------------------------------------------------------

bool SinDigitos(const std::string& texto) { return std::none_of(texto.begin(), texto.end(), esDigito); }

bool EsNumerico(const std::string& texto)
{
    const std::string t = recorta(texto);
    if (t.empty() || cuentaDigitos(t) == 0) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return esDigito(c) || c == '.' || c == ','; });
}

} // namespace ComunKovUfe
