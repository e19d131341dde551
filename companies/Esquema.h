#pragma once
// The tables of the companies, common, maker's shared and company databases
// that the company chooser, the company master, the chart of accounts and the
// directory work on, declared once in the schema registry, and the reference
// rows a new installation starts with.
//
// Each table is declared under the subsystem that owns it: a migration id
// "<subsystem>.<step> <table>" (e.g. "008.003 mayor"). Later subsystems that
// need more columns in these tables add migrations of their own (AddColumn);
// they never declare the table again.
//
// The template masters (concecta, fpagos, Plan, PlanSinAnimoLucro, mayor,
// predefin, prednuevo, Fijos) exist twice with one layout: in the companies
// database, where the template masters are kept, and in every company
// database ("DaVav" + code). The layout is built by one function per table,
// so the two can never differ (the template copy selects columns by name).
//
// Seed rows (template masters, provinces, countries) are migrations too: each
// fills its table only while the table is empty, so an installation that
// already holds its own rows keeps them, and a second start applies nothing.
#include "platform/db/Schema.h"

#include <string>
#include <vector>

namespace kovra::companies {

// Adds the migrations of these tables to the registry. Calling it again on
// the same registry adds nothing.
void registerSchema(db::SchemaRegistry& registry);

// Layouts shared by the template masters and the company tables.
namespace tablas {
db::TableDef plan(const std::string& nombre = "Plan"); // Plan, PlanSinAnimoLucro
db::TableDef mayor();
db::TableDef concecta();
db::TableDef fpagos();
db::TableDef predefin();
db::TableDef prednuevo();
db::TableDef fijos();
db::TableDef actualiza();
} // namespace tablas

} // namespace kovra::companies
