// The posting engine on a company of realistic size, on the embedded backend,
// each figure beside raw sqlite3 doing the same work on the same file:
//   - drawing an entry number on a year of 1,000,000 lines (limit 5 ms);
//   - filling the VAT-return box of 100,000 VAT lines (limit 3 s).
// Exits 1 when a figure is over its limit.
//
//   kovra_bench_posting [lines of the year, 1000000] [VAT lines, 100000]
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

double segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void comprueba(int rc, sqlite3* db, const char* que)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(que) + ": " + sqlite3_errmsg(db));
}

// The tables' text columns name the data layer's collation; the reference
// connection gets a plain case-insensitive one under that name.
int comparaTexto(void*, int na, const void* a, int nb, const void* b)
{
    const int n = na < nb ? na : nb;
    const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), n);
    return r != 0 ? r : na - nb;
}

struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(const fs::path& fichero)
    {
        comprueba(sqlite3_open(fichero.c_str(), &db), db, "open");
        sqlite3_busy_timeout(db, 30000);
        sqlite3_create_collation(db, "KOVRA", SQLITE_UTF8, nullptr, comparaTexto);
        exec("PRAGMA cache_size = -65536"); // as the data layer's connections
    }
    ~Raw() { sqlite3_close(db); }
    void exec(const char* sql) { comprueba(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql); }
};

// The same draw as the engine: the year's write lock and its highest entry.
double numeroCrudo(const fs::path& fichero, int veces)
{
    Raw r(fichero);
    sqlite3_stmt* st = nullptr;
    comprueba(sqlite3_prepare_v2(r.db, "SELECT MAX(dia_asien) FROM diario WHERE ejer = ?", -1, &st, nullptr), r.db,
              "prepare");
    const auto t0 = Clock::now();
    std::int64_t suma = 0;
    for (int i = 0; i < veces; ++i) {
        r.exec("BEGIN IMMEDIATE");
        sqlite3_bind_int(st, 1, 2021);
        comprueba(sqlite3_step(st), r.db, "step");
        suma += sqlite3_column_int64(st, 0) + 1;
        sqlite3_reset(st);
        r.exec("ROLLBACK");
    }
    const double t = segundos(t0, Clock::now()) / veces;
    sqlite3_finalize(st);
    if (suma == 0) std::puts("");
    return t;
}

double numeroMotor(int veces)
{
    const auto t0 = Clock::now();
    for (int i = 0; i < veces; ++i) {
        db::TransactionScope tx;
        ClsDiario d;
        if (d.DameNuevoAsiento(false) < 2) throw std::runtime_error("número imposible");
        tx.rollback();
    }
    return segundos(t0, Clock::now()) / veces;
}

