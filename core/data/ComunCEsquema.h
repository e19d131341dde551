#pragma once
// Tables that opening a company and the shared journal routines read and that
// no other library declares: the pro-rata tables of the companies database
// (prorrata, ProrrataUfe) and the invoice, VAT-book and SII columns of the
// journal table (diario) used by the VAT queries of an entry. The journal
// table itself is the posting engine's (journal/); the columns are added to it
// by a step that adds only those a company database still lacks, so it agrees
// with whatever the posting engine declares. Registrations that already
// declared a table win; calling this twice adds nothing.
#include "platform/db/Schema.h"

namespace kovra::ComunC {

void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::ComunC
