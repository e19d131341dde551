// The cash-criterion breakdown of an invoice: which part of the invoice's VAT
// bases, quotas and surcharges each of its instalments carries, so that the
// VAT of an instalment accrues when it is collected or paid.
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "journal/PuertosDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace kovra {
namespace {

double R(double x) { return ZraRCom::Redondea(x, 2); }
const std::string& cadena() { return CadenaConexionEmpresa; }
std::int64_t ejercicio() { return journal::EjercicioEdicion(); }
double numero(const db::RowSet& rs, int i) { return ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(i))); }
bool empieza(const std::string& s, std::string_view prefijo) { return s.rfind(prefijo, 0) == 0; }

} // namespace

namespace journal {

std::vector<FilaDesgloseCaja> DesgloseCriterioCaja(const std::vector<PlazoCaja>& plazos,
                                                   const std::vector<GrupoIvaCaja>& grupos, double total,
                                                   const std::string& cartera)
{
    std::vector<FilaDesgloseCaja> filas;
    if (total == 0 || grupos.empty()) return filas;
    const bool cobro = cartera == "C";
    for (const PlazoCaja& p : plazos) {
        const double parte = p.importe / total;
        double sumaBase = 0, sumaCuota = 0, sumaRecargo = 0;
        double dadaBase = 0, dadaCuota = 0, dadaRecargo = 0;
        for (std::size_t i = 0; i < grupos.size(); ++i) {
            const GrupoIvaCaja& g = grupos[i];
            const double base = R(g.base), cuota = R(g.cuota), recargo = cobro ? R(g.recargo) : 0.0;
            sumaBase += base;
            sumaCuota += cuota;
            sumaRecargo += recargo;
            FilaDesgloseCaja f;
            f.DesNum = p.num;
            f.DesPlazo = p.plazo;
            f.DesCarte = cobro ? "C" : "P";
            f.DesCen = g.centro;
            f.DesPorI = g.porIva;
            f.DesBaseI = R(base * p.importe / total);
            f.DesCuotaI = R(cuota * p.importe / total);
            f.DesRecarI = R(recargo * p.importe / total);
            // The last group takes what the instalment's share of the
            // invoice leaves, so the rows of an instalment add up to it to
            // the cent. A group without quota has no quota share; its
            // surcharge share stays the rounded proportion.
            if (i + 1 == grupos.size()) {
                f.DesBaseI = R(R(parte * sumaBase) - dadaBase);
                if (cuota != 0) {
                    f.DesCuotaI = R(R(parte * sumaCuota) - dadaCuota);
                    f.DesRecarI = R(R(parte * sumaRecargo) - dadaRecargo);
                } else {
                    f.DesCuotaI = 0;
                }
            }
            dadaBase += f.DesBaseI;
            dadaCuota += f.DesCuotaI;
            dadaRecargo += f.DesRecarI;
            filas.push_back(std::move(f));
        }
    }
    return filas;
}

} // namespace journal

double ClsDiario::TotalFactura(std::int64_t asiento, const std::string& prefijo, std::int64_t ejer)
{
    const bool soportado = prefijo == "472";
    const std::string base = soportado ? "dia_basef" : "Dia_basei";
    const std::string cuota = soportado ? "dia_cuotaf" : "Dia_haber";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT MAX(coalesce(dia_clop, '')), SUM(coalesce(" + base + ", 0)), SUM(coalesce(" + cuota +
                              ", 0)), SUM(coalesce(Dia_impret, 0)), SUM(coalesce(dia_supli, 0)) FROM diario "
                              "WHERE dia_asien = ? AND ejer = ? AND dia_cuent LIKE ? "
                              "GROUP BY dia_clop, dia_fecha, dia_fact",
                          0, cadena(), {asiento, ejer, prefijo + "%"});
    double total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string clave = ZraRCom::NuloACadena(rs.value(0));
        total += numero(rs, 1) + numero(rs, 4);
        // An intra-community acquisition or a reverse charge adds no quota
        // to what is paid.
        if (clave != "P" && clave != "I") total += numero(rs, 2) - numero(rs, 3);
    }
    ModSQL::CierraRecordset(rs);
    return R(total);
}

