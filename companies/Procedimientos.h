#pragma once
// The stored procedures that the company databases need, as code registered
// under their names (see platform/db/Procedures.h):
//
//   SPTablasEmpresa  (company database) creates the tables of a company
//                    database: it brings the database the call names to the
//                    schema of the registry.
//   SPActDatTipo     (companies database) prepares the template masters
//                    before they are copied into a company: the companies
//                    database is brought to the schema of the registry, so
//                    every column the copy names exists.
//   spActCuenIva     (company database; argument: the subaccount length)
//                    refreshes the VAT subaccounts (472, 477) of that length:
//                    a rate left null reads as 0 everywhere else, so it is
//                    stored as 0.
//
// The first two change the schema, so they are refused inside a transaction
// scope, like every migration.
#include "platform/db/Procedures.h"

namespace kovra::companies {

void registerProcedures(db::ProcedureRegistry& registro);

} // namespace kovra::companies
