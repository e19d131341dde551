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

// The journal's invoice, VAT-book, withholding, intra-community and SII
// columns read by the VAT queries and totals of an entry.
std::vector<db::ColumnDef> columnasIvaDiario()
{
    return {
        col::text("dia_fact", 60),        col::text("dia_ctacv", 11),      col::text("dia_pais", 3),
        importe("Dia_basei"),             importe("dia_iva"),              importe("dia_rec"),
        importe("Dia_imprec"),            col::text("dia_tiva", 2),        col::text("dia_intra", 1),
        col::text("dia_clop", 1),         col::text("dia_binver", 1),      importe("dia_basef"),
        importe("dia_cuotaf"),            col::date("dia_fecE"),           col::date("dia_fecO"),
        col::date("Dia_FecRegCont"),      col::date("Dia_FecDeduccion"),   importe("dia_BaseC"),
        col::text("dia_frect", 60),       col::text("dia_tiporecti", 1),   col::date("dia_fecharecti"),
        importe("dia_BaseRect"),          importe("dia_CuotaRect"),        importe("dia_RecargoRect"),
        col::integer("dia_numf").withDefault(std::int64_t{0}),
        col::text("dia_prif", 60),        col::text("dia_ultf", 60),       col::text("dia_ctagas", 11),
        col::text("dia_prorra", 1),       col::text("dia_lg", 1),          col::text("dia_cv", 1),
        col::text("dia_cpago", 11),       col::text("dia_RefCat", 25),     col::text("dia_ConcAcre", 1),
        col::text("dia_m347", 1),         col::text("dia_ArrendLN", 1),    importe("dia_cpaBU"),
        col::integer("Dia_AptdoIva").withDefault(std::int64_t{0}),
        col::text("Dia_CtaR", 11),        importe("dia_baser"),            importe("Dia_ret"),
        col::text("dia_cl190", 2),        col::text("dia_cl193", 2),       col::text("dia_subcla", 2),
        col::text("dia_tip", 2),          col::text("dia_intraope", 1),    col::text("dia_intracla", 1),
        col::text("dia_intrapai", 3),     col::integer("dia_intrapla").withDefault(std::int64_t{0}),
        col::text("dia_intrades", 50),    col::text("dia_intradoc", 30),   col::text("Dia_TipoFac", 2),
        col::text("Dia_ClRegEsp", 2),     col::text("Dia_ClRegEsp1", 2),   col::text("Dia_ClRegEsp2", 2),
        col::text("Dia_SinIden", 1),      col::text("dia_EmitTerc", 1),    col::text("dia_Art72_61", 1),
        col::text("Dia_DescSII", 500),    col::text("Dia_RefExterna", 60), importe("Dia_BaseSI"),
        importe("Dia_IvaSI"),             importe("Dia_CuotaSI"),          importe("Dia_ImpRecSI"),
        col::text("Dia_EtdoSII", 1),      col::text("Dia_EtdoSIICobroMet", 1),
        col::text("dia_ClaProrra", 2),    col::text("dia_TieneProrra", 1), col::text("Dia_Numdoc", 30),
        col::date("Dia_Pagofecha"),       col::text("Dia_BloqueoFac", 1),
    };
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    declara(r, db::kEmpreKovra, "007.201 prorrata", "Prorrata de IVA por ejercicio", prorrata());
    declara(r, db::kEmpreKovra, "007.202 ProrrataUfe", "Prorrata de IVA por actividad", prorrataUfe());

    const char* id = "010.101 diario IVA";
    for (const auto* m : r.migrations(db::kCompanyPrefix))
        if (m->id == id) return;
    r.addMigration(db::kCompanyPrefix,
                   {id, "Datos de factura, IVA y SII del diario", {db::op::Run{[](db::Connection& c) {
                        for (const db::ColumnDef& columna : columnasIvaDiario())
                            if (!c.columnExists("diario", columna.name)) c.addColumn("diario", columna);
                    }}}});
}

} // namespace kovra::ComunC
