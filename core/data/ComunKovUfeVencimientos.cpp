#include "core/data/ComunKovUfeVencimientos.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

namespace ComunKovUfe {
namespace {

using kovra::db::Params;
using kovra::db::RowSet;
namespace ModSQL = kovra::ModSQL;

std::int64_t AnoAbierto() { return std::stoll(kovra::EjercicioActual); }

std::string Recorta(const std::string& s) { return kovra::os::trimmed(s); }

// Reads the rows of a query into a closed-again row set (the caller's copy).
RowSet Lee(const std::string& sql, const Params& p)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, kovra::CadenaConexionEmpresa, p);
    return rs;
}

// The VAT groups of an entry's lines in the open year, lowest first.
std::string PrimerGrupoIva(std::int32_t asiento)
{
    RowSet rs = Lee("SELECT left(dia_cuent, 3) AS g FROM diario WHERE dia_asien = ? AND ejer = ? "
                    "AND (dia_cuent LIKE '472%' OR dia_cuent LIKE '477%') GROUP BY left(dia_cuent, 3) "
                    "ORDER BY left(dia_cuent, 3)",
                    {std::int64_t{asiento}, AnoAbierto()});
    std::string g = rs.eof() ? std::string() : rs.text("g");
    ModSQL::CierraRecordset(rs);
    return g;
}

std::string LeeCobroEfectivo(const std::string& subcuenta, bool& existe)
{
    RowSet rs = Lee("SELECT may_cobefec FROM mayor WHERE may_cuenta = ?", {subcuenta});
    existe = !rs.eof();
    std::string v = existe ? rs.text("may_cobefec") : std::string();
    ModSQL::CierraRecordset(rs);
    return v;
}

} // namespace

void MarcaApunte(const std::string& marca, std::int32_t linea, std::int32_t asiento)
{
    if (marca.empty()) return;
    ModSQL::EjecutaSql("UPDATE diario SET dia_marca = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                       kovra::CadenaConexionEmpresa, true,
                       {marca, std::int64_t{asiento}, std::int64_t{linea}, AnoAbierto()});
}

std::string DameCobroEfectivo(const std::string& subcuenta)
{
    if (subcuenta.rfind("570", 0) != 0) return "N";
    bool existe = false;
    const std::string v = LeeCobroEfectivo(subcuenta, existe);
    if (!existe) return "N";
    return Recorta(v).empty() ? "P" : v;
}

std::string CompruebaCobroEfectivo(const std::string& subcuenta)
{
    bool existe = false;
    std::string v = LeeCobroEfectivo(subcuenta, existe);
    if (!existe) v = "N";
    const std::string r = Recorta(v);
    if (r.empty() || r == "P")
        return kovra::os::interaction().message("¿Es un cobro en efectivo?", 4, "Cobros en efectivo") == 6 ? "S" : "N";
    return v;
}

std::int32_t DameVencimientoAsiento(std::int32_t asiento)
{
    // A null set counts as 0 and comes first on every server.
    RowSet rs = Lee("SELECT dia_ven FROM diario WHERE dia_asien = ? AND ejer = ? GROUP BY dia_ven "
                    "ORDER BY coalesce(dia_ven, 0)",
                    {std::int64_t{asiento}, AnoAbierto()});
    const std::int32_t v = rs.eof() ? 0 : static_cast<std::int32_t>(rs.integer("dia_ven"));
    ModSQL::CierraRecordset(rs);
    return v;
}

std::int32_t DameAsientosVencimiento(std::int32_t numeroVencimiento, std::int32_t ejercicio, const std::string& cartera)
{
    const std::string grupo = cartera == "P" ? "472%" : "477%";
    RowSet rs = Lee("SELECT dia_asien FROM diario WHERE ejer = ? AND dia_ven = ? AND dia_cuent LIKE ? "
                    "GROUP BY dia_asien ORDER BY dia_asien",
                    {std::int64_t{ejercicio}, std::int64_t{numeroVencimiento}, grupo});
    const std::int32_t v = rs.eof() ? 0 : static_cast<std::int32_t>(rs.integer("dia_asien"));
    ModSQL::CierraRecordset(rs);
    return v;
}

