// Posting a line: which path it takes and what it asks, what it leaves for
// the next lines, its side effects by account, the withholding copied onto
// the VAT lines, returned due dates, and a failure at any statement of the
// write leaving nothing behind.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;

std::string une(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : "|") + x;
    return s;
}

class Grabar : public PruebaDiario {
protected:
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::NuloACadena(empresa->valor(sql, p));
    }
    double numero(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::ValorNumerico(ZraRCom::NuloACero(empresa->valor(sql, p)));
    }
    std::string col(const char* c, std::int64_t asto, std::int64_t lin, std::int64_t ejer = 2021)
    {
        return texto(std::string("SELECT ") + c + " FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                     {asto, lin, ejer});
    }
    double num(const char* c, std::int64_t asto, std::int64_t lin)
    {
        return numero(std::string("SELECT ") + c + " FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = 2021",
                      {asto, lin});
    }
    static ClsDiario linea(const std::string& subcta, double debe, double haber, std::int64_t lin = 1)
    {
        ClsDiario d;
        d.Anadir = true;
        d.Fecha = Date::ymd(2021, 3, 15);
        d.Ano = 2021;
        d.Subcta = subcta;
        d.Debe = debe;
        d.Haber = haber;
        d.Lin = lin;
        d.DesC = "Prueba";
        return d;
    }
    static ResultadoGrabar graba(ClsDiario& d, bool desdeFacturas = false, bool pedVenci = false)
    {
        return d.Grabar(desdeFacturas, pedVenci, false, false, true, 0, 0, 0, 0);
    }
    PersonaFicticia persona;
};

// ---- the path and what the person is asked ----

TEST_P(Grabar, PathDecisionTable)
{
    const std::string liq = "P292:¿Es Liquidación/Regularización de Iva?";
    const std::string libro = "P292:¿Desea pasar al Libro de Iva?";
    struct Caso {
        const char* subcta;
        double debe, haber;
        const char* regCie;
        bool pedRet, traspaso;
        const char* regulIva;
        bool fiscal;
        std::string preguntas; // every question answered No, the dialog accepted
    } casos[] = {
        {"47200021", 21, 0, "", false, false, "", true, "IVA+"},
        {"47200021", 0, 21, "", false, false, "", true, liq + "|" + libro},
        {"47200021", 0, 21, "", false, false, "S", true, ""},
        {"47700021", 0, 21, "", false, false, "", true, "IVA+"},
        {"47700021", 21, 0, "", false, false, "", true, liq + "|" + libro},
        {"47510000", 0, 15, "", true, false, "", true, "IVA+"},
        {"47510000", 15, 0, "", true, false, "", true, "P292:¿Desea pasar al Fichero de Retenciones?"},
        {"47510000", 0, 15, "", false, false, "", false, ""},
        {"47200021", 21, 0, "C1", false, false, "", false, ""},
        {"47200021", 21, 0, "A", false, false, "", false, ""},
        {"47700021", 0, 21, "", false, true, "", false, ""},
        {"47200021", 21, 0, "", false, true, "", false, ""},
        {"60000000", 100, 0, "", false, false, "", false, ""},
        {"47300000", 19, 0, "", false, false, "", false, ""},
    };
    std::int64_t asto = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.subcta) + " " + c.regCie + (c.pedRet ? " PedRet" : "") +
                     (c.traspaso ? " traspaso" : "") + " debe " + std::to_string(c.debe));
        persona.llamadas.clear();
        ClsDiario d = linea(c.subcta, c.debe, c.haber);
        d.Asto = ++asto;
        d.RegCie = c.regCie;
        d.PedRet = c.pedRet;
        d.RegulIva = c.regulIva;
        d.Cta_Cv = "60000000";
        const std::string tipo = d.DameTipoAsiento();
        EXPECT_EQ(journal::CaminoFiscal(c.subcta, c.pedRet, tipo, c.traspaso), c.fiscal);
        ASSERT_TRUE(d.Grabar(false, false, false, c.traspaso, true, 0, 0, 0, 0));
        EXPECT_EQ(une(persona.llamadas), c.preguntas);
        // Only the fiscal path writes the counter-account of the VAT book.
        EXPECT_EQ(col("dia_ctacv", d.Asto, 1), c.fiscal ? "60000000" : "");
    }
}

