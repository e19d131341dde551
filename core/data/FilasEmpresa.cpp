#include "core/data/FilasEmpresa.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <algorithm>
#include <cctype>

namespace kovra::ComunC {
namespace {

using db::Date;
using db::Params;
using db::RowSet;
using db::Value;

std::vector<ColumnaEmpresa> construyeColumnas()
{
    std::vector<ColumnaEmpresa> c = {
        {"emp_cif", 'T', ""},        {"ndir", 'N', "0"},          {"Emp_PContacto", 'T', ""},
        {"emp_fec", 'D', ""},        {"emp_alta", 'D', ""},       {"emp_baja", 'D', ""},
        {"emp_chc", 'T', ""},        {"emp_nomcon", 'T', ""},     {"emp_cargo", 'T', ""},
        {"emp_pcon", 'T', ""},       {"emp_telcon", 'T', ""},     {"emp_tipbal", 'T', "P"},
        {"emp_niv_08", 'N', "8"},    {"emp_cmpc", 'S', "S"},      {"emp_cmpcper", 'S', "N"},
        {"emp_regpr2", 'S', "N"},    {"emp_cb", 'S', "N"},        {"emp_ban", 'T', ""},
        {"emp_cta", 'T', ""},        {"emp_suf", 'T', ""},        {"iban", 'T', ""},
        {"bic", 'T', ""},
    };
    static const char* const cact[] = {"emp_cact1", "emp_cact2", "emp_cact3", "emp_cact4", "emp_cact5", "emp_cact6"};
    static const char* const iae[] = {"emp_iae1", "emp_iae2", "emp_iae3", "emp_iae4", "emp_iae5", "emp_iae6"};
    static const char* const act[] = {"emp_act1", "emp_act2", "emp_act3", "emp_act4", "emp_act5", "emp_act6"};
    static const char* const cnae[] = {"emp_cnae_4",  "emp_cnae2_4", "emp_cnae3_4",
                                       "emp_cnae4_4", "emp_cnae5_4", "emp_cnae6_4"};
    static const char* const prin[] = {"ActPrinc1", "ActPrinc2", "ActPrinc3", "ActPrinc4", "ActPrinc5", "ActPrinc6"};
    static const char* const activ[] = {"ActActiv1", "ActActiv2", "ActActiv3", "ActActiv4", "ActActiv5", "ActActiv6"};
    static const char* const ded[] = {"IvaDeduc1", "IvaDeduc2", "IvaDeduc3", "IvaDeduc4", "IvaDeduc5", "IvaDeduc6"};
    static const char* const porc[] = {"PorcIva1", "PorcIva2", "PorcIva3", "PorcIva4", "PorcIva5", "PorcIva6"};
    for (auto n : cact) c.push_back({n, 'T', "0"});
    for (auto n : iae) c.push_back({n, 'T', ""});
    for (auto n : act) c.push_back({n, 'T', ""});
    for (auto n : cnae) c.push_back({n, 'T', ""});
    for (auto n : prin) c.push_back({n, 'S', "N"});
    for (auto n : activ) c.push_back({n, 'S', "N"});
    for (auto n : ded) c.push_back({n, 'S', "N"});
    for (auto n : porc) c.push_back({n, 'N', "0"});
    c.push_back({"Emp_nifrep", 'T', ""});
    c.push_back({"ndirrep", 'N', "0"});
    for (auto n : {"emp_nifpo1", "emp_nifpo2", "emp_nifpo3"}) c.push_back({n, 'T', ""});
    for (auto n : {"emp_ndirpo1", "emp_ndirpo2", "emp_ndirpo3"}) c.push_back({n, 'N', "0"});
    for (auto n : {"emp_fpode1", "emp_fpode2", "emp_fpode3"}) c.push_back({n, 'D', ""});
    for (auto n : {"emp_notar1", "emp_notar2", "emp_notar3"}) c.push_back({n, 'T', ""});
    for (auto n : {"emp_tomo", "emp_folio", "emp_hoja", "Emp_regmer", "emp_lei"}) c.push_back({n, 'T', ""});
    c.push_back({"emp_regpro", 'S', "N"});
    for (auto n : {"emp_m110", "emp_m115", "emp_m123", "emp_m130", "emp_m1301t", "emp_m1302t", "emp_m1303t",
                   "emp_m1304t", "emp_m300", "emp_m180", "emp_m184", "emp_m190", "emp_m193"})
        c.push_back({n, 'S', "N"});
    c.push_back({"emp_m347", 'S', "S"});
    for (auto n : {"emp_m349", "emp_m390", "emp_ex390", "emp_m201"}) c.push_back({n, 'S', "N"});
    c.push_back({"emp_m202", 'T', ""});
    c.push_back({"Emp_Regime", 'T', "A"});
    for (auto n : {"emp_ban2", "emp_cta2", "iban2", "bic2"}) c.push_back({n, 'T', ""});
    c.push_back({"Emp_EmitTerc", 'S', "N"});
    c.push_back({"emp_RefCert", 'T', ""});
    c.push_back({"Emp_ModFecRegCont", 'S', "N"});
    c.push_back({"Emp_nifsucedida", 'T', ""});
    c.push_back({"ndirsuc", 'N', "0"});
    c.push_back({"Emp_NombreSucedida", 'T', ""});
    c.push_back({"Emp_Gas", 'S', "N"});
    c.push_back({"Emp_GGEE", 'S', "N"});
    return c;
}

std::string mayusculas(std::string s)
{
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

Value valorNuevo(const ColumnaEmpresa& c)
{
    switch (c.forma) {
    case 'D': return ZraRCom::FechaVacia();
    case 'N': return std::int64_t{std::stoll(c.nueva)};
    case 'S': return std::string(*c.nueva ? c.nueva : "N");
    default: return std::string(c.nueva);
    }
}

const char* tipoLista(char forma) { return forma == 'D' ? "D" : forma == 'N' ? "N" : "C"; }

bool mismoDia(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

Date unAnoDespues(const Date& d)
{
    const int ano = d.year + 1;
    return Date::ymd(ano, d.month, std::min(d.day, Date::daysInMonth(ano, d.month)));
}

std::string columnasEjercicio()
{
    std::string s = "feci, fecf";
    for (int i = 0; i < 20; ++i) s += ", " + ColumnaPeriodo(i);
    return s + ", ejer_devmen, CriCP, Regime, m202, EmpSII, FecAltaSII, FecBajaSII, LibRegAeat";
}

// The 30 columns after the key, in the order of columnasEjercicio().
void listaEjercicio(const FilaEjercicio& f, bool insertar, std::string& valores, std::string& nombres, Params& p)
{
    ModSQL::ListaCampoValor("feci", "D", Value{f.feci}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("fecf", "D", Value{f.fecf}, insertar, valores, nombres, p);
    for (int i = 0; i < 20; ++i)
        ModSQL::ListaCampoValor(ColumnaPeriodo(i), "C", Value{f.periodos[static_cast<std::size_t>(i)]}, insertar,
                                valores, nombres, p);
    ModSQL::ListaCampoValor("ejer_devmen", "C", Value{f.devMen}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("CriCP", "C", Value{f.criCP}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("Regime", "C", Value{f.regime}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("m202", "C", Value{f.m202}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("EmpSII", "C", Value{std::string(f.empSii ? "S" : "N")}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("FecAltaSII", "D", Value{f.altaSii}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("FecBajaSII", "D", Value{f.bajaSii}, insertar, valores, nombres, p);
    ModSQL::ListaCampoValor("LibRegAeat", "C", Value{f.libRegAeat}, insertar, valores, nombres, p);
}

} // namespace

// ---- company row -----------------------------------------------------------------

const std::vector<ColumnaEmpresa>& ColumnasEmpresa()
{
    static const std::vector<ColumnaEmpresa> columnas = construyeColumnas();
    return columnas;
}

const std::vector<ColumnaEmpresa>& ColumnasEmpresaLectura()
{
    static const std::vector<ColumnaEmpresa> columnas = {
        {"emp_m340", 'S', "N"},    {"emp_fecfe", 'D', ""},    {"emp_imp0", 'S', "N"},   {"emp_camb_fis", 'S', "N"},
        {"emp_mod_pla", 'S', "N"}, {"Emp_Mag", 'T', ""},      {"emp_ctadev430", 'T', ""}, {"Emp_Smtp", 'T', ""},
        {"Emp_PtoMail", 'N', "0"}, {"Emp_SslMail", 'S', "N"}, {"Emp_UsuMail", 'T', ""}};
    return columnas;
}

const ColumnaEmpresa* ColumnaDeEmpresa(const std::string& nombre)
{
    const std::string n = mayusculas(nombre);
    for (const auto* lista : {&ColumnasEmpresa(), &ColumnasEmpresaLectura()})
        for (const auto& c : *lista)
            if (mayusculas(c.nombre) == n) return &c;
    return nullptr;
}

bool MenorSinMayusculas::operator()(const std::string& a, const std::string& b) const
{
    return mayusculas(a) < mayusculas(b);
}

std::string FilaEmpresa::texto(const std::string& columna) const
{
    const auto it = valores_.find(columna);
    if (it == valores_.end()) return {};
    return ZraRCom::NuloACadena(it->second);
}

bool FilaEmpresa::marca(const std::string& columna) const { return texto(columna) == "S"; }

Date FilaEmpresa::fecha(const std::string& columna) const
{
    const auto it = valores_.find(columna);
    if (it == valores_.end()) return ZraRCom::FechaVacia();
    const Date d = ZraRCom::NuloAFecha(it->second);
    return ZraRCom::EsFechaVacia(d) ? ZraRCom::FechaVacia() : d;
}

double FilaEmpresa::numero(const std::string& columna) const
{
    const auto it = valores_.find(columna);
    if (it == valores_.end() || db::isNull(it->second)) return 0;
    if (const auto* s = std::get_if<std::string>(&it->second); s && s->empty()) return 0;
    return ZraRCom::ValorNumerico(it->second);
}

void FilaEmpresa::pon(const std::string& columna, Value valor) { valores_[columna] = std::move(valor); }

FilaEmpresa FilaEmpresa::Nueva(std::int32_t codigo)
{
    FilaEmpresa f;
    f.codigo = codigo;
    for (const auto& c : ColumnasEmpresa()) f.pon(c.nombre, valorNuevo(c));
    return f;
}

std::optional<FilaEmpresa> LeeFilaEmpresa(std::int32_t codigo)
{
    const db::Dialect& d = db::Connection(CadenaConexionEmpreKovra).dialect();
    // A part of the name left Null (an entity has no second surname or name)
    // counts as empty: it must not blank the whole name.
    const std::string nombre = d.concat({"coalesce(dir_ape1, '')", "' '", "coalesce(dir_ape2, '')", "' '",
                                         "coalesce(dir_nom, '')"});
    // Every column, so an older table without some of them still reads (the
    // missing ones read empty); only the catalogue's columns are kept.
    std::string sql = "SELECT " + nombre + " As Emp_nom, DirKov.dir_nif As Emp_DirNif, EmpKovra.*";
    sql += " FROM EmpKovra LEFT JOIN DirKov ON EmpKovra.emp_cif = DirKov.dir_nif And EmpKovra.ndir = DirKov.dir_ndir "
           "WHERE EmpKovra.Apli = 'C' And EmpKovra.emp_cod = ?";
    RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra, {Value{std::int64_t{codigo}}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return std::nullopt;
    }
    FilaEmpresa f;
    f.codigo = codigo;
    f.conDirectorio = !rs.isNull("Emp_DirNif");
    f.nombre = f.conDirectorio ? rs.text("Emp_nom") : std::string();
    for (const auto* lista : {&ColumnasEmpresa(), &ColumnasEmpresaLectura()})
        for (const auto& c : *lista) {
            const Value v = rs.hasField(c.nombre) ? rs.value(c.nombre) : Value{};
            if (c.forma == 'D')
                f.pon(c.nombre, ZraRCom::NuloAFecha(v));
            else if (db::isNull(v))
                f.pon(c.nombre, c.forma == 'N' ? Value{std::int64_t{0}} : Value{std::string()});
            else
                f.pon(c.nombre, v);
        }
    ModSQL::CierraRecordset(rs);
    return f;
}

void GrabaFilaEmpresa(const FilaEmpresa& fila, bool insertar)
{
    std::string valores, nombres;
    Params p;
    if (insertar) {
        ModSQL::ListaCampoValor("Apli", "C", Value{std::string("C")}, true, valores, nombres, p);
        ModSQL::ListaCampoValor("emp_cod", "N", Value{std::int64_t{fila.codigo}}, true, valores, nombres, p);
    }
    ModSQL::ListaCampoValor("emp_m340", "C", Value{std::string("N")}, insertar, valores, nombres, p);
    for (const auto& c : ColumnasEmpresa()) {
        const auto it = fila.valores().find(c.nombre);
        Value v = it == fila.valores().end() ? valorNuevo(c) : it->second;
        if (c.forma == 'N' && (db::isNull(v) || (std::holds_alternative<std::string>(v) && std::get<std::string>(v).empty())))
            v = std::int64_t{0};
        ModSQL::ListaCampoValor(c.nombre, tipoLista(c.forma), v, insertar, valores, nombres, p);
    }
    valores.pop_back();
    if (insertar) {
        nombres.pop_back();
        ModSQL::EjecutaSql("INSERT INTO EmpKovra (" + nombres + ") VALUES (" + valores + ")", CadenaConexionEmpreKovra,
                           true, p);
    } else {
        p.push_back(Value{std::int64_t{fila.codigo}});
        ModSQL::EjecutaSql("UPDATE EmpKovra SET " + valores + " WHERE Apli = 'C' And emp_cod = ?",
                           CadenaConexionEmpreKovra, true, p);
    }
}

// ---- fiscal-year row ---------------------------------------------------------------

std::string ColumnaPeriodo(int i)
{
    return std::string("Per") + kModelosPeriodicos[static_cast<std::size_t>(i / 4)] + std::to_string(i % 4 + 1) + "T";
}

std::optional<FilaEjercicio> LeeFilaEjercicio(std::int32_t empresa, int ejercicio)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT " + columnasEjercicio() + " FROM EjerKovra WHERE emp = ? And ejer = ?", 0,
                          CadenaConexionEmpreKovra, {Value{std::int64_t{empresa}}, Value{std::int64_t{ejercicio}}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return std::nullopt;
    }
    FilaEjercicio f;
    f.feci = ZraRCom::NuloAFecha(rs.value("feci"));
    f.fecf = ZraRCom::NuloAFecha(rs.value("fecf"));
    for (int i = 0; i < 20; ++i) f.periodos[static_cast<std::size_t>(i)] = rs.text(ColumnaPeriodo(i));
    f.devMen = rs.text("ejer_devmen");
    f.criCP = rs.text("CriCP");
    f.regime = rs.text("Regime");
    f.m202 = rs.text("m202");
    f.libRegAeat = rs.text("LibRegAeat");
    f.empSii = rs.text("EmpSII") == "S";
    f.altaSii = ZraRCom::NuloAFecha(rs.value("FecAltaSII"));
    f.bajaSii = ZraRCom::NuloAFecha(rs.value("FecBajaSII"));
    ModSQL::CierraRecordset(rs);
    return f;
}

FilaEjercicio FilaEjercicioNueva(std::int32_t empresa, int ano)
{
    FilaEjercicio f;
    f.feci = Date::ymd(ano, 1, 1);
    f.fecf = Date::ymd(ano, 12, 31);
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT feci, fecf, coalesce(per3034T,'T') As per3034T, coalesce(per3494T,'T') As per3494T, "
                          "coalesce(Per1114T,'T') As Per1114T, coalesce(Per1154T,'T') As Per1154T, "
                          "coalesce(Per1234T,'T') As Per1234T, coalesce(ejer_devmen,'N') As ejer_devmen, "
                          "coalesce(CriCP,'N') As CriCP, coalesce(Regime,'A') As Regime, coalesce(m202,'A') As m202, "
                          "EmpSII, FecAltaSII, FecBajaSII, LibRegAeat FROM EjerKovra WHERE emp = ? And ejer = ?",
                          0, CadenaConexionEmpreKovra, {Value{std::int64_t{empresa}}, Value{std::int64_t{ano - 1}}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return f;
    }
    const char* cuartos[] = {"per3034T", "per3494T", "Per1114T", "Per1154T", "Per1234T"};
    for (int m = 0; m < 5; ++m)
        for (int q = 1; q <= 4; ++q) f.periodo(m, q) = rs.text(cuartos[m]);
    f.devMen = rs.text("ejer_devmen");
    f.criCP = rs.text("CriCP");
    f.regime = rs.text("Regime");
    f.m202 = rs.text("m202");
    const bool sii = rs.text("EmpSII") == "S";
    const Date baja = ZraRCom::NuloAFecha(rs.value("FecBajaSII"));
    if (sii && mismoDia(baja, Date::ymd(ano - 1, 12, 31))) {
        f.empSii = true;
        f.altaSii = Date::ymd(ano, 1, 1);
        f.bajaSii = Date::ymd(ano, 12, 31);
        f.libRegAeat = rs.text("LibRegAeat");
        const Date feci = ZraRCom::NuloAFecha(rs.value("feci"));
        const Date fecf = ZraRCom::NuloAFecha(rs.value("fecf"));
        if (!ZraRCom::EsFechaVacia(feci)) f.feci = unAnoDespues(feci);
        if (!ZraRCom::EsFechaVacia(fecf)) f.fecf = unAnoDespues(fecf);
    }
    ModSQL::CierraRecordset(rs);
    return f;
}

void InsertaFilaEjercicio(std::int32_t empresa, int ejercicio, const FilaEjercicio& fila)
{
    std::string valores, nombres;
    Params p;
    ModSQL::ListaCampoValor("ejer", "N", Value{std::int64_t{ejercicio}}, true, valores, nombres, p);
    ModSQL::ListaCampoValor("emp", "N", Value{std::int64_t{empresa}}, true, valores, nombres, p);
    listaEjercicio(fila, true, valores, nombres, p);
    nombres.pop_back();
    valores.pop_back();
    ModSQL::EjecutaSql("INSERT INTO EjerKovra (" + nombres + ") VALUES (" + valores + ")", CadenaConexionEmpreKovra,
                       true, p);
}

void ActualizaFilaEjercicio(std::int32_t empresa, int ejercicio, const FilaEjercicio& fila)
{
    std::string valores, nombres;
    Params p;
    listaEjercicio(fila, false, valores, nombres, p);
    valores.pop_back();
    p.push_back(Value{std::int64_t{ejercicio}});
    p.push_back(Value{std::int64_t{empresa}});
    ModSQL::EjecutaSql("UPDATE EjerKovra SET " + valores + " WHERE ejer = ? And emp = ?", CadenaConexionEmpreKovra, true,
                       p);
}

} // namespace kovra::ComunC
