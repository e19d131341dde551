#include "banks/OperacionesVenci.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunKovUfeCriterioCaja.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace kovra::vencimientos {
namespace {

db::Connection empresa() { return db::Connection(CadenaConexionEmpresa); }
std::int32_t ejercicio() { return static_cast<std::int32_t>(std::stol(EjercicioActual)); }

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The empty date as the columns store it.
db::Date fechaVacia() { return db::Date::ymd(1900, 1, 1); }
// Dates up to this one are the empty date.
db::Date limiteVacio() { return db::Date::ymd(1900, 12, 31); }

std::int32_t entero(const db::RowSet& rs, const char* col)
{
    return static_cast<std::int32_t>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(col))));
}
double numero(const db::RowSet& rs, const char* col)
{
    return ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(col)));
}
db::Date fecha(const db::RowSet& rs, const char* col)
{
    const db::Value v = rs.value(col);
    return db::isNull(v) ? db::Date{} : rs.date(col);
}

// "word desc name": the name only when it is not already in the text.
std::string TextoLinea(const std::string& palabra, const std::string& desc, const std::string& nombre)
{
    const std::string base = palabra + " " + desc;
    std::string t = utf8::mayusculas(desc).find(utf8::mayusculas(nombre)) == std::string::npos ? base + " " + nombre
                                                                                                  : base;
    return utf8::izquierda(t, 50);
}

// One instalment taken by a posting run.
struct PlazoAnotar {
    std::int32_t num = 0, plazo = 0, eje = 0;
    db::Date ven;
    std::string cuenta, desc, contra, cen;
    double importe = 0;
};

class PreguntasMensajes : public PreguntasVenci {};

} // namespace

// ---------------------------------------------------------------------------

int PreguntasVenci::Pregunta(const std::string& texto, int estilo)
{
    return os::interaction().message(texto, estilo, "");
}

RespuestaCobroPago PreguntasVenci::DatosCobroPago(const PeticionCobroPago&)
{
    throw std::runtime_error("Los datos de cobro o pago no tienen ventana que los pida");
}

PreguntasVenci& preguntasPorDefecto()
{
    static PreguntasMensajes p;
    return p;
}

FilaVenci FilaVenci::De(const db::RowSet& rs)
{
    FilaVenci f;
    f.carte = recorta(rs.text("ven_carte"));
    f.num = entero(rs, "ven_num");
    f.plazo = entero(rs, "ven_plazo");
    f.eje = entero(rs, "ven_eje");
    f.estado = recorta(ZraRCom::NuloACadena(rs.value("Ven_ultimo")));
    f.marca = recorta(ZraRCom::NuloACadena(rs.value("ven_marca")));
    f.cuenta = recorta(ZraRCom::NuloACadena(rs.value("ven_cta_08")));
    f.contra = recorta(ZraRCom::NuloACadena(rs.value("ven_contra_08")));
    f.ven = fecha(rs, "ven_ven");
    f.fecMax = fecha(rs, "Ven_FecMax");
    f.fecControl = fecha(rs, "Ven_FecControl");
    f.importe = numero(rs, "ven_impore");
    f.tipoCobro = ZraRCom::NuloACadena(rs.value("Ven_TipoCobro"));
    f.medioCobro = ZraRCom::NuloACadena(rs.value("Ven_MedioCobro"));
    return f;
}

OperacionesVenci::OperacionesVenci(std::string cobPag, bool tipoCp, PreguntasVenci& ui)
    : cobPag_(std::move(cobPag)), tipoCp_(tipoCp), ui_(ui)
{
}

std::string OperacionesVenci::condicionModo() const
{
    return tipoCp_ ? " AND COALESCE(Ven_CriCP, '') = 'Z' " : " AND COALESCE(Ven_CriCP, '') <> 'Z' ";
}

// ---------------------------------------------------------------- marks ----

