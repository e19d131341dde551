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

} // namespace kovra::ModComGesDoc
