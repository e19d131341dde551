#pragma once
// Tables that the shared routines of the entry side read and write and that no
// other subsystem declares: settings of the e-invoice import, the real-estate
// register's references, yearly economic data, co-owners and masks, the
// marker of the yearly real-estate carry-over, and the neighbouring tables
// these routines need before their owners exist (due dates and their
// cash-criterion breakdown, form 303). The subaccounts (mayor) and the
// invoice-entry settings (Configuracion) are declared with the accounts'
// tables (EsquemaCuentas.h); the journal with its writer (journal/ClsDiario.h).
//
// Each table is declared under the subsystem that owns it; a table that
// another registration already declared is left to it.
#include "platform/db/Schema.h"

namespace kovra::core {

void registerRutinasComunesSchema(db::SchemaRegistry& registry);

} // namespace kovra::core
