#pragma once
// The shared databases of an installation: the maker's shared database
// (Varnel), the common database (Comun), the companies database (EmpreKovra)
// and the tax-forms database (Modelos).
//
// CreaBasesCompartidas is what an empty installation needs and what every
// start-up runs: each missing database is created, and all four are brought
// to the schema of the registry, seed rows included (Esquema.h). It is safe
// to run at any time and from several workstations at once: every migration
// is one transaction with its version row, taken under the database's write
// lock and skipped when another workstation applied it meanwhile, so a second
// run applies nothing and a failed run resumes at the failed step.
#include "platform/db/Schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovra::companies {

struct BaseActualizada {
    std::string base;                 // logical database name
    std::vector<std::string> nuevas;  // migrations applied by this call, in order
};

// The four shared databases, in the order they are prepared.
const std::vector<std::string>& BasesCompartidas();

// `cadenaConexion` names any logical database of the installation (the
// companies database's string, as a rule). A failing migration raises
// db::DbError with its id; the databases and steps before it stay done.
std::vector<BaseActualizada> CreaBasesCompartidas(std::string_view cadenaConexion,
                                                  const db::SchemaRegistry& registro = db::schemaRegistry());

} // namespace kovra::companies
