#pragma once
// Tables that the pick lists of masters read and that no other subsystem
// declares yet, each under the subsystem that owns it:
//
//   company databases ("DaVav"): Centros (cost centres);
//   companies database: Configuracion (invoice-entry settings), ConfExcN43
//   (spreadsheet statement layouts), planes (sales imputation plans);
//   common database: ADMON (tax-agency offices);
//   maker's shared database: bicbanco (BIC of the Spanish banks).
//
// The subaccounts, chart, payment methods, concepts, predefined entries,
// directory, masks, companies and co-owners are declared by the company
// databases' registration (companies/Esquema.h). A table that another
// registration already declared is left as that one declares it; the owners
// extend these tables with migrations of their own.
#include "platform/db/Schema.h"

namespace kovra::cuentas {

void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::cuentas
