#pragma once
// Ejecucion: starting outside programs (the Java tools, the scanning
// programs) and waiting until they end.
//
// A program is started from an argument vector, never through a shell. The
// command-line form that the callers compose is split by one fixed rule
// (blanks separate, double quotes group), so nothing in it is interpreted. A
// first word in Windows form (from the settings) is resolved under the
// installation root.
//
// While the program runs the window's events keep being processed (the user
// may act on other windows); the wait itself sleeps on the process, so no
// time is spent polling. Without a running application (batch modes, tests
// of plain code) the wait simply blocks. The callers' window-style argument
// is ignored: a program shows its own windows.
#include "platform/os/Process.h"

#include <string>
#include <vector>
#include <sys/types.h>

namespace kovra::Ejecucion {

// Starts the command line and waits for its end. True when it was started
// (and has ended); False after "El programa: <line> NO puede ser Ejecutado NO
// EXISTE." when it could not be started.
bool EjecutaPrograma(const std::string& lineaComandos, int estiloVentana = 0);
bool EjecutaPrograma(const std::vector<std::string>& argumentos, int estiloVentana = 0);

// Opens the file with its default action and waits for the end: a program is
// run with the parameters in the working folder, any other file is handed to
// the desktop's opener (xdg-open), whose end is awaited. True when something
// was started and has ended; False, silently, otherwise.
bool EjecutaYEspera(const std::string& fichero, const std::string& parametros, const std::string& carpetaTrabajo,
                    int estiloVentana = 1);

// Waits for a started program as the two routines above do.
os::ProcessResult EsperaProceso(os::Process& proceso);
// The identifiers of the processes running on this computer.
std::vector<pid_t> ListaProcesos();

// A command line as its words (blanks separate, double quotes group, a
// doubled quote or \" inside is a quote, other backslashes stay).
std::vector<std::string> PalabrasLineaComandos(const std::string& lineaComandos);

} // namespace kovra::Ejecucion
