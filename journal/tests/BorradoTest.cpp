// Deleting entries and lines with what hangs on them.
#include "journal/ClsDiario.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kovra::pruebas {
namespace {

using db::Date;
using db::Value;

class Borrado : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        BasesCompartidas::creaExtractos();
        auto c = empresa->conexion();
        db::TableDef libSub;
        libSub.name = "LibSub";
        libSub.columns = {db::col::integer("Ejer"), db::col::integer("dia_asien"), db::col::date("FecCie")};
        c.createTable(libSub);
        for (const char* col : {"Ven_TipoCobro", "Ven_MedioCobro"})
            if (!c.columnExists("vencim", col)) c.addColumn("vencim", db::col::text(col, 20));
        for (const char* col : {"Ven_FecLiq", "Ven_FecCobro"})
            if (!c.columnExists("vencim", col)) c.addColumn("vencim", db::col::date(col));
    }
    void TearDown() override
    {
        compartidas.reset();
        PruebaDiario::TearDown();
    }

    void linea(std::int64_t asto, std::int64_t lin, const char* cuenta, std::map<std::string, Value> mas = {},
               std::int64_t ejer = 2021)
    {
        mas.emplace("dia_cuent", std::string(cuenta));
        mas.emplace("dia_fecha", Date::ymd(int(ejer), 3, int(asto % 28) + 1));
        empresa->apunte(asto, lin, ejer, mas);
    }
    void vencimiento(std::int64_t num, const char* carte, int plazos = 1, std::int64_t eje = 2021,
                     const char* estado = "")
    {
        for (int p = 1; p <= plazos; ++p) {
            empresa->conexion().execute(
                "INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore, Ven_Ultimo, Ven_TipoCobro, "
                "Ven_FecCobro, ven_marca) VALUES (?, ?, ?, ?, 10, ?, ?, ?, ?)",
                {num, std::int64_t{p}, std::string(carte), eje, std::string(estado),
                 std::string(*estado ? "C" : ""), *estado ? Value{Date::ymd(int(eje), 6, 1)} : Value{},
                 std::string(*estado ? "S" : "")});
            empresa->conexion().execute(
                "INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (?, ?, ?, ?)",
                {num, std::int64_t{p}, std::string(carte), eje});
        }
    }
    void nota(std::int64_t apte, const char* apli = "C")
    {
        empresa->conexion().execute("INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '', 'x', ?, ?, 2021)",
                                    {std::string(apli), apte});
    }
    // A cash-criterion purchase with two instalments (set 57 P), its notes,
    // book row and subsidy-book row, a payment entry generated from it, and
    // a reconciled bank line with its statement movement.
    void compra(std::int64_t asto = 20)
    {
        const Value z = std::string("Z");
        linea(asto, 1, "60000000", {{"Dia_debe", 100.0}, {"dia_CriCP", z}});
        linea(asto, 2, "47200021", {{"Dia_debe", 21.0}, {"dia_CriCP", z}, {"dia_ven", std::int64_t{57}}});
        linea(asto, 3, "40000001", {{"Dia_haber", 121.0}, {"dia_CriCP", z}, {"dia_ven", std::int64_t{57}},
                                    {"dia_TipoVen", std::string("P")}});
        vencimiento(57, "P", 2);
        nota(asto);
        empresa->conexion().execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (1, 2021, ?)", {asto});
        empresa->conexion().execute("INSERT INTO LibSub (Ejer, dia_asien) VALUES (2021, ?)", {asto});
        // Payment entry generated from it.
        linea(asto + 1, 1, "40000001", {{"dia_NumAsto", asto}, {"dia_EjerAsto", std::int64_t{2021}},
                                        {"dia_TipoVen", std::string("P")}});
        linea(asto + 1, 2, "57200001", {{"dia_NumAsto", asto}, {"dia_EjerAsto", std::int64_t{2021}}});
        nota(asto + 1);
    }
    std::int64_t n(const std::string& sql, const db::Params& p = {}) { return empresa->cuenta(sql, p); }
    std::unique_ptr<BasesCompartidas> compartidas;
};

// The invoice goes with its lines, due dates, breakdown, notes, book rows and
// generated payment; nothing else does.
TEST_P(Borrado, EntryWithEverythingThatHangsOnIt)
{
    compra();
    linea(40, 1, "43000001", {{"dia_ven", std::int64_t{57}}}); // another invoice: set 57 of the other portfolio
    vencimiento(57, "C");
    nota(40);
    ClsDiario d;
    std::string tipo = "P";
    EXPECT_EQ(d.NuevoBorrado(SelectorBorrado::asiento(20), tipo, true, true), 20);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien IN (20, 21)"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim WHERE Ven_carte = 'P'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'P'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas WHERE Apte IN (20, 21)"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibSub"), 0);
    // Untouched: the other invoice, its set and breakdown, its note.
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim WHERE Ven_carte = 'C'"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'C'"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas"), 1);
}

