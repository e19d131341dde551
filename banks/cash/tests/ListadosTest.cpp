// The filters of the due-date and cash listings and their row sources.
#include "banks/cash/Listados.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;
using namespace kovra::cash;

class EjercicioDePrueba {
public:
    EjercicioDePrueba(Date inicio, Date fin) : ini_(InicioEjercicio), fin_(FinEjercicio), ej_(EjercicioActual)
    {
        InicioEjercicio = inicio;
        FinEjercicio = fin;
        EjercicioActual = "2021";
    }
    ~EjercicioDePrueba()
    {
        InicioEjercicio = ini_;
        FinEjercicio = fin_;
        EjercicioActual = ej_;
    }

private:
    Date ini_, fin_;
    std::string ej_;
};

TEST(FiltrosListados, InitialRangesAtSubaccountLengthsEightAndTen)
{
    EjercicioDePrueba ej(Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31));
    struct Caso {
        const char* cartera;
        int nivel;
        const char *ctaIni, *ctaFin, *pag1, *pag2;
    } casos[] = {{"P", 8, "40000000", "49999999", "52000000", "57999999"},
                 {"C", 8, "43000000", "44999999", "52000000", "57999999"},
                 {"C", 10, "4300000000", "4499999999", "5200000000", "5799999999"},
                 {"P", 10, "4000000000", "4999999999", "5200000000", "5799999999"}};
    for (const auto& c : casos) {
        const auto f = FiltrosVencimientosIniciales(c.cartera, c.nivel, Date::emptyDate());
        EXPECT_EQ(f.TctaIni, c.ctaIni);
        EXPECT_EQ(f.TctaFin, c.ctaFin);
        EXPECT_EQ(f.Tpag1, c.pag1);
        EXPECT_EQ(f.Tpag2, c.pag2);
        EXPECT_EQ(f.TfecIni.dmy(), "01/01/2021");
        EXPECT_EQ(f.Tfecfin.dmy(), "31/12/2021");
        EXPECT_EQ(f.txtCenI, "001");
        EXPECT_EQ(f.txtCenF, "999");
    }
    EXPECT_EQ(FiltrosVencimientosIniciales("C", 8, Date::ymd(2021, 5, 3)).TfecIni.dmy(), "03/05/2021");
    const auto e = FiltrosEfectivoIniciales(10);
    EXPECT_EQ(e.TxtCodIni, "4300000000");
    EXPECT_EQ(e.TxtCodFin, "4499999999");
}

TEST(FiltrosListados, SubaccountsOfTheDueDateRangeRunFrom40To69)
{
    struct Caso {
        const char* cuenta;
        bool dentro;
    } casos[] = {{"40", true}, {"4300001", true}, {"6", true}, {"69999999", true}, {"3", false},
                 {"39999999", false}, {"70", false}, {"70000001", false}, {"", false}};
    for (const auto& c : casos) EXPECT_EQ(CuentaEnRangoVencimientos(c.cuenta), c.dentro) << c.cuenta;
}

TEST(FiltrosListados, TitlesPerState)
{
    EXPECT_EQ(TituloVencimientos("C", "P"), "LISTADO DE VENCIMIENTOS DE COBROS  PENDIENTES");
    EXPECT_EQ(TituloVencimientos("P", "C"), "LISTADO DE VENCIMIENTOS DE PAGOS  CONTABILIZADOS");
    EXPECT_EQ(TituloVencimientos("C", "M"), "LISTADO DE VENCIMIENTOS DE COBROS  MARCADOS");
    EXPECT_EQ(TituloVencimientos("P", "T"), "LISTADO DE VENCIMIENTOS DE PAGOS");
}

TEST(FiltrosListados, TheCashListingsYearFilterAndItsParameters)
{
    struct Caso {
        Date ini, fin;
        int filtro;
    } casos[] = {{Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31), 2021},
                 {Date::ymd(2021, 7, 1), Date::ymd(2022, 6, 30), 0},
                 {Date::ymd(2021, 1, 1), Date::ymd(2021, 9, 30), 2021}};
    for (const auto& c : casos) {
        EjercicioDePrueba ej(c.ini, c.fin);
        EXPECT_EQ(FiltroEjercicioEfectivo(), c.filtro);
    }
    EjercicioDePrueba ej(Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31));
    auto f = FiltrosEfectivoIniciales(8);
    const auto p = ParametrosEfectivo(f);
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(std::get<std::string>(p[7]), " ");
    EXPECT_EQ(std::get<std::string>(p[2]), "01/01/2021");
    EXPECT_EQ(std::get<std::int64_t>(p[8]), 2021);
}

