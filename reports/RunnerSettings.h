#pragma once
// Where the report runner takes what the platform gives it: the rows of a
// data source, the folder of the report layouts, the progress line, the
// workstation folder for exported files, and the printer. The program keeps
// the defaults; tests replace them.
//
// Data sources: a report's tables read a stored procedure or a table by name.
// The default asks the data layer: a registered procedure of that name is
// called with the report's parameter values, anything else is read as a table
// of the connection's database (the name checked to be one, never pasted into
// SQL as it came).
#include "platform/db/Value.h"
#include "platform/report/Table.h"

#include <filesystem>
#include <functional>
#include <string>

class QPrinter;

namespace kovra::reports {

using DataSource = std::function<report::Table(const std::string& source, const std::string& connection,
                                               const db::Params& params)>;
// nullptr restores the data layer.
void setDataSource(DataSource source);
// Through the installed source; DbError or ReportError on failure.
report::Table readSource(const std::string& source, const std::string& connection, const db::Params& params);
// The data layer's reading, for sources that wrap it.
report::Table readFromDatabase(const std::string& source, const std::string& connection, const db::Params& params);

// Folder of the report layouts (<name>.json for a report file <name>.rpt).
// Default: the folder "layouts" beside the running program.
void setLayoutsFolder(const std::filesystem::path& folder);
std::filesystem::path layoutsFolder();
// The layout of a report file name as the listings give it ("LplanS.rpt"),
// found without regard to case; empty when there is none.
std::filesystem::path layoutFile(const std::string& reportFile);

// Progress line: (true, text) shows or rewrites it, (false, "") closes it.
// Default: the program's progress window.
using Progress = std::function<void(bool show, const std::string& text)>;
void setProgress(Progress progress);  // nullptr restores the default
void showProgress(const std::string& text);
void closeProgress();

// The workstation's folder for files the user exports (the first folder the
// file dialogs show). Default: the user's home folder.
void setLocalFolder(const std::filesystem::path& folder);
std::filesystem::path localFolder();

// Called with every printer a report is about to print on, with the name of
// the printer the run asked for (empty when the user chose it in the print
// dialog): tests send the pages to a PDF file here. While a hook is
// installed, a named printer is not looked up among the installed ones.
using PrinterHook = std::function<void(QPrinter& printer, const std::string& requested)>;
void setPrinterHook(PrinterHook hook);
// Applies the hook; false when none is installed.
bool applyPrinterHook(QPrinter& printer, const std::string& requested = {});

// Shows a message in the program's message box (information style unless told).
void message(const std::string& text, int style = 64);

} // namespace kovra::reports