// A cash-criterion purchase with two instalments gets its breakdown; deleting
// it takes the breakdown along with the rest and leaves the other invoice's.
TEST_P(Borrado, CashCriterionPurchaseFromBreakdownToDeletion)
{
    VencimientosFicticios vencimientos;
    for (std::int64_t asto : {20, 40}) {
        const Value z = std::string("Z");
        const std::int64_t set = asto == 20 ? 57 : 58;
        linea(asto, 1, "60000000", {{"Dia_debe", 100.0}});
        linea(asto, 2, "47200021", {{"Dia_debe", 21.0}, {"dia_iva", 21.0}, {"Dia_basei", 100.0}, {"dia_basef", 100.0},
                                    {"dia_cuotaf", 21.0}, {"dia_cen", std::string("001")}, {"dia_tiva", std::string("1")}});
        linea(asto, 3, "40000001", {{"Dia_haber", 121.0}, {"dia_ven", set}});
        for (std::int64_t p : {1, 2})
            empresa->conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore) "
                                        "VALUES (?, ?, 'P', 2021, 60.5)",
                                        {set, p});
        nota(asto);
        ClsDiario d;
        d.Asto = asto;
        d.NumVen = set;
        d.Fecha = Date::ymd(2021, 3, 1);
        d.Subcta = "47200021";
        d.CriCP = "Z";
        d.AnotaApunteCriterioCaja();
        d.IntraOpe = "A";
        d.Lin = 2;
        d.GrabarLibIntra(false);
    }
    ASSERT_EQ(vencimientos.filas.size(), 4u);
    EXPECT_EQ(vencimientos.filas[0].DesBaseI, 50);
    EXPECT_EQ(vencimientos.filas[1].DesCuotaI, 10.5);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes WHERE Des_num = 57"), 2);

    ClsDiario d;
    std::string tipo = "P";
    d.NuevoBorrado(SelectorBorrado::asiento(20), tipo, true, true);
    for (const char* sql : {"SELECT COUNT(*) FROM diario WHERE dia_asien = 20", "SELECT COUNT(*) FROM vencim WHERE ven_num = 57",
                            "SELECT COUNT(*) FROM VencimDes WHERE Des_num = 57",
                            "SELECT COUNT(*) FROM Varnel.Notas WHERE Apte = 20",
                            "SELECT COUNT(*) FROM LibOpIntra WHERE Asto = 20"})
        EXPECT_EQ(n(sql), 0) << sql;
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 3);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 1);
}

// Notes and book rows go only when asked, in every mode.
TEST_P(Borrado, NotesAndBookRowsOnlyWhenAsked)
{
    for (const SelectorBorrado& s : {SelectorBorrado::asiento(20), SelectorBorrado::rangoAsientos(20, 20)}) {
        compra();
        ClsDiario d;
        std::string tipo = "P";
        d.NuevoBorrado(s, tipo, false, false);
        EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 20"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas WHERE Apte = 20"), 1);
        EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 1);
        auto c = empresa->conexion();
        for (const char* t : {"diario", "vencim", "VencimDes", "Varnel.Notas", "LibOpIntra", "LibSub"})
            c.execute(std::string("DELETE FROM ") + t);
    }
}

// One line still runs the steps of its entry; of the entry only that line goes.
TEST_P(Borrado, SingleLineRunsTheEntryLevelSteps)
{
    compra();
    linea(20, 4, "57200001", {{"dia_Concilia", std::string("C")}, {"dia_fecha", Date::ymd(2021, 3, 21)},
                              {"Dia_NumVen", std::int64_t{9}}, {"dia_TipoVen", std::string("C")},
                              {"dia_EjerVen", std::int64_t{2021}}, {"Dia_PlazoVen", std::int64_t{1}}});
    vencimiento(9, "C", 1, 2021, "C");
    auto e = db::Connection(CadenaConexionEmpreKovra);
    e.execute("INSERT INTO norma43 (apli, emp, asto, fecha, Kovra) VALUES ('C', 1, 20, ?, 1)", {Date::ymd(2021, 3, 21)});
    e.execute("INSERT INTO norma43 (apli, emp, asto, fecha, Kovra) VALUES ('C', 2, 20, ?, 1)", {Date::ymd(2021, 3, 21)});
    ClsDiario d;
    std::string tipo = "P";
    EXPECT_EQ(d.NuevoBorrado(SelectorBorrado::linea(20, 2), tipo, false, false), 20);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 20"), 3);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 20 AND dia_lin = 2"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 21"), 0); // generated payment
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibSub"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim WHERE ven_num = 57"), 0); // the line's set, portfolio P
    EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT Ven_Ultimo FROM vencim WHERE ven_num = 9")) +
                  ZraRCom::NuloACadena(empresa->valor("SELECT Ven_TipoCobro FROM vencim WHERE ven_num = 9")),
              "");
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(empresa->valor("SELECT Ven_FecCobro FROM vencim WHERE ven_num = 9"))));
    EXPECT_EQ(e.scalar("SELECT SUM(Kovra) FROM norma43 WHERE emp = 1"), Value{std::int64_t{0}});
    EXPECT_EQ(e.scalar("SELECT SUM(Kovra) FROM norma43 WHERE emp = 2"), Value{std::int64_t{1}});

    std::string otro = "P";
    EXPECT_EQ(d.NuevoBorrado(SelectorBorrado::linea(77, 1), otro, false, false), 0);
}

