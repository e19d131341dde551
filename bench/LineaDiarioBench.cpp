// One journal line keyed in the journal window on a year of 500,000 lines
// (the generator's company): purchase entries keyed with the keyboard in the
// line input, and for each line the Enter on its text timed, which writes
// the line through posting (the VAT line with its fiscal data, the supplier
// with its due date), reloads the grid with the newest entries and prepares
// the next line. Limit 50 ms (the median of each kind of line).
//
// Beside it a reference measured in the same run: one journal row inserted
// in its own transaction and the same grid block loaded, without the
// engine; the ratio keyed/reference is printed.
//
//   kovra_bench_linea_diario [lines of the year, 500000] [entries keyed, 15]
// SQLite in a temporary folder; with KOVRA_TEST_PG naming a server, also
// PostgreSQL. Exits 1 when a figure is over its limit.
#include "banks/GeneradorVencimientos.h"
#include "bench/GeneradorEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "journal/PostingUi.h"
#include "journal/window/Frmdiario.h"
#include "journal/window/MarcoLinea.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtLetras2.h"
#include "testing/PostgresTestDatabase.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kovra;
using Clock = std::chrono::steady_clock;

namespace {

int fallos = 0;

double ms(Clock::time_point a) { return std::chrono::duration<double, std::milli>(Clock::now() - a).count(); }

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The user's answers without windows: yes to every question, and the VAT
// dialog accepted with the supplier's data.
class Respuestas : public PostingUi {
public:
    int Pregunta(const std::string&, int, const std::string&) override { return 6; }
    void Aviso(const std::string& texto, int) override
    {
        std::printf("notice: %s\n", texto.c_str());
        ++fallos;
    }
    bool DialogoIvaEscribe(ClsDiario& d, bool, const std::function<void()>& escribe) override
    {
        d.CliNif = "A00500001";
        d.PaisNif = "ES";
        d.Ndir = 1;
        d.Factura = "F-" + std::to_string(++facturas);
        d.BaseIva = 100;
        d.PorIva = 21;
        d.Tiva = "1";
        escribe();
        return true;
    }
    int facturas = 0;
};

// Messages are counted and printed, never waited on.
class Mensajes : public os::Interaction {
public:
    int message(const std::string& text, int, const std::string&) override
    {
        std::printf("message: %s\n", text.c_str());
        ++fallos;
        return 6;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string&, const std::string&, bool) override
    {
        std::printf("input: %s\n", prompt.c_str());
        ++fallos;
        return std::nullopt;
    }
};

void mide(const char* motor, const std::string& cadena, std::int64_t lineas, int entradas)
{
    bench::PreparaEmpresa(cadena);
    db::SchemaRegistry notas;
    tablas::declara(notas, tablas::Tabla::Notas);
    db::upgradeDatabase(db::ConnectionString::parse(cadena).withDatabase("Varnel").str(), notas);
    // The directory the supplier's country is read from.
    const std::string empreKovra = db::ConnectionString::parse(cadena).withDatabase("EmpreKovra").str();
    db::SchemaRegistry directorio;
    tablas::declara(directorio, tablas::Tabla::DirKov);
    db::upgradeDatabase(empreKovra, directorio);
    db::Connection(empreKovra)
        .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_pais) VALUES ('A00500001', 1, 'PROVEEDOR', 'ES')");
    bench::OpcionesGenerador og;
    og.lineas = lineas;
    const auto g = bench::GeneraEjercicio(cadena, og);
    std::printf("%-10s generated %lld entries, %lld lines in %.1f s\n", motor, static_cast<long long>(g.asientos),
                static_cast<long long>(g.lineas), g.segundos);
    db::Connection c(cadena);
    if (std::string(motor) == "postgres") c.execute("VACUUM ANALYZE diario");
    c.execute("DELETE FROM Plan WHERE plan_cta = '40099'");
    c.execute("INSERT INTO Plan (plan_cta, Plan_nom, Plan_per) VALUES ('40099', 'Proveedores', 'S')");
    c.execute("INSERT INTO fpagos (Fpa_cod, Fpa_des, Fpa_tipo, Fpa_plazo1, Fpa_por1) VALUES (99, '30 días', 'A', 30, 100)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('60099999', 'Compras')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_tiva) VALUES ('47200099', 'IVA soportado', 21)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('57299999', 'Banco')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_fpago, may_cobro) VALUES "
              "('40099999', 'PROVEEDOR BENCH', 'A00500001', 1, 99, '57299999')");

    CadenaConexionEmpresa = cadena;
    CadenaConexionEmpreKovra = empreKovra;
    EjercicioActual = "2021";
    CodEmpresa = 1;
    CodUsuario = "001";
    NivelSubcuenta = 8;
    InicioEjercicio = db::Date::ymd(2021, 1, 1);
    FinEjercicio = db::Date::ymd(2021, 12, 31);
    EjercicioPartido = false;
    CentrosHabilitados = false;
    VerSoloApunte = false;
    Respuestas respuestas;
    setPostingUi(&respuestas);
    Mensajes mensajes;
    os::setInteraction(&mensajes);
    vencimientos::InstalaGenerador();

