#include "core/windows/ComunKovUfeElegirCuentas.h"

#include "core/windows/ComunKovUfeElegir.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/CamposElegir.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "platform/os/Interaction.h"

#include <algorithm>
#include <cstdlib>

namespace db = kovra::db;
namespace ModSQL = kovra::ModSQL;
namespace Elegir = kovra::Elegir;
using kovra::CadenaConexionEmpreKovra;
using kovra::CadenaConexionEmpresa;

namespace ComunKovUfe {
namespace {

using namespace kovra::dialogs::elegir;

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool soloDigitos(const std::string& t) { return !t.empty() && std::all_of(t.begin(), t.end(), esDigito); }

std::vector<std::string> elementos(const std::string& lista)
{
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t coma = lista.find(',', inicio);
        r.push_back(lista.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio));
        if (coma == std::string::npos) return r;
        inicio = coma + 1;
    }
}

// The next free subaccount beginning with the digits; a prefix without any
// subaccount gets its first one instead of the bare "1" of an empty set.
std::string siguienteSubcuentaDe(const std::string& prefijo)
{
    std::string columna = "May_cuenta";
    std::string r = ModSQL::SiguienteCodigo(CadenaConexionEmpresa, "Mayor", columna,
                                            "left(May_Cuenta, " + std::to_string(prefijo.size()) + ") = ?", 0, true,
                                            {prefijo});
    const auto n = static_cast<std::size_t>(kovra::NivelSubcuenta);
    if (r == "1" && soloDigitos(prefijo) && prefijo.size() < n)
        r = prefijo + std::string(n - prefijo.size() - 1, '0') + "1";
    return r;
}

// Offers the subaccount window (personal accounts, 472 and 477, or 47 when
// `todo47`) or the quick creation window; the created code or "".
std::string ofreceCreacion(QObject* campo, const std::string& codigo, bool todo47)
{
    ponTexto(campo, codigo);
    const bool personal = EsCuentaPersonal(codigo.substr(0, 5));
    const bool iva = todo47 ? codigo.compare(0, 2, "47") == 0
                            : (codigo.compare(0, 3, "472") == 0 || codigo.compare(0, 3, "477") == 0);
    return personal || iva ? Elegir::CreaSubcuentaPersonal(campo, codigo, false) : Elegir::CreaSubcuenta(campo, codigo);
}

double valorNumerico(const std::string& t)
{
    if (!EsNumerico(t)) return 0;
    std::string s = recorta(t);
    std::replace(s.begin(), s.end(), ',', '.');
    return std::strtod(s.c_str(), nullptr);
}

} // namespace

std::string EligeSubcuenta(QObject* campo, const std::string& prefijos, bool cargarDatos, bool crear,
                           DatosSubcuenta& datos, bool siguienteCodigo, const std::string& ventana)
{
    std::string resultado;
    bool compatible = false;
    int orden = 1;
    const std::string columnas = "SELECT may_cuenta AS Cuenta, may_titulo AS [Título] " +
                                 std::string(PrefijoEnLista(prefijos, "4") ? ", may_nif AS Nif " : "") + "FROM Mayor ";
    std::string t = recorta(texto(campo));
    const bool numerico = EsNumerico(t);
    if (numerico && ExpandeCuenta(t, "").empty()) return {};

    db::Params p;
    std::string condicion;
    const auto lista = elementos(prefijos);
    if (lista.size() > 1) {
        for (const auto& e : lista) {
            condicion += std::string(condicion.empty() ? "(" : " OR ") + "may_cuenta LIKE ?";
            p.push_back(empiezaPor(e));
        }
        condicion += ")";
    } else {
        condicion = "may_cuenta LIKE ?";
        p.push_back(empiezaPor(prefijos));
    }
    compatible = CompatibleConPrefijos(t, prefijos);
    if (numerico && !CuentaPermitida(t, compatible, ventana)) return {};

    if (siguienteCodigo) {
        t = siguienteSubcuentaDe(t);
    } else {
        std::string sql;
        if (t.empty()) {
            sql = columnas + "WHERE " + condicion;
        } else if (!numerico) {
            std::string digitos, letras;
            for (char c : t) (esDigito(c) ? digitos : letras) += c;
            if (digitos.empty() || !esDigito(t[0])) {
                condicion += " AND may_titulo LIKE ? ";
                p.push_back(empiezaPor(t));
                orden = 2;
            } else {
                condicion += " AND left(may_cuenta, " + std::to_string(digitos.size()) +
                             ") = ? AND may_titulo LIKE ? ";
                p.push_back(digitos);
                p.push_back(empiezaPor(letras));
            }
            sql = columnas + "WHERE " + condicion;
        } else if (static_cast<int>(t.size()) < kovra::NivelSubcuenta) {
            sql = columnas + "WHERE " + condicion + " AND may_cuenta LIKE ?";
            p.push_back(empiezaPor(t));
        }
        if (!sql.empty()) {
            sql += " AND (coalesce(May_Baja, '') <> 'S') AND ((left(may_cuenta, 2) <> '64') OR "
                   "(left(may_cuenta, 3) = '649'))";
            if (PrefijoEnLista(prefijos, "473") || PrefijoEnLista(prefijos, "4751"))
                sql += " AND coalesce(May_pr, '') <> 'S'";
            AbreElegir(sql, p, campo, CadenaConexionEmpresa, orden, crear, "", "Selección de Subcuenta", "D,I,I,");
            t = texto(campo);
            if (t.empty()) return {};
            if (EsNumerico(t)) {
                compatible = true;
                if (!CuentaPermitida(t, compatible, ventana)) return {};
            }
        }
    }

    datos.Cuenta.clear();
    datos.Baja = false;
    if (!DameTituloCuenta(t, "", true).empty()) {
        datos.Cuenta = t;
        resultado = t;
    } else if (crear) {
        resultado = ofreceCreacion(campo, t, false);
        if (!resultado.empty()) datos.Cuenta = resultado;
    }
    if (!resultado.empty() && cargarDatos) LeeDatosSubcuenta(datos);
    if (datos.Baja) {
        const int r = kovra::os::interaction().message(
            datos.Cuenta + "-" + datos.Titulo + "\nLa subcuenta esta oculta. \n\n¿Desea mostrarla nuevamente?.", 292,
            "Mantenimiento de subcuentas");
        if (r == 6) {
            datos.Baja = false;
            Elegir::ReactivaSubcuenta(datos.Cuenta);
        } else {
            resultado.clear();
        }
    }
    if (!cargarDatos) resultado = t;
    return resultado;
}

