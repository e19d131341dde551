#include "platform/report/Document.h"
#include "testing/PdfText.h"
#include "testing/ReportFixture.h"
#include "testing/ZipRead.h"
#include "reports/FrmLisCrN.h"
#include "reports/PageView.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "reports/tests/RunnerFixture.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kovra::reports {
namespace {

using namespace kovra::reports::testing;

class Viewer : public RunnerFixture {
protected:
    FrmLisCrN v;
    int pages = 0;

    void open(report::Table data)
    {
        auto doc = std::make_shared<report::Document>(report::testing::ledgerReport(std::move(data)));
        v.setCrp(doc);
        v.Imprime();
        v.resize(1600, 1000);
        v.show();
        QApplication::setActiveWindow(&v);
        pages = v.totalPaginas();
    }
    std::string counter() const { return v.Lblpag->text().toStdString(); }
    void zoomTo(const char* item)
    {
        v.Cmbpor->setCurrentText(item);
        v.Cmbpor_Click();
    }
};

// On a 1280-pixel screen every button shows on the toolbar: none hides
// behind the overflow arrow.
TEST(ViewerToolbar, EveryButtonShowsAt1280Pixels)
{
    FrmLisCrN v;
    v.setWindowState(Qt::WindowNoState);
    v.resize(1280, 800);
    v.show();
    QApplication::processEvents();
    ASSERT_EQ(v.width(), 1280);
    for (QAction* a : v.Toolbar2->actions()) {
        if (a->isSeparator()) continue;
        QWidget* w = v.Toolbar2->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        const QString nombre = a->objectName().isEmpty() ? w->objectName() : a->objectName();
        EXPECT_TRUE(w->isVisible()) << nombre.toStdString();
        EXPECT_LE(w->geometry().right(), v.Toolbar2->width()) << nombre.toStdString();
    }
}

TEST_F(Viewer, OnePageReport)
{
    open(report::testing::longLedger(5, 1));
    EXPECT_EQ(counter(), "Pág: 1 de 1");
    v.Toolbar2_ButtonClick(6);
    EXPECT_EQ(counter(), "Pág: 1 de 1");
    EXPECT_EQ(v.Cmbpor->currentText(), "100%");
    EXPECT_DOUBLE_EQ(v.zoom(), 100);
}

TEST_F(Viewer, PagesThroughAReport)
{
    open(report::testing::longLedger(400, 4));
    ASSERT_GT(pages, 5);
    const std::string of = " de " + std::to_string(pages);
    const struct {
        int button;
        int page;
    } steps[] = {{5, 2}, {5, 3}, {3, 2}, {6, pages}, {5, pages}, {3, pages - 1}, {2, 1}, {3, 1}, {6, pages}};
    for (const auto& s : steps) {
        v.Toolbar2_ButtonClick(s.button);
        EXPECT_EQ(counter(), "Pág: " + std::to_string(s.page) + of) << "after button " << s.button;
        EXPECT_EQ(v.paginaActual(), s.page);
    }
}

TEST_F(Viewer, Zoom)
{
    open(report::testing::longLedger(5, 1));
    QStringList items;
    for (int i = 0; i < v.Cmbpor->count(); ++i) items << v.Cmbpor->itemText(i);
    EXPECT_EQ(items, (QStringList{"400%", "200%", "150%", "100%", "75%", "50%", "Encajar"}));
    const auto* shown = v.Crviewer11->widget();
    const int at100 = shown->width();
    zoomTo("75%");
    EXPECT_DOUBLE_EQ(v.zoom(), 75);
    EXPECT_NEAR(shown->width(), at100 * 0.75, 2);
    zoomTo("200%");
    EXPECT_NEAR(shown->width(), at100 * 2, 2);
    zoomTo("Encajar");
    EXPECT_DOUBLE_EQ(v.zoom(), 0);
    const QSize room = v.Crviewer11->viewport()->size();
    EXPECT_LE(shown->width(), room.width());
    EXPECT_LE(shown->height(), room.height());
}

TEST_F(Viewer, SearchesFromTheCurrentPlace)
{
    open(report::testing::longLedger(400, 4));
    v.Toolbar2_ButtonClick(12);
    EXPECT_EQ(ui.mensajes, (std::vector<std::string>{"Debe especificar el texto a buscar"}));
    EXPECT_EQ(v.focusWidget(), v.Txtbus) << (v.focusWidget() ? v.focusWidget()->metaObject()->className() : "none");

    // "Apunte 390" lies on a later page: the viewer goes there and marks it.
    v.Txtbus->setText("apunte 390");
    v.Toolbar2_ButtonClick(12);
    const int found = v.paginaActual();
    EXPECT_GT(found, 1);
    EXPECT_EQ(counter(), "Pág: " + std::to_string(found) + " de " + std::to_string(pages));
    ASSERT_FALSE(v.resaltado().isEmpty());
    bool onPage = false;
    for (const auto& run : v.Crp()->pageText(found - 1))
        if (run.text == "Apunte 390" && run.rect == v.resaltado()) onPage = true;
    EXPECT_TRUE(onPage);

    // Searching again goes on after the last find: every account header, one by one.
    v.Toolbar2_ButtonClick(2);
    v.Txtbus->setText("Banco ");
    std::vector<std::pair<int, double>> hits;
    for (int i = 0; i < 4; ++i) {
        v.Toolbar2_ButtonClick(12);
        hits.push_back({v.paginaActual(), v.resaltado().top()});
    }
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1], hits[i]) << "find " << i;

    // A text that is not there leaves the page as it was.
    const int before = v.paginaActual();
    v.Txtbus->setText("no está en el listado");
    v.Toolbar2_ButtonClick(12);
    EXPECT_EQ(v.paginaActual(), before);
}

