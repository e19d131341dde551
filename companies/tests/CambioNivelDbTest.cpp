// The lengthening of account codes, evaluated by the database itself: the
// expressions are what the template copy, the change of subaccount length
// and the journal repair embed in their statements.
#include "companies/CreaBDemp.h"
#include "platform/db/Schema.h"
#include "testing/DbFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kovra;
using kovra::db::test::DbTest;

namespace {

struct Caso {
    const char* nombre;
    bool predefinido; // ExpCambioNivelPredefinido, else ExpCambioNivel
    int anterior, nuevo, prefijo;
    const char* relleno;
    std::optional<std::string> valor; // nothing: null
    std::optional<std::string> esperado;
};

const Caso kCasos[] = {
    // Subaccount rule (prefix 5 for subaccounts).
    {"de8a10", false, 8, 10, 5, "", "43012345", "4301200345"},
    {"de8a11", false, 8, 11, 5, "", "43012345", "43012000345"},
    {"de8a9", false, 8, 9, 5, "", "57200001", "572000001"},
    {"de10a11", false, 10, 11, 5, "", "4301200345", "43012000345"},
    {"rellenoCliente", false, 8, 10, 5, "99", "43012345", "4301299345"},
    {"rellenoIvaSoportadoLlevaCeros", false, 8, 10, 5, "99", "47212345", "4721200345"},
    {"rellenoIvaRepercutidoLlevaCeros", false, 8, 9, 5, "9", "47700021", "477000021"},
    {"prefijo3DeLaReparacion", false, 8, 10, 3, "", "43012345", "4300012345"},
    {"nuloDaVacio", false, 8, 10, 5, "", std::nullopt, ""},
    {"vacioDaVacio", false, 8, 10, 5, "", "", ""},
    // Predefined-entry rule (prefix always 5).
    {"predefDe8a10", true, 8, 10, 5, "", "43012345", "4301200345"},
    {"predefDe8a11", true, 8, 11, 5, "", "64000000", "64000000000"},
    {"predefCuentaCortaSeQueda", true, 8, 10, 5, "", "430", "430"},
    {"predefComodinSeQueda", true, 8, 10, 5, "", "6000*", "6000*"},
    {"predefNuloSigueNulo", true, 8, 10, 5, "", std::nullopt, std::nullopt},
    {"predefRelleno", true, 8, 9, 5, "7", "43012345", "430127345"},
    {"predefRellenoIva", true, 8, 9, 5, "7", "47212345", "472120345"},
    {"predefNoEsperaLlevaN", true, 8, 10, 5, "", "43012345N", "4301200345N"},
};

class CambioNivel : public DbTest {};

} // namespace

TEST_P(CambioNivel, LengthensAccountsAsTheRulesSay)
{
    db::Connection c(created("Prueba"));
    db::TableDef t;
    t.name = "cuentas";
    t.columns = {db::col::integer("id"), db::col::text("cta", 13)};
    c.createTable(t);
    int id = 0;
    for (const auto& caso : kCasos) {
        c.execute("INSERT INTO cuentas (id, cta) VALUES (?, ?)",
                  {std::int64_t{++id}, caso.valor ? db::Value(*caso.valor) : db::Value()});
        const std::string expr =
            caso.predefinido ? CreaBDemp::ExpCambioNivelPredefinido(caso.anterior, "cta", caso.nuevo, caso.relleno)
                             : CreaBDemp::ExpCambioNivel(caso.anterior, "cta", caso.nuevo, caso.prefijo, caso.relleno);
        const db::Value v = c.scalar("SELECT " + expr + " FROM cuentas WHERE id = ?", {std::int64_t{id}});
        if (caso.esperado)
            EXPECT_EQ(db::toText(v), *caso.esperado) << caso.nombre << ": " << expr;
        else
            EXPECT_TRUE(db::isNull(v)) << caso.nombre << ": " << db::toText(v);
    }
}

TEST_P(CambioNivel, RewritesAColumnInPlace)
{
    db::Connection c(created("Prueba"));
    db::TableDef t;
    t.name = "mayor";
    t.columns = {db::col::text("may_cuenta", 11)};
    c.createTable(t);
    for (const char* cta : {"43000001", "47200021", "57200000"}) c.execute("INSERT INTO mayor VALUES (?)", {cta});
    c.execute("UPDATE mayor SET may_cuenta = " + CreaBDemp::ExpCambioNivel(8, "may_cuenta", 10, 5, "11"));
    std::vector<std::string> r;
    for (auto rs = c.query("SELECT may_cuenta FROM mayor ORDER BY may_cuenta"); !rs.eof(); rs.moveNext())
        r.push_back(rs.text(0));
    EXPECT_EQ(r, (std::vector<std::string>{"4300011001", "4720000021", "5720011000"}));
}

KOVRA_MOTORES(CambioNivel);

TEST(CambioNivelEntradas, RefusesWhatCouldChangeTheStatement)
{
    EXPECT_THROW(CreaBDemp::ExpCambioNivel(8, "may_cuenta); DROP TABLE mayor; --", 10, 5, ""), std::invalid_argument);
    EXPECT_THROW(CreaBDemp::ExpCambioNivel(8, "may_cuenta", 10, 5, "1'"), std::invalid_argument);
    EXPECT_THROW(CreaBDemp::ExpCambioNivelPredefinido(8, "pre_cta", 10, "x"), std::invalid_argument);
    EXPECT_THROW(CreaBDemp::ExpCambioNivel(4, "may_cuenta", 10, 5, ""), std::invalid_argument);
    EXPECT_NO_THROW(CreaBDemp::ExpCambioNivel(8, "m.may_cuenta", 10, 5, "12"));
}
