#include "core/dialogs/Elegir.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "core/data/Permisos.h"
#include "core/dialogs/CamposElegir.h"
#include "core/dialogs/FElegir.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"

#include <cstdint>
#include <optional>

namespace kovra::ModComKovUfeRen {

void AbreElegir(const std::string& sql, const db::Params& parametros, QObject* campo,
                const std::string& cadenaConexion, int orden, bool crear, const std::string& texto,
                const std::string& cabecera, const std::string& alineaciones, const std::string& sigCrear, bool esTipo,
                QObject* campo2, QObject* campo3, const std::string& anchos)
{
    FElegir f;
    f.sSql = sql;
    f.Parametros = parametros;
    f.CString = cadenaConexion;
    f.cControl = campo;
    f.cControl2 = campo2;
    f.cControl3 = campo3;
    f.ElegirNif = false;
    f.Orden = orden;
    f.Crear = crear;
    f.Texto = texto;
    f.SigCrear = sigCrear;
    f.Cabecera = cabecera;
    f.mAlinea = alineaciones;
    f.EsTipo = esTipo;
    f.Anchos = anchos;
    f.Muestra();
}

} // namespace kovra::ModComKovUfeRen

namespace kovra::Elegir {
namespace {

using namespace dialogs::elegir;

constexpr int kInformacion = 64;
constexpr int kPregunta = 36;
constexpr int kSiNoInformacion = 68;
constexpr int kSiNoPreguntaNo = 292;
constexpr int kSi = 6;

int pregunta(const std::string& t, int estilo, const std::string& titulo = {})
{
    return os::interaction().message(t, estilo, titulo);
}

std::optional<std::int64_t> entero(const std::string& t)
{
    const std::string s = recorta(t);
    if (s.empty() || s.size() > 18) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(s);
}

// Letters typed, not bytes: "Peña" is a four-letter name search.
std::size_t caracteres(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string primeraFila(const std::string& sql, const db::Params& p, const std::string& cadena,
                        const std::string& columna, bool& hay)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, cadena, p);
    hay = !rs.eof();
    const std::string r = hay ? rs.text(columna) : std::string();
    ModSQL::CierraRecordset(rs);
    return r;
}

// The next free subaccount beginning with the digits. A prefix without any
// subaccount gets its first one, never the bare "1" of an empty table.
std::string siguienteSubcuentaDe(const std::string& digitos, const std::string& cadena)
{
    std::string columna = "may_cuenta";
    std::string r = ModSQL::SiguienteCodigo(cadena, "mayor", columna,
                                            "left(may_cuenta, " + std::to_string(digitos.size()) + ") = ?", 0, true,
                                            {digitos});
    const auto n = static_cast<std::size_t>(NivelSubcuenta);
    if (r == "1" && digitos.size() < n) r = digitos + std::string(n - digitos.size() - 1, '0') + "1";
    return r;
}

std::string aceptaSubcuenta(QObject* campo, std::string t, bool validar, bool crear, bool esTipo,
                            const std::string& cadena)
{
    std::string resultado;
    if (!validar) {
        resultado = t;
    } else {
        ponTag(campo, ComunKovUfe::DameTituloCuenta(t, cadena, true));
        if (!tag(campo).empty()) {
            resultado = t;
        } else if (crear) {
            const bool desdeSubcuentas = ventanaLlamadora() == "FRMSUBCTA";
            if (desdeSubcuentas && db::upperText(campo->objectName().toStdString()) == "TCTA") {
                resultado = t; // the subaccount window creates it itself
            } else {
                // The chart account first: it exists, or the user creates it.
                const std::string tecleado = texto(campo);
                ponTexto(campo, t.substr(0, 5));
                const std::string plan = EligePlan(campo, true, esTipo, ModeloCuentasAnuales);
                ponTexto(campo, tecleado);
                if (!plan.empty()) {
                    // The offers name the field's code: the subaccount about to be created.
                    ponTexto(campo, t);
                    const bool personal = ComunKovUfe::EsCuentaPersonal(t.substr(0, 5));
                    if (desdeSubcuentas) {
                        if (personal)
                            os::interaction().message("La Subcuenta es Personal, no se puede crear desde esta opción",
                                                      kInformacion, "");
                        else
                            resultado = CreaSubcuenta(campo, t);
                    } else if (personal || t.compare(0, 2, "47") == 0) {
                        resultado = CreaSubcuentaPersonal(campo, t, esTipo);
                    } else {
                        resultado = CreaSubcuenta(campo, t);
                    }
                }
            }
        }
    }
    if (!resultado.empty() && !esTipo && CompruebaSubcuentaOculta(resultado, true)) resultado.clear();
    return resultado;
}

} // namespace

