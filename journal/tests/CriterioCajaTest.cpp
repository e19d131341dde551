// The cash-criterion breakdown of an invoice: the shares on values alone,
// then the rebuild from a company's journal and due dates.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kovra::pruebas {
namespace {

using db::Date;
using journal::GrupoIvaCaja;
using journal::PlazoCaja;

// One row as text: set/instalment/portfolio centre rate base quota surcharge,
// amounts to the cent.
std::string fila(const FilaDesgloseCaja& f)
{
    std::ostringstream o;
    const auto c = [](double x) { return static_cast<long long>(ZraRCom::Redondea(x * 100, 0)); };
    o << f.DesNum << "/" << f.DesPlazo << "/" << f.DesCarte << " " << f.DesCen << " " << f.DesPorI << " "
      << c(f.DesBaseI) << " " << c(f.DesCuotaI) << " " << c(f.DesRecarI);
    return o.str();
}
std::vector<std::string> filas(const std::vector<FilaDesgloseCaja>& v)
{
    std::vector<std::string> r;
    for (const auto& f : v) r.push_back(fila(f));
    return r;
}

TEST(DesgloseCriterioCaja, SharesOfEachInstalment)
{
    struct Caso {
        const char* nombre;
        std::vector<PlazoCaja> plazos;
        std::vector<GrupoIvaCaja> grupos;
        double total;
        const char* cartera;
        std::vector<std::string> esperadas;
    };
    const std::vector<Caso> casos = {
        {"one group, two instalments: each the remainder",
         {{57, 1, 60.5}, {57, 2, 60.5}},
         {{"001", 21, 100, 21, 0}},
         121,
         "P",
         {"57/1/P 001 21 5000 1050 0", "57/2/P 001 21 5000 1050 0"}},
        {"two rates, one instalment: the last group takes the remainder",
         {{8, 1, 88}},
         {{"001", 10, 50, 5, 0}, {"001", 21, 100, 21, 0}},
         176,
         "P",
         {"8/1/P 001 10 2500 250 0", "8/1/P 001 21 5000 1050 0"}},
        {"thirds add up to the invoice to the cent",
         {{3, 1, 40.33}, {3, 2, 40.33}, {3, 3, 40.34}},
         {{"001", 21, 100, 21, 0}},
         121,
         "P",
         {"3/1/P 001 21 3333 700 0", "3/2/P 001 21 3333 700 0", "3/3/P 001 21 3334 700 0"}},
        {"a receivable carries its surcharge; a payable never",
         {{4, 1, 126.2}},
         {{"001", 21, 100, 21, 5.2}},
         126.2,
         "C",
         {"4/1/C 001 21 10000 2100 520"}},
        {"payable: the surcharge is left out",
         {{4, 1, 121}},
         {{"001", 21, 100, 21, 5.2}},
         121,
         "P",
         {"4/1/P 001 21 10000 2100 0"}},
        {"a last group without quota gets no quota share and keeps its rounded surcharge",
         {{5, 1, 50}},
         {{"001", 21, 100, 21, 0}, {"002", 0, 50, 0, 3.333}},
         171,
         "C",
         {"5/1/C 001 21 2924 614 0", "5/1/C 002 0 1462 0 97"}},
        {"a total of 0 gives no rows", {{6, 1, 10}}, {{"001", 21, 100, 21, 0}}, 0, "P", {}},
        {"no instalments, no rows", {}, {{"001", 21, 100, 21, 0}}, 121, "P", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(filas(journal::DesgloseCriterioCaja(c.plazos, c.grupos, c.total, c.cartera)), c.esperadas);
    }
}

class CriterioCaja : public PruebaDiario {
protected:
    // A purchase (472) or sale (477) under the cash criterion: entry 10,
    // set 57, VAT lines as given, the personal line pointing at the set.
    struct LineaIva {
        const char* cuenta;
        const char* centro;
        double iva, base, cuota, recargo;
        const char* tiva;
    };
    void factura(const std::vector<LineaIva>& lineas, const char* personal = "40000001")
    {
        std::int64_t lin = 0;
        double total = 0;
        for (const LineaIva& l : lineas) {
            const bool venta = std::string(l.cuenta).rfind("477", 0) == 0;
            empresa->apunte(10, ++lin, 2021,
                            {{"dia_cuent", std::string(l.cuenta)}, {"dia_cen", std::string(l.centro)},
                             {"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_fact", std::string("F-1")},
                             {"dia_iva", l.iva}, {"Dia_basei", l.base}, {"dia_basef", l.base},
                             {"dia_cuotaf", l.cuota}, {"Dia_debe", venta ? 0.0 : l.cuota},
                             {"Dia_haber", venta ? l.cuota + l.recargo : 0.0}, {"Dia_imprec", l.recargo},
                             {"dia_tiva", std::string(l.tiva)}, {"dia_CriCP", std::string("Z")}});
            total += l.base + l.cuota + l.recargo;
        }
        empresa->apunte(10, ++lin, 2021,
                        {{"dia_cuent", std::string(personal)}, {"dia_ven", std::int64_t{57}},
                         {"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_CriCP", std::string("Z")}});
    }
    void plazo(int n, double importe, const char* cartera = "P", const char* criCP = "Z")
    {
        empresa->conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore, Ven_CriCP) "
                                    "VALUES (57, ?, ?, 2021, ?, ?)",
                                    {std::int64_t{n}, std::string(cartera), importe, std::string(criCP)});
    }
    ClsDiario objeto()
    {
        ClsDiario d;
        d.Asto = 10;
        d.NumVen = 57;
        d.Fecha = Date::ymd(2021, 3, 1);
        return d;
    }
};