// A cash-criterion line whose VAT is closed survives every mode; its
// entry's other lines go.
TEST_P(Borrado, ClosedCashCriterionLineSurvivesEveryMode)
{
    const std::vector<std::pair<const char*, SelectorBorrado>> modos = {
        {"entry", SelectorBorrado::asiento(20)},
        {"line", SelectorBorrado::linea(20, 2)},
        {"entry range", SelectorBorrado::rangoAsientos(1, 99)},
        {"date range", SelectorBorrado::rangoFechas(Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31))},
        {"year", SelectorBorrado::ejercicio()},
    };
    for (const auto& [nombre, s] : modos) {
        SCOPED_TRACE(nombre);
        empresa->conexion().execute("DELETE FROM diario");
        linea(20, 1, "60000000", {{"dia_CriCP", std::string("Z")}});
        linea(20, 2, "47200021", {{"dia_CriCP", std::string("Z")}, {"cierrei", Date::ymd(2021, 4, 20)}});
        linea(20, 3, "47200021", {{"dia_CriCP", std::string("Z")}, {"cierrei", Date::ymd(1900, 1, 1)}});
        ClsDiario d;
        std::string tipo;
        d.NuevoBorrado(s, tipo, false, false);
        EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_lin = 2"), 1);
        if (s.tipo() != SelectorBorrado::Tipo::Linea) EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 1);
    }
}

// A due date of last year collected by a deleted line becomes pending; the
// one of this year with the same number is not touched.
TEST_P(Borrado, PreviousYearDueDateCollectedByADeletedLineBecomesPending)
{
    vencimiento(12, "C", 1, 2020, "C");
    vencimiento(12, "C", 1, 2021, "C");
    linea(30, 1, "43000001", {{"Dia_NumVen", std::int64_t{12}}, {"dia_TipoVen", std::string("C")},
                              {"dia_EjerVen", std::int64_t{2020}}, {"Dia_PlazoVen", std::int64_t{1}}});
    linea(30, 2, "57200001");
    ClsDiario d;
    std::string tipo = "C";
    d.NuevoBorrado(SelectorBorrado::asiento(30), tipo, false, false);
    EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT Ven_Ultimo FROM vencim WHERE ven_eje = 2020")), "");
    EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT ven_marca FROM vencim WHERE ven_eje = 2020")), "");
    EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT Ven_Ultimo FROM vencim WHERE ven_eje = 2021")), "C");
}

// The regularisation entry takes the closing entry along, but not when the
// selector names single lines.
TEST_P(Borrado, RegularisationEntryTakesTheClosingEntry)
{
    const std::vector<std::pair<SelectorBorrado, std::int64_t>> casos = {
        {SelectorBorrado::asiento(90), 0},
        {SelectorBorrado::rangoAsientos(90, 90), 0},
        {SelectorBorrado::linea(90, 1), 1},
    };
    for (const auto& [s, quedan] : casos) {
        empresa->conexion().execute("DELETE FROM diario");
        linea(90, 1, "12900000", {{"dia_t_dia", std::string("C1")}});
        linea(91, 1, "12900000", {{"dia_t_dia", std::string("C2")}});
        ClsDiario d;
        std::string tipo;
        d.NuevoBorrado(s, tipo, false, false);
        EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_t_dia = 'C2'"), quedan);
    }
}

