#include "platform/ui/GridPrint.h"

#include "platform/report/Document.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>

namespace kovra::ui {
namespace {

constexpr double kMmPerTwip = 25.4 / 1440.0;
constexpr double kMmPerScreenPixel = 25.4 / 96.0;

report::Align alignmentOf(Grid& g, int c)
{
    int a = g.column(c).alignment();
    if (a == Grid::AlignGeneral) a = isNumericFieldType(g.column(c).fieldType()) ? Grid::AlignRight : Grid::AlignLeft;
    if (a == Grid::AlignRight) return report::Align::Right;
    return a == Grid::AlignCenter ? report::Align::Center : report::Align::Left;
}

report::FontDef fontOf(const QFont& f)
{
    report::FontDef d;
    if (f.pointSizeF() > 0) d.size = f.pointSizeF();
    d.bold = f.bold();
    d.italic = f.italic();
    return d;
}

} // namespace

GridPrintInfo::GridPrintInfo(Grid& grid) : grid_(grid)
{
    pageHeaderFont.setPointSize(10);
    pageFooterFont.setPointSize(9);
}

GridPrintInfo::~GridPrintInfo() = default;

QPrinter& GridPrintInfo::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Portrait);
    }
    return *printer_;
}

int GridPrintInfo::settingsOrientation() const
{
    auto* self = const_cast<GridPrintInfo*>(this);
    return self->printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void GridPrintInfo::setSettingsOrientation(int orientation)
{
    printer().setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool GridPrintInfo::pageSetup()
{
    QPageSetupDialog dialog(&printer(), grid_.window());
    dialog.setObjectName(QStringLiteral("GridPageSetup"));
    cancelled_ = ModalRunner::exec(dialog) != QDialog::Accepted;
    return !cancelled_;
}

report::Listing GridPrintInfo::listing() const
{
    Grid& g = grid_;
    auto* self = const_cast<GridPrintInfo*>(this);
    report::Listing l;
    l.title = previewCaption.toStdString();

    const QPageLayout layout = self->printer().pageLayout();
    const QSizeF sheet = layout.pageSize().size(QPageSize::Millimeter);
    l.page.width = std::min(sheet.width(), sheet.height());
    l.page.height = std::max(sheet.width(), sheet.height());
    l.page.landscape = layout.orientation() == QPageLayout::Landscape;
    l.page.left = marginLeft * kMmPerTwip;
    l.page.right = marginRight * kMmPerTwip;
    l.page.top = marginTop * kMmPerTwip;
    l.page.bottom = marginBottom * kMmPerTwip;

    l.header = report::sections(pageHeader.toStdString());
    l.footer = report::sections(pageFooter.toStdString());
    l.headerFont = fontOf(pageHeaderFont);
    l.footerFont = fontOf(pageFooterFont);
    const double body = g.font().pointSizeF();
    l.font.size = std::max(6.0, body > 0 ? body : 9.0);
    l.repeatColumnHeaders = repeatColumnHeaders;
    l.footerRow = g.columnFooters();

    std::vector<int> cols;
    for (int c = 0; c < g.columnCount(); ++c) {
        if (!g.column(c).visible() || g.column(c).width() <= 0) continue;
        cols.push_back(c);
        l.columns.push_back(report::ListingColumn{g.column(c).caption().toStdString(),
                                                  g.column(c).width() * kMmPerScreenPixel, alignmentOf(g, c),
                                                  g.column(c).footerText().toStdString(),
                                                  isNumericFieldType(g.column(c).fieldType())});
    }
    l.rows.reserve(static_cast<std::size_t>(g.rowCount()));
    for (int r = 0; r < g.rowCount(); ++r) {
        std::vector<std::string> texts;
        texts.reserve(cols.size());
        for (int c : cols) texts.push_back(g.text(r, c).toStdString());
        l.rows.push_back(std::move(texts));
    }
    return l;
}

void GridPrintInfo::printData()
{
    report::Document doc(report::listingReport(listing()));
    report::printOn(doc, printer());
}

void GridPrintInfo::printPreview()
{
    report::PreviewOptions o;
    o.caption = previewCaption.toStdString();
    o.maximized = previewMaximize;
    o.zoom = previewInitZoom;
    report::preview(std::make_shared<report::Document>(report::listingReport(listing())), o);
}

void GridPrintInfo::writePdf(const std::filesystem::path& file)
{
    report::Document doc(report::listingReport(listing()));
    report::writePdf(doc, file);
}

} // namespace kovra::ui
