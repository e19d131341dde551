// The journal window on a year of 500,000 lines (the generator's company),
// on SQLite and, when KOVRA_TEST_PG names a server, on PostgreSQL:
//   - every block load of the pager with its rebind (limit 150 ms);
//   - HayMasDatos at either end (limit 10 ms);
//   - the year totals (limit 500 ms);
//   - opening the window (limit 1 s);
//   - a row change with its subaccount totals (limit 30 ms).
// Beside each backend a reference measured in the same run: the bare
// count of the year's lines, a query that reads every line once.
// Exits 1 when a figure is over its limit.
//
//   kovra_bench_diario [lines of the year, 500000]
#include "bench/GeneradorEmpresa.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/PaginaDiario.h"
#include "journal/window/Frmdiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "testing/PostgresTestDatabase.h"

#include <QApplication>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

int fallos = 0;

// Median-free and simple: the worst of `veces` runs, in milliseconds.
double peor(int veces, const std::function<void()>& f)
{
    double p = 0;
    for (int i = 0; i < veces; ++i) {
        const auto a = Clock::now();
        f();
        p = std::max(p, std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    return p;
}

void informa(const char* motor, const char* que, double ms, double limite)
{
    const bool ok = ms < limite;
    std::printf("%-10s %-44s %9.2f ms (limit %6.0f ms) %s\n", motor, que, ms, limite, ok ? "ok" : "OVER");
    if (!ok) ++fallos;
}

void mide(const char* motor, const std::string& cadena, std::int64_t lineas)
{
    bench::PreparaEmpresa(cadena);
    db::SchemaRegistry notas;
    tablas::declara(notas, tablas::Tabla::Notas);
    db::upgradeDatabase(db::ConnectionString::parse(cadena).withDatabase("Varnel").str(), notas);
    bench::OpcionesGenerador og;
    og.lineas = lineas;
    const auto g = bench::GeneraEjercicio(cadena, og);
    std::printf("%-10s generated %lld entries, %lld lines in %.1f s\n", motor, static_cast<long long>(g.asientos),
                static_cast<long long>(g.lineas), g.segundos);
    if (std::string(motor) == "postgres") {
        // A bulk load leaves the server without statistics until its
        // autovacuum passes; a company's database in use has them.
        try {
            db::Connection(cadena).execute("VACUUM ANALYZE diario");
        } catch (const std::exception& e) {
            std::printf("%-10s VACUUM ANALYZE: %s\n", motor, e.what());
        }
    }
    CadenaConexionEmpresa = cadena;
    EjercicioActual = "2021";
    CodEmpresa = 1;
    NivelSubcuenta = 8;

    db::Connection c(cadena);
    const double referencia = peor(3, [&] { c.scalar("SELECT COUNT(*) FROM diario WHERE ejer = 2021"); });
    std::printf("%-10s %-44s %9.2f ms (reference)\n", motor, "count of the year's lines", referencia);

    journal::CargaDiario p(cadena);
    p.CargaDiaInicial();
    const journal::JournalRow medio = p.Tb()[p.Tb().size() / 2];
    // A middle entry of the year, for the loads around an entry.
    p.CargaDiaMedio(db::Date::ymd(2021, 6, 30), 1);
    const journal::JournalRow junio = p.Tb().empty() ? medio : p.Tb()[p.Tb().size() / 2];

    informa(motor, "newest block", peor(5, [&] { p.CargaDiaInicial(); }), 150);
    informa(motor, "next block by date", peor(5, [&] { p.CargarBloque(junio.dia_fecha, junio.dia_asien, false); }), 150);
    informa(motor, "previous block by date", peor(5, [&] { p.CargarBloque(junio.dia_fecha, junio.dia_asien, true); }), 150);
    p.Orden = "APTE";
    informa(motor, "next block by number", peor(5, [&] { p.CargarBloque(junio.dia_fecha, junio.dia_asien, false); }), 150);
    informa(motor, "previous block by number", peor(5, [&] { p.CargarBloque(junio.dia_fecha, junio.dia_asien, true); }), 150);
    p.Orden = "FECHA";
    informa(motor, "block around an entry by date", peor(5, [&] { p.CargaDiaMedio(junio.dia_fecha, junio.dia_asien); }), 150);
    informa(motor, "block around an entry by number", peor(5, [&] { p.CargaDiaPosAsto(junio.dia_asien); }), 150);
    informa(motor, "last 12 entries", peor(5, [&] { p.CargaDiaNuevo(-1); }), 150);
    informa(motor, "single entry", peor(5, [&] { p.CargaDiaNuevo(junio.dia_asien); }), 150);
    informa(motor, "HayMasDatos forward by date", peor(20, [&] { p.HayMasDatos(false, junio.dia_fecha, junio.dia_asien); }), 10);
    informa(motor, "HayMasDatos backward by date", peor(20, [&] { p.HayMasDatos(true, junio.dia_fecha, junio.dia_asien); }), 10);
    p.Orden = "APTE";
    informa(motor, "HayMasDatos forward by number", peor(20, [&] { p.HayMasDatos(false, junio.dia_fecha, junio.dia_asien); }), 10);
    p.Orden = "FECHA";
    informa(motor, "year totals", peor(3, [&] { journal::CalculaTotalesDiario(cadena); }), 500);

    journal::Frmdiario* d = nullptr;
    informa(motor, "opening the window", peor(3, [&] {
                d = journal::Frmdiario::Muestra();
                QApplication::processEvents();
            }),
            1000);
    int fila = 0;
    const int filas = static_cast<int>(d->GestDiario().Tb().size());
    informa(motor, "row change with the subaccount totals", peor(20, [&] {
                fila = (fila + 7) % filas;
                d->PonFila(fila);
            }),
            30);
    delete d;
    db::closeCachedConnections();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::int64_t lineas = argc > 1 ? std::atoll(argv[1]) : 500000;
    std::random_device rd;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-diario-" + std::to_string(rd()));
    fs::create_directories(carpeta);
    try {
        mide("sqlite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), lineas);
        if (std::getenv("KOVRA_TEST_PG")) {
            auto pg = testing::PostgresTestDatabase::create("kovra_bench_diario_");
            mide("postgres", db::ConnectionString::postgres(pg->keywords(), "DaVav1").str(), lineas);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++fallos;
    }
    fs::remove_all(carpeta);
    return fallos ? 1 : 0;
}
