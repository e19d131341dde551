#include "reports/PageView.h"

#include "platform/report/Document.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace kovra::reports {

PageView::PageView(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("Crviewer11"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    setWidget(label_);
    setWidgetResizable(false);
}

void PageView::setDocument(std::shared_ptr<report::Document> doc)
{
    doc_ = std::move(doc);
    page_ = 0;
    highlight_ = {};
    redraw();
}

void PageView::showPage(int index)
{
    page_ = index;
    redraw();
}

void PageView::setZoom(double percent)
{
    zoom_ = percent;
    redraw();
}

void PageView::setHighlight(const QRectF& mm)
{
    highlight_ = mm;
    redraw();
}

double PageView::dotsPerMm() const
{
    if (!doc_) return 1;
    const double screenDpmm = logicalDpiX() / 25.4;
    if (zoom_ > 0) return screenDpmm * zoom_ / 100.0;
    const auto& p = doc_->page();
    const QSize room = viewport()->size() - QSize(8, 8);
    return std::max(0.2, std::min(room.width() / p.pageWidth(), room.height() / p.pageHeight()));
}

void PageView::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    if (zoom_ <= 0) redraw();
}

void PageView::redraw()
{
    if (!doc_) {
        label_->clear();
        return;
    }
    const double k = dotsPerMm();
    const auto& p = doc_->page();
    // The image's resolution is the zoom's, so the report's point sizes come
    // out at the same scale as its millimetres.
    QImage img(static_cast<int>(p.pageWidth() * k), static_cast<int>(p.pageHeight() * k), QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(k * 1000));
    img.setDotsPerMeterY(static_cast<int>(k * 1000));
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        doc_->renderPage(page_, painter, k);
        if (!highlight_.isEmpty()) {
            const QRectF r(highlight_.left() * k, highlight_.top() * k, highlight_.width() * k, highlight_.height() * k);
            painter.fillRect(r, QColor(255, 220, 0, 90));
            painter.setPen(QPen(QColor(200, 120, 0), 1));
            painter.drawRect(r);
        }
    }
    label_->setPixmap(QPixmap::fromImage(img));
    label_->resize(img.size());
}

} // namespace kovra::reports
