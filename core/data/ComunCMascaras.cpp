#include "core/data/ComunCMascaras.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kovra::ComunC {
namespace {

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

std::int64_t ejercicio()
{
    try {
        return std::stoll(EjercicioActual);
    } catch (const std::exception&) {
        throw ErrorConversion("El ejercicio no es un número: " + EjercicioActual);
    }
}

// The company whose masks of that screen apply: the open company when it has
// rows of its own, else 0 (the general set).
std::int64_t empresaMascara(const std::string& pantalla)
{
    const std::string limite = db::Connection(CadenaConexionEmpreKovra).dialect().limit(1);
    const bool propias = ModSQL::ExistenDatos("SELECT Emp FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ?" + limite,
                                              CadenaConexionEmpreKovra, {std::int64_t{CodEmpresa}, pantalla});
    return propias ? CodEmpresa : 0;
}

struct Fila {
    std::string tip;
    std::string ctas;
};

std::vector<Fila> mascarasDe(const std::string& pantalla)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Tip, Ctas FROM MascarasKovra2019 WHERE TipMas = ? AND Emp = ? ORDER BY Orden", 0,
                          CadenaConexionEmpreKovra, {pantalla, empresaMascara(pantalla)});
    std::vector<Fila> filas;
    for (; !rs.eof(); rs.moveNext()) filas.push_back({recorta(rs.text("Tip")), recorta(rs.text("Ctas"))});
    ModSQL::CierraRecordset(rs);
    return filas;
}

struct Rol {
    const char* nombre;
    const char* letra; // "" when the role has no mask line
    const char* ingresos;
    const char* gastos;
    const char* condicion;
};

const Rol kRoles[] = {
    {"cli", "c", "430", "430", "AND dia_debe <> 0 "},
    {"clicob", "c", "430", "430", ""},
    {"pro", "P", "400", "400", "AND dia_haber <> 0 "},
    {"propag", "P", "400", "400", ""},
    {"contra", "C", "7,72,73,74,75,76,77,78,79", "60,61,62,63,65,66,67",
     "AND left(dia_cuent, 2) NOT IN ('47', '57') AND left(dia_cuent, 3) <> '555' "},
    {"sup", "", "555", "555", ""},
    {"iva", "", "477", "472", ""},
    {"ivacon", "", "472", "477", ""},
    {"ret", "", "473", "4751", ""},
    {"gnoded", "", "", "", ""},
    {"ban", "T", "570,572", "570,572", ""},
};

const Rol& rolDe(const std::string& nombre)
{
    for (const auto& r : kRoles)
        if (nombre == r.nombre) return r;
    throw std::invalid_argument("Rol de máscara desconocido: " + nombre);
}

std::vector<std::string> partes(const std::string& lista)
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

// The prefixes of a role on a screen: its mask lines, else its defaults.
std::vector<std::string> prefijosRol(const std::string& pantalla, const Rol& rol)
{
    std::string lista;
    if (*rol.letra) {
        for (const auto& f : mascarasDe(pantalla))
            if (f.tip == rol.letra) lista += f.ctas + ",";
        if (!lista.empty()) lista.pop_back();
    }
    if (lista.empty()) {
        if (std::string(rol.nombre) == "gnoded") lista = CuentaGastoConfiguracion();
        else lista = pantalla == "I" ? rol.ingresos : rol.gastos;
    }
    return partes(lista);
}

bool lineaDelRol(const Rol& rol, const std::vector<std::string>& prefijos, long asiento, long linea)
{
    for (const auto& prefijo : prefijos) {
        if (prefijo.empty()) continue;
        const std::string sql = "SELECT dia_lin FROM diario WHERE ejer = ? AND left(dia_cuent, " +
                                std::to_string(prefijo.size()) + ") = ? " + rol.condicion +
                                "AND dia_asien = ? AND dia_lin = ?";
        if (ModSQL::ExistenDatos(sql, CadenaConexionEmpresa,
                                 {ejercicio(), prefijo, std::int64_t{asiento}, std::int64_t{linea}}))
            return true;
    }
    return false;
}

} // namespace