// ---- companies ------------------------------------------------------------------------

std::string EligeEmpresa(QObject* campo, bool crear, bool compruebaAcceso_, bool bajas)
{
    ponTag(campo, {});
    const std::string& cadena = CadenaConexionEmpreKovra;
    const auto& dialecto = db::Connection(cadena).dialect();
    const CondicionSql denegadas = Permisos::EmpresasDenegadas("emp_cod", true, true);
    db::Params p = denegadas.params;
    std::string sql = "SELECT emp_cod AS [Código], " + ComunKovUfe::ExpNombre("[Nombre]", "") +
                      ", Emp_Cif AS Cif, CASE WHEN Nota.Emp IS NOT NULL THEN '*' ELSE '' END AS [Notas] "
                      "FROM empkovra " +
                      ComunKovUfe::JoinDirKov("E", "") +
                      "LEFT OUTER JOIN (SELECT DISTINCT Emp FROM Varnel.notas WHERE apli = 'C' AND "
                      "coalesce(aux, '') = '') Nota ON " +
                      dialecto.castToText("empkovra.emp_cod") + " = Nota.Emp WHERE Apli = 'C' AND " +
                      ModComKovUfeRen::FiltroEmpresasActivas(bajas) + denegadas.sql;
    const std::string t = recorta(texto(campo));
    int orden = 1;
    bool lista = false;
    if (t.empty() || t == "0") {
        lista = true;
    } else if (!ComunKovUfe::EsNumerico(t) && caracteres(t) < 5) {
        sql += " And " + ComunKovUfe::ExpNombre("", "") + " LIKE ? ";
        p.push_back(empiezaPor(t));
        orden = 2;
        lista = true;
    }
    if (lista) {
        ModComKovUfeRen::AbreElegir(sql, p, campo, cadena, orden, crear, "", "Selección de Empresas", "D,I,I,C,");
        if (texto(campo).empty()) return {};
    }
    const std::string codigo = recorta(texto(campo));
    const auto numero = entero(codigo);
    bool hay = false;
    std::string nombre;
    if (numero)
        nombre = primeraFila("SELECT " + ComunKovUfe::ExpNombre("Nombre", "") + " FROM Empkovra " +
                                 ComunKovUfe::JoinDirKov("E", "") + "WHERE Apli = 'C' AND emp_cod = ?",
                             {*numero}, cadena, "Nombre", hay);
    if (hay) {
        if (compruebaAcceso_ && !Permisos::CompruebaAcceso(*numero, std::to_string(*numero))) return {};
        ponTag(campo, nombre);
        return codigo;
    }
    if (!crear) os::interaction().message("La Empresa no Existe", kInformacion, "");
    return {};
}

// ---- subaccounts ----------------------------------------------------------------------

