#include "core/data/ComunKovUfeCriterioCaja.h"

#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <vector>

namespace ComunKovUfe {
namespace {

using kovra::db::Date;
using kovra::db::RowSet;
namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;

std::int64_t AnoAbierto() { return std::stoll(kovra::EjercicioActual); }

} // namespace

Date UltimoPeriodo303Declarado()
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT MAX(FecPer) AS f FROM Modelos.Mod303 WHERE Ano = ? AND Apli = 'C' AND Emp = ?", 0,
                          kovra::CadenaConexionEmpresa, {AnoAbierto(), std::int64_t{kovra::CodEmpresa}});
    const Date f = rs.eof() ? ZraRCom::FechaVacia() : ZraRCom::NuloAFecha(rs.value("f"));
    ModSQL::CierraRecordset(rs);
    return f;
}

bool HayCobroCajaDeclarado(const std::string& cartera, const Date& fecha)
{
    const Date periodo = UltimoPeriodo303Declarado();
    if (ZraRCom::EsFechaVacia(periodo)) return false;
    if (!ZraRCom::EsFechaVacia(fecha)) return Date::ymd(fecha.year, fecha.month, fecha.day) <= periodo;
    // Nulls count as empty: the comparisons are written on the columns
    // themselves so that text compares the way the data layer defines.
    return ModSQL::ExistenDatos("SELECT ven_num FROM vencim WHERE ven_marca IS NOT NULL AND ven_marca <> '' "
                                "AND (Ven_Ultimo IS NULL OR Ven_Ultimo <> 'C') "
                                "AND Ven_Contra_08 IS NOT NULL AND Ven_Contra_08 <> '' "
                                "AND Ven_carte = ? AND Ven_CriCP = 'Z' AND Ven_ven <= ?",
                                kovra::CadenaConexionEmpresa, {cartera, periodo});
}

bool CompruebaCriterioCajaAsiento(const RowSet& linea, const std::string& cartera)
{
    if (!linea.isOpen() || linea.eof() || linea.bof()) return false;
    if (linea.text("dia_CriCP") != "Z") return false;
    if (!ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(linea.value("CierreI")))) return true;
    std::string c = cartera;
    if (c.empty()) {
        const std::string contra = linea.text("dia_contra");
        const bool aCobrar = contra.rfind("43", 0) == 0 || contra.rfind("44", 0) == 0;
        c.assign(1, aCobrar ? 'C' : 'P');
    }
    const std::int32_t numero = DameVencimientoAsiento(static_cast<std::int32_t>(linea.integer("dia_asien")));
    return ModSQL::ExistenDatos("SELECT ven_num FROM vencim WHERE ven_num = ? AND ven_eje = ? AND ven_carte = ? "
                                "AND Ven_Ultimo = 'C'",
                                kovra::CadenaConexionEmpresa, {std::int64_t{numero}, AnoAbierto(), c});
}

void BorraConjuntosVencimiento(const std::string& cadena, std::int64_t ejercicio, const kovra::db::SqlText& pares)
{
    kovra::db::Params p{ejercicio};
    p.insert(p.end(), pares.params.begin(), pares.params.end());
    ModSQL::EjecutaSql("DELETE FROM VencimDes WHERE Des_Eje = ? AND (Des_num, Des_Carte) IN (" + pares.sql + ")",
                       cadena, true, p);
    ModSQL::EjecutaSql("DELETE FROM vencim WHERE ven_eje = ? AND (ven_num, Ven_Carte) IN (" + pares.sql + ")", cadena,
                       true, p);
}

void BorraVencimientosHuerfanos()
{
    const std::string& cadena = kovra::CadenaConexionEmpresa;
    kovra::db::TransactionScope tx;
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT DISTINCT v.ven_num, v.Ven_Plazo, v.Ven_Carte, v.Ven_Eje FROM vencim v "
                          "LEFT JOIN diario d ON v.ven_num = d.dia_ven "
                          "WHERE v.Ven_Eje = ? AND (d.dia_ven IS NULL OR d.dia_ven = 0) "
                          "ORDER BY v.ven_num, v.Ven_Plazo",
                          0, cadena, {AnoAbierto()});
    // By set: every instalment of a set number no line points to is an orphan.
    struct Huerfano {
        std::int64_t num, eje;
        std::string carte;
        bool operator==(const Huerfano&) const = default;
    };
    std::vector<Huerfano> huerfanos;
    for (; !rs.eof(); rs.moveNext()) {
        const Huerfano h{rs.integer("ven_num"), rs.integer("Ven_Eje"), rs.text("Ven_Carte")};
        if (std::find(huerfanos.begin(), huerfanos.end(), h) == huerfanos.end()) huerfanos.push_back(h);
    }
    ModSQL::CierraRecordset(rs);

    for (const auto& h : huerfanos) {
        ModSQL::EjecutaSql("DELETE FROM diario WHERE dia_numven = ? AND dia_tipoven = ? AND dia_ejerven = ?", cadena,
                           true, {h.num, h.carte, h.eje});
        BorraConjuntosVencimiento(cadena, h.eje,
                                  {"SELECT ven_num, Ven_Carte FROM vencim WHERE ven_num = ? AND Ven_Carte = ? "
                                   "AND Ven_Eje = ?",
                                   {h.num, h.carte, h.eje}});
    }
    tx.commit();
}

} // namespace ComunKovUfe
