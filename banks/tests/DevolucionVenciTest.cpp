// Returned instalments: the date checks, the return entry, the new instalment
// numbered over every year with its breakdown, the returned one put to "D",
// and a failure that leaves nothing written.
#include "banks/DevolucionVenci.h"
#include "banks/tests/EmpresaVencimientos.h"
#include "testing/Motores.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;
using vencimientos::DevolucionVenci;

class Devoluciones : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        for (const auto& [carte, pla, eje] : {std::tuple{"C", 1, 2021}, std::tuple{"C", 2, 2020}, std::tuple{"P", 1, 2021}})
            empresa->vencimiento(12, pla, carte, eje,
                                 {{"ven_cta_08", std::string(carte[0] == 'C' ? "43000001" : "40000001")},
                                  {"ven_contra_08", std::string("57200001")}, {"ven_impore", 121.0},
                                  {"ven_ven", Date::ymd(2021, 3, 10)}, {"ven_ultimo", std::string("C")},
                                  {"Ven_CriCP", std::string("Z")}, {"Ven_FecMax", Date::ymd(2022, 12, 31)},
                                  {"Ven_Remesa", std::string("L")}, {"Ven_TipoCobro", std::string("C")}});
        empresa->conexion().execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, "
                                    "Des_BaseI, Des_CuotaI, Des_RecarI) VALUES (12, 1, 'C', 2021, '001', 21, 100, 21, 0)");
        empresa->conexion().execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_ven, dia_fact) "
                                    "VALUES (2021, 5, 2, '47700001', 12, 'F-77')");
        dev.Cob_pag = "C";
        dev.VenNum = 12;
        dev.VenPlazo = 1;
        dev.Ejer = 2021;
        dev.VenFec = Date::ymd(2021, 3, 10);
        dev.VenMax = Date::ymd(2021, 3, 14);
    }
    void TearDown() override { empresa.reset(); }
    std::unique_ptr<EmpresaVencimientos> empresa;
    DevolucionVenci dev;
};

TEST_P(Devoluciones, ComprobacionesDeFechas)
{
    EXPECT_EQ(dev.FecVenciPropuesta(), Date::ymd(2021, 3, 15));
    struct Caso {
        Date devuelta, nueva;
        std::string mensaje;
    } casos[] = {
        {Date{}, Date::ymd(2021, 3, 12), "La fecha de devolución debe tener contenido."},
        {Date::ymd(2021, 3, 9), Date::ymd(2021, 3, 12),
         "La fecha de devolución no puede ser anterior a la fecha de cobro: 10/03/21."},
        {Date::ymd(2021, 3, 10), Date{}, "La fecha del nuevo vencimiento debe tener contenido."},
        {Date::ymd(2021, 3, 10), dev.FecVenciPropuesta(),
         "La fecha del nuevo vencimiento no puede ser mayor a la fecha máxima de devengo: 14/03/21."},
    };
    for (const auto& c : casos) {
        const auto f = dev.Devuelve(c.devuelta, c.nueva);
        ASSERT_TRUE(f.has_value()) << c.mensaje;
        EXPECT_EQ(f->mensaje, c.mensaje);
    }
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 3);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 1);
}

TEST_P(Devoluciones, AsientoNuevoPlazoYDevuelto)
{
    // Same day as the due date and as the latest accrual date: accepted.
    ASSERT_FALSE(dev.Devuelve(Date::ymd(2021, 3, 10), Date::ymd(2021, 3, 14)).has_value());
    db::RowSet l = empresa->conexion().query("SELECT dia_cuent, dia_debe, dia_haber, dia_descr, dia_fecha FROM diario "
                                             "WHERE dia_asien <> 5 ORDER BY dia_lin");
    ASSERT_FALSE(l.eof());
    EXPECT_EQ(l.text("dia_cuent"), "43000001");
    EXPECT_DOUBLE_EQ(l.number("dia_debe"), 121);
    EXPECT_EQ(l.text("dia_descr"), "DEVOLUCION FACTURA Num. F-77");
    EXPECT_EQ(l.date("dia_fecha"), Date::ymd(2021, 3, 10));
    l.moveNext();
    ASSERT_FALSE(l.eof());
    EXPECT_EQ(l.text("dia_cuent"), "57200001");
    EXPECT_DOUBLE_EQ(l.number("dia_haber"), 121);
    // Instalment 3: one more than the highest of the set over every year.
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 12 AND ven_plazo = 1 AND ven_carte = 'C'"),
              "D");
    EXPECT_EQ(empresa->texto("SELECT Ven_Remesa || Ven_TipoCobro || TRIM(ven_ultimo) || TRIM(ven_marca) FROM vencim WHERE "
                             "ven_num = 12 AND ven_plazo = 3 AND ven_carte = 'C'"),
              "LC");
    EXPECT_EQ(empresa->numero("SELECT Des_CuotaI FROM VencimDes WHERE Des_num = 12 AND Des_plazo = 3"), 21);
    // The payments' set 12 is another set.
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 12 AND ven_carte = 'P'"), "C");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_carte = 'P'"), 1);
}

TEST_P(Devoluciones, TodoONada)
{
    empresa->conexion().execute("UPDATE vencim SET ven_contra_08 = '' WHERE ven_num = 12 AND ven_carte = 'C'");
    EXPECT_ANY_THROW(dev.Devuelve(Date::ymd(2021, 3, 10), Date::ymd(2021, 3, 12)));
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 1);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 3);
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 12 AND ven_plazo = 1 AND ven_carte = 'C'"),
              "C");
}

} // namespace

KOVRA_MOTORES(Devoluciones);

} // namespace kovra::pruebas
