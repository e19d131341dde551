#include "core/data/ComunCDiario.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra {
namespace {

using db::Date;
using db::Value;
using pruebas::PruebaEmpresa;

// The journal of company 12 of the year, open.
class Diario : public PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        CodEmpresa = 12;
        NivelSubcuenta = 8;
        CadenaConexionEmpresa = inst->cadena("DaVav12");
    }
    void apunte(std::int64_t asiento, std::int64_t linea, Date fecha, const char* cuenta,
                std::map<std::string, Value> otras = {})
    {
        otras["dia_fecha"] = fecha;
        otras["dia_cuent"] = std::string(cuenta);
        inst->insertaApunte(12, asiento, linea, std::move(otras));
    }
};

// The journal window as the navigation routines see it.
class VentanaDiario : public ComunC::NavegacionDiario {
public:
    void FormaSqlDia(int tipo, std::int64_t asiento, const Date& fecha) override
    {
        cargas.push_back(std::to_string(tipo) + ":" + std::to_string(asiento) + ":" + fecha.dmy());
    }
    void PosicionArray(const ComunC::LineaDiario& l) override { actual = l; posiciones.push_back(l); }
    std::optional<ComunC::LineaDiario> FilaActual() const override { return actual; }
    const ComunC::SqlConParametros& CondicionBusqueda() const override { return condicion; }
    void PonCondicionBusqueda(const ComunC::SqlConParametros& c) override { condicion = c; }
    void MuestraIndicadorBusqueda(bool v) override { indicador = v; }
    void FocoRejilla() override { ++focos; }
    bool Habilitada() const override { return true; }
    void Escape() override
    {
        indicador = false;
        ++escapes;
    }

    std::vector<std::string> cargas;
    std::vector<ComunC::LineaDiario> posiciones;
    std::optional<ComunC::LineaDiario> actual;
    ComunC::SqlConParametros condicion;
    bool indicador = false;
    int focos = 0;
    int escapes = 0;
};

std::string donde(const std::optional<ComunC::LineaDiario>& l)
{
    return l ? std::to_string(l->asiento) + "/" + std::to_string(l->linea) : "ninguna";
}

TEST_P(Diario, SearchByConditionFollowsJournalOrderAndOffersToStartAgain)
{
    // Entry 5 is dated before entry 3; entry 3 has two matching lines.
    apunte(3, 1, Date::ymd(2021, 3, 1), "43000001", {{"dia_descr", std::string("cobro X")}});
    apunte(3, 2, Date::ymd(2021, 3, 1), "57000001", {{"dia_descr", std::string("otra")}});
    apunte(3, 3, Date::ymd(2021, 3, 1), "43000002", {{"dia_descr", std::string("cobro Y")}});
    apunte(4, 1, Date::ymd(2021, 3, 1), "43000003", {{"dia_descr", std::string("cobro Z")}});
    apunte(5, 1, Date::ymd(2021, 2, 1), "43000004", {{"dia_descr", std::string("cobro W")}});
    apunte(6, 1, Date::ymd(2021, 2, 1), "43000009", {{"dia_descr", std::string("cobro"), }, {"ejer", std::int64_t{2020}}});

    VentanaDiario v;
    const ComunC::SqlConParametros cond{"dia_cuent Like ? Or dia_descr = ?", {Value{std::string("430%")}, Value{std::string("nada")}}};
    ComunC::BuscaApunte(v, 0, ZraRCom::FechaVacia(), cond, "");
    EXPECT_EQ(donde(v.actual), "5/1");
    EXPECT_TRUE(v.indicador);
    EXPECT_EQ(v.condicion.sql, cond.sql);

    std::vector<std::string> recorrido;
    for (int i = 0; i < 3; ++i) {
        ComunC::SiguienteApunte(v);
        recorrido.push_back(donde(v.actual));
    }
    EXPECT_EQ(recorrido, (std::vector<std::string>{"3/1", "3/3", "4/1"}))
        << "a later line of the same entry comes before a later entry; the OR of the condition stays inside it";

    usuario->respuestas.push_back(6);
    ComunC::SiguienteApunte(v);
    EXPECT_EQ(donde(v.actual), "5/1") << "Yes starts again at the first match of the year";
    EXPECT_TRUE(usuario->contiene("No existen más coincidencias en el Diario"));
    EXPECT_EQ(usuario->mostrados.back().estilo, 36);
    EXPECT_EQ(v.escapes, 0);

    v.actual = ComunC::LineaDiario{4, 1, Date::ymd(2021, 3, 1)};
    usuario->respuestas.push_back(7);
    ComunC::SiguienteApunte(v);
    EXPECT_EQ(v.escapes, 1) << "No ends the search mode";
    EXPECT_FALSE(v.indicador);
}

