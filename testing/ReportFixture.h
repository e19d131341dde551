#pragma once
// A small ledger listing used by the engine's tests: accounts as groups, lines
// as details, totals per account and for the report, page numbers "of N".
#include "platform/report/Report.h"

#include <string>

namespace kovra::report::testing {

inline const char* kLedgerLayout = R"JSON({
  "title": "Extracto de cuentas",
  "page": {"size": "A4", "margins": {"top": 10, "bottom": 10, "left": 15, "right": 10}},
  "font": {"family": "DejaVu Sans", "size": 8},
  "styles": {"titulo": {"size": 12, "bold": true}, "negrita": {"bold": true}},
  "tables": [{"name": "lineas", "source": "SpLstExtracto"}],
  "parameters": ["desde", "hasta"],
  "formulas": {"empresa": "''", "titulo": "'EXTRACTO DE CUENTAS'", "rango": "'Desde ' & {?desde} & ' hasta ' & {?hasta}"},
  "groups": [{
    "name": "cuenta", "field": "cuenta", "repeatHeader": true,
    "header": {"height": 6, "items": [
      {"field": "cuenta", "x": 0, "w": 25, "style": "negrita"},
      {"field": "titulo", "x": 26, "w": 90, "style": "negrita"},
      {"expr": "'Suma cuenta: ' & ToText(Sum({debe} - {haber}, 'cuenta'), '#,##0.00')", "x": 120, "w": 65, "align": "right"}]},
    "footer": {"height": 6, "items": [
      {"text": "Total cuenta", "x": 26, "w": 40},
      {"expr": "Sum({debe}, 'cuenta')", "x": 120, "w": 20, "format": "#,##0.00"},
      {"expr": "Sum({haber}, 'cuenta')", "x": 142, "w": 20, "format": "#,##0.00"},
      {"type": "line", "x": 120, "y": 0, "w": 65}]}
  }],
  "runningTotals": [
    {"name": "saldo", "expr": "{debe} - {haber}", "reset": "cuenta"},
    {"name": "pagina", "field": "debe", "reset": "page"},
    {"name": "lineas", "field": "debe", "op": "count"}
  ],
  "pageHeader": {"height": 16, "items": [
    {"formula": "empresa", "x": 0, "w": 120},
    {"expr": "'Página ' & PageNumber & ' de ' & TotalPageCount", "x": 140, "w": 45, "align": "right"},
    {"formula": "titulo", "x": 0, "y": 5, "w": 185, "h": 6, "style": "titulo", "align": "center"},
    {"formula": "rango", "x": 0, "y": 11, "w": 185, "h": 5, "align": "center"}]},
  "detail": {"height": 5, "suppress": "{concepto} = 'OCULTA'", "items": [
    {"field": "fecha", "x": 4, "w": 20},
    {"field": "concepto", "x": 26, "w": 90},
    {"field": "debe", "x": 120, "w": 20, "blankZero": true},
    {"field": "haber", "x": 142, "w": 20, "blankZero": true},
    {"expr": "{#saldo}", "x": 164, "w": 21}]},
  "pageFooter": {"height": 6, "items": [
    {"expr": "'Suma y sigue: ' & ToText({#pagina}, '#,##0.00')", "x": 100, "w": 85, "align": "right"}]},
  "reportFooter": {"height": 8, "items": [
    {"type": "box", "x": 0, "y": 0.5, "w": 185, "h": 7, "fill": "#eeeeee"},
    {"text": "TOTAL GENERAL", "x": 2, "y": 1, "w": 60, "style": "negrita"},
    {"expr": "Sum({debe})", "x": 120, "y": 1, "w": 20, "format": "#,##0.00"},
    {"expr": "Sum({haber})", "x": 142, "y": 1, "w": 20, "format": "#,##0.00"},
    {"expr": "{#lineas} & ' apuntes'", "x": 164, "y": 1, "w": 21}]}
})JSON";

struct Line {
    const char* cuenta;
    const char* titulo;
    Date fecha;
    double debe, haber;
    const char* concepto;
};

inline Table ledgerTable(const std::vector<Line>& lines)
{
    Table t;
    t.columns = {"cuenta", "titulo", "fecha", "debe", "haber", "concepto"};
    for (const auto& l : lines)
        t.rows.push_back({std::string(l.cuenta), std::string(l.titulo), l.fecha, l.debe, l.haber, std::string(l.concepto)});
    return t;
}

// Many lines over a few accounts, for reports of several pages.
inline Table longLedger(int lines, int accounts)
{
    Table t;
    t.columns = {"cuenta", "titulo", "fecha", "debe", "haber", "concepto"};
    for (int i = 0; i < lines; ++i) {
        const int a = i % accounts;
        t.rows.push_back({std::string("5720000") + std::to_string(a), std::string("Banco ") + std::to_string(a),
                          Date::ymd(2021, 1 + i % 12, 1 + i % 28), double(i % 7 == 0 ? 0 : 10), double(i % 7 == 0 ? 5 : 0),
                          std::string("Apunte ") + std::to_string(i + 1)});
    }
    return t;
}

inline Report ledgerReport(Table data)
{
    Report r(Layout::fromJson(kLedgerLayout, "LExtracto.json"));
    r.setData(std::move(data));
    r.setParameterValue(1, std::string("43000000"));
    r.setParameterValue(2, std::string("43999999"));
    return r;
}

} // namespace kovra::report::testing
