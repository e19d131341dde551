#include "journal/ClsDiario.h"

#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"

#include <optional>
#include <utility>
#include <vector>

namespace kovra {
namespace {

using ComunC::interno::Recorta;
using db::Value;

bool empieza(const std::string& s, std::string_view prefijo) { return s.rfind(prefijo, 0) == 0; }
const std::string& cadena() { return CadenaConexionEmpresa; }
std::int64_t ejercicio() { return journal::EjercicioEdicion(); }
double R(double x) { return ZraRCom::Redondea(x, 2); }
db::Date nuloAFecha(const db::Date& d) { return ZraRCom::NuloAFecha(Value{d}); }

// The line's writes: nobody reads their counts, so on PostgreSQL they travel
// with the next statement that needs an answer; a failure surfaces there or
// when the line's transaction scope ends, and fails the line all the same.
void Ejecuta(const std::string& sql, const db::Params& p)
{
    try {
        db::Connection(cadena()).executeNoWait(sql, p);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql().empty() ? sql : e.sql());
        throw;
    }
}

// Null-safe reading of one column.
std::string texto(const db::RowSet& rs, const char* c) { return ZraRCom::NuloACadena(rs.value(c)); }
double numero(const db::RowSet& rs, const char* c) { return ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(c))); }
std::int64_t entero(const db::RowSet& rs, const char* c) { return static_cast<std::int64_t>(numero(rs, c)); }
db::Date fecha(const db::RowSet& rs, const char* c) { return ZraRCom::NuloAFecha(rs.value(c)); }
std::string texto(const db::RowSet& rs, int i) { return ZraRCom::NuloACadena(rs.value(i)); }
double numero(const db::RowSet& rs, int i) { return ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(i))); }
std::int64_t entero(const db::RowSet& rs, int i) { return static_cast<std::int64_t>(numero(rs, i)); }
db::Date fecha(const db::RowSet& rs, int i) { return ZraRCom::NuloAFecha(rs.value(i)); }

// The rectified invoice's date travels as text ("dd/mm/yyyy") and is stored
// as a date.
db::Date fechaDeTexto(const std::string& t) { return ZraRCom::NuloAFecha(Value{t}); }
std::string textoDeFecha(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? std::string() : d.dmy(); }