TEST_P(Diario, SearchWithoutMatchesLeavesTheSearchModeAsItWas)
{
    apunte(3, 1, Date::ymd(2021, 3, 1), "43000001");
    VentanaDiario v;
    v.condicion = {"previa", {}};
    ComunC::BuscaApunte(v, 0, ZraRCom::FechaVacia(), {"dia_cuent = ?", {Value{std::string("99999999")}}}, "C");
    EXPECT_TRUE(usuario->contiene("No existen datos en la condición especificada"));
    EXPECT_EQ(v.condicion.sql, "previa");
    EXPECT_FALSE(v.indicador);
    EXPECT_TRUE(v.posiciones.empty());

    ComunC::BuscaApunte(v, 7, ZraRCom::FechaVacia(), {}, "A");
    ComunC::BuscaApunte(v, 0, Date::ymd(2021, 4, 1), {}, "F");
    EXPECT_EQ(v.cargas, (std::vector<std::string>{"6:7:" + ZraRCom::FechaVacia().dmy(), "7:0:01/04/2021"}));
}

TEST_P(Diario, PositioningInABoundGrid)
{
    apunte(3, 1, Date::ymd(2021, 3, 1), "43000001");
    apunte(3, 2, Date::ymd(2021, 3, 1), "57000001");
    apunte(4, 1, Date::ymd(2021, 3, 2), "43000001");
    apunte(4, 2, Date::ymd(2021, 3, 2), "57000001");
    struct Caso {
        std::int64_t asiento, linea;
        std::string esperado;
    };
    const Caso casos[] = {{4, 2, "4/2"}, {4, 0, "4/1"}, {3, 2, "3/2"}, {9, 0, "4/2"}, {3, 7, "4/2"}};
    for (const Caso& c : casos) {
        db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                            .query("SELECT dia_asien, dia_lin FROM diario ORDER BY dia_asien, dia_lin");
        ComunC::PosicionaApunte(rs, c.asiento, c.linea);
        EXPECT_EQ(std::to_string(rs.integer("dia_asien")) + "/" + std::to_string(rs.integer("dia_lin")), c.esperado)
            << "entry " << c.asiento << " line " << c.linea;
    }
    db::RowSet vacio = db::Connection(CadenaConexionEmpresa).query("SELECT dia_asien, dia_lin FROM diario WHERE 1 = 0");
    EXPECT_NO_THROW(ComunC::PosicionaApunte(vacio, 3, 1));
}

TEST_P(Diario, InvoiceTotalsFollowTheVatKeyRules)
{
    const Date f = Date::ymd(2021, 5, 10);
    // Received invoice 10: two VAT lines, one intra-community ("I").
    apunte(10, 1, f, "62900001", {{"Dia_debe", 1000.0}});
    apunte(10, 2, f, "47200001", {{"Dia_basei", 1000.0}, {"dia_basef", 1000.0}, {"dia_cuotaf", 210.0},
                                  {"Dia_imprec", 52.0}, {"Dia_Impret", 150.0}, {"Dia_Supli", 20.0},
                                  {"dia_tiva", std::string("1")}});
    apunte(10, 3, f, "47200001", {{"Dia_basei", 300.0}, {"dia_basef", 300.0}, {"dia_cuotaf", 63.0},
                                  {"Dia_imprec", 0.0}, {"dia_intra", std::string("I")}, {"dia_tiva", std::string("1")}});
    // A VAT type 5 line never counts.
    apunte(10, 4, f, "47200001", {{"Dia_basei", 500.0}, {"dia_basef", 500.0}, {"dia_tiva", std::string("5")}});
    // Issued invoice 20: quota is credit - debit - surcharge.
    apunte(20, 1, f, "47700001", {{"Dia_basei", 1000.0}, {"Dia_haber", 262.0}, {"Dia_imprec", 52.0},
                                  {"Dia_Impret", 150.0}, {"dia_ctacv", std::string("70000001")}});
    apunte(20, 2, f, "47700001", {{"Dia_basei", 0.0}, {"Dia_haber", 10.0}});
    // The same entry number in 2020 is another invoice.
    apunte(10, 1, f, "47200001", {{"Dia_basei", 9.0}, {"dia_basef", 9.0}, {"ejer", std::int64_t{2020}}});

    EXPECT_DOUBLE_EQ(ComunC::TotalFacturaRecibida(10), 1000 + 210 + 52 - 150 + 20 + 300);
    EXPECT_DOUBLE_EQ(ComunC::TotalFacturaEmitida(20), 1000 + 210 + 52 - 150);
    EXPECT_DOUBLE_EQ(ComunC::TotalFacturaRecibida(99), 0) << "no VAT lines";
    EXPECT_DOUBLE_EQ(ComunC::TotalFacturaEmitida(10), 0);
}

