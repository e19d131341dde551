// The cash-criterion breakdown of one invoice and the range deletion of a
// year's entries, through the posting engine.
//
//   kovra_bench_borrado [entries, 10000]
// 1. Breakdown of an invoice of 12 instalments and 4 VAT groups (centre and
//    rate), rebuilt 21 times: median and worst (limit 50 ms).
// 2. Range deletion of N three-line purchase entries, each with its due-date
//    set and 4 breakdown rows, a note and a book row, among N/5 entries of
//    the same year that stay (limit 5 s on SQLite).
// Runs on SQLite in a temporary folder; with KOVRA_BENCH_PG set to libpq
// keywords, also on that PostgreSQL test server. Exits 1 over a limit.
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "journal/PuertosDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <algorithm>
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

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Stores each breakdown row at the cost of one insertion, as the due-date
// owner will.
class DesgloseBench : public PuertoVencimientos {
public:
    ResultadoVencimientos Graba(const PeticionVencimientos&) override { return {}; }
    void Gra_VenciCriCP(const FilaDesgloseCaja& f) override
    {
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje, Des_Importe) VALUES (?, ?, ?, 2021, ?)",
                     {f.DesNum, std::int64_t{f.DesPlazo}, f.DesCarte, f.DesBaseI});
        ++filas;
    }
    std::int64_t filas = 0;
};

bool desglose(const std::string& motor)
{
    db::Connection c(CadenaConexionEmpresa);
    const char* cuentas[] = {"47200021", "47200010", "47200021", "47200010"};
    const char* centros[] = {"001", "001", "002", "002"};
    const double ivas[] = {21, 10, 21, 10};
    double total = 0;
    for (int i = 0; i < 4; ++i) {
        const double base = 100.0 * (i + 1), cuota = base * ivas[i] / 100;
        c.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, dia_cen, dia_iva, "
                  "Dia_basei, dia_basef, dia_cuotaf, dia_fact, dia_tiva, dia_CriCP, dia_ven) "
                  "VALUES (900000, ?, 2021, ?, ?, ?, ?, ?, ?, ?, ?, 'F-1', '1', 'Z', 0)",
                  {std::int64_t{i + 1}, db::Date::ymd(2021, 3, 1), std::string(cuentas[i]), cuota,
                   std::string(centros[i]), ivas[i], base, base, cuota});
        total += base + cuota;
    }
    c.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_haber, dia_ven, dia_CriCP) "
              "VALUES (900000, 5, 2021, ?, '40000001', ?, 900000, 'Z')",
              {db::Date::ymd(2021, 3, 1), total});
    for (int p = 1; p <= 12; ++p)
        c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore, Ven_CriCP) "
                  "VALUES (900000, ?, 'P', 2021, ?, 'Z')",
                  {std::int64_t{p}, total / 12});
    DesgloseBench puerto;
    setPuertoVencimientos(&puerto);
    std::vector<double> veces;
    for (int i = 0; i < 21; ++i) {
        ClsDiario d;
        d.Asto = 900000;
        d.NumVen = 900000;
        const auto a = Clock::now();
        d.GrabaApunteCriterioCaja("P");
        veces.push_back(ms(a, Clock::now()));
    }
    setPuertoVencimientos(nullptr);
    std::sort(veces.begin(), veces.end());
    const std::int64_t filas =
        std::stoll(db::toText(db::Connection(CadenaConexionEmpresa).scalar("SELECT COUNT(*) FROM VencimDes WHERE Des_num = 900000")));
    std::printf("%s: breakdown of 12 instalments x 4 groups (%lld rows kept): median %.2f ms, worst %.2f ms of %zu "
                "(limit 50 ms)\n",
                motor.c_str(), static_cast<long long>(filas), veces[veces.size() / 2], veces.back(), veces.size());
    return filas == 48 && veces[veces.size() / 2] <= 50;
}

