// The report engine on a long listing: 10,000 journal lines grouped by
// account, with group and page totals and "page N of M" (so laid out twice),
// written to a PDF file. Prints the pages, the time and the pages per second;
// the goal is well under five seconds for the whole file.
#include "platform/report/Output.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const char* kLayout = R"J({
  "title": "Diario de prueba",
  "page": {"size": "A4", "margins": {"top": 10, "bottom": 10, "left": 15, "right": 10}},
  "font": {"family": "DejaVu Sans", "size": 8},
  "styles": {"titulo": {"size": 12, "bold": true}, "negrita": {"bold": true}},
  "tables": ["lineas"],
  "formulas": {"empresa": "''"},
  "groups": [{"name": "cuenta", "field": "cuenta", "repeatHeader": true,
    "header": {"height": 6, "items": [
      {"field": "cuenta", "x": 0, "w": 25, "style": "negrita"},
      {"field": "titulo", "x": 26, "w": 90, "style": "negrita"}]},
    "footer": {"height": 6, "items": [
      {"type": "line", "x": 120, "w": 65},
      {"text": "Total cuenta", "x": 26, "w": 40},
      {"expr": "Sum({debe}, 'cuenta')", "x": 120, "w": 20, "format": "#,##0.00"},
      {"expr": "Sum({haber}, 'cuenta')", "x": 142, "w": 20, "format": "#,##0.00"}]}}],
  "runningTotals": [{"name": "saldo", "expr": "{debe} - {haber}", "reset": "cuenta"},
                    {"name": "pagina", "field": "debe", "reset": "page"}],
  "pageHeader": {"height": 12, "items": [
    {"formula": "empresa", "x": 0, "w": 120},
    {"expr": "'Página ' & PageNumber & ' de ' & TotalPageCount", "x": 140, "w": 45, "align": "right"},
    {"text": "LIBRO DIARIO", "x": 0, "y": 5, "w": 185, "h": 6, "style": "titulo", "align": "center"}]},
  "detail": {"height": 5, "items": [
    {"field": "fecha", "x": 4, "w": 20},
    {"field": "concepto", "x": 26, "w": 90},
    {"field": "debe", "x": 120, "w": 20, "blankZero": true},
    {"field": "haber", "x": 142, "w": 20, "blankZero": true},
    {"expr": "{#saldo}", "x": 164, "w": 21}]},
  "pageFooter": {"height": 6, "items": [
    {"expr": "'Suma y sigue: ' & ToText({#pagina}, '#,##0.00')", "x": 100, "w": 85, "align": "right"}]},
  "reportFooter": {"height": 8, "items": [
    {"text": "TOTAL GENERAL", "x": 2, "y": 1, "w": 60, "style": "negrita"},
    {"expr": "Sum({debe})", "x": 120, "y": 1, "w": 20, "format": "#,##0.00"},
    {"expr": "Sum({haber})", "x": 142, "y": 1, "w": 20, "format": "#,##0.00"}]}
})J";

kovra::report::Table lines(int count, int accounts)
{
    using kovra::report::Value;
    kovra::report::Table t;
    t.columns = {"cuenta", "titulo", "fecha", "debe", "haber", "concepto"};
    t.rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int a = i % accounts;
        const bool debit = i % 3 != 0;
        t.rows.push_back({std::string("5720") + std::to_string(1000 + a), std::string("Cuenta de tesorería nº ") + std::to_string(a),
                          kovra::db::Date::ymd(2021, 1 + i % 12, 1 + i % 28), Value{debit ? 125.5 + i % 100 : 0.0},
                          Value{debit ? 0.0 : 99.99}, std::string("Apunte número ") + std::to_string(i + 1) + " de Peña y Cía"});
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::filesystem::path out =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "kovra_report_bench.pdf";

    const auto start = std::chrono::steady_clock::now();
    kovra::report::Report report(kovra::report::Layout::fromJson(kLayout, "bench.json"));
    report.setData(lines(count, 50));
    report.setFormulaValue("empresa", "0001 - Empresa de prueba, S.L.");
    kovra::report::Document doc(std::move(report));
    kovra::report::writePdf(doc, out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int pages = doc.pageCount();
    std::printf("report bench: %d lines, %d pages to %s in %.2f s (%.0f pages/s, %.0f KiB)\n", count, pages,
                out.string().c_str(), seconds, pages / seconds,
                static_cast<double>(std::filesystem::file_size(out)) / 1024.0);
    return seconds < 5.0 ? 0 : 1;
}