// The journal of one company and year is numbered by one writer at a time.
// The lock lasts until the caller's transaction ends, so the number drawn and
// the line that uses it are committed together.
void BloqueaNumeracion(std::int64_t ejer)
{
    if (!db::TransactionScope::active())
        throw ErrorDiario("El número de asiento se toma dentro de la transacción que graba el apunte");
    db::Connection c(cadena());
    try {
        if (c.backend() == db::Backend::Postgres)
            // Sent ahead of the read of the highest number, which waits on it.
            c.executeNoWait("SELECT 1 FROM (SELECT pg_advisory_xact_lock(hashtext(?))) bloqueo",
                            {std::string("kovra:diario:") + c.database() + ":" + std::to_string(ejer)});
        else // the scope's immediate transaction already holds the database's write lock
            c.execute("UPDATE diario SET dia_asien = dia_asien WHERE 1 = 0");
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

using Columnas = std::vector<std::pair<std::string, Value>>;

std::string Insercion(const Columnas& cols)
{
    std::string nombres, marcas;
    for (const auto& [n, v] : cols) {
        if (!nombres.empty()) {
            nombres += ", ";
            marcas += ", ";
        }
        nombres += n;
        marcas += "?";
    }
    return "INSERT INTO diario (" + nombres + ") VALUES (" + marcas + ")";
}

db::Params Valores(const Columnas& cols)
{
    db::Params p;
    p.reserve(cols.size());
    for (const auto& c : cols) p.push_back(c.second);
    return p;
}

} // namespace

// ---- numbering and the line's derived columns ----

int ClsDiario::EjercicioLinea(bool apertura, int sigEjer) const
{
    return journal::EjercicioEdicion() + ((apertura || sigEjer != 0) ? 1 : 0);
}

std::int64_t ClsDiario::DameNuevoAsiento(bool siguienteEjercicio)
{
    if (Asto != 0) return Asto;
    const std::int64_t ejer = ejercicio() + (siguienteEjercicio ? 1 : 0);
    BloqueaNumeracion(ejer);
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT MAX(dia_asien) AS m FROM diario WHERE ejer = ?", 0, cadena(), {ejer});
    std::int64_t siguiente = (rs.eof() ? 0 : entero(rs, "m")) + 1;
    ModSQL::CierraRecordset(rs);
    // Entry 1 is the opening entry's, which is numbered 1 by its own type.
    return siguiente == 1 ? 2 : siguiente;
}

std::string ClsDiario::DameDebeHaber() const { return journal::DameDebeHaber(Debe); }
std::string ClsDiario::DameTipoAsiento() const { return journal::DameTipoAsiento(RegCie, Asto); }

void ClsDiario::AjustaFechaEjercicio() { journal::AjustaFechaEjercicio(Ano, Fecha, journal::EjercicioEdicion()); }

bool ClsDiario::EsCuentaAmortizable(const std::string& cuenta)
{
    return ModSQL::ExistenDatos("SELECT plan_cta FROM Plan WHERE plan_cta = ? AND Plan_amor = 'S'", cadena(),
                                {cuenta});
}

void ClsDiario::ValDefIva() { journal::ValDefIva(*this, journal::EdicionConFechaDeduccion()); }
void ClsDiario::ValDefNor() { journal::ValDefNor(*this); }
void ClsDiario::AsignaClaveOperacion() { journal::AsignaClaveOperacion(*this); }
void ClsDiario::AsignaApartadoIva() { journal::AsignaApartadoIva(*this); }
void ClsDiario::AsignaApartadoIgic() { journal::AsignaApartadoIgic(*this); }

// ---- entry-wide operations ----

void ClsDiario::GraFecAsto()
{
    if (journal::EdicionConFechaDeduccion())
        Ejecuta("UPDATE diario SET dia_fecha = ?, Dia_FecDeduccion = ? WHERE dia_asien = ? AND ejer = ?",
                {Fecha, Fecha, Asto, ejercicio()});
    else
        Ejecuta("UPDATE diario SET dia_fecha = ? WHERE dia_asien = ? AND ejer = ?", {Fecha, Asto, ejercicio()});
}

void ClsDiario::GraCenAsto()
{
    db::TransactionScope tx;
    Ejecuta("UPDATE diario SET dia_cen = ? WHERE dia_asien = ? AND ejer = ?", {Centro, Asto, ejercicio()});
    std::string personal = CliProv;
    if (personal.empty()) {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT dia_cuent FROM diario WHERE dia_asien = ? AND ejer = ? AND dia_cuent LIKE '4%' "
                              "AND dia_cuent NOT LIKE '47%' ORDER BY dia_lin",
                              0, cadena(), {Asto, ejercicio()});
        if (!rs.eof()) personal = texto(rs, "dia_cuent");
        ModSQL::CierraRecordset(rs);
    }
    const std::string cartera = (empieza(personal, "43") || empieza(personal, "44")) ? "C" : "P";
    Ejecuta("UPDATE vencim SET ven_cen = ? WHERE ven_num = ? AND Ven_Eje = ? AND Ven_Carte = ?",
            {Centro, NumVen, ejercicio(), cartera});
    tx.commit();
}

// ---- posting ----