// A range takes only the sets its lines created, each in the portfolio of
// the line that created it, whatever the other lines carry in dia_ven.
TEST_P(Borrado, RangeDeletesOnlyTheSetsItsLinesCreatedInTheirPortfolio)
{
    // Sale 30: the customer line created set 12 C; every line carries it.
    linea(30, 1, "70000000", {{"dia_ven", std::int64_t{12}}});
    linea(30, 2, "47700021", {{"dia_ven", std::int64_t{12}}});
    linea(30, 3, "43000001", {{"dia_ven", std::int64_t{12}}});
    vencimiento(12, "C", 2);
    // Purchase 40, outside the range: its set 12 P.
    linea(40, 1, "40000001", {{"dia_ven", std::int64_t{12}}});
    vencimiento(12, "P", 1);
    auto e = db::Connection(CadenaConexionEmpreKovra); // the sale's statement movement and another day's
    e.execute("INSERT INTO norma43 (apli, emp, asto, fecha, Kovra) VALUES ('C', 1, 30, ?, 1)", {Date::ymd(2021, 3, 3)});
    e.execute("INSERT INTO norma43 (apli, emp, asto, fecha, Kovra) VALUES ('C', 1, 30, ?, 1)", {Date::ymd(2021, 3, 4)});
    ClsDiario d;
    std::string tipo = "C";
    EXPECT_EQ(d.NuevoBorrado(SelectorBorrado::rangoAsientos(30, 35), tipo, false, false), 0);
    EXPECT_EQ(e.scalar("SELECT SUM(Kovra) FROM norma43"), Value{std::int64_t{1}});
    EXPECT_EQ(tipo, "");
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim WHERE Ven_carte = 'C'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'C'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim WHERE Ven_carte = 'P'"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'P'"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 1);
}

// The 2019 edition keeps the subsidies already closed, with the entries that
// own them, and never touches the intra-community book.
TEST_P(Borrado, Edition2019KeepsClosedSubsidiesAndTheBook)
{
    EjercicioActual = "2019";
    for (std::int64_t asto : {50, 51}) {
        linea(asto, 1, "13000000", {}, 2019);
        empresa->conexion().execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (?, 2019, ?)", {asto, asto});
    }
    auto c = empresa->conexion();
    c.execute("INSERT INTO LibSub (Ejer, dia_asien, FecCie) VALUES (2019, 50, ?)", {Date::ymd(2019, 12, 31)});
    c.execute("INSERT INTO LibSub (Ejer, dia_asien) VALUES (2019, 51)");
    ClsDiario d;
    std::string tipo;
    d.NuevoBorrado(SelectorBorrado::rangoAsientos(1, 99), tipo, false, true);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 50"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario WHERE dia_asien = 51"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibSub WHERE dia_asien = 50"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibSub WHERE dia_asien = 51"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 2);
}

// A statement that fails part-way leaves every row where it was.
TEST_P(Borrado, FailurePartWayLeavesTheCompanyUnchanged)
{
    compra();
    empresa->conexion().execute("DROP TABLE VencimDes"); // the due-date step fails after notes and book rows
    ClsDiario d;
    std::string tipo;
    EXPECT_THROW(d.NuevoBorrado(SelectorBorrado::rangoAsientos(1, 99), tipo, true, true), db::DbError);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 5);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas"), 2);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibSub"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim"), 2);
}

// The invoice import's deletion: notes always, generated lines of any
// portfolio, no intra-community book.
TEST_P(Borrado, InvoiceImportDeletion)
{
    compra();
    empresa->conexion().execute("UPDATE diario SET dia_TipoVen = 'C' WHERE dia_asien = 21");
    ClsDiario d;
    std::string tipo = "P";
    EXPECT_EQ(d.BorradoTraspasoFac(SelectorBorrado::asiento(20), "C", 1, tipo), 20);
    EXPECT_EQ(n("SELECT COUNT(*) FROM diario"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Varnel.Notas"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM LibOpIntra"), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM vencim"), 0);
}

TEST(SelectorBorrado, KindsAndBoundConditions)
{
    EXPECT_FALSE(SelectorBorrado::asiento(5).esRango());
    EXPECT_TRUE(SelectorBorrado::linea(5, 2).seleccionaLineas());
    EXPECT_FALSE(SelectorBorrado::asiento(5).seleccionaLineas());
    EXPECT_TRUE(SelectorBorrado::rangoFechas(Date::ymd(2021, 1, 1), Date::ymd(2021, 2, 1)).esRango());
    EXPECT_TRUE(SelectorBorrado::ejercicio().esRango());
    const auto c = SelectorBorrado::linea(5, 2).condicion("d");
    EXPECT_EQ(c.sql, "d.dia_asien = ? AND d.dia_lin = ?");
    EXPECT_EQ(c.params, (db::Params{std::int64_t{5}, std::int64_t{2}}));
    EXPECT_EQ(SelectorBorrado::linea(5, 2).asientoNombrado(), 5);
    EXPECT_EQ(SelectorBorrado::rangoAsientos(5, 9).asientoNombrado(), 0);
}

KOVRA_MOTORES(Borrado);

} // namespace
} // namespace kovra::pruebas