Marcado OperacionesVenci::MarcaVencimiento(const FilaVenci& fila, bool pagoPosible)
{
    Marcado r;
    if (fila.estado == "D") {
        ui_.Aviso("No se puede marcar el apunte. El vencimiento está devuelto.", 64);
        return r;
    }
    if (fila.estado == "A") {
        ui_.Aviso("No se puede marcar el apunte. Es de concurso de acreedores.", 64);
        return r;
    }
    const bool marcar = fila.marca.empty();
    if (marcar && fila.contra.empty()) {
        ui_.Aviso(std::string("No se puede marcar el apunte sin Cta de ") + (cobPag_ == "C" ? "Cobro" : "Pago"), 64);
        return r;
    }
    std::string marca = marcar ? "S" : "";
    bool conDatos = false;
    std::string tipo, medio;
    if (marcar && tipoCp_) {
        tipo = fila.tipoCobro;
        medio = fila.medioCobro;
        if (recorta(tipo).empty() && empieza(fila.contra, "570")) {
            // A cash account proposes its origin as other means.
            std::string m, t;
            ComunKovUfe::DameOrigenCobro(fila.contra, m, t);
            if (t == "O") {
                medio = m;
                tipo = "O";
            }
        }
        if (LiquidadoForzoso(fila.num)) {
            ui_.Aviso("El apunte fue liquidado forzosamente en el modelo de fecha " + fila.fecControl.dmy() +
                          "\nDebe anotar pagos desde la opción de la barra lateral",
                      64);
        } else {
            PeticionCobroPago p;
            p.Cob_pag = cobPag_;
            p.CtaBan = medio;
            p.TipoCob = tipo;
            p.CtaPag = fila.contra;
            p.FecControl = fila.fecControl;
            p.VenFec = fila.ven;
            p.VenMax = fila.fecMax;
            p.Importe = fila.importe;
            p.Ejer = fila.eje;
            p.VenNum = fila.num;
            p.lblPago = pagoPosible;
            p.VenPlazo = fila.plazo;
            const RespuestaCobroPago a = ui_.DatosCobroPago(p);
            if (a.tag == "COB" || a.tag == "GES") {
                medio = a.CtaBan;
                tipo = a.TipoCob;
                conDatos = true;
                r.aCuenta = a.tag == "COB";
            } else {
                marca.clear();
                r.resultado = a.tag == "DES" ? ResultadoMarca::Dividido : ResultadoMarca::SinMarcar;
                // Nothing to write: the row was not marked and stays so.
                return r;
            }
        }
    }
    db::TransactionScope tx;
    std::string sql = "UPDATE vencim SET ven_marca = ?";
    db::Params p{marca};
    if (conDatos) {
        sql += ", Ven_TipoCobro = ?, Ven_MedioCobro = ?";
        p.push_back(tipo);
        p.push_back(medio);
    }
    sql += " WHERE ven_eje = ? AND ven_num = ? AND ven_plazo = ? AND ven_carte = ?";
    p.insert(p.end(), {std::int64_t{fila.eje}, std::int64_t{fila.num}, std::int64_t{fila.plazo}, cobPag_});
    empresa().execute(sql, p);
    tx.commit();
    r.resultado = marcar ? ResultadoMarca::Marcado : ResultadoMarca::Desmarcado;
    return r;
}

bool OperacionesVenci::LiquidadoForzoso(std::int32_t num) const
{
    db::RowSet rs = empresa().query(
        "SELECT ven_num FROM vencim WHERE ven_carte = ? AND ven_num = ? AND (Ven_FecCobro IS NULL OR Ven_FecCobro <= ?) "
        "AND Ven_FecLiq IS NOT NULL AND Ven_FecLiq > ?",
        {cobPag_, std::int64_t{num}, limiteVacio(), limiteVacio()});
    return !rs.eof();
}

bool OperacionesVenci::HayMarcados() const
{
    db::RowSet rs = empresa().query("SELECT ven_marca FROM vencim WHERE ven_carte = ? AND ven_marca = 'S' AND "
                                    "(Ven_ultimo <> 'C' OR Ven_ultimo IS NULL)" +
                                        condicionModo(),
                                    {cobPag_});
    if (!rs.eof()) return true;
    ui_.Aviso("No existen apuntes Marcados.\n\nImposible realizar la petición", 64);
    return false;
}

// ---------------------------------------------------------- state change ----

bool OperacionesVenci::CambioPermitido(const db::Date& fecControl, const db::Date& fecMax)
{
    if (ZraRCom::EsFechaVacia(fecControl)) return true;
    return fecControl == fecMax && fecMax < db::Date::ymd(ejercicio(), 1, 1);
}

