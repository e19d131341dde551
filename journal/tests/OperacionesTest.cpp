// Operations on a whole entry: date and centre, attribute updates, cash
// collections, checks, locks, attachments, the cadastral reference of a
// subaccount and the VAT-return boxes of a year.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

#include <string>

namespace kovra::pruebas {
namespace {

using db::Date;
using db::Value;

class Operaciones : public PruebaDiario {
protected:
    // Entry `asto` of `ejer` with one line per account.
    void asiento(std::int64_t asto, std::int64_t ejer, std::initializer_list<const char*> cuentas)
    {
        std::int64_t lin = 0;
        for (const char* c : cuentas)
            empresa->apunte(asto, ++lin, ejer,
                            {{"dia_cuent", std::string(c)}, {"dia_fecha", Date::ymd(int(ejer), 2, 1)},
                             {"dia_cen", std::string("001")}});
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::NuloACadena(empresa->valor(sql, p));
    }
};

TEST_P(Operaciones, DateOfTheEntryByEdition)
{
    for (const char* edicion : {"2021", "2020", "2019"}) {
        SCOPED_TRACE(edicion);
        EjercicioActual = edicion;
        const int ano = std::stoi(edicion);
        asiento(4, ano, {"60000000", "47200021", "40000001"});
        ClsDiario d;
        d.Asto = 4;
        d.Fecha = Date::ymd(ano, 9, 9);
        d.GraFecAsto();
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 4 AND ejer = ? AND dia_fecha = ?",
                                  {std::int64_t{ano}, d.Fecha}),
                  3);
        const std::int64_t conDeduccion = empresa->cuenta(
            "SELECT COUNT(*) FROM diario WHERE dia_asien = 4 AND ejer = ? AND Dia_FecDeduccion = ?",
            {std::int64_t{ano}, d.Fecha});
        EXPECT_EQ(conDeduccion, ano == 2021 ? 3 : 0);
    }
}

// The centre follows the entry and its due dates of the personal account's portfolio.
TEST_P(Operaciones, CentreOfTheEntryAndItsDueDates)
{
    struct Caso {
        const char* nombre;
        std::initializer_list<const char*> cuentas;
        const char* cliProv;
        const char* cartera;
    } casos[] = {
        {"venta_430", {"70000000", "47700021", "43000001"}, "", "C"},
        {"compra_400", {"60000000", "47200021", "40000001"}, "", "P"},
        {"cliente_dado_440", {"70000000", "47700021"}, "44000001", "C"},
        {"sin_cuenta_personal", {"62900000", "47200021", "57000000"}, "", "P"},
    };
    std::int64_t asto = 100, set = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++asto;
        ++set;
        asiento(asto, 2021, c.cuentas);
        for (const char* cartera : {"C", "P"})
            empresa->conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_cen) "
                                        "VALUES (?, 1, ?, 2021, '001')",
                                        {set, std::string(cartera)});
        ClsDiario d;
        d.Asto = asto;
        d.NumVen = set;
        d.CliProv = c.cliProv;
        d.Centro = "007";
        d.GraCenAsto();
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_cen = '007'", {asto}),
                  static_cast<std::int64_t>(c.cuentas.size()));
        EXPECT_EQ(texto("SELECT Ven_carte FROM vencim WHERE ven_num = ? AND Ven_cen = '007'", {set}), c.cartera);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM vencim WHERE ven_num = ? AND Ven_cen = '007'", {set}), 1);
    }
}

