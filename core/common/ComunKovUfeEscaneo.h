#pragma once
// Documents attached to journal lines (kind, folder and file name of the
// line), most of them invoices scanned or digitised by outside programs: the
// scanning program ZrScan (its own database and remote stations), BrivoScan,
// and the Ubyquo digitisation service with its viewer. This module finds and
// opens such a document and checks the links; the outside programs are not
// part of the system: it reads their settings, opens their files, starts the
// viewer (an argument vector, never a shell) and hands it one line of text.
//
// Settings: [Confi] RutaBrivoScan, RutaDatos, RutaUbyquo of
// "c:\zudivir\inizra.ini"; [ZrScan] RutaDatosPuesto, RutaExe of
// "c:\zudivir\Kovra.ini"; [CONFIG_REMOTE] PATH_DATA of Kovraremote.ini in the
// folder of ZrScan's posting program. Folders are kept as the settings give
// them (C:\...) and resolved under the installation when a file is opened.
//
// Messages go through kovra::os::interaction(); nothing else is trapped: a
// failure writing the hand-over file or starting the viewer reaches the caller.
#include <cstdint>
#include <functional>
#include <string>

namespace ComunKovUfe {

inline constexpr const char* kIniZra = "c:\\zudivir\\inizra.ini";
inline constexpr const char* kIniKovra = "c:\\zudivir\\Kovra.ini";

// Shows the document attached to a journal line ("E" electronic invoice, "G"
// document manager, "X" any file, "S" BrivoScan, "q" Ubyquo; a ZrScan folder,
// one that holds "FACT_CONTAB", whatever the kind). `asiento` is the line's
// entry (0 from the invoice lists and the ledger extract).
void VerDocumentoEscaneado(const std::string& tipo, const std::string& fichero, const std::string& carpeta,
                           std::int32_t asiento);
// The folder a ZrScan station stored, as this workstation reaches it; "" after
// telling the user what is missing in the settings.
std::string DameRutaEscaneoPuesto(const std::string& carpeta);
// Checks that `rutaBase` is ZrScan's database file and passes back its path on
// this system in `cadenaConexion` (empty on failure); false after telling the
// user it cannot be used. The program does not read that database itself.
bool AbreBaseEscaneo(std::string& cadenaConexion, const std::string& rutaBase);
// Both Ubyquo files are in the folder; false after telling the user which is missing.
bool CompruebaEnlaceUbyquo(const std::string& carpeta, bool noUsado = false);

// The Ubyquo settings window (opened when the link files are missing),
// installed by the window layer.
void setAbreConfUbyquo(std::function<void()> abre);

// The hand-over line of the Ubyquo viewer: entry, ",C-", company, "-", year.
std::string LineaVerAsiento(std::int32_t asiento);

} // namespace ComunKovUfe