void ClsDiario::EscribePlano(bool Apertura, int SigEjer, int AnotaApteSigEjer, bool conciliaVacia)
{
    const bool es473 = empieza(Subcta, "473");
    const std::string texto = utf8::izquierda(DesC, 50);
    ValDefNor();
    if (Anadir) {
        Asto = RegCie == "A" ? 1 : DameNuevoAsiento(AnotaApteSigEjer != 0);
        Columnas cols = {
            {"dia_asien", Asto},
            {"dia_fecha", Fecha},
            {"dia_cuent", Subcta},
            {"Dia_debe", R(Debe)},
            {"Dia_haber", R(Haber)},
            {"dia_descr", texto},
            {"dia_cen", Centro},
            {"dia_D_H", DameDebeHaber()},
            {"dia_t_dia", DameTipoAsiento()},
            {"dia_lin", Lin},
            {"dia_intra", Intra},
            {"dia_ven", NumVen},
            {"dia_amor", NumAmor},
            {"dia_caja", Caja},
            {"dia_contra", CliProv},
            {"dia_Cod_Amor", CodAmor},
            {"dia_Efect", Efectivo},
            {"Dia_EjerEfect", std::int64_t{EjerEfec}},
            {"dia_ctacv", std::string()},
            {"ejer", std::int64_t{EjercicioLinea(Apertura, SigEjer)}},
            {"dia_cl190", es473 ? Cl190 : std::string()},
            {"dia_baser", es473 ? BaseRet : 0.0},
            {"Dia_ret", es473 ? PorRet : 0.0},
            {"dia_TipoFic", TipoFic},
            {"dia_Marca", Marca},
            {"dia_NomFic", NomFic},
            {"dia_RutaFic", RutaFic},
            {"dia_ClaProrra", ProCla},
            {"dia_PorProrra", ProPor},
            {"Dia_Numdoc", Dia_Numdoc},
            {"Dia_Usu", Dia_Usu},
            {"Dia_Pagofecha", Pagofecha},
            {"Dia_Numiva", std::int64_t{Dia_NumIva}},
            {"dia_NumAsto", NumAsto},
            {"dia_EjerAsto", std::int64_t{EjerAsto}},
            {"dia_CriCP", CriCP},
            {"Dia_TipoFac", Tipofact},
            {"Dia_ClRegEsp", ClRegEspecial},
            {"Dia_EtdoSIICobroMet", EstadoSIICobroMet},
            {"Dia_Tipo0", std::int64_t{Tipo0}},
            {"Dia_DescSII", DescripSII},
            {"Dia_RefExterna", RefExterna},
            {"dia_TieneProrra", TieneProrra},
            {"Dia_NumVen", NumVencim},
            {"dia_TipoVen", TipoVencim},
            {"dia_EjerVen", std::int64_t{EjerVencim}},
            {"Dia_PlazoVen", std::int64_t{PlazoVencim}},
        };
        if (conciliaVacia) cols.emplace_back("dia_Concilia", std::string());
        Ejecuta(Insercion(cols), Valores(cols));
    } else {
        if (Fecha != FecAnt) GraFecAsto();
        if (Centro != CenAnt) GraCenAsto();
        const bool conClave = es473 || empieza(Subcta, "4751");
        Ejecuta("UPDATE diario SET dia_fecha = ?, dia_cuent = ?, Dia_debe = ?, Dia_haber = ?, dia_descr = ?, "
                "dia_cen = ?, dia_D_H = ?, dia_intra = ?, dia_ven = ?, dia_amor = ?, dia_contra = ?, dia_cl190 = ?, "
                "dia_baser = ?, Dia_ret = ?, dia_ClaProrra = ?, dia_PorProrra = ?, Dia_Numdoc = ?, Dia_Usu = ?, "
                "Dia_Pagofecha = ?, Dia_Numiva = ?, dia_NumAsto = ?, dia_EjerAsto = ?, dia_CriCP = ?, "
                "dia_TieneProrra = ?, Dia_TipoFac = ?, Dia_ClRegEsp = ?, Dia_Tipo0 = ?, Dia_DescSII = ?, "
                "Dia_RefExterna = ?, Dia_NumVen = ?, dia_TipoVen = ?, dia_EjerVen = ?, Dia_PlazoVen = ? "
                "WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                {Fecha, Subcta, R(Debe), R(Haber), texto, Centro, DameDebeHaber(), Intra, NumVen, NumAmor, CliProv,
                 conClave ? Cl190 : std::string(), BaseRet, PorRet, ProCla, ProPor, Dia_Numdoc, Dia_Usu, Pagofecha,
                 std::int64_t{Dia_NumIva}, NumAsto, std::int64_t{EjerAsto}, CriCP, TieneProrra, Tipofact,
                 ClRegEspecial, std::int64_t{Tipo0}, DescripSII, RefExterna, NumVencim, TipoVencim,
                 std::int64_t{EjerVencim}, std::int64_t{PlazoVencim}, Asto, Lin, ejercicio()});
    }
}

void ClsDiario::GraApteIva(bool, bool DesdeFacturas) { EscribeIva(DesdeFacturas, true, false); }