TEST_P(Operaciones, OperationKeyOfTheEntry)
{
    struct Caso {
        const char* clave;
        const char* prefijo;
        const char* marcadas; // accounts left with "C", in line order
    } casos[] = {{"A", "", ""}, {"C", "", "47700021,47200021"}, {"C", "477", "47700021"}};
    std::int64_t asto = 0;
    for (const auto& c : casos) {
        ++asto;
        asiento(asto, 2021, {"43000001", "47700021", "47200021", "70000000"});
        asiento(asto, 2020, {"47700021"});
        ClsDiario d;
        d.Asto = asto;
        d.ActualizaClaveOperacion(c.clave, c.prefijo);
        std::string marcadas;
        auto rs = empresa->conexion().query(
            "SELECT dia_cuent FROM diario WHERE dia_asien = ? AND ejer = 2021 AND dia_clop = 'C' ORDER BY dia_lin",
            {asto});
        for (; !rs.eof(); rs.moveNext()) marcadas += (marcadas.empty() ? "" : ",") + rs.text("dia_cuent");
        EXPECT_EQ(marcadas, c.marcadas) << c.clave << "/" << c.prefijo;
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE ejer = 2020 AND dia_clop = 'C'"), 0);
    }
}

TEST_P(Operaciones, CashCriterionOfAnEntryAndItsDueDates)
{
    asiento(8, 2021, {"43000001", "47700021", "70000000"});
    auto c = empresa->conexion();
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (5, 1, 'C', 2021)");
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_FecMax) VALUES (5, 2, 'C', 2021, ?)",
              {Date::ymd(2022, 6, 30)});
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_FecMax) VALUES (5, 3, 'C', 2021, ?)",
              {Date::ymd(1899, 12, 30)});
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (5, 1, 'P', 2021)");
    ClsDiario d;
    d.Fecha = Date::ymd(2021, 3, 3);
    d.ActualizaValorCriCP("", 8, 2021, 5, "C");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 8 AND (dia_CriCP IS NULL OR dia_CriCP = '')"),
              3);
    auto fecMax = [&](int plazo, const char* cartera) {
        return ZraRCom::NuloAFecha(empresa->valor(
            "SELECT Ven_FecMax FROM vencim WHERE ven_num = 5 AND Ven_plazo = ? AND Ven_carte = ?",
            {std::int64_t{plazo}, std::string(cartera)}));
    };
    EXPECT_EQ(fecMax(1, "C"), Date::ymd(2022, 12, 31));
    EXPECT_EQ(fecMax(2, "C"), Date::ymd(2022, 6, 30)); // a date already there stays
    EXPECT_EQ(fecMax(3, "C"), Date::ymd(2022, 12, 31));
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM vencim WHERE Ven_CriCP = 'Z'"), 3);
    EXPECT_TRUE(ZraRCom::EsFechaVacia(fecMax(1, "P")));

    d.ActualizaValorCriCP("Z", 8, 2021, 5, "C");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 8 AND dia_CriCP = 'Z'"), 3);
}

TEST_P(Operaciones, IntraLetterReconciliationAndAttachment)
{
    asiento(3, 2021, {"43000001", "47700021"});
    asiento(3, 2020, {"43000001"});
    ClsDiario d;
    d.ActualizaValorIntra("E", 3, 2021);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_intra = 'I'"), 0);
    d.ActualizaValorIntra("I", 3, 2021);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_intra = 'I' AND ejer = 2021"), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_intra = 'I'"), 2);

    d.ActualizaConciliacion(3, "C");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_Concilia = 'C'"), 2);

    d.AdjuntaFichero("docs", "f.pdf", "P", 3, 2021);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_NomFic = 'f.pdf' AND dia_RutaFic = 'docs' "
                              "AND dia_TipoFic = 'P'"),
              2);
    d.Asto = 3;
    d.DameValoresFicherosAdjuntos();
    EXPECT_EQ(d.NomFic, "f.pdf");
    EXPECT_EQ(d.RutaFic, "docs");
    EXPECT_EQ(d.TipoFic, "P");

    d.AdjuntaFichero("", "", "", 3, 2021);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE ejer = 2021 AND dia_NomFic = ''"), 2);
    d.DameValoresFicherosAdjuntos();
    EXPECT_EQ(d.NomFic + d.RutaFic + d.TipoFic, "");

    ClsDiario vacio;
    vacio.Asto = 99;
    vacio.NomFic = "queda";
    vacio.DameValoresFicherosAdjuntos();
    EXPECT_EQ(vacio.NomFic, "queda");
}