std::string DameTipoVencimientoAsiento(std::int32_t asiento)
{
    const std::string g = PrimerGrupoIva(asiento);
    if (g == "472") return "P";
    if (g == "477") return "C";
    RowSet rs = Lee("SELECT dia_TipoVen FROM diario WHERE dia_asien = ? AND ejer = ? ORDER BY dia_lin",
                    {std::int64_t{asiento}, AnoAbierto()});
    const std::string v = rs.eof() ? std::string() : Recorta(rs.text("dia_TipoVen"));
    ModSQL::CierraRecordset(rs);
    return v;
}

std::string DameCuentaIvaAsiento(std::int32_t asiento) { return PrimerGrupoIva(asiento); }

void DameRetencionSuplidos(std::int32_t asiento, const std::string& grupo, double& suplidos, double& retencion)
{
    suplidos = 0;
    retencion = 0;
    RowSet rs = Lee("SELECT SUM(Dia_Impret) AS r, SUM(Dia_Supli) AS s FROM diario WHERE dia_asien = ? AND ejer = ? "
                    "AND dia_cuent LIKE ? GROUP BY dia_asien",
                    {std::int64_t{asiento}, AnoAbierto(), kovra::db::Dialect::likeEscape(grupo) + "%"});
    if (!rs.eof()) {
        retencion = rs.number("r");
        suplidos = rs.number("s");
    }
    ModSQL::CierraRecordset(rs);
}

void DameOrigenCobro(const std::string& subcuenta, std::string& cuentaOMedio, std::string& tipo)
{
    RowSet rs = Lee("SELECT May_DesOM, May_Banco, May_Cta, iban FROM mayor WHERE may_cuenta = ?", {subcuenta});
    if (!rs.eof()) {
        if (subcuenta.rfind("570", 0) == 0) {
            const std::string medio = rs.text("May_DesOM");
            if (!medio.empty()) {
                cuentaOMedio = medio;
                tipo = "O";
            }
        } else {
            const std::string ccc = rs.text("May_Banco") + rs.text("May_Cta");
            if (kovra::utf8::longitud(ccc) == 20) {
                const std::string iban = rs.text("iban");
                cuentaOMedio = iban.empty() ? ccc : iban;
                tipo = "C";
            }
        }
    }
    ModSQL::CierraRecordset(rs);
}

std::string DameTipoLibroAsiento(std::int32_t asiento, std::int32_t linea)
{
    const std::string g = PrimerGrupoIva(asiento);
    if (!g.empty()) return g == "472" ? "G" : "I";
    if (linea < 0) return "-1";
    const std::int64_t ano = AnoAbierto();
    RowSet rs = Lee("SELECT dia_numAsto FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = ? "
                    "AND Dia_ejerAsto = ?",
                    {std::int64_t{asiento}, std::int64_t{linea}, ano, ano});
    const std::string r = rs.eof() ? std::string("-1") : std::to_string(rs.integer("dia_numAsto"));
    ModSQL::CierraRecordset(rs);
    return r;
}

void IniciaLineaAgrupada(LineaAgrupada& linea) { linea = LineaAgrupada{}; }

void AcumulaLineaAgrupada(const LineaAgrupada& linea, std::vector<std::string>& claves,
                          std::vector<LineaAgrupada>& lineas)
{
    const std::string clave = linea.Centro + linea.Subcta;
    int pos = kovra::ZraRCom::PosicionEnArray(claves, clave);
    if (pos == 0) {
        kovra::ZraRCom::AnadeElemento(claves, clave);
        pos = kovra::ZraRCom::LimiteArray(claves);
    }
    if (lineas.size() < static_cast<std::size_t>(pos) + 1) lineas.resize(static_cast<std::size_t>(pos) + 1);
    LineaAgrupada& e = lineas[static_cast<std::size_t>(pos)];
    e.Subcta = linea.Subcta;
    e.Centro = linea.Centro;
    e.BaseFac += linea.BaseFac;
    e.Importe2 += linea.Importe2;
    e.BInver = linea.BInver;
    e.Debe += linea.Debe;
    e.Haber += linea.Haber;
    e.NumIva = linea.NumIva;
    e.DesC = linea.DesC;
    e.Margen1 = linea.Margen1;
    e.Margen2 = linea.Margen2;
    e.PorIva = linea.PorIva;
    e.PorRec = linea.PorRec;
    e.Prorra = linea.Prorra;
}

} // namespace ComunKovUfe
