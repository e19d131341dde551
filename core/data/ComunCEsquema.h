#pragma once
// Tables that opening a company reads and that no other library declares: the
// pro-rata tables of the companies database (prorrata, ProrrataUfe). The
// journal table, with its invoice, VAT-book and SII columns, is the posting
// engine's (journal/). Registrations that already declared a table win;
// calling this twice adds nothing.
#include "platform/db/Schema.h"

namespace kovra::ComunC {

void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::ComunC