void ClsDiario::EscribeIva(bool DesdeFacturas, bool alcancePropio, bool conciliaVacia)
{
    const std::string contra = (empieza(Subcta, "472") || empieza(Subcta, "477")) ? CliProv : std::string();
    ValDefIva();
    if (!DesdeFacturas) AjustaFechaEjercicio();
    const bool conDeduccion = journal::EdicionConFechaDeduccion();
    const std::int64_t ejer = ejercicio();

    // Values shared by the insertion and the rewrite, by column.
    Columnas fiscales = {
        {"dia_fact", Factura},
        {"dia_pais", PaisNif},
        {"dia_nif", CliNif},
        {"ndir", std::int64_t{Ndir}},
        {"Dia_basei", R(BaseIva)},
        {"dia_iva", PorIva},
        {"dia_cl190", Cl190},
        {"dia_cl193", Cl193},
        {"dia_subcla", SubClave},
        {"dia_tip", Tip193},
        {"dia_gss", R(GtoSS)},
        {"dia_m347", M347},
        {"dia_ArrendLN", ArrendLN},
        {"dia_rec", PorRec},
        {"Dia_imprec", R(CuoRec)},
        {"dia_binver", BInver},
        {"dia_intra", utf8::mayusculas(Intra)},
        {"dia_tiva", Tiva},
        {"dia_ctacv", Cta_Cv},
        {"dia_contra", contra},
        {"dia_cv", AnotaCob},
        {"Dia_CtaR", CtaRet},
        {"Dia_ret", PorRet},
        {"dia_baser", R(BaseRet)},
        {"Dia_impret", R(CuoRet)},
        {"Dia_cpago", CtaPago},
        {"dia_clop", Recorta(ClaOpe)},
        {"dia_basef", R(BaseFac)},
        {"dia_cuotaf", R(CuoFac)},
        {"dia_fecE", nuloAFecha(FecExpe)},
        {"dia_fecO", nuloAFecha(FecOpe)},
        {"dia_BaseC", R(BaseCoste)},
        {"dia_frect", FacRect},
        {"dia_numf", NumFac},
        {"dia_prif", PriFac},
        {"dia_ultf", UltFac},
        {"dia_ctagas", CtaGas},
        {"dia_supli", R(Supli)},
        {"dia_Efect", Efectivo},
        {"Dia_EjerEfect", std::int64_t{EjerEfec}},
        {"dia_prorra", Prorra},
        {"dia_ClaProrra", ProCla},
        {"dia_PorProrra", ProPor},
        {"dia_lg", RegulIva},
        {"dia_intraope", IntraOpe},
        {"dia_intracla", IntraCla},
        {"dia_intrapai", IntraPai},
        {"dia_intrapla", std::int64_t{IntraPla}},
        {"dia_intrades", IntraDes},
        {"dia_intradoc", IntraDoc},
        {"Dia_debe", R(Debe)},
        {"dia_cuent", Subcta},
        {"Dia_haber", R(Haber)},
        {"dia_descr", DesC},
        {"dia_Punt", VarCtas},
        {"dia_RefCat", RefCat},
        {"dia_ConcAcre", ConcAcre},
        {"Dia_Numdoc", Dia_Numdoc},
        {"Dia_Usu", Dia_Usu},
        {"Dia_Pagofecha", Pagofecha},
        {"Dia_Numiva", std::int64_t{Dia_NumIva}},
        {"dia_NumAsto", NumAsto},
        {"dia_EjerAsto", std::int64_t{EjerAsto}},
        {"dia_CriCP", CriCP},
        {"dia_TieneProrra", TieneProrra},
        {"dia_tiporecti", Tiporecti},
        {"dia_fecharecti", fechaDeTexto(FechaRecti)},
        {"dia_BaseRect", BaseRect},
        {"dia_CuotaRect", CuotaRect},
        {"dia_RecargoRect", RecargoRect},
        {"Dia_TipoFac", Tipofact},
        {"Dia_ClRegEsp", ClRegEspecial},
        {"Dia_SinIden", SinIden},
        {"Dia_ClRegEsp1", ClRegEspecial1},
        {"Dia_ClRegEsp2", ClRegEspecial2},
        {"Dia_DesgloseTO", DesgloseTO},
        {"dia_cpaBU", CompraBienUsado},
        {"Dia_BaseSI", R(Basesi)},
        {"Dia_IvaSI", PorcenSI},
        {"Dia_CuotaSI", CuotaSi},
        {"Dia_ImpRecSI", CuoRecSI},
        {"Dia_AptdoIva", AptdoIVA},
        {"Dia_Tipo0", std::int64_t{Tipo0}},
        {"Dia_DescSII", DescripSII},
        {"Dia_FecRegCont", nuloAFecha(FecRegCont)},
        {"dia_EmitTerc", EmitTerc},
        {"dia_Art72_61", Art72_61},
        {"Dia_RefExterna", RefExterna},
    };
    if (conDeduccion) fiscales.emplace_back("Dia_FecDeduccion", nuloAFecha(FecDeduccion));

    std::optional<db::TransactionScope> tx;
    if (alcancePropio) tx.emplace();
    if (Anadir) {
        Asto = RegCie == "A" ? 1 : DameNuevoAsiento(false);
        Columnas cols = {
            {"dia_asien", Asto},           {"dia_fecha", Fecha},           {"dia_cen", Centro},
            {"dia_D_H", DameDebeHaber()},  {"dia_t_dia", DameTipoAsiento()}, {"dia_lin", Lin},
            {"dia_ven", NumVen},           {"dia_amor", NumAmor},          {"ejer", ejer},
            {"dia_caja", std::string("N")}, {"cierrei", nuloAFecha(CierreI)}, {"dia_TipoFic", TipoFic},
            {"dia_Marca", Marca},          {"dia_NomFic", NomFic},         {"dia_RutaFic", RutaFic},
            {"Dia_EtdoSII", EstadoSII},    {"Dia_EtdoSIICobroMet", EstadoSIICobroMet},
        };
        cols.insert(cols.end(), fiscales.begin(), fiscales.end());
        if (conciliaVacia) cols.emplace_back("dia_Concilia", std::string());
        Ejecuta(Insercion(cols), Valores(cols));
    } else {
        if (Fecha != FecAnt) GraFecAsto();
        if (Centro != CenAnt) GraCenAsto();
        // The rewrite keeps the letters as typed; the SII states, the date,
        // the centre and the attachment stay as stored.
        std::string sql = "UPDATE diario SET ";
        db::Params p;
        for (auto& [n, v] : fiscales) {
            if (n == "dia_intra") v = Intra;
            if (n == "dia_clop") v = ClaOpe;
            if (!p.empty()) sql += ", ";
            sql += n + " = ?";
            p.push_back(v);
        }
        sql += " WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?";
        p.insert(p.end(), {Asto, Lin, ejer});
        Ejecuta(sql, p);
    }
    if (tx) tx->commit();
    BIvaSeg = BaseIva;
}

