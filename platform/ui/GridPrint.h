#pragma once
// Printing a grid: the print layout of a grid and the drawing of its pages.
//
// The page header and footer are texts in three sections: "\t" (a backslash
// and a t, or a tab character) moves to the next section, left, centre and
// right; "\p" is the page number. The columns are printed at their widths on
// screen, narrowed together when they do not fit the page, with the column
// headers on every page when repeatColumnHeaders is on and the footers after
// the last row when the grid shows them.
//
// The printer keeps its settings between prints, as a printer does; a print
// goes to the printer chosen in the page set-up, or to the printer's output
// file when one is set (PDF).
#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QPainter;
class QRectF;

namespace kovra::ui {

class Grid;

class GridPrintInfo {
public:
    explicit GridPrintInfo(Grid& grid);
    ~GridPrintInfo();

    QString pageHeader;
    QFont pageHeaderFont;
    QString pageFooter;
    QFont pageFooterFont;
    QString previewCaption;
    bool repeatColumnHeaders = false;
    bool previewMaximize = false;
    int previewInitZoom = 100; // per cent
    // Margins in twips.
    int marginLeft = 720;
    int marginRight = 720;
    int marginTop = 720;
    int marginBottom = 720;

    // The printer's orientation: 1 portrait, 2 landscape.
    int settingsOrientation() const;
    void setSettingsOrientation(int orientation);

    // The page set-up window (object name "GridPageSetup"); false when cancelled.
    bool pageSetup();
    bool pageSetupCancelled() const { return cancelled_; }
    // Prints on the printer; the preview window has object name "GridPrintPreview".
    void printData();
    void printPreview();

    QPrinter& printer();

    // Draws every page on the printer (which must be set up already).
    void paint(QPrinter& printer) const;

    // The header/footer text of one section layout for a page ("\p" replaced).
    static QStringList sectionsFor(const QString& text, int page);

private:
    Grid& grid_;
    std::unique_ptr<QPrinter> printer_;
    bool cancelled_ = false;
};

} // namespace kovra::ui
