// A grid of N rows (default 100,000) exported to a worksheet through the
// grid export (every row, typed: a code, a name, a date, two amounts, a
// count), beside the same rows written as plain text lines in the same run
// (the reference: what writing the data costs without the workbook).
//
//   kovra_bench_hoja [rows, 100000]
// Exits 1 over 3 s.
#include "platform/report/Hoja.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridExport.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace kovra;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    ui::GridData d;
    d.fields = {{"cuenta", db::FieldType::WChar, 11}, {"nombre", db::FieldType::WChar, 40},
                {"fecha", db::FieldType::Date, 0},    {"debe", db::FieldType::Double, 0},
                {"haber", db::FieldType::Double, 0},  {"lineas", db::FieldType::Integer, 0}};
    d.rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        d.rows.push_back({std::string("430") + std::to_string(10000 + i % 90000), "Cliente número " + std::to_string(i),
                          db::Date::ymd(2021, 1 + i % 12, 1 + i % 28), i * 1.25, (i % 7) * 10.5,
                          std::int64_t{i % 100}});
    ui::Grid grid;
    grid.setData(std::move(d));
    grid.column(3).setNumberFormat("###,##0.00");
    grid.column(4).setNumberFormat("###,##0.00");

    const auto dir = std::filesystem::temp_directory_path() / ("kovra_bench_hoja_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto t0 = Clock::now();
    ui::exportaRejilla(grid, dir / "rejilla.xlsx", "", {"LISTADO"});
    const double hoja = std::chrono::duration<double>(Clock::now() - t0).count();

    t0 = Clock::now();
    {
        std::ofstream out(dir / "rejilla.txt");
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < grid.columnCount(); ++c) out << grid.text(r, c).toStdString() << '\t';
            out << '\n';
        }
    }
    const double texto = std::chrono::duration<double>(Clock::now() - t0).count();
    const auto bytes = std::filesystem::file_size(dir / "rejilla.xlsx");
    std::filesystem::remove_all(dir);
    std::printf("grid of %d rows to .xlsx: %.3f s (limit 3 s), %.0f kB; the same rows as text lines %.3f s\n", n, hoja,
                bytes / 1024.0, texto);
    return hoja <= 3.0 ? 0 : 1;
}