void ClsDiario::GrabaApunteCriterioCaja(const std::string& cartera)
{
    const bool cobro = cartera == "C";
    const std::string carte = cobro ? "C" : "P";
    const std::string prefijo = cobro ? "477" : "472";
    const std::int64_t ejer = ejercicio();

    db::TransactionScope tx;
    {
        // Two rebuilds of one invoice's breakdown queue up instead of
        // interleaving their deletions and insertions.
        db::Connection c(cadena());
        db::lockTableForWrite(c, "VencimDes");
    }
    if (Asto > 0)
        ModSQL::EjecutaSql("DELETE FROM VencimDes WHERE Des_Eje = ? AND Des_Carte = ? AND Des_num IN "
                           "(SELECT dia_ven FROM diario WHERE dia_asien = ? AND ejer = ? AND dia_ven IS NOT NULL)",
                           cadena(), true, {ejer, carte, Asto, ejer});
    const double total = TotalFactura(Asto, prefijo, ejer);
    if (total != 0) {
        std::vector<journal::PlazoCaja> plazos;
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT ven_num, Ven_plazo, ven_impore FROM vencim WHERE ven_eje = ? AND Ven_CriCP = 'Z' "
                              "AND ven_num = ? AND Ven_carte = ? ORDER BY Ven_plazo",
                              0, cadena(), {ejer, NumVen, carte});
        for (; !rs.eof(); rs.moveNext())
            plazos.push_back({static_cast<std::int64_t>(numero(rs, 0)), static_cast<int>(numero(rs, 1)),
                              numero(rs, 2)});
        ModSQL::CierraRecordset(rs);

        // The groups are the same for every instalment: read once. A line
        // without centre or rate groups with the others that lack it.
        std::vector<journal::GrupoIvaCaja> grupos;
        const std::string cuota = cobro ? "coalesce(Dia_haber, 0) - coalesce(Dia_imprec, 0)" : "coalesce(Dia_debe, 0)";
        ModSQL::AbreRecordset(rs,
                              "SELECT coalesce(dia_cen, ''), coalesce(dia_iva, 0), SUM(coalesce(Dia_basei, 0)), SUM(" +
                                  cuota + "), SUM(coalesce(Dia_imprec, 0)) FROM diario WHERE dia_asien = ? AND ejer = ? "
                                  "AND dia_cuent LIKE ?" + ExcluirIVA5() +
                                  "GROUP BY coalesce(dia_cen, ''), coalesce(dia_iva, 0) "
                                  "ORDER BY coalesce(dia_cen, ''), coalesce(dia_iva, 0)",
                              0, cadena(), {Asto, ejer, prefijo + "%"});
        for (; !rs.eof(); rs.moveNext())
            grupos.push_back({ZraRCom::NuloACadena(rs.value(0)), numero(rs, 1), numero(rs, 2), numero(rs, 3),
                              numero(rs, 4)});
        ModSQL::CierraRecordset(rs);

        PuertoVencimientos& vencimientos = puertoVencimientos();
        for (const FilaDesgloseCaja& f : journal::DesgloseCriterioCaja(plazos, grupos, total, carte))
            vencimientos.Gra_VenciCriCP(f);
    }
    tx.commit();
}

void ClsDiario::AnotaApunteCriterioCaja()
{
    if (!(empieza(Subcta, "472") || empieza(Subcta, "477")) || CriCP != "Z" || PasoCriCP) return;
    CarteVen = empieza(Subcta, "477") ? "C" : "P";
    db::TransactionScope tx;
    ActualizaValorCriCP("Z", Asto, static_cast<int>(ejercicio()), NumVen, CarteVen);
    GrabaApunteCriterioCaja(CarteVen);
    tx.commit();
    PasoCriCP = true;
}

} // namespace kovra