CambioEstado OperacionesVenci::PideCambioEstado(bool porRango, int estadoLista, bool hayFilas, const FilaVenci& fila,
                                                bool* pend)
{
    if (estadoLista != 0 && estadoLista != 1) return CambioEstado::Nada;
    if (!hayFilas) {
        ui_.Aviso("No existen apuntes. Imposible realizar la acción", 64);
        return CambioEstado::Rehusado;
    }
    if (porRango) {
        // The current row's state decides the direction: a posted row goes to pending.
        if (pend) *pend = fila.estado == "C";
        return CambioEstado::AbreRango;
    }
    if (!CambioPermitido(fila.fecControl, fila.fecMax)) {
        ui_.Aviso("No se puede cambiar el estado al apunte. Está incluido en un 303.", 64);
        return CambioEstado::Rehusado;
    }
    return CambiaEstado(fila);
}

CambioEstado OperacionesVenci::CambiaEstado(const FilaVenci& fila)
{
    const std::string destino = fila.estado == "C" ? "" : "C";
    if (ui_.Pregunta(std::string("Cambiamos el estado a ") + (destino.empty() ? "Pendiente" : "Contabilizado"), 36) !=
        6)
        return CambioEstado::NoConfirmado;
    if (destino == "C" && tipoCp_ &&
        ui_.Pregunta("Esta opción no sive para anotar (Cobros/Pagos). \nEl uso de la misma provoca que el IVA "
                     "relacionado con este vencimiento no se incluya en el Modelo 303.\n¿Desea continuar?\n",
                     292) != 6)
        return CambioEstado::NoConfirmado;
    db::TransactionScope tx;
    if (tipoCp_) BorraAsientosCriterioCaja(fila.num, fila.eje, fila.plazo);
    empresa().execute("UPDATE vencim SET ven_ultimo = ?, ven_marca = '', Ven_TipoCobro = '', Ven_MedioCobro = '', "
                      "Ven_FecLiq = ?, Ven_FecCobro = ? WHERE ven_num = ? AND ven_plazo = ? AND ven_eje = ? AND "
                      "ven_carte = ?" +
                          condicionModo(),
                      {destino, fechaVacia(), fechaVacia(), std::int64_t{fila.num}, std::int64_t{fila.plazo},
                       std::int64_t{fila.eje}, cobPag_});
    tx.commit();
    return CambioEstado::Cambiado;
}

void OperacionesVenci::BorraAsientosCriterioCaja(std::int32_t num, std::int32_t eje, std::int32_t plazo) const
{
    const std::string grupo = cobPag_ == "P" ? "472" : "477";
    db::Connection c = empresa();
    db::RowSet rs = c.query("SELECT dia_asien FROM diario WHERE dia_cuent LIKE ? AND dia_criCP = 'Z' AND ejer = ? "
                            "AND dia_ven = ? GROUP BY dia_asien ORDER BY dia_asien",
                            {grupo + "%", std::int64_t{eje}, std::int64_t{num}});
    const std::int64_t asiento = rs.eof() ? 0 : static_cast<std::int64_t>(numero(rs, "dia_asien"));
    if (asiento >= 1) {
        c.execute("DELETE FROM diario WHERE dia_NumAsto = ? AND Dia_EjerAsto = ? AND dia_criCP = 'Z' AND "
                  "Dia_PlazoVen = ? AND dia_TipoVen = ?",
                  {asiento, std::int64_t{eje}, std::int64_t{plazo}, cobPag_});
        c.execute("UPDATE diario SET dia_cv = 'V' WHERE dia_asien = ? AND ejer = ? AND dia_criCP = 'Z'",
                  {asiento, std::int64_t{eje}});
        return;
    }
    // The collecting line names its entry; the entry is taken in that line's own year.
    db::RowSet l = c.query("SELECT dia_asien, ejer FROM diario WHERE Dia_NumVen = ? AND dia_TipoVen = ? AND "
                           "dia_EjerVen = ? AND Dia_PlazoVen = ?",
                           {std::int64_t{num}, cobPag_, std::int64_t{eje}, std::int64_t{plazo}});
    if (l.eof()) return;
    const std::int64_t a = static_cast<std::int64_t>(numero(l, "dia_asien"));
    const std::int64_t ej = static_cast<std::int64_t>(numero(l, "ejer"));
    c.execute("DELETE FROM diario WHERE dia_asien = ? AND ejer = ? AND Dia_EjerAsto = ? AND dia_criCP = 'Z'",
              {a, ej, std::int64_t{eje}});
    c.execute("UPDATE diario SET dia_cv = 'V' WHERE dia_asien = ? AND ejer = ? AND dia_criCP = 'Z'", {a, ej});
}

