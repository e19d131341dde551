// One table of rounding cases checked through every path that rounds an
// amount: the rule itself, Redondea, the SQL function kround of the backend
// (through Dialect::round and ModSQL::RedondeoSql), the report formula
// Round() and the number formats of listings, grids and entry fields. Any of
// them drifting from the others shows here by name.
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "testing/BaseDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/os/Number.h"
#include "platform/report/Expression.h"
#include "platform/report/Format.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/GridFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace kovra;
using db::Value;
using pruebas::Motor;

namespace {

struct Caso {
    double valor;
    int decimales;
    double esperado;
};

// Half away from zero at the decimals, reading the decimal as written even
// where its binary form sits just below the half.
const Caso kCasos[] = {
    {0.285, 2, 0.29},
    {1.005, 2, 1.01},
    {-2.345, 2, -2.35},
    {2.345, 2, 2.35},
    {2.675, 2, 2.68},
    {1.115, 2, 1.12},
    {10.075, 2, 10.08},
    {8.345, 2, 8.35},
    {-0.005, 2, -0.01},
    {0.004999, 2, 0.0},
    {12.3449, 2, 12.34},
    {-0.001, 2, 0.0},
    {1234567.005, 2, 1234567.01},
    {84920080662.915, 2, 84920080662.92},
    {-99999999999.995, 2, -100000000000.0},
    {2.5, 0, 3.0},
    {-2.5, 0, -3.0},
    {0.49, 0, 0.0},
    {1.23455, 4, 1.2346},
    {1.5, 1, 1.5},
};

std::string etiqueta(const Caso& c)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.17g a %d decimales", c.valor, c.decimales);
    return b;
}

// The expected value as a picture with exactly its decimals prints it.
std::string textoEsperado(const Caso& c)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", c.decimales, c.esperado == 0 ? 0.0 : c.esperado);
    std::string s = b;
    for (char& ch : s)
        if (ch == '.') ch = ',';
    return s;
}

std::string picture(int decimales) { return decimales > 0 ? "0." + std::string(decimales, '0') : "0"; }

// A report formula with no fields, formulas or parameters.
class SinDatos : public report::EvalContext {
public:
    Value field(const report::Node&) override { return {}; }
    Value formula(int) override { return {}; }
    Value parameter(int) override { return {}; }
    Value runningTotal(int) override { return {}; }
    Value special(report::Special) override { return {}; }
    Value aggregate(const report::Node&) override { return {}; }
};

TEST(RedondeoCruzado, EveryRoundingInTheProgramGivesTheSameCents)
{
    SinDatos sinDatos;
    for (const Caso& c : kCasos) {
        const std::string e = etiqueta(c);
        EXPECT_EQ(os::roundHalfAway(c.valor, c.decimales), c.esperado) << "regla: " << e;
        EXPECT_EQ(ZraRCom::Redondea(c.valor, c.decimales), c.esperado) << "Redondea: " << e;
        EXPECT_EQ(std::get<double>(ZraRCom::Redondea(Value{c.valor}, c.decimales)), c.esperado)
            << "Redondea de un valor: " << e;

        char fuente[96];
        std::snprintf(fuente, sizeof fuente, "Round(%.17g, %d)", c.valor, c.decimales);
        EXPECT_EQ(report::toNumber(report::Expression::parse(fuente).evaluate(sinDatos)), c.esperado)
            << "fórmula de listado: " << e;

        const std::string texto = textoEsperado(c);
        EXPECT_EQ(report::formatNumber(c.valor, picture(c.decimales)), texto) << "formato de listado: " << e;
        EXPECT_EQ(ui::formatNumber(c.valor, QString::fromStdString(picture(c.decimales))).toStdString(), texto)
            << "formato de rejilla: " << e;
        EXPECT_EQ(ui::fieldtext::formatNumber(c.valor, c.decimales, false).toStdString(), texto)
            << "campo numérico: " << e;
    }
}

class RedondeoCruzadoSql : public ::kovra::testing::PruebaMotores {};

TEST_P(RedondeoCruzadoSql, TheDatabaseRoundsLikeTheProgram)
{
    pruebas::BaseDePruebas base(GetParam());
    db::Connection c = base.conexion();
    c.createTable({"importes", {db::col::integer("id"), db::col::real("importe"), db::col::integer("d")}, {}, {}});
    for (std::size_t i = 0; i < std::size(kCasos); ++i)
        c.execute("INSERT INTO importes (id, importe, d) VALUES (?, ?, ?)",
                  {static_cast<std::int64_t>(i), kCasos[i].valor, std::int64_t{kCasos[i].decimales}});

    // kround with the decimals from the row, as a statement computes it.
    auto filas = c.query("SELECT id, kround(importe, d) AS r FROM importes ORDER BY id");
    for (const Caso& caso : kCasos) {
        ASSERT_FALSE(filas.eof());
        EXPECT_EQ(filas.number("r"), caso.esperado) << "kround: " << etiqueta(caso);
        filas.moveNext();
    }
    // The fragments the code composes: Dialect::round and ModSQL::RedondeoSql.
    for (std::size_t i = 0; i < std::size(kCasos); ++i) {
        const Caso& caso = kCasos[i];
        const Value id{static_cast<std::int64_t>(i)};
        EXPECT_EQ(c.query("SELECT " + c.dialect().round("importe", caso.decimales) +
                              " AS r FROM importes WHERE id = ?", {id}).number("r"),
                  caso.esperado)
            << "Dialect::round: " << etiqueta(caso);
        EXPECT_EQ(c.query("SELECT " + ModSQL::RedondeoSql("importe", caso.decimales) +
                              " AS r FROM importes WHERE id = ?", {id}).number("r"),
                  caso.esperado)
            << "RedondeoSql: " << etiqueta(caso);
    }
}

KOVRA_MOTORES(RedondeoCruzadoSql);

} // namespace
