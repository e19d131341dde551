#include "platform/report/Document.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"
#include "testing/PdfText.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

namespace kovra::report {
namespace {

using namespace kovra::report::testing;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Bank balances: a code, a name, an amount and a date, as a grid shows them.
Listing balances(int rows)
{
    Listing l;
    l.title = "Saldos";
    l.header = sections("Saldos de bancos\\t\\tPágina \\p");
    l.footer = sections("\\tpie de 'listado'");
    l.columns = {{"Cuenta", 25, Align::Left, "Total"},
                 {"Banco", 80, Align::Left, ""},
                 {"Saldo", 30, Align::Right, "12.345,67"},
                 {"Fecha", 25, Align::Center, ""}};
    for (int i = 0; i < rows; ++i)
        l.rows.push_back({"5720000" + std::to_string(i % 10), "Banco número " + std::to_string(i),
                          std::to_string(i) + ",50", "05/03/2021"});
    l.footerRow = true;
    return l;
}

const Word* find(const std::vector<Word>& words, const std::string& text, int page = 0)
{
    for (const Word& w : words)
        if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
}

TEST(Listing, ColumnsCaptionsFootersAndPageSectionsReadBack)
{
    kovra::testing::TempDir dir;
    const auto pdf = dir / "saldos.pdf";
    Document doc(listingReport(balances(3)));
    writePdf(doc, pdf);

    const std::string text = pdfText(pdf);
    for (const char* s : {"Saldos de bancos", "Página 1", "Cuenta", "Banco número 2", "2,50", "05/03/2021", "Total",
                          "12.345,67", "pie de 'listado'"})
        EXPECT_TRUE(has(text, s)) << s << "\n" << text;

    const auto words = pdfWords(pdf);
    const Word* caption = find(words, "Cuenta");
    const Word* first = find(words, "57200000");
    const Word* total = find(words, "Total");
    ASSERT_TRUE(caption && first && total);
    EXPECT_LT(caption->y, first->y) << "captions above the rows";
    EXPECT_GT(total->y, first->y) << "the footer row after them";
    // Amounts align on their right edge: "0,50" starts further right than "12.345,67".
    const Word* small = find(words, "0,50");
    const Word* big = find(words, "12.345,67");
    ASSERT_TRUE(small && big);
    EXPECT_GT(small->x, big->x + 5);
    // The page number section is at the right, the title at the left margin.
    const Word* title = find(words, "Saldos");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->x, 10, 1.5);
}

TEST(Listing, CaptionsOnTheFirstPageOrOnEveryPage)
{
    for (const bool repeat : {false, true}) {
        Listing l = balances(200);
        l.repeatColumnHeaders = repeat;
        Document doc(listingReport(l));
        ASSERT_GT(doc.pageCount(), 2);
        int withCaptions = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            std::string page;
            for (const auto& run : doc.pageText(p)) page += run.text + "\n";
            if (has(page, "Cuenta\n")) ++withCaptions;
            EXPECT_TRUE(has(page, "Página " + std::to_string(p + 1))) << p;
        }
        EXPECT_EQ(withCaptions, repeat ? doc.pageCount() : 1) << (repeat ? "repeated" : "first page only");
    }
}

TEST(Listing, ColumnsWiderThanThePageNarrowTogether)
{
    Listing l = balances(1);
    for (auto& c : l.columns) c.width *= 3;  // 480 mm on a 190 mm body
    l.columns.push_back({"Oculta", 0, Align::Left, ""});
    l.rows[0].push_back("no se imprime");
    Document doc(listingReport(l));
    double right = 0;
    std::string all;
    for (const auto& run : doc.pageText(0)) {
        right = std::max(right, run.rect.right());
        all += run.text;
    }
    EXPECT_LE(right, 200 + 0.01) << "within the right margin";
    EXPECT_FALSE(has(all, "no se imprime")) << "a column without width is left out";
}

