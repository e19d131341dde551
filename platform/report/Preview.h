#pragma once
// Showing a report on screen from code that sits below the program's report
// viewer (a grid, a shared routine): the viewer installs itself here when the
// program starts, and every preview goes to it, so a grid's preview pages,
// zooms, searches, prints and exports like any listing.
//
// Without a viewer installed (a batch run, kovra-admin, tests of the lower
// libraries) preview() throws ReportError with a text for the user.
#include <functional>
#include <memory>
#include <string>

namespace kovra::report {

class Document;

struct PreviewOptions {
    std::string caption;     // the window title
    bool maximized = false;
    double zoom = 100;       // per cent of the real size
};

using Previewer = std::function<void(std::shared_ptr<Document> document, const PreviewOptions& options)>;

// Installs the viewer; nullptr removes it.
void setPreviewer(Previewer previewer);
bool hasPreviewer();
// Shows the document in the installed viewer and returns when it is closed.
void preview(std::shared_ptr<Document> document, const PreviewOptions& options = {});

} // namespace kovra::report
