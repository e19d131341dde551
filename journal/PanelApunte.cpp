#include "journal/PanelApunte.h"

#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCMascaras.h"
#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"

namespace kovra::journal {
namespace {

bool empieza(const std::string& s, const char* prefijo) { return s.rfind(prefijo, 0) == 0; }

} // namespace

double DescuadreAsiento(const std::vector<JournalRow>& tb, std::int32_t asiento)
{
    double debe = 0, haber = 0;
    std::size_t i = 0;
    while (i < tb.size() && tb[i].dia_asien != asiento) ++i;
    for (; i < tb.size() && tb[i].dia_asien == asiento; ++i) {
        debe += tb[i].dia_debe;
        haber += tb[i].dia_haber;
    }
    return ZraRCom::Redondea(debe, 4) - ZraRCom::Redondea(haber, 4);
}

SaldoSubcuenta SaldoDeSubcuenta(const std::string& nconn, const std::string& cuenta)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT SUM(dia_debe) AS debe, SUM(dia_haber) AS haber FROM diario WHERE ejer = ? AND dia_cuent = ?",
                          0, nconn, {db::Value{std::int64_t{ComunC::AnoActual()}}, db::Value{cuenta}});
    SaldoSubcuenta s;
    if (!rs.eof()) {
        s.debe = rs.number("debe");
        s.haber = rs.number("haber");
    }
    ModSQL::CierraRecordset(rs);
    return s;
}

bool FacturaBloqueada(const std::string& nconn, std::int32_t asiento, int ejercicio)
{
    return ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE dia_asien = ? AND ejer = ? AND Dia_BloqueoFac = 'S'",
                                nconn, {db::Value{std::int64_t{asiento}}, db::Value{std::int64_t{ejercicio}}});
}

std::array<bool, NumEnlaces> EnlacesDeLinea(const std::string& nconn, const JournalRow& l, bool personal,
                                            bool enPeriodoSii)
{
    std::array<bool, NumEnlaces> e{};
    const std::string& g = l.dia_cuent;
    const std::string tres = g.substr(0, 3);
    e[EnlaceDatosRetencion] = empieza(g, "4751");
    e[EnlacePlazos] = (empieza(g, "4") && !empieza(g, "47")) || tres == "173" || tres == "174" || tres == "175" ||
                      tres == "523" || tres == "524" || tres == "525";
    e[EnlaceExtracto] = true;
    const bool ordinaria = l.dia_t_dia == "G";
    e[EnlaceDatosIva] = (empieza(g, "472") || empieza(g, "477")) && ordinaria;
    e[EnlaceFacturaGastos] = empieza(g, "472") && ordinaria;
    e[EnlaceFacturaIngresos] = empieza(g, "477") && ordinaria &&
                               (empieza(l.dia_ctacv, "7") || empieza(l.dia_ctacv, "555")) &&
                               !FacturaBloqueada(nconn, l.dia_asien, ComunC::AnoActual());
    if (enPeriodoSii && l.tieneCierreIva()) {
        e[EnlaceDatosRetencion] = false;
        e[EnlaceFacturaGastos] = false;
        e[EnlaceFacturaIngresos] = false;
    }
    e[EnlaceAdjunto] = personal;
    return e;
}

std::string IndicadorCriterioCaja(const JournalRow& l, const std::string& fechaCorta)
{
    std::string s = l.Dia_CriCP == "Z" ? "APUNTE EN RECC" : "";
    if (l.tieneCierreIva()) s += "    Cierre IVA: " + fechaCorta;
    return s;
}

RutaModificacion DecideModificacion(const JournalRow& l, bool prorrataVisible, bool desdeFactura, bool enPeriodoSii,
                                    LibrosFactura& libros)
{
    RutaModificacion r;
    const bool especial = l.Dia_CriCP == "Z" || prorrataVisible || l.dia_clregesp == "03" || l.Dia_EtdoSII == "A" ||
                          l.Dia_EtdoSIICobroMet == "K" || l.Dia_EtdoSIICobroMet == "M" || desdeFactura;
    if (!especial) {
        r.destino = enPeriodoSii && l.tieneCierreIva() ? RutaModificacion::CierreIva : RutaModificacion::LineaDiario;
        return r;
    }
    RutaModificacion reserva;
    reserva.avisoSoloDiario = desdeFactura;
    std::int32_t e = l.dia_asien;
    std::string k = libros.TipoLibro(e, l.dia_lin);
    if (k != "G" && k != "I" && k != "-1" && !k.empty() &&
        k.find_first_not_of("0123456789") == std::string::npos) {
        e = static_cast<std::int32_t>(std::stol(k));
        k = libros.TipoLibro(e, 0);
    }
    if (k != "G" && k != "I") return reserva;
    if (!libros.FacturaEncontrada(k, e)) return reserva;
    // The masks are tested on the current line's own entry; the cash
    // criterion and the margin scheme go to the screen regardless.
    if (l.Dia_CriCP != "Z" && l.dia_clregesp != "03" && !libros.EncajaPantalla(k, l.dia_asien)) return reserva;
    r.destino = k == "G" ? RutaModificacion::FacturaGastos : RutaModificacion::FacturaIngresos;
    r.asiento = e;
    return r;
}

} // namespace kovra::journal

namespace kovra::journal {

std::string LibrosFacturaEmpresa::TipoLibro(std::int32_t asiento, std::int32_t linea)
{
    return ComunKovUfe::DameTipoLibroAsiento(asiento, linea);
}

bool LibrosFacturaEmpresa::FacturaEncontrada(const std::string& libro, std::int32_t asiento)
{
    const ComunC::SqlConParametros condicion{"dia_asien = ?", {db::Value{std::int64_t{asiento}}}};
    const ComunC::SqlConParametros q = libro == "I" ? ComunC::SqlIvaRepercutido(condicion) : ComunC::SqlIvaSoportado(condicion);
    return ModSQL::ExistenDatos(q.sql, CadenaConexionEmpresa, q.params);
}

bool LibrosFacturaEmpresa::EncajaPantalla(const std::string& libro, std::int32_t asiento)
{
    return !ComunC::SinFormatoFactura(libro == "I", asiento);
}

} // namespace kovra::journal
