#pragma once
// The VAT pro-rata of the open company and the protection of the VAT returns
// (form 303) already filed.
//
// Pro-rata: table prorrata of the companies database, one row per company
// (emp) and fiscal year (ejer): porc (percentage) and Tipo ("G" general, "E"
// special); ProrrataUfe holds the same by activity for the self-employed
// edition's books.
//
// Filed periods: when a company opens, the last period filed with form 303
// for the open year is kept in UltimoPeriodo303. A later change of the
// journal dated on or before that period (or, for a change to an existing
// invoice, on or before the VAT closing already made on it) flags the returns
// of the year from that date on as erroneous and leaves a line in the history
// of forms. No tax-forms database, or one without the form-303 table, means
// nothing was filed; a failure to read the period is shown and reaches the
// caller, so a company never opens with the protection silently off.
//
// Database errors show the unexpected-error window (ModSQL) and reach the
// caller.
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// A stored percentage as a whole number, rounded half to even; null is 0.
// ErrorConversion when it does not fit 16 bits.
int PorcentajeEntero(const kovra::db::Value& porcentaje);

// porc of the open company's row for the year; 0 without a row. tipo takes
// Tipo ("G" when it is empty); without a row it keeps the caller's value.
int DameProrrata(int ejercicio, std::string& tipo);
// Porc of ProrrataUfe for the year and activity; with a row, clave and tipo
// take Clave and Tipo as stored; without one both keep their values and the
// answer is 0.
int DameProrrataActividad(int ejercicio, int actividad, std::string& clave, std::string& tipo);
// porc of prorrata for the year (the activity is not used); clave is always
// emptied; tipo takes Tipo as stored (no default) when there is a row.
int DameProrrataEmpresa(int ejercicio, int actividad, std::string& clave, std::string& tipo);
// Sets Tipo of the open company's row of the open year; a missing row is not
// created.
void GrabaTipoProrrata(const std::string& tipo, int actividad);

// Sets UltimoPeriodo303.
void LeeUltimoPeriodo303();
// Flags the filed returns when a change of the journal falls in a filed
// period. Reference date: UltimoPeriodo303 for a new entry, otherwise the VAT
// closing date of what is changed; nothing happens when it is empty or the
// entry is dated after it. accion is "INS", "MOD" or "BOR".
void AnotaCambioPeriodo303(bool nuevoApunte, const kovra::db::Date& fechaCierreIva,
                           const kovra::db::Date& fechaApunte, const std::string& accion,
                           const std::string& apunte);

} // namespace ComunKovUfe