TEST_P(Grabar, VatLinesQuestionsAndRefusals)
{
    // 472 credit on a new line, RegulIva empty, Yes: a settlement line, no dialog.
    {
        ClsDiario d = linea("47200021", 0, 21);
        persona.respuestas = {6};
        ASSERT_TRUE(graba(d));
        EXPECT_EQ(une(persona.llamadas), "P292:¿Es Liquidación/Regularización de Iva?");
        EXPECT_EQ(col("dia_lg", d.Asto, 1), "S");
    }
    // No: the VAT-book question follows; Yes to it opens the dialog.
    {
        persona.llamadas.clear();
        ClsDiario d = linea("47200021", 0, 21);
        persona.respuestas = {7, 6};
        ASSERT_TRUE(graba(d));
        EXPECT_EQ(une(persona.llamadas),
                  "P292:¿Es Liquidación/Regularización de Iva?|P292:¿Desea pasar al Libro de Iva?|IVA+");
        EXPECT_EQ(col("dia_lg", d.Asto, 1), "N");
    }
    // Type "5": the fiscal path without the dialog.
    {
        persona.llamadas.clear();
        ClsDiario d = linea("47200021", 21, 0);
        d.Tiva = "5";
        d.Cta_Cv = "62900000";
        ASSERT_TRUE(graba(d));
        EXPECT_TRUE(persona.llamadas.empty()) << une(persona.llamadas);
        EXPECT_EQ(col("dia_ctacv", d.Asto, 1), "62900000");
    }
    // 4721: the message naming 4720 and 4727, nothing written, "not written".
    {
        persona.llamadas.clear();
        const std::int64_t antes = empresa->cuenta("SELECT COUNT(*) FROM diario");
        ClsDiario d = linea("47210000", 21, 0);
        const ResultadoGrabar r = graba(d);
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.mensaje, "Debe utilizar cuentas de iva soportado que comiencen por 4720 ó 4727");
        EXPECT_EQ(une(persona.llamadas), "A:" + r.mensaje);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), antes);
    }
    // A rewrite whose dialog is closed without accepting keeps the stored line.
    {
        persona.llamadas.clear();
        empresa->apunte(40, 1, 2021, {{"dia_cuent", std::string("47700021")}, {"Dia_haber", 21.0},
                                      {"dia_fecha", Date::ymd(2021, 3, 15)}, {"dia_fact", std::string("F-9")}});
        ClsDiario d = linea("47700021", 0, 30);
        d.Anadir = false;
        d.Asto = 40;
        d.FecAnt = d.Fecha;
        d.Centro = d.CenAnt = "001";
        persona.aceptaDialogo = false;
        const ResultadoGrabar r = graba(d);
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(num("Dia_haber", 40, 1), 21);
    }
}

TEST_P(Grabar, WithholdingOfA473LineGoesOntoTheVatLinesOnly)
{
    empresa->apunte(7, 1, 2021, {{"dia_cuent", std::string("70000000")}, {"Dia_haber", 100.0}});
    empresa->apunte(7, 2, 2021, {{"dia_cuent", std::string("47700021")}, {"Dia_haber", 21.0}});
    empresa->apunte(7, 3, 2021, {{"dia_cuent", std::string("47700010")}, {"Dia_haber", 10.0}});
    ClsDiario d = linea("47300000", 19, 0, 4);
    d.Asto = 7;
    d.BaseIva = 100; // left by the sales line
    d.PedRet = true;
    persona.retencion = {"A", 100, 19};
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(une(persona.llamadas), "RET:R");
    EXPECT_EQ(persona.pedida.bret, 100);
    EXPECT_EQ(persona.pedida.cuoret, 19);
    EXPECT_EQ(d.Cl190, "A");
    for (std::int64_t lin : {2, 3}) {
        EXPECT_EQ(col("dia_cl190", 7, lin), "A");
        EXPECT_EQ(num("Dia_impret", 7, lin), 19);
        EXPECT_EQ(col("Dia_CtaR", 7, lin), "47300000");
        EXPECT_EQ(num("Dia_ret", 7, lin), 19);
        EXPECT_EQ(num("dia_baser", 7, lin), 100);
    }
    EXPECT_EQ(col("Dia_CtaR", 7, 1), "");
    EXPECT_EQ(col("dia_cl190", 7, 4), "A"); // the 473 line keeps its own key
    EXPECT_EQ(num("Dia_impret", 7, 4), 0);

    // From invoice entry no prompt, no copy; the base is the VAT base.
    persona.llamadas.clear();
    ClsDiario f = linea("47300000", 5, 0, 5);
    f.Asto = 7;
    f.PedRet = true;
    ASSERT_TRUE(graba(f, true));
    EXPECT_TRUE(persona.llamadas.empty());
    EXPECT_EQ(num("Dia_impret", 7, 2), 19);
}

