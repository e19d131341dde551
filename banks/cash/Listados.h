#pragma once
// The due-date listing and the cash entries listing: their filters' initial
// values and checks, and their row sources, registered in the data layer
// under the procedure names the report layouts read (splstvencim12,
// SPLstEfect11). Plain C++; the windows FrmLven and FrmLefect are views.
#include "platform/db/Value.h"

#include <string>

namespace kovra::db {
class ProcedureRegistry;
}

namespace kovra::cash {

inline const char* kMsgSinDatos = "No existen datos para el listado";
inline const char* kMsgFueraRango = "Cuenta Fuera de Rango para vencimientos";

// `texto` padded on the right with `relleno` to `longitud` characters.
std::string Rellena(const std::string& texto, char relleno, int longitud);

// ---- due-date listing ----

struct FiltrosVencimientos {
    std::string Cob_pag = "C"; // portfolio
    db::Date TfecIni, Tfecfin;
    std::string TctaIni, TctaFin, Tpag1, Tpag2;
    std::string Estado = "P"; // P pending, C posted, M marked, T all
    std::string txtCenI = "001", txtCenF = "999";
    bool chkNeg = false;
};

// The initial values for the portfolio at the subaccount length `nivel`;
// `primerVencimiento` is the due date of the due-date window's first row,
// the empty date when it has none (the first day of the fiscal year then).
FiltrosVencimientos FiltrosVencimientosIniciales(const std::string& cartera, int nivel,
                                                 const db::Date& primerVencimiento);
// A subaccount of the range must begin with "40" up to, not including, "70".
bool CuentaEnRangoVencimientos(const std::string& cuenta);
// "LISTADO DE VENCIMIENTOS DE COBROS  PENDIENTES" and the like.
std::string TituloVencimientos(const std::string& cartera, const std::string& estado);
// The eleven parameters of splstvencim12, by position (dates as dd/mm/yyyy).
db::Params ParametrosVencimientos(const FiltrosVencimientos& f);

// ---- cash entries listing ----

struct FiltrosEfectivo {
    std::string TxtCodIni, TxtCodFin;
    db::Date TxtFecIni, TxtFecFin;
    std::string TxtCentroIni = "001", TxtCentroFin = "999";
    std::string TxtNif;
    bool ChkAgrupado = false;
    double Tmayor = 0;
};
FiltrosEfectivo FiltrosEfectivoIniciales(int nivel);
// The fiscal-year filter: 0 when the open year neither starts on 1 January
// nor ends on 31 December of the edition's year, else that year.
int FiltroEjercicioEfectivo();
// The ten arguments of SPLstEfect11 (positions 1-9 and 13 of the run's table).
db::Params ParametrosEfectivo(const FiltrosEfectivo& f);

// Registers splstvencim12 and SPLstEfect11.
void registerProcedures(db::ProcedureRegistry& registro);

} // namespace kovra::cash
