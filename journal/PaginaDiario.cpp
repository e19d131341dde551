#include "journal/PaginaDiario.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/os/Text.h"

#include <algorithm>

namespace kovra::journal {
namespace {

using db::Date;
using db::Params;
using db::RowSet;
using db::Value;

constexpr int kBloque = 50;
constexpr int kMedio = 25;
constexpr int kNuevos = 12;

Value ano() { return Value{std::int64_t{ComunC::AnoActual()}}; }

std::string cap(const std::string& s) { return os::upperCase(s); }

// The 38 columns of the row array, in their order; dia_ano is computed from
// the date when the row is read.
const char* const kColumnas =
    "diario.dia_asien, diario.dia_fecha, diario.dia_cuent, diario.dia_debe, diario.dia_haber, "
    "%MARCA%, diario.dia_cen, diario.dia_descr, diario.Dia_TipoFic, diario.dia_lin, diario.dia_t_dia, "
    "diario.dia_ven, diario.dia_amor, diario.dia_pais, diario.dia_ctacv, diario.cierrei, diario.dia_cl190, "
    "diario.dia_intra, diario.dia_lg, diario.Dia_Contra, diario.Dia_Caja, diario.Dia_NomFic, diario.Dia_BaseR, "
    "diario.Dia_Ret, diario.Dia_RutaFic, diario.dia_ClaProrra, diario.dia_PorProrra, diario.Dia_CriCP, "
    "diario.Dia_Prorra, diario.Dia_TieneProrra, diario.Dia_NumDoc, diario.dia_clregesp, diario.Dia_EtdoSII, "
    "diario.Dia_EtdoSIICobroMet, diario.Dia_Clop, diario.Dia_DescSII, diario.Dia_Tipo0";

std::string columnas(bool conNotas)
{
    std::string s = kColumnas;
    const std::string marca =
        conNotas ? "CASE WHEN (diario.dia_marca IS NULL OR diario.dia_marca = '') AND MNotas.Apte IS NOT NULL "
                   "THEN '*' ELSE diario.dia_marca END AS dia_marca"
                 : "diario.dia_marca";
    s.replace(s.find("%MARCA%"), 7, marca);
    return s;
}

// The entries with a note of the open company and year.
std::string uneNotas(Params& p)
{
    p.push_back(ano());
    p.push_back(Value{std::to_string(CodEmpresa)});
    return " LEFT OUTER JOIN (SELECT DISTINCT apte FROM Varnel.Notas WHERE apli = 'C' AND apte > 0 AND Ejer = ? "
           "AND Emp = ? AND (Aux IS NULL OR Aux = '')) MNotas ON diario.dia_asien = MNotas.Apte ";
}

// Lines on a VAT account whose VAT type is 5 are left out of most loads.
std::string exclusionTipo5(const db::Dialect& d)
{
    return " AND NOT (" + d.left("diario.dia_cuent", "3") + " IN ('472', '477') AND " +
           d.castToBigInt("coalesce(nullif(diario.dia_tiva, ''), '0')") + " = 5)";
}

std::string listaEnteros(const std::vector<std::int32_t>& v)
{
    std::string s;
    for (std::int32_t n : v) {
        if (!s.empty()) s += ",";
        s += std::to_string(n);
    }
    return s;
}

std::string texto(const RowSet& rs, int i) { return rs.isNull(rs.field(i).name) ? std::string() : rs.text(i); }

} // namespace

Value JournalRow::columna(int n) const
{
    switch (n) {
    case ColAsien: return Value{std::int64_t{dia_asien}};
    case ColFecha: return Value{dia_fecha};
    case ColAno: return Value{std::int64_t{dia_ano}};
    case ColCuent: return Value{dia_cuent};
    case ColDebe: return Value{dia_debe};
    case ColHaber: return Value{dia_haber};
    case ColMarca: return Value{dia_marca};
    case ColCen: return Value{dia_cen};
    case ColDescr: return Value{dia_descr};
    case ColTipoFic: return Value{Dia_TipoFic};
    case ColLin: return Value{std::int64_t{dia_lin}};
    case ColTDia: return Value{dia_t_dia};
    case ColVen: return Value{std::int64_t{dia_ven}};
    case ColAmor: return Value{std::int64_t{dia_amor}};
    case ColPais: return Value{dia_pais};
    case ColCtacv: return Value{dia_ctacv};
    case ColCierrei: return Value{cierrei};
    case ColCl190: return Value{dia_cl190};
    case ColIntra: return Value{dia_intra};
    case ColLg: return Value{dia_lg};
    case ColContra: return Value{Dia_Contra};
    case ColCaja: return Value{Dia_Caja};
    case ColNomFic: return Value{Dia_NomFic};
    case ColBaseR: return Value{Dia_BaseR};
    case ColRet: return Value{Dia_Ret};
    case ColRutaFic: return Value{Dia_RutaFic};
    case ColClaProrra: return Value{dia_ClaProrra};
    case ColPorProrra: return Value{dia_PorProrra};
    case ColCriCP: return Value{Dia_CriCP};
    case ColProrra: return Value{Dia_Prorra};
    case ColTieneProrra: return Value{Dia_TieneProrra};
    case ColNumDoc: return Value{Dia_NumDoc};
    case ColClRegEsp: return Value{dia_clregesp};
    case ColEtdoSII: return Value{Dia_EtdoSII};
    case ColEtdoSIICobroMet: return Value{Dia_EtdoSIICobroMet};
    case ColClop: return Value{Dia_Clop};
    case ColDescSII: return Value{Dia_DescSII};
    case ColTipo0: return Value{std::int64_t{Dia_Tipo0}};
    default: return Value{};
    }
}

CargaDiario::CargaDiario(std::string conexion) : nconn(std::move(conexion)) {}

std::string CargaDiario::DameAsientos(const std::string& sql, const Params& parametros)
{
    return listaEnteros(asientos(db::SqlText{sql, parametros}));
}

std::vector<std::int32_t> CargaDiario::asientos(const db::SqlText& consulta)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, consulta.sql, 0, nconn, consulta.params);
    std::vector<std::int32_t> v;
    for (; !rs.eof(); rs.moveNext()) v.push_back(static_cast<std::int32_t>(rs.integer("dia_asien")));
    ModSQL::CierraRecordset(rs);
    return v;
}