TEST_P(Grabar, A4751LineCopiesItsWithholdingAfterTheDialog)
{
    empresa->apunte(8, 1, 2021, {{"dia_cuent", std::string("47200021")}, {"Dia_debe", 21.0}});
    empresa->apunte(8, 2, 2021, {{"dia_cuent", std::string("47200010")}, {"Dia_debe", 10.0}});
    ClsDiario d = linea("47510000", 0, 150, 3);
    d.Asto = 8;
    d.PedRet = true;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(une(persona.llamadas), "IVA+");
    for (std::int64_t lin : {1, 2}) {
        EXPECT_EQ(num("Dia_impret", 8, lin), 150);
        EXPECT_EQ(col("Dia_CtaR", 8, lin), "47510000");
    }
    EXPECT_EQ(col("Dia_CtaR", 8, 3), "");
}

// ---- what a line leaves for the next ones ----

TEST_P(Grabar, CarryOverToTheNextLines)
{
    ClsDiario d = linea("60000000", 100, 0, 1);
    ASSERT_TRUE(graba(d));
    double baseEnDialogo = 0;
    std::string contraEnDialogo;
    persona.alDialogo = [&](ClsDiario& x) {
        baseEnDialogo = x.BaseIva;
        contraEnDialogo = x.Cta_Cv;
    };
    d.Subcta = "47200021";
    d.Debe = 21;
    d.Lin = 2;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(baseEnDialogo, 100);
    EXPECT_EQ(contraEnDialogo, "60000000");
    EXPECT_EQ(num("Dia_basei", d.Asto, 2), 100);
    EXPECT_EQ(col("dia_ctacv", d.Asto, 2), "60000000");

    d.Subcta = "55500000";
    d.Debe = 0;
    d.Haber = 40;
    d.Lin = 3;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(d.Supli, 40);
    d.Subcta = "47600000";
    d.Haber = 30;
    d.Lin = 4;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(d.GtoSS, 30);
    d.Subcta = "43000001";
    d.Intra = "Z";
    d.Lin = 5;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(col("dia_intra", d.Asto, 5), "N");
    EXPECT_EQ(d.CliProv, "43000001");

    // An opening entry goes to the next year and opens nothing.
    persona.llamadas.clear();
    ClsDiario a = linea("57000000", 500, 0);
    a.RegCie = "A";
    a.CobroEfec = "P";
    ASSERT_TRUE(a.Grabar(false, false, true, false, true, 0, 0, 0, 0));
    EXPECT_EQ(a.Asto, 1);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 1 AND ejer = 2022"), 1);
    EXPECT_TRUE(persona.llamadas.empty());
}

// ---- side effects by account ----

