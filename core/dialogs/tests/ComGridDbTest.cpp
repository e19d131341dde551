// The filter bar on a real database: what the user types finds the rows it
// should, whatever characters it holds.
#include "testing/BaseDePruebas.h"
#include "core/dialogs/ComGrid.h"

#include <gtest/gtest.h>

namespace ComGrid = kovra::ComGrid;
namespace pruebas = kovra::pruebas;
using kovra::db::Date;
using kovra::db::Value;
using kovra::ui::Grid;
using kovra::ui::GridDataSource;
using kovra::ui::GridQuery;

namespace {

class ComGridDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        base_ = std::make_unique<pruebas::BaseDePruebas>(GetParam(), "Filtros");
        auto c = base_->conexion();
        c.execute("CREATE TABLE clientes (cod INTEGER PRIMARY KEY, nombre VARCHAR(40), importe DOUBLE PRECISION, "
                  "alta DATE)");
        struct Fila {
            int cod;
            const char* nombre;
            double importe;
            Date alta;
        };
        const Fila filas[] = {{1, "Alfa", 12.0, Date::ymd(2021, 3, 5)},
                              {2, "L'Hospitalet", 120.0, Date::ymd(2021, 3, 6)},
                              {3, "50% Dto", 125.0, Date::ymd(2020, 1, 1)},
                              {4, "Beta", 1200.0, Date::ymd(2021, 3, 5)},
                              {5, "ALFA bis", 1.5, Date::ymd(2019, 7, 1)},
                              {6, "50 unidades", 1234.5, Date::ymd(2019, 7, 1)}};
        for (const auto& f : filas)
            c.execute("INSERT INTO clientes (cod, nombre, importe, alta) VALUES (?, ?, ?, ?)",
                      {std::int64_t{f.cod}, std::string(f.nombre), f.importe, f.alta});

        grid.resize(500, 300);
        grid.show();
        datos.setGrid(&grid);
        ComGrid::ConfiguraGrid(grid, 0, true, 0, false);
        ComGrid::EnlazaAdodc(datos, inicial, base_->cadena(), false);
        ASSERT_EQ(grid.rowCount(), 6);
        QObject::connect(&datos, &GridDataSource::refreshed, [this] { ++lecturas; });
    }

    // The codes the grid shows, in order.
    std::vector<std::int64_t> codigos()
    {
        std::vector<std::int64_t> out;
        for (int r = 0; r < grid.rowCount(); ++r) out.push_back(std::get<std::int64_t>(grid.value(r, 0)));
        return out;
    }

    GridQuery filtra(int columna, const QString& texto, bool busqueda = false)
    {
        for (int c = 0; c < grid.columnCount(); ++c) grid.column(c).setFilterText(c == columna ? texto : QString());
        return ComGrid::AplicaFiltroGrid(grid, datos, datos.recordSource(), busqueda);
    }

    const GridQuery inicial{"SELECT cod, nombre, importe, alta FROM clientes WHERE cod > ? ORDER BY cod",
                            {std::int64_t{0}}};
    std::unique_ptr<pruebas::BaseDePruebas> base_;
    Grid grid;
    GridDataSource datos;
    int lecturas = 0;
};

TEST_P(ComGridDb, TypedTextsFindTheirRows)
{
    struct Caso {
        const char* nombre;
        int columna;
        const char* texto;
        bool busqueda;
        std::vector<std::int64_t> esperados;
    };
    const Caso casos[] = {
        {"text prefix without regard to case", 1, "alf", false, {1, 5}},
        {"an apostrophe in a name", 1, "L'Hos", false, {2}},
        {"a typed percent sign is a percent sign", 1, "50%", false, {3}},
        {"a typed underscore is an underscore", 1, "5_", false, {1, 2, 3, 4, 5, 6}}, // no row: previous rows stay
        {"amount typed the Spanish way", 2, "1.234,5", false, {6}},
        {"amount as a lower bound", 2, "125", false, {3, 4, 6}},
        {"amount searched by its digits, trailing zero", 2, "120", true, {1, 2, 4}},
        {"amount searched by its digits", 2, "12", true, {1, 2, 3, 4, 6}},
        {"code by its first digits", 0, "4", false, {4}},
        {"date typed short", 3, "5/3/21", false, {1, 4}},
    };
    for (const auto& c : casos) {
        filtra(c.columna, QString::fromUtf8(c.texto), c.busqueda);
        EXPECT_EQ(codigos(), c.esperados) << c.nombre;
        EXPECT_EQ(grid.column(c.columna).filterText(), QString::fromUtf8(c.texto)) << c.nombre;
        // Back to every row before the next case.
        filtra(-1, {});
        ASSERT_EQ(codigos().size(), 6u) << c.nombre;
    }
}

TEST_P(ComGridDb, NoMatchKeepsThePreviousRowsAndStatement)
{
    const GridQuery conAlfa = filtra(1, "alf");
    ASSERT_EQ(codigos(), (std::vector<std::int64_t>{1, 5}));
    const GridQuery nada = filtra(1, "zzz");
    EXPECT_EQ(codigos(), (std::vector<std::int64_t>{1, 5}));
    EXPECT_EQ(nada, conAlfa);
    EXPECT_EQ(grid.column(1).filterText(), "zzz");
}

TEST_P(ComGridDb, ClearingGivesBackTheWindowsStatement)
{
    filtra(1, "alf");
    const GridQuery limpia = filtra(1, "");
    EXPECT_EQ(limpia, inicial);
    EXPECT_EQ(codigos().size(), 6u);
}

TEST_P(ComGridDb, TheSameStatementIsNotReadAgain)
{
    grid.setCol(1);
    filtra(1, "alf");
    const int antes = lecturas;
    filtra(1, "ALF"); // the same statement but for the value's case: read again
    EXPECT_EQ(lecturas, antes + 1);
    const int despues = lecturas;
    ComGrid::AplicaFiltroGrid(grid, datos, datos.recordSource(), false);
    EXPECT_EQ(lecturas, despues);
    EXPECT_EQ(grid.col(), 1);
}

TEST_P(ComGridDb, AFilterThatCannotBeComposedIsReportedAndCleared)
{
    pruebas::UsuarioGrabado usuario;
    grid.holdFields();
    grid.addColumn("inexistente").setFilterText("x");
    grid.column(1).setFilterText("alf");
    ComGrid::AplicaFiltroGrid(grid, datos, datos.recordSource(), false);
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_NE(usuario.mensajes[0].find("inexistente"), std::string::npos);
    for (int c = 0; c < grid.columnCount(); ++c) EXPECT_EQ(grid.column(c).filterText(), "");
    EXPECT_EQ(codigos().size(), 6u);
}

TEST_P(ComGridDb, FootersOfTheRowsShown)
{
    grid.holdFields();
    grid.column(2).setNumberFormat("#,##0.00");
    filtra(1, "50");
    ComGrid::SumaColumnaGrid(grid);
    EXPECT_EQ(grid.column(2).footerText(), "1.359,50");
}

KOVRA_MOTORES(ComGridDb);

} // namespace
