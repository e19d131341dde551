#pragma once
// ComunC, fiscal year: the settings row of a company's fiscal year, whether a
// year is closed, and the neighbouring account of a year's journal.
//
// Every company has one row per fiscal year in EjerKovra (companies
// database). CargaEjercicio loads the row of EjercicioActual into DatosEjercicio
// and the fiscal-year state of Globales.h, creating it the first time: the new
// year inherits the fourth-quarter periodicities of the year before and, when
// the company stayed in the SII to the end of that year, its SII registration.
// The row is written once even when two workstations load a new year at the
// same moment: the insert only happens while no row exists, and a workstation
// that finds the row written by the other one loads what that one stored.
//
// A fiscal year is closed when its journal holds a closing line (an entry type
// beginning with "C").
//
// Nothing here traps errors: database errors show the unexpected-error window
// (ModSQL) and reach the caller.
#include "core/data/Globales.h"

#include <cstdint>
#include <string>

namespace kovra::ComunC {

// Loads (or creates) the row of EjercicioActual of the company.
void CargaEjercicio(std::int32_t& codigoEmpresa, ConfEjercicio& datos);

// The open fiscal year is closed. With mostrarMensaje the user is told
// "Rizovuvovizu CERRADA. Imposible realizar la acción".
bool CompruebaCierre(bool mostrarMensaje);
// That year of the open company is closed; no message.
bool EjercicioCerrado(std::int32_t ejercicio);

// The next (or previous) account prefix of the same length as `cuenta` used in
// the year's journal (EjercicioActual when `ejercicio` is empty), compared as
// numbers; "" at either end, after telling the user "LLegamos a la última
// Cuenta" / "LLegamos a la primera Cuenta". A `cuenta` or `ejercicio` that is
// not a number raises ErrorConversion.
std::string CuentaSiguienteDiario(bool siguiente, const std::string& cuenta, const std::string& ejercicio);

// The year as a number (EjercicioActual is four-digit text); ErrorConversion
// when it is not one.
int AnoActual();

} // namespace kovra::ComunC
