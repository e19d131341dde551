#include "platform/ui/GridPrint.h"

#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <algorithm>
#include <functional>

namespace kovra::ui {
namespace {

constexpr double kTwipsPerPoint = 20.0;

Qt::Alignment cellAlignment(Grid& g, int c)
{
    int a = g.column(c).alignment();
    if (a == Grid::AlignGeneral) {
        a = isNumericFieldType(g.column(c).fieldType()) ? Grid::AlignRight : Grid::AlignLeft;
    }
    const Qt::Alignment h = a == Grid::AlignRight ? Qt::AlignRight : a == Grid::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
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

QStringList GridPrintInfo::sectionsFor(const QString& text, int page)
{
    QString t = text;
    t.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    t.replace(QStringLiteral("\\p"), QString::number(page));
    QStringList parts = t.split('\t');
    while (parts.size() < 3) parts << QString();
    return parts.mid(0, 3);
}

void GridPrintInfo::paint(QPrinter& pr) const
{
    Grid& g = grid_;
    pr.setPageMargins(QMarginsF(marginLeft / kTwipsPerPoint, marginTop / kTwipsPerPoint, marginRight / kTwipsPerPoint,
                                marginBottom / kTwipsPerPoint),
                      QPageLayout::Point);
    QPainter p;
    if (!p.begin(&pr)) return;
    const QRect page = pr.pageLayout().paintRectPixels(pr.resolution()).translated(
        -pr.pageLayout().paintRectPixels(pr.resolution()).topLeft());

    std::vector<int> cols;
    double totalWidth = 0;
    for (int c = 0; c < g.columnCount(); ++c)
        if (g.column(c).visible() && g.column(c).width() > 0) {
            cols.push_back(c);
            totalWidth += g.column(c).width();
        }
    // Screen pixels to device pixels, narrowed when the columns are wider than the page.
    double scale = pr.resolution() / 96.0;
    if (totalWidth * scale > page.width() && totalWidth > 0) scale = page.width() / totalWidth;

    QFont body = g.font();
    body.setPointSizeF(std::max(6.0, body.pointSizeF() > 0 ? body.pointSizeF() : 9.0));
    QFont bold = body;
    bold.setBold(true);
    p.setFont(body);
    const int rowH = p.fontMetrics().height() * 13 / 10;

    auto drawSections = [&](const QString& text, const QFont& font, int y, int page1) {
        if (text.isEmpty()) return 0;
        p.setFont(font);
        const int h = p.fontMetrics().height() * 3 / 2;
        const QStringList s = sectionsFor(text, page1);
        const QRect r(page.left(), y, page.width(), h);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, s[0]);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, s[1]);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, s[2]);
        p.setFont(body);
        return h;
    };
    auto drawRow = [&](int y, const std::function<QString(int)>& textOf, bool header, bool isFooter) {
        int x = page.left();
        p.setFont(header || isFooter ? bold : body);
        for (int c : cols) {
            const int w = static_cast<int>(g.column(c).width() * scale);
            const QRect cell(x, y, w, rowH);
            if (header) p.fillRect(cell, QColor(225, 225, 225));
            p.setPen(QColor(160, 160, 160));
            p.drawRect(cell);
            p.setPen(Qt::black);
            const QString t = textOf(c);
            const Qt::Alignment al = header ? (Qt::AlignHCenter | Qt::AlignVCenter) : cellAlignment(g, c);
            p.drawText(cell.adjusted(rowH / 6, 0, -rowH / 6, 0), al, t);
            x += w;
        }
        p.setFont(body);
    };

    const int footerH = pageFooter.isEmpty() ? 0 : QFontMetrics(pageFooterFont, &pr).height() * 3 / 2;
    int pageNo = 1;
    int y = page.top();
    auto startPage = [&](bool withHeaders) {
        y = page.top();
        y += drawSections(pageHeader, pageHeaderFont, y, pageNo);
        if (!pageHeader.isEmpty()) y += rowH / 2;
        if (withHeaders) {
            drawRow(y, [&](int c) { return g.column(c).caption(); }, true, false);
            y += rowH;
        }
    };
    auto endPage = [&] { drawSections(pageFooter, pageFooterFont, page.bottom() - footerH, pageNo); };

    startPage(true);
    const int bottom = page.bottom() - footerH - rowH / 2;
    for (int r = 0; r < g.rowCount(); ++r) {
        if (y + rowH > bottom) {
            endPage();
            pr.newPage();
            ++pageNo;
            startPage(repeatColumnHeaders);
        }
        drawRow(y, [&](int c) { return g.text(r, c); }, false, false);
        y += rowH;
    }
    if (g.columnFooters()) {
        if (y + rowH > bottom) {
            endPage();
            pr.newPage();
            ++pageNo;
            startPage(repeatColumnHeaders);
        }
        drawRow(y, [&](int c) { return g.column(c).footerText(); }, false, true);
    }
    endPage();
    p.end();
}

void GridPrintInfo::printData() { paint(printer()); }

void GridPrintInfo::printPreview()
{
    QPrintPreviewDialog dialog(&printer(), grid_.window());
    dialog.setObjectName(QStringLiteral("GridPrintPreview"));
    dialog.setWindowTitle(previewCaption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* pr) { paint(*pr); });
    if (auto* w = dialog.findChild<QPrintPreviewWidget*>()) w->setZoomFactor(previewInitZoom / 100.0);
    if (previewMaximize) dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    ModalRunner::exec(dialog);
}

} // namespace kovra::ui
