#pragma once
// Printing a grid: its print settings, and the road of its pages through the
// report engine (platform/report), the one engine of the preview, the printer
// and PDF files.
//
// listing() takes the grid as plain data: the visible columns with their
// captions, widths, alignments and footers, and every row's texts as the grid
// shows them (formats applied). The page header and footer are texts in three
// sections: "\t" (a backslash and a t, or a tab character) moves to the next
// section, left, centre and right; "\p" is the page number. The columns print
// at their widths on screen, narrowed together when they do not fit the page,
// with the column captions on every page when repeatColumnHeaders is on and
// the footers after the last row when the grid shows them.
//
// The printer keeps its settings between prints, as a printer does: the page
// set-up chooses the printer, the paper and the orientation the listing is
// laid out on; a print goes to that printer, or to the printer's output file
// when one is set (PDF). The preview is the program's report viewer
// (report::preview).
#include <QFont>
#include <QString>
#include <filesystem>
#include <memory>

class QPrinter;

// Kept out of this header (platform/report/Listing.h has it): Grid.h includes
// this one, and the moc tool reads Grid.h.
namespace kovra::report {
struct Listing;
}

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
    // Prints on the printer; throws report::ReportError when it cannot.
    void printData();
    // Shows the pages in the report viewer; report::ReportError when the
    // program has none (report::preview).
    void printPreview();
    // The pages as a PDF file.
    void writePdf(const std::filesystem::path& file);

    QPrinter& printer();

    // The grid and these settings as a listing, laid out on the printer's
    // paper (include platform/report/Listing.h to use it).
    report::Listing listing() const;

private:
    Grid& grid_;
    std::unique_ptr<QPrinter> printer_;
    bool cancelled_ = false;
};

} // namespace kovra::ui
