// Entry numbering: the next number of a fiscal year, the opening entry, a
// number the caller gives, the next year's numbering, and two workstations
// drawing numbers at the same time.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace kovra::pruebas {
namespace {

class Numeracion : public PruebaDiario {};

ClsDiario lineaNueva(const std::string& cuenta, double debe, double haber)
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = db::Date::ymd(2021, 3, 15);
    d.Ano = 2021;
    d.Lin = 1;
    d.Subcta = cuenta;
    d.Debe = debe;
    d.Haber = haber;
    return d;
}

void graba(ClsDiario& d, bool apertura = false, int sigEjer = 0, int anotaSigEjer = 0)
{
    d.Grabar(false, false, apertura, false, false, sigEjer, 0, anotaSigEjer, 0);
}

TEST_P(Numeracion, EmptyYearStartsAtTwoAndLinesOfOneObjectShareTheEntry)
{
    ClsDiario d = lineaNueva("62900000", 100, 0);
    graba(d);
    EXPECT_EQ(d.Asto, 2);
    d.Lin = 2;
    d.Subcta = "57000000";
    d.Debe = 0;
    d.Haber = 100;
    graba(d);
    EXPECT_EQ(d.Asto, 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 2 AND ejer = 2021"), 2);

    ClsDiario otro = lineaNueva("62900000", 5, 0);
    graba(otro);
    EXPECT_EQ(otro.Asto, 3);
}

TEST_P(Numeracion, OtherYearsDoNotCount)
{
    empresa->apunte(40, 1, 2020, {{"dia_cuent", std::string("57000000")}});
    empresa->apunte(7, 1, 2021, {{"dia_cuent", std::string("57000000")}});
    ClsDiario d = lineaNueva("62900000", 1, 0);
    graba(d);
    EXPECT_EQ(d.Asto, 8);
}

TEST_P(Numeracion, OpeningEntryIsOne)
{
    ClsDiario d = lineaNueva("10000000", 0, 3000);
    d.RegCie = "A";
    graba(d);
    EXPECT_EQ(d.Asto, 1);
    EXPECT_EQ(std::get<std::string>(empresa->valor("SELECT dia_t_dia FROM diario WHERE dia_asien = 1")), "A");
}

TEST_P(Numeracion, GivenNumberIsKept)
{
    empresa->apunte(9, 1, 2021, {{"dia_cuent", std::string("57000000")}});
    ClsDiario d = lineaNueva("62900000", 1, 0);
    d.Asto = 5;
    graba(d);
    EXPECT_EQ(d.Asto, 5);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND ejer = 2021"), 1);
}

TEST_P(Numeracion, NextYearNumberingCountsTheNextYear)
{
    empresa->apunte(30, 1, 2021, {{"dia_cuent", std::string("57000000")}});
    empresa->apunte(4, 1, 2022, {{"dia_cuent", std::string("57000000")}});
    ClsDiario d = lineaNueva("62900000", 1, 0);
    graba(d, false, 1, 1);
    EXPECT_EQ(d.Asto, 5);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND ejer = 2022"), 1);
}

// Two workstations (two threads, each with its own connections) post entries
// at the same time: every entry gets a number of its own, so no two entries
// ever merge their lines.
TEST_P(Numeracion, TwoConnectionsDrawingAtOnceGetDistinctNumbers)
{
    constexpr int kPorPuesto = 25;
    std::atomic<bool> salida{false};
    std::atomic<int> fallos{0};
    std::vector<std::int64_t> numeros[2];
    auto puesto = [&](int i) {
        while (!salida.load()) std::this_thread::yield();
        try {
            for (int n = 0; n < kPorPuesto; ++n) {
                ClsDiario d = lineaNueva(i == 0 ? "62900000" : "70000000", 10, 0);
                graba(d);
                numeros[i].push_back(d.Asto);
                d.Lin = 2;
                d.Subcta = "57000000";
                d.Debe = 0;
                d.Haber = 10;
                graba(d);
            }
        } catch (...) {
            ++fallos;
        }
        db::closeCachedConnections();
    };
    std::thread a(puesto, 0), b(puesto, 1);
    salida = true;
    a.join();
    b.join();
    ASSERT_EQ(fallos.load(), 0);
    std::set<std::int64_t> todos(numeros[0].begin(), numeros[0].end());
    todos.insert(numeros[1].begin(), numeros[1].end());
    EXPECT_EQ(todos.size(), 2u * kPorPuesto);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(DISTINCT dia_asien) FROM diario WHERE ejer = 2021"), 2 * kPorPuesto);
    EXPECT_EQ(empresa->cuenta("SELECT MAX(dia_asien) FROM diario WHERE ejer = 2021"), 2 * kPorPuesto + 1);
    // Each entry holds its own two lines, nobody else's.
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM (SELECT dia_asien FROM diario WHERE ejer = 2021 "
                              "GROUP BY dia_asien HAVING COUNT(*) <> 2) x"),
              0);
}

KOVRA_MOTORES(Numeracion);

} // namespace
} // namespace kovra::pruebas
