#pragma once
// Tables of the maker's shared database that the shell owns: the users
// (`usuarios`) and their per-company permissions (`permisos`).
#include "platform/db/Schema.h"

namespace kovra::core {

// Adds the shell's migrations to the registry (database kind "Varnel").
void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::core
