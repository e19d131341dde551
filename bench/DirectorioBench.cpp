// Searches of the directory of persons and companies on a directory of
// 200,000 entries: by the start of a name and by the start of a NIF (the
// indexed lookups), and the pick list's own searches (a text anywhere in the
// names, digits in the telephone), each timed as the median of several runs.
// As a reference measured in the same run, the same two indexed lookups on
// the raw sqlite3 API over a plain copy of the rows.
//
//   kovra_bench_directorio [entries]   SQLite in a temporary data folder
//   KOVRA_TEST_PG="host=... dbname=..." kovra_bench_directorio   also PostgreSQL
#include "accounts/directory/ModDir.h"
#include "accounts/directory/Seleccion.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kApellidos[] = {"GARCIA", "FERNANDEZ", "GONZALEZ", "RODRIGUEZ", "LOPEZ", "MARTINEZ", "SANCHEZ",
                                  "PEREZ", "GOMEZ", "MARTIN", "JIMENEZ", "RUIZ", "HERNANDEZ", "DIAZ", "MORENO",
                                  "MUÑOZ", "ALVAREZ", "ROMERO", "ALONSO", "GUTIERREZ", "NAVARRO", "TORRES",
                                  "DOMINGUEZ", "VAZQUEZ", "RAMOS", "GIL", "RAMIREZ", "SERRANO", "BLANCO", "MOLINA"};
const char* const kNombres[] = {"ANTONIO", "MARIA", "JOSE", "CARMEN", "MANUEL", "ANA", "FRANCISCO", "ISABEL",
                                "DAVID", "LAURA", "JUAN", "PILAR", "JAVIER", "LUCIA", "IÑIGO", "ELENA"};

// Entry i: a natural person or (one in four) a company, spread over the names
// so that the start of a surname with its first letters of the second picks a
// few hundred rows at most.
struct Entrada {
    std::string nif, ape1, ape2, nom, raz, tel;
};
Entrada entrada(long i)
{
    Entrada e;
    const unsigned long h = static_cast<unsigned long>(i) * 2654435761u;
    if (i % 4 == 3) {
        e.nif = "B" + std::to_string(10000000 + i);
        e.ape1 = std::string(kApellidos[h % 30]) + " " + kApellidos[(h / 30) % 30] + " " + std::to_string(i) + " SL";
        e.raz = "COMERCIAL " + std::to_string(i);
    } else {
        const long n = 10000000 + i;
        e.nif = std::to_string(n) + "TRWAGMYFPDXBNJZSQVHLCKE"[n % 23];
        e.ape1 = kApellidos[h % 30];
        e.ape2 = kApellidos[(h / 30) % 30];
        e.nom = kNombres[(h / 900) % 16];
    }
    e.tel = std::to_string(900000000 + (h % 99999999));
    return e;
}

