#pragma once
// Small routines that unrelated windows share: the years a company's journal
// has, whether the tax-forms database has its monthly columns, storing a
// script in the scripts folder, the version of the tax-forms program of a
// year, and printing a text file with word wrap.
//
// Paths are the installation's drive-letter paths (CarpetaDatos,
// CarpetaImpresos) resolved through the paths layer. Script and version files
// are in Windows-1252. Nothing here traps errors: a missing journal table, a
// folder that does not exist or a printer failure reach the caller;
// LeeSqlImpreso takes a missing version file as too old.
#include "core/data/ComunKovUfeModelos.h"

#include <string>

class QComboBox;
class QPrinter;

namespace ComunKovUfe {

// The open year first, then next year when it already has journal lines,
// then the earlier years with lines, newest first.
void CargaEjercicios(QComboBox& lista);

// Replaces <CarpetaDatos>\scrips\<nombre> with the text and one line end.
void GrabaScript(const std::string& nombre, const std::string& texto);

// True when the installed tax-forms program of the year (four digits) is at
// least the minimum version: the first line of <CarpetaImpresos>\VerimpYYsql.txt
// compared as text.
bool LeeSqlImpreso(const std::string& anio, const std::string& minimo);

// Prints a text file on the default printer, word-wrapped to the page,
// through the report engine (report::textListing). A printer that is not
// available throws report::ReportError.
void ImprimeFichero(const std::string& fichero);
// The same on a printer the caller set up (a PDF file, say), on its paper
// and within its margins.
void ImprimeFichero(const std::string& fichero, QPrinter& impresora);

} // namespace ComunKovUfe
