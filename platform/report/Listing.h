#pragma once
// Listings made of columns of texts, laid out by code instead of a layout
// file: what a grid prints, and a text file printed line by line. They go
// through the same engine as every report (Document, Output.h, Preview.h), so
// the preview, the paper and a PDF show the same pages.
//
// The page header and footer are three sections each (left, centre, right);
// "\p" in a section prints the page number. The column captions head the
// rows on the first page, or on every page with repeatColumnHeaders; the
// footer row prints after the last row. Columns keep their widths when they
// fit between the margins and are narrowed together when they do not. The
// cells print the texts as given: whoever builds the listing has formatted
// them.
#include "platform/report/Report.h"

#include <array>
#include <string>
#include <vector>

namespace kovra::report {

struct ListingColumn {
    std::string caption;
    double width = 0;  // mm, before narrowing; 0 leaves the column out
    Align align = Align::Left;
    std::string footer;
    // Its texts are numbers: never cut at the cell's edge (a cut amount reads
    // as another amount), as the engine never cuts a number.
    bool numbers = false;
};

struct Listing {
    std::string title;  // the document title of a PDF, the preview's caption
    PageSetup page;     // sheet, orientation and margins
    std::array<std::string, 3> header, footer;
    FontDef headerFont, footerFont;  // inherit the body font where unset
    FontDef font = Layout::defaultFont();
    bool columnHeaders = true;
    bool repeatColumnHeaders = false;
    bool footerRow = false;
    bool ruled = true;  // cells in boxes, captions shaded
    std::vector<ListingColumn> columns;
    std::vector<std::vector<std::string>> rows;  // one text per column
};

// The report of a listing, ready for a Document. Throws ReportError for a
// listing without columns or a row with more texts than columns.
Report listingReport(const Listing& listing);

// A text's lines as a listing of one column filling the page, with no
// captions and no rules: lines longer than the page break between words (a
// word keeps the blank that follows it; a word wider than the page is cut
// where it reaches the edge). Lines end at "\n" or "\r\n".
Listing textListing(const std::string& text, const PageSetup& page, const FontDef& font = Layout::defaultFont());

// The three sections of a header or footer text written with "\t" (a
// backslash and a t, or a tab character) between the sections.
std::array<std::string, 3> sections(const std::string& text);

} // namespace kovra::report