// The user of a timed run: every message is acknowledged at once.
class Usuario : public os::Interaction {
public:
    int message(const std::string&, int, const std::string&) override { return 1; }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&, bool) override
    {
        return std::nullopt;
    }
};

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Median of the runs, in milliseconds; `filas` receives the last answer's size.
double mediana(const std::function<std::size_t()>& f, std::size_t& filas, int veces = 15)
{
    std::vector<double> t;
    f(); // warm the caches once
    for (int i = 0; i < veces; ++i) {
        const auto a = Clock::now();
        filas = f();
        t.push_back(ms(a, Clock::now()));
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void llena(const std::string& cadena, long entradas)
{
    db::SchemaRegistry r;
    tablas::declara(r, tablas::Tabla::DirKov);
    db::upgradeDatabase(cadena, r);
    db::Connection c(cadena);
    db::TransactionScope tx;
    constexpr long kLote = 100;
    for (long desde = 0; desde < entradas; desde += kLote) {
        std::string sql = "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_raz, dir_tel, "
                          "dir_Pais, dir_Baja, dir_Prin) VALUES ";
        db::Params p;
        for (long i = desde; i < std::min(entradas, desde + kLote); ++i) {
            const Entrada e = entrada(i);
            sql += std::string(i == desde ? "" : ", ") + "(?, 0, ?, ?, ?, ?, ?, 'ES', ?, 'S')";
            // One in fifty is hidden.
            p.insert(p.end(), {e.nif, e.ape1, e.ape2, e.nom, e.raz, e.tel, std::string(i % 50 == 7 ? "S" : "N")});
        }
        c.execute(sql, p);
    }
    tx.commit();
    c.execute(c.backend() == db::Backend::Sqlite ? "ANALYZE" : "ANALYZE DirKov");
}

int run(const char* motor, const std::string& cadena, long entradas)
{
    db::dropDatabase(cadena);
    db::createDatabase(cadena);
    const auto t0 = Clock::now();
    llena(cadena, entradas);
    std::printf("%-8s %ld entries written in %.1f s\n", motor, entradas, ms(t0, Clock::now()) / 1000);
    const std::string antes = CadenaConexionEmpreKovra;
    CadenaConexionEmpreKovra = cadena;
    directorio::InstalaSelector([](const directorio::ListaSeleccion&) { return std::optional<std::size_t>{}; });

    struct Caso {
        const char* que;
        std::function<std::size_t()> f;
        bool indexada;
    } casos[] = {
        {"start of a name 'MUÑOZ ALV'", [] { return directorio::ModDir::BuscaPorInicioNombre("muñoz alv", 1000).size(); },
         true},
        {"start of a name 'garcia'", [] { return directorio::ModDir::BuscaPorInicioNombre("garcia", 100).size(); }, true},
        {"start of a NIF '1012345'", [] { return directorio::ModDir::BuscaPorNif("1012345", 1000).size(); }, true},
        {"whole NIF", [] { return directorio::ModDir::BuscaPorNif(entrada(123456).nif, 1000).size(); }, true},
        {"pick list 'garcia lopez' (full name begins, trade name holds)",
         [] {
             directorio::CampoTexto t{"garcia lopez", {}};
             std::string n, p;
             directorio::ModDir::SeleccionNif(t, n, p);
             return std::size_t{0};
         },
         false},
        {"pick list '9001234' (telephone holds, NIF begins)",
         [] {
             directorio::CampoTexto t{"9001234", {}};
             std::string n, p;
             directorio::ModDir::SeleccionNif(t, n, p);
             return std::size_t{0};
         },
         false},
    };
    int rc = 0;
    for (const auto& c : casos) {
        std::size_t filas = 0;
        const double t = mediana(c.f, filas, c.indexada ? 15 : 3);
        std::printf("%-8s %-62s %8.2f ms  %s", motor, c.que, t,
                    c.indexada ? (t < 20 ? "under 20 ms" : "OVER 20 ms") : "(scans the table)");
        if (c.indexada) std::printf("  %zu rows", filas);
        std::printf("\n");
        if (c.indexada && t >= 20) rc = 1;
    }
    directorio::InstalaSelector({});
    CadenaConexionEmpreKovra = antes;
    db::closeCachedConnections();
    if (!std::getenv("KOVRA_BENCH_KEEP")) db::dropDatabase(cadena);
    return rc;
}

// The same two lookups on the raw sqlite3 API over a plain table with the
// same rows (binary text order, NOCASE prefix by range).
void referencia(const std::filesystem::path& carpeta, long entradas)
{
    sqlite3* db = nullptr;
    sqlite3_open((carpeta / "raw.db").string().c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE d (nif TEXT, ndir INT, ape1 TEXT COLLATE NOCASE, ape2 TEXT, nom TEXT, raz TEXT, tel "
                 "TEXT, pais TEXT, baja TEXT);"
                 "CREATE UNIQUE INDEX d_nif ON d (nif, ndir); CREATE INDEX d_ape1 ON d (ape1, ndir); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO d VALUES (?, 0, ?, ?, ?, ?, ?, 'ES', ?)", -1, &ins, nullptr);
    for (long i = 0; i < entradas; ++i) {
        const Entrada e = entrada(i);
        const std::string baja = i % 50 == 7 ? "S" : "N";
        const std::string* v[] = {&e.nif, &e.ape1, &e.ape2, &e.nom, &e.raz, &e.tel, &baja};
        for (int k = 0; k < 7; ++k) sqlite3_bind_text(ins, k + 1, v[k]->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);

    const auto consulta = [db](const char* sql, const std::string& desde, const std::string& hasta, int limite) {
        return [=]() {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            sqlite3_bind_text(st, 1, desde.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, hasta.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, limite);
            std::size_t n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) ++n;
            sqlite3_finalize(st);
            return n;
        };
    };
    const char* porNombre = "SELECT nif, ndir, ape1 || ' ' || ape2 || ' ' || nom, pais FROM d WHERE ape1 >= ? AND "
                            "ape1 < ? AND (baja IS NULL OR baja <> 'S') ORDER BY ape1, ndir LIMIT ?";
    const char* porNif = "SELECT nif, ndir, ape1 || ' ' || ape2 || ' ' || nom, pais FROM d WHERE nif >= ? AND nif < ? "
                         "AND (baja IS NULL OR baja <> 'S') ORDER BY nif, ndir LIMIT ?";
    struct Caso {
        const char* que;
        std::function<std::size_t()> f;
    } casos[] = {
        {"start of a name 'MUÑOZ ALV'", consulta(porNombre, "MUÑOZ ALV", "MUÑOZ ALW", 1000)},
        {"start of a name 'garcia'", consulta(porNombre, "garcia", "garcib", 100)},
        {"start of a NIF '1012345'", consulta(porNif, "1012345", "1012346", 1000)},
        {"whole NIF", consulta(porNif, entrada(123456).nif, entrada(123456).nif + "\xEF\xBF\xBF", 1000)},
    };
    for (const auto& c : casos) {
        std::size_t filas = 0;
        const double t = mediana(c.f, filas);
        std::printf("%-8s %-62s %8.2f ms  (reference)  %zu rows\n", "sqlite3", c.que, t, filas);
    }
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv)
{
    const long entradas = argc > 1 ? std::atol(argv[1]) : 200000;
    int rc = 0;
    Usuario usuario;
    os::setInteraction(&usuario);
    const auto carpeta = std::filesystem::temp_directory_path() / ("kovra-bench-dir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    try {
        rc |= run("SQLite", db::ConnectionString::sqlite(carpeta.string(), db::kEmpreKovra).str(), entradas);
        referencia(carpeta, entradas);
        if (const char* pg = std::getenv("KOVRA_TEST_PG"); pg && *pg) {
            std::vector<std::pair<std::string, std::string>> claves;
            std::istringstream in(pg);
            for (std::string par; in >> par;)
                if (auto igual = par.find('='); igual != std::string::npos)
                    claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
            rc |= run("Postgres", db::ConnectionString::postgres(claves, db::kEmpreKovra).str(), entradas);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    os::setInteraction(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
    return rc;
}