// ---- fiscal data of an entry ----

void ClsDiario::CargaDatosFiscales()
{
    const bool conDeduccion = journal::EdicionConFechaDeduccion();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT * FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = ? AND dia_cuent = ?",
                          0, cadena(), {Asto, Lin, ejercicio(), Subcta});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return;
    }
    PaisNif = texto(rs, "dia_pais");
    CliNif = texto(rs, "dia_nif");
    Ndir = static_cast<int>(entero(rs, "ndir"));
    Factura = texto(rs, "dia_fact");
    BaseIva = numero(rs, "Dia_basei");
    PorIva = numero(rs, "dia_iva");
    Cl190 = texto(rs, "dia_cl190");
    Cl193 = texto(rs, "dia_cl193");
    SubClave = texto(rs, "dia_subcla");
    Tip193 = texto(rs, "dia_tip");
    ArrendLN = texto(rs, "dia_ArrendLN");
    GtoSS = numero(rs, "dia_gss");
    M347 = texto(rs, "dia_m347");
    PorRec = numero(rs, "dia_rec");
    CuoRec = numero(rs, "Dia_imprec");
    BInver = texto(rs, "dia_binver");
    Intra = utf8::mayusculas(texto(rs, "dia_intra"));
    Tiva = texto(rs, "dia_tiva");
    Cta_Cv = texto(rs, "dia_ctacv");
    CliProv = texto(rs, "dia_contra");
    AnotaCob = texto(rs, "dia_cv");
    CtaRet = texto(rs, "Dia_CtaR");
    PorRet = numero(rs, "Dia_ret");
    BaseRet = numero(rs, "dia_baser");
    CuoRet = numero(rs, "Dia_impret");
    CtaPago = texto(rs, "Dia_cpago");
    ClaOpe = texto(rs, "dia_clop");
    BaseFac = numero(rs, "dia_basef");
    CuoFac = numero(rs, "dia_cuotaf");
    FecExpe = fecha(rs, "dia_fecE");
    FecOpe = fecha(rs, "dia_fecO");
    BaseCoste = numero(rs, "dia_BaseC");
    FacRect = texto(rs, "dia_frect");
    NumFac = entero(rs, "dia_numf");
    PriFac = texto(rs, "dia_prif");
    UltFac = texto(rs, "dia_ultf");
    CtaGas = texto(rs, "dia_ctagas");
    Prorra = texto(rs, "dia_prorra");
    ProCla = texto(rs, "dia_ClaProrra");
    ProPor = numero(rs, "dia_PorProrra");
    Supli = numero(rs, "dia_supli");
    IntraOpe = texto(rs, "dia_intraope");
    IntraCla = texto(rs, "dia_intracla");
    IntraPai = texto(rs, "dia_intrapai");
    IntraPla = static_cast<int>(entero(rs, "dia_intrapla"));
    IntraDes = texto(rs, "dia_intrades");
    IntraDoc = texto(rs, "dia_intradoc");
    Efectivo = texto(rs, "dia_Efect");
    VarCtas = texto(rs, "dia_Punt");
    EjerEfec = static_cast<int>(entero(rs, "Dia_EjerEfect"));
    RegulIva = texto(rs, "dia_lg");
    CierreI = fecha(rs, "cierrei");
    RefCat = texto(rs, "dia_RefCat");
    if (RefCat == "0") RefCat.clear();
    CriCP = texto(rs, "dia_CriCP") == "Z" ? "Z" : "";
    TieneProrra = texto(rs, "dia_TieneProrra") == "S" ? "S" : "N";
    ConcAcre = texto(rs, "dia_ConcAcre");
    Tipofact = texto(rs, "Dia_TipoFac");
    ClRegEspecial = texto(rs, "Dia_ClRegEsp");
    ClRegEspecial1 = texto(rs, "Dia_ClRegEsp1");
    ClRegEspecial2 = texto(rs, "Dia_ClRegEsp2");
    Tiporecti = texto(rs, "dia_tiporecti");
    FechaRecti = textoDeFecha(fecha(rs, "dia_fecharecti"));
    DesgloseTO = texto(rs, "Dia_DesgloseTO");
    BaseRect = numero(rs, "dia_BaseRect");
    CuotaRect = numero(rs, "dia_CuotaRect");
    RecargoRect = numero(rs, "dia_RecargoRect");
    CompraBienUsado = numero(rs, "dia_cpaBU");
    Basesi = numero(rs, "Dia_BaseSI");
    PorcenSI = numero(rs, "Dia_IvaSI");
    CuotaSi = numero(rs, "Dia_CuotaSI");
    CuoRecSI = numero(rs, "Dia_ImpRecSI");
    AptdoIVA = entero(rs, "Dia_AptdoIva");
    EstadoSII = texto(rs, "Dia_EtdoSII");
    SinIden = texto(rs, "Dia_SinIden");
    EstadoSIICobroMet = texto(rs, "Dia_EtdoSIICobroMet");
    RefExterna = texto(rs, "Dia_RefExterna");
    Tipo0 = static_cast<int>(entero(rs, "Dia_Tipo0"));
    DescripSII = texto(rs, "Dia_DescSII");
    FecRegCont = fecha(rs, "Dia_FecRegCont");
    EmitTerc = texto(rs, "dia_EmitTerc");
    Art72_61 = texto(rs, "dia_Art72_61");
    if (conDeduccion) FecDeduccion = fecha(rs, "Dia_FecDeduccion");
    ModSQL::CierraRecordset(rs);
}

