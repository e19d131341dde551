#include "core/data/EsquemaCuentas.h"

#include "core/data/DeclaracionTablas.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/ConnectionString.h"

#include <string>

namespace kovra::cuentas {
namespace {

namespace col = db::col;
using db::TableDef;
using esquema::declara;
using esquema::letra;

// ---- companies database ----------------------------------------------------------

TableDef configuracion()
{
    TableDef t;
    t.name = "Configuracion";
    t.columns = {letra("Apli").notNull(), col::integer("Emp").notNull(), letra("Tipo").notNull()};
    for (const char* f : {"Operacion", "Inc347", "Cla303", "CobEfe", "FecOper", "BaseDed", "CuoIva", "PlaVen", "PedSup"})
        t.columns.push_back(letra(f));
    t.columns.push_back(esquema::cuenta(col::text("CtaGto", 11)));
    t.columns.push_back(esquema::cuenta(col::text("CtaSup", 11)));
    for (const char* f :
         {"PClaRen", "PReten", "IFacCuo", "PDes", "PBaseCuo", "codIncr", "PedCod", "PedTipoFac", "pedClRegEsp"})
        t.columns.push_back(letra(f));
    t.primaryKey = {"Apli", "Emp", "Tipo"};
    return t;
}

TableDef planes()
{
    TableDef t;
    t.name = "planes";
    t.columns = {col::integer("cod").notNull(), letra("tip").notNull(), col::text("nom", 50)};
    t.primaryKey = {"tip", "cod"};
    return t;
}

TableDef confExcN43()
{
    TableDef t;
    t.name = "ConfExcN43";
    t.columns = {col::integer("Cod").notNull(), col::text("Descripcion", 100)};
    t.primaryKey = {"Cod"};
    return t;
}

// ---- company databases --------------------------------------------------------------

TableDef centros()
{
    TableDef t;
    t.name = "Centros";
    t.columns = {col::text("Cen_Cod", 3).notNull(), col::text("Cen_Des", 50), letra("Cen_Agri", "N")};
    t.primaryKey = {"Cen_Cod"};
    return t;
}

// ---- common and maker's shared databases ---------------------------------------------

TableDef admon()
{
    TableDef t;
    t.name = "ADMON";
    t.columns = {col::text("cod", 5).notNull(), col::text("des", 100)};
    t.primaryKey = {"cod"};
    return t;
}

TableDef bicbanco()
{
    TableDef t;
    t.name = "bicbanco";
    t.columns = {col::text("cod", 4).notNull(), col::text("bic", 11), col::text("banco", 100)};
    t.primaryKey = {"cod"};
    return t;
}

// The mapping of another company's chart to the non-profit chart, by origin
// company; and the preview of the subaccounts' new codes.
TableDef planSinAnimoLucroConver()
{
    TableDef t;
    t.name = "PlanSinAnimoLucroConver";
    t.columns = {col::integer("emp_cod"), col::text("Plan_cta", 15),  col::text("Plan_nom", 50),
                 col::text("Plan_cta2", 15), col::text("Plan_nom2", 50), letra("Grabado")};
    t.indexes = {esquema::indice("ix_plansal_conver", {"emp_cod", "Plan_cta"})};
    return t;
}

TableDef salTemp()
{
    TableDef t;
    t.name = "SALTemp";
    t.columns = {esquema::cuenta(col::text("Plan_cta", 15)), col::text("Plan_nom", 50),
                 esquema::cuenta(col::text("Plan_cta2", 15)), col::text("Plan_nom2", 50)};
    return t;
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    // The masters these routines read, as the company databases declare them.
    using tablas::Tabla;
    for (Tabla t : {Tabla::Plan, Tabla::Mayor, Tabla::Concecta, Tabla::Fpagos, Tabla::Predefin, Tabla::Prednuevo,
                    Tabla::PlanSinAnimoLucro, Tabla::MascarasKovra2019, Tabla::DirKov, Tabla::Comuneros})
        tablas::declara(r, t);

    declara(r, db::kCompanyPrefix, "035.001 Centros", "Centros de coste", centros());
    declara(r, db::kCompanyPrefix, "008.152 PlanSinAnimoLucroConver", "Conversión al plan sin ánimo de lucro",
            planSinAnimoLucroConver());
    declara(r, db::kCompanyPrefix, "008.153 SALTemp", "Vista previa de la conversión sin ánimo de lucro", salTemp());
    declara(r, db::kEmpreKovra, "004.132 Configuracion", "Opciones de entrada de facturas", configuracion());
    declara(r, db::kEmpreKovra, "019.001 ConfExcN43", "Configuración de extractos en hoja de cálculo", confExcN43());
    declara(r, db::kEmpreKovra, "036.001 planes", "Planes de imputación de ventas", planes());
    declara(r, db::kComun, "003.111 ADMON", "Administraciones de la Agencia Tributaria", admon());
    declara(r, db::kVarnel, "014.001 bicbanco", "BIC de las entidades bancarias", bicbanco());
}

} // namespace kovra::cuentas
