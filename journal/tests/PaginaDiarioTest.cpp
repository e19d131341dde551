// The journal pager on a real company database: which entries each load
// brings, in which order, what it hides and marks, and where positioning
// falls back to.
#include "journal/PaginaDiario.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kovra::pruebas {
namespace {

using db::Date;
using journal::CargaDiario;
using journal::JournalRow;

class Vista : public journal::VistaDiario {
public:
    void Rebind() override { ++rebinds; }
    void PonFilaActual(int f) override { fila = f; }
    int rebinds = 0;
    int fila = -2;
};

// Entry e of 1..60 on 2 January + e/2 days, two lines each (one date holds two entries).
Date fechaDe(int e) { return Date::ymd(2021, 1, 2).addDays(e / 2); }

class Pagina : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        // The notes live in the maker's shared database of the same installation.
        db::SchemaRegistry notas;
        tablas::declara(notas, tablas::Tabla::Notas);
        db::upgradeDatabase(db::ConnectionString::parse(empresa->cadena()).withDatabase("Varnel").str(), notas);
        pager = std::make_unique<CargaDiario>(empresa->cadena());
        pager->PonVista(&vista);
    }
    void TearDown() override
    {
        pager.reset();
        PruebaDiario::TearDown();
    }
    void sesentaAsientos()
    {
        for (int e = 1; e <= 60; ++e) {
            empresa->apunte(e, 1, 2021,
                            {{"dia_fecha", fechaDe(e)}, {"dia_cuent", std::string("57000001")}, {"Dia_debe", 10.0}});
            empresa->apunte(e, 2, 2021,
                            {{"dia_fecha", fechaDe(e)}, {"dia_cuent", std::string("70000001")}, {"Dia_haber", 10.0}});
        }
    }
    // The entries of the loaded block in row order, each once.
    std::vector<int> asientos() const
    {
        std::vector<int> v;
        for (const JournalRow& r : pager->Tb())
            if (v.empty() || v.back() != r.dia_asien) v.push_back(r.dia_asien);
        return v;
    }
    static std::vector<int> rango(int desde, int hasta)
    {
        std::vector<int> v;
        for (int i = desde; i <= hasta; ++i) v.push_back(i);
        return v;
    }
    void nota(int asiento)
    {
        empresa->conexion().execute("INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES (?, '', 'x', 'C', ?, 2021)",
                                    {std::string("1"), std::int64_t{asiento}});
    }
    std::unique_ptr<CargaDiario> pager;
    Vista vista;
};

