#include "platform/report/Output.h"
#include "testing/ReportFixture.h"
#include "testing/ZipRead.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>
#include <regex>

namespace kovra::report {
namespace {

using namespace kovra::report::testing;

TEST(ReportXlsx, ListingBecomesRowsWithTypedCells)
{
    kovra::testing::TempDir dir;
    Report r = ledgerReport(ledgerTable({
        {"43000001", "Peña y Cía de Cádiz", Date::ymd(2021, 1, 15), 1234.56, 0, "Factura de L'Hospitalet"},
        {"43000001", "Peña y Cía de Cádiz", Date::ymd(2021, 1, 20), 0, 234.56, "Cobro <parcial> & más"},
    }));
    r.setFormulaValue("empresa", "0007 - Peña, S.L.");
    Document doc(std::move(r));
    const auto file = dir / "extracto.xlsx";
    writeXlsx(doc, file);

    const std::string sheet = zipMember(file, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.empty());
    const std::string all = sheet + zipMember(file, "xl/sharedStrings.xml");
    EXPECT_NE(all.find("0007 - Peña, S.L."), std::string::npos);
    EXPECT_NE(all.find("Factura de L'Hospitalet"), std::string::npos);
    EXPECT_NE(all.find("Cobro &lt;parcial&gt; &amp; más"), std::string::npos);
    EXPECT_NE(all.find("TOTAL GENERAL"), std::string::npos);
    EXPECT_EQ(all.find("Suma y sigue"), std::string::npos) << "page footers are not part of the sheet";
    // Amounts are numbers, not texts.
    EXPECT_TRUE(std::regex_search(sheet, std::regex(R"(<c r="[A-Z]+\d+"( s="\d+")?><v>1234.56</v></c>)"))) << sheet;
    EXPECT_TRUE(std::regex_search(sheet, std::regex(R"(<v>1000</v>)")));  // running balance after the first line
    // The date is a serial with a date format: 15/01/2021 is 44211.
    EXPECT_NE(sheet.find("<v>44211</v>"), std::string::npos);
    const std::string styles = zipMember(file, "xl/styles.xml");
    EXPECT_NE(styles.find("dd/mm/yyyy"), std::string::npos);
    EXPECT_NE(styles.find("#,##0.00"), std::string::npos);
    // Page header once, account header, two lines, account footer, report footer.
    std::size_t rows = 0;
    for (auto p = sheet.find("<row "); p != std::string::npos; p = sheet.find("<row ", p + 1)) ++rows;
    EXPECT_EQ(rows, 6u);
}

TEST(ReportXlsx, UnwritableFileIsAReportError)
{
    Document doc(ledgerReport(ledgerTable({})));
    EXPECT_THROW(writeXlsx(doc, "/nonexistent-folder/x.xlsx"), ReportError);
}

TEST(ReportPdfFile, UnwritableFileIsAReportError)
{
    Document doc(ledgerReport(ledgerTable({})));
    EXPECT_THROW(writePdf(doc, "/nonexistent-folder/x.pdf"), ReportError);
}

} // namespace
} // namespace kovra::report
