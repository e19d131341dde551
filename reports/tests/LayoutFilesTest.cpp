#include "platform/report/Output.h"
#include "testing/PdfText.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

namespace kovra::reports {
namespace {

TEST(LayoutFiles, EveryShippedLayoutLoads)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KOVRA_LAYOUTS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        EXPECT_NO_THROW(report::Layout::load(entry.path())) << entry.path();
    }
    EXPECT_GE(count, 6);
}

// The example of the layouts' README is a layout that runs.
TEST(LayoutFiles, TheGuidesExampleRuns)
{
    const std::string guide = kovra::testing::readFile(std::filesystem::path(KOVRA_LAYOUTS_DIR) / "README.md");
    const auto start = guide.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const auto end = guide.find("```", start + 8);
    report::Report r(report::Layout::fromJson(QByteArray::fromStdString(guide.substr(start + 8, end - start - 8)),
                                              "README.md"));
    report::Table t;
    t.columns = {"pla_cuenta", "pla_titulo", "importe", "debe", "haber"};
    t.rows = {{std::string("1000000"), std::string("Capital social"), 3000.0, 0.0, 3000.0},
              {std::string("5720000"), std::string("Bancos"), 1234.5, 1234.5, 0.0}};
    r.setData(t);
    r.setParameterValue(1, std::string("1"));
    r.setParameterValue(2, std::string("9"));
    r.setFormulaValue("empresa", "0001 - Prueba, S.L.");
    kovra::testing::TempDir dir;
    report::Document doc(std::move(r));
    report::writePdf(doc, dir / "plan.pdf");
    const std::string text = report::testing::pdfText(dir / "plan.pdf");
    for (const char* s : {"PLAN CONTABLE", "Página 1 de 1", "Grupo 1", "Grupo 5", "1 cuentas", "4.234,50", "0001 - Prueba, S.L."})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in\n" << text;
}

} // namespace
} // namespace kovra::reports
