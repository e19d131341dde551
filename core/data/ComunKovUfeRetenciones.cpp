#include "core/data/ComunKovUfeRetenciones.h"

#include "core/data/ZraRCom.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace ComunKovUfe {
namespace {

using kovra::db::Date;

const Date kCambioTipos = Date::ymd(2015, 7, 12);

long long Centimos(double v) { return std::llround(kovra::ZraRCom::Redondea(v, 2) * 100.0); }

// The rate is one of the listed values, compared at two decimals.
bool Es(double tipo, std::initializer_list<double> valores)
{
    const long long t = Centimos(tipo);
    for (double v : valores)
        if (t == Centimos(v)) return true;
    return false;
}

bool Antes(const Date& fecha) { return Date::ymd(fecha.year, fecha.month, fecha.day) < kCambioTipos; }

const char* const kContinuar = "\r\n¿Desea continuar?";

std::string ConPrefijo(double tipo, const std::string& motivo)
{
    return "El tipo de retención " + TextoTipo(tipo) + "% " + motivo + "." + kContinuar;
}

} // namespace

bool ClaveConSubclaves(const std::string& clave)
{
    return clave.size() == 1 && std::string("ACEFGHIKL").find(clave[0]) != std::string::npos;
}

std::string TextoTipo(double tipo)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", tipo);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

PropuestaRetencion PropuestaRetencionLinea(const Date& fechaApunte, const Date& fechaExpedicion, double tipo,
                                           const std::string& cuenta, const std::string& claveRegimen)
{
    PropuestaRetencion p;
    const std::string cta3 = cuenta.substr(0, 3);
    const std::string aOH = (cta3 == "640" || cta3 == "649") ? "A" : "H";
    const bool clave12 = claveRegimen.substr(0, 2) == "12";
    const int anoExp = fechaExpedicion.year;
    auto clave = [&p](const std::string& c) {
        p.escribeClave = true;
        p.clave = c;
    };
    auto subclave = [&p](const std::string& s) {
        p.escribeSubclave = true;
        p.subclave = s;
    };

    if (!Antes(fechaApunte)) {
        if (Es(tipo, {1, 2})) {
            clave(aOH);
        } else if (Es(tipo, {7, 3.5})) {
            clave("G");
            subclave("03");
        } else if (Es(tipo, {15, 7.5})) {
            clave("G");
            subclave("01");
        } else if (Es(tipo, {19, 9.5})) {
            if (anoExp >= 2016) clave("U");
        } else if (Es(tipo, {19.5, 9.75})) {
            if (anoExp == 2015) clave("U");
        } else {
            clave("");
        }
        return p;
    }

    if (Es(tipo, {1, 2})) {
        clave(aOH);
    } else if (Es(tipo, {9, 4.5})) {
        clave("G");
        subclave("03");
    } else if (Es(tipo, {7, 10.5, 15})) {
        if (clave12) {
            clave("U");
        } else {
            clave("G");
            subclave(Es(tipo, {15}) ? "04" : "01");
        }
    } else if (Es(tipo, {7.5})) {
        clave("G");
        subclave("04");
    } else if (Es(tipo, {10})) {
        clave("U");
    } else if (Es(tipo, {18})) {
        if (anoExp >= 2016) {
            clave("G");
            subclave("01");
        } else {
            clave("U");
        }
    } else if (Es(tipo, {19})) {
        if (anoExp == 2015) {
            clave("G");
            subclave("01");
        } else {
            clave("U");
        }
    } else if (Es(tipo, {20, 9.5})) {
        clave("U");
    } else if (Es(tipo, {21})) {
        clave(clave12 ? "U" : "G");
    } else {
        clave("");
    }
    return p;
}

std::string CompruebaTipoRetencionClave(const Date& fechaApunte, const Date& fechaExpedicion, double tipo,
                                        const std::string& clave, const std::string& subclave)
{
    std::string motivo;
    if (!Antes(fechaApunte)) {
        const int ano = fechaApunte.year;
        if (clave == "G" && subclave == "04")
            return std::string("La SubClave de Retención 04 de la Clave G, no está vigente a partir del 12 de Julio del "
                               "2015") +
                   "." + kContinuar;
        if (Es(tipo, {4.5, 9, 10.5, 18, 21}))
            motivo = "No está vigente a partir del 12 de Julio del 2015";
        else if (Es(tipo, {9.5, 19}) && ano == 2015)
            motivo = "No está vigente en el año 2015 a partir del 12 de Julio";
        else if ((Es(tipo, {20}) && clave != "A" && clave != "J") || (Es(tipo, {10}) && clave == "U"))
            motivo = "no está vigente a partir del 12 de Julio del 2015 para la Clave " + clave;
        else if (Es(tipo, {9.75, 19.5}) && ano > 2015)
            motivo = "No está vigente en el año " + std::to_string(ano);
    } else {
        const int anoExp = fechaExpedicion.year;
        if (anoExp == 2015 && Es(tipo, {21}))
            motivo = "No está vigente en el año 2015";
        else if (anoExp == 2015 && Es(tipo, {9.75, 19.5}))
            motivo = "No está vigente en el año 2015 antes del 12 de Julio";
        else if (anoExp == 2016 && Es(tipo, {9.75, 19.5, 20}))
            motivo = "No está vigente en el año 2016";
    }
    return motivo.empty() ? std::string() : ConPrefijo(tipo, motivo);
}

std::string CompruebaTipoRetencion(const Date& fechaApunte, const Date& fechaExpedicion, double tipo)
{
    const int ano = fechaApunte.year;
    std::string motivo;
    if (Es(tipo, {10.5, 21}))
        motivo = "No está vigente en el año " + std::to_string(ano);
    else if (!Antes(fechaApunte) && ano == 2015 && Es(tipo, {9.5, 19}))
        motivo = "No está vigente a partir del 12 de Julio del 2015";
    else if (!Antes(fechaApunte) && Es(tipo, {4.5, 9, 10, 20}))
        motivo = "No está vigente a partir del 12 de Julio del 2015";
    else if (!Antes(fechaApunte) && ano > 2015 && Es(tipo, {9.75, 19.5}))
        motivo = "No está vigente en el año " + std::to_string(ano);
    else if (Antes(fechaApunte) && fechaExpedicion.year == 2015 && Es(tipo, {3.5, 7, 9.75, 19.5}))
        motivo = "No está vigente en el año 2015 antes del 12 de Julio";
    return motivo.empty() ? std::string() : ConPrefijo(tipo, motivo);
}

std::string AvisoDiscrepanciaClaves(const std::string& claveOperacion, const std::string& claveRetencion)
{
    const bool arrendamiento = claveOperacion == "8" || claveOperacion == "R";
    if ((arrendamiento && claveRetencion != "U") || (claveOperacion == "X" && claveRetencion != "H"))
        return std::string("Discrepancia entre Clave de Operación y Clave de Retención") + kContinuar;
    return {};
}

} // namespace ComunKovUfe