TEST(CandidatoVencimientos, AccountsAndPaymentTypes)
{
    struct Caso {
        const char* subcta;
        const char* tipo;
        const char* criCP;
        bool desdeFacturas, candidato;
    } casos[] = {
        {"40000001", "A", "", false, true},   {"40000001", "C", "", true, false},
        {"40000001", "S", "", false, false},  {"43000001", "A", "", false, true},
        {"47200021", "A", "", false, false},  {"41000001", "S", "Z", false, true},
        {"41000001", "C", "Z", false, false}, {"41000001", "C", "Z", true, true},
        {"17300001", "A", "", false, true},   {"52500001", "A", "", false, true},
        {"52200001", "A", "", false, false},  {"57000000", "A", "", false, false},
        {"44000001", "", "", false, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(journal::CandidatoVencimientos(c.subcta, c.tipo, c.criCP, c.desdeFacturas), c.candidato)
            << c.subcta << " " << c.tipo << " " << c.criCP << " " << c.desdeFacturas;
}

TEST_P(Grabar, DueDatesThroughThePort)
{
    VencimientosFicticios vencimientos;
    ClsDiario p = linea("40000001", 0, 121);
    p.Tipo_Fpa = "A";
    p.CtaPago = "57200001";
    p.PregModPlazos = true;
    persona.respuestas = {6};
    ASSERT_TRUE(graba(p, false, true));
    ASSERT_EQ(vencimientos.peticiones.size(), 1u);
    EXPECT_EQ(vencimientos.peticiones[0].TipoCp, "P");
    EXPECT_FALSE(vencimientos.peticiones[0].Pagada);
    EXPECT_EQ(p.NumVen, 900);
    EXPECT_EQ(p.TipoVencim, "P");
    EXPECT_TRUE(p.PasoVenci);
    EXPECT_EQ(col("dia_ven", p.Asto, 1), "900");
    EXPECT_EQ(une(persona.llamadas), "P292:¿ Modificamos plazos ?|PLAZOS:900");

    // The next line of the same object creates none; a customer line of a new object, portfolio "C".
    p.Lin = 2;
    ASSERT_TRUE(graba(p));
    EXPECT_EQ(vencimientos.peticiones.size(), 1u);
    ClsDiario c = linea("43000001", 121, 0);
    c.Tipo_Fpa = "A";
    c.CtaPago = "57200001";
    ASSERT_TRUE(graba(c));
    EXPECT_EQ(vencimientos.peticiones.back().TipoCp, "C");

    // Without a collection account: the message, no set, the line written.
    persona.llamadas.clear();
    ClsDiario s = linea("40000002", 0, 50);
    s.Tipo_Fpa = "A";
    ASSERT_TRUE(graba(s));
    EXPECT_EQ(vencimientos.peticiones.size(), 2u);
    EXPECT_EQ(une(persona.llamadas), "A:No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago");

    // A paid cash-criterion invoice from invoice entry, type "S": collected, 570 with zeros, no editor.
    persona.llamadas.clear();
    ClsDiario z = linea("40000003", 0, 60);
    z.Tipo_Fpa = "S";
    z.CriCP = "Z";
    z.Pagofecha = Date::ymd(2021, 3, 20);
    ASSERT_TRUE(graba(z, true, true));
    const auto& pz = vencimientos.peticiones.back();
    EXPECT_TRUE(pz.Pagada);
    EXPECT_TRUE(pz.AnotarCobro);
    EXPECT_EQ(pz.CtaCobro, "57000000");
    EXPECT_EQ(pz.Fecha, Date::ymd(2021, 3, 20));
    EXPECT_EQ(pz.FecMax, Date::ymd(2022, 12, 31));
    EXPECT_TRUE(persona.llamadas.empty()) << une(persona.llamadas);
}

TEST_P(Grabar, RewritingACustomerLineReplacesOnlyItsOwnSet)
{
    VencimientosFicticios vencimientos;
    auto c = empresa->conexion();
    for (const auto& [carte, eje] : std::vector<std::pair<std::string, std::int64_t>>{{"C", 2021}, {"P", 2021}, {"C", 2020}}) {
        c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore) VALUES (57, 1, ?, ?, 1)",
                  {carte, eje});
        c.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 1, ?, ?)", {carte, eje});
    }
    empresa->apunte(9, 1, 2021, {{"dia_cuent", std::string("43000001")}, {"Dia_debe", 100.0}, {"dia_ven", std::int64_t{57}},
                                 {"dia_fecha", Date::ymd(2021, 3, 15)}, {"dia_cen", std::string("001")}});
    ClsDiario d = linea("43000001", 121, 0);
    d.Anadir = false;
    d.Asto = 9;
    d.FecAnt = d.Fecha;
    d.Centro = d.CenAnt = "001";
    d.NumVen = 57;
    d.Tipo_Fpa = "A";
    d.CtaPago = "57200001";
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(numero("SELECT ven_impore FROM vencim WHERE ven_num = 57 AND Ven_carte = 'C' AND ven_eje = 2021"), 121);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM vencim WHERE ven_num = 57"), 3);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_num = 57 AND Des_Carte = 'C' AND Des_Eje = 2021"), 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM VencimDes WHERE Des_num = 57"), 2);
    EXPECT_EQ(d.NumVen, 57);
}

