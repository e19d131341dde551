// Throughput of the data-access path the program uses everywhere: journal-like
// rows written one statement at a time through ModSQL::EjecutaSql with bound
// parameters, all in one transaction, then read back through a row set.
//
//   kovra_bench_modsql [rows]       SQLite in a temporary data folder
//   KOVRA_TEST_PG="host=... dbname=..." kovra_bench_modsql   also PostgreSQL
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

int run(const char* motor, const std::string& cadena, long filas)
{
    db::dropDatabase(cadena);
    db::createDatabase(cadena);
    db::Connection(cadena).createTable(
        {"diario",
         {db::col::integer("dia_asien"), db::col::integer("dia_lin"), db::col::date("dia_fecha"),
          db::col::text("dia_cta", 11), db::col::real("dia_debe"), db::col::real("dia_haber"),
          db::col::text("dia_concepto", 60)},
         {"dia_asien", "dia_lin"},
         {}});

    const std::string sql = "INSERT INTO diario (dia_asien, dia_lin, dia_fecha, dia_cta, dia_debe, dia_haber, "
                            "dia_concepto) VALUES (?, ?, ?, ?, ?, ?, ?)";
    long long centimosEscritos = 0;
    const auto t0 = Clock::now();
    {
        db::TransactionScope tx;
        for (long i = 0; i < filas; ++i) {
            const long asiento = i / 2 + 1;
            const double importe = ZraRCom::Redondea(static_cast<double>(i % 100000) * 1.37 + 0.005, 2);
            const bool debe = i % 2 == 0;
            if (debe) centimosEscritos += std::llround(importe * 100);
            ModSQL::EjecutaSql(sql, cadena, true,
                               {std::int64_t{asiento}, std::int64_t{i % 2 + 1},
                                db::Date::ymd(2021, static_cast<int>(asiento % 12) + 1, static_cast<int>(asiento % 28) + 1),
                                std::string(debe ? "43000000001" : "70000000000"), debe ? importe : 0.0,
                                debe ? 0.0 : importe, "Factura O'Neill n.º " + std::to_string(asiento)});
        }
        tx.commit();
    }
    const auto t1 = Clock::now();

    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT dia_asien, dia_lin, dia_fecha, dia_cta, dia_debe, dia_haber, dia_concepto "
                              "FROM diario ORDER BY dia_asien, dia_lin",
                          0, cadena);
    long leidas = 0;
    long long centimosLeidos = 0;
    for (; !rs.eof(); rs.moveNext(), ++leidas) centimosLeidos += std::llround(rs.number("dia_debe") * 100);
    ModSQL::CierraRecordset(rs);
    const auto t2 = Clock::now();

    std::printf("%-9s write %8ld rows in %6.2f s  %9.0f rows/s   read %8ld rows in %6.2f s  %9.0f rows/s  %s\n",
                motor, filas, seconds(t0, t1), filas / seconds(t0, t1), leidas, seconds(t1, t2),
                leidas / seconds(t1, t2), centimosLeidos == centimosEscritos && leidas == filas ? "totals agree" : "TOTALS DIFFER");
    db::closeCachedConnections();
    db::dropDatabase(cadena);
    return centimosLeidos == centimosEscritos && leidas == filas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const long filas = argc > 1 ? std::atol(argv[1]) : 100000;
    int rc = 0;
    const auto carpeta = std::filesystem::temp_directory_path() / ("kovra-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    try {
        rc |= run("SQLite", db::ConnectionString::sqlite(carpeta.string(), "BenchModSql").str(), filas);
        if (const char* pg = std::getenv("KOVRA_TEST_PG"); pg && *pg) {
            std::vector<std::pair<std::string, std::string>> claves;
            std::istringstream in(pg);
            for (std::string par; in >> par;)
                if (auto igual = par.find('='); igual != std::string::npos)
                    claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
            rc |= run("Postgres", db::ConnectionString::postgres(claves, "BenchModSql").str(), filas);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
    return rc;
}
