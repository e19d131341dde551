#pragma once
// The tables that the account routines and the pick lists of masters read.
//
// The subaccounts, chart, payment methods, concepts, predefined entries,
// directory, masks and co-owners are master tables (core/data/TablasMaestras.h),
// declared here as the company databases declare them. Besides, tables that
// no other subsystem declares yet, each under the subsystem that owns it:
//
//   company databases ("DaVav"): Centros (cost centres);
//   companies database: Configuracion (invoice-entry settings), ConfExcN43
//   (spreadsheet statement layouts), planes (sales imputation plans);
//   common database: ADMON (tax-agency offices);
//   maker's shared database: bicbanco (BIC of the Spanish banks).
//
// A table that another registration already declared is left as that one
// declares it; the owners extend these tables with migrations of their own.
#include "platform/db/Schema.h"

namespace kovra::cuentas {

void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::cuentas