TEST_P(Operaciones, PaymentDayOfASubaccount)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_DiaP) VALUES ('43000001', 'Cliente', 15)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_DiaP) VALUES ('43000002', 'Otro', NULL)");
    ClsDiario d;
    EXPECT_EQ(d.DameDiaPago("43000001", empresa->cadena()), 15);
    EXPECT_EQ(d.DameDiaPago("43000002", empresa->cadena()), 0);
    EXPECT_EQ(d.DameDiaPago("43999999", empresa->cadena()), 0);
}

TEST_P(Operaciones, CashCollectionMarks)
{
    asiento(6, 2021, {"57000000", "43000001", "44000001"});
    asiento(6, 2020, {"43000001"});
    asiento(7, 2021, {"57000000", "62900000"});
    ClsDiario d;
    d.MarcarEfectivo(6, 2, true, 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 6 AND ejer = 2021 AND dia_Efect = 'S' "
                              "AND Dia_EjerEfect = 2021"),
              3);
    EXPECT_EQ(d.DameCobEfec(6), "S");
    EXPECT_EQ(d.DameEjerEfecAnt(6), 2021);

    d.MarcarEfectivo(6, 1, true, 2019);
    EXPECT_EQ(d.DameEjerEfecAnt(6), 2019);

    d.MarcarEfectivo(6, 1, false, 2018);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 6 AND ejer = 2021 AND "
                              "(dia_Efect IS NULL OR dia_Efect = '') AND Dia_EjerEfect = 2018"),
              3);
    EXPECT_EQ(d.DameCobEfec(6), "N");
    EXPECT_EQ(d.DameEjerEfecAnt(6), 0);
    // The other year's line of the same number is never touched.
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE ejer = 2020 AND dia_Efect IS NULL"), 1);

    d.MarcarEfectivo(7, 1, true, 0);
    EXPECT_EQ(d.DameCobEfec(7), "N"); // no customer or supplier line
    EXPECT_EQ(d.DameEjerEfecAnt(7), 0);
}

TEST_P(Operaciones, EntryChecksAndLocks)
{
    asiento(2, 2021, {"62900000", "57000000"});
    asiento(9, 2020, {"62900000"});
    ClsDiario d;
    struct Caso {
        std::int64_t asto;
        bool existe;
    } casos[] = {{0, false}, {2, true}, {9, false}, {3, false}};
    for (const auto& c : casos) {
        d.Asto = c.asto;
        EXPECT_EQ(d.ExisteAsiento(), c.existe) << c.asto;
    }

    d.Asto = 2;
    d.BloquearFactura();
    d.BloquearFactura();
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE Dia_BloqueoFac = 'S'"), 2);
    d.Asto = 55;
    EXPECT_NO_THROW(d.BloquearFactura());
    EXPECT_TRUE(errores->errores.empty());
}

TEST_P(Operaciones, VatTypeFiveLeftOutOfAQuery)
{
    empresa->apunte(1, 1, 2021, {{"dia_cuent", std::string("47200021")}, {"dia_tiva", std::string("5")}});
    empresa->apunte(1, 2, 2021, {{"dia_cuent", std::string("47200021")}, {"dia_tiva", std::string("1")}});
    empresa->apunte(1, 3, 2021, {{"dia_cuent", std::string("47700021")}, {"dia_tiva", std::string("5")}});
    empresa->apunte(1, 4, 2021, {{"dia_cuent", std::string("62900000")}, {"dia_tiva", std::string("0")}});
    empresa->apunte(1, 5, 2021, {{"dia_cuent", std::string("47200021")}}); // no VAT type: stays
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE ejer = 2021" + ClsDiario::ExcluirIVA5()), 4);
    EXPECT_EQ(empresa->cuenta("SELECT SUM(dia_lin) FROM diario WHERE ejer = 2021" + ClsDiario::ExcluirIVA5()), 14);
}

