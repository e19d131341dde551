#include "testing/EmpresaDePruebas.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEsquema.h"
#include "core/data/DeclaracionTablas.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <stdexcept>

namespace kovra::pruebas {
namespace {

namespace col = db::col;
using db::Value;

db::ColumnDef letra(const char* n) { return col::text(n, 1); }

db::TableDef empKovra()
{
    db::TableDef t;
    t.name = "EmpKovra";
    t.columns = {letra("Apli").notNull(), col::integer("emp_cod").notNull(), col::text("emp_cif", 15),
                 col::integer("ndir").withDefault(std::int64_t{0}), col::date("emp_fec"), col::date("emp_alta"),
                 col::date("emp_baja"), col::smallInt("emp_niv_08"), letra("emp_cmpc"), letra("emp_cmpcper"),
                 letra("emp_regpr2"), letra("emp_regpro"), letra("emp_m202"), letra("emp_tipbal"), letra("emp_imp0"),
                 letra("emp_camb_fis"), letra("emp_mod_pla"), letra("Emp_Regime"), letra("Emp_EmitTerc"),
                 letra("Emp_ModFecRegCont"), col::text("Emp_RefCert", 50), col::text("Emp_NifSucedida", 15),
                 col::text("Emp_NombreSucedida", 150), letra("Emp_GGEE"), letra("Emp_Gas"), col::text("emp_ban", 8),
                 col::text("iban", 34), col::text("bic", 11)};
    t.primaryKey = {"Apli", "emp_cod"};
    return t;
}

db::TableDef ejerKovra()
{
    db::TableDef t;
    t.name = "EjerKovra";
    t.columns = {col::integer("ejer").notNull(), col::integer("emp").notNull(), col::date("feci"), col::date("fecf")};
    for (const char* modelo : {"303", "349", "111", "115", "123"})
        for (int q = 1; q <= 4; ++q) t.columns.push_back(col::text(std::string("Per") + modelo + std::to_string(q) + "T", 1));
    for (const char* c : {"ejer_devmen", "CriCP", "Regime", "m202", "EmpSII"}) t.columns.push_back(letra(c));
    t.columns.push_back(col::date("FecAltaSII"));
    t.columns.push_back(col::date("FecBajaSII"));
    t.columns.push_back(letra("LibRegAeat"));
    t.primaryKey = {"emp", "ejer"};
    return t;
}

// The journal's invoice, VAT-book, withholding, intra-community and SII
// columns that the VAT queries and totals of an entry read (stand-ins too).
std::vector<db::ColumnDef> columnasIvaDiario()
{
    return {
        col::text("dia_fact", 60),        col::text("dia_ctacv", 11),      col::text("dia_pais", 3),
        esquema::importe("Dia_basei"),             esquema::importe("dia_iva"),              esquema::importe("dia_rec"),
        esquema::importe("Dia_imprec"),            col::text("dia_tiva", 2),        col::text("dia_intra", 1),
        col::text("dia_clop", 1),         col::text("dia_binver", 1),      esquema::importe("dia_basef"),
        esquema::importe("dia_cuotaf"),            col::date("dia_fecE"),           col::date("dia_fecO"),
        col::date("Dia_FecRegCont"),      col::date("Dia_FecDeduccion"),   esquema::importe("dia_BaseC"),
        col::text("dia_frect", 60),       col::text("dia_tiporecti", 1),   col::date("dia_fecharecti"),
        esquema::importe("dia_BaseRect"),          esquema::importe("dia_CuotaRect"),        esquema::importe("dia_RecargoRect"),
        col::integer("dia_numf").withDefault(std::int64_t{0}),
        col::text("dia_prif", 60),        col::text("dia_ultf", 60),       col::text("dia_ctagas", 11),
        col::text("dia_prorra", 1),       col::text("dia_lg", 1),          col::text("dia_cv", 1),
        col::text("dia_cpago", 11),       col::text("dia_RefCat", 25),     col::text("dia_ConcAcre", 1),
        col::text("dia_m347", 1),         col::text("dia_ArrendLN", 1),    esquema::importe("dia_cpaBU"),
        col::integer("Dia_AptdoIva").withDefault(std::int64_t{0}),
        col::text("Dia_CtaR", 11),        esquema::importe("dia_baser"),            esquema::importe("Dia_ret"),
        col::text("dia_cl190", 2),        col::text("dia_cl193", 2),       col::text("dia_subcla", 2),
        col::text("dia_tip", 2),          col::text("dia_intraope", 1),    col::text("dia_intracla", 1),
        col::text("dia_intrapai", 3),     col::integer("dia_intrapla").withDefault(std::int64_t{0}),
        col::text("dia_intrades", 50),    col::text("dia_intradoc", 30),   col::text("Dia_TipoFac", 2),
        col::text("Dia_ClRegEsp", 2),     col::text("Dia_ClRegEsp1", 2),   col::text("Dia_ClRegEsp2", 2),
        col::text("Dia_SinIden", 1),      col::text("dia_EmitTerc", 1),    col::text("dia_Art72_61", 1),
        col::text("Dia_DescSII", 500),    col::text("Dia_RefExterna", 60), esquema::importe("Dia_BaseSI"),
        esquema::importe("Dia_IvaSI"),             esquema::importe("Dia_CuotaSI"),          esquema::importe("Dia_ImpRecSI"),
        col::text("Dia_EtdoSII", 1),      col::text("Dia_EtdoSIICobroMet", 1),
        col::text("dia_ClaProrra", 2),    col::text("dia_TieneProrra", 1), col::text("Dia_Numdoc", 30),
        col::date("Dia_Pagofecha"),       col::text("Dia_BloqueoFac", 1),
    };
}


db::TableDef diario()
{
    db::TableDef t;
    t.name = "diario";
    t.columns = {col::integer("dia_asien").notNull(), col::integer("dia_lin").notNull(), col::integer("ejer").notNull(),
                 col::date("dia_fecha"), col::text("dia_cuent", 11), col::real("Dia_debe").withDefault(0.0),
                 col::real("Dia_haber").withDefault(0.0), col::text("dia_descr", 50), col::text("dia_cen", 3),
                 col::text("dia_t_dia", 2), col::integer("dia_ven").withDefault(std::int64_t{0}),
                 col::text("dia_contra", 11), col::text("dia_Efect", 1), col::text("dia_CriCP", 1),
                 col::text("dia_Marca", 10), col::text("dia_TipoFic", 1), col::text("dia_NomFic", 255),
                 col::text("dia_RutaFic", 255), col::date("CierreI"), col::real("Dia_Impret").withDefault(0.0),
                 col::real("Dia_Supli").withDefault(0.0), col::text("dia_nif", 15),
                 col::integer("ndir").withDefault(std::int64_t{0})};
    for (auto& c : columnasIvaDiario()) t.columns.push_back(std::move(c));
    t.primaryKey = {"dia_asien", "dia_lin", "ejer"};
    return t;
}

db::TableDef dirKov()
{
    db::TableDef t;
    t.name = "DirKov";
    t.columns = {col::text("dir_nif", 15).notNull(), col::integer("dir_NDir").notNull().withDefault(std::int64_t{0}),
                 col::text("Dir_Ape1", 50), col::text("dir_ape2", 50), col::text("dir_nom", 50)};
    return t;
}

db::TableDef mayor()
{
    db::TableDef t;
    t.name = "mayor";
    t.columns = {col::text("may_cuenta", 11).notNull(), col::text("may_titulo", 50), col::text("may_nif", 15),
                 col::integer("ndir").withDefault(std::int64_t{0}), letra("may_baja"), col::text("may_alerta", 30),
                 col::text("may_contra", 11), col::text("may_banco", 8), col::text("may_cta", 12),
                 col::text("iban", 34), col::text("bic", 11)};
    t.primaryKey = {"may_cuenta"};
    return t;
}

// The bank parts a little wider than the companies database's, so that a case
// can hold blanks around full-length codes.
db::TableDef comuneros()
{
    db::TableDef t;
    t.name = "Comuneros";
    t.columns = {letra("Apli").notNull(), col::integer("com_emp").notNull(), col::integer("com_cod").notNull(),
                 col::text("com_nif", 15), col::text("com_ban", 10), col::text("com_cta", 14), col::text("Com_Iban", 34),
                 col::text("Com_Bic", 11)};
    t.primaryKey = {"Apli", "com_emp", "com_cod"};
    return t;
}

void declara(db::SchemaRegistry& r, const char* tipo, const char* id, db::TableDef t)
{
    if (!r.table(tipo, t.name)) r.addMigration(tipo, {id, t.name, {db::op::CreateTable{std::move(t)}}});
}

} // namespace

// ---- the user ---------------------------------------------------------------------

// ---- the installation --------------------------------------------------------------

// The whole process state, put back when the installation goes.
struct Instalacion::Guardado {
    os::ScopedState estado;
};

Instalacion::Instalacion(Motor motor) : motor_(motor), guardado_(std::make_unique<Guardado>())
{
    instalacion_ = std::make_unique<os::ScopedInstallation>(os::Installation(raiz_.path()));
    if (motor == Motor::Postgres) {
        pg_ = testing::PostgresTestDatabase::create("kovra_comunc_");
        if (!pg_) throw std::logic_error("PostgreSQL sin KOVRA_TEST_PG");
        parametrosPg_ = pg_->keywords();
    }

    EjercicioActual = "2021";
    CodUsuario = "001";
    ServidorSql = "S1";
    SufijoPuesto = "PUESTO1";
    Colaborador.clear();
    ModoFenbor = ModoRentaLibros = false;
    CarpetaDatos = "C:\\zudivir\\datos";
    os::makeFolders(CarpetaDatos);
    CadenaConexionEmpreKovra = cadena(db::kEmpreKovra);
    CadenaConexionVarnel = cadena(db::kVarnel);
    CadenaConexionModelos = cadena(db::kModelos);
    CadenaConexionComun = cadena(db::kComun);
    CadenaConexionEmpresa.clear();
    ModComGesDoc::setFicheroRecientes(raiz_.path() / "Recientes.ini");

    declara(registro_, db::kEmpreKovra, "007.001 EmpKovra", empKovra());
    declara(registro_, db::kEmpreKovra, "007.002 EjerKovra", ejerKovra());
    declara(registro_, db::kCompanyPrefix, "010.001 diario", diario());
    declara(registro_, db::kCompanyPrefix, "008.003 mayor", mayor());
    declara(registro_, db::kEmpreKovra, "009.001 DirKov", dirKov());
    declara(registro_, db::kEmpreKovra, "037.001 Comuneros", comuneros());
    tablas::declara(registro_, tablas::Tabla::Permisos);
    tablas::declara(registro_, tablas::Tabla::Notas);
    cuentas::registerSchema(registro_);
    core::registerRutinasComunesSchema(registro_);
    ComunC::registerSchema(registro_);
    ComunC::registraProcedimientos(db::procedureRegistry());
    for (const char* b : {db::kEmpreKovra, db::kVarnel, db::kModelos}) db::upgradeDatabase(cadena(b), registro_);

    // Without the update driver of companies/, the company database is
    // brought to this fixture's schema.
    ComunC::enganches() = {};
    ComunC::enganches().Actualiza = [this](const std::string&, const std::string& empresa, int, bool, bool) {
        db::upgradeDatabase(cadena(db::companyDatabase(std::stoll(empresa))), registro_);
        return true;
    };
    ComunC::setVentanaPrincipal(nullptr);
}

Instalacion::~Instalacion()
{
    try {
        db::closeCachedConnections();
    } catch (...) {
    }
    pg_.reset();
    ModComGesDoc::setFicheroRecientes(std::nullopt);
    guardado_.reset();
}

std::string Instalacion::cadena(const std::string& baseDatos) const
{
    if (motor_ == Motor::Sqlite) return db::ConnectionString::sqlite(raiz_.path() / "zudivir" / "datos", baseDatos).str();
    return db::ConnectionString::postgres(parametrosPg_, baseDatos).str();
}

void Instalacion::insertaEmpresa(std::int32_t codigo, const std::map<std::string, Value>& columnas)
{
    std::map<std::string, Value> c{{"Apli", std::string("C")},
                                   {"emp_cod", std::int64_t{codigo}},
                                   {"emp_cif", std::string("12345678Z")},
                                   {"ndir", std::int64_t{0}},
                                   {"emp_niv_08", std::int64_t{8}}};
    for (const auto& [k, v] : columnas) c[k] = v;
    std::string nombres, marcas;
    db::Params p;
    for (const auto& [k, v] : c) {
        nombres += (nombres.empty() ? "" : ", ") + k;
        marcas += marcas.empty() ? "?" : ", ?";
        p.push_back(v);
    }
    db::Connection e(CadenaConexionEmpreKovra);
    e.execute("INSERT INTO EmpKovra (" + nombres + ") VALUES (" + marcas + ")", p);
    const std::string nif = db::toText(c["emp_cif"]);
    if (!e.exists("SELECT dir_nif FROM DirKov WHERE dir_nif = ? And dir_NDir = ?", {Value{nif}, c["ndir"]}))
        e.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom) VALUES (?, ?, 'GARCIA', "
                  "'LOPEZ', 'ANA')",
                  {Value{nif}, c["ndir"]});
}