void CargaDiario::cargaFilas(const std::vector<std::int32_t>& lista, bool excluirTipo5, OrdenFilas orden,
                             const std::string& extra, const Params& extraParametros)
{
    const db::Dialect& d = db::Connection(nconn).dialect();
    Params p;
    const bool conNotas = orden != OrdenFilas::NumeroSinNotas;
    std::string sql = "SELECT " + columnas(conNotas) + " FROM diario";
    if (conNotas) sql += uneNotas(p);
    sql += " WHERE diario.ejer = ?";
    p.push_back(ano());
    if (excluirTipo5) sql += exclusionTipo5(d);
    // The entry numbers come from the database as integers: they enter the
    // text as digits, never as anything else.
    if (!lista.empty()) sql += " AND diario.dia_asien IN (" + listaEnteros(lista) + ")";
    sql += extra;
    p.insert(p.end(), extraParametros.begin(), extraParametros.end());
    switch (orden) {
    case OrdenFilas::Fecha: sql += " ORDER BY diario.dia_fecha, diario.dia_asien, diario.dia_lin"; break;
    case OrdenFilas::Numero:
    case OrdenFilas::NumeroSinNotas: sql += " ORDER BY diario.dia_asien, diario.dia_lin"; break;
    case OrdenFilas::Linea: sql += " ORDER BY diario.dia_lin"; break;
    }
    RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, nconn, p);
    std::vector<JournalRow> filas;
    filas.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, rs.recordCount())));
    bool banda = false;
    std::int32_t ultimo = 0;
    for (; !rs.eof(); rs.moveNext()) {
        JournalRow f;
        int i = 0;
        f.dia_asien = static_cast<std::int32_t>(rs.integer(i++));
        f.dia_fecha = rs.isNull("dia_fecha") ? Date::emptyDate() : rs.date(i);
        ++i;
        f.dia_ano = f.dia_fecha == Date::emptyDate() ? 0 : f.dia_fecha.year;
        f.dia_cuent = texto(rs, i++);
        f.dia_debe = rs.number(i++);
        f.dia_haber = rs.number(i++);
        f.dia_marca = texto(rs, i++);
        f.dia_cen = texto(rs, i++);
        f.dia_descr = texto(rs, i++);
        f.Dia_TipoFic = texto(rs, i++);
        f.dia_lin = static_cast<std::int32_t>(rs.integer(i++));
        f.dia_t_dia = texto(rs, i++);
        f.dia_ven = static_cast<std::int32_t>(rs.integer(i++));
        f.dia_amor = static_cast<std::int32_t>(rs.integer(i++));
        f.dia_pais = texto(rs, i++);
        f.dia_ctacv = texto(rs, i++);
        f.cierrei = rs.isNull(rs.field(i).name) ? Date::emptyDate() : rs.date(i);
        ++i;
        f.dia_cl190 = texto(rs, i++);
        f.dia_intra = texto(rs, i++);
        f.dia_lg = texto(rs, i++);
        f.Dia_Contra = texto(rs, i++);
        f.Dia_Caja = texto(rs, i++);
        f.Dia_NomFic = texto(rs, i++);
        f.Dia_BaseR = rs.number(i++);
        f.Dia_Ret = rs.number(i++);
        f.Dia_RutaFic = texto(rs, i++);
        f.dia_ClaProrra = texto(rs, i++);
        f.dia_PorProrra = rs.number(i++);
        f.Dia_CriCP = texto(rs, i++);
        f.Dia_Prorra = texto(rs, i++);
        f.Dia_TieneProrra = texto(rs, i++);
        f.Dia_NumDoc = texto(rs, i++);
        f.dia_clregesp = texto(rs, i++);
        f.Dia_EtdoSII = texto(rs, i++);
        f.Dia_EtdoSIICobroMet = texto(rs, i++);
        f.Dia_Clop = texto(rs, i++);
        f.Dia_DescSII = texto(rs, i++);
        f.Dia_Tipo0 = static_cast<std::int32_t>(rs.integer(i++));
        // One band per entry, alternating from the top of the block.
        if (filas.empty() || f.dia_asien != ultimo) {
            banda = !banda;
            ultimo = f.dia_asien;
        }
        f.bandaAlterna = banda;
        filas.push_back(std::move(f));
    }
    ModSQL::CierraRecordset(rs);
    tb_ = std::move(filas);
    if (vista_) vista_->Rebind();
}

