#pragma once
// MMain, configuration: the installation's settings files, the connection
// strings of the shared databases and the two audit logs of the data folder.
// The start-up sequence that calls these routines lives in MMain.h.
//
// Folders (Windows form, no trailing backslash, resolved under the
// installation root only when a file is opened):
//   program folder   "C:\zudivir\DAVAV" by default (os::Installation)
//   base folder      the program folder cut before its last "\DAVAV"
//   data folder      base + "\datos"
//
// Settings files, all in section [Confi] unless said otherwise; a missing
// file or key reads as an empty text:
//   base\IniZra.ini            NomServidor, RutaGesDoc, TelSoporte (support
//                              text), ClaveBorrado (confirmation key of
//                              critical operations), UrlGestor (where the
//                              launcher is downloaded), and the database
//                              section [BaseDatos] (below)
//   <program's parent>\IniZra.ini   BloqueoApli (scrambled)
//   c:\zudivir\IniZra.ini      AutenSql ("S" SQL authentication, anything
//                              else "N"); PalabraClave (the scrambler's key
//                              word, default ModEncrP::kPalabraClavePorDefecto)
//   <data's parent>\kovra.ini  Pedusu (scrambled login requirement)
//   data\colabora.ini          distributor branding: empresa, mail, http,
//                              tel, pkovra
//
// [BaseDatos] of base\IniZra.ini says where the databases live:
//   Motor          "sqlite" (the default: one file per logical database in
//                  the data folder) or "postgresql"
//   Servidor       PostgreSQL: libpq keywords "host=... port=... dbname=...
//                  user=..." (never a password)
//   UsuarioSql     the login used with SQL authentication (default "sa")
//   FicheroClaveSql the file holding that login's password, readable by its
//                  owner only (default base + "\ClaveSql.pwd")
// With SQL authentication the connection takes the login and the password
// file; the password itself is read by the data layer when it connects and
// is never held in a connection string, shown or logged.
//
// Logs: data\KovAccYY.acc and data\KovEntYY.acc (YY the last two characters
// of EjercicioActual), Windows-1252 text, CR LF, appended one line per event
// by one open-append-close, so several workstations can share them.
#include "platform/db/ConnectionString.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovra {

