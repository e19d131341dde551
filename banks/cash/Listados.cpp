#include "banks/cash/Listados.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/Text.h"

namespace kovra::cash {
namespace {

std::string Texto(const db::Params& p, std::size_t i) { return i < p.size() ? db::toText(p[i]) : std::string(); }
db::Date Fecha(const db::Params& p, std::size_t i)
{
    return i < p.size() ? ZraRCom::NuloAFecha(p[i]) : db::Date::emptyDate();
}
double Numero(const db::Params& p, std::size_t i)
{
    if (i >= p.size()) return 0;
    if (const auto* d = std::get_if<double>(&p[i])) return *d;
    if (const auto* n = std::get_if<std::int64_t>(&p[i])) return static_cast<double>(*n);
    const std::string t = os::trimmed(db::toText(p[i]));
    try {
        return t.empty() ? 0 : std::stod(t);
    } catch (...) {
        return 0;
    }
}

// splstvencim12: due-date range, subaccount range, collection or payment
// account range, portfolio, state letter, centre range, negatives only.
db::RowSet splstvencim12(db::Connection& c, const db::Params& p)
{
    std::string sql =
        "SELECT v.Ven_Num, v.Ven_Plazo, v.Ven_Cta_08, v.Ven_Desc, v.Ven_cen, v.Ven_Impore, v.Ven_Contra_08, "
        "v.Ven_Ven, v.Ven_Ultimo, v.Ven_Marca, m.may_titulo AS Nombre "
        "FROM vencim v LEFT JOIN mayor m ON m.may_cuenta = v.Ven_Cta_08 "
        "WHERE v.Ven_Ven >= ? AND v.Ven_Ven <= ? AND v.Ven_Cta_08 >= ? AND v.Ven_Cta_08 <= ? "
        "AND v.Ven_Contra_08 >= ? AND v.Ven_Contra_08 <= ? AND v.Ven_Carte = ? "
        "AND v.Ven_cen >= ? AND v.Ven_cen <= ?";
    db::Params b{Fecha(p, 0), Fecha(p, 1), Texto(p, 2), Texto(p, 3), Texto(p, 4), Texto(p, 5), Texto(p, 6),
                 Texto(p, 8), Texto(p, 9)};
    const std::string estado = Texto(p, 7);
    // Pending is any state other than posted, returned or accrued.
    if (estado == "P")
        sql += " AND (v.Ven_Ultimo IS NULL OR v.Ven_Ultimo NOT IN ('C', 'D', 'A'))";
    else if (estado == "C")
        sql += " AND v.Ven_Ultimo = 'C'";
    else if (estado == "M")
        sql += " AND v.Ven_Marca = 'S'";
    if (Texto(p, 10) == "S") sql += " AND v.Ven_Impore < 0";
    sql += " ORDER BY v.Ven_Ven, v.Ven_Num, v.Ven_Plazo";
    return c.query(sql, b);
}

// SPLstEfect11: the credit lines of cash collections (dia_efect 'S') on 43
// and 44 subaccounts; grouped, one row per NIF whose total exceeds the
// minimum.
db::RowSet SPLstEfect11(db::Connection& c, const db::Params& p)
{
    const std::string nif = os::trimmed(Texto(p, 7));
    const auto ejer = static_cast<std::int64_t>(Numero(p, 8));
    std::string donde = "d.dia_efect = 'S' AND d.dia_haber <> 0 AND d.dia_cuent >= ? AND d.dia_cuent <= ? "
                        "AND d.dia_fecha >= ? AND d.dia_fecha <= ? AND d.dia_cen >= ? AND d.dia_cen <= ? "
                        "AND (d.dia_cuent LIKE '43%' OR d.dia_cuent LIKE '44%')";
    db::Params b{Texto(p, 0), Texto(p, 1), Fecha(p, 2), Fecha(p, 3), Texto(p, 4), Texto(p, 5)};
    if (!nif.empty()) {
        donde += " AND m.may_nif = ?";
        b.push_back(nif);
    }
    if (ejer != 0) {
        donde += " AND d.ejer = ?";
        b.push_back(ejer);
    }
    if (Texto(p, 6) == "S") {
        b.push_back(Numero(p, 9));
        return c.query("SELECT 0 AS dia_asien, '' AS dia_cuent, MIN(d.dia_fecha) AS dia_fecha, "
                       "MIN(m.may_titulo) AS nombre, m.may_nif, SUM(COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0)) AS Importe, "
                       "MIN(CASE WHEN d.Dia_EjerEfect = 0 THEN d.ejer ELSE d.Dia_EjerEfect END) AS ejerefect "
                       "FROM diario d LEFT JOIN mayor m ON m.may_cuenta = d.dia_cuent WHERE " +
                           donde + " GROUP BY m.may_nif HAVING SUM(COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0)) > ? ORDER BY m.may_nif",
                       b);
    }
    return c.query("SELECT d.dia_asien, d.dia_cuent, d.dia_fecha, m.may_titulo AS nombre, m.may_nif, "
                   "COALESCE(d.dia_haber, 0) - COALESCE(d.dia_debe, 0) AS Importe, "
                   "CASE WHEN d.Dia_EjerEfect = 0 THEN d.ejer ELSE d.Dia_EjerEfect END AS ejerefect "
                   "FROM diario d LEFT JOIN mayor m ON m.may_cuenta = d.dia_cuent WHERE " +
                       donde + " ORDER BY d.dia_fecha, d.dia_asien, d.dia_lin",
                   b);
}

} // namespace

std::string Rellena(const std::string& texto, char relleno, int longitud)
{
    std::string t = texto;
    if (static_cast<int>(t.size()) < longitud) t.append(static_cast<std::size_t>(longitud) - t.size(), relleno);
    return t;
}

FiltrosVencimientos FiltrosVencimientosIniciales(const std::string& cartera, int nivel,
                                                 const db::Date& primerVencimiento)
{
    FiltrosVencimientos f;
    f.Cob_pag = cartera == "P" ? "P" : "C";
    const std::string prefijo = f.Cob_pag == "C" ? "43" : "4";
    f.TfecIni = ZraRCom::EsFechaVacia(primerVencimiento) ? InicioEjercicio : primerVencimiento;
    f.Tfecfin = FinEjercicio;
    f.TctaIni = Rellena(prefijo, '0', nivel);
    f.TctaFin = Rellena(f.Cob_pag == "C" ? "44" : prefijo, '9', nivel);
    f.Tpag1 = Rellena("52", '0', nivel);
    f.Tpag2 = Rellena("57", '9', nivel);
    return f;
}

bool CuentaEnRangoVencimientos(const std::string& cuenta)
{
    const std::string dos = cuenta.substr(0, 2);
    return dos >= "40" && dos < "70";
}

std::string TituloVencimientos(const std::string& cartera, const std::string& estado)
{
    std::string t = std::string("LISTADO DE VENCIMIENTOS DE ") + (cartera == "P" ? "PAGOS" : "COBROS");
    if (estado == "P") t += "  PENDIENTES";
    if (estado == "C") t += "  CONTABILIZADOS";
    if (estado == "M") t += "  MARCADOS";
    return t;
}

db::Params ParametrosVencimientos(const FiltrosVencimientos& f)
{
    return {f.TfecIni.dmy(), f.Tfecfin.dmy(), f.TctaIni, f.TctaFin, f.Tpag1,  f.Tpag2,
            f.Cob_pag,       f.Estado,        f.txtCenI, f.txtCenF, std::string(f.chkNeg ? "S" : "N")};
}

FiltrosEfectivo FiltrosEfectivoIniciales(int nivel)
{
    FiltrosEfectivo f;
    f.TxtCodIni = Rellena("43", '0', nivel);
    f.TxtCodFin = Rellena("44", '9', nivel);
    f.TxtFecIni = InicioEjercicio;
    f.TxtFecFin = FinEjercicio;
    return f;
}

int FiltroEjercicioEfectivo()
{
    const int ano = std::stoi(EjercicioActual);
    const bool empiezaEnero = InicioEjercicio.year == ano && InicioEjercicio.month == 1 && InicioEjercicio.day == 1;
    const bool acabaDiciembre = FinEjercicio.year == ano && FinEjercicio.month == 12 && FinEjercicio.day == 31;
    return empiezaEnero || acabaDiciembre ? ano : 0;
}

db::Params ParametrosEfectivo(const FiltrosEfectivo& f)
{
    const std::string nif = os::trimmed(f.TxtNif);
    return {f.TxtCodIni,
            f.TxtCodFin,
            f.TxtFecIni.dmy(),
            f.TxtFecFin.dmy(),
            f.TxtCentroIni,
            f.TxtCentroFin,
            std::string(f.ChkAgrupado ? "S" : "N"),
            nif.empty() ? std::string(" ") : nif,
            std::int64_t{FiltroEjercicioEfectivo()},
            f.Tmayor};
}

void registerProcedures(db::ProcedureRegistry& registro)
{
    registro.add("splstvencim12", splstvencim12);
    registro.add("SPLstEfect11", SPLstEfect11);
}

} // namespace kovra::cash