void CargaDiario::cargaDe(const db::SqlText& primera, const db::SqlText* segunda, bool excluirTipo5, OrdenFilas orden)
{
    std::vector<std::int32_t> lista = asientos(primera);
    if (segunda) {
        const std::vector<std::int32_t> mas = asientos(*segunda);
        lista.insert(lista.end(), mas.begin(), mas.end());
    }
    cargaFilas(lista, excluirTipo5, orden);
}

namespace {

struct Consultas {
    const db::Dialect& d;
    std::string porFecha(const std::string& condicion, bool descendente, int n) const
    {
        const std::string dir = descendente ? " DESC" : "";
        return "SELECT dia_asien FROM diario WHERE ejer = ?" + condicion +
               " GROUP BY dia_fecha, dia_asien ORDER BY dia_fecha" + dir + ", dia_asien" + dir + d.limit(n);
    }
    std::string porNumero(const std::string& condicion, bool descendente, int n) const
    {
        return "SELECT dia_asien FROM diario WHERE ejer = ?" + condicion + " GROUP BY dia_asien ORDER BY dia_asien" +
               (descendente ? " DESC" : "") + d.limit(n);
    }
};

// Each condition starts with the date range it implies, so that the year's
// lines by date are read as one index range from the given date on.
const char* const kSiguienteFecha = " AND dia_fecha >= ? AND ((dia_fecha >= ? AND dia_asien > ?) OR dia_fecha > ?)";
const char* const kAnteriorFecha = " AND dia_fecha <= ? AND ((dia_fecha = ? AND dia_asien < ?) OR dia_fecha < ?)";
const char* const kHastaFecha = " AND dia_fecha <= ? AND ((dia_fecha = ? AND dia_asien <= ?) OR dia_fecha < ?)";

Params fechaAsto(const Date& f, std::int32_t a)
{
    return {ano(), Value{f}, Value{f}, Value{std::int64_t{a}}, Value{f}};
}

} // namespace

void CargaDiario::CargaDiaInicial()
{
    Consultas q{db::Connection(nconn).dialect()};
    cargaDe({q.porFecha("", true, kBloque), {ano()}}, nullptr, true, OrdenFilas::Fecha);
}

void CargaDiario::CargarBloque(const Date& fec, std::int32_t asto, bool anterior)
{
    Consultas q{db::Connection(nconn).dialect()};
    if (cap(Orden) == "FECHA") {
        if (anterior)
            cargaDe({q.porFecha(kAnteriorFecha, true, kBloque), fechaAsto(fec, asto)}, nullptr, true, OrdenFilas::Fecha);
        else // the next block by date shows the VAT-type-5 lines too
            cargaDe({q.porFecha(kSiguienteFecha, false, kBloque), fechaAsto(fec, asto)}, nullptr, false,
                    OrdenFilas::Fecha);
    } else {
        const Params p{ano(), Value{std::int64_t{asto}}};
        cargaDe({q.porNumero(anterior ? " AND dia_asien < ?" : " AND dia_asien > ?", anterior, kBloque), p}, nullptr,
                true, OrdenFilas::Numero);
    }
}

