#pragma once
// Due dates under the VAT cash criterion, where VAT is declared when an
// invoice is collected or paid: whether a collection would fall inside a form
// 303 already filed, whether an invoice's cash-criterion data are already
// settled, and the removal of due dates that no journal line refers to.
//
// Statements run on the open company's database (the form 303 rows through
// its connection, Modelos.Mod303); values are bound. A failing statement
// shows the unexpected-error window (ModSQL) and reaches the caller.
//
// BorraVencimientosHuerfanos is one transaction: a failure half-way leaves
// every due date, breakdown row and journal line as it was.
#include "platform/db/RowSet.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// Latest filed period of form 303 of the open company and year; the empty
// date when none.
kovra::db::Date UltimoPeriodo303Declarado();

// True when a collection or payment of the portfolio ("C" or "P") on that date
// falls inside a filed form 303. With the empty date: whether any selected,
// not yet settled cash-criterion due date with a counterpart account is due
// on or before the filed period.
bool HayCobroCajaDeclarado(const std::string& cartera, const kovra::db::Date& fecha);

// For the journal line the row set is on: true when it is under the cash
// criterion and its VAT is closed or one of its entry's due dates of the open
// year was already collected or paid. An empty portfolio is taken from the
// line's counterpart account (43/44 receivable, otherwise payable).
bool CompruebaCriterioCajaAsiento(const kovra::db::RowSet& lineaDiario, const std::string& cartera);

// Deletes the due dates of the open year that no journal line refers to, with
// their cash-criterion breakdown and the journal lines that settled them.
void BorraVencimientosHuerfanos();

// Deletes whole due-date sets of the year with their cash-criterion
// breakdown, on the database of `cadena`: the sets are the pairs (number,
// portfolio) that `pares` selects (a SELECT of two columns with its bound
// values). Breakdown first, then the instalments; the caller's transaction
// holds both.
void BorraConjuntosVencimiento(const std::string& cadena, std::int64_t ejercicio, const kovra::db::SqlText& pares);

} // namespace ComunKovUfe
