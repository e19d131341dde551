// Due dates: 10,000 instalments generated from a 30/60/90 payment method in
// one transaction (limit 1 s on SQLite).
//
//   kovra_bench_vencimientos
// Runs on SQLite in a temporary folder. Exits 1 over a limit.
#include "banks/ClsVenci.h"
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
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {
double segundos(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
} // namespace

int main()
{
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-venci-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    int salida = 0;
    {
        const std::string cadena = db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str();
        db::SchemaRegistry registro;
        journal::registerSchema(registro);
        tablas::declaraMaestras(registro);
        core::registerRutinasComunesSchema(registro);
        db::upgradeDatabase(cadena, registro);
        EjercicioActual = "2021";
        CadenaConexionEmpresa = cadena;
        db::Connection(cadena).execute("INSERT INTO fpagos (Fpa_cod, Fpa_des, Fpa_tipo, Fpa_plazo1, Fpa_plazo2, "
                                       "Fpa_plazo3, Fpa_por1, Fpa_por2, Fpa_por3) VALUES (1, '30/60/90', 'A', 30, 60, "
                                       "90, 33, 33, 34)");
        const int lineas = 3334; // three instalments each: 10,002
        const auto t0 = Clock::now();
        {
            db::TransactionScope tx;
            for (int i = 0; i < lineas; ++i) {
                ClsVenci v;
                v.Cta = "430" + std::to_string(10000 + i % 500);
                v.Debe = 100 + i;
                v.TipoCp = "C";
                v.Fpago = 1;
                v.CtaCobro = "57200001";
                v.Descrip = "Factura " + std::to_string(i);
                v.Fecha = db::Date::ymd(2021, 1 + i % 12, 1 + i % 28);
                v.DiaPago = i % 3 == 0 ? 15 : 0;
                v.Gra_vencim();
            }
            tx.commit();
        }
        const double t = segundos(t0, Clock::now());
        const auto n = db::Connection(cadena).scalar("SELECT COUNT(*) FROM vencim");
        std::printf("generar %s plazos en una transacción: %.3f s (límite 1 s)\n", db::toText(n).c_str(), t);
        if (t > 1.0) salida = 1;
        db::closeCachedConnections();
    }
    fs::remove_all(carpeta);
    return salida;
}