void CargaDiario::CargaDiaNuevo(std::int32_t astoN)
{
    if (astoN < 0) {
        Consultas q{db::Connection(nconn).dialect()};
        cargaDe({q.porNumero("", true, kNuevos), {ano()}}, nullptr, true, OrdenFilas::NumeroSinNotas);
        return;
    }
    cargaFilas({}, true, OrdenFilas::Linea, " AND diario.dia_asien = ?", {Value{std::int64_t{astoN}}});
}

void CargaDiario::CargaDiaMedio(const Date& fec, std::int32_t asto)
{
    Consultas q{db::Connection(nconn).dialect()};
    const db::SqlText antes{q.porFecha(kHastaFecha, true, kMedio), fechaAsto(fec, asto)};
    const db::SqlText despues{q.porFecha(kSiguienteFecha, false, kMedio), fechaAsto(fec, asto)};
    cargaDe(antes, &despues, true, OrdenFilas::Fecha);
}

void CargaDiario::CargaDiaPosAsto(std::int32_t asto)
{
    Consultas q{db::Connection(nconn).dialect()};
    const Params p{ano(), Value{std::int64_t{asto}}};
    const db::SqlText antes{q.porNumero(" AND dia_asien <= ?", true, kMedio), p};
    const db::SqlText despues{q.porNumero(" AND dia_asien > ?", false, kMedio), p};
    cargaDe(antes, &despues, true, OrdenFilas::Numero);
}

void CargaDiario::CargaDiaAstoAct(std::int32_t asto, std::int32_t lin, const Date& fec, bool carga)
{
    if (carga) {
        cargaFilas({}, false, OrdenFilas::Linea, " AND diario.dia_asien = ?", {Value{std::int64_t{asto}}});
        int fila = -1;
        for (std::size_t i = 0; i < tb_.size(); ++i)
            if (tb_[i].dia_lin == lin) {
                fila = static_cast<int>(i);
                break;
            }
        ponFila(fila);
        return;
    }
    CargaDiaMedio(fec, asto);
    Date vacia = Date::emptyDate();
    PosicionArray(asto, lin, vacia, true, false, {});
}

bool CargaDiario::HayMasDatos(bool anterior, const Date& fec, std::int32_t asto)
{
    Consultas q{db::Connection(nconn).dialect()};
    std::string sql;
    Params p;
    if (cap(Orden) == "FECHA") {
        sql = "SELECT dia_asien FROM diario WHERE ejer = ?" + std::string(anterior ? kAnteriorFecha : kSiguienteFecha) +
              " GROUP BY dia_fecha, dia_asien ORDER BY dia_fecha" + (anterior ? " DESC" : "") + ", dia_asien" +
              (anterior ? " DESC" : "") + q.d.limit(1);
        p = fechaAsto(fec, asto);
    } else {
        sql = q.porNumero(anterior ? " AND dia_asien < ?" : " AND dia_asien > ?", anterior, 1);
        p = {ano(), Value{std::int64_t{asto}}};
    }
    return ModSQL::ExistenDatos(sql, nconn, p);
}

void CargaDiario::ponFila(int fila)
{
    if (vista_) vista_->PonFilaActual(fila);
}

