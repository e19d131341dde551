#include "core/data/ComunCEsquema.h"

#include "core/data/DeclaracionTablas.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <string>
#include <vector>

namespace kovra::ComunC {
namespace {

namespace col = db::col;
using esquema::declara;
using esquema::importe;

db::TableDef prorrata()
{
    db::TableDef t;
    t.name = "prorrata";
    t.columns = {col::integer("emp").notNull(), col::integer("ejer").notNull(), importe("porc"), col::text("Tipo", 1)};
    t.primaryKey = {"emp", "ejer"};
    return t;
}

db::TableDef prorrataUfe()
{
    db::TableDef t;
    t.name = "ProrrataUfe";
    t.columns = {col::integer("emp").notNull(), col::integer("ejer").notNull(), col::smallInt("Act").notNull(),
                 importe("Porc"),
                 col::text("Tipo", 1),
                 col::text("Clave", 10)};
    t.primaryKey = {"emp", "ejer", "Act"};
    return t;
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    declara(r, db::kEmpreKovra, "007.201 prorrata", "Prorrata de IVA por ejercicio", prorrata());
    declara(r, db::kEmpreKovra, "007.202 ProrrataUfe", "Prorrata de IVA por actividad", prorrataUfe());
}

} // namespace kovra::ComunC