TEST_F(Viewer, ExportsToTheFileTheUserChooses)
{
    open(report::testing::longLedger(120, 2));
    const auto pdf = dir / "extracto.pdf";
    ui::ModalRunner::expect("DlgExportar", [&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(f.directory().absolutePath().toStdString(), dir.path().string());
        EXPECT_EQ(f.nameFilters(), QStringList{"Documento Pdf (*.pdf)"});
        f.selectFile(QString::fromStdString(pdf.string()));
        static_cast<QDialog&>(f).accept();
    });
    v.Toolbar2_ButtonClick(16);
    EXPECT_EQ(report::testing::pdfPages(pdf), pages);
    EXPECT_NE(report::testing::pdfText(pdf).find("TOTAL GENERAL"), std::string::npos);

    const auto xlsx = dir / "extracto.xlsx";
    ui::ModalRunner::expect("DlgExportar", [&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        f.selectFile(QString::fromStdString(xlsx.string()));
        static_cast<QDialog&>(f).accept();
    });
    v.Toolbar2_ButtonClick(17);
    EXPECT_NE(report::testing::zipMember(xlsx, "xl/worksheets/sheet1.xml").find("TOTAL GENERAL"), std::string::npos);

    // "Exportar" offers both formats; the one chosen decides.
    const auto other = dir / "otro.xlsx";
    ui::ModalRunner::expect("DlgExportar", [&](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(f.nameFilters().size(), 2);
        f.selectNameFilter("Libro Excel (*.xlsx)");
        f.selectFile(QString::fromStdString(other.string()));
        static_cast<QDialog&>(f).accept();
    });
    v.Toolbar2_ButtonClick(18);
    EXPECT_FALSE(report::testing::zipMember(other, "xl/worksheets/sheet1.xml").empty());

    // Cancelling exports nothing.
    const auto count = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    ui::ModalRunner::expect("DlgExportar", [](QDialog& d) { d.reject(); });
    v.Toolbar2_ButtonClick(16);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), count);
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(Viewer, PrintsThroughTheDialogAndClosesWithEscape)
{
    open(report::testing::longLedger(120, 2));
    ui::ModalRunner::expect("DlgImpresora", [](QDialog& d) { d.accept(); });
    v.Toolbar2_ButtonClick(9);  // "Cambiar Impresora" only chooses; nothing prints
    EXPECT_EQ(printed, 0);
    ui::ModalRunner::expect("DlgImprimir", [](QDialog& d) { d.accept(); });
    v.Toolbar2_ButtonClick(8);
    ASSERT_EQ(printed, 1);
    EXPECT_EQ(report::testing::pdfPages(printedFile(1)), pages);
    EXPECT_EQ(counter(), "Pág: 1 de " + std::to_string(pages));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&v, &esc);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
}

TEST_F(Viewer, AnErrorWhileShowingIsToldAndTheWindowStillOpens)
{
    report::Report r(report::Layout::fromJson(R"J({"tables": ["t"],
        "detail": {"height": 5, "items": [{"expr": "{a} / 0"}]}})J", "LMal.json"));
    r.setData(report::Table{{"a"}, {{std::int64_t{1}}}});
    v.setCrp(std::make_shared<report::Document>(std::move(r)));
    v.Imprime();
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0], "Error 500. Informe LMal.json: división por cero");
    v.Toolbar2_ButtonClick(20);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Viewer, GridsAndTextListingsPreviewInTheViewer)
{
    installPreview();
    struct Quita {
        ~Quita() { report::setPreviewer(nullptr); }
    } quita;
    ui::Grid g;
    ui::GridData d;
    ui::GridField cuenta, saldo;
    cuenta.name = "cuenta";
    cuenta.type = db::FieldType::WChar;
    saldo.name = "saldo";
    saldo.type = db::FieldType::Double;
    d.fields = {cuenta, saldo};
    for (int i = 0; i < 150; ++i) d.rows.push_back({std::string("5720000") + std::to_string(i % 10), 10.0 * i});
    g.setData(d);
    g.column(1).setNumberFormat("#,##0.00");
    auto& info = g.printInfo();
    info.previewCaption = "Saldos de bancos";
    info.previewInitZoom = 75;
    info.pageFooter = "\\t Página: \\p";
    int paginas = 0;
    double zoom = 0;
    QString titulo;
    std::string primera;
    ui::ModalRunner::expect("FrmLisCrN", [&](QDialog& w) {
        auto& visor = static_cast<FrmLisCrN&>(w);
        paginas = visor.totalPaginas();
        zoom = visor.zoom();
        titulo = visor.windowTitle();
        for (const auto& t : visor.Crp()->pageText(0)) primera += t.text + "|";
        w.reject();
    });
    info.printPreview();
    EXPECT_GT(paginas, 1);
    EXPECT_EQ(zoom, 75);
    EXPECT_EQ(titulo, "Saldos de bancos");
    EXPECT_EQ(primera.rfind("cuenta|saldo|", 0), 0u) << primera;
    EXPECT_NE(primera.find("|10,00|"), std::string::npos) << primera;
    EXPECT_NE(primera.find(" Página: 1|"), std::string::npos) << primera;
}

} // namespace
} // namespace kovra::reports
