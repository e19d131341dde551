#include "core/data/ComunCFechas.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCInterno.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Text.h"

namespace kovra::ComunC {
namespace {

using db::Date;
using interno::kSaltoLinea;

// Dates compare by their day; the time a value may carry does not count.
Date dia(const Date& d) { return Date::ymd(d.year, d.month, d.day); }

Date conAno(const Date& fecha, int ano)
{
    const Date d = Date::ymd(ano, fecha.month, fecha.day);
    if (!d.valid())
        throw ErrorConversion("la fecha " + std::to_string(fecha.day) + "/" + std::to_string(fecha.month) + "/" +
                              std::to_string(ano) + " no existe");
    return d;
}

} // namespace

bool CompruebaFechaEjercicio(CamposFecha& campos)
{
    const Date fecha = conAno(campos.Fecha(), campos.Ano());
    const char* texto = nullptr;
    if (fecha < dia(InicioEjercicio))
        texto = "Fecha Anterior al Inicio de Ejercicio";
    else if (fecha > dia(FinEjercicio))
        texto = "Fecha Posterior al Final de Ejercicio";
    if (!texto) return true;
    interno::Mensaje(std::string(texto) + kSaltoLinea + kSaltoLinea + "Imposible Continuar", 64);
    campos.FocoAno();
    return false;
}

bool CompruebaFechaApunte(CamposFecha& campos)
{
    Date fecha = campos.Fecha();
    if (ZraRCom::EsFechaVacia(fecha)) {
        interno::Mensaje(kFechaIncorrecta, 64);
        campos.FocoFecha();
        return false;
    }
    if (EjercicioPartido) {
        const int actual = AnoActual();
        int ano = campos.Ano();
        if (ano == 0) ano = fecha.year;
        if (ano < actual) ano = actual;
        if (ano > fecha.year) ano = fecha.year;
        campos.PonAno(ano);
        std::optional<int> nuevo;
        if (dia(fecha) < dia(InicioEjercicio))
            nuevo = actual + 1;
        else if (dia(fecha) > dia(FinEjercicio))
            nuevo = actual;
        if (nuevo) {
            campos.PonAnoValidacion(*nuevo);
            campos.PonAno(*nuevo);
            campos.PonFecha(conAno(fecha, *nuevo));
            fecha = campos.Fecha();
        }
    }
    if (HayFechaControl && dia(fecha) <= dia(FechaControl)) {
        if (interno::Mensaje(kFechaControl, 324) == 7) {
            campos.FocoFecha();
            return false;
        }
    }
    if (!ZraRCom::EsFechaVacia(FechaAltaEmpresa) && dia(fecha) < dia(FechaAltaEmpresa)) {
        interno::Mensaje(kFechaAlta, 64);
        campos.FocoFecha();
        return false;
    }
    if (!ZraRCom::EsFechaVacia(FechaBajaEmpresa) && dia(fecha) > dia(FechaBajaEmpresa)) {
        interno::Mensaje(kFechaBaja, 64);
        campos.FocoFecha();
        return false;
    }
    return true;
}

bool EnPeriodoSii(const Date& fecha)
{
    if (ZraRCom::EsFechaVacia(FechaAltaSii)) return false;
    if (!ZraRCom::EsFechaVacia(FechaBajaSii) && dia(fecha) > dia(FechaBajaSii)) return false;
    return dia(fecha) >= dia(FechaAltaSii);
}

std::optional<std::string> CuentaDemasiadoLarga(const std::string& lista)
{
    for (const std::string& item : os::splitList(lista)) {
        const std::string cuenta = ZraRCom::QuitaCaracteres(item, "- ");
        if (utf8::longitud(cuenta) > static_cast<std::size_t>(NivelSubcuenta)) return cuenta;
    }
    return std::nullopt;
}

} // namespace kovra::ComunC
