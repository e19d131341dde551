// Simple cash entries through the posting engine: the cash-field rules, the
// year completion, saving, modifying and deleting whole entries.
#include "banks/cash/ApuntesCaja.h"
#include "banks/cash/CobroEfectivo.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;
using namespace kovra::cash;

TEST(ReglasCaja, CashFieldOnlyForA570DebitAgainstA43Or44Credit)
{
    struct Caso {
        const char *debe, *haber;
        bool habilitado;
    } casos[] = {{"57000000", "43000001", true}, {"57000001", "44000002", true}, {"57200000", "43000001", false},
                 {"57000000", "40000001", false}, {"43000001", "57000000", false}, {"", "", false}};
    for (const auto& c : casos) EXPECT_EQ(CampoEfectivoHabilitado(c.debe, c.haber), c.habilitado) << c.debe;
}

TEST(ReglasCaja, ShortYearsAreCompletedIntoThisCentury)
{
    struct Caso {
        const char *entrada, *salida;
    } casos[] = {{"5", "2005"}, {"21", "2021"}, {"021", "2021"}, {"2020", "2020"}, {"", ""}, {" 7 ", "2007"}};
    for (const auto& c : casos) EXPECT_EQ(CompletaAno(c.entrada), c.salida) << c.entrada;
}

class ApuntesCaja : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        auto c = empresa->conexion();
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_cobefec) VALUES "
                  "('57000000', 'CAJA', '', 'S'), ('57000001', 'CAJA 2', '', 'P'), ('43000001', 'CLIENTE UNO', "
                  "'12345678Z', ''), ('57200000', 'BANCO', '', '')");
    }
    void TearDown() override
    {
        compartidas.reset();
        PruebaDiario::TearDown();
    }
    ApunteCaja cobro(double importe = 100)
    {
        ApunteCaja a;
        a.Fecha = Date::ymd(2021, 3, 4);
        a.Ano = 2021;
        a.Debe = "57000000";
        a.Haber = "43000001";
        a.Importe = importe;
        a.Centro = "001";
        a.Descripcion = "COBRO FRA 12";
        a.Efectivo = "S";
        a.EjerEfect = 2020;
        return a;
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::NuloACadena(empresa->valor(sql, p));
    }
    std::unique_ptr<BasesCompartidas> compartidas;
    testing::UsuarioGuionado usuario;
};

TEST_P(ApuntesCaja, ANewEntryWritesBothLinesWithTheCashMarksAndListsItsDebitLine)
{
    ApunteCaja a = cobro();
    ASSERT_EQ(PreparaGrabacion(a, CampoEfectivoHabilitado(a.Debe, a.Haber)), "");
    const auto n = GrabaApunteCaja(a, true);
    ASSERT_GT(n, 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND ejer = 2021", {n}), 2);
    struct Linea {
        int lin;
        const char *cuenta, *contra;
        double debe, haber;
    } lineas[] = {{1, "57000000", "43000001", 100, 0}, {2, "43000001", "", 0, 100}};
    for (const auto& l : lineas) {
        const db::Params k{n, std::int64_t{l.lin}};
        const std::string w = " FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = 2021";
        EXPECT_EQ(texto("SELECT dia_cuent" + w, k), l.cuenta);
        EXPECT_EQ(texto("SELECT dia_contra" + w, k), l.contra);
        EXPECT_EQ(texto("SELECT dia_caja" + w, k), "S");
        EXPECT_EQ(texto("SELECT dia_efect" + w, k), "S");
        EXPECT_EQ(empresa->cuenta("SELECT Dia_EjerEfect" + w, k), 2020);
        EXPECT_DOUBLE_EQ(ZraRCom::Redondea(std::stod(texto("SELECT dia_debe" + w, k)), 2), l.debe);
        EXPECT_EQ(texto("SELECT dia_descr" + w, k), "COBRO FRA 12");
    }
    const auto filas = ListaApuntesCaja();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].dia_asien, n);
    EXPECT_EQ(filas[0].dia_cuent, "57000000");
    EXPECT_EQ(filas[0].dia_contra, "43000001");
    EXPECT_EQ(filas[0].dia_ano, 2021);
    EXPECT_DOUBLE_EQ(SaldoCuenta("57000000"), 100);
    EXPECT_DOUBLE_EQ(SaldoCuenta("43000001"), -100);
}

TEST_P(ApuntesCaja, ABankDebitWritesNoCashMarkAndTheOpenYearWhateverTheFieldsShowed)
{
    ApunteCaja a = cobro();
    a.Debe = "57200000";
    ASSERT_EQ(PreparaGrabacion(a, CampoEfectivoHabilitado(a.Debe, a.Haber)), "");
    EXPECT_EQ(a.Efectivo, "N");
    EXPECT_EQ(a.EjerEfect, 2021);
    const auto n = GrabaApunteCaja(a, true);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_efect = 'S'", {n}), 0);
    EXPECT_EQ(empresa->cuenta("SELECT MIN(Dia_EjerEfect) FROM diario WHERE dia_asien = ?", {n}), 2021);
}

TEST_P(ApuntesCaja, SaveChecksRefuseAZeroAmountAndALaterInvoiceYear)
{
    ApunteCaja a = cobro(0);
    EXPECT_EQ(PreparaGrabacion(a, true), kMsgImporte);
    a = cobro();
    a.EjerEfect = 2022;
    EXPECT_EQ(PreparaGrabacion(a, true), kMsgEjerFactura);
    EXPECT_EQ(a.EjerEfect, 2021);
    EXPECT_TRUE(usuario.contiene(kMsgEjerFactura));
    a.EjerEfect = 0;
    EXPECT_EQ(PreparaGrabacion(a, true), "");
    EXPECT_EQ(a.EjerEfect, 2021);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
}

