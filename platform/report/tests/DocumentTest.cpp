#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "testing/PdfText.h"
#include "testing/ReportFixture.h"
#include "testing/TestSupport.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace kovra::report {
namespace {

using namespace kovra::report::testing;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

// Text of every page as the engine lays it out, one string per page.
std::vector<std::string> pagesOf(Document& doc)
{
    std::vector<std::string> out;
    for (int i = 0; i < doc.pageCount(); ++i) {
        std::string s;
        for (const auto& run : doc.pageText(i)) s += run.text + "\n";
        out.push_back(s);
    }
    return out;
}

const std::vector<Line> kSmall = {
    {"43000002", "Cliente Ñandú, S.L.", Date::ymd(2021, 2, 1), 100, 0, "Factura 2"},
    {"43000001", "Peña y Cía de Cádiz", Date::ymd(2021, 1, 15), 1234.56, 0, "Factura de L'Hospitalet"},
    {"43000001", "Peña y Cía de Cádiz", Date::ymd(2021, 1, 20), 0, 234.56, "Cobro parcial"},
    {"43000002", "Cliente Ñandú, S.L.", Date::ymd(2021, 3, 1), 0, 50, "Cobro"},
    {"43000002", "Cliente Ñandú, S.L.", Date::ymd(2021, 3, 2), 7, 0, "OCULTA"},
};

TEST(ReportPdf, SmallListingReadsBackAsTheUserSeesIt)
{
    kovra::testing::TempDir dir;
    Report r = ledgerReport(ledgerTable(kSmall));
    r.setFormulaValue("EMPRESA", "0007 - Peña y Cía, S.L.");
    Document doc(std::move(r));
    const auto pdf = dir / "extracto.pdf";
    writePdf(doc, pdf);
    ASSERT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfText(pdf);

    EXPECT_TRUE(has(text, "0007 - Peña y Cía, S.L.")) << text;
    EXPECT_TRUE(has(text, "EXTRACTO DE CUENTAS"));
    EXPECT_TRUE(has(text, "Desde 43000000 hasta 43999999"));
    EXPECT_TRUE(has(text, "Página 1 de 1"));
    // Groups in account order although the rows came unsorted, each with its header total.
    const auto first = text.find("43000001"), second = text.find("43000002");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_TRUE(has(text, "Suma cuenta: 1.000,00"));
    EXPECT_TRUE(has(text, "Suma cuenta: 57,00"));  // the suppressed line still counts in the group's sum
    EXPECT_TRUE(has(text, "Factura de L'Hospitalet"));
    EXPECT_TRUE(has(text, "Cliente Ñandú, S.L."));
    EXPECT_TRUE(has(text, "15/01/2021"));
    EXPECT_FALSE(has(text, "OCULTA"));
    // Group footers, running balance reset per account, grand totals.
    EXPECT_TRUE(has(text, "1.234,56")) << text;
    EXPECT_EQ(countOf(text, "Total cuenta"), 2u);
    EXPECT_TRUE(has(text, "TOTAL GENERAL"));
    EXPECT_TRUE(has(text, "1.341,56"));  // debe 1234.56 + 100 + 7
    EXPECT_TRUE(has(text, "284,56"));    // haber 234.56 + 50
    EXPECT_TRUE(has(text, "5 apuntes"));
    EXPECT_TRUE(has(text, "Suma y sigue: 1.341,56"));
}

TEST(ReportPdf, PageNumbersOfNAndTotalsCarriedAcrossPages)
{
    kovra::testing::TempDir dir;
    Document doc(ledgerReport(longLedger(300, 3)));
    const int pages = doc.pageCount();
    ASSERT_GT(pages, 3);
    const auto pdf = dir / "largo.pdf";
    writePdf(doc, pdf);
    ASSERT_EQ(pdfPages(pdf), pages);
    for (int p = 1; p <= pages; ++p) {
        const std::string text = pdfText(pdf, p, p);
        EXPECT_TRUE(has(text, "Página " + std::to_string(p) + " de " + std::to_string(pages))) << "page " << p;
    }
    const std::string last = pdfText(pdf, pages, pages);
    EXPECT_TRUE(has(last, "TOTAL GENERAL"));
    EXPECT_TRUE(has(last, "300 apuntes"));
    // 300 lines: 43 of them (every seventh) carry haber 5, the rest debe 10.
    EXPECT_TRUE(has(last, "2.570,00"));
    EXPECT_TRUE(has(last, "215,00"));
}

TEST(ReportPages, GroupsRepeatTheirHeaderAndPageTotalsRestart)
{
    Document doc(ledgerReport(longLedger(150, 1)));  // one account over several pages
    const auto pages = pagesOf(doc);
    ASSERT_GT(pages.size(), 2u);
    double sumOfPages = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(countOf(pages[i], "Banco 0"), 1u) << "page " << i + 1 << " repeats the account header";
        const auto p = pages[i].find("Suma y sigue: ");
        ASSERT_NE(p, std::string::npos);
        std::string amount = pages[i].substr(p + 14, pages[i].find('\n', p) - p - 14);
        amount.erase(std::remove(amount.begin(), amount.end(), '.'), amount.end());
        std::replace(amount.begin(), amount.end(), ',', '.');
        sumOfPages += std::stod(amount);
    }
    EXPECT_DOUBLE_EQ(sumOfPages, 1280.0);  // each page counts only its own lines: 128 lines of 10
}

