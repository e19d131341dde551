// The rules of one line that need no database: the VAT-book operation key
// and VAT-return box, the VAT defaults in their order, the entry type, the
// side and the move of a date into the fiscal year.
#include "journal/ClsDiario.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace kovra {
namespace {

using db::Date;

// ---- operation key and VAT-return box ----

struct CasoCaja {
    const char* nombre;
    const char* cuenta;
    const char* tipoFact = "F1";
    const char* clave = "01";
    const char* intra = "";
    double iva = 21;
    double debe = 0;
    double haber = 0;
    double recargo = 0;
    const char* tiva = "1";
    const char* inversion = "N";
    int tipo0 = 0;
    Date fecha = Date::ymd(2021, 5, 10);
    const char* factura = "F-1";
    std::int64_t cajaPrevia = 0;
    const char* clavePrevia = "";
    std::int64_t caja = -1;            // expected box (-1: not checked)
    std::optional<std::string> claveOp; // expected operation key
};

std::ostream& operator<<(std::ostream& o, const CasoCaja& c) { return o << c.nombre; }

// Sales lines are credit-side output VAT (477), purchases debit-side input VAT (472).
CasoCaja venta(const char* n, std::int64_t caja) { CasoCaja c{n, "47700021"}; c.haber = 21; c.tiva = "0"; c.caja = caja; return c; }
CasoCaja compra(const char* n, std::int64_t caja) { CasoCaja c{n, "47200021"}; c.debe = 21; c.caja = caja; return c; }

template <class F>
CasoCaja con(CasoCaja c, F f)
{
    f(c);
    return c;
}

const CasoCaja kCasosCaja[] = {
    con(venta("venta_general_1", 1), [](CasoCaja& c) { c.claveOp = ""; }),
    con(venta("venta_recargo_5", 5), [](CasoCaja& c) { c.recargo = 5.20; c.haber = 26.20; }),
    con(venta("venta_recargo_tipo_antiguo_6", 6), [](CasoCaja& c) { c.iva = 16; c.recargo = 5.20; c.haber = 26.20; }),
    con(venta("venta_intra_E_16", 16), [](CasoCaja& c) { c.intra = "E"; c.iva = 0; c.haber = 0; }),
    con(venta("venta_intra_K_231", 231), [](CasoCaja& c) { c.intra = "K"; c.iva = 0; c.haber = 0; }),
    con(venta("venta_criterio_caja_22", 22), [](CasoCaja& c) { c.clave = "07"; }),
    con(venta("venta_criterio_caja_K_232", 232), [](CasoCaja& c) { c.clave = "07"; c.intra = "K"; }),
    con(venta("venta_criterio_caja_blanco_232", 232), [](CasoCaja& c) { c.clave = "07"; c.intra = " "; }),
    con(venta("venta_criterio_caja_T_234", 234), [](CasoCaja& c) { c.clave = "07"; c.intra = "T"; }),
    con(venta("venta_criterio_caja_N_242", 242), [](CasoCaja& c) { c.clave = "07"; c.intra = "N"; }),
    con(venta("venta_clave_09_intra_A_conserva_clave", -1), [](CasoCaja& c) {
        c.clave = "09"; c.intra = "A"; c.clavePrevia = "Z"; c.claveOp = "Z"; }),
    con(venta("venta_igic_1001", 1001), [](CasoCaja& c) { c.clave = "08"; c.iva = 7; c.haber = 7; }),
    con(venta("sin_factura_igic_suma_1000", 1005), [](CasoCaja& c) { c.clave = "08"; c.factura = "  "; c.cajaPrevia = 5; }),
    compra("compra_tipo1_30", 30),
    con(compra("compra_inversion_34", 34), [](CasoCaja& c) { c.inversion = "S"; }),
    con(compra("compra_rectificativa_41", 41), [](CasoCaja& c) { c.tipoFact = "R1"; c.claveOp = "D"; }),
    con(compra("compra_rectificativa_inversion_45", 45), [](CasoCaja& c) { c.tipoFact = "R1"; c.inversion = "S"; }),
    con(compra("compra_rectificativa_tipo3_42", 42), [](CasoCaja& c) { c.tipoFact = "R1"; c.tiva = "3"; }),
    con(compra("compra_rectificativa_tipo3_inversion_46", 46), [](CasoCaja& c) { c.tipoFact = "R1"; c.tiva = "3"; c.inversion = "S"; }),
    con(compra("compra_rectificativa_tipo2_43", 43), [](CasoCaja& c) { c.tipoFact = "R1"; c.tiva = "2"; }),
    con(compra("compra_rectificativa_tipo2_inversion_47", 47), [](CasoCaja& c) { c.tipoFact = "R1"; c.tiva = "2"; c.inversion = "S"; }),
    con(compra("compra_inversion_sujeto_pasivo_38", 38), [](CasoCaja& c) { c.intra = "I"; c.claveOp = ""; }),
    con(compra("compra_inversion_sujeto_pasivo_09_39", 39), [](CasoCaja& c) { c.intra = "I"; c.clave = "09"; c.claveOp = "I"; }),
    con(compra("compra_inversion_sujeto_pasivo_bien_34", 34), [](CasoCaja& c) { c.intra = "I"; c.inversion = "S"; }),
    con(compra("compra_sin_cuota_exenta_271", 271), [](CasoCaja& c) { c.debe = 0; c.tipo0 = 2; }),
    con(compra("compra_sin_cuota_exenta_tipo2_272", 272), [](CasoCaja& c) { c.debe = 0; c.tipo0 = 2; c.tiva = "2"; }),
    con(compra("compra_sin_cuota_no_sujeta_281", 281), [](CasoCaja& c) { c.debe = 0; c.tipo0 = 3; }),
    con(compra("compra_sin_cuota_270", 270), [](CasoCaja& c) { c.debe = 0; }),
    con(compra("compra_tipo5_no_cambia", 77), [](CasoCaja& c) { c.tiva = "5"; c.cajaPrevia = 77; }),
    con(compra("compra_clave_G_antes_del_corte_29", 29), [](CasoCaja& c) {
        c.clave = "06"; c.fecha = Date::ymd(2017, 6, 30); c.claveOp = "G"; }),
    con(compra("compra_clave_G_desde_el_corte_30", 30), [](CasoCaja& c) { c.clave = "06"; c.fecha = Date::ymd(2017, 7, 1); }),
    con(compra("compra_igic_1030", 1030), [](CasoCaja& c) { c.clave = "08"; c.claveOp = "L"; }),
};

class CajaIva : public ::testing::TestWithParam<CasoCaja> {};

TEST_P(CajaIva, KeyThenBox)
{
    const CasoCaja& c = GetParam();
    ClsDiario d;
    d.Subcta = c.cuenta;
    d.Factura = c.factura;
    d.Tipofact = c.tipoFact;
    d.ClRegEspecial = c.clave;
    d.Intra = c.intra;
    d.PorIva = c.iva;
    d.BaseIva = 100;
    d.Debe = c.debe;
    d.Haber = c.haber;
    d.CuoRec = c.recargo;
    d.Tiva = c.tiva;
    d.BInver = c.inversion;
    d.Tipo0 = c.tipo0;
    d.Fecha = c.fecha;
    d.AptdoIVA = c.cajaPrevia;
    d.ClaOpe = c.clavePrevia;
    journal::AsignaClaveOperacion(d);
    journal::AsignaApartadoIva(d);
    if (c.caja >= 0) EXPECT_EQ(d.AptdoIVA, c.caja);
    if (c.claveOp) EXPECT_EQ(d.ClaOpe, *c.claveOp);
}

INSTANTIATE_TEST_SUITE_P(Casos, CajaIva, ::testing::ValuesIn(kCasosCaja),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(CajaIva, SettlementLineKeepsItsBox)
{
    ClsDiario d;
    d.Subcta = "47200021";
    d.Factura = "F-1";
    d.RegulIva = "S";
    d.Tiva = "1";
    d.Debe = 21;
    d.AptdoIVA = 12;
    journal::AsignaApartadoIva(d);
    EXPECT_EQ(d.AptdoIVA, 12);
}

// ---- VAT defaults ----

ClsDiario lineaIva(const char* cuenta)
{
    ClsDiario d;
    d.Subcta = cuenta;
    d.Fecha = Date::ymd(2021, 4, 20);
    d.Factura = "F-9";
    d.BaseIva = 100;
    d.PorIva = 21;
    return d;
}

TEST(ValDefIva, InputVatTypeAndInvoiceQuota)
{
    struct Caso {
        const char* tiva;
        const char* tivaFinal;
        double cuotaFinal;
    } casos[] = {{"", "1", 21}, {" 0", "1", 21}, {"2", "2", 21}, {"7", "7", 0}};
    for (const auto& c : casos) {
        ClsDiario d = lineaIva("47200021");
        d.Debe = 21;
        d.Tiva = c.tiva;
        journal::ValDefIva(d, true);
        EXPECT_EQ(d.Tiva, c.tivaFinal) << c.tiva;
        EXPECT_EQ(d.CuoFac, c.cuotaFinal) << c.tiva;
        EXPECT_EQ(d.BaseFac, 100) << c.tiva;
    }
}

TEST(ValDefIva, OutputVatTypeAndSiiAmounts)
{
    ClsDiario d = lineaIva("47700021");
    d.Haber = 21;
    d.Tiva = "1";
    journal::ValDefIva(d, true);
    EXPECT_EQ(d.Tiva, "0");
    EXPECT_EQ(d.Basesi, 100);
    EXPECT_EQ(d.PorcenSI, 21);
    EXPECT_EQ(d.CuotaSi, 21);

    ClsDiario cinco = lineaIva("47700021");
    cinco.Tiva = "5";
    journal::ValDefIva(cinco, true);
    EXPECT_EQ(cinco.Tiva, "5");

    ClsDiario dada = lineaIva("47700021");
    dada.Haber = 21;
    dada.Basesi = 90;
    dada.PorcenSI = 10;
    dada.CuotaSi = 9;
    dada.CuoRecSI = 1;
    journal::ValDefIva(dada, true);
    EXPECT_EQ(dada.Basesi, 90);
    EXPECT_EQ(dada.PorcenSI, 10);
    EXPECT_EQ(dada.CuotaSi, 9);
    EXPECT_EQ(dada.CuoRecSI, 1);

    ClsDiario entrada = lineaIva("47200021");
    entrada.Basesi = 90;
    entrada.PorcenSI = 10;
    entrada.CuotaSi = 9;
    entrada.CuoRecSI = 1;
    entrada.CompraBienUsado = 50;
    journal::ValDefIva(entrada, true);
    EXPECT_EQ(entrada.Basesi + entrada.PorcenSI + entrada.CuotaSi + entrada.CuoRecSI + entrada.CompraBienUsado, 0);
}

// The 347 mark of step 1 ("S") is overridden by the intra-community key
// (step 6) and by a settlement line (step 13); the rental mark reads the final one.
TEST(ValDefIva, StepOrderOfThe347Mark)
{
    struct Caso {
        const char* intra;
        const char* regul;
        const char* arrend;
        const char* m347;
        const char* arrendFinal;
    } casos[] = {
        {"", "", "S", "S", "S"},  {"", "", "", "S", "N"},  {"E", "", "S", "N", "N"},
        {"A", "", "S", "N", "N"}, {"", "S", "S", "N", "N"},
    };
    for (const auto& c : casos) {
        ClsDiario d = lineaIva("47700021");
        d.Intra = c.intra;
        d.RegulIva = c.regul;
        d.ArrendLN = c.arrend;
        journal::ValDefIva(d, true);
        EXPECT_EQ(d.M347, c.m347) << c.intra << "/" << c.regul;
        EXPECT_EQ(d.ArrendLN, c.arrendFinal) << c.intra << "/" << c.regul;
    }
}

TEST(ValDefIva, DatesMarksAndEditions)
{
    ClsDiario d = lineaIva("47510000");
    d.FecOpe = Date::ymd(2021, 1, 2);
    d.Prorra = "N";
    d.ProCla = "01";
    d.ProPor = 80;
    d.NumFac = 3;
    d.PriFac = "A";
    d.BaseCoste = 5;
    journal::ValDefIva(d, true);
    EXPECT_EQ(d.FecExpe, d.Fecha);
    EXPECT_EQ(d.FecOpe, Date::ymd(2021, 1, 2));
    EXPECT_EQ(d.FecDeduccion, d.Fecha);
    EXPECT_EQ(d.FecRegCont, d.Fecha);
    EXPECT_EQ(d.PorRet, 21); // a withholding line takes its rate
    EXPECT_EQ(d.Tipofact, "F1");
    EXPECT_EQ(d.ClRegEspecial, "01");
    EXPECT_EQ(d.BInver, "N");
    EXPECT_EQ(d.BaseCoste, 0);
    EXPECT_EQ(d.NumFac, 0);
    EXPECT_EQ(d.PriFac, "");
    EXPECT_EQ(d.ProCla, "");
    EXPECT_EQ(d.ProPor, 0);
    EXPECT_EQ(d.RegulIva, "N");
    EXPECT_EQ(d.Efectivo, "N");

    ClsDiario sin = lineaIva("47200021");
    journal::ValDefIva(sin, false);
    EXPECT_EQ(sin.FecDeduccion, Date::emptyDate());
}

// ---- entry type, side, date in the fiscal year ----

TEST(ReglasApunte, EntryTypeAndSide)
{
    EXPECT_EQ(journal::DameTipoAsiento("", 1), "A");
    EXPECT_EQ(journal::DameTipoAsiento("", 2), "G");
    EXPECT_EQ(journal::DameTipoAsiento("C2", 1), "C2");
    EXPECT_EQ(journal::DameDebeHaber(0), "H");
    EXPECT_EQ(journal::DameDebeHaber(-3), "D");
    EXPECT_EQ(journal::DameDebeHaber(3), "D");
}

TEST(ReglasApunte, DateIntoTheFiscalYear)
{
    struct Caso {
        int ano;
        Date fecha;
        int anoFinal;
        Date fechaFinal;
    } casos[] = {
        {2020, Date::ymd(2020, 3, 15), 2021, Date::ymd(2021, 3, 15)},
        {2022, Date::ymd(2020, 3, 15), 2022, Date::ymd(2022, 3, 15)},
        {2021, Date::ymd(2021, 12, 31), 2021, Date::ymd(2021, 12, 31)},
        {2020, Date::ymd(2020, 2, 29), 2021, Date::ymd(2021, 2, 28)},
        {2024, Date::ymd(2020, 2, 29), 2024, Date::ymd(2024, 2, 29)},
    };
    for (auto c : casos) {
        journal::AjustaFechaEjercicio(c.ano, c.fecha, 2021);
        EXPECT_EQ(c.ano, c.anoFinal);
        EXPECT_EQ(c.fecha, c.fechaFinal) << c.fechaFinal.dmy();
    }
}

} // namespace
} // namespace kovra