std::string EligeCuenta(QObject* campo, bool validar, bool crear, bool esTipo, bool sinListaPrefijo)
{
    ponTag(campo, {});
    std::string t = texto(campo);
    const std::string& cadena = esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa;
    if (t.find('\'') != std::string::npos) {
        os::interaction().message("La cuenta especificada es incorrecta", 0, "");
        return {};
    }
    if (ComunKovUfe::EsNumerico(t)) {
        if (ComunKovUfe::ExpandeCuenta(t, "").empty()) return {};
    }

    db::Params p{std::to_string(CodEmpresa)};
    const std::string base =
        "SELECT may_cuenta AS Cuenta, may_titulo AS [Título], may_nif AS Nif, "
        "CASE WHEN Nota.Aux IS NOT NULL THEN '*' ELSE '' END AS [Notas] FROM Mayor "
        "LEFT OUTER JOIN (SELECT DISTINCT Aux FROM Varnel.notas WHERE apli = 'C' AND Emp = ? AND "
        "coalesce(aux, '') <> '') Nota ON Mayor.May_Cuenta = Nota.Aux ";
    enum class Modo { Todo = 1, Titulo = 2, Prefijo = 3 };
    std::string sql;
    std::string condicion;
    Modo modo = Modo::Todo;
    int orden = 1;
    bool creaDesdeBusqueda = true;
    std::string digitos;
    const bool numerico = ComunKovUfe::EsNumerico(t);

    if (t.empty()) {
        sql = base;
    } else if (!numerico) {
        std::string otros;
        for (char c : t) {
            if (c >= '0' && c <= '9') digitos += c;
            else otros += c;
        }
        if (!digitos.empty()) {
            condicion = "left(may_cuenta, " + std::to_string(digitos.size()) + ") = ? AND may_titulo LIKE ?";
            p.push_back(digitos);
            p.push_back(empiezaPor(otros));
            creaDesdeBusqueda = false;
        } else {
            condicion = "may_titulo LIKE ?";
            p.push_back(empiezaPor(t));
        }
        sql = base;
        orden = 2;
        modo = Modo::Titulo;
    } else if (static_cast<int>(t.size()) < NivelSubcuenta && !sinListaPrefijo) {
        condicion = "may_cuenta LIKE ?";
        p.push_back(empiezaPor(t));
        sql = base;
        modo = Modo::Prefijo;
    }

    if (!sql.empty()) {
        // Hidden subaccounts are never listed.
        if (!condicion.empty()) condicion += " AND ";
        condicion += "coalesce(May_Baja, '') <> 'S'";
        sql += "WHERE " + condicion;
        if (ModSQL::ExistenDatos(sql, cadena, p)) {
            ModComKovUfeRen::AbreElegir(sql, p, campo, cadena, orden, crear, "A Crear Subcuenta:",
                                        "Selección de Subcuenta", "D,I,I,C,", "", esTipo);
            t = texto(campo);
            if (t.empty()) return {};
        } else if (modo == Modo::Prefijo) {
            t += std::string(static_cast<std::size_t>(NivelSubcuenta) - t.size(), '0');
        } else {
            if (creaDesdeBusqueda) {
                os::interaction().message("No existen datos en la condición especificada.", kInformacion, "");
            } else if (!t.empty() && t[0] >= '0' && t[0] <= '9' && !(t.back() >= '0' && t.back() <= '9') && crear) {
                t = siguienteSubcuentaDe(digitos, cadena);
                return aceptaSubcuenta(campo, t, validar, crear, esTipo, cadena);
            } else {
                os::interaction().message("La cuenta especificada es incorrecta.", kInformacion, "");
            }
            ponTexto(campo, {});
            return "-1";
        }
    }
    return aceptaSubcuenta(campo, t, validar, crear, esTipo, cadena);
}

bool CompruebaSubcuentaOculta(const std::string& subcuenta, bool preguntar)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_titulo, may_Baja FROM Mayor WHERE may_cuenta = ?", 0, CadenaConexionEmpresa,
                          {subcuenta});
    const bool oculta = !rs.eof() && rs.text("may_Baja") == "S";
    const std::string titulo = rs.eof() ? std::string() : rs.text("may_titulo");
    ModSQL::CierraRecordset(rs);
    if (oculta && preguntar) {
        const int r = pregunta(subcuenta + "-" + titulo + "\nLa subcuenta esta oculta. \n\n¿Desea mostrarla nuevamente?.",
                               kSiNoPreguntaNo, "Mantenimiento de subcuentas");
        if (r == kSi) {
            ReactivaSubcuenta(subcuenta);
            return false;
        }
    }
    return oculta;
}