TEST_P(CriterioCaja, RebuildDeletesTheOldRowsAndWritesTheSameRowsEachTime)
{
    VencimientosFicticios vencimientos;
    factura({{"47200021", "001", 21, 100, 21, 0, "1"}});
    plazo(1, 60.5);
    plazo(2, 60.5);
    plazo(3, 0, "P", ""); // not under the cash criterion: no rows
    auto c = empresa->conexion();
    // Old rows: this set's payable rows go; the receivable set of the same number stays.
    c.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 9, 'P', 2021)");
    c.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 1, 'C', 2021)");

    ClsDiario d = objeto();
    d.GrabaApunteCriterioCaja("P");
    const auto primera = filas(vencimientos.filas);
    EXPECT_EQ(primera, (std::vector<std::string>{"57/1/P 001 21 5000 1050 0", "57/2/P 001 21 5000 1050 0"}));
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'P' AND Des_Plazo = 9"), 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'C'"), 1);

    vencimientos.filas.clear();
    d.GrabaApunteCriterioCaja("P");
    EXPECT_EQ(filas(vencimientos.filas), primera);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_Carte = 'P'"), 2);
}

TEST_P(CriterioCaja, GroupsByCentreAndRateAndLeavesOutVatTypeFive)
{
    VencimientosFicticios vencimientos;
    // Rate 21 of centre 001 in two lines; a type-5 line that counts in the
    // total (176 + 12.10) but is in no group.
    factura({{"47200021", "001", 21, 60, 12.6, 0, "1"},
             {"47200010", "001", 10, 50, 5, 0, "1"},
             {"47200021", "001", 21, 40, 8.4, 0, "1"},
             {"47200005", "001", 21, 10, 2.1, 0, "5"}});
    plazo(1, 188.1);
    ClsDiario d = objeto();
    d.GrabaApunteCriterioCaja("P");
    // 188.10 / 188.10 of the groups' sums (150, 26): the whole of each group.
    EXPECT_EQ(filas(vencimientos.filas), (std::vector<std::string>{"57/1/P 001 10 5000 500 0", "57/1/P 001 21 10000 2100 0"}));
}

TEST_P(CriterioCaja, SaleTakesOutputVatAndItsSurcharge)
{
    VencimientosFicticios vencimientos;
    factura({{"47700021", "002", 21, 100, 21, 5.2, "1"}}, "43000001");
    plazo(1, 126.2, "C");
    plazo(1, 121, "P"); // the other portfolio's set of the same number
    ClsDiario d = objeto();
    d.GrabaApunteCriterioCaja("C");
    EXPECT_EQ(filas(vencimientos.filas), (std::vector<std::string>{"57/1/C 002 21 10000 2100 520"}));
}

TEST_P(CriterioCaja, TotalOfZeroDeletesTheOldRowsAndWritesNone)
{
    VencimientosFicticios vencimientos;
    factura({{"47200021", "001", 21, 0, 0, 0, "1"}});
    plazo(1, 0);
    empresa->conexion().execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 1, 'P', 2021)");
    ClsDiario d = objeto();
    d.GrabaApunteCriterioCaja("P");
    EXPECT_TRUE(vencimientos.filas.empty());
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes"), 0);
}

TEST_P(CriterioCaja, AnotaActsOnceOnACashCriterionVatLine)
{
    VencimientosFicticios vencimientos;
    factura({{"47200021", "001", 21, 100, 21, 0, "1"}});
    empresa->conexion().execute("UPDATE diario SET dia_CriCP = ''");
    plazo(1, 121, "P", "");

    struct Caso {
        const char* nombre;
        const char* subcta;
        const char* criCP;
        bool pasado;
    };
    for (const Caso& c : {Caso{"another account", "40000001", "Z", false}, Caso{"not cash criterion", "47200021", "", false},
                          Caso{"already done by this object", "47200021", "Z", true}}) {
        SCOPED_TRACE(c.nombre);
        ClsDiario d = objeto();
        d.Subcta = c.subcta;
        d.CriCP = c.criCP;
        d.PasoCriCP = c.pasado;
        d.AnotaApunteCriterioCaja();
        EXPECT_TRUE(vencimientos.filas.empty());
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_CriCP = 'Z'"), 0);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM vencim WHERE Ven_CriCP = 'Z'"), 0);
    }

    ClsDiario d = objeto();
    d.Subcta = "47200021";
    d.CriCP = "Z";
    d.AnotaApunteCriterioCaja();
    EXPECT_TRUE(d.PasoCriCP);
    EXPECT_EQ(d.CarteVen, "P");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_CriCP = 'Z'"), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM vencim WHERE Ven_CriCP = 'Z'"), 1);
    EXPECT_EQ(filas(vencimientos.filas), (std::vector<std::string>{"57/1/P 001 21 10000 2100 0"}));
    d.AnotaApunteCriterioCaja();
    EXPECT_EQ(vencimientos.filas.size(), 1u);
}

// A breakdown row the due dates refuse leaves the old rows in place.
TEST_P(CriterioCaja, AFailedRowLeavesTheOldBreakdown)
{
    factura({{"47200021", "001", 21, 100, 21, 0, "1"}});
    plazo(1, 121);
    empresa->conexion().execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 1, 'P', 2021)");
    ClsDiario d = objeto();
    EXPECT_THROW(d.GrabaApunteCriterioCaja("P"), ErrorDiario); // no due-date owner registered: refused
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes"), 1);
}

KOVRA_MOTORES(CriterioCaja);

} // namespace
} // namespace kovra::pruebas
