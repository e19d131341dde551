#pragma once
// The outside document manager: the ";"-separated hand-over text it reads and
// its start. The program is the installation setting [Confi] ProgramaGesDoc
// of IniZra.ini (a path, or a name taken from the given folder); without the
// setting, "GesDoc" in that folder. It is started with an argument vector
// whose only argument is the hand-over text, so no part of a name or NIF can
// become a second argument or a shell word.
#include <string>

namespace kovra::ModComGesDoc {

// The folder; the third party's NIF and name; the first letter of the
// application in capitals; the company NIF and name; the kind; the company
// code and the subaccount trimmed; the fiscal year; "S"/"N"; the user code;
// the first extra text — joined with ";" (the last text is not handed over).
std::string ParametrosGesDoc(const std::string& nif, const std::string& nombre, const std::string& aplicacion,
                             const std::string& nifEmpresa, const std::string& nomEmpresa, int tipo,
                             const std::string& empresa, const std::string& subcuenta, const std::string& ejercicio,
                             const std::string& carpetaGesDoc, bool marca, const std::string& extra,
                             const std::string& usuario, const std::string& extra2);

// The program the setting names for `carpeta`, as a path of this system.
std::string ProgramaGesDoc(const std::string& carpeta);

// Starts the document manager with the hand-over text, not waited for. When
// the program is missing the user is told "No tiene la aplicación de gestión
// de documentos." / "Póngase en contacto con su distribuidor. " and the
// answer is False.
bool AbrirGestorDocumental(const std::string& parametros, const std::string& carpeta);

} // namespace kovra::ModComGesDoc
