// The due-date listing of a portfolio of 50,000 instalments previewed as the
// listing window previews it: its row source (splstvencim12) with the
// window's initial filters, the layout LVencimS12 with its parameters and
// formulas, the report laid out to its page count and the first page drawn
// (limit 3 s on SQLite); then the whole listing written to PDF (reported).
//
//   kovra_bench_listado_vencimientos
// Runs on SQLite in a temporary folder. Exits 1 over the limit.
#include "banks/cash/Listados.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "reports/MICristal.h"
#include "reports/RunnerSettings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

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
    const fs::path carpeta = fs::temp_directory_path() / ("kovra-bench-lven-" + std::to_string(::getpid()));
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
        InicioEjercicio = db::Date::ymd(2021, 1, 1);
        FinEjercicio = db::Date::ymd(2021, 12, 31);
        NivelSubcuenta = 8;
        cash::registerProcedures(db::procedureRegistry());
        reports::setLayoutsFolder(KOVRA_LAYOUTS_SOURCE);
        db::Connection c(cadena);
        if (!c.columnExists("vencim", "ven_desc")) c.addColumn("vencim", db::col::text("ven_desc", 50));
        const int n = 50000;
        {
            db::TransactionScope tx;
            for (int i = 0; i < n; ++i)
                c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cta_08, ven_contra_08, "
                          "ven_ultimo, ven_impore, ven_ven, ven_cen, ven_desc) VALUES (?, 1, 'C', 2021, ?, '57200001', "
                          "'', ?, ?, '001', ?)",
                          {std::int64_t{i + 1}, "430" + std::to_string(10000 + i % 500), 100.0 + i % 900,
                           db::Date::ymd(2021, 1 + i % 12, 1 + i % 28), "Factura " + std::to_string(i)});
            tx.commit();
        }
        const auto f = cash::FiltrosVencimientosIniciales("C", 8, db::Date::emptyDate());
        const auto t0 = Clock::now();
        MICristal::LimpiaListados();
        const db::Params p = cash::ParametrosVencimientos(f);
        for (std::size_t i = 0; i < p.size(); ++i) MICristal::ParametrosListado[i + 1] = {0, p[i]};
        MICristal::FormulasListado[1] = {"titulo", cash::TituloVencimientos("C", "P")};
        report::Report rep = report::Report::load(reports::layoutFile("LVencimS12.rpt"));
        MICristal::ConectaTabla(rep, 1, "splstvencim12", cadena);
        rep.removeGroup(1);
        MICristal::LeeTablas(rep, cadena);
        MICristal::AplicaFormulas(rep);
        report::Document doc(std::move(rep));
        const int paginas = doc.pageCount();
        QImage img(800, 1100, QImage::Format_RGB32);
        {
            QPainter pintor(&img);
            doc.renderPage(0, pintor, 3.0);
        }
        const auto t1 = Clock::now();
        report::writePdf(doc, carpeta / "lven.pdf");
        const auto t2 = Clock::now();
        const double vista = segundos(t0, t1);
        std::printf("listado de vencimientos: %d plazos, %d páginas, vista previa %.2f s (límite 3 s), PDF completo "
                    "%.2f s\n",
                    n, paginas, vista, segundos(t1, t2));
        if (vista > 3.0) salida = 1;
        MICristal::LimpiaListados();
        db::closeCachedConnections();
    }
    fs::remove_all(carpeta);
    return salida;
}