bool EsCuentaClienteProveedor(const std::string& cuenta, bool& ingreso)
{
    std::string clientes, proveedores;
    for (const auto& f : mascarasDe("I"))
        if (f.tip == "c") clientes = f.ctas;
    for (const auto& f : mascarasDe("G"))
        if (f.tip == "P") proveedores = f.ctas;
    if (CuentaEnMascara(cuenta, clientes)) {
        ingreso = true;
        return true;
    }
    if (CuentaEnMascara(cuenta, proveedores)) {
        ingreso = false;
        return true;
    }
    return false;
}

bool CuentaEnMascara(const std::string& cuenta, const std::string& lista)
{
    const auto elementos = partes(lista);
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        const std::string& e = elementos[i];
        if (i + 1 == elementos.size() && e.empty() && elementos.size() > 1) break;
        const std::size_t n = std::min(e.size(), cuenta.size());
        if (cuenta.compare(0, n, e, 0, n) == 0) return true;
    }
    return false;
}

int LineasRolMascara(const std::string& pantalla, const std::string& nombreRol, long asiento, long linea)
{
    const Rol& rol = rolDe(nombreRol);
    if (!lineaDelRol(rol, prefijosRol(pantalla, rol), asiento, linea)) {
        // A VAT line may follow a VAT line with no withholding between them.
        if (nombreRol == "ret") return LineasRolMascara(pantalla, "iva", asiento, linea);
        return 0;
    }
    int saltadas = 0;
    std::string siguiente = nombreRol;
    if (nombreRol == "iva") {
        saltadas = LineasRolMascara(pantalla, "ivacon", asiento, linea + 1);
        siguiente = "ret";
    } else if (nombreRol == "ret") {
        siguiente = "iva";
    } else if (nombreRol == "propag" || nombreRol == "clicob") {
        siguiente = "ban";
    }
    return 1 + saltadas + LineasRolMascara(pantalla, siguiente, asiento, linea + 1 + saltadas);
}

bool SinFormatoFactura(bool ingreso, long asiento)
{
    const std::string pantalla = ingreso ? "I" : "G";
    const long primera = PrimeraLineaAsiento(asiento);
    long posicion = primera;
    auto paso = [&](const char* rol) {
        const int n = LineasRolMascara(pantalla, rol, asiento, posicion);
        posicion += n;
        return n;
    };

    const bool conTercero = paso(ingreso ? "cli" : "pro") > 0;
    if (paso("contra") == 0) return true;
    paso("sup");
    if (paso("iva") == 0) return true;
    if (conTercero) {
        if (!ingreso) paso("gnoded");
        if (paso(ingreso ? "clicob" : "propag") % 2 != 0) return true;
    } else {
        paso("ban");
    }
    return posicion - primera != NumeroLineasAsiento(asiento);
}

long NumeroLineasAsiento(long asiento)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT count(*) AS total FROM diario WHERE ejer = ? AND dia_asien = ?", 0,
                          CadenaConexionEmpresa, {ejercicio(), std::int64_t{asiento}});
    const long n = rs.eof() ? 0 : static_cast<long>(rs.integer("total"));
    ModSQL::CierraRecordset(rs);
    return n;
}

long PrimeraLineaAsiento(long asiento)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT min(dia_lin) AS linea FROM diario WHERE ejer = ? AND dia_asien = ?", 0,
                          CadenaConexionEmpresa, {ejercicio(), std::int64_t{asiento}});
    const long n = rs.eof() ? 0 : static_cast<long>(rs.integer("linea"));
    ModSQL::CierraRecordset(rs);
    return n;
}

std::string CuentaGastoConfiguracion()
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT CtaGto FROM Configuracion WHERE Apli = 'C' AND Tipo = 'G' AND Emp = ?", 0,
                          CadenaConexionEmpreKovra, {std::int64_t{CodEmpresa}});
    std::string cuenta = rs.eof() ? std::string() : recorta(rs.text("CtaGto"));
    ModSQL::CierraRecordset(rs);
    return cuenta.empty() ? "555" : cuenta;
}

} // namespace kovra::ComunC
