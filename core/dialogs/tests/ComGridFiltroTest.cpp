// How the filter bar's texts become a statement: the previous filter goes,
// the window's own condition and its GROUP BY / HAVING / ORDER BY stay where
// they were, and every typed value travels as a bound parameter.
#include "core/dialogs/ComGrid.h"

#include <gtest/gtest.h>

namespace ComGrid = kovra::ComGrid;
namespace FieldType = kovra::db::FieldType;
using kovra::db::Date;
using kovra::db::Params;
using kovra::db::Value;
using kovra::ui::Grid;
using kovra::ui::GridData;
using kovra::ui::GridField;
using kovra::ui::GridQuery;

namespace {

struct Campo {
    const char* nombre;
    int tipo;
};

struct Caso {
    const char* nombre;
    std::string sql;
    Params params;
    std::vector<Campo> campos;
    std::vector<std::pair<int, std::string>> filtros; // column, typed text
    bool busqueda;
    std::string esperado;
    Params parametrosEsperados;
};

void preparaGrid(Grid& g, const std::vector<Campo>& campos, const std::vector<std::pair<int, std::string>>& filtros)
{
    GridData d;
    for (const auto& c : campos) {
        GridField f;
        f.name = c.nombre;
        f.type = c.tipo;
        d.fields.push_back(f);
    }
    g.setData(d);
    for (const auto& [col, texto] : filtros) g.column(col).setFilterText(QString::fromStdString(texto));
}

const std::string kJoin = "SELECT A.X, B.Y AS [NOM] FROM A INNER JOIN B ON A.K = B.K";
const std::vector<Campo> kCamposJoin = {{"X", FieldType::Integer}, {"NOM", FieldType::WChar}};
const std::vector<Campo> kClientes = {
    {"nombre", FieldType::WChar}, {"importe", FieldType::Double}, {"alta", FieldType::Date}};

std::vector<Caso> casos()
{
    return {
        {"own WHERE and ORDER BY stay in place", kJoin + " WHERE A.Z = 1 ORDER BY 2", {}, kCamposJoin,
         {{1, "abc"}}, false, kJoin + " WHERE A.Z = 1 and ((B.Y LIKE ?)) ORDER BY 2", {std::string("abc%")}},
        {"a second filter replaces the first", kJoin + " WHERE A.Z = 1 and ((B.Y LIKE ?)) ORDER BY 2",
         {std::string("abc%")}, kCamposJoin, {{1, "abcd"}}, false,
         kJoin + " WHERE A.Z = 1 and ((B.Y LIKE ?)) ORDER BY 2", {std::string("abcd%")}},
        {"clearing drops the and-part with its value", kJoin + " WHERE A.Z = 1 and ((B.Y LIKE ?)) ORDER BY 2",
         {std::string("abc%")}, kCamposJoin, {}, false, kJoin + " WHERE A.Z = 1 ORDER BY 2", {}},
        {"clearing drops a where made only of the filter", "SELECT nombre FROM clientes where ((nombre LIKE ?)) ORDER BY nombre",
         {std::string("a%")}, {{"nombre", FieldType::WChar}}, {}, false, "SELECT nombre FROM clientes ORDER BY nombre", {}},
        {"values of the window's own clauses keep their places",
         "SELECT cta, MAX(importe) AS [TOTAL] FROM apuntes WHERE ejercicio = ? GROUP BY cta HAVING MAX(importe) > ? ORDER BY cta",
         {std::int64_t{2021}, 5.0}, {{"cta", FieldType::WChar}, {"TOTAL", FieldType::Double}}, {{0, "43"}}, false,
         "SELECT cta, MAX(importe) AS [TOTAL] FROM apuntes WHERE ejercicio = ? and ((cta LIKE ?)) GROUP BY cta "
         "HAVING MAX(importe) > ? ORDER BY cta",
         {std::int64_t{2021}, std::string("43%"), 5.0}},
        {"without WHERE the filter comes before GROUP BY; MAX() is taken off",
         "SELECT cta, MAX(importe) AS [TOTAL] FROM apuntes GROUP BY cta ORDER BY cta", {},
         {{"cta", FieldType::WChar}, {"TOTAL", FieldType::Double}}, {{1, "100"}}, false,
         "SELECT cta, MAX(importe) AS [TOTAL] FROM apuntes where ((importe >= ?)) GROUP BY cta ORDER BY cta", {100.0}},
        {"an amount typed the Spanish way", "SELECT nombre, importe, alta FROM clientes", {}, kClientes, {{1, "1.234,5"}},
         false, "SELECT nombre, importe, alta FROM clientes where ((importe >= ?))", {1234.5}},
        {"a lone minus adds nothing; the other filters still join", "SELECT nombre, importe, alta FROM clientes", {},
         kClientes, {{0, "a"}, {1, "-"}}, false, "SELECT nombre, importe, alta FROM clientes where ((nombre LIKE ?))",
         {std::string("a%")}},
        {"two filters join with AND", "SELECT nombre, importe, alta FROM clientes", {}, kClientes, {{0, "a"}, {1, "10"}},
         false, "SELECT nombre, importe, alta FROM clientes where ((nombre LIKE ? AND importe >= ?))",
         {std::string("a%"), 10.0}},
        {"a date typed short takes the whole day", "SELECT nombre, importe, alta FROM clientes", {}, kClientes,
         {{2, "5/3/21"}}, false, "SELECT nombre, importe, alta FROM clientes where (((alta >= ? AND alta < ?)))",
         {Date::ymd(2021, 3, 5), Date::ymd(2021, 3, 6)}},
        {"an empty date adds nothing", "SELECT nombre, importe, alta FROM clientes", {}, kClientes, {{2, "31/12/1899"}},
         false, "SELECT nombre, importe, alta FROM clientes", {}},
        {"an apostrophe is kept whole and stays out of the text", "SELECT nombre, importe, alta FROM clientes", {},
         kClientes, {{0, "L'Hospitalet"}}, false, "SELECT nombre, importe, alta FROM clientes where ((nombre LIKE ?))",
         {std::string("L'Hospitalet%")}},
        {"wildcards typed are literal characters", "SELECT nombre, importe, alta FROM clientes", {}, kClientes,
         {{0, "50%_x"}}, false, "SELECT nombre, importe, alta FROM clientes where ((nombre LIKE ?))",
         {std::string("50\\%\\_x%")}},
        {"keywords in any case, an alias without brackets",
         "select d.nom as Nombre from dir d where d.baja = 'N' order by d.nom", {}, {{"Nombre", FieldType::WChar}},
         {{0, "ga"}}, false, "select d.nom as Nombre from dir d WHERE d.baja = 'N' and ((d.nom LIKE ?)) order by d.nom",
         {std::string("ga%")}},
        {"a keyword inside a quoted text is no keyword", "SELECT nom FROM t WHERE tipo = 'ORDER' ORDER BY nom", {},
         {{"nom", FieldType::WChar}}, {{0, "x"}}, false,
         "SELECT nom FROM t WHERE tipo = 'ORDER' and ((nom LIKE ?)) ORDER BY nom", {std::string("x%")}},
        {"an own condition with its own parentheses stays", "SELECT nom FROM t WHERE (a = ? OR b = ?)",
         {std::int64_t{1}, std::int64_t{2}}, {{"nom", FieldType::WChar}}, {{0, "x"}}, false,
         "SELECT nom FROM t WHERE (a = ? OR b = ?) and ((nom LIKE ?))",
         {std::int64_t{1}, std::int64_t{2}, std::string("x%")}},
    };
}

TEST(ComGridFiltro, ComposesStatementsWithBoundValues)
{
    const auto& sqlite = kovra::db::Dialect::of(kovra::db::Backend::Sqlite);
    for (const auto& c : casos()) {
        Grid g;
        preparaGrid(g, c.campos, c.filtros);
        const GridQuery r = ComGrid::SentenciaFiltrada(g, GridQuery{c.sql, c.params}, c.busqueda, sqlite);
        EXPECT_EQ(r.sql, c.esperado) << c.nombre;
        EXPECT_EQ(r.params, c.parametrosEsperados) << c.nombre;
    }
}

TEST(ComGridFiltro, CodesAndSearchedAmountsCompareTheirText)
{
    for (auto backend : {kovra::db::Backend::Sqlite, kovra::db::Backend::Postgres}) {
        const auto& d = kovra::db::Dialect::of(backend);
        Grid g;
        preparaGrid(g, {{"cod", FieldType::Integer}, {"importe", FieldType::Double}}, {{0, "1"}, {1, "120"}});
        const GridQuery r = ComGrid::SentenciaFiltrada(g, {"SELECT cod, importe FROM t", {}}, true, d);
        const std::string texto = d.castToText("importe");
        EXPECT_EQ(r.sql, "SELECT cod, importe FROM t where ((" + d.castToText("cod") + " LIKE ? AND (" + texto +
                             " LIKE ? AND NOT (" + d.substring(texto, "3", "1") + " BETWEEN '1' AND '9'))))");
        EXPECT_EQ(r.params, (Params{std::string("1%"), std::string("12%")}));

        // In the typing mode the same amount is a lower bound.
        const GridQuery t = ComGrid::SentenciaFiltrada(g, {"SELECT cod, importe FROM t", {}}, false, d);
        EXPECT_EQ(t.params, (Params{std::string("1%"), 120.0}));
    }
}

TEST(ComGridFiltro, ValueItemColumnsFilterByTheCaptionsShown)
{
    const auto& sqlite = kovra::db::Dialect::of(kovra::db::Backend::Sqlite);
    const std::string base = "SELECT cod, tipo FROM emp WHERE apli = 'C'";
    struct {
        const char* typed;
        std::string where;
        Params params;
    } casos[] = {
        {"py", " and ((tipo IN (?)))", {std::string("P")}},                       // a caption's start, any case
        {"s", " and ((tipo IN (?, ?)))", {std::string("S"), std::string("X")}},   // two captions begin so
        {"Q", " and ((tipo LIKE ?))", {std::string("Q%")}},                       // no caption: the stored value
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.typed);
        Grid g;
        preparaGrid(g, {{"cod", FieldType::Integer}, {"tipo", FieldType::WChar}}, {{1, c.typed}});
        g.column(1).setValueItems({{"A", "Abreviado", {}}, {"P", "Pyme", {}}, {"S", "Sin A. Lucro", {}}, {"X", "Sociedad", {}}});
        GridQuery r = ComGrid::SentenciaFiltrada(g, {base, {}}, false, sqlite);
        EXPECT_EQ(r.sql, base + c.where);
        EXPECT_EQ(r.params, c.params);
        // The next filter replaces this one, list and all.
        g.column(1).setFilterText("ab");
        r = ComGrid::SentenciaFiltrada(g, r, false, sqlite);
        EXPECT_EQ(r.sql, base + " and ((tipo IN (?)))");
        EXPECT_EQ(r.params, (Params{std::string("A")}));
    }
}

