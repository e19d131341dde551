#include "core/data/DeclaracionTablas.h"

#include <cstdint>
#include <utility>

namespace kovra::esquema {

namespace col = db::col;

db::ColumnDef letra(std::string nombre) { return col::text(std::move(nombre), 1); }

db::ColumnDef letra(std::string nombre, const char* defecto)
{
    return col::text(std::move(nombre), 1).withDefault(std::string(defecto));
}

db::ColumnDef cero(db::ColumnDef columna) { return columna.withDefault(std::int64_t{0}); }

db::ColumnDef importe(std::string nombre) { return col::real(std::move(nombre)).withDefault(0.0); }
db::ColumnDef cuenta(db::ColumnDef columna) { return columna.tagged(kEtiquetaCuenta); }
db::ColumnDef cuentaParcial(db::ColumnDef columna) { return columna.tagged(kEtiquetaCuentaParcial); }
db::ColumnDef listaCuentas(db::ColumnDef columna) { return columna.tagged(kEtiquetaListaCuentas); }

db::IndexDef indice(std::string nombre, std::vector<std::string> columnas, bool unico)
{
    return db::IndexDef{std::move(nombre), std::move(columnas), unico};
}

void declara(db::SchemaRegistry& registro, const char* base, const std::string& id, const std::string& descripcion,
             db::TableDef tabla, std::vector<db::Operation> despues)
{
    if (registro.table(base, tabla.name)) return;
    for (const db::Migration* m : registro.migrations(base))
        if (m->id == id) return;
    std::vector<db::Operation> operaciones{db::op::CreateTable{std::move(tabla)}};
    for (auto& o : despues) operaciones.push_back(std::move(o));
    registro.addMigration(base, db::Migration{id, descripcion, std::move(operaciones)});
}

void mejora(db::SchemaRegistry& registro, const char* base, const std::string& id, const std::string& descripcion,
            std::function<void(db::Connection&)> paso)
{
    for (const db::Migration* m : registro.migrations(base))
        if (m->id == id) return;
    registro.addMigration(base, db::Migration{id, descripcion, {db::op::Run{std::move(paso)}}});
}

} // namespace kovra::esquema
