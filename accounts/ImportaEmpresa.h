#pragma once
// The chart, the subaccounts and the payment methods of the open company
// replaced by those of another company of the same subaccount length
// (frmImpSCta). The source company is only read. The three tables are
// replaced in one transaction, so a failure leaves the open company's as
// they were; each copy takes the columns both companies' tables have, by
// name, so a column one of them lacks does not stop it.
#include "platform/db/Schema.h"

#include <string>

namespace kovra::subcuentas {

// The checks of a source company, without its question; "" when it may be
// used.
std::string ValidaOrigenImportacion(long origen);

// The copy; throws (after the data layer's error window) with nothing
// written when a statement fails.
void ImportaPlanSubcuentas(long origen, const db::SchemaRegistry& registro);

} // namespace kovra::subcuentas