TEST(ComGridFiltro, FailuresGiveAnEmptyStatement)
{
    const auto& sqlite = kovra::db::Dialect::of(kovra::db::Backend::Sqlite);
    Grid g;
    preparaGrid(g, {{"nom", FieldType::WChar}}, {{0, "x"}});
    EXPECT_TRUE(ComGrid::SentenciaFiltrada(g, {"SELECT nom", {}}, false, sqlite).empty()) << "no FROM";

    // A filter under a column whose field the rows do not have.
    g.holdFields();
    g.addColumn("sinCampo").setFilterText("x");
    EXPECT_TRUE(ComGrid::SentenciaFiltrada(g, {"SELECT nom FROM t", {}}, false, sqlite).empty());
}

TEST(ComGridFiltro, SelectListRoutines)
{
    EXPECT_EQ(ComGrid::ListaCampos("SELECT DISTINCT a, b FROM t"), "a, b");
    EXPECT_EQ(ComGrid::ListaCampos("select top 5 a from t"), "a");

    std::string resto = "A.X, B.Y AS [NOM], COALESCE(c, d) AS TOTAL, NOMBRE";
    EXPECT_EQ(ComGrid::ExpresionCampo("X", resto), "A.X");
    EXPECT_EQ(ComGrid::ExpresionCampo("NOM", resto), "B.Y");
    EXPECT_EQ(ComGrid::ExpresionCampo("TOTAL", resto), "COALESCE(c, d)");
    // NOMBRE is not the alias NOM: whole names only.
    EXPECT_EQ(ComGrid::ExpresionCampo("NOMBRE", resto), "NOMBRE");

    EXPECT_EQ(ComGrid::QuitaMax("MAX(DIA_FEC)"), "DIA_FEC");
    EXPECT_EQ(ComGrid::QuitaMax("SUM(X)"), "SUM(X)");
    std::string puntos = "1.2.3.4";
    EXPECT_EQ(ComGrid::QuitaPuntos(puntos), "1.234");
    EXPECT_EQ(puntos, "1.234");
    EXPECT_EQ(ComGrid::Reemplaza("12-03-2021", "-", "/"), "12/03/2021");
    EXPECT_EQ(ComGrid::QuitaComillasComas("O'Neill, Juan"), "ONeill Juan");
    EXPECT_EQ(ComGrid::PosicionCampo({"A", "B", "C"}, "c"), 2);
    EXPECT_EQ(ComGrid::PosicionCampo({"A", "B", "C"}, "z"), 0);
}

} // namespace
