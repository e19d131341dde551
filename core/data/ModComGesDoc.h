#pragma once
// ModComGesDoc, the plain part: the recent companies of the workstation and
// moving files into the document-manager folders.
//
// Recent companies: one value per application in the per-user settings of the
// workstation, section "Recientes", under the name of the application letter
// ("C" and any unknown letter "Rizovuvovizu", "O" "UFE", "F" "Facturacion",
// "R" "Renta", "N" "Nomina"): codes separated by "," without blanks, newest
// first, at most five. The settings are an .ini file of the user's own
// configuration folder ($XDG_CONFIG_HOME, or ~/.config, + "/kovra/Recientes.ini");
// a file that cannot be written is not an error of the caller's operation.
//
// Folders are drive-letter paths of the installation (or paths of this
// system); questions and messages go through os::interaction().
#include <filesystem>
#include <optional>
#include <string>

namespace kovra::ModComGesDoc {

std::string LeerEmpresasRecientes(const std::string& aplicacion);
// Puts the company first unless it is already in the list.
void GuardarEmpresaReciente(const std::string& aplicacion, const std::string& empresa);

// The settings file of the recent companies; tests point it elsewhere
// (nothing restores the default).
std::filesystem::path FicheroRecientes();
void setFicheroRecientes(std::optional<std::filesystem::path> fichero);

// Copies (mover False) or moves the file into the target folder, asking before
// it replaces a file of that name and creating the folder when missing. True
// when the file has been placed there.
bool MoverFicheroGesDoc(const std::string& nombre, const std::string& carpetaOrigen, const std::string& carpetaDestino,
                        bool mover);

// The document manager's hand-over text: thirteen fields joined by ";" with
// nothing after the last one and nothing quoted — the document-manager
// folder, the third party's NIF and name, the application's first letter in
// capitals, the company NIF and name, the level, the company code and the
// subaccount trimmed, the year, "S"/"N", the user and the free text. The
// last text is taken and not handed over.
std::string ParametrosGesDoc(const std::string& nif, const std::string& nombre, const std::string& aplicacion,
                             const std::string& nifEmpresa, const std::string& nomEmpresa, int nivel,
                             const std::string& empresa, const std::string& subcuenta, const std::string& ejercicio,
                             const std::string& carpetaGesDoc, bool marca, const std::string& libre,
                             const std::string& usuario, const std::string& ultimo = {});

// The document manager's program: "zrdoc" in the parent of the given folder
// (callers pass the data folder, so it lies in the installation's base folder).
std::filesystem::path ProgramaGesDoc(const std::string& carpeta);

// Starts the document manager with the hand-over text as its one argument
// (an argument vector: no part of a name or NIF becomes a second argument or
// a shell word), without waiting. When the program is missing or cannot
// start the user is told "No tiene la aplicación de gestión de documentos."
// and sent to the distributor's telephone; false then.
bool AbrirGestorDocumental(const std::string& parametros, const std::string& carpeta);

} // namespace kovra::ModComGesDoc