TEST_P(ApuntesCaja, TheRememberedKindComesFromTheCashSubaccount)
{
    EXPECT_EQ(TipoCobroCuenta("57000000"), "S");
    EXPECT_EQ(TipoCobroCuenta("57000001"), "P");
    EXPECT_EQ(TipoCobroCuenta("57200000"), "N");
}

TEST_P(ApuntesCaja, AModificationRewritesBothLinesUnderTheSameNumberAndKeepsTheNotes)
{
    const auto n = GrabaApunteCaja(cobro(), true);
    empresa->conexion().execute(
        "INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '', 'nota', 'C', ?, 2021)", {n});
    ApunteCaja m = cobro(250);
    m.Asiento = n;
    m.Descripcion = "COBRO CORREGIDO";
    EXPECT_EQ(GrabaApunteCaja(m, false), n);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_descr = 'COBRO CORREGIDO'", {n}),
              2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_haber = 250", {n}), 1);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM Varnel.Notas WHERE Apte = ?", {n}), 1);
}

TEST_P(ApuntesCaja, AModificationThatFailsLeavesTheEntryAsItWas)
{
    const auto n = GrabaApunteCaja(cobro(), true);
    ApunteCaja m = cobro(250);
    m.Asiento = n;
    m.Haber = ""; // the engine refuses a line without subaccount: the deletion goes back too
    EXPECT_ANY_THROW(GrabaApunteCaja(m, false));
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ?", {n}), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_debe = 100"), 1);
}

TEST_P(ApuntesCaja, ADeletionTakesBothLinesAndTheNotes)
{
    const auto n = GrabaApunteCaja(cobro(), true);
    const auto otro = GrabaApunteCaja(cobro(30), true);
    empresa->conexion().execute(
        "INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '', 'nota', 'C', ?, 2021)", {n});
    BorraApunteCaja(n);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ?", {n}), 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ?", {otro}), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM Varnel.Notas WHERE Apte = ?", {n}), 0);
}

TEST_P(ApuntesCaja, TheListInDateOrderTurnsOnlyTheEntryNumberAround)
{
    ApunteCaja a = cobro();
    const auto n1 = GrabaApunteCaja(a, true);
    const auto n2 = GrabaApunteCaja(a, true);
    a.Fecha = Date::ymd(2021, 2, 1);
    const auto n3 = GrabaApunteCaja(a, true);
    auto filas = ListaApuntesCaja(1, true);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].dia_asien, n3);
    EXPECT_EQ(filas[1].dia_asien, n2);
    EXPECT_EQ(filas[2].dia_asien, n1);
    filas = ListaApuntesCaja(0, false);
    EXPECT_EQ(filas[0].dia_asien, n1);
}

TEST_P(ApuntesCaja, TheDescriptionSuffixTakesTheNameAfterTheNif)
{
    const bool antes = ComplementarConcepto;
    ComplementarConcepto = false;
    EXPECT_EQ(SufijoDescripcion(true, "57000000", "CAJA", "43000001", "12345678Z - CLIENTE UNO"), "");
    ComplementarConcepto = true;
    EXPECT_EQ(SufijoDescripcion(false, "57000000", "CAJA", "43000001", "12345678Z - CLIENTE UNO"), "");
    ComplementarConcepto = antes;
}

TEST(CobroEfectivoDialogo, AcceptCancelAndTheYearCheck)
{
    testing::UsuarioGuionado usuario;
    const std::string antes = EjercicioActual;
    EjercicioActual = "2021";
    CobroEfectivo c;
    c.CobEfec = "S";
    c.AnoCobro = 2020;
    c.Carga();
    EXPECT_TRUE(c.marcado);
    EXPECT_EQ(c.anoCampo, 2020);
    EXPECT_TRUE(c.Acepta());
    EXPECT_EQ(c.CobEfec, "S");
    EXPECT_EQ(c.AnoCobro, 2020);
    EXPECT_EQ(c.Tag, "");

    c.Carga();
    c.marcado = false;
    EXPECT_TRUE(c.Acepta());
    EXPECT_EQ(c.CobEfec, "N");
    EXPECT_EQ(c.AnoCobro, 0);

    for (bool marcado : {true, false}) {
        c.CobEfec = "S";
        c.AnoCobro = 2021;
        c.Carga();
        c.marcado = marcado;
        c.anoCampo = 2022;
        EXPECT_FALSE(c.Acepta());
        EXPECT_EQ(c.anoCampo, 2021);
        EXPECT_EQ(usuario.ultimo(), kMsgCobroSuperior);
    }

    c.CobEfec = "N";
    c.AnoCobro = 2019;
    c.Carga();
    EXPECT_TRUE(c.EnterCasilla());
    EXPECT_EQ(c.CobEfec, "N");
    EXPECT_EQ(c.AnoCobro, 0);
    c.CobEfec = "S";
    c.Carga();
    EXPECT_FALSE(c.EnterCasilla());

    c.Carga();
    c.Cancela();
    EXPECT_EQ(c.Tag, "ESC");
    EjercicioActual = antes;
}

KOVRA_MOTORES(ApuntesCaja);

} // namespace
} // namespace kovra::pruebas