namespace {
constexpr const char* kLineasFiscales =
    " FROM diario WHERE dia_asien = ? AND ejer = ? AND (dia_cuent LIKE '472%' OR dia_cuent LIKE '477%' "
    "OR dia_cuent LIKE '4751%') AND dia_fact IS NOT NULL AND dia_fact <> ''";
}

bool ClsDiario::VariosNifFiscales()
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, std::string("SELECT dia_nif") + kLineasFiscales + " GROUP BY dia_nif", 0, cadena(),
                          {Asto, ejercicio()});
    int grupos = 0;
    for (; !rs.eof() && grupos < 2; rs.moveNext()) ++grupos;
    ModSQL::CierraRecordset(rs);
    return grupos >= 2;
}

void ClsDiario::CambiaDatosFiscales() { EscribeCambioFiscal(PreguntaCambioFiscal()); }

std::vector<std::int64_t> ClsDiario::PreguntaCambioFiscal()
{
    std::vector<std::int64_t> cambiar;
    if (!PregCambFisc) return cambiar;
    struct Linea {
        std::string pais, nif;
        std::int64_t lin = 0;
    };
    std::vector<Linea> lineas;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, std::string("SELECT dia_pais, dia_nif, dia_lin") + kLineasFiscales + " ORDER BY dia_lin",
                          0, cadena(), {Asto, ejercicio()});
    for (; !rs.eof(); rs.moveNext())
        lineas.push_back({texto(rs, "dia_pais"), texto(rs, "dia_nif"), entero(rs, "dia_lin")});
    ModSQL::CierraRecordset(rs);
    if (lineas.empty()) return cambiar;

    // Every question first; the lines change afterwards, together.
    if (VariosNifFiscales() &&
        postingUi().Pregunta("El Asiento posee más de un apunte con Datos Fiscales \n"
                             "¿Desea modificar los Datos Fiscales de todos los apuntes? ",
                             68, "") != 6)
        return cambiar;
    for (const auto& l : lineas) {
        if (l.pais == PaisNif && l.nif == CliNif) continue;
        if (postingUi().Pregunta("¿Desea cambiar los datos fiscales del NIF: \n    " + l.pais + " - " + l.nif +
                                     "\npor el Nif: \n    " + PaisNif + " - " + CliNif,
                                 68, "") == 6)
            cambiar.push_back(l.lin);
    }
    if (empieza(Subcta, "47")) cambiar.clear();
    return cambiar;
}

void ClsDiario::EscribeCambioFiscal(const std::vector<std::int64_t>& lineas)
{
    if (lineas.empty()) return;
    db::TransactionScope tx;
    for (const auto lin : lineas)
        Ejecuta("UPDATE diario SET dia_contra = ?, dia_nif = ?, ndir = ?, dia_pais = ? "
                "WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                {Subcta, CliNif, std::int64_t{Ndir}, PaisNif, Asto, lin, ejercicio()});
    tx.commit();
}

// ---- entry attribute updates ----

int ClsDiario::DameDiaPago(const std::string& subcta, const std::string& NConnDia)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT May_DiaP FROM Mayor WHERE May_Cuenta = ?", 0, NConnDia, {subcta});
    const int dia = rs.eof() ? 0 : static_cast<int>(entero(rs, "May_DiaP"));
    ModSQL::CierraRecordset(rs);
    return dia;
}