int OperacionesVenci::FechaRangoIncompleta(const RangoVenci& r) const
{
    if (ZraRCom::EsFechaVacia(r.desde)) {
        ui_.Aviso("Fecha inicial incompleta", 64);
        return 1;
    }
    if (ZraRCom::EsFechaVacia(r.hasta)) {
        ui_.Aviso("Fecha final incompleta", 64);
        return 2;
    }
    return 0;
}

bool OperacionesVenci::CambiaRango(AccionRango accion, const RangoVenci& r)
{
    if (FechaRangoIncompleta(r) != 0) return false;
    const bool estado = accion == AccionRango::APendiente || accion == AccionRango::AContabilizado;
    if (estado && ui_.Pregunta(std::string("Cambiamos el estado a ") +
                                   (accion == AccionRango::AContabilizado ? "Contabilizado" : "Pendiente"),
                               36) != 6)
        return false;
    std::string sql;
    switch (accion) {
    case AccionRango::Marcar: sql = "UPDATE vencim SET ven_marca = 'S'"; break;
    case AccionRango::Desmarcar: sql = "UPDATE vencim SET ven_marca = ''"; break;
    case AccionRango::AContabilizado: sql = "UPDATE vencim SET ven_ultimo = 'C', ven_marca = ''"; break;
    case AccionRango::APendiente: sql = "UPDATE vencim SET ven_ultimo = '', ven_marca = ''"; break;
    }
    sql += " WHERE ven_ven >= ? AND ven_ven <= ? AND ven_carte = ?";
    db::Params p{r.desde, r.hasta, cobPag_};
    if (!estado)
        sql += " AND (Ven_ultimo IS NULL OR (Ven_ultimo <> 'R' AND Ven_ultimo <> 'C'))";
    else if (accion == AccionRango::AContabilizado)
        sql += " AND TRIM(COALESCE(Ven_ultimo, '')) = ''"; // a single blank is pending too
    else
        sql += " AND Ven_ultimo = 'C'";
    if (accion == AccionRango::Marcar) sql += " AND TRIM(COALESCE(ven_contra_08, '')) <> ''";
    if (!r.negativos) sql += " AND ven_impore > 0";
    if (!recorta(r.contra).empty()) {
        sql += " AND ven_contra_08 = ?";
        p.push_back(recorta(r.contra));
    }
    if (r.numIni + r.numFin != 0) {
        sql += " AND ven_num >= ? AND ven_num <= ?";
        p.push_back(r.numIni);
        p.push_back(r.numFin);
    }
    if (r.centros) {
        sql += " AND ven_cen >= ? AND ven_cen <= ?";
        p.push_back(r.cenIni);
        p.push_back(r.cenFin);
    }
    sql += condicionModo();
    db::TransactionScope tx;
    empresa().execute(sql, p);
    tx.commit();
    return true;
}

