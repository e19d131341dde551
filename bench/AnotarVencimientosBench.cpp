// Range marking of 100,000 instalments (limit 2 s), then posting 5,000
// marked instalments as one entry each (10,000 journal lines) in one
// transaction through the posting engine, with the instalments put to
// posted. Posting limits: SQLite 3 s; PostgreSQL 10 s.
//
//   kovra_bench_anotar_vencimientos
// Runs on SQLite in a temporary folder; with KOVRA_BENCH_PG set to libpq
// keywords, also on that PostgreSQL instance (a database of its own). Exits 1
// over a limit.
#include "banks/OperacionesVenci.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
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
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

// Every question answered Yes: one entry per instalment, posted.
class Respuestas : public vencimientos::PreguntasVenci {
public:
    int Pregunta(const std::string&, int) override { return 6; }
};

bool mide(const char* motor, const std::string& cadena, const std::string& cadenaModelos, double limite)
{
    bool bien = true;
    db::SchemaRegistry registro;
    journal::registerSchema(registro);
    tablas::declaraMaestras(registro);
    core::registerRutinasComunesSchema(registro);
    db::upgradeDatabase(cadena, registro);
    db::upgradeDatabase(cadenaModelos, registro);
    EjercicioActual = "2021";
    CadenaConexionEmpresa = cadena;
    InicioEjercicio = db::Date::ymd(2021, 1, 1);
    FinEjercicio = db::Date::ymd(2021, 12, 31);
    const int total = 100000, n = 5000;
    {
        db::TransactionScope tx;
        db::Connection c(cadena);
        for (int i = 0; i < 200; ++i)
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, ?)",
                      {"430" + std::to_string(10000 + i), "CLIENTE " + std::to_string(i)});
        for (int i = 0; i < total; ++i)
            c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cta_08, ven_desc, ven_impore, "
                      "ven_contra_08, ven_ven, ven_cen, ven_marca, ven_ultimo) VALUES (?, 1, 'C', 2021, ?, ?, ?, "
                      "'57200001', ?, '001', '', '')",
                      {std::int64_t{i + 1}, "430" + std::to_string(10000 + i % 200), "Factura " + std::to_string(i),
                       10.0 + i % 1000, db::Date::ymd(2021, 1 + i % 12, 1 + i % 28)});
        tx.commit();
    }
    Respuestas r;
    vencimientos::OperacionesVenci op("C", false, r);
    vencimientos::RangoVenci rango;
    rango.desde = InicioEjercicio;
    rango.hasta = FinEjercicio;
    const auto m0 = Clock::now();
    op.CambiaRango(vencimientos::AccionRango::Marcar, rango);
    const double marcar = std::chrono::duration<double>(Clock::now() - m0).count();
    const auto marcados = db::Connection(cadena).scalar("SELECT COUNT(*) FROM vencim WHERE ven_marca = 'S'");
    std::printf("%s: marcar por rango %s plazos: %.3f s (límite 2 s)\n", motor, db::toText(marcados).c_str(), marcar);
    bien = marcar <= 2.0;
    db::Connection(cadena).execute("UPDATE vencim SET ven_marca = '' WHERE ven_num > ?", {std::int64_t{n}});
    const auto t0 = Clock::now();
    const auto res = op.AnotaMarcados();
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    const auto lineas = db::Connection(cadena).scalar("SELECT COUNT(*) FROM diario");
    std::printf("%s: anotar %d plazos (%s apuntes, %d asientos) en una transacción: %.3f s (límite %.0f s)\n", motor,
                res.plazos, db::toText(lineas).c_str(), res.asientos, t, limite);
    db::closeCachedConnections();
    return bien && res.plazos == n && t <= limite;
}

} // namespace

int main()
{
    bool bien = true;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-anotar-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    bien = mide("SQLite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(),
                db::ConnectionString::sqlite(carpeta.string(), "Modelos").str(), 3.0);
    fs::remove_all(carpeta);
    if (const char* pg = std::getenv("KOVRA_BENCH_PG")) {
        std::vector<std::pair<std::string, std::string>> claves;
        const std::string texto = pg;
        for (std::size_t i = 0; i < texto.size();) {
            const std::size_t fin = std::min(texto.find(' ', i), texto.size());
            const std::string par = texto.substr(i, fin - i);
            if (const auto igual = par.find('='); igual != std::string::npos)
                claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
            i = fin + 1;
        }
        const std::string cadena = db::ConnectionString::postgres(claves, "DaVav3").str();
        db::dropDatabase(cadena); // left by an earlier run
        db::createDatabase(cadena);
        bien = mide("PostgreSQL", cadena, db::ConnectionString::postgres(claves, "Modelos").str(), 10.0) && bien;
    }
    return bien ? 0 : 1;
}
