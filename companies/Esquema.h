#pragma once
// The tables of the companies, common, maker's shared and company databases
// that the company chooser, the company master, the chart of accounts and the
// directory work on, and the reference rows a new installation starts with.
//
// The tables themselves (layouts and migration ids) are declared in
// core/data/TablasMaestras.h, where the lower libraries declare them from too;
// this registration declares all of them and adds the seeds.
//
// Seed rows (template masters, provinces, countries) are migrations too: each
// fills its table only while the table is empty, so an installation that
// already holds its own rows keeps them, and a second start applies nothing.
#include "platform/db/Schema.h"

namespace kovra::companies {

// Adds the migrations of these tables to the registry. Calling it again on
// the same registry adds nothing.
void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::companies