// A setting whose value the program cannot use; the text names the file and
// the key.
class ErrorConfiguracion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace MMain {

inline constexpr const char* kSeccionConfi = "Confi";
inline constexpr const char* kSeccionBaseDatos = "BaseDatos";
inline constexpr const char* kFicheroIniZraFijo = "c:\\zudivir\\IniZra.ini";
inline constexpr const char* kFicheroKovraFijo = "c:\\zudivir\\kovra.ini";
inline constexpr const char* kNombreProducto = "Rizovuvovizu";

// ---- folders and files --------------------------------------------------------

// The program folder up to its last "\DAVAV" (compared in upper case);
// nothing when it has none. "C:\DAVAV" gives "C:".
std::optional<std::string> CarpetaBase(const std::string& carpetaPrograma);
std::string CarpetaDatosDe(const std::string& carpetaBase);
std::string FicheroIniZra(const std::string& carpetaBase);
// "IniZra.ini" in the parent of the program folder (cut at its last "\").
std::string FicheroIniZraBloqueo(const std::string& carpetaPrograma);
// "kovra.ini" in the folder that holds the data folder.
std::string FicheroKovraIni(const std::string& carpetaDatos);
std::string FicheroColabora(const std::string& carpetaDatos);

// ---- where the databases live -------------------------------------------------

struct ConfiguracionBd {
    db::Backend motor = db::Backend::Sqlite;
    std::vector<std::pair<std::string, std::string>> servidor; // PostgreSQL keywords
    std::string usuarioSql = "sa";
    std::string ficheroClaveSql; // Windows form
};

// [BaseDatos] of the given IniZra.ini; ErrorConfiguracion for an unknown
// Motor, a Servidor that is no keyword list or that holds a password.
ConfiguracionBd LeeConfiguracionBd(const std::string& ficheroIniZra);
// "host=a port=5432 dbname='x y'" as libpq writes it; ErrorConfiguracion when
// malformed.
std::vector<std::pair<std::string, std::string>> LeeParametrosServidor(std::string_view texto);
// The same list written back (values quoted when they need it).
std::string TextoParametrosServidor(const std::vector<std::pair<std::string, std::string>>& parametros);

// The installation's database settings for this run (start-up fills them).
ConfiguracionBd& BaseDatosInstalacion();

// ---- what the start-up reads ------------------------------------------------------

struct Configuracion {
    std::string carpetaPrograma;
    std::string carpetaBase;
    std::string carpetaDatos;
    std::string carpetaImpresos;
    std::string servidorSql;      // NomServidor
    std::string rutaGesDoc;       // RutaGesDoc, may be empty
    std::string autenticacionSql; // "S" or "N"
    ConfiguracionBd bd;
};

// Every setting the start-up needs from the files; nothing when the program
// folder has no "\DAVAV". Errors of the files (ErrorIni, ErrorConfiguracion)
// reach the caller.
std::optional<Configuracion> LeeFicherosConfiguracion(const std::string& carpetaPrograma);
// Puts it into the process-wide state: ServidorSql, AutenticacionSql,
// CarpetaPrograma, CarpetaDatos, CarpetaImpresos, CarpetaGesDoc (RutaGesDoc,
// or the data folder when empty) and BaseDatosInstalacion().
void AplicaConfiguracion(const Configuracion& configuracion);

// "S" when AutenSql of the fixed IniZra.ini is exactly "S", otherwise "N".
std::string LeeAutenticacionSql();
// BloqueoApli of the program's parent IniZra.ini restores to "S".
bool AplicacionBloqueada(const std::string& carpetaPrograma);
// Pedusu of the edition's kovra.ini restores to "S".
bool LoginRequerido(const std::string& carpetaDatos);
// Installs the scrambler's key word from PalabraClave of the fixed IniZra.ini
// (the default when empty); ErrorConfiguracion when it is not six letters.
void CargaPalabraClave();

// Sets the confirmation key of critical operations from ClaveBorrado of the
// base IniZra.ini (the data folder's parent); the default stays when it is
// empty. ErrorConfiguracion when it is not five letters.
void CargaClaveConfirmacion();
// The installation's confirmation key as it was loaded (upper case), empty
// until then; the message routines (ComunKovUfe::ClaveConfirmacion) read it.
const std::string& ClaveConfirmacion();
void setClaveConfirmacion(const std::string& clave);
// UrlGestor of the base IniZra.ini, or kDireccionDescargaGestor.
inline constexpr const char* kDireccionDescargaGestor = "https://www.varnel.example/descargas/VarnelE.exe";
std::string DireccionDescargaGestor();

// Whether the companies database is there on the installation's backend.
// Uses the process-wide state; a server that cannot be reached answers False.
bool ExisteBdEmpresas();

// ---- distributor branding ----------------------------------------------------------

// How the main window shows a branding: panel 1 takes `textoPanel`, panel 2
// (the server) is hidden, and the icon is the distributor's own picture
// when `iconoPropio` (distributor "RM83"), otherwise the branding icon.
using MarcaVentana = std::function<void(const std::string& textoPanel, bool iconoPropio)>;

// Reads colabora.ini of the data folder into Colaborador, MailColaborador,
// WebColaborador, TelColaborador and LogoColaborador, and brands the window
// through `marca`. Without the file only TelColaborador is set (the support
// text TelSoporte of the base IniZra.ini) and the window is left as it is.
// True when the file exists.
bool CargaColaborador(const MarcaVentana& marca = {});

// ---- connection strings ------------------------------------------------------------

// The connection string of a logical database of this installation, with
// the given authentication ("S" SQL authentication, anything else the
// integrated one), from BaseDatosInstalacion() and CarpetaDatos.
std::string CadenaConexionBd(std::string_view baseDatos, std::string_view autenticacion);
std::string CadenaConexionBd(std::string_view baseDatos);
// The shared databases' strings of the process-wide state.
void CreaCadenasConexion();

// ---- audit logs --------------------------------------------------------------------

// data\KovAccYY.acc and data\KovEntYY.acc of the given folder and year.
std::string NombreFicheroAccesos(const std::string& carpetaDatos, const std::string& ejercicio);
std::string NombreFicheroEntradas(const std::string& carpetaDatos, const std::string& ejercicio);

// Sets FicheroAccesos and FicheroEntradas and creates each with its heading
// when it does not exist.
void PreparaFicherosLog();
void CreaFicheroAccesos();
void CreaFicheroEntradas();
// One line each; std::system_error when the file has disappeared.
void AnotaAcceso(const std::string& empresa, const std::string& fichero, const std::string& registro,
                 const std::string& accion);
void AnotaEntrada(const std::string& usuario, bool aceptado);

// The lines as the logs hold them (UTF-8, without line end).
std::string LineaAcceso(std::chrono::system_clock::time_point cuando, const std::string& usuario,
                        const std::string& empresa, const std::string& fichero, const std::string& registro,
                        const std::string& accion, const std::string& ejercicio);
std::string LineaEntrada(std::chrono::system_clock::time_point cuando, const std::string& usuario,
                         bool aceptado);

} // namespace MMain
} // namespace kovra
