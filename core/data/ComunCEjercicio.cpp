#include "core/data/ComunCEjercicio.h"

#include "core/data/ComunCInterno.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace kovra::ComunC {
namespace {

using db::Date;
using db::Params;
using db::RowSet;
using db::Value;

// The 20 period columns in the record's order, then the four other texts that
// the insert takes from the record.
const char* const kPeriodos[] = {"Per3031T", "Per3032T", "Per3033T", "Per3034T", "Per3491T", "Per3492T", "Per3493T",
                                 "Per3494T", "Per1111T", "Per1112T", "Per1113T", "Per1114T", "Per1151T", "Per1152T",
                                 "Per1153T", "Per1154T", "Per1231T", "Per1232T", "Per1233T", "Per1234T"};

std::string* campoPeriodo(ConfEjercicio& c, int i)
{
    std::string* campos[] = {&c.Per3031T, &c.Per3032T, &c.Per3033T, &c.Per3034T, &c.Per3491T, &c.Per3492T, &c.Per3493T,
                             &c.Per3494T, &c.Per1111T, &c.Per1112T, &c.Per1113T, &c.Per1114T, &c.Per1151T, &c.Per1152T,
                             &c.Per1153T, &c.Per1154T, &c.Per1231T, &c.Per1232T, &c.Per1233T, &c.Per1234T};
    return campos[i];
}

void ponDefectos(ConfEjercicio& c)
{
    for (int i = 0; i < 20; ++i) *campoPeriodo(c, i) = "T";
    c.Ejer_DevMen = "N";
    c.CriCP = "N";
    c.Regime = "A";
    c.M202 = "N";
    c.LibRegAeat = "N";
}

// A calendar year later; 29/02 becomes 28/02.
Date unAnoDespues(const Date& d)
{
    const int ano = d.year + 1;
    return Date::ymd(ano, d.month, std::min(d.day, Date::daysInMonth(ano, d.month)));
}

bool mismoDia(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

void actualizaLibRegAeat()
{
    if (ModSQL::ExisteCampo("EjerKovra", "LibRegAeat", CadenaConexionEmpreKovra)) return;
    ModSQL::EjecutaSql("ALTER TABLE Ejerkovra ADD LibRegAeat Nvarchar(1) NULL", CadenaConexionEmpreKovra, false);
    ModSQL::EjecutaSql("UPDATE ejerkovra SET LibRegAeat =  case WHEN empSII='S' and Per3031T = 'T'  and Per3032T = 'T' "
                       "and Per3033T = 'T' and Per3034T = 'T'  then 'S'  else 'N' end ",
                       CadenaConexionEmpreKovra, false);
}

std::string columnasFila()
{
    std::string sql = "SELECT feci, fecf";
    for (const char* p : kPeriodos) sql += std::string(", ") + p;
    sql += ", ejer_devmen, CriCP, Regime, m202, EmpSII, FecAltaSII, FecBajaSII, LibRegAeat FROM EjerKovra "
           "WHERE emp = ? And ejer = ?";
    return sql;
}

// Fills the record and the state from an existing row.
void cargaFila(const RowSet& rs, ConfEjercicio& datos)
{
    InicioEjercicio = ZraRCom::NuloAFecha(rs.value("feci"));
    FinEjercicio = ZraRCom::NuloAFecha(rs.value("fecf"));
    for (int i = 0; i < 20; ++i) *campoPeriodo(datos, i) = rs.text(kPeriodos[i]);
    datos.Ejer_DevMen = rs.text("ejer_devmen");
    datos.CriCP = rs.text("CriCP");
    datos.Regime = rs.text("Regime");
    datos.M202 = rs.text("m202");
    datos.LibRegAeat = rs.text("LibRegAeat");
    EmpresaSii = rs.text("EmpSII") == "S";
    FechaAltaSii = ZraRCom::NuloAFecha(rs.value("FecAltaSII"));
    FechaBajaSii = ZraRCom::NuloAFecha(rs.value("FecBajaSII"));
}

// The new row of the year from the previous year's row (or the defaults);
// answers the previous year's dates (empty when they are not carried over).
std::pair<Date, Date> filaNueva(std::int32_t codigo, int ano, ConfEjercicio& datos)
{
    ponDefectos(datos);
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT feci, fecf, coalesce(per3034T,'T') As per3034T, coalesce(per3494T,'T') As per3494T, "
                          "coalesce(Per1114T,'T') As Per1114T, coalesce(Per1154T,'T') As Per1154T, "
                          "coalesce(Per1234T,'T') As Per1234T, coalesce(ejer_devmen,'N') As ejer_devmen, "
                          "coalesce(CriCP,'N') As CriCP, coalesce(Regime,'A') As Regime, coalesce(m202,'A') As m202, "
                          "EmpSII, FecAltaSII, FecBajaSII, LibRegAeat FROM EjerKovra WHERE emp = ? And ejer = ?",
                          0, CadenaConexionEmpreKovra, {Value{std::int64_t{codigo}}, Value{std::int64_t{ano - 1}}});
    Date feciAnterior, fecfAnterior;
    std::string libRegAnterior;
    if (!rs.eof()) {
        feciAnterior = ZraRCom::NuloAFecha(rs.value("feci"));
        fecfAnterior = ZraRCom::NuloAFecha(rs.value("fecf"));
        const char* cuartos[] = {"per3034T", "per3494T", "Per1114T", "Per1154T", "Per1234T"};
        for (int f = 0; f < 5; ++f)
            for (int t = 0; t < 4; ++t) *campoPeriodo(datos, f * 4 + t) = rs.text(cuartos[f]);
        datos.Ejer_DevMen = rs.text("ejer_devmen");
        datos.CriCP = rs.text("CriCP");
        datos.Regime = rs.text("Regime");
        datos.M202 = rs.text("m202");
        EmpresaSii = rs.text("EmpSII") == "S";
        FechaAltaSii = ZraRCom::NuloAFecha(rs.value("FecAltaSII"));
        FechaBajaSii = ZraRCom::NuloAFecha(rs.value("FecBajaSII"));
        libRegAnterior = rs.text("LibRegAeat");
    } else {
        EmpresaSii = false;
        FechaAltaSii = FechaBajaSii = ZraRCom::FechaVacia();
    }
    ModSQL::CierraRecordset(rs);

    if (EmpresaSii && mismoDia(FechaBajaSii, Date::ymd(ano - 1, 12, 31))) {
        FechaAltaSii = Date::ymd(ano, 1, 1);
        FechaBajaSii = Date::ymd(ano, 12, 31);
        EmpresaSii = true;
        datos.LibRegAeat = libRegAnterior;
        return {feciAnterior, fecfAnterior};
    }
    FechaAltaSii = FechaBajaSii = ZraRCom::FechaVacia();
    EmpresaSii = false;
    return {ZraRCom::FechaVacia(), ZraRCom::FechaVacia()};
}

// Writes the new row unless another workstation wrote it first; answers
// whether this call wrote it.
bool insertaFila(std::int32_t codigo, int ano, const ConfEjercicio& datos)
{
    std::string valores, nombres;
    Params p;
    ModSQL::ListaCampoValor("ejer", "N", Value{std::int64_t{ano}}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("emp", "N", Value{std::int64_t{codigo}}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("feci", "D", Value{InicioEjercicio}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("fecf", "D", Value{FinEjercicio}, true, valores, nombres, p);
    ConfEjercicio copia = datos;
    for (int i = 0; i < 20; ++i)
        ModSQL::ListaCampoValor(kPeriodos[i], "C", Value{*campoPeriodo(copia, i)}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("ejer_devmen", "C", Value{datos.Ejer_DevMen}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("CriCP", "C", Value{datos.CriCP}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("Regime", "C", Value{datos.Regime}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("m202", "C", Value{datos.M202}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("EmpSII", "C", Value{std::string(EmpresaSii ? "S" : "N")}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("FecAltaSII", "D", Value{FechaAltaSii}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("FecBajaSII", "D", Value{FechaBajaSii}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("LibRegAeat", "C", Value{datos.LibRegAeat}, true, valores, nombres, p);
    nombres.pop_back();
    valores.pop_back();

    db::TransactionScope tx;
    interno::BloqueaTabla(CadenaConexionEmpreKovra, "EjerKovra");
    if (ModSQL::ExistenDatos("SELECT emp FROM EjerKovra WHERE emp = ? And ejer = ?", CadenaConexionEmpreKovra,
                             {Value{std::int64_t{codigo}}, Value{std::int64_t{ano}}}))
        return false; // the scope rolls back nothing but the lock
    ModSQL::EjecutaSql("INSERT INTO EjerKovra (" + nombres + ") VALUES (" + valores + ")", CadenaConexionEmpreKovra,
                       true, p);
    tx.commit();
    return true;
}

// Reads the row back and loads it; answers whether it was there.
bool leeFila(std::int32_t codigo, int ano, ConfEjercicio& datos)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, columnasFila(), 0, CadenaConexionEmpreKovra,
                          {Value{std::int64_t{codigo}}, Value{std::int64_t{ano}}});
    const bool hay = !rs.eof();
    if (hay) cargaFila(rs, datos);
    ModSQL::CierraRecordset(rs);
    return hay;
}

bool cerrado(const std::string& ejercicio)
{
    return ModSQL::ExistenDatos("SELECT dia_cuent FROM diario WHERE left(dia_t_dia,1)='C' And ejer = ?",
                                CadenaConexionEmpresa, {interno::Numero(ejercicio)});
}

} // namespace

int AnoActual() { return static_cast<int>(ZraRCom::ValorNumerico(Value{EjercicioActual})); }

void CargaEjercicio(std::int32_t& codigoEmpresa, ConfEjercicio& datos)
{
    actualizaLibRegAeat();
    const int ano = AnoActual();
    InicioEjercicio = FinEjercicio = ZraRCom::FechaVacia();

    bool escribir = false;
    std::pair<Date, Date> anteriores;
    if (!leeFila(codigoEmpresa, ano, datos)) {
        escribir = true;
        anteriores = filaNueva(codigoEmpresa, ano, datos);
    }

    if (ZraRCom::EsFechaVacia(InicioEjercicio))
        InicioEjercicio =
            ZraRCom::EsFechaVacia(anteriores.first) ? Date::ymd(ano, 1, 1) : unAnoDespues(anteriores.first);
    if (ZraRCom::EsFechaVacia(FinEjercicio))
        FinEjercicio =
            ZraRCom::EsFechaVacia(anteriores.second) ? Date::ymd(ano, 12, 31) : unAnoDespues(anteriores.second);

    // Another workstation may have written the row meanwhile: then its row,
    // not ours, describes the year.
    if (escribir && !insertaFila(codigoEmpresa, ano, datos)) leeFila(codigoEmpresa, ano, datos);
    if (ZraRCom::EsFechaVacia(InicioEjercicio)) InicioEjercicio = Date::ymd(ano, 1, 1);
    if (ZraRCom::EsFechaVacia(FinEjercicio)) FinEjercicio = Date::ymd(ano, 12, 31);

    EjercicioPartido = !mismoDia(InicioEjercicio, Date::ymd(ano, 1, 1)) || !mismoDia(FinEjercicio, Date::ymd(ano, 12, 31));
    CriterioCajaEjercicio = datos.CriCP;
}

bool CompruebaCierre(bool mostrarMensaje)
{
    const bool c = cerrado(EjercicioActual);
    if (c && mostrarMensaje) interno::Mensaje("Rizovuvovizu CERRADA. Imposible realizar la acción", 64);
    return c;
}

bool EjercicioCerrado(std::int32_t ejercicio) { return cerrado(std::to_string(ejercicio)); }

std::string CuentaSiguienteDiario(bool siguiente, const std::string& cuenta, const std::string& ejercicio)
{
    const std::string c = interno::Recorta(cuenta);
    const Value numeroCuenta = interno::Numero(c);
    const Value ano = interno::Numero(ejercicio.empty() ? EjercicioActual : ejercicio);
    db::Connection conexion(CadenaConexionEmpresa);
    const std::string prefijo = "left(dia_cuent, " + std::to_string(c.size()) + ")";
    const std::string sql = std::string(siguiente ? "SELECT Min(" : "SELECT Max(") + prefijo + ") As Cta FROM diario WHERE " +
                            conexion.dialect().castToDouble(prefijo) + (siguiente ? " > ?" : " < ?") + " And ejer = ?";
    const std::string resultado = ModSQL::PrimerTexto(sql, CadenaConexionEmpresa, {numeroCuenta, ano});
    if (resultado.empty())
        interno::Mensaje(siguiente ? "LLegamos a la última Cuenta" : "LLegamos a la primera Cuenta", 64);
    return resultado;
}

} // namespace kovra::ComunC
