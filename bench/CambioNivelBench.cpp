// The change of subaccount length on a large company: a year of about
// 1,000,000 journal lines and 20,000 subaccounts, lengthened from 8 to 10
// digits in one transaction.
//
//   kovra_bench_cambionivel [lines, 1000000] [subaccounts, 20000]
// Runs on SQLite in a temporary folder; with KOVRA_BENCH_PG set to libpq
// keywords, also on that PostgreSQL test server (KOVRA_BENCH_PG_LINEAS lines
// there, 1,000,000 by default). Exits 1 when SQLite takes over 60 s.
#include "accounts/CambioNivel.h"
#include "bench/GeneradorEmpresa.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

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

double segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double mide(const char* motor, const std::function<std::string(const char*)>& cadenaDe, std::int64_t lineas,
            int subcuentas)
{
    const std::string empresa = cadenaDe("DaVav1");
    CadenaConexionEmpreKovra = cadenaDe(db::kEmpreKovra);
    CadenaConexionVarnel = cadenaDe(db::kVarnel);
    db::SchemaRegistry registro;
    journal::registerSchema(registro);
    tablas::declaraMaestras(registro);
    core::registerRutinasComunesSchema(registro);
    for (auto t : {tablas::Tabla::EmpKovra, tablas::Tabla::Notas}) tablas::declara(registro, t);
    for (const auto& c : {CadenaConexionEmpreKovra, CadenaConexionVarnel}) db::upgradeDatabase(c, registro);
    bench::PreparaEmpresa(empresa);
    db::Connection(CadenaConexionEmpreKovra).execute("DELETE FROM EmpKovra WHERE emp_cod = 1");
    db::Connection(CadenaConexionEmpreKovra).execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 1, 8)");

    bench::OpcionesGenerador o;
    o.lineas = lineas;
    const auto g = bench::GeneraEjercicio(empresa, o);
    {
        // Subaccounts up to the count, under the customers' account.
        db::TransactionScope tx;
        db::Connection c(empresa);
        const auto ya = db::toText(c.scalar("SELECT COUNT(*) FROM mayor"));
        for (int i = std::stoi(ya); i < subcuentas; ++i)
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_cobro) VALUES (?, ?, '57200001')",
                      {"431" + std::to_string(10000 + i).substr(0, 5), "CLIENTE " + std::to_string(i)});
        tx.commit();
    }
    for (int i = 0; i < 500; ++i)
        db::Connection(CadenaConexionVarnel)
            .execute("INSERT INTO notas (apli, emp, aux, Apte, Ejer, texto) VALUES ('C', '1', ?, 0, 0, 'nota')",
                     {"4300" + std::to_string(1000 + i)});
    const auto n = db::toText(db::Connection(empresa).scalar("SELECT COUNT(*) FROM mayor"));

    const auto a = Clock::now();
    subcuentas::CambiaNivel({1, 8, 10, "00"}, registro);
    const double s = segundos(a, Clock::now());
    const auto muestra = db::toText(db::Connection(empresa).scalar("SELECT MAX(dia_cuent) FROM diario"));
    std::printf("%s: %lld journal lines, %s subaccounts, 8 -> 10 digits in %.2f s (longest code now %s)\n", motor,
                static_cast<long long>(g.lineas), n.c_str(), s, muestra.c_str());
    return s;
}

std::vector<std::pair<std::string, std::string>> claves(const std::string& texto)
{
    std::vector<std::pair<std::string, std::string>> r;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t fin = std::min(texto.find(' ', i), texto.size());
        const std::string par = texto.substr(i, fin - i);
        if (const auto igual = par.find('='); igual != std::string::npos)
            r.emplace_back(par.substr(0, igual), par.substr(igual + 1));
        i = fin + 1;
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t lineas = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const int subcuentas = argc > 2 ? std::atoi(argv[2]) : 20000;
    bool bien = true;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra_bench_cambionivel_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    try {
        const double s = mide(
            "SQLite", [&](const char* b) { return db::ConnectionString::sqlite(carpeta.string(), b).str(); }, lineas,
            subcuentas);
        bien = s <= 60.0;
        if (const char* pg = std::getenv("KOVRA_BENCH_PG")) {
            const char* l = std::getenv("KOVRA_BENCH_PG_LINEAS");
            const auto c = claves(pg);
            mide(
                "PostgreSQL",
                [&](const char* b) {
                    const std::string cadena = db::ConnectionString::postgres(c, b).str();
                    db::createDatabase(cadena);
                    return cadena;
                },
                l ? std::atoll(l) : lineas, subcuentas);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        bien = false;
    }
    fs::remove_all(carpeta);
    return bien ? 0 : 1;
}
