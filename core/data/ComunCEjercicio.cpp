#include "core/data/ComunCEjercicio.h"

#include "core/data/ComunCInterno.h"
#include "core/data/FilasEmpresa.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace kovra::ComunC {
namespace {

using db::Date;
using db::Value;

bool mismoDia(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

// The row and the process state from it.
void aplicaFila(const FilaEjercicio& f, ConfEjercicio& datos)
{
    InicioEjercicio = f.feci;
    FinEjercicio = f.fecf;
    std::string* campos[] = {&datos.Per3031T, &datos.Per3032T, &datos.Per3033T, &datos.Per3034T, &datos.Per3491T,
                             &datos.Per3492T, &datos.Per3493T, &datos.Per3494T, &datos.Per1111T, &datos.Per1112T,
                             &datos.Per1113T, &datos.Per1114T, &datos.Per1151T, &datos.Per1152T, &datos.Per1153T,
                             &datos.Per1154T, &datos.Per1231T, &datos.Per1232T, &datos.Per1233T, &datos.Per1234T};
    for (int i = 0; i < 20; ++i) *campos[i] = f.periodos[static_cast<std::size_t>(i)];
    datos.Ejer_DevMen = f.devMen;
    datos.CriCP = f.criCP;
    datos.Regime = f.regime;
    datos.M202 = f.m202;
    datos.LibRegAeat = f.libRegAeat;
    EmpresaSii = f.empSii;
    FechaAltaSii = f.altaSii;
    FechaBajaSii = f.bajaSii;
}

// Writes the new row unless another workstation wrote it first; answers
// whether this call wrote it.
bool insertaFila(std::int32_t codigo, int ano, const FilaEjercicio& fila)
{
    db::TransactionScope tx;
    interno::BloqueaTabla(CadenaConexionEmpreKovra, "EjerKovra");
    if (ModSQL::ExistenDatos("SELECT emp FROM EjerKovra WHERE emp = ? And ejer = ?", CadenaConexionEmpreKovra,
                             {Value{std::int64_t{codigo}}, Value{std::int64_t{ano}}}))
        return false; // the scope rolls back nothing but the lock
    InsertaFilaEjercicio(codigo, ano, fila);
    tx.commit();
    return true;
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
    const int ano = AnoActual();
    InicioEjercicio = FinEjercicio = ZraRCom::FechaVacia();

    auto fila = LeeFilaEjercicio(codigoEmpresa, ano);
    if (!fila) {
        fila = FilaEjercicioNueva(codigoEmpresa, ano);
        // Another workstation may have written the row meanwhile: then its
        // row, not ours, describes the year.
        if (!insertaFila(codigoEmpresa, ano, *fila)) fila = LeeFilaEjercicio(codigoEmpresa, ano);
    }
    if (fila) aplicaFila(*fila, datos);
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