std::string EligeSubcuentaTitulo(QObject* campo, bool ponTitulo, const std::string& prefijo, bool crear, bool expandir)
{
    ponTag(campo, {});
    const auto n = static_cast<std::size_t>(kovra::NivelSubcuenta);
    std::string t = texto(campo);
    int orden = 1;
    if (expandir && EsNumerico(t)) {
        t = recorta(t.substr(0, n));
        const auto punto = t.find('.');
        const std::size_t resto = n > 5 ? n - 5 : 0;
        if (punto == std::string::npos) {
            const std::string relleno = std::string(resto, '0') + t;
            t = prefijo + relleno.substr(relleno.size() - resto);
        } else {
            // The prefix takes the place of whatever was typed before the point.
            std::string despues;
            for (char c : t.substr(punto + 1))
                if (esDigito(c)) despues += c;
            if (despues.size() > resto) despues = despues.substr(despues.size() - resto);
            t = prefijo + std::string(resto - despues.size(), '0') + despues;
        }
        ponTexto(campo, t);
    }
    std::string sql;
    db::Params p{empiezaPor(prefijo)};
    const double valor = valorNumerico(t);
    if (valor == 0 || valor == valorNumerico(prefijo))
        sql = "SELECT may_cuenta AS Cuenta, may_titulo AS Titulo, may_nif AS Nif FROM Mayor WHERE may_cuenta LIKE ?";
    if (!recorta(t).empty() && !EsNumerico(t)) {
        sql = "SELECT may_cuenta, may_titulo, may_nif FROM Mayor WHERE may_cuenta LIKE ? AND may_titulo LIKE ?";
        p.push_back(empiezaPor(recorta(t)));
        orden = 2;
    }
    if (!sql.empty()) {
        kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, CadenaConexionEmpresa, orden, true, "A Crear Subcuenta",
                                           "Selección de Subcuenta", "D,D,I");
        if (texto(campo).empty()) return {};
    }
    std::string resultado = texto(campo);
    if (ponTitulo) {
        ponTag(campo, DameTituloCuenta(resultado, "", true));
        if (tag(campo).empty() && crear) {
            ponTexto(campo, ofreceCreacion(campo, resultado, true));
            resultado = texto(campo);
        }
    }
    return resultado;
}

std::string EligeSubcuentaGrupos(QObject* campo, const std::string& prefijos, int longitud)
{
    ponTag(campo, {});
    db::Params p;
    std::string marcas;
    for (std::string e : elementos(prefijos)) {
        e.erase(std::remove(e.begin(), e.end(), '\''), e.end());
        marcas += std::string(marcas.empty() ? "" : ", ") + "?";
        p.push_back(recorta(e));
    }
    const std::string sql = "SELECT may_cuenta AS Cuenta, may_titulo AS [Título] FROM Mayor WHERE left(May_cuenta, " +
                            std::to_string(longitud) + ") IN (" + marcas + ")";
    kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, CadenaConexionEmpresa, 1, false, "A Crear Subcuenta:",
                                       "Selección de Subcuenta", "D,I");
    return texto(campo);
}