TEST_P(Grabar, AssetRecordOnADepreciableAccount)
{
    InversionesFicticias inversiones;
    empresa->conexion().execute("INSERT INTO Plan (plan_cta, Plan_amor) VALUES ('21300', 'S')");
    ClsDiario d = linea("21300001", 1000, 0);
    d.Factura = "F-1";
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(une(persona.llamadas), "FICHA:I:compra:nueva");
    EXPECT_EQ(persona.ficha.Amo_Cta, "21300001");
    EXPECT_EQ(persona.ficha.amo_ctable, 1000);
    EXPECT_EQ(persona.ficha.Amo_cla, 2);
    EXPECT_EQ(persona.ficha.Amo_NumFac, "F-1");
    EXPECT_EQ(persona.fichaFecApte, d.Fecha);
    EXPECT_EQ(d.CtaAmor, "21300001");

    // A credit without a record opens nothing; with one, the editor as a sale.
    persona.llamadas.clear();
    ClsDiario v = linea("21300002", 0, 300);
    ASSERT_TRUE(graba(v));
    EXPECT_TRUE(persona.llamadas.empty());
    inversiones.registros["21300002I"] = RegistroInversion{"21300002"};
    v.Lin = 2;
    ASSERT_TRUE(graba(v));
    EXPECT_EQ(une(persona.llamadas), "FICHA:I:venta:existente");
}

TEST_P(Grabar, CashCollectionDialogAndSubsidiesBook)
{
    ClsDiario d = linea("57000000", 121, 0);
    d.CobroEfec = "P";
    persona.cobro = {false, 0, ""}; // Esc
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(une(persona.llamadas), "COBRO:2021:S");
    EXPECT_EQ(col("dia_Efect", d.Asto, 1), "");
    EXPECT_EQ(col("Dia_EjerEfect", d.Asto, 1), "2021");

    persona.llamadas.clear();
    ClsDiario a = linea("57000000", 121, 0);
    a.CobroEfec = "P";
    persona.cobro = {true, 2020, "S"};
    ASSERT_TRUE(graba(a));
    EXPECT_EQ(col("dia_Efect", a.Asto, 1), "S");
    EXPECT_EQ(col("Dia_EjerEfect", a.Asto, 1), "2020");

    persona.llamadas.clear();
    ClsDiario s = linea("74000000", 0, 1000, 2);
    s.Asto = a.Asto;
    persona.respuestas = {6};
    ASSERT_TRUE(graba(s));
    EXPECT_EQ(une(persona.llamadas), "P4:¿Desea abrir el Libro de Subvenciones?|LIBRO:15/03/2021:1000:" +
                                         std::to_string(a.Asto) + ":2");
    persona.llamadas.clear();
    s.Lin = 3;
    ASSERT_TRUE(s.Grabar(false, false, false, false, true, 0, 1, 0, 0)); // closing entry
    EXPECT_TRUE(persona.llamadas.empty());
}

TEST_P(Grabar, EveryPostedLineClearsTheEntrysReconciliationMark)
{
    empresa->apunte(12, 1, 2021, {{"dia_cuent", std::string("57200001")}, {"dia_Concilia", std::string("C")}});
    ClsDiario d = linea("62900000", 10, 0, 2);
    d.Asto = 12;
    ASSERT_TRUE(graba(d));
    EXPECT_EQ(col("dia_Concilia", 12, 1), "");
    empresa->conexion().execute("UPDATE diario SET dia_Concilia = 'C' WHERE dia_asien = 12");
    d.Lin = 3;
    ASSERT_TRUE(d.Grabar(false, false, false, false, true, 0, 1, 0, 0)); // closing: kept
    EXPECT_EQ(col("dia_Concilia", 12, 1), "C");
}

// ---- returned due dates ----