    journal::Frmdiario* d = journal::Frmdiario::Muestra();
    QApplication::setActiveWindow(d->window());
    QApplication::processEvents();
    journal::MarcoLinea* m = d->FraDat();
    auto campo = [&] { return m->campo(m->linea().foco()); };
    auto teclea = [&](const QString& t) {
        QTest::keyClick(campo(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(campo(), t);
    };
    auto enter = [&] { QTest::keyClick(campo(), Qt::Key_Return); };

    std::map<std::string, std::vector<double>> veces;
    d->ModoEdicion("A");
    for (int e = 0; e < entradas; ++e) {
        teclea(QStringLiteral("%1/06").arg(1 + e % 28));
        enter();
        const struct {
            const char* cuenta;
            const char* importe;
            const char* tipo;
        } lineasEntrada[] = {{"60099999", "100", "expense line"},
                             {"47200099", "21", "VAT line (fiscal data)"},
                             {"40099999", "", "supplier line (due date)"}};
        for (const auto& l : lineasEntrada) {
            teclea(QString::fromLatin1(l.cuenta));
            enter();
            if (*l.importe) teclea(QString::fromLatin1(l.importe));
            enter();
            if (m->linea().foco() == journal::Campo::Txthaber) enter(); // the balancing credit
            if (m->linea().foco() != journal::Campo::Txtdes) {
                std::printf("%-10s the line of %s did not reach its text\n", motor, l.cuenta);
                ++fallos;
                return;
            }
            teclea(QStringLiteral("Compra bench %1").arg(e));
            const auto a = Clock::now();
            enter();
            veces[l.tipo].push_back(ms(a));
        }
        enter(); // the balanced entry: the next one starts at the date
    }
    d->ModoEdicion("B");
    const std::int64_t escritas =
        std::get<std::int64_t>(c.scalar("SELECT COUNT(*) FROM diario WHERE dia_descr LIKE 'Compra bench %'"));

    // The reference: one row in its own transaction and the newest block.
    std::vector<double> ref;
    for (int i = 0; i < 3 * entradas; ++i) {
        const auto a = Clock::now();
        {
            db::TransactionScope tx;
            db::Connection(cadena).execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, dia_debe, "
                                           "dia_descr) VALUES (?, 1, 2021, ?, '62900000', 1, 'ref')",
                                           {std::int64_t{900000 + i}, db::Date::ymd(2021, 6, 1)});
            tx.commit();
        }
        d->FormaSqlDia(1, -1, -1, {});
        ref.push_back(ms(a));
    }
    const double referencia = mediana(ref);
    std::printf("%-10s %lld lines keyed in %d entries; reference (row inserted + newest block) %.2f ms\n", motor,
                static_cast<long long>(escritas), entradas, referencia);
    const std::int64_t plazos =
        std::get<std::int64_t>(c.scalar("SELECT COUNT(*) FROM vencim WHERE ven_cta_08 = '40099999'"));
    const std::int64_t fiscales = std::get<std::int64_t>(
        c.scalar("SELECT COUNT(*) FROM diario WHERE dia_cuent = '47200099' AND dia_fact LIKE 'F-%'"));
    std::printf("%-10s %lld due dates and %lld VAT lines with their invoice written\n", motor,
                static_cast<long long>(plazos), static_cast<long long>(fiscales));
    if (escritas != 3 * entradas || plazos != entradas || fiscales != entradas) ++fallos;
    for (const auto& [tipo, v] : veces) {
        const double med = mediana(v);
        const bool ok = med < 50;
        std::printf("%-10s %-28s median %7.2f ms, worst %7.2f ms (limit 50 ms) keyed/reference %.1fx %s\n", motor,
                    tipo.c_str(), med, *std::max_element(v.begin(), v.end()), med / referencia, ok ? "ok" : "OVER");
        if (!ok) ++fallos;
    }
    delete d;
    vencimientos::QuitaGenerador();
    setPostingUi(nullptr);
    os::setInteraction(nullptr);
    db::closeCachedConnections();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A modal window the run does not expect is reported, not waited on.
    ui::ModalRunner::setScripted(true);
    ui::ModalRunner::setUnexpectedHandler([](const QString& que) {
        std::printf("unexpected window: %s\n", que.toStdString().c_str());
        ++fallos;
    });
    const std::int64_t lineas = argc > 1 ? std::atoll(argv[1]) : 500000;
    const int entradas = argc > 2 ? std::atoi(argv[2]) : 15;
    std::random_device rd;
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-linea-" + std::to_string(rd()));
    fs::create_directories(carpeta);
    try {
        mide("sqlite", db::ConnectionString::sqlite(carpeta.string(), "DaVav1").str(), lineas, entradas);
        if (std::getenv("KOVRA_TEST_PG")) {
            auto pg = testing::PostgresTestDatabase::create("kovra_bench_linea_");
            mide("postgres", db::ConnectionString::postgres(pg->keywords(), "DaVav1").str(), lineas, entradas);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++fallos;
    }
    fs::remove_all(carpeta);
    return fallos ? 1 : 0;
}
