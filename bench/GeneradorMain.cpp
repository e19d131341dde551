// Fills a company database with a realistic year, for benchmarks and trials.
//
//   kovra_bench_generador FOLDER [lines, 100000] [year, 2021]
//
// Creates FOLDER/DaVav1.db (the embedded backend) when missing and fills the
// year, which must be empty.
#include "bench/GeneradorEmpresa.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s CARPETA [líneas] [ejercicio]\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        const std::string cadena = kovra::db::ConnectionString::sqlite(argv[1], "DaVav1").str();
        kovra::bench::OpcionesGenerador o;
        if (argc > 2) o.lineas = std::atoll(argv[2]);
        if (argc > 3) o.ejercicio = std::atoi(argv[3]);
        kovra::bench::PreparaEmpresa(cadena);
        const auto r = kovra::bench::GeneraEjercicio(cadena, o);
        std::printf("%lld asientos, %lld apuntes (%lld de IVA), %lld vencimientos en %.1f s\n",
                    static_cast<long long>(r.asientos), static_cast<long long>(r.lineas),
                    static_cast<long long>(r.lineasIva), static_cast<long long>(r.vencimientos), r.segundos);
        kovra::db::closeCachedConnections();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