TEST_P(Grabar, ReturnedInstalmentPostsTheReturnEntry)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_cta_08, ven_impore, ven_contra_08) "
              "VALUES (15, 1, 'C', 2021, '43000001', 121, '57200001')");
    c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_cta_08, ven_impore, ven_contra_08) "
              "VALUES (16, 1, 'P', 2021, '40000001', 50, '57200001')");
    empresa->apunte(3, 2, 2021, {{"dia_cuent", std::string("47700021")}, {"dia_ven", std::int64_t{15}},
                                 {"dia_fact", std::string("F-15")}, {"dia_cen", std::string("001")}});
    ClsDiario d;
    ASSERT_TRUE(d.GrabaAptDevolucion(Date::ymd(2021, 3, 10), 15, 1, 2021));
    const std::int64_t a = d.Asto;
    EXPECT_EQ(col("dia_cuent", a, 1), "43000001");
    EXPECT_EQ(num("Dia_debe", a, 1), 121);
    EXPECT_EQ(col("dia_cuent", a, 2), "57200001");
    EXPECT_EQ(num("Dia_haber", a, 2), 121);
    for (std::int64_t lin : {1, 2}) {
        EXPECT_EQ(col("dia_descr", a, lin), "DEVOLUCION FACTURA Num. F-15");
        EXPECT_EQ(col("dia_cen", a, lin), "001");
        EXPECT_EQ(std::get<Date>(empresa->valor("SELECT dia_fecha FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = 2021",
                                                {a, lin})),
                  Date::ymd(2021, 3, 10));
    }

    ClsDiario p;
    ASSERT_TRUE(p.GrabaAptDevolucion(Date::ymd(2021, 4, 1), 16, 1, 2021));
    EXPECT_EQ(col("dia_cuent", p.Asto, 1), "40000001");
    EXPECT_EQ(num("Dia_debe", p.Asto, 1), 50);
    EXPECT_EQ(col("dia_descr", p.Asto, 1), "DEVOLUCION FACTURA Num. ");
    EXPECT_EQ(col("dia_cen", p.Asto, 2), "0");

    const std::int64_t antes = empresa->cuenta("SELECT COUNT(*) FROM diario");
    ClsDiario n;
    EXPECT_FALSE(n.GrabaAptDevolucion(Date::ymd(2021, 4, 1), 15, 2, 2021));
    EXPECT_FALSE(n.GrabaAptDevolucion(Date::ymd(2021, 4, 1), 15, 1, 2020));
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), antes);
    EXPECT_TRUE(persona.llamadas.empty()) << une(persona.llamadas);
}

TEST_P(Grabar, APurchaseInvoicePostedByAPerson)
{
    VencimientosFicticios vencimientos;
    persona.alDialogo = [](ClsDiario& d) { // the person fills the VAT book
        d.Factura = "FP-77";
        d.PaisNif = "ES";
        d.CliNif = "B12345674";
        d.PorIva = 21;
    };
    ClsDiario d = linea("60000000", 100, 0, 1);
    ASSERT_TRUE(graba(d));
    d.Subcta = "47200021";
    d.Debe = 21;
    d.Lin = 2;
    ASSERT_TRUE(graba(d));
    d.Subcta = "40000001";
    d.Debe = 0;
    d.Haber = 121;
    d.Lin = 3;
    d.Tipo_Fpa = "A";
    d.CtaPago = "57200001";
    ASSERT_TRUE(graba(d, false, true));
    EXPECT_EQ(une(persona.llamadas), "IVA+");
    ASSERT_EQ(vencimientos.peticiones.size(), 1u);
    EXPECT_EQ(vencimientos.peticiones[0].Haber, 121);
    EXPECT_EQ(numero("SELECT SUM(Dia_debe) - SUM(Dia_haber) FROM diario WHERE dia_asien = ? AND ejer = 2021", {d.Asto}),
              0);
    db::RowSet rs = empresa->conexion().query(
        "SELECT dia_cuent, dia_fact, Dia_basei, dia_ven FROM diario WHERE dia_asien = ? AND ejer = 2021 ORDER BY dia_lin",
        {d.Asto});
    std::string listado;
    for (; !rs.eof(); rs.moveNext())
        listado += rs.text(0) + ":" + rs.text(1) + ":" + db::toText(rs.value(2)) + ":" + db::toText(rs.value(3)) + " ";
    EXPECT_EQ(listado, "60000000::0:0 47200021:FP-77:100:0 40000001::0:900 ");
}

KOVRA_MOTORES(Grabar);

} // namespace
} // namespace kovra::pruebas

