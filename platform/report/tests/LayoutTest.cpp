#include "platform/report/Layout.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

namespace kovra::report {
namespace {

TEST(Layout, ReadsAFileWithItsDefaults)
{
    const Layout l = Layout::fromJson(R"J({
        "page": {"size": "A4", "orientation": "landscape", "margins": 12},
        "tables": ["SpLstPlan"],
        "parameters": ["desde"],
        "formulas": {"empresa": ""},
        "sort": ["cuenta", "-fecha"],
        "columns": {"count": 3, "gap": 2.5},
        "detail": {"height": 5, "items": [{"field": "cuenta"}, {"type": "line", "x": 0, "w": 10}]}
    })J", "LplanS.json");
    EXPECT_TRUE(l.page.landscape);
    EXPECT_DOUBLE_EQ(l.page.pageWidth(), 297);
    EXPECT_DOUBLE_EQ(l.page.left, 12);
    ASSERT_EQ(l.tables.size(), 1u);
    EXPECT_EQ(l.tables[0].source, "SpLstPlan");
    ASSERT_EQ(l.sort.size(), 2u);
    EXPECT_TRUE(l.sort[1].descending);
    EXPECT_EQ(l.sort[1].field, "fecha");
    EXPECT_EQ(l.columns.count, 3);
    EXPECT_EQ(l.font.family, "DejaVu Sans");
    ASSERT_EQ(l.detail.items.size(), 2u);
    EXPECT_EQ(l.detail.items[0].type, Item::Type::Field);
    EXPECT_EQ(l.detail.items[0].expr.source(), "{cuenta}");
    EXPECT_DOUBLE_EQ(l.detail.items[1].h, 0);  // a line is flat unless told
    EXPECT_TRUE(l.formulas[0].second.empty());
}

TEST(Layout, RefusesFaultyFilesNamingThePlace)
{
    const struct {
        const char* json;
        const char* where;
    } cases[] = {
        {R"J({"detail": {"height": 5, "itmes": []}})J", "clave desconocida «itmes»"},
        {R"J({"detail": {"height": "5"}})J", "detail.height"},
        {R"J({"detail": {"height": 5, "items": [{"field": "a", "text": "b"}]}})J", "detail.items[0]"},
        {R"J({"detail": {"height": 5, "items": [{"expr": "1 +"}]}})J", "detail.items[0]"},
        {R"J({"detail": {"height": 5, "items": [{"field": "a", "style": "nada"}]}})J", "estilo desconocido"},
        {R"J({"detail": {"height": 5, "items": [{"field": "a", "align": "top"}]}})J", "align"},
        {R"J({"detail": {"height": 5, "items": [{"type": "circle"}]}})J", "tipo desconocido"},
        {R"J({"page": {"size": "B7"}})J", "page.size"},
        {R"J({"page": {"margins": 120}})J", "no dejan sitio"},
        {R"J({"pageHeader": {"height": 200}, "pageFooter": {"height": 100}})J", "cabecera y el pie"},
        {R"J({"groups": [{"name": "g"}]})J", "by o field"},
        {R"J({"groups": [{"field": "a"}, {"name": "grupo1", "field": "b"}]})J", "grupo repetido"},
        {R"J({"runningTotals": [{"name": "t", "field": "a", "op": "median"}]})J", "operación desconocida"},
        {R"J({"formulas": {"a": "1", "A": "2"}})J", "fórmula repetida"},
        {R"J({"parameters": ["a", "A"]})J", "parámetro repetido"},
        {R"J({"detail": )J", "JSON"},
    };
    for (const auto& c : cases) {
        try {
            Layout::fromJson(c.json, "Malo.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ReportError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.where), std::string::npos) << c.json << " -> " << what;
            EXPECT_NE(what.find("Malo.json"), std::string::npos) << what;
        }
    }
}

TEST(Layout, MissingFileIsAReportError)
{
    kovra::testing::TempDir dir;
    EXPECT_THROW(Layout::load(dir / "nada.json"), ReportError);
}

} // namespace
} // namespace kovra::report
