#include "banks/cash/ApuntesCaja.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

namespace kovra::cash {
namespace {

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The list's sort keys, by grid column: a closed set, never the caller's text.
const char* ClaveOrden(int columna)
{
    static const char* claves[] = {"dia_asien", "dia_fecha,dia_asien", "dia_ano",      "dia_cuent",
                                   "dia_contra", "dia_debe",           "dia_efect",    "Dia_EjerEfect",
                                   "dia_cen",    "dia_descr"};
    if (columna < 0 || columna > 9) columna = 1;
    return claves[columna];
}

} // namespace

int EjercicioAbierto() { return std::stoi(EjercicioActual); }

bool CampoEfectivoHabilitado(const std::string& debe, const std::string& haber)
{
    return empieza(debe, "570") && (empieza(haber, "43") || empieza(haber, "44"));
}

std::string CompletaAno(const std::string& texto)
{
    const std::string t = os::trimmed(texto);
    if (t.empty() || t.size() >= 4) return t;
    for (char c : t)
        if (c < '0' || c > '9') return t;
    return std::to_string(2000 + std::stoi(t));
}

bool CompruebaEjerFactura(int& ejerEfect)
{
    const int abierto = EjercicioAbierto();
    if (ejerEfect == 0) ejerEfect = abierto;
    if (ejerEfect > abierto) {
        os::interaction().message(kMsgEjerFactura, 64, "");
        ejerEfect = abierto;
        return false;
    }
    return true;
}

std::string TipoCobroCuenta(const std::string& subcuenta) { return ComunKovUfe::DameCobroEfectivo(subcuenta); }

std::vector<FilaCaja> ListaApuntesCaja(int columna, bool descendente)
{
    const std::string sql =
        std::string("SELECT Dia_Asien,dia_lin,dia_cuent,Dia_fecha,Dia_Cen,dia_descr,dia_contra,"
                    "Dia_debe,year(dia_fecha) As dia_ano,dia_efect, Dia_EjerEfect "
                    "FROM diario WHERE dia_caja = 'S' And dia_debe <> 0 and ejer = ? Order by ") +
        ClaveOrden(columna) + (descendente ? " DESC" : "");
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpresa, {std::int64_t{EjercicioAbierto()}});
    std::vector<FilaCaja> filas;
    for (; !rs.eof(); rs.moveNext()) {
        FilaCaja f;
        f.dia_asien = static_cast<std::int64_t>(rs.number("Dia_Asien"));
        f.dia_lin = static_cast<std::int64_t>(rs.number("dia_lin"));
        f.dia_cuent = rs.text("dia_cuent");
        f.dia_fecha = ZraRCom::NuloAFecha(rs.value("Dia_fecha"));
        f.dia_cen = rs.text("Dia_Cen");
        f.dia_descr = rs.text("dia_descr");
        f.dia_contra = rs.text("dia_contra");
        f.dia_debe = rs.number("Dia_debe");
        f.dia_ano = static_cast<int>(rs.number("dia_ano"));
        f.dia_efect = rs.text("dia_efect");
        f.Dia_EjerEfect = static_cast<int>(rs.number("Dia_EjerEfect"));
        filas.push_back(std::move(f));
    }
    ModSQL::CierraRecordset(rs);
    return filas;
}

double SaldoCuenta(const std::string& cuenta)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT SUM(dia_debe - dia_haber) AS s FROM diario WHERE ejer = ? AND dia_cuent = ?", 0,
                          CadenaConexionEmpresa, {std::int64_t{EjercicioAbierto()}, cuenta});
    double s = 0;
    if (!rs.eof()) {
        const db::Value v = ZraRCom::NuloACero(rs.value("s"));
        if (const auto* d = std::get_if<double>(&v)) s = *d;
        if (const auto* i = std::get_if<std::int64_t>(&v)) s = static_cast<double>(*i);
    }
    ModSQL::CierraRecordset(rs);
    return ZraRCom::Redondea(s, 2);
}

std::string SufijoDescripcion(bool nuevo, const std::string& debe, const std::string& tituloDebe,
                              const std::string& haber, const std::string& tituloHaber)
{
    if (!ComplementarConcepto || !nuevo) return {};
    std::string t;
    if (ComunKovUfe::EsCuentaPersonal(debe.substr(0, 5))) t += " " + tituloDebe;
    if (ComunKovUfe::EsCuentaPersonal(haber.substr(0, 5))) t += " " + tituloHaber;
    const auto guion = t.find('-');
    if (guion != std::string::npos) t = t.substr(guion + 1);
    return " " + os::trimmed(t);
}

std::string PreparaGrabacion(ApunteCaja& a, bool efectivoHabilitado)
{
    if (ZraRCom::Redondea(a.Importe, 2) == 0) return kMsgImporte;
    if (!CompruebaEjerFactura(a.EjerEfect)) return kMsgEjerFactura;
    if (!efectivoHabilitado) {
        a.Efectivo = "N";
        a.EjerEfect = EjercicioAbierto();
    }
    return {};
}

std::int64_t GrabaApunteCaja(const ApunteCaja& a, bool nuevo, const std::string& sufijo)
{
    ClsDiario d;
    d.Anadir = true;
    db::TransactionScope tx;
    if (!nuevo) {
        // The notes are the entry's, not its lines': they stay for the rewrite.
        d.Asto = a.Asiento;
        std::string tipo;
        d.NuevoBorrado(SelectorBorrado::asiento(a.Asiento), tipo, false, true);
        d.Asto = a.Asiento;
    }
    d.Lin = 1;
    d.Fecha = a.Fecha;
    d.Subcta = a.Debe;
    d.Debe = ZraRCom::Redondea(a.Importe, 2);
    d.Haber = 0;
    d.Centro = a.Centro;
    d.DesC = utf8::izquierda(a.Descripcion, 50) + sufijo;
    d.Ano = EjercicioPartido ? a.Ano : EjercicioAbierto();
    d.CliProv = a.Haber;
    d.Caja = "S";
    d.Efectivo = a.Efectivo;
    d.EjerEfec = a.EjerEfect;
    auto r = d.Grabar(true, true, false, false, true, 0, 0, 0, 0);
    if (!r) throw ErrorDiario(r.mensaje.empty() ? "Apunte no grabado" : r.mensaje);
    d.Lin = 2;
    d.Subcta = a.Haber;
    d.Debe = 0;
    d.Haber = ZraRCom::Redondea(a.Importe, 2);
    d.CliProv.clear();
    r = d.Grabar(true, true, false, false, true, 0, 0, 0, 0);
    if (!r) throw ErrorDiario(r.mensaje.empty() ? "Apunte no grabado" : r.mensaje);
    tx.commit();
    return d.Asto;
}

void BorraApunteCaja(std::int64_t asiento)
{
    ClsDiario d;
    std::string tipo;
    d.NuevoBorrado(SelectorBorrado::asiento(asiento), tipo, true, true);
}

} // namespace kovra::cash