std::int32_t CargaDiario::PosicionArray(std::int32_t& asto, std::int32_t linea, Date& fecha, bool primera, bool buscar,
                                        const std::string& mCta)
{
    if (tb_.empty()) return 0;
    int fila = -1;
    for (std::size_t i = 0; i < tb_.size(); ++i)
        if (buscar ? tb_[i].dia_asien >= asto : tb_[i].dia_asien == asto) {
            fila = static_cast<int>(i);
            break;
        }
    if (fila >= 0 && linea != 0) {
        int f = -1;
        for (std::size_t i = static_cast<std::size_t>(fila); i < tb_.size(); ++i)
            if (tb_[i].dia_lin == linea) {
                f = static_cast<int>(i);
                break;
            }
        fila = f;
    } else if (fila >= 0 && !mCta.empty()) {
        int f = -1;
        for (std::size_t i = static_cast<std::size_t>(fila); i < tb_.size(); ++i)
            if (tb_[i].dia_cuent == mCta) {
                f = static_cast<int>(i);
                break;
            }
        fila = f;
    }
    if (fila < 0) {
        if (fecha == Date::emptyDate()) {
            const db::Dialect& d = db::Connection(nconn).dialect();
            RowSet rs;
            ModSQL::AbreRecordset(rs,
                                  std::string("SELECT dia_fecha, dia_asien FROM diario WHERE ejer = ? AND dia_asien ") +
                                      (buscar ? ">=" : "=") + " ? ORDER BY dia_asien, dia_lin" + d.limit(1),
                                  0, nconn, {ano(), Value{std::int64_t{asto}}});
            if (!rs.eof()) {
                asto = static_cast<std::int32_t>(rs.integer("dia_asien"));
                fecha = rs.isNull("dia_fecha") ? Date::emptyDate() : rs.date("dia_fecha");
            }
            ModSQL::CierraRecordset(rs);
        }
        if (primera && !buscar) {
            CargaDiaMedio(fecha, asto);
            Date vacia = Date::emptyDate();
            std::int32_t a = asto;
            fila = PosicionArray(a, linea, vacia, false, false, linea == 0 ? mCta : std::string());
            // The inner call already settled the row (and its fallback).
            return fila;
        }
        if (!buscar) CargaDiaInicial();
        fila = tb_.empty() ? -1 : static_cast<int>(tb_.size()) - 1;
        // An inner look-up of the positioning that found nothing tells its
        // caller by the same last row; the caller then sets it again.
    }
    ponFila(fila);
    if (vista_) vista_->FocoRejilla();
    return fila;
}

std::int32_t CargaDiario::PosicionArrayFec(const Date& fecha)
{
    int fila = -1;
    for (std::size_t i = 0; i < tb_.size(); ++i)
        if (tb_[i].dia_fecha == fecha) {
            fila = static_cast<int>(i);
            break;
        }
    if (fila < 0) fila = static_cast<int>(tb_.size()) - 1;
    ponFila(fila);
    if (vista_) vista_->FocoRejilla();
    return fila;
}

void CargaDiario::CargaDiaBorrar(std::int32_t asto, const Date& fecha)
{
    // Both look-ups stay in the open year: an entry number of another year
    // held in the same database would put the grid on an unrelated entry.
    const db::Dialect& d = db::Connection(nconn).dialect();
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dia_asien FROM diario WHERE ejer = ? AND dia_asien >= ? AND dia_fecha = ? "
                          "ORDER BY dia_asien" +
                              d.limit(1),
                          0, nconn, {ano(), Value{std::int64_t{asto}}, Value{fecha}});
    std::int64_t siguiente = rs.eof() ? 0 : rs.integer("dia_asien");
    ModSQL::CierraRecordset(rs);
    if (siguiente == 0) {
        ModSQL::AbreRecordset(rs, "SELECT MIN(dia_asien) AS m FROM diario WHERE ejer = ? AND dia_fecha > ?", 0, nconn,
                              {ano(), Value{fecha}});
        siguiente = rs.eof() || rs.isNull("m") ? 0 : rs.integer("m");
        ModSQL::CierraRecordset(rs);
    }
    if (siguiente != 0) {
        std::int32_t a = static_cast<std::int32_t>(siguiente);
        Date vacia = Date::emptyDate();
        PosicionArray(a, 0, vacia, true, false, {});
    } else {
        CargaDiaInicial();
    }
}

void registraIndicesPaginas(db::SchemaRegistry& r)
{
    for (const auto* m : r.migrations(db::kCompanyPrefix))
        if (m->id == "010.003 diario paginas") return;
    r.addMigration(db::kCompanyPrefix,
                   {"010.003 diario paginas", "Índices del diario por fecha y de importes por subcuenta",
                    // Blocks by date and the edges of a block are index ranges;
                    // the year's and a subaccount's sums read the index alone.
                    {db::op::CreateIndex{"diario", {"ix_diario_ejer_fecha_asien", {"ejer", "dia_fecha", "dia_asien"}, false}},
                     db::op::CreateIndex{"diario",
                                         {"ix_diario_ejer_cuent_importes", {"ejer", "dia_cuent", "dia_debe", "dia_haber"}, false}}}});
}

TotalesDiario CalculaTotalesDiario(const std::string& nconn)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT SUM(dia_debe) AS debe, SUM(dia_haber) AS Haber FROM diario WHERE ejer = ?", 0,
                          nconn, {ano()});
    TotalesDiario t;
    if (!rs.eof()) {
        t.debe = rs.number("debe");
        t.haber = rs.number("Haber");
    }
    ModSQL::CierraRecordset(rs);
    return t;
}

} // namespace kovra::journal
