#pragma once
// Small helpers shared by the ComunC files; not for other modules.
#include "platform/db/Value.h"

#include <string>
#include <string_view>

namespace kovra::ComunC::interno {

// The program's message box through os::interaction() (the program's own box
// in the program, a script in tests, a refusal in batch modes); the default
// title. Answers the button code.
int Mensaje(const std::string& texto, int estilo);

// Trimmed of blanks at both ends.
std::string Recorta(std::string_view texto);

// A number typed or stored as text, as the value a statement binds (a whole
// number or a double); ErrorConversion when it is not a number.
db::Value Numero(const std::string& texto);

// Takes the table's write lock until the caller's transaction scope ends, so
// a check made next cannot be overtaken by another workstation.
void BloqueaTabla(const std::string& cadenaConexion, const std::string& tabla);

// Upper case of ASCII letters.
std::string Mayusculas(std::string texto);

inline constexpr const char* kSaltoLinea = "\r\n";

} // namespace kovra::ComunC::interno