TEST_P(Diario, VatLineQueriesSelectTheLinesOfTheBooks)
{
    const Date f = Date::ymd(2021, 5, 10);
    apunte(10, 2, f, "47200001", {{"Dia_basei", 100.0}, {"dia_tiva", std::string("1")}, {"Dia_debe", 21.0},
                                  {"dia_CriCP", std::string("Z")}});
    apunte(10, 3, f, "47200001", {{"Dia_basei", 100.0}, {"dia_tiva", std::string("5")}});
    apunte(11, 1, f, "47200001", {{"Dia_basei", 0.0}, {"dia_tiva", std::string("1")}});
    apunte(20, 1, f, "47700001", {{"Dia_basei", 100.0}, {"dia_ctacv", std::string("70000001")},
                                  {"dia_clop", std::string("D")}});
    apunte(21, 1, f, "47700001", {{"Dia_basei", 0.0}, {"dia_ctacv", std::string("70500001")},
                                  {"Dia_ClRegEsp", std::string("03")}});
    apunte(22, 1, f, "47700001", {{"Dia_basei", 0.0}, {"dia_ctacv", std::string("70500001")}});
    apunte(23, 1, f, "47700001", {{"Dia_basei", 100.0}, {"dia_ctacv", std::string("77100001")}});
    apunte(24, 1, f, "47700001", {{"Dia_basei", 100.0}, {"dia_ctacv", std::string("60000001")}});
    db::Connection(CadenaConexionVarnel)
        .execute("INSERT INTO notas (Emp, Apli, Apte, Ejer, Texto) VALUES ('12', 'C', 10, 2021, 'revisar')");

    auto asientos = [](const ComunC::SqlConParametros& s, const char* orden) {
        db::RowSet rs = db::Connection(CadenaConexionEmpresa).query(s.sql + " ORDER BY " + orden, s.params);
        std::vector<std::string> v;
        for (; !rs.eof(); rs.moveNext())
            v.push_back(std::to_string(rs.integer("Dia_Asien")) + "/" + std::to_string(rs.integer("dia_lin")) + ":" +
                        rs.text("dia_marca") + ":" + rs.text("dia_clop"));
        return v;
    };
    EXPECT_EQ(asientos(ComunC::SqlIvaSoportado(), "Dia_Asien, dia_lin"), std::vector<std::string>{"10/2:*:Z"})
        << "type 5 and zero bases left out; the note marks the line; cash criterion shows Z";
    EXPECT_EQ(asientos(ComunC::SqlIvaRepercutido(), "Dia_Asien, dia_lin"),
              (std::vector<std::string>{"20/1::D", "21/1::"}))
        << "zero base only with key 03; counterparts 77 and outside group 7 left out";

    const auto soloUno = ComunC::SqlIvaRepercutido({" dia_asien = ?", {Value{std::int64_t{21}}}});
    EXPECT_EQ(asientos(soloUno, "Dia_Asien"), std::vector<std::string>{"21/1::"});
    EXPECT_EQ(ComunC::SqlIvaSoportado({"   ", {}}).sql, ComunC::SqlIvaSoportado().sql) << "blank adds nothing";

    db::RowSet rs = db::Connection(CadenaConexionEmpresa).query(ComunC::SqlIvaRepercutido().sql + " ORDER BY Dia_Asien",
                                                                 ComunC::SqlIvaRepercutido().params);
    EXPECT_EQ(rs.text("Recti"), "S");
}

