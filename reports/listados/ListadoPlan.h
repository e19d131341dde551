#pragma once
// The chart listing: the open company's chart of accounts down to a level
// (1 to 5), or its subaccounts (level 6) within a range of codes, all, only
// the visible or only the hidden ones. The statement is composed here with
// its values bound and read straight; nothing is written per run.
//
// The rows have the columns CUENTA, NOMBRE, NIVEL and Baja (empty for chart
// rows), in code order; the printed list of subaccounts may be ordered by
// name instead.
#include "platform/db/SqlText.h"
#include "platform/report/Report.h"
#include "platform/report/Table.h"

#include <filesystem>
#include <string>

namespace kovra::listados {

struct CriteriosPlan {
    std::string inicial, final_;
    int nivel = 6;                   // 1..5 chart levels, 6 subaccounts
    std::string filtro = "TODAS";    // "TODAS", "SOLO VISIBLES", "SOLO OCULTAS" (subaccounts)
    bool ordenNombre = false;        // the printed subaccount list by name
};

// 10000 + zeros .. 99999 + nines to the subaccount length, level 6, all.
CriteriosPlan CriteriosPlanPorDefecto(int nivelSubcuenta);

// Chart levels compare only the first digit of each bound.
db::SqlText ConsultaPlan(const CriteriosPlan& c);

report::Table LeePlan(const std::string& cadenaConexion, const CriteriosPlan& c);

// The printed report: the layout (LplanS) with formulas empresa and fecha,
// sorted by the code, or by the name for subaccounts ordered by name.
report::Report InformePlan(const std::filesystem::path& layout, report::Table filas, const std::string& empresa,
                           const std::string& fecha, const CriteriosPlan& c);

} // namespace kovra::listados
