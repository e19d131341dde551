#include "core/data/EsquemaCuentas.h"

#include "platform/db/ConnectionString.h"

#include <cstdint>
#include <string>

namespace kovra::cuentas {
namespace {

namespace col = db::col;
using db::ColumnDef;
using db::TableDef;

// One-letter and 'S'/'N' columns: one character of text, so that an empty
// value stays empty on both backends.
ColumnDef letra(std::string nombre) { return col::text(std::move(nombre), 1); }
ColumnDef letra(std::string nombre, const char* defecto)
{
    return col::text(std::move(nombre), 1).withDefault(std::string(defecto));
}
ColumnDef cero(ColumnDef c) { return c.withDefault(std::int64_t{0}); }
ColumnDef importe(std::string nombre) { return col::real(std::move(nombre)).withDefault(0.0); }

db::IndexDef indice(std::string nombre, std::vector<std::string> columnas)
{
    return db::IndexDef{std::move(nombre), std::move(columnas), false};
}

// ---- the masters of the company databases (and templates of the companies database) ----

TableDef plan(const std::string& nombre)
{
    TableDef t;
    t.name = nombre;
    t.columns = {col::text("Plan_cta", 5).notNull(), col::text("Plan_nom", 50), col::smallInt("Plan_niv"),
                 letra("Plan_per", "N"), letra("Plan_amor", "N"), letra("Plan_ocultar", "N")};
    t.primaryKey = {"Plan_cta"};
    return t;
}

TableDef mayor()
{
    TableDef t;
    t.name = "mayor";
    t.columns = {col::text("may_cuenta", 11).notNull(), col::text("may_titulo", 50), col::text("may_nif", 15),
                 cero(col::integer("ndir")), col::text("May_Pais", 3), col::text("May_PCon", 50),
                 letra("may_baja", "N"), col::text("may_alerta", 30), importe("may_tiva"), importe("may_trec"),
                 letra("may_rec", "N"), letra("may_Tab", "N"), letra("may_347", "N"), letra("may_PNif", "N"),
                 letra("may_pr", "N"), col::text("may_tipiva", 2), col::text("may_190", 1), col::text("may_subcla", 2),
                 col::text("may_cl193", 1), col::text("may_tip", 1), importe("may_tret"), col::text("may_cueret", 11),
                 cero(col::integer("may_fpago")), col::text("may_cobro", 11), col::text("may_contra", 11),
                 col::text("may_anot", 1), cero(col::smallInt("may_DiaP")), col::text("may_banco", 8),
                 col::text("may_cta", 12), col::text("iban", 34), col::text("bic", 11),
                 col::text("May_Cen", 5).withDefault(std::string("0")), col::text("May_RefCat", 25),
                 col::text("May_CobEfec", 1), col::text("May_DesOM", 32), col::text("may_intra", 1),
                 col::text("may_Prorra", 1), col::text("may_cl349", 1), col::text("may_tipofac", 2),
                 col::text("may_clregesp", 2), col::text("may_ClOp", 1), letra("may_amor", "N"),
                 cero(col::integer("may_clamor")), col::text("may_esp", 1), letra("May_ArrendLN", "N"),
                 letra("May_CriCP", "N")};
    t.primaryKey = {"may_cuenta"};
    t.indexes = {indice("ix_mayor_nif", {"may_nif", "ndir"})};
    return t;
}

TableDef concecta()
{
    TableDef t;
    t.name = "concecta";
    t.columns = {col::integer("con_cod").notNull(), col::text("con_nom", 50), letra("con_esp", "N")};
    t.primaryKey = {"con_cod"};
    return t;
}

TableDef fpagos()
{
    TableDef t;
    t.name = "fpagos";
    t.columns = {col::integer("Fpa_cod").notNull(), col::text("Fpa_des", 50), letra("Fpa_tipo", "C"),
                 letra("Fpa_fpago", "C")};
    for (const char* p : {"Fpa_plazo", "Fpa_por"})
        for (int i = 1; i <= 4; ++i) t.columns.push_back(cero(col::smallInt(p + std::to_string(i))));
    for (int i = 1; i <= 4; ++i) t.columns.push_back(importe("Fpa_dia" + std::to_string(i)));
    t.columns.push_back(letra("Fpa_ModPla", "N"));
    t.primaryKey = {"Fpa_cod"};
    return t;
}

TableDef predefin()
{
    TableDef t;
    t.name = "predefin";
    t.columns = {col::text("pre_cod", 5).notNull(), col::integer("pre_lin").notNull(), col::text("pre_nom", 50),
                 letra("pre_rep", "N"), col::text("pre_cta", 13), col::text("pre_debe", 20),
                 col::text("pre_haber", 20), col::text("pre_cpto", 50), col::text("pre_cen", 3)};
    t.primaryKey = {"pre_cod", "pre_lin"};
    return t;
}

TableDef prednuevo()
{
    TableDef t;
    t.name = "prednuevo";
    t.columns = {col::text("pre_cod", 5).notNull(), col::integer("pre_lin").notNull(), col::text("pre_nom", 50),
                 letra("pre_rep", "N"), col::text("pre_cta", 13), col::text("pre_biva", 30),
                 col::text("pre_debe", 30), col::text("pre_haber", 30), col::text("pre_cpto", 50),
                 col::text("pre_cen", 3)};
    t.primaryKey = {"pre_cod", "pre_lin"};
    return t;
}

// ---- companies database ----------------------------------------------------------

TableDef mascarasKovra2019()
{
    TableDef t;
    t.name = "MascarasKovra2019";
    t.columns = {cero(col::integer("Emp")).notNull(), letra("TipMas").notNull(), col::text("A_P", 1),
                 cero(col::integer("GRUP")), cero(col::integer("SGRU")), col::text("GRUP1", 5), letra("TIP"),
                 col::text("TIT", 150), col::longText("CTAS"), col::text("Suma", 50), cero(col::integer("Clsuma")),
                 col::text("Ctaanu1", 20), col::text("Ctaanu2", 20), col::text("Total", 50),
                 col::integer("Orden").notNull(), letra("Editable", "S"), col::longText("OrigenLibros"),
                 col::longText("SubCuentas"), col::longText("CtasOrigen")};
    t.indexes = {indice("ix_mascaras2019", {"Emp", "TipMas", "Orden"})};
    return t;
}

TableDef dirKov()
{
    TableDef t;
    t.name = "DirKov";
    t.columns = {col::text("dir_nif", 15).notNull(), cero(col::integer("dir_NDir")).notNull(), col::text("dir_Nie", 1),
                 col::text("Dir_Ape1", 50), col::text("dir_ape2", 50), col::text("dir_nom", 50),
                 col::text("dir_NAbre", 5), col::text("dir_raz", 50), col::text("dir_sig", 2),
                 col::text("dir_dom", 50), col::text("dir_num", 4), col::text("dir_pis", 2), col::text("dir_pue", 2),
                 col::text("dir_esc", 2), col::text("dir_cpo", 5), col::text("dir_CPro", 2), col::text("dir_CMun", 5),
                 col::text("dir_pro", 50), col::text("dir_mun", 50), col::text("dir_pob", 50),
                 col::text("dir_pueblo", 50), col::text("dir_Pais", 3), col::text("dir_PaisN", 3),
                 col::text("dir_Nacion", 3), col::text("dir_LNac", 50), col::text("dir_Web", 50),
                 col::text("dir_Sexo", 1), col::dateTime("dir_FNac"), col::text("dir_tel", 9),
                 col::text("dir_movil", 30), col::text("dir_fax", 9), col::text("dir_tipnif", 1),
                 col::text("dir_pair", 2), col::text("dir_zip", 10), col::text("dir_nifrep", 15),
                 cero(col::integer("dir_NDirRep")), col::text("dir_nomrep", 50), col::text("dir_email", 250),
                 letra("dir_Baja", "N"), col::dateTime("dir_finrep"), col::text("dir_sigla", 5),
                 col::text("dir_tiponum", 5), col::text("dir_calnum", 5), col::text("dir_blq", 5),
                 col::text("dir_portal", 5), col::text("dir_datcomple", 50), col::text("dir_ConRep", 50),
                 col::text("dir_DocRep", 50), letra("dir_Prin", "N"), letra("dir_PF"), letra("Dir_M347", "S"),
                 col::text("Revision", 50)};
    t.indexes = {indice("ix_dirkov_nif", {"dir_nif", "dir_NDir"})};
    return t;
}

TableDef comuneros()
{
    TableDef t;
    t.name = "Comuneros";
    t.columns = {letra("Apli").notNull(), col::integer("com_emp").notNull(), col::integer("com_cod").notNull(),
                 col::text("com_nif", 15), cero(col::integer("com_ndir")), col::text("com_ban", 8),
                 col::text("com_cta", 12), col::text("com_pcon", 40), cero(col::smallInt("com_clpar")),
                 col::text("com_chc", 5), col::text("Com_nomCon", 40), col::text("Com_telCon", 12),
                 letra("com_130", "N"), letra("com_131", "N"), letra("com_m1301t", "N"), letra("com_m1302t", "N"),
                 letra("com_m1303t", "N"), letra("com_m1304t", "N"), col::text("Com_Iban", 34),
                 col::text("Com_Bic", 11), letra("Hip"), importe("c4001t"), importe("c4002t"), importe("c4003t"),
                 importe("c4004t")};
    t.primaryKey = {"Apli", "com_emp", "com_cod"};
    return t;
}

TableDef configuracion()
{
    TableDef t;
    t.name = "Configuracion";
    t.columns = {letra("Apli").notNull(), col::integer("Emp").notNull(), letra("Tipo").notNull()};
    for (const char* f : {"Operacion", "Inc347", "Cla303", "CobEfe", "FecOper", "BaseDed", "CuoIva", "PlaVen", "PedSup"})
        t.columns.push_back(letra(f));
    t.columns.push_back(col::text("CtaGto", 11));
    t.columns.push_back(col::text("CtaSup", 11));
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

// Adds the table's creation unless another registration declared the table
// or the migration.
void declara(db::SchemaRegistry& r, const char* tipo, const std::string& id, const std::string& descripcion,
             TableDef tabla)
{
    if (r.table(tipo, tabla.name)) return;
    for (const auto* m : r.migrations(tipo))
        if (m->id == id) return;
    r.addMigration(tipo, {id, descripcion, {db::op::CreateTable{std::move(tabla)}}});
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    for (const char* tipo : {db::kEmpreKovra, db::kCompanyPrefix}) {
        declara(r, tipo, "008.001 Plan", "Plan de cuentas", plan("Plan"));
        declara(r, tipo, "008.003 mayor", "Subcuentas", mayor());
        declara(r, tipo, "012.001 concecta", "Conceptos", concecta());
        declara(r, tipo, "013.001 fpagos", "Formas de pago", fpagos());
        declara(r, tipo, "028.001 predefin", "Asientos predefinidos por líneas", predefin());
        declara(r, tipo, "028.002 prednuevo", "Asientos predefinidos por celdas", prednuevo());
    }
    declara(r, db::kEmpreKovra, "008.002 PlanSinAnimoLucro", "Plan de cuentas sin ánimo de lucro",
            plan("PlanSinAnimoLucro"));
    declara(r, db::kEmpreKovra, "008.004 MascarasKovra2019", "Máscaras de cuentas", mascarasKovra2019());
    declara(r, db::kEmpreKovra, "009.001 DirKov", "Directorio de personas y empresas", dirKov());
    declara(r, db::kEmpreKovra, "037.001 Comuneros", "Comuneros", comuneros());

    declara(r, db::kCompanyPrefix, "035.001 Centros", "Centros de coste", centros());
    declara(r, db::kEmpreKovra, "004.132 Configuracion", "Opciones de entrada de facturas", configuracion());
    declara(r, db::kEmpreKovra, "019.001 ConfExcN43", "Configuración de extractos en hoja de cálculo", confExcN43());
    declara(r, db::kEmpreKovra, "036.001 planes", "Planes de imputación de ventas", planes());
    declara(r, db::kComun, "003.111 ADMON", "Administraciones de la Agencia Tributaria", admon());
    declara(r, db::kVarnel, "014.001 bicbanco", "BIC de las entidades bancarias", bicbanco());
}

} // namespace kovra::cuentas