TEST_P(Operaciones, CadastralReferenceOfASubaccount)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, May_RefCat) VALUES ('75200001', 'Alquiler', NULL)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, May_RefCat) VALUES ('75200002', 'Alquiler', 'VIEJA')");
    ClsDiario d;
    d.RefCat = "NUEVA";
    d.Gra_RefCat("75200001");
    d.Gra_RefCat("75200002");
    d.Gra_RefCat("75299999");
    EXPECT_EQ(texto("SELECT May_RefCat FROM mayor WHERE may_cuenta = '75200001'"), "NUEVA");
    EXPECT_EQ(texto("SELECT May_RefCat FROM mayor WHERE may_cuenta = '75200002'"), "VIEJA");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM mayor"), 2);
}

TEST_P(Operaciones, DepreciableAccount)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO Plan (plan_cta, Plan_nom, Plan_amor) VALUES ('213', 'Maquinaria', 'S')");
    c.execute("INSERT INTO Plan (plan_cta, Plan_nom, Plan_amor) VALUES ('210', 'Terrenos', 'N')");
    ClsDiario d;
    EXPECT_TRUE(d.EsCuentaAmortizable("213"));
    EXPECT_FALSE(d.EsCuentaAmortizable("210"));
    EXPECT_FALSE(d.EsCuentaAmortizable("219"));
}

TEST_P(Operaciones, VatReturnBoxesOfTheYear)
{
    auto linea = [&](std::int64_t asto, const char* cuenta, double debe, double haber, const char* lg, Value caja,
                     std::int64_t ejer = 2021) {
        empresa->apunte(asto, 1, ejer,
                        {{"dia_cuent", std::string(cuenta)}, {"dia_fact", std::string("F")}, {"Dia_debe", debe},
                         {"Dia_haber", haber}, {"dia_iva", 21.0}, {"Dia_basei", 100.0}, {"dia_tiva", std::string("1")},
                         {"dia_binver", std::string("N")}, {"Dia_TipoFac", std::string("F1")},
                         {"Dia_ClRegEsp", std::string("01")}, {"dia_fecha", Date::ymd(int(ejer), 5, 5)},
                         {"dia_lg", lg ? Value{std::string(lg)} : Value{}}, {"Dia_AptdoIva", caja}});
    };
    linea(2, "47200021", 21, 0, "N", Value{});              // purchase: 30
    linea(3, "47700021", 0, 21, "N", Value{std::int64_t{0}}); // sale: 1
    linea(4, "47200021", 21, 0, "N", Value{std::int64_t{99}}); // box already set
    linea(5, "47200021", 21, 0, "S", Value{});               // settlement line
    linea(6, "47200021", 21, 0, nullptr, Value{});           // no settlement mark at all
    linea(7, "62900000", 21, 0, "N", Value{});               // not a VAT account
    linea(8, "47200021", 21, 0, "N", Value{}, 2020);         // another year
    ClsDiario d;
    d.RellenaApartadoIVA();
    auto caja = [&](std::int64_t asto, std::int64_t ejer = 2021) {
        return empresa->valor("SELECT Dia_AptdoIva FROM diario WHERE dia_asien = ? AND ejer = ?", {asto, ejer});
    };
    EXPECT_EQ(std::get<std::int64_t>(caja(2)), 30);
    EXPECT_EQ(std::get<std::int64_t>(caja(3)), 1);
    EXPECT_EQ(std::get<std::int64_t>(caja(4)), 99);
    EXPECT_TRUE(db::isNull(caja(5)));
    EXPECT_TRUE(db::isNull(caja(6)));
    EXPECT_TRUE(db::isNull(caja(7)));
    EXPECT_TRUE(db::isNull(caja(8, 2020)));
    EXPECT_EQ(d.Asto == 2 || d.Asto == 3, true); // the object keeps the last line it treated
}

KOVRA_MOTORES(Operaciones);

} // namespace
} // namespace kovra::pruebas
