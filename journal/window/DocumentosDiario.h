#pragma once
// The journal window's attached documents, document browser, notes
// utility, marking by range and statement-line merge, joined to the journal
// window's ports, to the windows opened by name and to the menu commands.
#include <string>

namespace kovra::journal {

class Frmdiario;

// Attaches through the browser and reloads the journal grid on the entry
// (as a click on "Adjuntar Documento" does).
void AdjuntarDocumentoDiario(Frmdiario& diario, const std::string& cuenta, std::int32_t asiento);

void InstalaDocumentosDiario();

} // namespace kovra::journal