TEST_P(Diario, DocumentNumbersFillTheUnnumberedLinesOfAnEntry)
{
    const Date f = Date::ymd(2021, 5, 10);
    apunte(1, 1, f, "43000001", {{"Dia_Numdoc", std::string("F-1")}});
    apunte(1, 2, f, "70000001");
    apunte(1, 3, f, "47700001", {{"Dia_Numdoc", std::string("")}});
    apunte(2, 1, f, "43000001", {{"Dia_Numdoc", std::string("F-2")}});
    apunte(2, 2, f, "70000001", {{"Dia_Numdoc", std::string("F-2")}});
    apunte(3, 1, f, "43000001");
    apunte(4, 1, f, "43000001", {{"Dia_Numdoc", std::string("A")}});
    apunte(4, 2, f, "43000001", {{"Dia_Numdoc", std::string("B")}});
    apunte(4, 3, f, "43000001");
    apunte(1, 1, f, "43000001", {{"ejer", std::int64_t{2020}}});
    apunte(1, 2, f, "43000001", {{"Dia_Numdoc", std::string("V")}, {"ejer", std::int64_t{2020}}});

    ComunC::RenumeraDocumentos();
    db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                        .query("SELECT ejer, dia_asien, dia_lin, Dia_Numdoc FROM diario ORDER BY ejer, dia_asien, dia_lin");
    std::vector<std::string> v;
    for (; !rs.eof(); rs.moveNext())
        v.push_back(rs.text("ejer") + ":" + rs.text("dia_asien") + "/" + rs.text("dia_lin") + "=" + rs.text("Dia_Numdoc"));
    EXPECT_EQ(v, (std::vector<std::string>{"2020:1/1=", "2020:1/2=V", "2021:1/1=F-1", "2021:1/2=F-1", "2021:1/3=F-1",
                                           "2021:2/1=F-2", "2021:2/2=F-2", "2021:3/1=", "2021:4/1=A", "2021:4/2=B",
                                           "2021:4/3=A"}));
}

TEST_P(Diario, AttachmentGoesOnEveryLineOfTheEntry)
{
    const Date f = Date::ymd(2021, 5, 10);
    apunte(7, 1, f, "40000001");
    apunte(7, 2, f, "60000001");
    apunte(8, 1, f, "40000001");
    ComunC::GrabaAdjunto("\\ZRDoc\\B1\\Privado\\O'Neill", "fra 1.pdf", "G", 7, 2021);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa,
                           "SELECT count(*) FROM diario WHERE dia_TipoFic = 'G' And dia_NomFic = 'fra 1.pdf' And "
                           "dia_RutaFic = ?",
                           {Value{std::string("\\ZRDoc\\B1\\Privado\\O'Neill")}}),
              2);
    NifEmpresa = "B1";
    EXPECT_EQ(ComunC::CarpetaDocumentosTercero("X2"), "\\ZRDoc\\B1\\Privado\\X2");
}

