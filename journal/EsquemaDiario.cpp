// The journal table: one row per line of an entry, all fiscal years in one
// table, keyed by year, entry and line.
#include "journal/ClsDiario.h"
#include "core/data/DeclaracionTablas.h"
#include "journal/PaginaDiario.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

#include <vector>

namespace kovra::journal {
namespace {

namespace col = db::col;

db::ColumnDef letra(const char* n) { return col::text(n, 1); }
db::ColumnDef importe(const char* n) { return col::real(n).withDefault(0.0); }
db::ColumnDef entero(const char* n) { return col::integer(n).withDefault(std::int64_t{0}); }

// The first declaration: identity, amounts, links and attachment columns.
db::TableDef diarioInicial()
{
    db::TableDef t;
    t.name = "diario";
    t.columns = {
        col::integer("dia_asien").notNull(), col::integer("dia_lin").notNull(), col::integer("ejer").notNull(),
        col::date("dia_fecha"),              esquema::cuenta(col::text("dia_cuent", 11)).notNull(), col::real("Dia_debe"),
        col::real("Dia_haber"),              col::text("dia_descr", 50),          col::text("dia_cen", 3),
        col::text("dia_D_H", 1),             col::text("dia_t_dia", 2),           col::integer("dia_ven"),
        esquema::cuenta(col::text("dia_contra", 11)),         col::text("dia_Efect", 1),           col::integer("dia_NumAsto"),
        col::integer("dia_EjerAsto"),        col::integer("Dia_NumVen"),          col::text("dia_TipoVen", 1),
        col::integer("dia_EjerVen"),         col::integer("Dia_PlazoVen"),        col::text("dia_CriCP", 1),
        col::text("Dia_Usu", 10),            col::text("dia_Marca", 10),          col::text("dia_TipoFic", 1),
        col::text("dia_NomFic", 255),        col::text("dia_RutaFic", 255),       col::date("CierreI"),
        col::real("Dia_Impret"),             col::real("Dia_Supli"),              col::text("dia_nif", 15),
        col::integer("ndir"),
    };
    t.primaryKey = {"dia_asien", "dia_lin", "ejer"};
    t.indexes = {{"ix_diario_cuent", {"dia_cuent"}, false}, {"ix_diario_ven", {"dia_ven"}, false}};
    return t;
}

// Every further column of the line: the posting engine's general, invoice,
// VAT-book, withholding, intra-community and SII columns, and the columns
// that other parts of the program keep on the same row (SII error, sending
// date and selection mark, used-good sale, reverse charge, export letter).
std::vector<db::ColumnDef> columnasCompletas()
{
    return {
        entero("dia_amor"),               col::text("dia_Cod_Amor", 10),  letra("dia_caja"),
        esquema::cuenta(col::text("dia_ctacv", 11)),       entero("Dia_EjerEfect"),        col::text("Dia_Numdoc", 30),
        col::date("Dia_Pagofecha"),       entero("Dia_Numiva"),           letra("dia_TieneProrra"),
        col::text("dia_ClaProrra", 2),    importe("dia_PorProrra"),       letra("dia_Concilia"),
        letra("Dia_BloqueoFac"),          col::text("dia_fact", 60),      col::text("dia_pais", 3),
        importe("Dia_basei"),             importe("dia_iva"),             importe("dia_rec"),
        importe("Dia_imprec"),            col::text("dia_tiva", 2),       letra("dia_intra"),
        letra("dia_clop"),                letra("dia_binver"),            importe("dia_basef"),
        importe("dia_cuotaf"),            col::date("dia_fecE"),          col::date("dia_fecO"),
        col::date("Dia_FecRegCont"),      col::date("Dia_FecDeduccion"),  importe("dia_BaseC"),
        col::text("dia_frect", 60),       letra("dia_tiporecti"),         col::date("dia_fecharecti"),
        importe("dia_BaseRect"),          importe("dia_CuotaRect"),       importe("dia_RecargoRect"),
        entero("dia_numf"),               col::text("dia_prif", 60),      col::text("dia_ultf", 60),
        esquema::cuenta(col::text("dia_ctagas", 11)),      letra("dia_prorra"),            letra("dia_lg"),
        letra("dia_cv"),                  esquema::cuenta(col::text("dia_cpago", 11)),     col::text("dia_Punt", 20),
        col::text("dia_RefCat", 25),      letra("dia_ConcAcre"),          letra("dia_m347"),
        letra("dia_ArrendLN"),            importe("dia_cpaBU"),           entero("Dia_AptdoIva"),
        entero("Dia_Tipo0"),              esquema::cuenta(col::text("Dia_CtaR", 11)),      importe("dia_baser"),
        importe("Dia_ret"),               col::text("dia_cl190", 2),      col::text("dia_cl193", 2),
        col::text("dia_subcla", 2),       col::text("dia_tip", 2),        importe("dia_gss"),
        letra("dia_intraope"),            letra("dia_intracla"),          col::text("dia_intrapai", 3),
        entero("dia_intrapla"),           col::text("dia_intrades", 50),  col::text("dia_intradoc", 30),
        col::text("Dia_TipoFac", 2),      col::text("Dia_ClRegEsp", 2),   col::text("Dia_ClRegEsp1", 2),
        col::text("Dia_ClRegEsp2", 2),    letra("Dia_DesgloseTO"),        letra("Dia_SinIden"),
        letra("dia_EmitTerc"),            letra("dia_Art72_61"),          col::text("Dia_DescSII", 500),
        col::text("Dia_RefExterna", 60),  importe("Dia_BaseSI"),          importe("Dia_IvaSI"),
        importe("Dia_CuotaSI"),           importe("Dia_ImpRecSI"),        letra("Dia_EtdoSII"),
        letra("Dia_EtdoSIICobroMet"),     col::text("Dia_ErrSII", 10),    col::dateTime("Dia_VudirAZI"),
        col::tinyInt("Dia_MarcaSI"),      importe("Dia_VtaBU"),           letra("Dia_ISP"),
        letra("dia_a4"),
    };
}

// The book of certain intra-community operations: one row per operation,
// numbered within its year; a row of a journal entry names it in Asto. The
// SII columns belong to the SII work, which alone writes them.
db::TableDef libOpIntra()
{
    db::TableDef t;
    t.name = "LibOpIntra";
    t.columns = {
        col::integer("NumOp").notNull(), col::integer("Ejer").notNull(), letra("TipoOpe"),
        col::text("Pais", 3),            col::text("Nif", 15),           entero("NDir"),
        col::text("Operador", 150),      entero("NdirDepSus"),           col::text("PaisDepSus", 3),
        col::text("NifDepSus", 15),      col::date("Fecha"),             col::text("Descr", 100),
        col::text("Doc", 100),           col::integer("Asto"),           col::text("Factura", 60),
        letra("Clave"),                  entero("Plazo"),                col::date("FechaLlegDev"),
        col::text("Direccion", 150),     col::text("Motivo", 100),       importe("Cant"),
        importe("Precio"),               importe("Valor"),               importe("BaseImp"),
        col::smallInt("marcasii").withDefault(std::int64_t{0}), letra("EtdoSII"),
        col::text("ErrSII", 10),         col::dateTime("VudirAZI"),
    };
    t.primaryKey = {"Ejer", "NumOp"};
    t.indexes = {{"ix_libopintra_asto", {"Ejer", "Asto"}, false}};
    return t;
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    registraIndicesPaginas(r);
    bool libro = false;
    for (const auto* m : r.migrations(db::kCompanyPrefix)) libro = libro || m->id == "010.003 LibOpIntra";
    if (!libro && !r.table(db::kCompanyPrefix, "LibOpIntra"))
        r.addMigration(db::kCompanyPrefix, {"010.003 LibOpIntra", "Libro de operaciones intracomunitarias",
                                            {db::op::CreateTable{libOpIntra()}}});
    bool marcas = false;
    for (const auto* m : r.migrations(db::kCompanyPrefix)) marcas = marcas || m->id == "010.004 diario marcas";
    if (!marcas)
        r.addMigration(
            db::kCompanyPrefix,
            {"010.004 diario marcas", "Marcas de apuntes por rango sin reescribir los índices del diario",
             // (ejer, dia_cuent) is the start of ix_diario_ejer_cuent_importes,
             // which serves every search the shorter index did.
             {db::op::DropIndex{"diario", "ix_diario_ejer_cuent"},
              // A mark (dia_a4, dia_Concilia) changes no indexed column, so
              // PostgreSQL can keep the new row version on its page without
              // touching its indexes (a HOT update) when the page has
              // room for it: half of each page is left for that. A marked
              // year then costs a pass over the rows instead of an insertion
              // into every index per row. Pages written before keep their
              // fill until they are rewritten.
              db::op::Run{[](db::Connection& c) {
                  if (c.backend() == db::Backend::Postgres) c.execute("ALTER TABLE diario SET (fillfactor = 50)");
              }}}});
    bool inicial = false, completa = false;
    for (const auto* m : r.migrations(db::kCompanyPrefix)) {
        inicial = inicial || m->id == "010.001 diario";
        completa = completa || m->id == "010.002 diario completo";
    }
    if (!inicial && !r.table(db::kCompanyPrefix, "diario"))
        r.addMigration(db::kCompanyPrefix,
                       {"010.001 diario", "Diario de la empresa", {db::op::CreateTable{diarioInicial()}}});
    if (completa) return;
    // Columns a database may already hold (added by an earlier step of the
    // invoice routines, or by a first declaration of the table narrower than
    // ours) are left as they are; the missing ones are added.
    r.addMigration(db::kCompanyPrefix,
                   {"010.002 diario completo",
                    "Todas las columnas del apunte; clave por ejercicio, asiento y línea",
                    {db::op::Run{[](db::Connection& c) {
                         std::vector<db::ColumnDef> columnas = diarioInicial().columns;
                         for (auto& columna : columnasCompletas()) columnas.push_back(std::move(columna));
                         for (db::ColumnDef columna : columnas)
                             if (!c.columnExists("diario", columna.name)) {
                                 columna.nullable = true;
                                 c.addColumn("diario", columna);
                             }
                     }},
                     // The year's entries in order: the next entry number is one
                     // index probe, and the key reads as year, entry, line.
                     db::op::CreateIndex{"diario", {"ux_diario_ejer_asien_lin", {"ejer", "dia_asien", "dia_lin"}, true}},
                     db::op::CreateIndex{"diario", {"ix_diario_ejer_cuent", {"ejer", "dia_cuent"}, false}}}});
}

} // namespace kovra::journal