void OperacionesVenci::BorraRango(const RangoBorrado& r) const
{
    std::string cond;
    db::Params p;
    switch (r.por) {
    case BorradoPor::Fechas:
        cond = "ven_ven >= ? AND ven_ven <= ?";
        p = {r.desde, r.hasta};
        break;
    case BorradoPor::Numeros:
        cond = "ven_num >= ? AND ven_num <= ?";
        p = {r.numIni, r.numFin};
        break;
    case BorradoPor::Marcados: cond = "ven_marca = 'S'"; break;
    }
    cond += " AND ven_carte = ?";
    p.push_back(cobPag_);
    if (r.por != BorradoPor::Marcados && r.soloMarcados) cond += " AND ven_marca = 'S'";
    if (r.centros) {
        cond += " AND ven_cen >= ? AND ven_cen <= ?";
        p.push_back(r.cenIni);
        p.push_back(r.cenFin);
    }
    cond += condicionModo() + " AND (Ven_ultimo <> 'C' OR Ven_ultimo IS NULL)";

    // The journal lines of the sets touched lose their link first, while the
    // instalments are still there to name the sets. A set is its number and
    // year in this portfolio: the other portfolio's set of the same number is
    // another set.
    std::string diario;
    db::Params pd;
    if (r.por == BorradoPor::Fechas) {
        diario = "dia_fecha >= ? AND dia_fecha <= ?";
        pd = {r.desde, r.hasta};
    } else {
        diario = "dia_ven >= ? AND dia_ven <= ?";
        pd = r.por == BorradoPor::Marcados ? db::Params{std::int64_t{1}, std::int64_t{999999}}
                                           : db::Params{r.numIni, r.numFin};
    }
    if (r.centros) {
        diario += " AND dia_cen >= ? AND dia_cen <= ?";
        pd.push_back(r.cenIni);
        pd.push_back(r.cenFin);
    }
    diario += " AND dia_TipoVen = ? AND EXISTS (SELECT 1 FROM vencim WHERE ven_num = diario.dia_ven AND "
              "ven_eje = diario.ejer AND " +
              cond + ")";
    pd.push_back(cobPag_);
    pd.insert(pd.end(), p.begin(), p.end());
    db::TransactionScope tx;
    db::Connection c = empresa();
    c.execute("UPDATE diario SET dia_ven = 0 WHERE " + diario, pd);
    c.execute("DELETE FROM vencim WHERE " + cond, p);
    tx.commit();
}

bool OperacionesVenci::FechaMarcadosCorrecta(const db::Date& fecha) const
{
    if (!ZraRCom::EsFechaVacia(fecha)) return true;
    ui_.Aviso("Debe cubrir una fecha de vencimiento correcta.", 64);
    return false;
}

bool OperacionesVenci::CambiaFechaCuentaMarcados(bool conFecha, const db::Date& fecha, bool conCuenta,
                                                 const std::string& cuenta)
{
    bool bien = !(conCuenta && recorta(cuenta).empty());
    if (conFecha && !FechaMarcadosCorrecta(fecha)) bien = false;
    if (!bien || (!conFecha && !conCuenta)) return false;
    std::string sql = "UPDATE vencim SET ";
    db::Params p;
    if (conFecha) {
        sql += "ven_ven = ?";
        p.push_back(fecha);
    }
    if (conCuenta) {
        sql += std::string(conFecha ? ", " : "") + "ven_contra_08 = ?";
        p.push_back(recorta(cuenta));
    }
    sql += " WHERE ven_marca = 'S' AND ven_carte = ? AND (Ven_ultimo <> 'C' OR Ven_ultimo IS NULL)" + condicionModo();
    p.push_back(cobPag_);
    db::TransactionScope tx;
    empresa().execute(sql, p);
    tx.commit();
    return true;
}

// -------------------------------------------------------------- posting ----

