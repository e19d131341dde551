#include "core/common/ComunKovUfeCobros.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace ComunKovUfe {
namespace {

namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;
using kovra::db::Date;

struct Vencimiento {
    Date fecha;
    std::string cuenta;
    double importe = 0;
    std::string contrapartida;
    std::string centro;
    std::int64_t ejercicio = 0;
    std::string tituloPrimera;
    std::string tituloSegunda;
};

std::string Cincuenta(const std::string& s) { return kovra::utf8::izquierda(s, 50); }

} // namespace

void GeneraCobrosPagosFactura(const kovra::ClsDiario& factura, const std::string& tipo, const std::string& efectivo)
{
    if (tipo != "C") return;

    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT ven_num, Ven_ven, ven_cta_08, ven_impore, ven_contra_08, Ven_cen, ven_eje "
                          "FROM vencim WHERE ven_num = ? AND Ven_Carte = 'C' ORDER BY Ven_ven, ven_num",
                          0, kovra::CadenaConexionEmpresa, {factura.NumVen});
    std::vector<Vencimiento> vencimientos;
    for (; !rs.eof(); rs.moveNext()) {
        Vencimiento v;
        v.fecha = ZraRCom::NuloAFecha(rs.value("Ven_ven"));
        v.cuenta = rs.text("ven_cta_08");
        v.importe = ZraRCom::Redondea(rs.number("ven_impore"), 2);
        v.contrapartida = rs.text("ven_contra_08");
        v.centro = rs.text("Ven_cen");
        v.ejercicio = rs.integer("ven_eje");
        vencimientos.push_back(std::move(v));
    }
    ModSQL::CierraRecordset(rs);
    if (vencimientos.empty()) return;

    // Titles first: nothing is read while the entries are being written.
    for (auto& v : vencimientos) {
        const std::string titulo = DameTituloCuenta(v.cuenta, kovra::CadenaConexionEmpresa, false);
        v.tituloPrimera = titulo;
        v.tituloSegunda = kovra::ComplementarConcepto ? titulo : std::string();
    }

    const std::string base = "COBRO N/FRA. Nº " + factura.Factura;
    kovra::db::TransactionScope tx;
    for (const auto& v : vencimientos) {
        kovra::ClsDiario d;
        d.CriCP = factura.CriCP;
        d.Anadir = true;
        d.NumAsto = factura.Asto;
        d.EjerAsto = static_cast<int>(v.ejercicio);
        d.Asto = 0;
        d.Lin = 1;
        d.Ano = v.fecha.year;
        d.Fecha = v.fecha;
        d.FecAnt = v.fecha;
        d.Subcta = v.cuenta;
        d.Centro = v.centro;
        d.Haber = v.importe;
        d.Debe = 0;
        const std::string texto = kovra::NombreCuentaTodasLineas ? base + " " + v.tituloPrimera : base;
        d.DesC = Cincuenta(texto);
        d.Efectivo = efectivo;
        d.CobroEfec = "N";
        d.NumVen = factura.NumVen;
        d.NumVencim = factura.NumVen;
        d.TipoVencim = "C";
        d.EjerVencim = std::stoi(kovra::EjercicioActual);
        d.PlazoVencim = 1;
        d.Dia_Usu = kovra::CodUsuario;
        // A line the engine does not write takes the whole collection with it.
        if (auto r = d.Grabar(false, true, false, false, true, 0, 0, 0, 0); !r) throw kovra::ErrorDiario(r.mensaje);

        d.Lin = 2;
        d.Subcta = v.contrapartida;
        d.Haber = 0;
        d.Debe = v.importe;
        d.DesC = Cincuenta(kovra::NombreCuentaTodasLineas ? texto : texto + " " + v.tituloSegunda);
        if (auto r = d.Grabar(false, true, false, false, true, 0, 0, 0, 0); !r) throw kovra::ErrorDiario(r.mensaje);
    }
    tx.commit();
}

} // namespace ComunKovUfe