void ClsDiario::ActualizaConciliacion(std::int64_t asiento, const std::string& marca)
{
    // Clearing leaves alone the lines that hold no mark: on PostgreSQL every
    // rewritten row is a new row version, and a blank-padded column cannot
    // tell an empty mark from a blank one, so skipping them changes nothing.
    if (marca.empty() && db::Connection(cadena()).backend() == db::Backend::Postgres)
        Ejecuta("UPDATE diario SET dia_Concilia = ? WHERE dia_asien = ? AND ejer = ? "
                "AND (dia_Concilia IS NULL OR dia_Concilia <> ?)",
                {marca, asiento, ejercicio(), marca});
    else
        Ejecuta("UPDATE diario SET dia_Concilia = ? WHERE dia_asien = ? AND ejer = ?", {marca, asiento, ejercicio()});
}

void ClsDiario::ActualizaClaveOperacion(const std::string& clave, const std::string& prefijo)
{
    if (clave != "C") return;
    if (prefijo.empty())
        Ejecuta("UPDATE diario SET dia_clop = 'C' WHERE dia_asien = ? AND ejer = ? AND "
                "(dia_cuent LIKE '477%' OR dia_cuent LIKE '472%')",
                {Asto, ejercicio()});
    else
        Ejecuta("UPDATE diario SET dia_clop = 'C' WHERE dia_asien = ? AND ejer = ? AND SUBSTR(dia_cuent, 1, 3) = ?",
                {Asto, ejercicio(), prefijo});
}

void ClsDiario::ActualizaValorIntra(const std::string& letra, std::int64_t asiento, int mEjer)
{
    if (letra != "I") return;
    Ejecuta("UPDATE diario SET dia_intra = 'I' WHERE dia_asien = ? AND ejer = ?", {asiento, std::int64_t{mEjer}});
}

void ClsDiario::ActualizaValorCriCP(const std::string& estado, std::int64_t asiento, int mEjer, std::int64_t numVen,
                                    const std::string& cartera)
{
    db::TransactionScope tx;
    Ejecuta("UPDATE diario SET dia_CriCP = ? WHERE dia_asien = ? AND ejer = ?", {estado, asiento, std::int64_t{mEjer}});
    // Instalments without a latest accrual date get the last day of the
    // year after the invoice's, as new cash-criterion due dates do.
    const db::Date limite = db::Date::ymd(Fecha.year + 1, 12, 31);
    Ejecuta("UPDATE vencim SET Ven_CriCP = 'Z', Ven_FecMax = CASE WHEN Ven_FecMax IS NULL OR Ven_FecMax < ? "
            "THEN ? ELSE Ven_FecMax END WHERE Ven_num = ? AND Ven_eje = ? AND Ven_Carte = ?",
            {db::Date::ymd(1901, 1, 1), limite, numVen, ejercicio(), cartera});
    tx.commit();
}

void ClsDiario::AdjuntaFichero(const std::string& RFic, const std::string& Nfic, const std::string& Tfic,
                               std::int64_t asiento, int mEjer)
{
    Ejecuta("UPDATE diario SET dia_TipoFic = ?, dia_NomFic = ?, dia_RutaFic = ? WHERE dia_asien = ? AND ejer = ?",
            {Tfic, Nfic, RFic, asiento, std::int64_t{mEjer}});
}

// ---- cash collections ----

void ClsDiario::MarcarEfectivo(std::int64_t asiento, std::int64_t, bool efectivo, int ejerEfec)
{
    const std::int64_t ano = ejerEfec == 0 ? ejercicio() : ejerEfec;
    Ejecuta("UPDATE diario SET dia_Efect = ?, Dia_EjerEfect = ? WHERE dia_asien = ? AND ejer = ?",
            {efectivo ? std::string("S") : std::string(), ano, asiento, ejercicio()});
}

namespace {
constexpr const char* kLineaPersonal =
    " FROM diario WHERE dia_asien = ? AND ejer = ? AND (dia_cuent LIKE '43%' OR dia_cuent LIKE '44%')";
}

int ClsDiario::DameEjerEfecAnt(std::int64_t asiento)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, std::string("SELECT Dia_EjerEfect") + kLineaPersonal + " AND dia_Efect = 'S'", 0,
                          cadena(), {asiento, ejercicio()});
    const int ano = rs.eof() ? 0 : static_cast<int>(entero(rs, "Dia_EjerEfect"));
    ModSQL::CierraRecordset(rs);
    return ano;
}

std::string ClsDiario::DameCobEfec(std::int64_t asiento)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, std::string("SELECT dia_Efect") + kLineaPersonal, 0, cadena(), {asiento, ejercicio()});
    const std::string marca = (!rs.eof() && texto(rs, "dia_Efect") == "S") ? "S" : "N";
    ModSQL::CierraRecordset(rs);
    return marca;
}

// ---- entry checks, locks and attachments ----

bool ClsDiario::ExisteAsiento()
{
    return ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE dia_asien = ? AND ejer = ?", cadena(),
                                {Asto, ejercicio()});
}

void ClsDiario::BloquearFactura()
{
    ModSQL::EjecutaSql("UPDATE diario SET Dia_BloqueoFac = 'S' WHERE dia_asien = ? AND ejer = ?", cadena(), false,
                       {Asto, ejercicio()});
}