// The same selection and one update per line, without the box rules.
double cajasCrudo(const fs::path& fichero)
{
    Raw r(fichero);
    r.exec("UPDATE diario SET Dia_AptdoIva = 0");
    sqlite3_stmt* sel = nullptr;
    sqlite3_stmt* upd = nullptr;
    comprueba(sqlite3_prepare_v2(r.db,
                                 "SELECT dia_asien, dia_lin, dia_cuent, dia_fact, Dia_basei, dia_iva, dia_intra, "
                                 "Dia_imprec, Dia_haber, Dia_debe, Dia_TipoFac, Dia_ClRegEsp, dia_tiva, dia_binver "
                                 "FROM diario WHERE ejer = 2021 AND (dia_cuent LIKE '477%' OR dia_cuent LIKE '472%') "
                                 "AND dia_lg <> 'S' AND (Dia_AptdoIva IS NULL OR Dia_AptdoIva = 0)",
                                 -1, &sel, nullptr),
              r.db, "prepare");
    comprueba(sqlite3_prepare_v2(r.db,
                                 "UPDATE diario SET Dia_AptdoIva = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = 2021",
                                 -1, &upd, nullptr),
              r.db, "prepare");
    const auto t0 = Clock::now();
    r.exec("BEGIN IMMEDIATE");
    while (sqlite3_step(sel) == SQLITE_ROW) {
        const std::string cuenta = reinterpret_cast<const char*>(sqlite3_column_text(sel, 2));
        sqlite3_bind_int(upd, 1, cuenta.rfind("477", 0) == 0 ? 1 : 30);
        sqlite3_bind_int64(upd, 2, sqlite3_column_int64(sel, 0));
        sqlite3_bind_int64(upd, 3, sqlite3_column_int64(sel, 1));
        comprueba(sqlite3_step(upd), r.db, "update");
        sqlite3_reset(upd);
    }
    r.exec("COMMIT");
    const double t = segundos(t0, Clock::now());
    sqlite3_finalize(sel);
    sqlite3_finalize(upd);
    r.exec("UPDATE diario SET Dia_AptdoIva = 0");
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t lineas = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const std::int64_t lineasIva = argc > 2 ? std::atoll(argv[2]) : 100000;
    std::random_device rd;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-posting-" + std::to_string(rd()));
    fs::create_directories(carpeta);
    int fallos = 0;
    try {
        EjercicioActual = "2021";

        // ---- entry numbers on a year of `lineas` lines ----
        const std::string grande = db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str();
        bench::PreparaEmpresa(grande);
        bench::OpcionesGenerador og;
        og.lineas = lineas;
        const auto g = bench::GeneraEjercicio(grande, og);
        std::printf("generated: %lld entries, %lld lines (%lld VAT), %lld due dates in %.1f s (%.0f lines/s)\n",
                    static_cast<long long>(g.asientos), static_cast<long long>(g.lineas),
                    static_cast<long long>(g.lineasIva), static_cast<long long>(g.vencimientos), g.segundos,
                    static_cast<double>(g.lineas) / g.segundos);
        CadenaConexionEmpresa = grande;
        const int veces = 200;
        numeroMotor(5); // warm the statement cache
        const double motor = numeroMotor(veces);
        db::closeCachedConnections();
        const double crudo = numeroCrudo(carpeta / "DaVav1.db", veces);
        std::printf("entry number on %lld lines: engine %.3f ms, raw sqlite3 %.3f ms, ratio %.2f (limit 5 ms) %s\n",
                    static_cast<long long>(g.lineas), motor * 1e3, crudo * 1e3, motor / crudo,
                    motor < 0.005 ? "ok" : "OVER");
        if (motor >= 0.005) ++fallos;

        // ---- VAT-return boxes of `lineasIva` VAT lines ----
        const std::string iva = db::ConnectionString::sqlite(carpeta.string(), "DaVav2").str();
        bench::PreparaEmpresa(iva);
        bench::OpcionesGenerador oi;
        oi.lineasIva = lineasIva;
        const auto gi = bench::GeneraEjercicio(iva, oi);
        db::closeCachedConnections();
        const double cajaCruda = cajasCrudo(carpeta / "DaVav2.db");
        CadenaConexionEmpresa = iva;
        const auto t0 = Clock::now();
        ClsDiario d;
        d.RellenaApartadoIVA();
        const double cajaMotor = segundos(t0, Clock::now());
        const auto hechas = db::Connection(iva).scalar("SELECT COUNT(*) FROM diario WHERE Dia_AptdoIva <> 0");
        std::printf("VAT-return box of %lld VAT lines (%s filled): engine %.2f s, raw sqlite3 %.2f s, ratio %.2f "
                    "(limit 3 s) %s\n",
                    static_cast<long long>(gi.lineasIva), db::toText(hechas).c_str(), cajaMotor, cajaCruda,
                    cajaMotor / cajaCruda, cajaMotor < 3 ? "ok" : "OVER");
        if (cajaMotor >= 3) ++fallos;
        db::closeCachedConnections();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        fallos = 100;
    }
    std::error_code ec;
    fs::remove_all(carpeta, ec);
    return fallos ? 1 : 0;
}