namespace kovra::pruebas {
namespace {

using db::Date;

// ---- a failure anywhere in the write leaves nothing ----

class FalloGrabar : public PruebaDiario {
protected:
    // Makes the first `evento` on `tabla` fail (a trigger; "UPDATE OF col"
    // narrows an update to the statements that set that column).
    void falla(const std::string& evento, const std::string& tabla)
    {
        auto c = empresa->conexion();
        if (c.backend() == db::Backend::Postgres) {
            c.execute("CREATE OR REPLACE FUNCTION fallo_inyectado() RETURNS trigger AS $$ BEGIN "
                      "RAISE EXCEPTION 'fallo inyectado'; END $$ LANGUAGE plpgsql");
            c.execute("CREATE TRIGGER fallo BEFORE " + evento + " ON " + tabla +
                      " FOR EACH STATEMENT EXECUTE FUNCTION fallo_inyectado()");
        } else {
            c.execute("CREATE TRIGGER fallo BEFORE " + evento + " ON " + tabla +
                      " BEGIN SELECT RAISE(ABORT, 'fallo inyectado'); END");
        }
    }
    // Every row of the tables a line's write touches, as text.
    std::string foto()
    {
        std::string s;
        for (const char* t : {"SELECT * FROM diario ORDER BY ejer, dia_asien, dia_lin",
                              "SELECT * FROM vencim ORDER BY ven_num, Ven_carte, ven_eje, Ven_plazo",
                              "SELECT * FROM VencimDes ORDER BY Des_num, Des_Carte, Des_Eje, Des_Plazo"}) {
            db::RowSet rs = empresa->conexion().query(t);
            for (; !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) s += db::toText(rs.value(i)) + ";";
                s += "\n";
            }
        }
        return s;
    }
    // The injected failure, when the call fails with it.
    static std::string fallo(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what()).find("fallo inyectado") != std::string::npos ? "fallo inyectado" : e.what();
        }
        return "sin fallo";
    }
    PersonaFicticia persona;
    VencimientosFicticios vencimientos;
};

// A rewrite of a customer line that moves the entry's date and centre,
// replaces its due-date set and carries the NIF to the invoice's VAT line.
void rehaceCliente(EmpresaDiario& e, ClsDiario& d)
{
    e.conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_impore) "
                         "VALUES (57, 1, 'C', 2021, 100)");
    e.conexion().execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (57, 1, 'C', 2021)");
    e.apunte(9, 1, 2021, {{"dia_cuent", std::string("43000001")}, {"Dia_debe", 121.0}, {"dia_ven", std::int64_t{57}},
                          {"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_cen", std::string("001")},
                          {"dia_Concilia", std::string("C")}});
    e.apunte(9, 2, 2021, {{"dia_cuent", std::string("47700021")}, {"Dia_haber", 21.0},
                          {"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_fact", std::string("F-1")},
                          {"dia_nif", std::string("B00000001")}, {"dia_pais", std::string("ES")}});
    d.Anadir = false;
    d.Asto = 9;
    d.Lin = 1;
    d.Subcta = "43000001";
    d.Debe = 121;
    d.Fecha = Date::ymd(2021, 3, 5);
    d.FecAnt = Date::ymd(2021, 3, 1);
    d.Centro = "002";
    d.CenAnt = "001";
    d.NumVen = 57;
    d.Tipo_Fpa = "A";
    d.CtaPago = "57200001";
    d.CtaPersonal = true;
    d.PregCambFisc = true;
    d.PaisNif = "ES";
    d.CliNif = "B00000002";
}