// A line without VAT type is not of type 5: it stays in the query.
std::string ClsDiario::ExcluirIVA5() { return " And NOT (Left(dia_cuent,3)='472' And coalesce(Dia_TIVA,'')='5') "; }

void ClsDiario::DameValoresFicherosAdjuntos()
{
    if (Asto <= 0) return;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT dia_NomFic, dia_TipoFic, dia_RutaFic FROM diario WHERE dia_asien = ? AND ejer = ?",
                          0, cadena(), {Asto, ejercicio()});
    if (!rs.eof()) {
        NomFic = texto(rs, "dia_NomFic");
        TipoFic = texto(rs, "dia_TipoFic");
        RutaFic = texto(rs, "dia_RutaFic");
    }
    ModSQL::CierraRecordset(rs);
}

void ClsDiario::Gra_RefCat(const std::string& subcta)
{
    try {
        Ejecuta("UPDATE Mayor SET May_RefCat = ? WHERE May_Cuenta = ? AND (May_RefCat IS NULL OR May_RefCat = '')",
                {RefCat, subcta});
    } catch (const db::DbError&) {
        // Shown already; the reference is a convenience of the subaccount.
    }
}

// ---- VAT-return box of a year ----

void ClsDiario::RellenaApartadoIVA()
{
    const std::int64_t ejer = ejercicio();
    db::RowSet rs;
    ModSQL::AbreRecordset(
        rs,
        "SELECT dia_asien, dia_lin, dia_cuent, dia_fact, Dia_basei, dia_iva, dia_intra, dia_CriCP, Dia_imprec, "
        "Dia_haber, Dia_debe, Dia_TipoFac, Dia_ClRegEsp, Dia_ClRegEsp1, Dia_ClRegEsp2, dia_tiporecti, "
        "dia_fecharecti, dia_BaseRect, dia_CuotaRect, dia_RecargoRect, Dia_DesgloseTO, dia_cpaBU, Dia_BaseSI, "
        "Dia_IvaSI, Dia_CuotaSI, Dia_ImpRecSI, Dia_AptdoIva, dia_lg, dia_tiva, dia_binver, dia_clop, dia_fecha, "
        "Dia_Tipo0 FROM diario WHERE ejer = ? AND (dia_cuent LIKE '477%' OR dia_cuent LIKE '472%') "
        "AND dia_lg <> 'S' AND (Dia_AptdoIva IS NULL OR Dia_AptdoIva = 0)",
        0, cadena(), {ejer});
    // All boxes in one transaction, each through the same prepared statement.
    db::TransactionScope tx;
    db::Connection c(cadena());
    const std::string actualiza = "UPDATE diario SET Dia_AptdoIva = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?";
    for (; !rs.eof(); rs.moveNext()) {
        int k = 0; // columns by position: a year has hundreds of thousands of VAT lines
        Asto = entero(rs, k++);
        Lin = entero(rs, k++);
        Subcta = texto(rs, k++);
        Factura = texto(rs, k++);
        BaseIva = numero(rs, k++);
        PorIva = numero(rs, k++);
        Intra = texto(rs, k++);
        CriCP = texto(rs, k++) == "Z" ? "Z" : "";
        CuoRec = numero(rs, k++);
        Haber = numero(rs, k++);
        Debe = numero(rs, k++);
        Tipofact = texto(rs, k++);
        ClRegEspecial = texto(rs, k++);
        ClRegEspecial1 = texto(rs, k++);
        ClRegEspecial2 = texto(rs, k++);
        Tiporecti = texto(rs, k++);
        FechaRecti = textoDeFecha(fecha(rs, k++));
        BaseRect = numero(rs, k++);
        CuotaRect = numero(rs, k++);
        RecargoRect = numero(rs, k++);
        DesgloseTO = texto(rs, k++);
        CompraBienUsado = numero(rs, k++);
        Basesi = numero(rs, k++);
        PorcenSI = numero(rs, k++);
        CuotaSi = numero(rs, k++);
        CuoRecSI = numero(rs, k++);
        AptdoIVA = entero(rs, k++);
        RegulIva = texto(rs, k++);
        Tiva = texto(rs, k++);
        BInver = texto(rs, k++);
        ClaOpe = texto(rs, k++);
        Fecha = fecha(rs, k++);
        Tipo0 = static_cast<int>(entero(rs, k++));
        AsignaApartadoIva();
        try {
            c.execute(actualiza, {AptdoIVA, Asto, Lin, ejer});
        } catch (const db::DbError& e) {
            ModSQL::ReportaError(e.number(), e.message(), e.sql());
            throw;
        }
    }
    ModSQL::CierraRecordset(rs);
    tx.commit();
}

} // namespace kovra