TEST(ReportPages, RunTimeChangesOfTheReport)
{
    struct Case {
        const char* name;
        void (*change)(Report&);
        void (*check)(const std::vector<std::string>& pages);
    };
    const Case cases[] = {
        {"first group removed: no account headers, grand total kept",
         [](Report& r) { r.removeGroup(1); },
         [](const std::vector<std::string>& p) {
             EXPECT_EQ(countOf(p[0], "Total cuenta"), 0u);
             EXPECT_EQ(countOf(p[0], "Suma cuenta"), 0u);
             EXPECT_TRUE(has(p[0], "TOTAL GENERAL"));
         }},
        {"record sort by concepto inside each account",
         [](Report& r) { r.setRecordSort({{"concepto", false}}); },
         [](const std::vector<std::string>& p) {
             EXPECT_LT(p[0].find("Cobro parcial"), p[0].find("Factura de L'Hospitalet"));
             EXPECT_LT(p[0].find("Cobro\n"), p[0].find("Factura 2"));
         }},
        {"descending record sort by fecha",
         [](Report& r) { r.setRecordSort({{"FECHA", true}}); },
         [](const std::vector<std::string>& p) { EXPECT_LT(p[0].find("Cobro parcial"), p[0].find("Factura de L'Hospitalet")); }},
        {"a formula value prints as data, braces and quotes included",
         [](Report& r) { r.setFormulaValue("titulo", "{@empresa} ' & PageNumber"); },
         [](const std::vector<std::string>& p) { EXPECT_TRUE(has(p[0], "{@empresa} ' & PageNumber")); }},
        {"each account on its own page",
         [](Report& r) { r.layout().groups[0].footer.newPageAfter = true; },
         [](const std::vector<std::string>& p) {
             ASSERT_EQ(p.size(), 2u);
             EXPECT_TRUE(has(p[0], "Peña y Cía de Cádiz"));
             EXPECT_FALSE(has(p[0], "Ñandú"));
             EXPECT_TRUE(has(p[1], "TOTAL GENERAL"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report r = ledgerReport(ledgerTable(kSmall));
        c.change(r);
        Document doc(std::move(r));
        c.check(pagesOf(doc));
    }
}

TEST(ReportPages, NoRowsStillPrintsHeadersAndZeroTotals)
{
    Table empty = ledgerTable({});
    Document doc(ledgerReport(std::move(empty)));
    const auto pages = pagesOf(doc);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], "EXTRACTO DE CUENTAS"));
    EXPECT_TRUE(has(pages[0], "TOTAL GENERAL"));
    EXPECT_TRUE(has(pages[0], "0 apuntes"));
}

TEST(ReportErrors, FaultsNameTheReportAndThePlace)
{
    const struct {
        const char* name;
        const char* json;
        const char* message;
    } cases[] = {
        {"unknown field", R"J({"tables": ["t"], "detail": {"height": 5, "items": [{"field": "nada"}]}})J", "no tiene el campo «nada»"},
        {"unknown formula", R"J({"tables": ["t"], "detail": {"height": 5, "items": [{"formula": "nada"}]}})J", "fórmula desconocida"},
        {"unknown group in an aggregate", R"J({"tables": ["t"], "detail": {"height": 5, "items": [{"expr": "Sum({a}, 'nada')"}]}})J", "grupo desconocido"},
        {"unknown sort field", R"J({"tables": ["t"], "sort": ["nada"]})J", "sort"},
        {"circular formulas", R"J({"tables": ["t"], "formulas": {"a": "{@b}", "b": "{@a}"}, "detail": {"height": 5, "items": [{"formula": "a"}]}})J", "circular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Report r(Layout::fromJson(c.json, "Prueba.json"));
        Table t;
        t.columns = {"a"};
        t.rows = {{std::int64_t{1}}};
        r.setData(t);
        try {
            Document doc(std::move(r));
            doc.pageCount();
            FAIL() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(has(e.what(), c.message)) << e.what();
            EXPECT_TRUE(has(e.what(), "Prueba.json")) << e.what();
        }
    }
}

TEST(ReportPages, PrintingARangeGivesOnlyThosePages)
{
    kovra::testing::TempDir dir;
    Document doc(ledgerReport(longLedger(300, 3)));
    const int pages = doc.pageCount();
    {
        QPdfWriter writer(QString::fromStdString((dir / "pagina.pdf").string()));
        writer.setPageLayout(doc.pageLayout());
        EXPECT_EQ(doc.print(writer, 3, 3), 1);
    }
    const std::string text = pdfText(dir / "pagina.pdf");
    EXPECT_TRUE(has(text, "Página 3 de " + std::to_string(pages))) << text;
    EXPECT_EQ(pdfPages(dir / "pagina.pdf"), 1);
}

TEST(ReportPages, DrawsAPageOnAnImage)
{
    Document doc(ledgerReport(ledgerTable(kSmall)));
    const double dpmm = 4;
    QImage img(int(210 * dpmm), int(297 * dpmm), QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(dpmm * 1000));
    img.setDotsPerMeterY(int(dpmm * 1000));
    QPainter p(&img);
    doc.renderPage(0, p, dpmm);
    p.end();
    int dark = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 500);
    EXPECT_THROW(doc.renderPage(5, p, dpmm), ReportError);
}

// A paint device that keeps the texts drawn on it, at a screen's resolution.
class TextosDibujados : public QPaintDevice {
public:
    explicit TextosDibujados(int dpi) : dpi_(dpi), motor_(this) {}
    ~TextosDibujados() override = default;
    QPaintEngine* paintEngine() const override { return &motor_; }
    std::vector<std::string> textos;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 210 * dpi_ / 25;
        case PdmHeight: return 297 * dpi_ / 25;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Motor : public QPaintEngine {
    public:
        explicit Motor(TextosDibujados* d) : d_(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& t) override { d_->textos.push_back(t.text().toStdString()); }
        Type type() const override { return User; }

    private:
        TextosDibujados* d_;
    };
    int dpi_;
    mutable Motor motor_;
};

// A text longer than its box is cut at the same letter on the screen, on
// paper and in the PDF: what the user previews is what the file holds.
TEST(ReportPages, ALongTextIsCutTheSameOnScreenAndInThePdf)
{
    const std::string largo = "Construcciones y Reformas Integrales del Levante Mediterraneo, Sociedad Limitada Unipersonal";
    std::vector<Line> lineas = kSmall;
    lineas[0].concepto = largo.c_str();
    std::vector<std::string> cortes;
    for (int dpi : {72, 96, 120, 600}) {
        Document doc(ledgerReport(ledgerTable(lineas)));
        TextosDibujados pantalla(dpi);
        QPainter p(&pantalla);
        doc.renderPage(0, p, dpi / 25.4);
        p.end();
        for (const std::string& t : pantalla.textos)
            if (t.rfind("Construcciones", 0) == 0) cortes.push_back(t);
    }
    ASSERT_EQ(cortes.size(), 4u);
    EXPECT_LT(cortes[0].size(), largo.size()) << "the text is cut";
    for (const std::string& c : cortes) EXPECT_EQ(c, cortes[0]);

    kovra::testing::TempDir dir;
    Document doc(ledgerReport(ledgerTable(lineas)));
    writePdf(doc, dir / "corte.pdf");
    const std::string texto = pdfText(dir / "corte.pdf");
    const auto p = texto.find("Construcciones");
    ASSERT_NE(p, std::string::npos);
    std::string enPdf = texto.substr(p, texto.find("  ", p) - p);
    EXPECT_EQ(enPdf, cortes[0]);
}

} // namespace
} // namespace kovra::report
