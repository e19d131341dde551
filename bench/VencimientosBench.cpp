// Due dates: 10,000 instalments generated from a 30/60/90 payment method in
// one transaction (limit 1 s on SQLite); then a portfolio of 50,000
// instalments opened as the due-date window opens it (centres normalised,
// the grid's query, the marked total, the on-account rule; limit 1 s) and
// the footer sum of its rows (limit 200 ms).
//
//   kovra_bench_vencimientos
// Runs on SQLite in a temporary folder. Exits 1 over a limit.
#include "banks/ClsVenci.h"
#include "banks/ModeloVenci.h"
#include "banks/window/FrmVenci.h"
#include "platform/ui/Grid.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QCheckBox>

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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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

        // A portfolio of 50,000 instalments over 500 customers, a tenth marked.
        {
            db::TransactionScope tx;
            db::Connection c(cadena);
            c.execute("DELETE FROM vencim");
            for (int i = 0; i < 500; ++i)
                c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, ?)",
                          {"430" + std::to_string(10000 + i), "CLIENTE " + std::to_string(i)});
            for (int i = 0; i < 50000; ++i)
                c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cta_08, ven_desc, ven_impore, "
                          "ven_contra_08, ven_ven, ven_cen, ven_marca, ven_ultimo) VALUES (?, ?, 'C', 2021, ?, ?, ?, "
                          "'57200001', ?, '1', ?, '')",
                          {std::int64_t{i / 3 + 1}, std::int64_t{i % 3 + 1}, "430" + std::to_string(10000 + i % 500),
                           "Factura " + std::to_string(i), 10.0 + i % 1000, db::Date::ymd(2021, 1 + i % 12, 1 + i % 28),
                           std::string(i % 10 == 0 ? "S" : "")});
            tx.commit();
        }
        const auto a0 = Clock::now();
        vencimientos::ModeloVenci m = vencimientos::ModeloVenci::Abre(vencimientos::Abridor::Cobros);
        vencimientos::ModeloVenci::NormalizaCentros();
        db::RowSet rs = m.Cargagrid(1);
        const double marcados = m.TotalMarcados();
        const bool aCuenta = m.HabilitaPagoCuenta(rs);
        const double abrir = segundos(a0, Clock::now());
        std::printf("abrir una cartera de %lld plazos: %.3f s (límite 1 s; marcados %.2f, a cuenta %d)\n",
                    static_cast<long long>(rs.recordCount()), abrir, marcados, aCuenta ? 1 : 0);
        if (abrir > 1.0) salida = 1;
        const auto s0 = Clock::now();
        const double suma = vencimientos::ModeloVenci::SumaImportes(rs);
        const double sumar = segundos(s0, Clock::now());
        std::printf("suma del pie: %.1f ms (límite 200 ms; %.2f)\n", sumar * 1000, suma);
        if (sumar > 0.2) salida = 1;

        // The same through the window: its load, the grid filled, and the sum ticked.
        const auto v0 = Clock::now();
        vencimientos::FrmVenci* f = vencimientos::FrmVenci::Muestra(vencimientos::Abridor::Cobros);
        QApplication::processEvents();
        const double ventana = segundos(v0, Clock::now());
        std::printf("abrir la ventana con %d filas: %.3f s (límite 1 s)\n", f->Gven()->rowCount(), ventana);
        if (ventana > 1.0) salida = 1;
        const auto p0 = Clock::now();
        f->findChild<QCheckBox*>(QStringLiteral("ChkSuma"))->setChecked(true);
        const double pie = segundos(p0, Clock::now());
        std::printf("suma del pie en la ventana: %.1f ms (límite 200 ms)\n", pie * 1000);
        if (pie > 0.2) salida = 1;
        delete f;
        db::closeCachedConnections();
    }
    fs::remove_all(carpeta);
    return salida;
}