TEST_P(Pagina, EachLoadBringsItsEntries)
{
    sesentaAsientos();
    struct Caso {
        const char* nombre;
        std::function<void(CargaDiario&)> carga;
        std::vector<int> esperados;
    };
    const std::vector<Caso> casos = {
        {"newest 50 by date", [](CargaDiario& p) { p.CargaDiaInicial(); }, rango(11, 60)},
        {"next by date", [](CargaDiario& p) { p.CargarBloque(fechaDe(20), 20, false); }, rango(21, 60)},
        {"next by date, 50 at most", [](CargaDiario& p) { p.CargarBloque(fechaDe(1), 1, false); }, rango(2, 51)},
        {"previous by date", [](CargaDiario& p) { p.CargarBloque(fechaDe(30), 30, true); }, rango(1, 29)},
        {"next by number", [](CargaDiario& p) { p.Orden = "apte"; p.CargarBloque(fechaDe(5), 5, false); }, rango(6, 55)},
        {"previous by number", [](CargaDiario& p) { p.Orden = "APTE"; p.CargarBloque(fechaDe(9), 9, true); }, rango(1, 8)},
        {"25 + 25 around an entry by date", [](CargaDiario& p) { p.CargaDiaMedio(fechaDe(30), 30); }, rango(6, 55)},
        {"around the first entry", [](CargaDiario& p) { p.CargaDiaMedio(fechaDe(1), 1); }, rango(1, 26)},
        {"25 + 25 around an entry by number", [](CargaDiario& p) { p.CargaDiaPosAsto(40); }, rango(16, 60)},
        {"last 12 by number", [](CargaDiario& p) { p.CargaDiaNuevo(-1); }, rango(49, 60)},
        {"single entry", [](CargaDiario& p) { p.CargaDiaNuevo(7); }, {7}},
        {"entry 0 gives an empty grid", [](CargaDiario& p) { p.CargaDiaNuevo(0); }, {}},
        {"single entry for the line input", [](CargaDiario& p) { p.CargaDiaAstoAct(33, 2, Date(), true); }, {33}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pager->Orden = "FECHA";
        const int antes = vista.rebinds;
        c.carga(*pager);
        EXPECT_EQ(asientos(), c.esperados);
        EXPECT_EQ(pager->Tb().size(), c.esperados.size() * 2);
        EXPECT_EQ(vista.rebinds, antes + 1);
    }
    // Lines come in date, entry, line order with their columns by name.
    pager->CargaDiaNuevo(7);
    ASSERT_EQ(pager->Tb().size(), 2u);
    EXPECT_EQ(pager->Tb()[0].dia_lin, 1);
    EXPECT_EQ(pager->Tb()[0].dia_cuent, "57000001");
    EXPECT_DOUBLE_EQ(pager->Tb()[0].dia_debe, 10.0);
    EXPECT_EQ(pager->Tb()[0].dia_fecha, fechaDe(7));
    EXPECT_EQ(pager->Tb()[0].dia_ano, 2021);
    EXPECT_EQ(db::toText(pager->Tb()[1].columna(journal::ColCuent)), "70000001");
}

TEST_P(Pagina, AnEntryWithTwoDatesCountsTwiceByDate)
{
    sesentaAsientos();
    // Entry 59 also carries a line dated on the newest day: by date it counts
    // at both dates, so the newest block holds one entry fewer.
    empresa->apunte(59, 3, 2021, {{"dia_fecha", fechaDe(60)}, {"dia_cuent", std::string("57000002")}});
    pager->CargaDiaInicial();
    EXPECT_EQ(asientos().front(), 12);
    pager->CargaDiaNuevo(-1); // by number it counts once
    EXPECT_EQ(asientos(), rango(49, 60));
}

TEST_P(Pagina, VatTypeFiveLinesShowOnlyScrollingForwardByDate)
{
    sesentaAsientos();
    empresa->apunte(60, 3, 2021,
                    {{"dia_fecha", fechaDe(60)}, {"dia_cuent", std::string("47200001")}, {"dia_tiva", std::string("5")}});
    empresa->apunte(60, 4, 2021,
                    {{"dia_fecha", fechaDe(60)}, {"dia_cuent", std::string("47300001")}, {"dia_tiva", std::string("5")}});
    auto lineas60 = [&] {
        int n = 0;
        for (const JournalRow& r : pager->Tb()) n += r.dia_asien == 60;
        return n;
    };
    pager->CargaDiaInicial();
    EXPECT_EQ(lineas60(), 3); // 473 is no VAT account: it stays
    pager->CargarBloque(fechaDe(40), 40, false);
    EXPECT_EQ(lineas60(), 4);
    pager->CargaDiaMedio(fechaDe(50), 50);
    EXPECT_EQ(lineas60(), 3);
    pager->CargaDiaAstoAct(60, 3, Date(), true);
    EXPECT_EQ(lineas60(), 4);
    EXPECT_EQ(vista.fila, 2);
}

TEST_P(Pagina, NoteMarkOnUnmarkedLinesOfEntriesWithANote)
{
    sesentaAsientos();
    empresa->conexion().execute("UPDATE diario SET dia_marca = 'B' WHERE dia_asien = 59 AND dia_lin = 1");
    nota(59);
    // A note of another year or of an account does not mark the entry.
    empresa->conexion().execute(
        "INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '', 'x', 'C', 58, 2020)");
    empresa->conexion().execute(
        "INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '57000001', 'x', 'C', 57, 2021)");
    pager->CargaDiaInicial();
    std::map<std::pair<int, int>, std::string> marcas;
    for (const JournalRow& r : pager->Tb()) marcas[{r.dia_asien, r.dia_lin}] = r.dia_marca;
    EXPECT_EQ((marcas[{59, 1}]), "B");
    EXPECT_EQ((marcas[{59, 2}]), "*");
    EXPECT_EQ((marcas[{58, 1}]), "");
    EXPECT_EQ((marcas[{57, 1}]), "");
    pager->CargaDiaNuevo(-1); // the last-12 block shows the plain marks
    for (const JournalRow& r : pager->Tb()) {
        if (r.dia_asien == 59 && r.dia_lin == 2) EXPECT_EQ(r.dia_marca, "");
    }
}

TEST_P(Pagina, MoreDataAtEitherEnd)
{
    sesentaAsientos();
    EXPECT_TRUE(pager->HayMasDatos(false, fechaDe(59), 59));
    EXPECT_FALSE(pager->HayMasDatos(false, fechaDe(60), 60));
    EXPECT_TRUE(pager->HayMasDatos(true, fechaDe(2), 2));
    EXPECT_FALSE(pager->HayMasDatos(true, fechaDe(1), 1));
    pager->Orden = "APTE";
    EXPECT_FALSE(pager->HayMasDatos(false, Date(), 60));
    EXPECT_TRUE(pager->HayMasDatos(true, Date(), 2));
    EXPECT_FALSE(pager->HayMasDatos(true, Date(), 1));
}

TEST_P(Pagina, PositionAndItsFallbacks)
{
    sesentaAsientos();
    Date vacia;
    std::int32_t asto = 30;
    // An empty grid refuses, even for an entry that exists.
    EXPECT_EQ(pager->PosicionArray(asto, 0, vacia, true, false, {}), 0);
    EXPECT_TRUE(pager->Tb().empty());

    pager->CargaDiaInicial(); // entries 11..60, rows 0..99
    asto = 12;
    EXPECT_EQ(pager->PosicionArray(asto, 2, vacia, true, false, {}), 3);
    EXPECT_EQ(vista.fila, 3);
    asto = 12;
    EXPECT_EQ(pager->PosicionArray(asto, 0, vacia, true, false, "70000001"), 3);

    // Not loaded: its date is looked up and the block around it loaded.
    asto = 3;
    Date fecha = vacia;
    const int fila = pager->PosicionArray(asto, 0, fecha, true, false, {});
    EXPECT_EQ(fecha, fechaDe(3));
    EXPECT_EQ(pager->Tb()[static_cast<std::size_t>(fila)].dia_asien, 3);
    EXPECT_EQ(asientos().front(), 1);

    // A missing entry, or a line the entry lacks: the newest block, last row.
    for (std::int32_t linea : {0, 9}) {
        SCOPED_TRACE(linea);
        pager->CargaDiaMedio(fechaDe(3), 3);
        asto = linea ? 3 : 999;
        fecha = vacia;
        EXPECT_EQ(pager->PosicionArray(asto, linea, fecha, true, false, {}), 99);
        EXPECT_EQ(asientos().front(), 11);
    }
    // Search mode stays on the loaded block: the first entry at least the number.
    pager->CargaDiaPosAsto(40);
    asto = 41;
    fecha = vacia;
    EXPECT_EQ(pager->Tb()[static_cast<std::size_t>(pager->PosicionArray(asto, 0, fecha, true, true, {}))].dia_asien, 41);
    asto = 999;
    fecha = vacia;
    EXPECT_EQ(pager->PosicionArray(asto, 0, fecha, true, true, {}), static_cast<int>(pager->Tb().size()) - 1);
    EXPECT_EQ(asientos().front(), 16);
    // By date: the first row of the date, or the last row.
    EXPECT_EQ(pager->PosicionArrayFec(fechaDe(40)), 2 * (40 - 16));
    EXPECT_EQ(pager->PosicionArrayFec(Date::ymd(2021, 12, 31)), static_cast<int>(pager->Tb().size()) - 1);
}

TEST_P(Pagina, AfterADeletionTheFollowingEntryOfTheOpenYear)
{
    sesentaAsientos();
    // The next year in the same database has an entry 61 dated later.
    empresa->apunte(61, 1, 2022, {{"dia_fecha", Date::ymd(2022, 1, 10)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(3, 1, 2022, {{"dia_fecha", Date::ymd(2022, 1, 10)}, {"dia_cuent", std::string("57000001")}});
    pager->CargaDiaInicial();
    // Entry 30 deleted: 31 follows on a later date.
    empresa->conexion().execute("DELETE FROM diario WHERE dia_asien = 30 AND ejer = 2021");
    pager->CargaDiaBorrar(30, fechaDe(30));
    EXPECT_EQ(pager->Tb()[static_cast<std::size_t>(vista.fila)].dia_asien, 31);
    // The last entry of the year deleted: the lookups stay in the open year,
    // so the newest block shows, not the entry 61 of the next year.
    empresa->conexion().execute("DELETE FROM diario WHERE dia_asien = 60 AND ejer = 2021");
    pager->CargaDiaBorrar(60, fechaDe(60));
    EXPECT_EQ(asientos().back(), 59);
    EXPECT_EQ(asientos().front(), 9); // 30 is gone too
}

TEST_P(Pagina, EmptyYearAndTotals)
{
    pager->CargaDiaInicial();
    EXPECT_TRUE(pager->Tb().empty());
    EXPECT_FALSE(pager->HayMasDatos(false, Date(), 0));
    auto t = journal::CalculaTotalesDiario(empresa->cadena());
    EXPECT_EQ(t.debe, 0.0);
    sesentaAsientos();
    empresa->apunte(61, 1, 2020, {{"dia_fecha", Date::ymd(2020, 1, 10)}, {"dia_cuent", std::string("57000001")}, {"Dia_debe", 5.0}});
    t = journal::CalculaTotalesDiario(empresa->cadena());
    EXPECT_DOUBLE_EQ(t.debe, 600.0);
    EXPECT_DOUBLE_EQ(t.haber, 600.0);
}

TEST_P(Pagina, OneBandPerEntryAlternating)
{
    empresa->apunte(1, 1, 2021, {{"dia_fecha", fechaDe(1)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(1, 2, 2021, {{"dia_fecha", fechaDe(1)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(1, 3, 2021, {{"dia_fecha", fechaDe(1)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(2, 1, 2021, {{"dia_fecha", fechaDe(2)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(2, 2, 2021, {{"dia_fecha", fechaDe(2)}, {"dia_cuent", std::string("57000001")}});
    empresa->apunte(3, 1, 2021, {{"dia_fecha", fechaDe(3)}, {"dia_cuent", std::string("57000001")}});
    pager->CargaDiaInicial();
    std::vector<bool> bandas;
    for (const JournalRow& r : pager->Tb()) bandas.push_back(r.bandaAlterna);
    EXPECT_EQ(bandas, (std::vector<bool>{true, true, true, false, false, true}));
}

KOVRA_MOTORES(Pagina);

} // namespace
} // namespace kovra::pruebas
