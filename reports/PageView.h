#pragma once
// The page area of the report viewer: one page drawn at a zoom, with the text
// found by a search marked.

#include <QRectF>
#include <QScrollArea>
#include <memory>

// Kept out of this header: the moc tool reads it and cannot read every
// standard header the engine uses.
namespace kovra::report {
class Document;
}

class QLabel;

namespace kovra::reports {

class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setDocument(std::shared_ptr<report::Document> doc);
    void showPage(int index);  // from 0
    int page() const { return page_; }
    // Percent of the real size; 0 fits the whole page in the view.
    void setZoom(double percent);
    double zoom() const { return zoom_; }
    void setHighlight(const QRectF& mm);
    QRectF highlight() const { return highlight_; }
    // Pixels per millimetre the page is drawn at now.
    double dotsPerMm() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void redraw();

    std::shared_ptr<report::Document> doc_;
    QLabel* label_ = nullptr;
    int page_ = 0;
    double zoom_ = 100;
    QRectF highlight_;
};

} // namespace kovra::reports
