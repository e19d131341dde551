#pragma once
// A report laid out on pages: one engine for the preview, the printer, PDF files
// and spreadsheets.
//
// Building a Document sorts the rows (group order first, then the record
// sort), finds the group breaks and checks every name the layout uses against
// the data; a fault throws ReportError with a text for the user.
//
// Pages are produced one at a time from a small state (the next band, the
// running totals, the open groups), so printing or writing a PDF never keeps
// the pages already written. The preview remembers only that state at the top
// of each page, and draws a page again when it is shown. A report that prints
// TotalPageCount is laid out twice: once to count, once to draw.
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QRectF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kovra::report {

// A text as the page shows it, with its box in millimetres from the sheet's
// top-left corner.
struct TextRun {
    QRectF rect;
    std::string text;
};

// One printed item of a band as a spreadsheet cell: its left edge and width in
// millimetres, the value (numbers and dates keep their type) and its pattern.
struct SheetCell {
    double x = 0, w = 0;
    Value value;
    std::string format;
    bool bold = false;
};

class Document {
public:
    explicit Document(Report report);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Report& report() const;
    const PageSetup& page() const;
    // The sheet's size and orientation, with no margins (the layout draws its own).
    QPageLayout pageLayout() const;
    bool usesTotalPageCount() const;

    // Lays the report out once and remembers where each page starts.
    int pageCount();
    // Draws page `index` (from 0) with its top-left corner at the painter's
    // origin, at `dotsPerMm` device pixels per millimetre.
    void renderPage(int index, QPainter& painter, double dotsPerMm);
    std::vector<TextRun> pageText(int index);

    // Pages `from` to `to` (from 1; `to` 0 means the last) onto a device whose
    // page layout the caller has set; a new page is started between pages.
    // The painter is begun and ended here. Returns the pages printed.
    int print(QPagedPaintDevice& device, int from = 1, int to = 0);

    // The report as rows of cells, for a spreadsheet: the page header once at
    // the top, then every band as it would print; page footers are left out.
    void forEachRow(const std::function<void(const std::vector<SheetCell>&)>& row);
    // Left edges (mm) of every printing item of the layout, sorted: the
    // columns of the spreadsheet.
    std::vector<double> columnEdges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kovra::report
