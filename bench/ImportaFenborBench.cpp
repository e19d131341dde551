// The invoicing program's hand-over: a workbook of 5,000 due dates (.xlsx
// written with libxlsxwriter) imported into a company with a year of 50,000
// journal lines and the 5,000 invoices the rows name: the workbook read, the
// check pass, the 5,000 inserts and links in one transaction (limit 5 s).
//
//   kovra_bench_importa_fenbor
// Runs on SQLite in a temporary folder; with KOVRA_BENCH_PG set to libpq
// keywords, also on that PostgreSQL test server. Exits 1 over the limit.
#include "banks/cash/ClsVencimFenbor.h"
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"
#include "platform/os/Paths.h"

#include <xlsxwriter.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFilas = 5000;
constexpr double kLimite = 5.0;

double numero(const db::Value& v) { return ZraRCom::ValorNumerico(ZraRCom::NuloACero(v)); }

std::string factura(int i) { return "FB-" + std::to_string(i); }

void escribeLibro(const fs::path& f)
{
    lxw_workbook* wb = workbook_new(f.string().c_str());
    lxw_format* fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Vencimientos");
    for (lxw_col_t c = 0; c < 30; ++c) worksheet_write_string(ws, 0, c, ("Columna " + std::to_string(c + 1)).c_str(), nullptr);
    for (int i = 0; i < kFilas; ++i) {
        const auto r = static_cast<lxw_row_t>(i + 1);
        lxw_datetime fac{2021, 1 + i % 12, 1 + i % 28, 0, 0, 0};
        lxw_datetime ven{2021, 1 + (i + 1) % 12, 1 + i % 28, 0, 0, 0};
        worksheet_write_string(ws, r, 0, factura(i).c_str(), nullptr);
        worksheet_write_string(ws, r, 1, "B12345674", nullptr);
        worksheet_write_datetime(ws, r, 2, &fac, fecha);
        worksheet_write_number(ws, r, 4, 1, nullptr);
        worksheet_write_string(ws, r, 5, i % 3 ? "C" : "P", nullptr);
        worksheet_write_string(ws, r, 6, ("Factura " + factura(i)).c_str(), nullptr);
        worksheet_write_datetime(ws, r, 7, &ven, fecha);
        worksheet_write_number(ws, r, 10, 2021, nullptr);
        worksheet_write_number(ws, r, 11, 100.0 + i % 900, nullptr);
        worksheet_write_string(ws, r, 15, i % 3 ? "430.1" : "400.1", nullptr);
        worksheet_write_string(ws, r, 16, "57200000", nullptr);
        worksheet_write_number(ws, r, 17, 1, nullptr);
        worksheet_write_string(ws, r, 23, "TRANSFERENCIA", nullptr);
    }
    if (workbook_close(wb) != LXW_NO_ERROR) throw std::runtime_error("no se pudo escribir el libro");
}

bool mide(const char* motor, const std::string& cadena, const fs::path& libro)
{
    bench::PreparaEmpresa(cadena);
    bench::OpcionesGenerador o;
    o.lineas = 50000;
    bench::GeneraEjercicio(cadena, o);
    CadenaConexionEmpresa = cadena;
    EjercicioActual = "2021";
    NivelSubcuenta = 8;
    db::Connection c(cadena);
    const std::int64_t base = 1 + static_cast<std::int64_t>(numero(c.scalar("SELECT MAX(dia_asien) FROM diario WHERE ejer = 2021")));
    {
        db::TransactionScope tx;
        for (int i = 0; i < kFilas; ++i)
            for (int l = 1; l <= 2; ++l)
                c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_nif, dia_debe) "
                          "VALUES (2021, ?, ?, ?, ?, ?, 'B12345674', 100)",
                          {base + i, std::int64_t{l}, db::Date::ymd(2021, 1 + i % 12, 1 + i % 28),
                           std::string(l == 1 ? "43000001" : "70000000"), factura(i)});
        tx.commit();
    }
    const auto t0 = Clock::now();
    cash::ClsVencimFenbor importa;
    importa.FicImportar = libro.string();
    const int n = importa.Importar();
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    const double enlazadas = numero(c.scalar("SELECT COUNT(*) FROM diario WHERE dia_ven <> 0 AND dia_fact LIKE 'FB-%'"));
    std::printf("%s: %d due dates imported in %.2f s (limit %.0f s); %.0f journal lines linked\n", motor, n, s, kLimite,
                enlazadas);
    return n == kFilas && enlazadas == 2 * kFilas && s <= kLimite;
}

} // namespace

int main()
{
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-fenbor-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    bool bien = true;
    try {
        os::ScopedInstallation instalacion{os::Installation(carpeta / "inst")};
        const fs::path libro = carpeta / "vencimientos.xlsx";
        escribeLibro(libro);
        bien = mide("SQLite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), libro);
        if (const char* pg = std::getenv("KOVRA_BENCH_PG")) {
            std::vector<std::pair<std::string, std::string>> claves;
            std::string texto = pg;
            for (std::size_t i = 0; i < texto.size();) {
                const std::size_t fin = std::min(texto.find(' ', i), texto.size());
                const std::string par = texto.substr(i, fin - i);
                if (const auto igual = par.find('='); igual != std::string::npos)
                    claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
                i = fin + 1;
            }
            const std::string cadena = db::ConnectionString::postgres(claves, "DaVav2").str();
            db::dropDatabase(cadena);
            db::createDatabase(cadena);
            bien = mide("PostgreSQL", cadena, libro) && bien;
            db::dropDatabase(cadena);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        bien = false;
    }
    fs::remove_all(carpeta);
    return bien ? 0 : 1;
}