bool borrado(const std::string& motor, int n, double limite)
{
    const int quedan = n / 5;
    {
        db::TransactionScope tx;
        db::Connection c(CadenaConexionEmpresa);
        const std::string linea = "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, "
                                  "Dia_haber, dia_cen, dia_ven, dia_iva, Dia_basei, dia_CriCP) "
                                  "VALUES (?, ?, 2021, ?, ?, ?, ?, ?, ?, 21, ?, ?)";
        for (int i = 0; i < n + quedan; ++i) {
            const std::int64_t asto = 2 + i, set = 1 + i;
            const db::Date f = db::Date::ymd(2021, 1 + i % 12, 1 + i % 28);
            const std::string z = i % 2 ? "Z" : "";
            c.execute(linea, {asto, std::int64_t{1}, f, std::string("40000001"), 0.0, 121.0, std::string("001"), set,
                              0.0, z});
            c.execute(linea, {asto, std::int64_t{2}, f, std::string("60000000"), 100.0, 0.0, std::string("001"),
                              std::int64_t{0}, 0.0, z});
            c.execute(linea, {asto, std::int64_t{3}, f, std::string("47200021"), 21.0, 0.0, std::string("002"), set,
                              100.0, z});
            c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore, Ven_CriCP) "
                      "VALUES (?, 1, 'P', 2021, 121, ?)",
                      {set, z});
            for (int g = 0; g < 4; ++g)
                c.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (?, 1, 'P', 2021)",
                          {set});
            c.execute("INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '', 'x', 'C', ?, 2021)",
                      {asto});
            c.execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (?, 2021, ?)", {set, asto});
        }
        tx.commit();
    }
    db::Connection c(CadenaConexionEmpresa);
    // Statistics as the server keeps them for a year loaded some time ago.
    if (c.backend() == db::Backend::Postgres)
        for (const char* t : {"diario", "vencim", "VencimDes", "LibOpIntra", "Varnel.Notas"})
            c.execute(std::string("ANALYZE ") + t);
    else
        c.execute("ANALYZE");
    const auto a = Clock::now();
    ClsDiario d;
    std::string tipo;
    d.NuevoBorrado(SelectorBorrado::rangoAsientos(2, 1 + n), tipo, true, true);
    const double t = ms(a, Clock::now()) / 1000;
    const auto cuenta = [&](const char* sql) { return db::toText(c.scalar(sql)); };
    const std::string lineas = cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien < 900000");
    const std::string vencimientos = cuenta("SELECT COUNT(*) FROM vencim WHERE ven_num < 900000");
    const std::string desgloses = cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_num < 900000");
    const bool bien = lineas == std::to_string(3 * quedan) && vencimientos == std::to_string(quedan) &&
                      desgloses == std::to_string(4 * quedan);
    std::printf("%s: range deletion of %d entries (%d lines, %d due-date sets, %d breakdown rows, notes and book "
                "rows) in %.3f s (limit %.0f s); left %s lines, %s sets, %s breakdown rows of the %d entries "
                "outside the range%s\n",
                motor.c_str(), n, 3 * n, n, 4 * n, t, limite, lineas.c_str(), vencimientos.c_str(), desgloses.c_str(),
                quedan, bien ? "" : " (WRONG)");
    return bien && t <= limite;
}

bool mide(const std::string& motor, const std::string& cadena, int n, double limite)
{
    bench::PreparaEmpresa(cadena);
    const auto cs = db::ConnectionString::parse(cadena);
    db::SchemaRegistry notas;
    tablas::declara(notas, tablas::Tabla::Notas);
    db::upgradeDatabase(cs.withDatabase(db::kVarnel).str(), notas);
    CadenaConexionEmpresa = cadena;
    CadenaConexionEmpreKovra = cs.withDatabase(db::kEmpreKovra).str();
    db::SchemaRegistry empresas;
    tablas::declara(empresas, tablas::Tabla::DirKov);
    db::upgradeDatabase(CadenaConexionEmpreKovra, empresas);
    EjercicioActual = "2021";
    CodUsuario = "001";
    CodEmpresa = 1;
    const bool a = desglose(motor);
    const bool b = borrado(motor, n, limite);
    db::closeCachedConnections();
    return a && b;
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    bool bien = true;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra_bench_borrado_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    try {
        bien = mide("SQLite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), n, 5.0) && bien;
        if (const char* pg = std::getenv("KOVRA_BENCH_PG")) {
            std::vector<std::pair<std::string, std::string>> claves; // "host=... port=... user=... dbname=..."
            std::string texto = pg;
            for (std::size_t i = 0; i < texto.size();) {
                const std::size_t fin = std::min(texto.find(' ', i), texto.size());
                const std::string par = texto.substr(i, fin - i);
                if (const auto igual = par.find('='); igual != std::string::npos)
                    claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
                i = fin + 1;
            }
            const std::string cadena = db::ConnectionString::postgres(claves, "DaVav2").str();
            db::createDatabase(cadena);
            bien = mide("PostgreSQL", cadena, n, 20.0) && bien;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        bien = false;
    }
    fs::remove_all(carpeta);
    return bien ? 0 : 1;
}