void Instalacion::creaBaseEmpresa(std::int32_t codigo)
{
    db::upgradeDatabase(cadena(db::companyDatabase(codigo)), registro_);
}

void Instalacion::insertaApunte(std::int32_t codigo, std::int64_t asiento, std::int64_t linea,
                                std::map<std::string, Value> columnas)
{
    columnas["dia_asien"] = asiento;
    columnas["dia_lin"] = linea;
    if (!columnas.count("ejer")) columnas["ejer"] = std::int64_t{2021};
    std::string nombres, marcas;
    db::Params p;
    for (const auto& [k, v] : columnas) {
        nombres += (nombres.empty() ? "" : ", ") + k;
        marcas += marcas.empty() ? "?" : ", ?";
        p.push_back(v);
    }
    db::Connection(cadena(db::companyDatabase(codigo)))
        .execute("INSERT INTO diario (" + nombres + ") VALUES (" + marcas + ")", p);
}

std::int64_t Instalacion::cuenta(const std::string& c, const std::string& sql, const db::Params& p) const
{
    const Value v = db::Connection(c).scalar(sql, p);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

// ---- the usual frame --------------------------------------------------------------------

void PruebaEmpresa::SetUp()
{
    ::kovra::testing::PruebaMotores::SetUp();
    if (IsSkipped()) return;
    inst = std::make_unique<Instalacion>(GetParam());
    usuario = std::make_unique<Usuario>();
    errores = std::make_unique<ErroresGrabados>();
    auto& e = ComunC::enganches();
    e.MensajeProgreso = [this](bool mostrar, const std::string& texto, bool yaAbierta) {
        progreso.push_back((mostrar ? (yaAbierta ? "=" : "+") : "-") + texto);
    };
    e.MuestraDiario = [this] {
        ++diariosMostrados;
        return diarioConApuntes;
    };
    e.MuestraAlertas = [this](const std::string& procedimiento, const db::Params&) { alertas.push_back(procedimiento); };
}

void PruebaEmpresa::TearDown()
{
    errores.reset();
    usuario.reset();
    inst.reset();
}

} // namespace kovra::pruebas