TEST(Listing, NumbersAreNeverCutTextsAre)
{
    Listing l;
    l.columns = {{"Texto", 10, Align::Left, ""}, {"Importe", 10, Align::Right, "999.999.999,99", true}};
    l.rows = {{"Descripcionlarguisima", "123.456.789,00"}};
    l.footerRow = true;
    kovra::testing::TempDir dir;
    Document doc(listingReport(l));
    writePdf(doc, dir / "estrecho.pdf");
    const std::string text = pdfText(dir / "estrecho.pdf");
    EXPECT_TRUE(has(text, "123.456.789,00")) << text;
    EXPECT_TRUE(has(text, "999.999.999,99")) << text;
    EXPECT_TRUE(has(text, "Desc")) << text;
    EXPECT_FALSE(has(text, "Descripcionlarguisima")) << text;
}

TEST(Listing, Faults)
{
    Listing none;
    EXPECT_THROW(listingReport(none), ReportError);
    Listing wide = balances(1);
    wide.rows[0].push_back("sobra");
    EXPECT_THROW(listingReport(wide), ReportError);
    // Texts are data: braces and quotes print as they are.
    Listing odd = balances(0);
    odd.rows.push_back({"{c1}", "'); Sum({x})", "", ""});
    Document doc(listingReport(odd));
    std::string all;
    for (const auto& run : doc.pageText(0)) all += run.text + "\n";
    EXPECT_TRUE(has(all, "{c1}\n")) << all;
    EXPECT_TRUE(has(all, "'); Sum({x})\n")) << all;
}

TEST(Listing, SectionsOfHeaderTexts)
{
    const struct {
        const char* text;
        std::array<std::string, 3> parts;
    } cases[] = {
        {"\\t Página: \\p", {"", " Página: \\p", ""}},
        {"a\tb\tc", {"a", "b", "c"}},
        {"solo", {"solo", "", ""}},
        {"a\\tb\\tc\\td", {"a", "b", "c"}},
        {"C:\\datos\\tb", {"C:\\datos", "b", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(sections(c.text), c.parts) << c.text;
}

TEST(TextListing, LinesWrapBetweenWordsWithinThePage)
{
    PageSetup page;  // A4 portrait, 10 mm margins
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "palabra" + std::to_string(i) + " ";
    const std::string text = "Primera linea\r\n\r\n" + longLine + "\r\n" + std::string(400, 'X') + " cierre\nEspaña";
    const Listing l = textListing(text, page);
    ASSERT_EQ(l.columns.size(), 1u);
    EXPECT_FALSE(l.columnHeaders);
    ASSERT_GE(l.rows.size(), 6u);
    EXPECT_EQ(l.rows[0][0], "Primera linea");
    EXPECT_EQ(l.rows[1][0], "") << "an empty line keeps its place";
    EXPECT_EQ(l.rows[2][0].rfind("palabra0 ", 0), 0u);
    // Every word once, in order, none split.
    std::string joined;
    std::size_t i = 2;
    for (; i < l.rows.size() && l.rows[i][0].rfind("palabra", 0) == 0; ++i) joined += l.rows[i][0];
    EXPECT_GT(i, 3u) << "the long line wrapped";
    EXPECT_EQ(joined, longLine);
    EXPECT_EQ(l.rows[i][0], std::string(400, 'X') + " ") << "a word wider than the page stays on its own line";
    EXPECT_EQ(l.rows[i + 1][0], "cierre");
    EXPECT_EQ(l.rows.back()[0], "España");

    kovra::testing::TempDir dir;
    Document doc(listingReport(l));
    writePdf(doc, dir / "texto.pdf");
    const std::string read = pdfText(dir / "texto.pdf");
    for (const char* s : {"Primera linea", "palabra0", "palabra59", "cierre", "España"})
        EXPECT_TRUE(has(read, s)) << s << "\n" << read;
    for (const auto& run : doc.pageText(0)) EXPECT_LE(run.rect.right(), 200 + 0.01) << run.text;
}

} // namespace
} // namespace kovra::report
