// Marking and unmarking journal lines by range for the data export.
//
//   kovra_bench_marcas [lines, 100000]
// A year of about N lines (the generator's company); the whole year marked by
// dates, then by entries, then unmarked: each pass under 2 s on SQLite.
// With KOVRA_BENCH_PG set to libpq keywords, also on that PostgreSQL instance.
// Exits 1 over the limit or when a pass changed the wrong number of lines.
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "journal/MarcasRango.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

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

bool mide(const std::string& motor, const std::string& cadena, std::int64_t n, double limite)
{
    bench::PreparaEmpresa(cadena);
    bench::OpcionesGenerador o;
    o.lineas = n;
    const auto g = bench::GeneraEjercicio(cadena, o);
    CadenaConexionEmpresa = cadena;
    EjercicioActual = "2021";
    bool bien = true;
    auto pasa = [&](const char* que, journal::PeticionMarcas p) {
        const auto t0 = Clock::now();
        std::int64_t lineas = 0;
        const bool hecho = journal::MarcarApuntes(p, &lineas);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        const bool ok = hecho && lineas == g.lineas && s <= limite;
        std::printf("%-10s %-22s %8lld lines  %6.3f s  (limit %.1f s)%s\n", motor.c_str(), que,
                    static_cast<long long>(lineas), s, limite, ok ? "" : "  FAIL");
        bien = bien && ok;
    };
    journal::PeticionMarcas fechas;
    fechas.por = journal::RangoMarcas::Fechas;
    fechas.fechaInicial = db::Date::ymd(2021, 1, 1);
    fechas.fechaFinal = db::Date::ymd(2021, 12, 31);
    fechas.marca = "A";
    pasa("mark by dates", fechas);
    journal::PeticionMarcas apuntes;
    apuntes.por = journal::RangoMarcas::Apuntes;
    apuntes.marca = "B";
    pasa("mark by entries", apuntes);
    apuntes.marcar = false;
    pasa("unmark by entries", apuntes);
    db::closeCachedConnections();
    return bien;
}

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t n = argc > 1 ? std::atoll(argv[1]) : 100000;
    bool bien = true;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra_bench_marcas_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    try {
        bien = mide("SQLite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), n, 2.0) && bien;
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
            db::dropDatabase(cadena); // another benchmark's company may be there
            db::createDatabase(cadena);
            bien = mide("PostgreSQL", cadena, n, 2.0) && bien;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        bien = false;
    }
    fs::remove_all(carpeta);
    return bien ? 0 : 1;
}