void ReactivaSubcuenta(const std::string& subcuenta)
{
    ModSQL::EjecutaSql("UPDATE Mayor SET may_baja = 'N' WHERE may_cuenta = ?", CadenaConexionEmpresa, true, {subcuenta});
}

std::string CreaSubcuentaPersonal(QObject* campo, const std::string& subcuenta, bool esTipo)
{
    if (pregunta("La Subcuenta " + texto(campo) + " no Existe, ¿Desea crearla?", kSiNoInformacion) != kSi) return {};
    Ventanas::Propiedades v{{"MiSubCta", subcuenta}, {"EsTipo", Ventanas::Bandera(esTipo)}};
    Ventanas::Muestra("FrmSubCta", v);
    ponTag(campo, ComunKovUfe::DameTituloCuenta(subcuenta, "", true));
    return tag(campo).empty() ? std::string() : subcuenta;
}

std::string CreaSubcuenta(QObject* campo, const std::string& subcuenta)
{
    if (pregunta("La Subcuenta no Existe, ¿Desea crearla?", kSiNoInformacion) != kSi) return {};
    Ventanas::Propiedades v{{"Tcta", subcuenta}};
    Ventanas::Muestra("FrmSubCrea", v);
    ponTag(campo, ComunKovUfe::DameTituloCuenta(subcuenta, "", true));
    return tag(campo).empty() ? std::string() : subcuenta;
}

// ---- chart, concepts, predefined entries, sales plans -------------------------------

std::string EligePlan(QObject* campo, bool crear, bool esTipo, const std::string& modelo)
{
    ponTag(campo, {});
    const std::string t = recorta(texto(campo));
    ponTexto(campo, t);
    const std::string& cadena = esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa;
    const std::string tabla = esTipo && modelo == "S" ? "PlanSinAnimoLucro" : "Plan";
    std::string sql = "SELECT plan_cta AS [PLAN], plan_nom AS [NOMBRE] FROM " + tabla;
    db::Params p;
    int orden = 1;
    bool lista = t.empty() || t == "0";
    if (!lista && !ComunKovUfe::EsNumerico(t)) {
        sql += " WHERE plan_nom LIKE ?";
        p.push_back(empiezaPor(t));
        orden = 2;
        lista = true;
    }
    if (lista) {
        ModComKovUfeRen::AbreElegir(sql, p, campo, cadena, orden, crear, "A Crear Plan:", "Selección de Plan", "D,I");
        if (texto(campo).empty()) return {};
    }
    bool hay = false;
    ponTag(campo, primeraFila("SELECT plan_cta, plan_nom FROM " + tabla + " WHERE plan_cta = ?", {texto(campo)}, cadena,
                              "plan_nom", hay));
    if (!tag(campo).empty()) return texto(campo);
    return crear ? CreaCuentaPlan(campo, esTipo) : std::string();
}

std::string CreaCuentaPlan(QObject* campo, bool esTipo)
{
    if (pregunta("La Cuenta " + texto(campo) + " No Existe en el Plan de Cuentas\n\n¿ Desea Crearla ?", kPregunta) == kSi) {
        Ventanas::Propiedades v{{"EsTipo", Ventanas::Bandera(esTipo)}, {"TxtPlan", texto(campo)}};
        Ventanas::Muestra("FrmPlan", v);
        bool hay = false;
        const std::string cuenta = primeraFila("SELECT plan_cta FROM Plan WHERE plan_cta = ?", {texto(campo)},
                                               esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa, "plan_cta", hay);
        if (hay) ponTag(campo, cuenta);
    }
    return tag(campo);
}

namespace {

// Name and special flag of a concept; false when it does not exist.
bool leeConcepto(QObject* campo, std::string& especial, bool esTipo)
{
    const auto codigo = entero(texto(campo));
    if (!codigo) return false;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT con_nom, con_esp FROM concecta WHERE con_cod = ?", 0,
                          esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa, {*codigo});
    const bool hay = !rs.eof();
    if (hay) {
        ponTag(campo, rs.text("con_nom"));
        especial = rs.text("con_esp");
        if (especial.empty()) especial = "N";
    }
    ModSQL::CierraRecordset(rs);
    return hay;
}

} // namespace