class FuentesListados : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        ej = std::make_unique<EjercicioDePrueba>(Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31));
        registerProcedures(db::procedureRegistry());
        auto c = empresa->conexion();
        // The instalment's text arrives with the due-date columns; older schemas lack it.
        if (!c.columnExists("vencim", "ven_desc")) c.addColumn("vencim", db::col::text("ven_desc", 50));
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000001', 'CLIENTE UNO', 'A1'), "
                  "('43000002', 'CLIENTE DOS', 'B2'), ('40000001', 'PROVEEDOR', 'C3')");
        struct V {
            int num;
            const char *carte, *cta, *contra, *ultimo, *marca;
            double importe;
            int mes;
        } vs[] = {{1, "C", "43000001", "57000000", "", "", 100, 2},   {2, "C", "43000001", "57200000", "C", "", 50, 3},
                  {3, "C", "43000002", "57200000", "", "S", -20, 4}, {4, "P", "40000001", "57200000", "", "", 70, 4},
                  {5, "C", "43000002", "57200000", "D", "", 10, 5},  {6, "C", "43000002", "57200000", " ", "", 5, 6}};
        for (const auto& v : vs)
            c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cta_08, ven_contra_08, "
                      "ven_ultimo, ven_marca, ven_impore, ven_ven, ven_cen, ven_desc) "
                      "VALUES (?, 1, ?, 2021, ?, ?, ?, ?, ?, ?, '001', 'FRA')",
                      {std::int64_t{v.num}, std::string(v.carte), std::string(v.cta), std::string(v.contra),
                       std::string(v.ultimo), std::string(v.marca), v.importe, Date::ymd(2021, v.mes, 10)});
    }
    void TearDown() override
    {
        ej.reset();
        PruebaDiario::TearDown();
    }
    std::vector<std::int64_t> numeros(db::RowSet rs)
    {
        std::vector<std::int64_t> n;
        for (; !rs.eof(); rs.moveNext()) n.push_back(static_cast<std::int64_t>(rs.number("Ven_Num")));
        return n;
    }
    std::unique_ptr<EjercicioDePrueba> ej;
};

TEST_P(FuentesListados, TheDueDateSourceSelectsByStatePortfolioAndSign)
{
    auto c = empresa->conexion();
    auto f = FiltrosVencimientosIniciales("C", 8, Date::emptyDate());
    struct Caso {
        const char* estado;
        bool negativos;
        std::vector<std::int64_t> esperados;
    } casos[] = {{"P", false, {1, 3, 6}}, {"C", false, {2}}, {"M", false, {3}}, {"T", false, {1, 2, 3, 5, 6}},
                 {"T", true, {3}}};
    for (const auto& k : casos) {
        f.Estado = k.estado;
        f.chkNeg = k.negativos;
        EXPECT_EQ(numeros(db::procedureRegistry().call("splstvencim12", c, ParametrosVencimientos(f))), k.esperados)
            << k.estado;
    }
    f = FiltrosVencimientosIniciales("P", 8, Date::emptyDate());
    f.Estado = "T";
    EXPECT_EQ(numeros(db::procedureRegistry().call("splstvencim12", c, ParametrosVencimientos(f))),
              (std::vector<std::int64_t>{4}));
    f.TfecIni = Date::ymd(2021, 5, 1);
    EXPECT_TRUE(numeros(db::procedureRegistry().call("splstvencim12", c, ParametrosVencimientos(f))).empty());
}

TEST_P(FuentesListados, TheCashSourceFiltersTheYearAndGroupsByNif)
{
    struct L {
        int asto, lin, ejer;
        const char *cuenta, *efect;
        double debe, haber;
        int ejerEfect;
        int mes;
    } ls[] = {{1, 2, 2021, "43000001", "S", 0, 100, 2020, 3}, {2, 2, 2021, "43000001", "S", 0, 40, 0, 4},
              {3, 2, 2021, "43000002", "S", 0, 15, 2021, 5},   {4, 2, 2021, "43000002", "N", 0, 99, 2021, 5},
              {5, 2, 2020, "43000002", "S", 0, 7, 2020, 6},    {6, 1, 2021, "57000000", "S", 15, 0, 2021, 5}};
    for (const auto& l : ls)
        empresa->apunte(l.asto, l.lin, l.ejer,
                        {{"dia_cuent", std::string(l.cuenta)}, {"dia_efect", std::string(l.efect)},
                         {"dia_debe", l.debe}, {"dia_haber", l.haber}, {"Dia_EjerEfect", std::int64_t{l.ejerEfect}},
                         {"dia_fecha", Date::ymd(2021, l.mes, 1)}, {"dia_cen", std::string("001")}});
    auto c = empresa->conexion();
    auto f = FiltrosEfectivoIniciales(8);
    auto rs = db::procedureRegistry().call("SPLstEfect11", c, ParametrosEfectivo(f));
    std::vector<std::int64_t> astos;
    for (; !rs.eof(); rs.moveNext()) astos.push_back(static_cast<std::int64_t>(rs.number("dia_asien")));
    EXPECT_EQ(astos, (std::vector<std::int64_t>{1, 2, 3}));
    rs.moveFirst();
    rs.moveNext();
    EXPECT_EQ(rs.number("ejerefect"), 2021); // an invoice year of 0 reads as the line's year

    f.ChkAgrupado = true;
    f.Tmayor = 20;
    rs = db::procedureRegistry().call("SPLstEfect11", c, ParametrosEfectivo(f));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("may_nif"), "A1");
    EXPECT_DOUBLE_EQ(rs.number("Importe"), 140);
    rs.moveNext();
    EXPECT_TRUE(rs.eof()); // B2 totals 15, under the minimum

    EjercicioDePrueba partido(Date::ymd(2021, 7, 1), Date::ymd(2022, 6, 30));
    f.Tmayor = 0;
    f.TxtFecIni = Date::ymd(2021, 1, 1);
    f.TxtFecFin = Date::ymd(2021, 12, 31);
    f.TxtNif = "B2";
    rs = db::procedureRegistry().call("SPLstEfect11", c, ParametrosEfectivo(f));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.number("Importe"), 22); // both years: no year filter for a split year
}

KOVRA_MOTORES(FuentesListados);

} // namespace
} // namespace kovra::pruebas
