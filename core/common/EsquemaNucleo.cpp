#include "core/common/EsquemaNucleo.h"

#include "core/data/TablasMaestras.h"

namespace kovra::core {

void registerSchema(db::SchemaRegistry& registry)
{
    // Registering twice (the program and a test both calling) adds nothing.
    tablas::declara(registry, tablas::Tabla::Usuarios);
    tablas::declara(registry, tablas::Tabla::Permisos);
}

} // namespace kovra::core
