#include "core/EsquemaNucleo.h"

#include "platform/db/ConnectionString.h"

namespace kovra::core {
namespace {

db::TableDef usuarios()
{
    db::TableDef t;
    t.name = "usuarios";
    t.columns = {
        db::col::text("usu", 10).notNull(),
        db::col::text("nom", 50),
        // A salted slow hash; rows from before it hold the scrambled password.
        db::col::text("pass", 255),
        db::col::date("caduca"),
        db::col::smallInt("mostrar").withDefault(std::int64_t{1}),
        db::col::smallInt("bloqueo").withDefault(std::int64_t{0}),
        db::col::smallInt("copias").withDefault(std::int64_t{0}),
        db::col::smallInt("accmodelos").withDefault(std::int64_t{0}),
    };
    t.primaryKey = {"usu"};
    return t;
}

db::TableDef permisos()
{
    db::TableDef t;
    t.name = "permisos";
    t.columns = {
        db::col::text("usu", 10).notNull(),
        db::col::integer("emp").notNull(),
        db::col::flag("apli").notNull(),
        db::col::smallInt("deneg").withDefault(std::int64_t{0}),
        db::col::smallInt("lectura").withDefault(std::int64_t{0}),
    };
    t.primaryKey = {"usu", "emp", "apli"};
    return t;
}

} // namespace

void registerSchema(db::SchemaRegistry& registry)
{
    // Registering twice (the program and a test both calling) adds nothing.
    if (registry.table(db::kVarnel, "usuarios")) return;
    registry.addMigration(db::kVarnel, {"004.001 usuarios", "Usuarios del programa", {db::op::CreateTable{usuarios()}}});
    registry.addMigration(db::kVarnel,
                          {"004.002 permisos", "Permisos de los usuarios por empresa", {db::op::CreateTable{permisos()}}});
}

} // namespace kovra::core
