// The customers listing of N customers (default 20,000), each with its
// directory entry, to PDF: the query, the fixed-width lines and the pages,
// beside the plain read of the same subaccounts in the same run.
//
//   kovra_bench_listado [customers, 20000]
// Runs on SQLite in a temporary folder. Exits 1 over 5 s.
#include "bench/GeneradorEmpresa.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "reports/listados/ListadoCliPro.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace kovra;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    const auto dir = std::filesystem::temp_directory_path() / ("kovra_bench_listado_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string empresa = db::ConnectionString::sqlite(dir.string(), "DaVav1").str();
    const std::string empresas = db::ConnectionString::sqlite(dir.string(), "EmpreKovra").str();
    bench::PreparaEmpresa(empresa);
    bench::PreparaEmpresa(empresas); // the directory lives in the companies database
    {
        db::TransactionScope tx;
        db::Connection c(empresa), d(empresas);
        c.execute("DELETE FROM mayor WHERE may_cuenta LIKE '43%'");
        for (int i = 0; i < n; ++i) {
            const std::string nif = "B" + std::to_string(10000000 + i);
            d.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_dom, dir_pob) "
                      "VALUES (?, 0, ?, 'GARCÍA', 'ANA', 'Calle Mayor 1', 'Cádiz')",
                      {nif, "APELLIDO" + std::to_string(i % 997)});
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES (?, ?, ?, 0)",
                      {std::to_string(43000000 + i), "Cliente " + std::to_string(i), nif});
        }
        tx.commit();
    }
    const std::vector<listados::EntradaCatalogo> catalogo = {{"may_cuenta", "Subcuenta", "Subcuenta", 11},
                                                             {"TITULO", "Nombre", "Nombre", 30},
                                                             {"may_nif", "NIF", "NIF", 15},
                                                             {"dirkov.dir_dom", "Domicilio", "Domicilio", 40},
                                                             {"dirkov.dir_pob", "Población", "Población", 30}};
    listados::SeleccionColumnas s(catalogo);
    for (std::size_t i = 0; i < catalogo.size(); ++i) s.marca(i, true);
    listados::CriteriosCliPro cr;
    const auto rango = listados::RangoPorTipo("Clientes", 8);
    cr.cuentaInicial = rango.inicial;
    cr.cuentaFinal = rango.final_;
    cr.titulo = rango.titulo;
    cr.fechaListado = db::Date::ymd(2021, 12, 31);

    auto t0 = Clock::now();
    std::size_t leidas = 0;
    {
        db::RowSet rs = db::Connection(empresa).query("SELECT may_cuenta, may_titulo FROM mayor WHERE may_cuenta >= ? AND may_cuenta <= ?",
                                                      {cr.cuentaInicial, cr.cuentaFinal}, db::CursorKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) ++leidas;
    }
    const double lectura = std::chrono::duration<double>(Clock::now() - t0).count();

    t0 = Clock::now();
    const listados::ListadoLeido l = listados::LeeListado(empresa, s, cr);
    const auto leido = Clock::now();
    report::Document doc(listados::InformeCliPro(std::string(KOVRA_LAYOUTS_DIR) + "/LcliproS.json", l,
                                                 "0001 - Empresa de pruebas", cr, db::Date::ymd(2021, 12, 31)));
    report::writePdf(doc, dir / "clientes.pdf");
    const auto fin = Clock::now();
    const double total = std::chrono::duration<double>(fin - t0).count();
    const int paginas = doc.pageCount();
    std::filesystem::remove_all(dir);
    std::printf("customers listing of %zu subaccounts to PDF: %.3f s (limit 5 s; query %.3f s), %d pages; "
                "plain read of the same subaccounts %.3f s (%zu rows)\n",
                l.filas.size(), total, std::chrono::duration<double>(leido - t0).count(), paginas, lectura, leidas);
    return total <= 5.0 && l.filas.size() == static_cast<std::size_t>(n) ? 0 : 1;
}