TEST_P(FalloGrabar, ARewriteOfACustomerLineFailingAtAnyStatementLeavesNothing)
{
    const std::vector<std::pair<std::string, std::string>> sentencias = {
        {"DELETE", "vencim"},                   // the old set
        {"DELETE", "VencimDes"},                // its breakdown
        {"INSERT", "vencim"},                   // the new set, through the port
        {"UPDATE OF dia_fecha", "diario"},      // the entry's date
        {"UPDATE OF dia_cen", "diario"},        // the entry's centre
        {"UPDATE", "vencim"},                   // the centre of its due dates
        {"UPDATE OF dia_cuent", "diario"},      // the line
        {"UPDATE OF dia_nif", "diario"},        // the fiscal-data carry-over
        {"UPDATE OF dia_Concilia", "diario"},   // the reconciliation reset
    };
    {
        // The rewrite runs every one of those statements when nothing fails.
        ClsDiario d;
        rehaceCliente(*empresa, d);
        persona.respuestas = {6};
        ASSERT_TRUE(d.Grabar(false, false, false, false, true, 0, 0, 0, 0));
        EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT dia_nif FROM diario WHERE dia_asien = 9 AND dia_lin = 2")),
                  "B00000002");
        EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT dia_cen FROM diario WHERE dia_asien = 9 AND dia_lin = 2")),
                  "002");
        EXPECT_EQ(ZraRCom::NuloACadena(empresa->valor("SELECT dia_Concilia FROM diario WHERE dia_asien = 9 AND dia_lin = 1")),
                  "");
    }
    for (std::size_t i = 0; i <= sentencias.size(); ++i) {
        SCOPED_TRACE(i < sentencias.size() ? sentencias[i].first + " " + sentencias[i].second : "callback");
        empresa.reset();
        empresa = std::make_unique<EmpresaDiario>(GetParam());
        ClsDiario d;
        rehaceCliente(*empresa, d);
        const std::string antes = foto();
        DentroDeGrabar dentro;
        if (i < sentencias.size())
            falla(sentencias[i].first, sentencias[i].second);
        else
            dentro = [](ClsDiario&) { throw std::runtime_error("fallo inyectado"); };
        persona.respuestas = {6};
        EXPECT_EQ(fallo([&] { d.Grabar(false, false, false, false, true, 0, 0, 0, 0, dentro); }), "fallo inyectado");
        EXPECT_FALSE(db::TransactionScope::active());
        EXPECT_EQ(foto(), antes);
    }
}

TEST_P(FalloGrabar, NewLinesFailingAtAnyStatementLeaveNothing)
{
    struct Caso {
        const char* evento;
        const char* subcta;
        double debe;
        const char* cobroEfec;
    } casos[] = {
        {"INSERT", "47300000", 19, ""},                  // the line
        {"UPDATE OF Dia_impret", "47300000", 19, ""},    // the withholding onto the VAT lines
        {"UPDATE OF dia_Efect", "57000000", 121, "S"},   // the cash marks
        {"UPDATE OF dia_Concilia", "57000000", 121, ""}, // the reconciliation reset
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.evento);
        empresa.reset();
        empresa = std::make_unique<EmpresaDiario>(GetParam());
        empresa->apunte(7, 1, 2021, {{"dia_cuent", std::string("47700021")}, {"Dia_haber", 21.0}});
        const std::string antes = foto();
        falla(c.evento, "diario");
        ClsDiario d;
        d.Anadir = true;
        d.Asto = 7;
        d.Lin = 2;
        d.Fecha = Date::ymd(2021, 3, 15);
        d.Subcta = c.subcta;
        d.Debe = c.debe;
        d.CobroEfec = c.cobroEfec;
        EXPECT_EQ(fallo([&] { d.Grabar(false, false, false, false, true, 0, 0, 0, 0); }), "fallo inyectado");
        EXPECT_EQ(foto(), antes);
    }
}

TEST_P(FalloGrabar, NoWindowWaitsInsideATransaction)
{
    // Asking from inside the write fails and takes the line with it.
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 3, 15);
    d.Subcta = "62900000";
    d.Debe = 10;
    const std::string antes = foto();
    EXPECT_THROW(d.Grabar(false, false, false, false, true, 0, 0, 0, 0,
                          [](ClsDiario&) { postingUi().Pregunta("¿Seguro?", 292, ""); }),
                 ErrorDiario);
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(persona.llamadas.empty());

    // A line that must ask, posted inside a caller's transaction, is refused before it writes.
    {
        db::TransactionScope tx;
        ClsDiario v;
        v.Anadir = true;
        v.Fecha = Date::ymd(2021, 3, 15);
        v.Subcta = "47200021";
        v.Debe = 21;
        EXPECT_THROW(v.Grabar(false, false, false, false, true, 0, 0, 0, 0), ErrorDiario);
    }
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(persona.llamadas.empty());

    // Lines that ask nothing nest in the caller's transaction and commit with it.
    {
        db::TransactionScope tx;
        for (int i = 1; i <= 3; ++i) {
            ClsDiario l;
            l.Anadir = true;
            l.Asto = 20;
            l.Lin = i;
            l.Fecha = Date::ymd(2021, 3, 15);
            l.Subcta = "62900000";
            l.Debe = i;
            ASSERT_TRUE(l.Grabar(false, false, false, true, false, 0, 0, 0, 0));
        }
        tx.commit();
    }
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 20"), 3);
}

KOVRA_MOTORES(FalloGrabar);

} // namespace
} // namespace kovra::pruebas
