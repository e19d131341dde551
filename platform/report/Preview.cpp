#include "platform/report/Preview.h"

#include "platform/report/Layout.h"

namespace kovra::report {
namespace {

Previewer& installed()
{
    static Previewer p;
    return p;
}

} // namespace

void setPreviewer(Previewer previewer) { installed() = std::move(previewer); }

bool hasPreviewer() { return static_cast<bool>(installed()); }

void preview(std::shared_ptr<Document> document, const PreviewOptions& options)
{
    if (!installed()) throw ReportError("La vista previa no está disponible en este programa.");
    installed()(std::move(document), options);
}

} // namespace kovra::report
