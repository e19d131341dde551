#include "core/data/EsquemaRutinasComunes.h"

#include "core/data/ComunKovUfeMascarasInmob.h"
#include "core/data/DeclaracionTablas.h"
#include "platform/db/ConnectionString.h"

#include <string>
#include <vector>

namespace kovra::core {
namespace {

using namespace db::col;

db::TableDef confImpFacturaE()
{
    db::TableDef t;
    t.name = "ConfImpFacturaE";
    t.columns = {integer("Emp").notNull(), flag("Apli").notNull(), text("Gtos", 20),     text("TasasSop", 20),
                 text("RetSop", 20),       text("ClaRet", 5),           text("SubClaRet", 5), text("Ingresos", 20),
                 text("TasasRep", 20),     text("RetRep", 20),          text("Marca", 5),     text("Centro", 10)};
    t.primaryKey = {"Apli", "Emp"};
    return t;
}

db::TableDef refCat()
{
    db::TableDef t;
    t.name = "RefCat";
    t.columns = {text("Ref", 25).notNull(), text("Sig", 5),   text("Dom", 100),  text("Num", 10),
                 text("Pis", 10),           text("Pue", 10),  text("Pob", 100), text("Prov", 50),
                 text("CP", 10)};
    t.primaryKey = {"Ref"};
    return t;
}

db::TableDef refCatDatEco()
{
    db::TableDef t;
    t.name = "RefCatDatEco";
    auto& c = t.columns;
    c = {text("Ref", 25).notNull(), text("Nif", 15).notNull(), integer("Ejer")};
    for (const char* f : {"PorTitularidad", "PorUsufructo", "PorTransmision", "PorTransUsuf", "PorOtroUso", "VCatastral",
                          "VCatastralSuelo", "VAdqTotal", "VAdqSuelo", "ValorUtilizado", "VPatrimonio", "Oneroso",
                          "Lucrativa", "GtosAdq", "VCatastralconst", "PorVCatastralconst", "VUsufructo", "MejorasAnt",
                          "MejorasAct", "RentaImputada", "DerechoReduc", "ImpRefMejora1", "ImpRefMejora2",
                          "ImpRefMejora3", "ImpRefMejoraR", "PorcenAmor"})
        c.push_back(real(f));
    c.push_back(date("FechaTransmision"));
    c.push_back(date("FechaAdquisicion"));
    for (int i = 10; i <= 17; ++i) c.push_back(integer("NDias" + std::to_string(i)));
    for (int i = 1; i <= 5; ++i) {
        c.push_back(integer("Dias" + std::to_string(i)));
        c.push_back(real("Intereses" + std::to_string(i)));
        c.push_back(real("Gastos" + std::to_string(i)));
    }
    for (int i = 2; i <= 5; ++i) {
        c.push_back(real("PendInter" + std::to_string(i)));
        c.push_back(real("PendGtosRep" + std::to_string(i)));
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        c.push_back(integer("DiasRefMejora" + n));
        c.push_back(smallInt("NifArrOtro" + n));
        c.push_back(text("NifArr" + n, 15));
        c.push_back(text("CtaRefMejora" + n, 20));
        c.push_back(text("NifRefMejora" + n, 15));
        c.push_back(text("DescRefMejora" + n, 100));
        c.push_back(date("FecCon" + n));
        c.push_back(date("FecRefMejora" + n));
    }
    c.push_back(integer("DiasRefMejoraR"));
    c.push_back(smallInt("NifExOtro"));
    c.push_back(smallInt("ArrendFamili"));
    c.push_back(text("NifEx", 15));
    c.push_back(text("NifContribuyente", 15));
    c.push_back(text("RefPrin", 25));
    c.push_back(text("CtaRefPrin", 20));
    c.push_back(flag("Revisado"));
    c.push_back(text("CriterioAmortizacion", 5));
    c.push_back(text("Uso", 5));
    c.push_back(text("Epigrafe", 10));
    c.push_back(text("Titularidad", 5));
    c.push_back(integer("AnoRevision"));
    t.indexes = {{"ix_refcatdateco_ref", {"Ref", "Nif", "Ejer"}, false}};
    return t;
}

db::TableDef nifRefCatComuEje()
{
    db::TableDef t;
    t.name = "NifRefCatComuEje";
    t.columns = {integer("Ejer"),          text("Refcomu", 25), text("nifcomuni", 15),
                 text("nifcomunero", 15), text("claveDec", 5), real("Porcentitu")};
    t.indexes = {{"ix_nifrefcatcomueje_ref", {"Ejer", "Refcomu", "nifcomuni"}, false}};
    return t;
}

db::TableDef mascarasInmobiliario()
{
    db::TableDef t;
    t.name = "MascarasInmobiliario";
    t.columns = {smallInt("Emp").notNull(), flag("Apli").notNull(), integer("Ejer").notNull(),
                 smallInt("linea").notNull(), text("referencia", 25).withDefault(std::string()),
                 text("titulo", 150),        esquema::listaCuentas(text("cuentas", 1500)), integer("Grupo"),
                 integer("SubGrupo"),        integer("Grupo1"),     text("Tipo", 1),
                 text("Editable", 1)};
    t.indexes = {{"ix_mascarasinmobiliario", {"Emp", "Apli", "Ejer", "referencia", "linea"}, false}};
    return t;
}

// One row per fiscal year into which the yearly carry-over of the real-estate
// data has run; its key is what keeps two workstations from running it twice.
db::TableDef traspasoInmobEjercicio()
{
    db::TableDef t;
    t.name = "TraspasoInmobEjercicio";
    t.columns = {integer("Ejer").notNull(), dateTime("Fecha"), text("Puesto", 50)};
    t.primaryKey = {"Ejer"};
    return t;
}

db::TableDef vencim()
{
    db::TableDef t;
    t.name = "vencim";
    t.columns = {integer("ven_num").notNull(), smallInt("Ven_plazo").notNull(), text("Ven_carte", 1).notNull(),
                 integer("ven_eje").notNull(), date("Ven_ven"),                 esquema::cuenta(text("ven_cta_08", 11)),
                 real("ven_impore"),           esquema::cuenta(text("ven_contra_08", 11)),       text("Ven_cen", 3),
                 text("ven_marca", 1),         text("Ven_Ultimo", 1),              text("Ven_CriCP", 1)};
    t.primaryKey = {"ven_num", "Ven_plazo", "Ven_carte", "ven_eje"};
    return t;
}

db::TableDef vencimDes()
{
    db::TableDef t;
    t.name = "VencimDes";
    t.columns = {integer("Des_num").notNull(), smallInt("Des_Plazo").notNull(), text("Des_Carte", 1).notNull(),
                 integer("Des_Eje").notNull(), integer("Des_Lin"),              date("Des_Fecha"),
                 real("Des_Importe")};
    t.indexes = {{"ix_vencimdes_ven", {"Des_num", "Des_Plazo", "Des_Carte", "Des_Eje"}, false}};
    return t;
}

db::TableDef mod303()
{
    db::TableDef t;
    t.name = "Mod303";
    t.columns = {integer("emp").notNull(), integer("ano").notNull(), flag("apli").notNull(), date("fecper"),
                 flag("error")};
    t.indexes = {{"ix_mod303_emp", {"emp", "ano", "apli"}, false}};
    return t;
}

} // namespace

void registerRutinasComunesSchema(db::SchemaRegistry& r)
{
    using esquema::declara;
    declara(r, db::kEmpreKovra, "045.011 ConfImpFacturaE", "Opciones de importación de facturas electrónicas",
            confImpFacturaE());
    declara(r, db::kEmpreKovra, "037.011 RefCat", "Referencias catastrales", refCat());
    declara(r, db::kEmpreKovra, "037.012 RefCatDatEco", "Datos económicos anuales de las referencias", refCatDatEco());
    declara(r, db::kEmpreKovra, "037.013 NifRefCatComuEje", "Comuneros por referencia y ejercicio",
            nifRefCatComuEje());
    declara(r, db::kEmpreKovra, "038.011 MascarasInmobiliario", "Máscaras de gastos de inmuebles",
            mascarasInmobiliario());
    // Tables of the old layout (made before the headings had groups) are
    // converted once, by the upgrade, never at start-up.
    esquema::mejora(r, db::kEmpreKovra, "038.012 MascarasInmobiliario grupos",
                    "Máscaras de gastos de inmuebles por grupos",
                    [](db::Connection& c) { ComunKovUfe::ActualizaTablaMascarasInmob(c); });
    declara(r, db::kEmpreKovra, "003.134 TraspasoInmobEjercicio", "Traspaso anual de datos de inmuebles",
            traspasoInmobEjercicio());
    declara(r, db::kCompanyPrefix, "013.011 vencim", "Vencimientos", vencim());
    declara(r, db::kCompanyPrefix, "013.012 VencimDes", "Desglose de vencimientos en criterio de caja", vencimDes());
    // The latest accrual date of a cash-criterion instalment, which posting
    // proposes when it puts an invoice under the cash criterion.
    bool fecMax = false;
    for (const auto* m : r.migrations(db::kCompanyPrefix)) fecMax = fecMax || m->id == "013.013 vencim Ven_FecMax";
    if (!fecMax)
        r.addMigration(db::kCompanyPrefix, {"013.013 vencim Ven_FecMax", "Fecha máxima de devengo del vencimiento",
                                            {db::op::AddColumn{"vencim", db::col::date("Ven_FecMax")}}});
    // The columns of an instalment beyond its amount and accounts: its text,
    // the carried values, the remittance letter, the collection data of the
    // cash criterion, the control date, the operation mark and the SII state.
    // The breakdown by VAT group is one row per instalment, centre and rate.
    const auto una = [&](const std::string& id, const std::string& des, std::vector<db::Operation> ops) {
        for (const auto* m : r.migrations(db::kCompanyPrefix))
            if (m->id == id) return;
        r.addMigration(db::kCompanyPrefix, {id, des, std::move(ops)});
    };
    std::vector<db::Operation> columnas;
    for (db::ColumnDef c :
         {text("ven_desc", 50), real("ven_pdte"), real("ven_pdtee"), text("Ven_Remesa", 1), text("Ven_TipoCobro", 1),
          date("Ven_FecCobro"), date("Ven_FecLiq"), text("Ven_MedioCobro", 50), date("Ven_FecControl"),
          text("Operacion", 1), text("Ven_EtdoSII", 1), text("Ven_ErrSII", 10), dateTime("Ven_VudirAZI"),
          tinyInt("Ven_MarcaSII")})
        columnas.push_back(db::op::AddColumn{"vencim", std::move(c)});
    columnas.push_back(db::op::Sql{"UPDATE vencim SET Ven_EtdoSII = '', Ven_ErrSII = '', Ven_MarcaSII = 0, "
                                   "Ven_VudirAZI = ?",
                                   {db::Date::ymd(1900, 1, 1)}});
    // A new set number is the portfolio's highest plus one.
    columnas.push_back(db::op::CreateIndex{"vencim", {"ix_vencim_cartera_num", {"Ven_carte", "ven_num"}, false}});
    una("013.014 vencim columnas", "Datos de cobro, control y SII de los vencimientos", std::move(columnas));
    una("013.015 VencimDes grupos", "Desglose por centro y tipo de IVA",
        {db::op::AddColumn{"VencimDes", text("Des_cen", 3)}, db::op::AddColumn{"VencimDes", real("Des_PorI")},
         db::op::AddColumn{"VencimDes", real("Des_BaseI")}, db::op::AddColumn{"VencimDes", real("Des_CuotaI")},
         db::op::AddColumn{"VencimDes", real("Des_RecarI")},
         db::op::CreateIndex{"VencimDes",
                             {"ux_vencimdes_grupo",
                              {"Des_num", "Des_Plazo", "Des_Carte", "Des_Eje", "Des_cen", "Des_PorI"},
                              true}}});
    declara(r, db::kModelos, "030.011 Mod303", "Modelo 303 generado", mod303());
}

} // namespace kovra::core
