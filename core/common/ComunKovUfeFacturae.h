#pragma once
// The electronic-invoice viewer: a Facturae XML file shown as a web page.
//
// The invoice is transformed with the stylesheet shipped in the data folder
// (CarpetaDatos + "\efactura\plantillaFacturaE\factura.xsl"; the installation
// copies it there from the program's xslt folder), the page is written to a
// file of the user's own and opened with the desktop's default browser.
//
// The page file belongs to the user who looks at the invoice, not to the
// installation: $XDG_CACHE_HOME/kovra/efactura/ver.html (~/.cache when the
// variable is unset), in folders only that user can read, so one user never
// sees, nor overwrites, the invoice another user is looking at. Each call
// replaces the page.
//
// Invoice files come from outside: they are parsed with no network access, no
// DTD loading and no entity substitution, and every external entity or
// document they name is refused. The transformation may not read or write
// files, create folders or reach the network. An invoice or stylesheet that
// cannot be read leaves an empty page (the user sees nothing to show); a page that
// cannot be written raises std::runtime_error to the caller.
#include <filesystem>
#include <string>

namespace ComunKovUfe {

// The invoice's path: with enCarpetaDocumentos, the file name in the open
// company's invoice folder of the document manager (CarpetaGesDoc +
// "\ZrDoc\Facturas\DaVav" + company + "\" + name); otherwise the argument.
std::filesystem::path RutaFacturaE(const std::string& fichero, bool enCarpetaDocumentos);
// The stylesheet shipped in the data folder.
std::filesystem::path RutaPlantillaFacturaE();
// The user's page file (its folders are created when missing).
std::filesystem::path FicheroVistaFacturaE();

// The page: the invoice transformed by the stylesheet, "" when either cannot be read.
std::string TransformaFacturaE(const std::filesystem::path& factura, const std::filesystem::path& plantilla);

// Writes the page of the invoice and opens it in the browser.
void VerFacturaE(const std::string& fichero, bool enCarpetaDocumentos);

} // namespace ComunKovUfe
