#include "core/data/ZraRCom.h"

#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/IniFile.h"
#include "platform/os/Interaction.h"
#include "platform/os/Number.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

namespace kovra::ZraRCom {
namespace {

std::string recorta(const std::string& s) { return os::trimmed(s); }

double potencia10(int decimales)
{
    if (decimales < 0 || decimales > 255) throw std::out_of_range("número de decimales fuera de rango");
    return std::pow(10.0, decimales);
}

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// A number as the user or a file writes it: optional sign, digits with at most
// one decimal point ('.' or ','), optional exponent. Nothing else.
bool leeNumero(const std::string& texto, double& out)
{
    std::string s = recorta(texto);
    if (s.empty()) return false;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    std::size_t digitos = 0;
    bool punto = false;
    for (; i < s.size(); ++i) {
        if (esDigito(s[i])) {
            ++digitos;
        } else if ((s[i] == '.' || s[i] == ',') && !punto) {
            punto = true;
            s[i] = '.';
        } else {
            break;
        }
    }
    if (digitos == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < s.size() && esDigito(s[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    if (i != s.size()) return false;
    out = std::strtod(s.c_str(), nullptr);
    return std::isfinite(out);
}

bool leeEntero(const std::string& s, std::size_t& pos, std::size_t maxDigitos, int& out)
{
    std::size_t n = 0;
    int v = 0;
    while (pos < s.size() && esDigito(s[pos]) && n < maxDigitos) {
        v = v * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    if (n == 0) return false;
    out = v;
    return true;
}

// "h:mm[:ss]" from pos to the end of the text.
bool leeHora(const std::string& s, std::size_t pos, Date& d)
{
    if (!leeEntero(s, pos, 2, d.hour) || pos >= s.size() || s[pos] != ':') return false;
    ++pos;
    if (!leeEntero(s, pos, 2, d.minute)) return false;
    d.second = 0;
    if (pos < s.size()) {
        if (s[pos] != ':') return false;
        ++pos;
        if (!leeEntero(s, pos, 2, d.second)) return false;
    }
    return pos == s.size();
}

// Dates as texts arrive day-first ("dd/mm/yyyy", '-' or '.' also separate),
// in ISO form from the databases, or as a bare time.
bool leeFecha(const std::string& texto, Date& out)
{
    const std::string s = recorta(texto);
    if (auto iso = Date::parseIso(s)) {
        out = *iso;
        return true;
    }
    Date d;
    std::size_t pos = 0;
    if (s.find(':') != std::string::npos && s.find_first_of("/-.") == std::string::npos) {
        d = Date::emptyDate();
        if (!leeHora(s, 0, d)) return false;
        if (!d.valid()) return false;
        out = d;
        return true;
    }
    if (!leeEntero(s, pos, 2, d.day) || pos >= s.size()) return false;
    const char sep = s[pos];
    if (sep != '/' && sep != '-' && sep != '.') return false;
    ++pos;
    if (!leeEntero(s, pos, 2, d.month) || pos >= s.size() || s[pos] != sep) return false;
    ++pos;
    const std::size_t inicioAnio = pos;
    if (!leeEntero(s, pos, 4, d.year)) return false;
    const std::size_t cifras = pos - inicioAnio;
    if (cifras == 2)
        d.year += d.year < 30 ? 2000 : 1900;
    else if (cifras != 4)
        return false;
    d.hour = d.minute = d.second = 0;
    if (pos < s.size()) {
        if (s[pos] != ' ') return false;
        while (pos < s.size() && s[pos] == ' ') ++pos;
        if (!leeHora(s, pos, d)) return false;
    }
    if (!d.valid()) return false;
    out = d;
    return true;
}

Date comoFecha(const Value& valor)
{
    if (const auto* d = std::get_if<Date>(&valor)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&valor)) return Date::fromSerial(static_cast<double>(*i));
    if (const auto* x = std::get_if<double>(&valor)) return Date::fromSerial(*x);
    if (const auto* s = std::get_if<std::string>(&valor)) {
        Date d;
        if (leeFecha(*s, d)) return d;
        throw ErrorConversion("el valor «" + *s + "» no es una fecha");
    }
    throw ErrorConversion("un valor nulo no es una fecha");
}

std::string hora(const Date& d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", d.hour, d.minute, d.second);
    return buf;
}

std::string ceros(std::size_t n) { return std::string(n, '0'); }

std::string rellenaIzquierda(const std::string& s, std::size_t ancho, char relleno, const char* campo)
{
    if (s.size() > ancho)
        throw ErrorConversion(std::string("el valor «") + s + "» no cabe en el campo " + campo + " de " +
                              std::to_string(ancho) + " posiciones");
    return std::string(ancho - s.size(), relleno) + s;
}

// Integer and decimal digits of a non-negative amount already rounded to
// `decimales`; the digits are those of its shortest decimal text.
void cifrasImporte(double absoluto, int decimales, std::string& entera, std::string& fraccion)
{
    std::ostringstream ss;
    ss.imbue(std::locale::classic());
    ss << std::fixed << std::setprecision(decimales) << absoluto;
    const std::string txt = ss.str();
    const auto punto = txt.find('.');
    entera = txt.substr(0, punto);
    fraccion = punto == std::string::npos ? std::string() : txt.substr(punto + 1);
}

} // namespace

// ---- null-safe readers -------------------------------------------------

std::string TextoFecha(const Date& d)
{
    if (d.year == 1899 && d.month == 12 && d.day == 30) return hora(d);
    return d.hasTime() ? d.dmy() + " " + hora(d) : d.dmy();
}

std::string NuloACadena(const Value& valor)
{
    if (const auto* d = std::get_if<Date>(&valor)) return TextoFecha(*d);
    return db::toText(valor);
}

Value NuloACero(const Value& valor)
{
    if (db::isNull(valor)) return std::int64_t{0};
    if (const auto* s = std::get_if<std::string>(&valor); s && s->empty()) return std::int64_t{0};
    return valor;
}

Date NuloAFecha(const Value& valor)
{
    if (db::isNull(valor)) return FechaVacia();
    if (const auto* s = std::get_if<std::string>(&valor)) {
        const std::string t = recorta(*s);
        if (t.empty() || t == "0:00:00") return FechaVacia();
    }
    const Date d = comoFecha(valor);
    if (d.year <= 1900) return FechaVacia();
    return d;
}

double ValorNumerico(const Value& valor)
{
    if (const auto* i = std::get_if<std::int64_t>(&valor)) return static_cast<double>(*i);
    if (const auto* x = std::get_if<double>(&valor)) return *x;
    if (const auto* d = std::get_if<Date>(&valor)) return d->serial();
    if (const auto* s = std::get_if<std::string>(&valor)) {
        double x = 0;
        if (leeNumero(*s, x)) return x;
        throw ErrorConversion("el valor «" + *s + "» no es un número");
    }
    throw ErrorConversion("un valor nulo no es un número");
}

// ---- rounding -----------------------------------------------------------

double Redondea(double valor, int decimales)
{
    potencia10(decimales); // refuses a count of decimals out of range
    return os::roundHalfAway(valor, decimales);
}

Value Redondea(const Value& valor, int decimales)
{
    if (db::isNull(valor)) return Value{};
    return Redondea(ValorNumerico(valor), decimales);
}

double Trunca(double valor, int decimales)
{
    const double p = potencia10(decimales);
    return std::floor(valor * p + 0.0000001) / p;
}

Value Trunca(const Value& valor, int decimales)
{
    if (db::isNull(valor)) return Value{};
    return Trunca(ValorNumerico(valor), decimales);
}

// ---- dates ---------------------------------------------------------------

Date PrimerDiaMes(const Date& fecha) { return Date::ymd(fecha.year, fecha.month, 1); }

Date FinDeMes(const Date& fecha)
{
    return Date::ymd(fecha.year, fecha.month, Date::daysInMonth(fecha.year, fecha.month));
}

int TrimestreDeFecha(const Date& fecha) { return (fecha.month - 1) / 3 + 1; }

Date FechaPeriodo(int periodo, int anio, bool primerDia, const std::string& modelo, bool mensual)
{
    int mesInicio = 0, mesFin = 0;
    if (mensual) {
        if (periodo < 1 || periodo > 12) return FechaVacia();
        mesInicio = mesFin = periodo;
    } else if (modelo == "202") {
        static const int inicio[] = {1, 4, 10}, fin[] = {3, 9, 11};
        if (periodo < 1 || periodo > 3) return FechaVacia();
        mesInicio = inicio[periodo - 1];
        mesFin = fin[periodo - 1];
    } else {
        if (periodo < 1 || periodo > 4) return FechaVacia();
        mesInicio = (periodo - 1) * 3 + 1;
        mesFin = mesInicio + 2;
    }
    return primerDia ? Date::ymd(anio, mesInicio, 1) : FinDeMes(Date::ymd(anio, mesFin, 1));
}

// ---- arrays ----------------------------------------------------------------

bool ValoresIguales(const Value& a, const Value& b)
{
    if (db::isNull(a) || db::isNull(b)) return false;
    const auto* sa = std::get_if<std::string>(&a);
    const auto* sb = std::get_if<std::string>(&b);
    if (sa || sb) return sa && sb && *sa == *sb;
    return ValorNumerico(a) == ValorNumerico(b);
}

// ---- texts ----------------------------------------------------------------

int UltimaPosicion(const std::string& texto, const std::string& buscar)
{
    if (buscar.empty()) return 0;
    const auto p = texto.rfind(buscar);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string QuitaCaracteres(const std::string& texto, const std::string& quitar)
{
    const auto fuera = utf8::caracteres(quitar);
    std::string r;
    for (const auto& c : utf8::caracteres(texto)) {
        bool esta = false;
        for (const auto& q : fuera)
            if (q == c) {
                esta = true;
                break;
            }
        if (!esta) r += c;
    }
    return r;
}

std::string LimpiaCodigo(std::string& codigo, int ancho)
{
    std::string limpio;
    for (char c : codigo) {
        if (c == '.' || c == '-' || c == '/' || c == ' ') continue;
        const auto u = static_cast<unsigned char>(c);
        if (u >= 48 && u <= 122) limpio += c;
    }
    codigo = limpio;
    if (ancho <= 0) return limpio;
    const std::string relleno = ceros(static_cast<std::size_t>(ancho)) + limpio;
    return relleno.substr(relleno.size() - static_cast<std::size_t>(ancho));
}

std::string LeeFicheroTexto(const std::filesystem::path& fichero)
{
    return os::readTextFile(fichero, os::Encoding::Windows1252);
}

// ---- procedures of the common database ---------------------------------------

bool CreaProcedimientoComun(const std::string& nombre, const std::string& cadenaConexion)
{
    // The procedures are code of the program; the message names the script
    // file the installation's support expects for a missing one.
    std::string datos;
    try {
        if (os::hasInstallation())
            datos = os::readIni(os::resolvePath("c:\\zudivir\\inizra.ini"), "Confi", "RutaDatos");
    } catch (const std::exception&) {
    }
    datos = datos.empty() ? CarpetaDatos : os::joinPath(datos, "datos");
    const std::string guion =
        os::joinPath(os::joinPath(datos, "ScripsComu"), (nombre.size() > 2 ? nombre.substr(2) : std::string()) + ".sql");

    if (!db::procedureExists(nombre)) {
        os::interaction().message("NO existe el Scrip: \n\n" + guion + "\n\nConsulte con su proveedor ", 64, "");
        return false;
    }
    try {
        db::Connection c(cadenaConexion); // the database must be reachable
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), "");
        throw;
    }
    if (!db::installProcedure(nombre)) {
        os::interaction().message("NO se generó el Procedimiento: " + nombre + "\n\nConsulte con su proveedor", 64, "");
        return false;
    }
    return db::procedureExists(nombre);
}

// ---- filing-file fields ---------------------------------------------------

std::string QuitaEspaciosDobles(Value& valor)
{
    std::string s = recorta(NuloACadena(valor));
    for (auto p = s.find("  "); p != std::string::npos; p = s.find("  ", p)) s.erase(p, 1);
    valor = s;
    return s;
}

std::string FormateaCampoFichero(Value& valor, const std::string& tipo, int longitud, int enteros,
                                 int decimales)
{
    const auto ancho = static_cast<std::size_t>(longitud < 0 ? 0 : longitud);
    if (tipo == "C") {
        const std::string s = QuitaEspaciosDobles(valor);
        const auto n = utf8::longitud(s);
        if (n > ancho) return utf8::izquierda(s, ancho);
        return utf8::mayusculas(s) + std::string(ancho - n, ' ');
    }
    if (tipo == "N" || tipo == "S") {
        const double x = ValorNumerico(NuloACero(valor));
        std::string entera, fraccion;
        cifrasImporte(Redondea(std::fabs(x), 0), 0, entera, fraccion);
        if (tipo == "N" && x < 0) {
            if (ancho == 0) throw ErrorConversion("un número negativo no cabe en un campo vacío");
            return "N" + rellenaIzquierda(entera, ancho - 1, '0', "numérico");
        }
        return rellenaIzquierda(entera, ancho, '0', "numérico");
    }
    if (tipo == "D" || tipo == "I") {
        const double r = Redondea(ValorNumerico(NuloACero(valor)), decimales);
        valor = r;
        std::string entera, fraccion;
        cifrasImporte(std::fabs(r), decimales, entera, fraccion);
        const auto posiciones = static_cast<std::size_t>(enteros < 0 ? 0 : enteros);
        if (tipo == "I") return (r < 0 ? "N" : " ") + rellenaIzquierda(entera, posiciones, '0', "de importe") + fraccion;
        if (r < 0) {
            if (posiciones == 0) throw ErrorConversion("un importe negativo necesita una posición entera");
            return "N" + rellenaIzquierda(entera, posiciones - 1, '0', "de importe") + fraccion;
        }
        return rellenaIzquierda(entera, posiciones, '0', "de importe") + fraccion;
    }
    if (tipo == "F") {
        const std::string s = recorta(NuloACadena(valor));
        if (!s.empty() && esDigito(s[0])) return rellenaIzquierda(s, ancho, '0', "NIF");
        if (!s.empty() && std::string("XYZKLM").find(s[0]) != std::string::npos) {
            if (ancho == 0) throw ErrorConversion("el NIF no cabe en un campo vacío");
            return s.substr(0, 1) + rellenaIzquierda(s.substr(1), ancho - 1, '0', "NIF");
        }
        return rellenaIzquierda(s, ancho, ' ', "NIF");
    }
    return {};
}

} // namespace kovra::ZraRCom