std::string EligeCentro(QObject* campo, bool comprobar, bool crear)
{
    ponTag(campo, {});
    std::string t = recorta(texto(campo));
    if (EsNumerico(t)) {
        const std::string relleno = "000" + t;
        t = relleno.substr(relleno.size() - 3);
    }
    ponTexto(campo, t);
    std::string sql;
    db::Params p;
    int orden = 1;
    if (t.empty() || t == "0" || t == "000") {
        sql = "SELECT cen_cod AS Codigo, cen_des AS Nombre FROM centros ";
    } else if (!EsNumerico(t)) {
        sql = "SELECT cen_cod AS Codigo, cen_des AS Nombre FROM centros WHERE cen_des LIKE ?";
        p.push_back(empiezaPor(t));
        orden = 2;
    }
    if (!sql.empty()) {
        AbreElegir(sql, p, campo, CadenaConexionEmpresa, orden, crear, "A Crear Centro:", "Selección de Centros", "D,I");
        if (texto(campo).empty()) return {};
    }
    const std::string codigo = texto(campo);
    if (!comprobar) return codigo;
    ponTag(campo, DameNombreCentro(codigo));
    if (!tag(campo).empty()) return codigo;
    return crear ? PreguntaCrearCentro(campo) : std::string();
}

std::string PreguntaCrearCentro(QObject* campo)
{
    if (kovra::os::interaction().message("EL Centro Especificado No Existe\n\n¿ Desea Crearlo ?", 36, "") != 6)
        return {};
    kovra::Ventanas::Propiedades v{{"CodC", texto(campo)}};
    kovra::Ventanas::Muestra("FrmCentros", v);
    ponTag(campo, DameNombreCentro(texto(campo)));
    if (tag(campo).empty()) {
        ponTexto(campo, {});
        return {};
    }
    return texto(campo);
}

namespace {

// The description of a payment method, "" when it does not exist.
std::string descripcionFormaPago(const std::string& codigo, const std::string& cadena)
{
    const std::string c = recorta(codigo);
    if (!soloDigitos(c) || c.size() > 9) return {};
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT fpa_des FROM Fpagos WHERE Fpa_Cod = ?", 0, cadena, {std::int64_t{std::stoll(c)}});
    const std::string d = rs.eof() ? std::string() : rs.text("fpa_des");
    ModSQL::CierraRecordset(rs);
    return d;
}

} // namespace

std::string EligeFormaPago(QObject* campo, bool crear, bool esTipo)
{
    ponTag(campo, {});
    const std::string& cadena = esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa;
    const std::string t = recorta(texto(campo));
    std::string sql;
    db::Params p;
    int orden = 1;
    const std::string base = "SELECT Fpa_Cod AS Codigo, Fpa_Des AS [Descripción] FROM Fpagos WHERE fpa_cod <= 99 ";
    if (t.empty() || t == "0") {
        sql = base;
    } else if (!EsNumerico(t)) {
        sql = base + "AND fpa_des LIKE ?";
        p.push_back(empiezaPor(t));
        orden = 2;
    }
    if (!sql.empty()) {
        AbreElegir(sql, p, campo, cadena, orden, crear, "A Crear Forma de Pago:", "Selección de Formas de Pago", "D,I");
        if (texto(campo).empty()) return {};
    }
    const std::string codigo = texto(campo);
    ponTag(campo, descripcionFormaPago(codigo, cadena));
    if (!tag(campo).empty()) return codigo;
    // The payment-methods window creates its own codes.
    if (ventanaLlamadora() == "FRMPAGO") return codigo;
    return crear ? PreguntaCrearFormaPago(campo) : std::string();
}

std::string PreguntaCrearFormaPago(QObject* campo)
{
    ponTag(campo, {});
    if (kovra::os::interaction().message("La Forma de Pago Especificada No Existe\n\n¿ Desea Crearla ?", 36, "") != 6) {
        ponTexto(campo, {});
        return {};
    }
    const std::string c = recorta(texto(campo));
    kovra::Ventanas::Propiedades v{{"CodCrear", soloDigitos(c) && c.size() <= 9 ? c : "0"}};
    kovra::Ventanas::Muestra("FrmPago", v);
    ponTag(campo, descripcionFormaPago(texto(campo), CadenaConexionEmpresa));
    if (tag(campo).empty()) {
        ponTexto(campo, {});
        return {};
    }
    return texto(campo);
}

} // namespace ComunKovUfe
