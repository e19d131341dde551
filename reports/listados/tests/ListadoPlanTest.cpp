// The chart listing on a real company database, to PDF read back.
#include "reports/listados/ListadoPlan.h"

#include "platform/db/Connection.h"
#include "platform/os/Text.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/PdfText.h"

#include <gtest/gtest.h>

namespace kovra::listados {
namespace {

class ListadoPlanTest : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        empresa = inst->cadena("DaVav12");
        db::Connection c(empresa);
        c.execute("DELETE FROM plan");
        c.execute("DELETE FROM mayor");
        for (const auto& [cta, nom, niv] : std::vector<std::tuple<const char*, const char*, int>>{
                 {"1", "FINANCIACIÓN BÁSICA", 1}, {"10", "CAPITAL", 2}, {"100", "Capital social", 3},
                 {"2", "ACTIVO NO CORRIENTE", 1}, {"21", "INMOVILIZACIONES MATERIALES", 2}, {"2100", "Terrenos", 4},
                 {"4", "ACREEDORES Y DEUDORES", 1}, {"43", "CLIENTES", 2}, {"430", "Clientes", 3},
                 {"5", "CUENTAS FINANCIERAS", 1}})
            c.execute("INSERT INTO plan (plan_cta, plan_nom, plan_niv) VALUES (?, ?, ?)",
                      {std::string(cta), std::string(nom), std::int64_t{niv}});
        auto sub = [&](const char* cta, const char* titulo, const db::Value& baja) {
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES (?, ?, ?)",
                      {std::string(cta), std::string(titulo), baja});
        };
        sub("43000001", "Zapata", std::string("N"));
        sub("43000002", "Alba", std::string("S"));
        sub("57200001", "Banco", db::Value{});
    }
    std::vector<std::string> cuentas(const CriteriosPlan& c)
    {
        std::vector<std::string> out;
        for (const auto& r : LeePlan(empresa, c).rows) out.push_back(os::trimmed(db::toText(r[0])));
        return out;
    }
    std::string empresa;
};

TEST(ListadoPlanDefecto, RangeByLength)
{
    const auto c = CriteriosPlanPorDefecto(8);
    EXPECT_EQ(c.inicial, "10000000");
    EXPECT_EQ(c.final_, "99999999");
    EXPECT_EQ(c.nivel, 6);
}

TEST_P(ListadoPlanTest, LevelsRangesAndFilters)
{
    struct Caso {
        const char* nombre;
        CriteriosPlan c;
        std::vector<std::string> cuentas;
    } casos[] = {
        {"defaults: every subaccount", CriteriosPlanPorDefecto(8), {"43000001", "43000002", "57200001"}},
        {"level 3, groups 2 to 4 whatever the other digits", {"20000000", "49999999", 3, "TODAS", false},
         {"2", "21", "4", "43", "430"}},
        {"only hidden", {"10000000", "99999999", 6, "SOLO OCULTAS", false}, {"43000002"}},
        {"only visible: a null mark is visible", {"10000000", "99999999", 6, "SOLO VISIBLES", false},
         {"43000001", "57200001"}},
        {"a bound is a value, never SQL", {"0' OR '1'='1", "1", 6, "TODAS", false}, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(cuentas(c.c), c.cuentas) << c.nombre;
}

TEST_P(ListadoPlanTest, PrintedByNameForSubaccounts)
{
    CriteriosPlan c = CriteriosPlanPorDefecto(8);
    c.ordenNombre = true;
    kovra::testing::TempDir dir;
    report::Document doc(InformePlan(std::string(KOVRA_LAYOUTS_DIR) + "/LplanS.json", LeePlan(empresa, c),
                                     "0012 - Peña, S.L.", "05/03/2021", c));
    report::writePdf(doc, dir / "plan.pdf");
    const std::string t = report::testing::pdfText(dir / "plan.pdf");
    for (const char* s : {"0012 - Peña, S.L.", "Fecha: 05/03/2021", "PLAN DE CUENTAS", "3 cuentas"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_LT(t.find("Alba"), t.find("Banco"));
    EXPECT_LT(t.find("Banco"), t.find("Zapata"));

    // Chart levels print in code order whatever the order choice.
    c.nivel = 2;
    report::Document chart(InformePlan(std::string(KOVRA_LAYOUTS_DIR) + "/LplanS.json", LeePlan(empresa, c), "x",
                                       "05/03/2021", c));
    report::writePdf(chart, dir / "grupos.pdf");
    const std::string g = report::testing::pdfText(dir / "grupos.pdf");
    EXPECT_LT(g.find("FINANCIACIÓN BÁSICA"), g.find("ACTIVO NO CORRIENTE"));
    EXPECT_EQ(g.find("Capital social"), std::string::npos) << "level 3 is below the chosen level";
}

KOVRA_MOTORES(ListadoPlanTest);

} // namespace
} // namespace kovra::listados