std::string EligeConcepto(QObject* campo, bool crear, std::string& especial, bool esTipo)
{
    ponTag(campo, {});
    especial = "N";
    const std::string t = recorta(texto(campo));
    ponTexto(campo, t);
    std::string sql = "SELECT con_cod AS Codigo, con_nom AS [Descripción] FROM concecta ";
    db::Params p;
    int orden = 1;
    bool lista = t.empty() || t == "0";
    if (!lista && !ComunKovUfe::EsNumerico(t)) {
        sql += "WHERE con_nom LIKE ?";
        p.push_back(empiezaPor(t));
        orden = 2;
        lista = true;
    }
    if (lista) {
        ModComKovUfeRen::AbreElegir(sql, p, campo, esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa, orden,
                                    crear, "A Crear Concepto:", "Selección de Conceptos", "D,I");
        if (texto(campo).empty()) return {};
    }
    leeConcepto(campo, especial, esTipo);
    if (!tag(campo).empty()) return texto(campo);
    return crear ? CreaConcepto(campo, especial, esTipo) : std::string();
}

std::string CreaConcepto(QObject* campo, std::string& especial, bool esTipo)
{
    if (pregunta("EL Concepto Especificado No Existe\n\n¿ Desea Crearlo ?", kPregunta) == kSi) {
        const auto codigo = entero(texto(campo));
        Ventanas::Propiedades v{{"EsTipo", Ventanas::Bandera(esTipo)},
                                {"CodCrear", codigo && *codigo <= INT32_MAX ? std::to_string(*codigo) : "0"}};
        Ventanas::Muestra("Frmconce", v);
        leeConcepto(campo, especial, esTipo);
    }
    return tag(campo);
}

std::string EligePredefinido(QObject* campo, bool crear, bool esTipo, bool celdas)
{
    ponTag(campo, {});
    const std::string t = recorta(texto(campo));
    ponTexto(campo, t);
    const std::string& cadena = esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa;
    const std::string tabla = celdas ? "prednuevo" : "predefin";
    if (t.empty() || t == "0") {
        ModComKovUfeRen::AbreElegir("SELECT DISTINCT pre_cod AS codigo, pre_nom AS [Descripción] FROM " + tabla + " ",
                                    {}, campo, cadena, 1, crear, "A crear Predefinido:",
                                    "Selección de Asientos Predefinidos", "D,I");
        if (texto(campo).empty()) return {};
    }
    bool hay = false;
    ponTag(campo, primeraFila("SELECT pre_nom FROM " + tabla + " WHERE pre_cod = ?", {texto(campo)}, cadena, "pre_nom", hay));
    if (!tag(campo).empty()) return texto(campo);
    if (crear) {
        const std::string llamador = ventanaLlamadora();
        if (llamador == "FRMPREDEFIN" || llamador == "FRMPREDCELDA") return texto(campo);
    }
    return {};
}

std::string EligePlanVentas(QObject* campo, const std::string& tipo)
{
    ponTag(campo, {});
    ponTexto(campo, recorta(texto(campo)));
    ModComKovUfeRen::AbreElegir("SELECT cod AS Codigo, nom AS Nombre FROM planes WHERE tip = ? ", {tipo}, campo,
                                CadenaConexionEmpreKovra, 1, false, "", "Selección de Planes de Ventas", "D,I");
    if (texto(campo).empty()) return {};
    if (const auto codigo = entero(texto(campo))) {
        bool hay = false;
        ponTag(campo, primeraFila("SELECT nom FROM planes WHERE cod = ? AND tip = ?", {*codigo, tipo},
                                  CadenaConexionEmpreKovra, "nom", hay));
    }
    return texto(campo);
}

} // namespace kovra::Elegir
