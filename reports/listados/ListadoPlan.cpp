#include "reports/listados/ListadoPlan.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace kovra::listados {

CriteriosPlan CriteriosPlanPorDefecto(int nivel)
{
    const auto resto = static_cast<std::size_t>(std::max(nivel - 5, 0));
    CriteriosPlan c;
    c.inicial = "10000" + std::string(resto, '0');
    c.final_ = "99999" + std::string(resto, '9');
    return c;
}

db::SqlText ConsultaPlan(const CriteriosPlan& c)
{
    if (c.nivel >= 1 && c.nivel <= 5)
        return {"SELECT plan_cta AS CUENTA, plan_nom AS NOMBRE, plan_niv AS NIVEL, '' AS Baja FROM plan "
                "WHERE left(plan_cta, 1) >= ? AND left(plan_cta, 1) <= ? AND plan_niv <= ? ORDER BY plan_cta",
                {c.inicial.substr(0, 1), c.final_.substr(0, 1), std::int64_t{c.nivel}}};
    db::SqlText q{"SELECT may_cuenta AS CUENTA, may_titulo AS NOMBRE, 6 AS NIVEL, may_baja AS Baja FROM mayor "
                  "WHERE may_cuenta >= ? AND may_cuenta <= ?",
                  {c.inicial, c.final_}};
    if (c.filtro == "SOLO VISIBLES") q.append(" AND coalesce(may_baja, '') <> 'S'");
    if (c.filtro == "SOLO OCULTAS") q.append(" AND may_baja = 'S'");
    q.append(" ORDER BY may_cuenta");
    return q;
}

report::Table LeePlan(const std::string& cadena, const CriteriosPlan& c)
{
    const db::SqlText q = ConsultaPlan(c);
    db::RowSet rs = db::Connection(cadena).query(q.sql, q.params, db::CursorKind::ForwardOnly);
    report::Table t;
    t.columns = {"CUENTA", "NOMBRE", "NIVEL", "Baja"};
    for (; !rs.eof(); rs.moveNext()) t.rows.push_back({rs.value(0), rs.value(1), rs.value(2), rs.value(3)});
    return t;
}

report::Report InformePlan(const std::filesystem::path& layout, report::Table filas, const std::string& empresa,
                           const std::string& fecha, const CriteriosPlan& c)
{
    report::Report r = report::Report::load(layout);
    r.setData(std::move(filas));
    r.setFormulaValue("empresa", empresa);
    r.setFormulaValue("fecha", fecha);
    r.setRecordSort({{c.nivel >= 6 && c.ordenNombre ? "nombre" : "cuenta", false}});
    return r;
}

} // namespace kovra::listados
