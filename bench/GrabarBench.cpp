// Posting lines through the engine, as an importer does: N three-line
// purchase entries (supplier with its due-date set, expense, VAT with its
// fiscal data) posted without asking anyone inside one outer transaction,
// beside the raw insertion of the same rows in the same run; then one line
// posted as the journal window posts it (its own transaction).
//
//   kovra_bench_grabar [entries, 10000]
// Runs on SQLite in a temporary folder; with KOVRA_BENCH_PG set to libpq
// keywords, also on that PostgreSQL test server (a database of its own, made
// anew at each run and left behind for a look afterwards). Exits 1 over a limit
// (SQLite 2 s, PostgreSQL 10 s, one line 50 ms).
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "journal/ClsDiario.h"
#include "journal/PuertosDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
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

double segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// One instalment of the whole amount per set, numbered from 1: the part the
// due-date owner will do, at the cost of one row.
class VencimientosBench : public PuertoVencimientos {
public:
    ResultadoVencimientos Graba(const PeticionVencimientos& p) override
    {
        const std::int64_t num = ++ultimo;
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_ven, ven_cta_08, ven_impore, "
                     "ven_contra_08, Ven_cen) VALUES (?, 1, ?, 2021, ?, ?, ?, ?, ?)",
                     {num, p.TipoCp, p.Fecha, p.Cta, p.Haber, p.CtaCobro, p.Centro});
        return {true, num};
    }
    std::int64_t ultimo = 0;
};

void compra(ClsDiario& d, int i)
{
    d = ClsDiario{};
    d.Anadir = true;
    d.Fecha = db::Date::ymd(2021, 1 + i % 12, 1 + i % 28);
    d.Ano = 2021;
    d.DesC = "Factura proveedor " + std::to_string(i);
    d.Factura = "P-" + std::to_string(i);
    d.Subcta = "40000001";
    d.Haber = 121;
    d.Tipo_Fpa = "A";
    d.Fpago = 1;
    d.CtaPago = "57200001";
    d.Lin = 1;
    d.Grabar(false, false, false, false, false, 0, 0, 0, 0);
    d.Subcta = "60000000";
    d.Haber = 0;
    d.Debe = 100;
    d.Lin = 2;
    d.Grabar(false, false, false, false, false, 0, 0, 0, 0);
    // The importer holds the VAT data: the VAT line goes down the fiscal path directly.
    d.Subcta = "47200021";
    d.Debe = 21;
    d.Lin = 3;
    d.PaisNif = "ES";
    d.CliNif = "B12345674";
    d.PorIva = 21;
    d.Tiva = "1";
    d.FecExpe = d.Fecha;
    d.FecOpe = d.Fecha;
    d.GraApteIva(true, false);
}

// The same rows, written straight: the three journal lines with the columns
// the engine fills and the instalment.
double crudo(const std::string& cadena, int n)
{
    const auto t0 = Clock::now();
    db::TransactionScope tx;
    db::Connection c(cadena);
    for (int i = 0; i < n; ++i) {
        const std::int64_t asto = 100000 + i;
        const db::Date f = db::Date::ymd(2021, 1 + i % 12, 1 + i % 28);
        c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_ven, ven_cta_08, ven_impore, "
                  "ven_contra_08, Ven_cen) VALUES (?, 1, 'P', 2022, ?, '40000001', 121, '57200001', '001')",
                  {asto, f});
        const std::string ins = "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, "
                                "Dia_haber, dia_descr, dia_cen, dia_D_H, dia_t_dia, dia_ven, dia_contra, dia_fact, "
                                "dia_nif, dia_pais, Dia_basei, dia_iva, dia_tiva, dia_ctacv) "
                                "VALUES (?, ?, 2022, ?, ?, ?, ?, ?, '001', ?, 'G', ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const std::string desc = "Factura proveedor " + std::to_string(i);
        c.execute(ins, {asto, std::int64_t{1}, f, std::string("40000001"), 0.0, 121.0, desc, std::string("H"), asto,
                        std::string("40000001"), std::string(), std::string(), std::string(), 0.0, 0.0, std::string(),
                        std::string()});
        c.execute(ins, {asto, std::int64_t{2}, f, std::string("60000000"), 100.0, 0.0, desc, std::string("D"),
                        std::int64_t{0}, std::string(), std::string(), std::string(), std::string(), 0.0, 0.0,
                        std::string(), std::string()});
        c.execute(ins, {asto, std::int64_t{3}, f, std::string("47200021"), 21.0, 0.0, desc, std::string("D"),
                        std::int64_t{0}, std::string("40000001"), "P-" + std::to_string(i), std::string("B12345674"),
                        std::string("ES"), 100.0, 21.0, std::string("1"), std::string("60000000")});
    }
    tx.commit();
    return segundos(t0, Clock::now());
}

bool mide(const char* motor, const std::string& cadena, int n, double limite)
{
    bench::PreparaEmpresa(cadena);
    CadenaConexionEmpresa = cadena;
    EjercicioActual = "2021";
    CodUsuario = "001";
    CodEmpresa = 1;
    VencimientosBench vencimientos;
    setPuertoVencimientos(&vencimientos);

    const auto t0 = Clock::now();
    {
        db::TransactionScope tx;
        ClsDiario d;
        for (int i = 0; i < n; ++i) compra(d, i);
        tx.commit();
    }
    const double motorS = segundos(t0, Clock::now());
    const double crudoS = crudo(cadena, n);

    // One line as the journal window posts it: its own transaction.
    std::vector<double> veces;
    for (int i = 0; i < 21; ++i) {
        ClsDiario d;
        d.Anadir = true;
        d.Fecha = db::Date::ymd(2021, 6, 1);
        d.Subcta = "62900000";
        d.Debe = 10 + i;
        d.Lin = 1;
        const auto a = Clock::now();
        d.Grabar(false, false, false, false, true, 0, 0, 0, 0);
        veces.push_back(segundos(a, Clock::now()) * 1000);
    }
    std::sort(veces.begin(), veces.end());
    const double linea = veces[veces.size() / 2];
    setPuertoVencimientos(nullptr);
    db::closeCachedConnections();

    std::printf("%s: %d purchase entries (%d lines, %d due dates) posted in %.3f s (limit %.0f s), %.0f lines/s; "
                "raw insertion of the same rows %.3f s (engine/raw %.1fx)\n",
                motor, n, 3 * n, n, motorS, limite, 3 * n / motorS, crudoS, motorS / crudoS);
    std::printf("%s: one line in its own transaction: median %.2f ms, worst %.2f ms of %zu (limit 50 ms)\n", motor,
                linea, veces.back(), veces.size());
    return motorS <= limite && linea <= 50;
}

} // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    bool bien = true;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra_bench_grabar_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    try {
        bien = mide("SQLite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), n, 2.0) && bien;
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
            db::dropDatabase(cadena);
            db::createDatabase(cadena);
            bien = mide("PostgreSQL", cadena, n, 10.0) && bien;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        bien = false;
    }
    fs::remove_all(carpeta);
    return bien ? 0 : 1;
}
