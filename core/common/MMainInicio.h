#pragma once
// MMain, the plain half of the start-up: the launcher's command line, the
// settings, the server and companies-database checks, the batch modes and
// handing the desktop back. Nothing here shows a window: a message goes
// through kovra::os::interaction() and progress through kovra::os::progress(),
// so a batch run needs no display. The interactive half (the main window,
// the login, the chooser, the notices) is in core/shell/MMain.h, which fills
// enganches().ModoInteractivo.
//
// The whole start-up (MMain::Main) splits the launcher's command line, fills the
// process-wide state, shows the main window, reads the installation's
// settings, checks the server and the companies database, builds the
// connection strings, opens the audit logs and then either runs the batch
// mode the command line asks for or goes on interactively: login when the
// installation demands it, the start-up updates, the tax agency's
// catalogues, the company chooser and the pending notices. The settings
// files, connection strings and logs themselves are in MMainConfiguracion.h.
//
// Command line: the text after the program, split on ";" into fields counted
// from 0, with no quoting; an empty command line has no fields.
//   0 user code, 1 user name, 2 company code (0 or less: the chooser)
//   3 "SI" creates company 2, 4 its NIF, 5 its address number (0..255)
//   6 "F" when the invoicing program started the run
// Fields 0..2 are read when there are at least two fields; 3..5 only when
// field 2 names a company; 6 only when there are at least seven. Missing
// trailing fields take their defaults: 2 "0", 3 "NO", 4 "", 5 "0". Batch modes: exactly four fields with "FENBOR" first,
// or nine fields or more with "CalculoArt110", "RentaInmobiliario" or
// "RENTALIBROS" in field 8 (letter case aside).
//
// Failures: a field that is not a number ends the start-up with a stop
// message that names it, as any other unexpected error inside Inicializa
// does (unknown database backend, unreadable settings). A folder with no
// installation, a server that cannot be reached or refuses the login, and a
// missing companies database each have their own message. The stop path then hands
// the desktop back to the launcher: when its process is running nothing
// more is done (its window is its own business), otherwise its program
// "VarnelE.exe" in the base folder is started when it is there.
//
// Work of libraries above this one that the start-up runs (the database
// update, the batch modes, the company chooser, the notices window) is
// reached through enganches(): each library fills its entry at start-up; an
// empty entry is skipped (the shell fills the chooser and the notices window
// with small stand-ins when nothing else did; a batch mode runs
// EjecutaModoLote unless another is installed).
#include "core/common/MMainConfiguracion.h"
#include "core/common/MMainLotes.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::MMain {

// ---- the command line ------------------------------------------------------------

class ErrorLineaComandos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields; none for an empty (or blank) command line.
std::vector<std::string> SeparaLineaComandos(std::string_view linea);

struct ModosLote {
    bool fenbor = false;
    bool calculoArt110 = false;
    bool rentaInmobiliario = false;
    bool rentaLibros = false;
    bool alguno() const { return fenbor || calculoArt110 || rentaInmobiliario || rentaLibros; }
};
ModosLote ModosDeLinea(const std::vector<std::string>& campos);

// What an interactive command line of two fields or more says.
struct CamposInicio {
    std::string codUsuario;
    std::string nomUsuario;
    long codEmpresa = 0;
    bool sinEmpresaInicial = true;
    bool crearEmpresa = false;
    std::string nifNuevaEmpresa;
    int direccionNuevaEmpresa = 0;
    bool desdeFacturacion = false;
};
// ErrorLineaComandos when a field it must read is missing or not a number.
CamposInicio LeeCamposInicio(const std::vector<std::string>& campos);

// ---- start-up ----------------------------------------------------------------------

inline constexpr const char* kMensajeAcceso = "Debe acceder a la aplicación desde el gestor de aplicaciones";
inline constexpr const char* kMensajeSinDatos =
    " No Existe la Carpeta de Datos de Rizovuvovizu. Revise la configuración en el gestor de aplicaciones";
inline constexpr const char* kMensajeSinBaseServidor =
    " No Existe la base de datos de empresas en el servidor. Revise la configuración en el gestor de aplicaciones";
inline constexpr const char* kMensajeConexion =
    " La conexión al servidor no es correcta. Revise la configuración en el gestor de aplicaciones ";
inline constexpr const char* kProgresoConexion = "Abriendo conexión ....";

// What Main does before any window: the process-wide state of a fresh
// start-up from the command line; returns the batch modes it names.
ModosLote PreparaArranque(const std::string& lineaComandos);
// The whole start-up of a batch run (the line names a batch mode): no window,
// no display. EjercicioActual already holds the edition's year.
void MainLote(const std::string& lineaComandos);
bool Inicializa();
bool LeeConfiguracion();
bool RequiereClave();
void RevisaEjercicioInmobiliario();

// ---- handing the desktop back ------------------------------------------------------

inline constexpr const char* kProgramaGestor = "VarnelE.exe";
inline constexpr const char* kProgramaFacturacion = "Fenbor";

enum class Entrega {
    Ninguna,         // no launcher running, and none to start
    Facturacion,     // the invoicing program is running
    GestorAbierto,   // the launcher is running
    GestorIniciado,  // the launcher was started
};
// With `facturacion` (the run came from the invoicing program) the invoicing
// program is looked for first.
Entrega EntregaEscritorio(bool facturacion);
// The launcher's program file: the program folder cut before its first
// "\DAVAV", "\VarnelE.exe".
std::string ProgramaGestor();

// ---- what other parts of the program supply ------------------------------------------

struct Enganches {
    // Start-up database update (companies databases).
    std::function<void()> ActualizaBdInicio;
    // Runs the batch mode the flags select (after the configuration, the
    // connection strings and the logs) and answers Inicializa's result.
    std::function<bool()> ModoLote = EjecutaModoLote;
    // The interactive start-up after the configuration, the connection strings
    // and the logs (the windows layer fills it); empty: the start-up stops there.
    std::function<bool()> ModoInteractivo;
    // Shows the company chooser without waiting (the start-up, and the
    // journal window when it closes).
    std::function<void()> MuestraElegirEmpresa;
    // Shows the notices window modally (mostrar: automatic mode; codEmp the
    // company whose notices it shows, empty for all).
    std::function<void(bool mostrar, const std::string& codEmp)> MuestraAvisos;
    // Opens a company (ComunC.AbrirEmpresa) as the chooser does; empty: the
    // chooser calls ComunC::AbrirEmpresa itself.
    std::function<bool(long codigo, bool sinMensaje)> AbrirEmpresa;
};
Enganches& enganches();

} // namespace kovra::MMain