ResultadoAnotar OperacionesVenci::AnotaMarcados()
{
    ResultadoAnotar res;
    if (ComunC::CompruebaCierre(true)) return res;
    const bool cobros = cobPag_ == "C";
    if (tipoCp_ && ComunKovUfe::HayCobroCajaDeclarado(cobPag_, db::Date{})) {
        ui_.Aviso(std::string("No se pueden hacer ") + (cobros ? "COBROS" : "PAGOS") +
                      "\n Con fecha anterior a la fecha de cierre del trimestre.",
                  64);
        return res;
    }
    const bool agrupa = ui_.Pregunta("¿Hacemos un Asiento por cada Factura?", 292) == 7;
    if (ui_.Pregunta(cobros ? "¿ Anotamos los COBROS Marcados ?" : "¿ Anotamos los PAGOS Marcados ?", 36) == 7)
        return res;

    // The selection: marked, unposted, in the posting range, with a collection account.
    const db::Date hasta = (EjercicioPartido || tipoCp_)
                               ? FinEjercicio
                               : db::Date::ymd(FinEjercicio.year + 1, FinEjercicio.month,
                                               std::min(FinEjercicio.day, db::Date::daysInMonth(FinEjercicio.year + 1,
                                                                                                FinEjercicio.month)));
    std::vector<PlazoAnotar> plazos;
    {
        db::RowSet rs = empresa().query(
            "SELECT ven_num, ven_plazo, ven_eje, ven_ven, ven_cta_08, ven_impore, ven_desc, ven_contra_08, ven_cen "
            "FROM vencim WHERE ven_marca <> '' AND ven_marca IS NOT NULL AND COALESCE(Ven_ultimo, '') <> 'C' AND "
            "ven_ven >= ? AND ven_ven <= ? AND ven_contra_08 <> '' AND ven_contra_08 IS NOT NULL AND ven_carte = ?" +
                condicionModo() +
                (agrupa ? "ORDER BY ven_ven, ven_contra_08, ven_cen, ven_num, ven_plazo, ven_eje"
                        : "ORDER BY ven_ven, ven_num, ven_plazo, ven_eje"),
            {InicioEjercicio, hasta, cobPag_});
        for (; !rs.eof(); rs.moveNext()) {
            PlazoAnotar p;
            p.num = entero(rs, "ven_num");
            p.plazo = entero(rs, "ven_plazo");
            p.eje = entero(rs, "ven_eje");
            p.ven = fecha(rs, "ven_ven");
            p.cuenta = recorta(ZraRCom::NuloACadena(rs.value("ven_cta_08")));
            p.importe = numero(rs, "ven_impore");
            p.desc = ZraRCom::NuloACadena(rs.value("ven_desc"));
            p.contra = recorta(ZraRCom::NuloACadena(rs.value("ven_contra_08")));
            p.cen = ZraRCom::NuloACadena(rs.value("ven_cen"));
            plazos.push_back(std::move(p));
        }
    }
    if (plazos.empty()) {
        ui_.Aviso("Imposible Anotar Vencimientos\n\nLas fechas estan fuera del rango del ejercicio ", 64);
        return res;
    }

    // Cash decision, collections only, asked once before anything is written.
    bool efectivo = false;
    if (cobros) {
        bool varias = false;
        for (const auto& p : plazos) varias = varias || p.contra != plazos.front().contra;
        const PlazoAnotar* caja = nullptr;
        if (agrupa) {
            for (const auto& p : plazos)
                if (empieza(p.contra, "570")) {
                    caja = &p;
                    break;
                }
        } else {
            for (const auto& p : plazos)
                if (empieza(p.contra, "570")) caja = &plazos.front();
        }
        if (caja) {
            const std::string modo = varias ? "P" : ComunKovUfe::DameCobroEfectivo(caja->contra);
            if (modo == "S")
                efectivo = true;
            else if (modo == "P")
                efectivo = ui_.Pregunta("¿Marcamos cobros de caja como efectivo?", 36) == 6;
        }
    }

    // The invoice entries of the sets, read once: the lines written below
    // are never VAT lines, so they cannot change the answer.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int64_t> facturas;
    {
        db::RowSet rs = empresa().query("SELECT ejer, dia_ven, MIN(dia_asien) AS asien FROM diario WHERE dia_cuent LIKE ? "
                                        "AND dia_ven <> 0 GROUP BY ejer, dia_ven",
                                        {std::string(cobros ? "477%" : "472%")});
        for (; !rs.eof(); rs.moveNext())
            facturas[{entero(rs, "ejer"), entero(rs, "dia_ven")}] = static_cast<std::int64_t>(numero(rs, "asien"));
    }
    const auto asientoFactura = [&](std::int32_t eje, std::int32_t num) -> std::int64_t {
        const auto it = facturas.find({eje, num});
        return it == facturas.end() ? 0 : it->second;
    };
    const int abierto = ejercicio();
    const auto prepara = [&](ClsDiario& d, const PlazoAnotar& p) {
        d.CriCP = tipoCp_ ? "Z" : "";
        d.Anadir = true;
        d.NumAsto = asientoFactura(p.eje, p.num);
        d.EjerAsto = p.eje;
        d.Ano = EjercicioPartido ? p.eje : p.ven.year;
        d.Fecha = p.ven;
        d.FecAnt = p.ven;
        d.Subcta = p.cuenta;
        d.Centro = p.cen;
        d.NumVencim = p.num;
        d.TipoVencim = cobPag_;
        d.EjerVencim = p.eje;
        d.PlazoVencim = p.plazo;
        const double imp = ZraRCom::Redondea(p.importe, 2);
        if (!cobros) {
            d.Debe = imp;
            d.Haber = 0;
            d.Efectivo = "";
            d.CobroEfec = "N";
        } else {
            d.Debe = 0;
            d.Haber = imp;
            if (empieza(p.contra, "570")) {
                d.Efectivo = efectivo ? "S" : "N";
                if (efectivo) d.EjerEfec = p.eje;
            } else {
                d.Efectivo = "";
                d.Caja = "N";
            }
        }
    };
    const auto graba = [&](ClsDiario& d) {
        const int sig = d.Ano > abierto ? 1 : 0;
        const ResultadoGrabar g = d.Grabar(false, true, false, false, true, sig, 0, sig, 0);
        if (!g) throw ErrorDiario(g.mensaje.empty() ? std::string("Apunte no grabado") : g.mensaje);
    };
    const std::string palabra = cobros ? "COBRO " : "PAGO ";
    const auto nombre = [&](const std::string& cta, bool usar) {
        return usar ? ComunKovUfe::DameTituloCuenta(cta) : std::string();
    };

    db::TransactionScope tx;
    db::Connection c = empresa();
    const auto marcaAnotado = [&](const PlazoAnotar& p) {
        std::string sql = "UPDATE vencim SET ven_ultimo = 'C', ven_marca = ''";
        db::Params pa;
        if (tipoCp_) {
            sql += ", Ven_FecCobro = ?, Ven_FecLiq = CASE WHEN Ven_FecLiq IS NULL OR Ven_FecLiq <= ? THEN ? ELSE "
                   "Ven_FecLiq END";
            pa = {p.ven, limiteVacio(), p.ven};
        }
        sql += " WHERE ven_num = ? AND ven_plazo = ? AND ven_eje = ? AND ven_carte = ?";
        pa.insert(pa.end(), {std::int64_t{p.num}, std::int64_t{p.plazo}, std::int64_t{p.eje}, cobPag_});
        c.execute(sql, pa);
        ++res.plazos;
    };
    if (agrupa) {
        std::size_t i = 0;
        while (i < plazos.size()) {
            std::size_t j = i;
            while (j < plazos.size() && plazos[j].ven == plazos[i].ven && plazos[j].contra == plazos[i].contra &&
                   plazos[j].cen == plazos[i].cen)
                ++j;
            std::int64_t asto = 0, lin = 0;
            double totCobros = 0, totPagos = 0;
            ClsDiario d;
            for (std::size_t k = i; k < j; ++k) {
                const PlazoAnotar& p = plazos[k];
                d = ClsDiario{};
                prepara(d, p);
                d.Lin = ++lin;
                d.Asto = asto;
                d.DesC = TextoLinea(palabra, p.desc,
                                    nombre(p.cuenta, ComplementarConcepto && NombreCuentaTodasLineas));
                graba(d);
                asto = d.Asto;
                (cobros ? totCobros : totPagos) += p.importe;
                marcaAnotado(p);
            }
            d.Lin = d.Lin + 1;
            d.Fecha = plazos[j - 1].ven;
            d.FecAnt = d.Fecha;
            d.Subcta = plazos[j - 1].contra;
            d.Debe = ZraRCom::Redondea(totCobros, 2);
            d.Haber = ZraRCom::Redondea(totPagos, 2);
            d.DesC = "REMESA FACTURAS";
            graba(d);
            ++res.asientos;
            i = j;
        }
    } else {
        for (const auto& p : plazos) {
            ClsDiario d;
            prepara(d, p);
            d.Lin = 1;
            d.Asto = 0;
            d.DesC = TextoLinea(palabra, p.desc, nombre(p.cuenta, ComplementarConcepto && NombreCuentaTodasLineas));
            graba(d);
            d.Lin = 2;
            d.Subcta = p.contra;
            const double imp = ZraRCom::Redondea(p.importe, 2);
            d.Debe = cobros ? imp : 0;
            d.Haber = cobros ? 0 : imp;
            d.DesC = TextoLinea(recorta(palabra), p.desc, nombre(p.cuenta, ComplementarConcepto));
            graba(d);
            marcaAnotado(p);
            ++res.asientos;
        }
    }
    tx.commit();
    res.ejecutado = true;
    return res;
}

} // namespace kovra::vencimientos
