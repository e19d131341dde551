#include "core/data/TablasMaestras.h"

#include "core/data/DeclaracionTablas.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kovra::tablas {
namespace {

using db::ColumnDef;
using db::TableDef;
using esquema::cero;
using esquema::importe;
using esquema::indice;
using esquema::letra;
namespace col = db::col;

// Six numbered columns ("emp_act1" .. "emp_act6") of one form.
template <class Hace>
void seis(TableDef& t, const std::string& prefijo, const std::string& sufijo, Hace hace, int desde = 1, int hasta = 6)
{
    for (int i = desde; i <= hasta; ++i) t.columns.push_back(hace(prefijo + std::to_string(i) + sufijo));
}

// ---- companies database -------------------------------------------------------

TableDef empKovra()
{
    TableDef t;
    t.name = "EmpKovra";
    auto& c = t.columns;
    c = {letra("Apli").notNull(), col::integer("emp_cod").notNull(), col::text("emp_cif", 15), cero(col::integer("ndir")),
         col::text("Emp_PContacto", 50), col::date("emp_fec"), col::date("emp_alta"), col::date("emp_baja"),
         col::text("emp_chc", 5), col::text("emp_nomcon", 40), col::text("emp_cargo", 25), col::text("emp_pcon", 40),
         col::text("emp_telcon", 9), letra("emp_tipbal", "P"),
         col::smallInt("emp_niv_08").withDefault(std::int64_t{8}), letra("emp_cmpc", "S"), letra("emp_cmpcper", "N"),
         letra("emp_regpr2", "N"), letra("emp_cb", "N"), col::text("emp_ban", 8), col::text("emp_cta", 12),
         col::text("emp_suf", 3), col::text("iban", 34), col::text("bic", 11)};
    seis(t, "emp_cact", "", [](std::string n) { return letra(std::move(n), "0"); });
    seis(t, "emp_iae", "", [](std::string n) { return col::text(std::move(n), 5); });
    seis(t, "emp_act", "", [](std::string n) { return col::text(std::move(n), 30); });
    c.push_back(col::text("emp_cnae_4", 4));
    seis(t, "emp_cnae", "_4", [](std::string n) { return col::text(std::move(n), 4); }, 2, 6);
    seis(t, "ActPrinc", "", [](std::string n) { return letra(std::move(n), "N"); });
    seis(t, "ActActiv", "", [](std::string n) { return letra(std::move(n), "N"); });
    seis(t, "IvaDeduc", "", [](std::string n) { return letra(std::move(n), "N"); });
    seis(t, "PorcIva", "", [](std::string n) { return importe(std::move(n)); });
    c.push_back(col::text("Emp_nifrep", 15));
    c.push_back(cero(col::integer("ndirrep")));
    seis(t, "emp_nifpo", "", [](std::string n) { return col::text(std::move(n), 15); }, 1, 3);
    seis(t, "emp_ndirpo", "", [](std::string n) { return cero(col::integer(std::move(n))); }, 1, 3);
    seis(t, "emp_fpode", "", [](std::string n) { return col::date(std::move(n)); }, 1, 3);
    seis(t, "emp_notar", "", [](std::string n) { return col::text(std::move(n), 30); }, 1, 3);
    for (auto x : {col::text("emp_tomo", 6), col::text("emp_folio", 6), col::text("emp_hoja", 7),
                   col::text("Emp_regmer", 5), col::text("emp_lei", 20), letra("emp_regpro", "N")})
        c.push_back(std::move(x));
    for (const char* f : {"emp_m110", "emp_m115", "emp_m123", "emp_m130", "emp_m1301t", "emp_m1302t", "emp_m1303t",
                          "emp_m1304t", "emp_m300", "emp_m180", "emp_m184", "emp_m190", "emp_m193"})
        c.push_back(letra(f, "N"));
    c.push_back(letra("emp_m347", "S"));
    for (const char* f : {"emp_m349", "emp_m390", "emp_ex390", "emp_m201"}) c.push_back(letra(f, "N"));
    for (auto x : {letra("emp_m202"), letra("Emp_Regime", "A"), col::text("emp_ban2", 8), col::text("emp_cta2", 12),
                   col::text("iban2", 34), col::text("bic2", 11), letra("emp_m340", "N"), letra("Emp_EmitTerc", "N"),
                   col::text("emp_RefCert", 50), letra("Emp_ModFecRegCont", "N"), col::text("Emp_nifsucedida", 15),
                   cero(col::integer("ndirsuc")), col::text("Emp_NombreSucedida", 150), letra("Emp_Gas", "N"),
                   letra("Emp_GGEE", "N"),
                   // Read at company opening; kept by other windows.
                   col::date("emp_fecfe"), letra("emp_imp0", "N"), letra("emp_camb_fis", "N"),
                   letra("emp_mod_pla", "N"), col::text("Emp_Mag", 50), esquema::cuenta(col::text("emp_ctadev430", 15)),
                   // The company's mail account (mail settings).
                   col::text("Emp_Smtp", 100), cero(col::integer("Emp_PtoMail")), letra("Emp_SslMail", "N"),
                   col::text("Emp_UsuMail", 100), col::text("Emp_PassMail", 255)})
        c.push_back(std::move(x));
    t.primaryKey = {"Apli", "emp_cod"};
    t.indexes = {indice("ix_empkovra_cif", {"emp_cif", "ndir"})};
    return t;
}

TableDef ejerKovra()
{
    TableDef t;
    t.name = "EjerKovra";
    t.columns = {col::integer("ejer").notNull(), col::integer("emp").notNull(), col::date("feci"), col::date("fecf")};
    for (const char* modelo : {"303", "349", "111", "115", "123"})
        for (int q = 1; q <= 4; ++q)
            t.columns.push_back(letra(std::string("Per") + modelo + std::to_string(q) + "T", "T"));
    for (auto x : {letra("ejer_devmen", "N"), letra("CriCP", "N"), letra("Regime", "A"), letra("m202", "N"),
                   letra("EmpSII", "N"), col::date("FecAltaSII"), col::date("FecBajaSII"), letra("LibRegAeat", "N")})
        t.columns.push_back(std::move(x));
    t.primaryKey = {"emp", "ejer"};
    return t;
}

TableDef empArt80()
{
    TableDef t;
    t.name = "EmpArt80";
    t.columns = {col::integer("Cod").notNull(), col::integer("Ejer").notNull(), letra("Apli").notNull(),
                 importe("E4001T"), importe("E4002T"), importe("E4003T"), importe("E4004T"), letra("Hip")};
    t.primaryKey = {"Cod", "Ejer", "Apli"};
    return t;
}

TableDef mascarasKovra2019()
{
    TableDef t;
    t.name = "MascarasKovra2019";
    t.columns = {cero(col::integer("Emp")).notNull(), letra("TipMas").notNull(), col::text("A_P", 1),
                 cero(col::integer("GRUP")), cero(col::integer("SGRU")), col::text("GRUP1", 5), letra("TIP"),
                 col::text("TIT", 150), esquema::listaCuentas(col::longText("CTAS")), col::text("Suma", 50), cero(col::integer("Clsuma")),
                 esquema::cuentaParcial(col::text("Ctaanu1", 20)), esquema::cuentaParcial(col::text("Ctaanu2", 20)), col::text("Total", 50),
                 col::integer("Orden").notNull(), letra("Editable", "S"), col::longText("OrigenLibros"),
                 esquema::listaCuentas(col::longText("SubCuentas")), esquema::listaCuentas(col::longText("CtasOrigen"))};
    // A line is addressed by kind, order and owner; no key is declared, as
    // the editors insert and restore whole sets of lines.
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
    // Existence is always decided by a query (the clean-up of the directory
    // removes repeated pairs), so the pair is indexed but not unique.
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

TableDef partComu()
{
    TableDef t;
    t.name = "PartComu";
    t.columns = {letra("Apli").notNull(), col::integer("Ejer").notNull(), col::integer("cod").notNull(),
                 col::integer("emp").notNull(), importe("p1t"), importe("p2t"), importe("p3t"), importe("p4t"),
                 importe("p184"), letra("Activo", "S"), importe("c4001t"), importe("c4002t"), importe("c4003t"),
                 importe("c4004t"), letra("Hip")};
    t.primaryKey = {"Apli", "Ejer", "cod", "emp"};
    return t;
}

TableDef mascarasImpresos15()
{
    TableDef t;
    t.name = "MascarasImpresos15";
    t.columns = {col::integer("Emp_cod").notNull(), col::smallInt("Tip").notNull(), col::integer("Ejer").notNull(),
                 col::text("Ing", 250), col::text("Gas", 250), col::text("Ret", 250), col::text("IngA", 250),
                 col::text("RetA", 250), importe("Por"), letra("cope"), importe("por1"), importe("por1_1"),
                 importe("por2"), importe("porMinFrag"), cero(col::smallInt("porMinFrag202_1")),
                 letra("porMinFrag202_2"), letra("TipEnt"), letra("EntRed"), letra("VolOpe"), letra("VolSup"),
                 letra("Ley49"), letra("Gravamen"), col::text("act1", 10)};
    t.primaryKey = {"Emp_cod", "Tip", "Ejer"};
    return t;
}

// ---- common and maker's shared databases ----------------------------------------

TableDef provincias()
{
    TableDef t;
    t.name = "Provincias";
    t.columns = {col::smallInt("Cod").notNull(), col::text("Des", 50)};
    t.primaryKey = {"Cod"};
    return t;
}

TableDef pais()
{
    TableDef t;
    t.name = "Pais";
    t.columns = {col::text("Clave", 2).notNull(), col::text("codigo", 3)};
    t.primaryKey = {"Clave"};
    return t;
}

TableDef cnae2009()
{
    TableDef t;
    t.name = "CNAE2009";
    t.columns = {col::text("Codigo", 5).notNull(), col::text("Titulo", 250)};
    t.primaryKey = {"Codigo"};
    return t;
}

TableDef cpostal()
{
    TableDef t;
    t.name = "cpostal";
    t.columns = {col::text("cp_cod", 5).notNull(), col::text("cp_mun", 50), col::text("cp_pro", 50)};
    t.primaryKey = {"cp_cod"};
    return t;
}

TableDef municipios()
{
    TableDef t;
    t.name = "municipios";
    t.columns = {col::smallInt("mun_cod").notNull(), col::smallInt("mun_clave").notNull(), col::text("mun_des", 100)};
    t.primaryKey = {"mun_cod", "mun_clave"};
    return t;
}

// ---- the shell's tables of the maker's shared database ------------------------------

TableDef usuarios()
{
    TableDef t;
    t.name = "usuarios";
    t.columns = {
        col::text("usu", 10).notNull(),
        col::text("nom", 50),
        // A salted slow hash; rows from before it hold the scrambled password.
        col::text("pass", 255),
        col::date("caduca"),
        col::smallInt("mostrar").withDefault(std::int64_t{1}),
        col::smallInt("bloqueo").withDefault(std::int64_t{0}),
        col::smallInt("copias").withDefault(std::int64_t{0}),
        col::smallInt("accmodelos").withDefault(std::int64_t{0}),
    };
    t.primaryKey = {"usu"};
    return t;
}

TableDef permisos()
{
    TableDef t;
    t.name = "permisos";
    t.columns = {
        col::text("usu", 10).notNull(),
        col::integer("emp").notNull(),
        col::flag("apli").notNull(),
        col::smallInt("deneg").withDefault(std::int64_t{0}),
        col::smallInt("lectura").withDefault(std::int64_t{0}),
    };
    t.primaryKey = {"usu", "emp", "apli"};
    return t;
}

TableDef notas()
{
    TableDef t;
    t.name = "notas";
    t.columns = {
        col::text("Emp", 10),
        col::text("Aux", 20),
        col::longText("Texto"),
        col::flag("Apli"),
        col::integer("Apte").withDefault(std::int64_t{0}),
        col::integer("Ejer").withDefault(std::int64_t{0}),
        col::text("Regimen", 10).withDefault(std::string()),
        col::text("InvSub", 10).withDefault(std::string()),
    };
    t.indexes = {{"notas_clave", {"Apli", "Emp", "Apte", "Ejer"}, false}};
    return t;
}

TableDef avisos()
{
    TableDef t;
    t.name = "Avisos";
    t.columns = {
        col::integer("linea").notNull(),
        col::integer("ope").withDefault(std::int64_t{0}),
        col::date("fecha"),
        col::text("aviso", 85),
        col::smallInt("dias").withDefault(std::int64_t{0}),
        col::smallInt("anular").withDefault(std::int64_t{0}),
        col::flag("Apli"),
        col::text("regimen", 10).withDefault(std::string()),
    };
    t.primaryKey = {"linea"};
    return t;
}

// The template masters are declared in the companies database and in every
// company database under one id.
void plantilla(db::SchemaRegistry& r, const char* id, const char* descripcion, TableDef t)
{
    esquema::declara(r, db::kEmpreKovra, id, descripcion, t);
    esquema::declara(r, db::kCompanyPrefix, id, descripcion, std::move(t));
}

void declaraTabla(db::SchemaRegistry& r, Tabla tabla);

constexpr Tabla kMaestras[] = {
    Tabla::Actualiza, Tabla::EmpKovra, Tabla::EjerKovra, Tabla::EmpArt80, Tabla::PlanSinAnimoLucro,
    Tabla::MascarasKovra2019, Tabla::DirKov, Tabla::MascarasImpresos15, Tabla::Comuneros, Tabla::PartComu,
    Tabla::Plan, Tabla::Mayor, Tabla::Concecta, Tabla::Fpagos, Tabla::Predefin, Tabla::Prednuevo,
    Tabla::Fijos, Tabla::Cnae2009, Tabla::Provincias, Tabla::Pais, Tabla::Cpostal, Tabla::Municipios,
};

} // namespace

// ---- template masters ---------------------------------------------------------------

TableDef plan(const std::string& nombre)
{
    TableDef t;
    t.name = nombre;
    // The template copy and the copy between companies name the columns in
    // this order.
    t.columns = {col::text("Plan_cta", 5).notNull(), col::text("Plan_nom", 50), col::smallInt("Plan_niv"),
                 letra("Plan_per", "N"), letra("Plan_amor", "N"), letra("Plan_ocultar", "N")};
    t.primaryKey = {"Plan_cta"};
    return t;
}

TableDef mayor()
{
    TableDef t;
    t.name = "mayor";
    t.columns = {esquema::cuenta(col::text("may_cuenta", 11)).notNull(), col::text("may_titulo", 50), col::text("may_nif", 15),
                 cero(col::integer("ndir")), col::text("May_Pais", 3), col::text("May_PCon", 50),
                 letra("may_baja", "N"), col::text("may_alerta", 30), importe("may_tiva"), importe("may_trec"),
                 letra("may_rec", "N"), letra("may_Tab", "N"), letra("may_347", "N"), letra("may_PNif", "N"),
                 letra("may_pr", "N"), col::text("may_tipiva", 2), col::text("may_190", 1), col::text("may_subcla", 2),
                 col::text("may_cl193", 1), col::text("may_tip", 1), importe("may_tret"), esquema::cuenta(col::text("may_cueret", 11)),
                 cero(col::integer("may_fpago")), esquema::cuenta(col::text("may_cobro", 11)), esquema::cuenta(col::text("may_contra", 11)),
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
                 letra("pre_rep", "N"), esquema::cuentaParcial(col::text("pre_cta", 13)), col::text("pre_debe", 20),
                 col::text("pre_haber", 20), col::text("pre_cpto", 50), col::text("pre_cen", 3)};
    t.primaryKey = {"pre_cod", "pre_lin"};
    return t;
}

TableDef prednuevo()
{
    TableDef t;
    t.name = "prednuevo";
    t.columns = {col::text("pre_cod", 5).notNull(), col::integer("pre_lin").notNull(), col::text("pre_nom", 50),
                 letra("pre_rep", "N"), esquema::cuentaParcial(col::text("pre_cta", 13)), col::text("pre_biva", 30),
                 col::text("pre_debe", 30), col::text("pre_haber", 30), col::text("pre_cpto", 50),
                 col::text("pre_cen", 3)};
    t.primaryKey = {"pre_cod", "pre_lin"};
    return t;
}

TableDef fijos()
{
    TableDef t;
    t.name = "Fijos";
    t.columns = {col::integer("Fij_cod").notNull(), col::integer("Fij_lin").notNull(), esquema::cuenta(col::text("Fij_cuent", 11)),
                 importe("Fij_debe"), importe("Fij_haber"), col::text("Fij_descr", 50),
                 col::text("Fij_cen", 3).withDefault(std::string("001")), letra("Fij_D_H"), letra("Fij_t_dia", "G"),
                 esquema::cuenta(col::text("Fij_contra", 11)), letra("Fij_intra"), letra("Fij_cl190"), importe("Fij_baser"),
                 importe("Fij_ret"), importe("Fij_impret"), col::text("Fij_fact", 40), col::text("Fij_pais", 3),
                 col::text("Fij_nif", 15), cero(col::smallInt("Ndir")), importe("Fij_basei"), importe("Fij_iva"),
                 importe("Fij_rec"), importe("Fij_imprec"), importe("Fij_gss"), letra("Fij_m347", "N"),
                 esquema::cuenta(col::text("Fij_ctacv", 11)), esquema::cuenta(col::text("Fij_cpago", 11)), letra("Fij_tiva"), col::text("Fij_clop", 2),
                 col::date("Fij_fecE"), col::date("Fij_fecO"), col::date("Fij_fecRegCont"),
                 cero(col::integer("Fij_numF")), col::text("Fij_priF", 40), col::text("Fij_ultF", 40),
                 col::text("Fij_frect", 40), col::text("Fij_RefCat", 25), letra("Fij_lg", "N"),
                 letra("Fij_binver", "N"), letra("Fij_prorra", "N"), importe("Fij_basec"), letra("Fij_cl193"),
                 col::text("Fij_subcla", 2), letra("Fij_tip"), letra("Fij_ArrendLN", "N"), col::text("Fij_marca", 1),
                 col::text("Fij_contr", 11)};
    t.primaryKey = {"Fij_cod", "Fij_lin"};
    return t;
}

TableDef actualiza()
{
    TableDef t;
    t.name = "Actualiza";
    t.columns = {col::text("version", 10), letra("Apli"), col::text("emp", 5)};
    // One row per application and company: two workstations that open the
    // same company for the first time cannot both insert it.
    t.indexes = {indice("ix_actualiza_apli_emp", {"Apli", "emp"}, true)};
    return t;
}

namespace {

// A later step of a table's layout, under its own id, so that databases made
// before it get it too. Nothing when the registry already holds the id.
void paso(db::SchemaRegistry& r, const char* base, const char* id, const char* descripcion,
          std::vector<db::Operation> operaciones)
{
    for (const db::Migration* m : r.migrations(base))
        if (m->id == id) return;
    r.addMigration(base, db::Migration{id, descripcion, std::move(operaciones)});
}

// The directory's key (NIF and address number) is unique, so two workstations
// saving the same new address cannot both insert it. A directory that already
// holds repeated pairs keeps its plain index until the clean-up has removed
// them; the key is then made by the next upgrade step that finds none.
void claveDirectorio(db::Connection& c)
{
    if (c.exists("SELECT dir_nif FROM DirKov GROUP BY dir_nif, dir_NDir HAVING count(*) > 1")) return;
    c.execute("DROP INDEX IF EXISTS ix_dirkov_nif");
    c.execute("CREATE UNIQUE INDEX ux_dirkov_clave ON DirKov (dir_nif, dir_NDir)");
}

void pasosDirectorio(db::SchemaRegistry& r)
{
    using db::kEmpreKovra;
    paso(r, kEmpreKovra, "009.002 DirKov clave", "Clave única del directorio", {db::op::Run{claveDirectorio}});
    // The searches by the start of a name, a trade name or a telephone; a
    // smaller stand-in of the table that a test declared gets those it can.
    const auto tabla = r.table(kEmpreKovra, "DirKov");
    std::vector<db::Operation> indices;
    // The address number follows, so the lookups read the rows in their order.
    for (const auto& [nombre, columna] : {std::pair<const char*, const char*>{"ix_dirkov_ape1", "Dir_Ape1"},
                                          {"ix_dirkov_raz", "dir_raz"}, {"ix_dirkov_tel", "dir_tel"}})
        if (tabla && tabla->column(columna))
            indices.push_back(db::op::CreateIndex{"DirKov", indice(nombre, {columna, "dir_NDir"})});
    paso(r, kEmpreKovra, "009.003 DirKov busquedas", "Índices de búsqueda del directorio", std::move(indices));
}

} // namespace

void declara(db::SchemaRegistry& r, Tabla tabla)
{
    declaraTabla(r, tabla);
    switch (tabla) {
    case Tabla::DirKov: return pasosDirectorio(r);
    case Tabla::Pais:
        // The country's name, which the country pick lists show.
        return paso(r, db::kComun, "009.003 Pais nombre", "Nombre de los países",
                    {db::op::AddColumn{"Pais", col::text("pais", 50)}});
    case Tabla::Cnae2009:
        // The activity tree is read in this order (section, division, group, class).
        return paso(r, db::kComun, "007.005 CNAE2009 orden", "Orden de los códigos de actividad",
                    {db::op::AddColumn{"CNAE2009", col::integer("orden")}});
    default: return;
    }
}

namespace {

void declaraTabla(db::SchemaRegistry& r, Tabla tabla)
{
    using db::kComun;
    using db::kEmpreKovra;
    using db::kVarnel;
    using esquema::declara;
    switch (tabla) {
    case Tabla::Actualiza:
        return declara(r, kEmpreKovra, "006.001 Actualiza", "Versión de cada empresa", actualiza());
    case Tabla::EmpKovra:
        declara(r, kEmpreKovra, "007.001 EmpKovra", "Empresas", empKovra());
        // A table made before the 390 exemption mark lacks it: none is exempt.
        return esquema::mejora(r, kEmpreKovra, "007.011 EmpKovra emp_ex390", "Exención del modelo 390",
                               [](db::Connection& c) {
                                   if (!c.tableExists("EmpKovra") || c.columnExists("EmpKovra", "emp_ex390")) return;
                                   c.addColumn("EmpKovra", letra("emp_ex390"));
                                   c.execute("UPDATE EmpKovra SET emp_ex390 = 'N'");
                               });
    case Tabla::EjerKovra:
        declara(r, kEmpreKovra, "007.002 EjerKovra", "Ejercicios de las empresas", ejerKovra());
        // A table made before the VAT register books were kept at the tax
        // agency lacks LibRegAeat: the upgrade adds it, marking the years of
        // SII companies that file the 303 every quarter.
        return esquema::mejora(r, kEmpreKovra, "007.010 EjerKovra LibRegAeat", "Libros registro en la AEAT",
                               [](db::Connection& c) {
                                   if (!c.tableExists("EjerKovra") || c.columnExists("EjerKovra", "LibRegAeat")) return;
                                   c.addColumn("EjerKovra", letra("LibRegAeat"));
                                   c.execute("UPDATE EjerKovra SET LibRegAeat = CASE WHEN EmpSII = 'S' AND "
                                             "Per3031T = 'T' AND Per3032T = 'T' AND Per3033T = 'T' AND "
                                             "Per3034T = 'T' THEN 'S' ELSE 'N' END");
                               });
    case Tabla::EmpArt80:
        return declara(r, kEmpreKovra, "007.003 EmpArt80", "Deducción del art. 80 bis", empArt80());
    case Tabla::PlanSinAnimoLucro:
        return declara(r, kEmpreKovra, "008.002 PlanSinAnimoLucro", "Plan de cuentas sin ánimo de lucro",
                       plan("PlanSinAnimoLucro"));
    case Tabla::MascarasKovra2019:
        return declara(r, kEmpreKovra, "008.004 MascarasKovra2019", "Máscaras de cuentas", mascarasKovra2019());
    case Tabla::DirKov:
        return declara(r, kEmpreKovra, "009.001 DirKov", "Directorio de personas y empresas", dirKov());
    case Tabla::MascarasImpresos15:
        return declara(r, kEmpreKovra, "030.001 MascarasImpresos15", "Configuración de los modelos 130 y 202",
                       mascarasImpresos15());
    case Tabla::Comuneros: return declara(r, kEmpreKovra, "037.001 Comuneros", "Comuneros", comuneros());
    case Tabla::PartComu:
        // The days column carries an "ñ" in its name, which the portable
        // declaration does not take; both backends accept it unquoted.
        return declara(r, kEmpreKovra, "037.002 PartComu", "Participación de los comuneros", partComu(),
                       {db::op::Sql{"ALTER TABLE PartComu ADD COLUMN DiasAño INTEGER DEFAULT 365", {}}});
    case Tabla::Plan: return plantilla(r, "008.001 Plan", "Plan de cuentas", plan());
    case Tabla::Mayor: return plantilla(r, "008.003 mayor", "Subcuentas", mayor());
    case Tabla::Concecta: return plantilla(r, "012.001 concecta", "Conceptos", concecta());
    case Tabla::Fpagos: return plantilla(r, "013.001 fpagos", "Formas de pago", fpagos());
    case Tabla::Predefin: return plantilla(r, "028.001 predefin", "Asientos predefinidos por líneas", predefin());
    case Tabla::Prednuevo:
        return plantilla(r, "028.002 prednuevo", "Asientos predefinidos por celdas", prednuevo());
    case Tabla::Fijos: return plantilla(r, "029.001 Fijos", "Asientos fijos", fijos());
    case Tabla::Cnae2009:
        return declara(r, kComun, "007.004 CNAE2009", "Códigos de actividad CNAE 2009", cnae2009());
    case Tabla::Provincias: return declara(r, kComun, "009.001 Provincias", "Provincias", provincias());
    case Tabla::Pais: return declara(r, kComun, "009.002 Pais", "Países", pais());
    case Tabla::Cpostal: return declara(r, kVarnel, "009.003 cpostal", "Códigos postales", cpostal());
    case Tabla::Municipios: return declara(r, kVarnel, "009.004 municipios", "Municipios", municipios());
    case Tabla::Usuarios: return declara(r, kVarnel, "004.001 usuarios", "Usuarios del programa", usuarios());
    case Tabla::Permisos:
        return declara(r, kVarnel, "004.002 permisos", "Permisos de los usuarios por empresa", permisos());
    case Tabla::Notas:
        return declara(r, kVarnel, "003.104 notas", "Notas de empresas, subcuentas y asientos", notas());
    case Tabla::Avisos: return declara(r, kVarnel, "003.104 Avisos", "Avisos con fecha", avisos());
    }
}

} // namespace

void declaraMaestras(db::SchemaRegistry& r)
{
    for (Tabla tabla : kMaestras) declara(r, tabla);
}

} // namespace kovra::tablas
