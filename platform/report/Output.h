#pragma once
// The roads out of the engine: a PDF file, a printer, a spreadsheet.
//
// All three draw through Document, so the preview, the paper and the file
// show the same pages. Failures throw ReportError with a text for the user;
// a file that could not be written completely is removed.
#include "platform/report/Document.h"

#include <filesystem>

class QPrinter;

namespace kovra::report {

// The whole report as a PDF file.
void writePdf(Document& doc, const std::filesystem::path& file);

// Pages `from` to `to` (from 1; 0 and 0 for all) on the printer, whose paper
// size and orientation are set to the report's. Returns the pages printed.
int printOn(Document& doc, QPrinter& printer, int from = 0, int to = 0);

// The report as a worksheet (.xlsx): one row per printed band, one column per
// left edge of the layout's items; numbers and dates keep their type and
// pattern, page footers are left out.
void writeXlsx(Document& doc, const std::filesystem::path& file);

} // namespace kovra::report
