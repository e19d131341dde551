#include "core/data/ComunCProrrata.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"

#include <cfenv>
#include <cmath>

namespace ComunKovUfe {

using kovra::db::RowSet;
using kovra::db::Value;
namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;

namespace {

Value empresa() { return Value{std::int64_t{kovra::CodEmpresa}}; }
Value ano(int ejercicio) { return Value{std::int64_t{ejercicio}}; }

bool mismoDiaOAnterior(const kovra::db::Date& a, const kovra::db::Date& b)
{
    return kovra::db::Date::ymd(a.year, a.month, a.day) <= kovra::db::Date::ymd(b.year, b.month, b.day);
}

} // namespace

int PorcentajeEntero(const Value& porcentaje)
{
    if (kovra::db::isNull(porcentaje)) return 0;
    const double x = ZraRCom::ValorNumerico(porcentaje);
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(modo);
    if (r < -32768 || r > 32767) throw kovra::ErrorConversion("porcentaje fuera de rango: " + kovra::db::toText(porcentaje));
    return static_cast<int>(r);
}

int DameProrrata(int ejercicio, std::string& tipo)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT porc, Tipo FROM prorrata WHERE emp = ? And ejer = ?", 0,
                          kovra::CadenaConexionEmpreKovra, {empresa(), ano(ejercicio)});
    int resultado = 0;
    if (!rs.eof()) {
        resultado = PorcentajeEntero(rs.value("porc"));
        tipo = rs.text("Tipo");
        if (tipo.empty()) tipo = "G";
    }
    ModSQL::CierraRecordset(rs);
    return resultado;
}

int DameProrrataActividad(int ejercicio, int actividad, std::string& clave, std::string& tipo)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Porc, Tipo, Clave FROM ProrrataUfe WHERE emp = ? And ejer = ? And Act = ?", 0,
                          kovra::CadenaConexionEmpreKovra, {empresa(), ano(ejercicio), Value{std::int64_t{actividad}}});
    int resultado = 0;
    if (!rs.eof()) {
        resultado = PorcentajeEntero(rs.value("Porc"));
        clave = rs.text("Clave");
        tipo = rs.text("Tipo");
    }
    ModSQL::CierraRecordset(rs);
    return resultado;
}

int DameProrrataEmpresa(int ejercicio, int, std::string& clave, std::string& tipo)
{
    clave.clear();
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Porc, Tipo FROM prorrata WHERE emp = ? And ejer = ?", 0,
                          kovra::CadenaConexionEmpreKovra, {empresa(), ano(ejercicio)});
    int resultado = 0;
    if (!rs.eof()) {
        resultado = PorcentajeEntero(rs.value("Porc"));
        tipo = rs.text("Tipo");
    }
    ModSQL::CierraRecordset(rs);
    return resultado;
}

void GrabaTipoProrrata(const std::string& tipo, int)
{
    ModSQL::EjecutaSql("UPDATE prorrata SET Tipo = ? WHERE emp = ? And ejer = ?", kovra::CadenaConexionEmpreKovra,
                       true, {Value{tipo}, empresa(), ano(kovra::ComunC::AnoActual())});
}

void LeeUltimoPeriodo303()
{
    kovra::UltimoPeriodo303 = ZraRCom::FechaVacia();
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    if (!kovra::db::databaseExists(kovra::db::connectionFor(cadena, kovra::db::kModelos))) return;
    if (!ModSQL::ExisteCampo("Modelos.Mod303", "FecPer", cadena)) return;
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Max(fecper) As Mf FROM Modelos.mod303 WHERE emp = ? And ano = ? And apli = 'C'",
                          0, cadena, {empresa(), ano(kovra::ComunC::AnoActual())});
    if (!rs.eof()) kovra::UltimoPeriodo303 = ZraRCom::NuloAFecha(rs.value("Mf"));
    ModSQL::CierraRecordset(rs);
}

void AnotaCambioPeriodo303(bool nuevoApunte, const kovra::db::Date& fechaCierreIva, const kovra::db::Date& fechaApunte,
                           const std::string& accion, const std::string& apunte)
{
    const kovra::db::Date referencia = nuevoApunte ? kovra::UltimoPeriodo303 : fechaCierreIva;
    if (ZraRCom::EsFechaVacia(referencia)) return;
    if (!mismoDiaOAnterior(fechaApunte, referencia)) return;

    kovra::ComunC::HistoriaModelo h;
    h.Modelo = "303";
    h.Emp = kovra::CodEmpresa;
    h.AccionDiario = accion;
    h.Apunte = apunte;
    h.FechaPeriodo = kovra::db::Date::ymd(fechaApunte.year, fechaApunte.month, fechaApunte.day);
    if (auto& graba = kovra::ComunC::enganches().GraErrorModelo) {
        graba(h);
        return;
    }
    // Without the history of forms the returns are still flagged.
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    if (!kovra::db::databaseExists(kovra::db::connectionFor(cadena, kovra::db::kModelos))) return;
    if (!ModSQL::ExisteCampo("Modelos.Mod303", "FecPer, error", cadena)) return;
    ModSQL::EjecutaSql("UPDATE Modelos.mod303 SET error = 'S' WHERE emp = ? And Apli = 'C' And ano = ? And fecper >= ?",
                       cadena, true, {empresa(), ano(kovra::ComunC::AnoActual()), Value{h.FechaPeriodo}});
}

} // namespace ComunKovUfe
