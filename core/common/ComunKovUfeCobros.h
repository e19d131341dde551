#pragma once
// Collection posting of an invoice collected at once: one new journal entry
// of two lines per due date of the invoice's receivable set, the customer's
// account against the counterpart account the due date carries (bank or
// cash), dated on the due date and in due-date order.
//
// All the entries are one transaction: when any line fails (a due date
// without counterpart account, a database error), no entry of the invoice's
// collection is left in the journal. The account titles are read before
// anything is written. No question is asked: the lines never open the cash-
// collection question. A failing statement shows the unexpected-error window
// and the error reaches the sales screen.
#include <string>

namespace kovra {
class ClsDiario;
}

namespace ComunKovUfe {

// `factura` is the posting object that has just posted the invoice: its Asto,
// NumVen, CriCP and Factura identify the invoice. `tipo` is "C" (collection),
// the only kind any window passes; any other kind posts nothing.
// `efectivo` is the invoice's paid-in-cash mark.
void GeneraCobrosPagosFactura(const kovra::ClsDiario& factura, const std::string& tipo, const std::string& efectivo);

} // namespace ComunKovUfe