TEST_P(Diario, CashCriterionDueDatesAreReplacedInOneTransaction)
{
    db::Connection c(CadenaConexionEmpresa);
    for (const char* cartera : {"C", "P"}) {
        c.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (15, 1, ?, 2021)",
                  {Value{std::string(cartera)}});
        c.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (15, 1, ?, 2021)",
                  {Value{std::string(cartera)}});
    }
    std::vector<ComunC::DatosVencimiento> escritos;
    ComunC::enganches().GraVencimiento = [&](const ComunC::DatosVencimiento& v) -> std::int64_t {
        escritos.push_back(v);
        return 16;
    };
    ComunC::enganches().DameDiaPago = [](const std::string& subcuenta, const std::string&) {
        return subcuenta == "43000001" ? 5 : 0;
    };
    ComunC::ApunteCriterioCaja linea;
    linea.Fecha = Date::ymd(2021, 5, 10);
    linea.NumVen = 15;
    linea.Debe = 121;
    linea.Subcta = "43000001";
    linea.CtaPago = "57000001";
    linea.ConcAcre = "S";
    linea.ClaOpe = "3";
    ComunC::VencimientoCriterioCaja(linea, "C");

    EXPECT_EQ(linea.NumVen, 16);
    EXPECT_EQ(linea.CriCP, "Z");
    EXPECT_EQ(linea.Tipo_Fpa, "Z");
    EXPECT_TRUE(linea.PasoVenci);
    EXPECT_EQ(linea.AnotaCob, "V");
    EXPECT_EQ(linea.CarteVen, "C");
    ASSERT_EQ(escritos.size(), 1u);
    const auto& v = escritos[0];
    EXPECT_EQ(v.NumVen, 15);
    EXPECT_EQ(v.TipoCp, "C");
    EXPECT_EQ(v.Cta, "*");
    EXPECT_EQ(v.CtaCobro, "57000001");
    EXPECT_EQ(v.DiaPago, 5);
    EXPECT_EQ(v.FecMax, Date::ymd(2022, 12, 31));
    EXPECT_EQ(v.FecLiq, Date::ymd(2021, 5, 10)) << "creditor concurrence with key 3 is settled";
    EXPECT_EQ(v.EstadoVen, "A");
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM vencim WHERE Ven_carte = 'C'"), 0);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM VencimDes WHERE Des_Carte = 'C'"), 0);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM vencim WHERE Ven_carte = 'P'"), 1);

    // A failing writer leaves the old set in place and the line untouched.
    ComunC::enganches().GraVencimiento = [](const ComunC::DatosVencimiento&) -> std::int64_t {
        throw std::runtime_error("sin forma de pago");
    };
    ComunC::ApunteCriterioCaja proveedor;
    proveedor.Fecha = Date::ymd(2021, 6, 1);
    proveedor.NumVen = 15;
    EXPECT_THROW(ComunC::VencimientoCriterioCaja(proveedor, "P"), std::runtime_error);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM vencim WHERE Ven_carte = 'P'"), 1);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM VencimDes WHERE Des_Carte = 'P'"), 1);
    EXPECT_EQ(proveedor.NumVen, 15);
    EXPECT_EQ(proveedor.CriCP, "");
}

TEST_P(Diario, ANewLineWithoutDueDatesDeletesNothing)
{
    db::Connection(CadenaConexionEmpresa)
        .execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (0, 1, 'C', 2021)");
    ComunC::enganches().GraVencimiento = [](const ComunC::DatosVencimiento& v) -> std::int64_t {
        EXPECT_TRUE(ZraRCom::EsFechaVacia(v.FecLiq));
        EXPECT_EQ(v.EstadoVen, "");
        return 3;
    };
    ComunC::ApunteCriterioCaja linea;
    linea.Fecha = Date::ymd(2021, 5, 10);
    ComunC::VencimientoCriterioCaja(linea, "C");
    EXPECT_EQ(linea.NumVen, 3);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM vencim"), 1);
}

TEST_P(Diario, StartChecksListUnbalancedEntriesAndWrongLengths)
{
    const Date f = Date::ymd(2021, 5, 10);
    apunte(1, 1, f, "43000001", {{"Dia_debe", 100.0}});
    apunte(1, 2, f, "70000001", {{"Dia_haber", 100.0}});
    EXPECT_TRUE(ComunC::VerificaInicio());
    EXPECT_TRUE(alertas.empty());

    apunte(2, 1, f, "4300001", {{"Dia_debe", 0.1}, {"Dia_haber", 0.0}});
    apunte(2, 2, f, "70000001", {{"Dia_haber", 0.1}});
    EXPECT_FALSE(ComunC::VerificaInicio());
    db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                        .callProcedure(ComunC::kProcedimientoVerificaInicio, {Value{std::string("2021")}, Value{std::string("8")}});
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.text("Cuenta"), "4300001");
    EXPECT_EQ(alertas, std::vector<std::string>{"SpVerificaInicio17"});

    apunte(3, 1, f, "43000001", {{"Dia_debe", 0.3}});
    rs = db::Connection(CadenaConexionEmpresa)
             .callProcedure(ComunC::kProcedimientoVerificaInicio, {Value{std::string("2021")}, Value{std::string("8")}});
    EXPECT_EQ(rs.size(), 2);
    EXPECT_EQ(rs.integer("Asiento"), 3);
    EXPECT_EQ(rs.text("Alerta"), "Asiento descuadrado");
}

KOVRA_MOTORES(Diario);

} // namespace
} // namespace kovra
