// The plain writer: what a line leaves for the next ones, and the columns it
// fills from the line's account.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;

class Plano : public PruebaDiario {
protected:
    void graba(ClsDiario& d) { d.Grabar(false, false, false, false, false, 0, 0, 0, 0); }
    std::string texto(std::int64_t asto, std::int64_t lin, const char* col)
    {
        return ZraRCom::NuloACadena(empresa->valor(
            std::string("SELECT ") + col + " FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = 2021",
            {asto, lin}));
    }
};

TEST_P(Plano, MinimalLine)
{
    ClsDiario d;
    d.Anadir = true;
    d.Subcta = "57000000";
    d.Haber = 30;
    d.Fecha = Date::ymd(2021, 7, 7);
    d.Lin = 1;
    graba(d);
    EXPECT_EQ(d.Asto, 2);
    EXPECT_EQ(texto(2, 1, "dia_cen"), "001");
    EXPECT_EQ(texto(2, 1, "dia_D_H"), "H");
    EXPECT_EQ(texto(2, 1, "dia_t_dia"), "G");
    EXPECT_EQ(texto(2, 1, "dia_caja"), "N");
    EXPECT_EQ(texto(2, 1, "dia_fact"), "");
    EXPECT_EQ(texto(2, 1, "dia_ctacv"), "");
}

TEST_P(Plano, WhatALineLeavesAndTheColumnsOfItsAccount)
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 7, 7);
    d.Cl190 = "G";
    d.BaseRet = 100;
    d.PorRet = 15;
    struct Paso {
        const char* cuenta;
        double debe, haber;
        const char* intra;
    } pasos[] = {{"70500000", 0, 100, ""}, {"47300000", 15, 0, ""}, {"43000001", 106, 0, "Z"},
                 {"55500000", 0, 4, ""},   {"47600000", 0, 2, ""}};
    std::int64_t lin = 0;
    for (const auto& p : pasos) {
        d.Lin = ++lin;
        d.Subcta = p.cuenta;
        d.Debe = p.debe;
        d.Haber = p.haber;
        d.Intra = p.intra;
        graba(d);
    }
    EXPECT_EQ(d.BaseIva, 100);
    EXPECT_EQ(d.Cta_Cv, "70500000");
    EXPECT_EQ(d.Supli, 4);
    EXPECT_EQ(d.GtoSS, 2);
    EXPECT_EQ(d.CliProv, "43000001");
    // Withholding columns on the 473 line only.
    EXPECT_EQ(texto(2, 2, "dia_cl190"), "G");
    EXPECT_EQ(std::get<double>(empresa->valor("SELECT dia_baser FROM diario WHERE dia_lin = 2")), 100);
    EXPECT_EQ(texto(2, 1, "dia_cl190"), "");
    EXPECT_EQ(std::get<double>(empresa->valor("SELECT Dia_ret FROM diario WHERE dia_lin = 1")), 0);
    // The customer line: its own account as personal account, "Z" becomes "N".
    EXPECT_EQ(texto(2, 3, "dia_contra"), "43000001");
    EXPECT_EQ(texto(2, 3, "dia_intra"), "N");

    ClsDiario caja;
    caja.Anadir = true;
    caja.Caja = "S";
    caja.Fecha = Date::ymd(2021, 7, 8);
    caja.Lin = 1;
    caja.Subcta = "43000002";
    caja.Haber = 10;
    graba(caja);
    EXPECT_EQ(caja.CliProv, "");
    EXPECT_EQ(texto(caja.Asto, 1, "dia_caja"), "S");
}

TEST_P(Plano, RewriteMovesTheEntryAndKeepsWhatItDoesNotWrite)
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 7, 7);
    d.Lin = 1;
    d.Subcta = "62900000";
    d.Debe = 10;
    d.Marca = "M";
    graba(d);
    d.Lin = 2;
    d.Subcta = "57000000";
    d.Debe = 0;
    d.Haber = 10;
    graba(d);

    d.Anadir = false;
    d.FecAnt = d.Fecha;
    d.CenAnt = d.Centro;
    d.Fecha = Date::ymd(2021, 8, 1);
    d.Centro = "002";
    d.Haber = 10.005;
    d.Marca = "";
    graba(d);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_fecha = ? AND dia_cen = '002'",
                              {d.Asto, Date::ymd(2021, 8, 1)}),
              2);
    EXPECT_EQ(std::get<double>(empresa->valor("SELECT Dia_haber FROM diario WHERE dia_lin = 2")), 10.01);
    EXPECT_EQ(texto(d.Asto, 2, "dia_Marca"), "M");
}

TEST_P(Plano, ALineWithoutSubaccountIsRefused)
{
    ClsDiario d;
    d.Anadir = true;
    d.Debe = 1;
    const ResultadoGrabar r = d.Grabar(false, false, false, false, false, 0, 0, 0, 0);
    EXPECT_FALSE(r.grabada);
    EXPECT_EQ(r.mensaje, "La subcuenta no tienen valor");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
}

KOVRA_MOTORES(Plano);

} // namespace
} // namespace kovra::pruebas
