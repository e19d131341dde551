#pragma once
// ModEncrP: the reversible text scrambler of the family's programs, and two
// small questions about the workstation and the branding.
//
// The scrambler keeps values that the launcher sets (the login requirement,
// the application lock) from being read or edited by hand in the .ini files.
// It is no protection against anyone who knows the rule, and it is a format
// shared with the other programs: each character, taken as its Windows-1252
// byte, is shifted by the code of one letter of a six-letter key word, the
// first character by the key's second letter, the sixth by its first, and so
// on; carriage returns and line feeds are copied as they are, though the key
// position still moves over them. Sums and differences wrap at 256.
//
// Texts are UTF-8 in the program: Encripta's result is the text whose
// Windows-1252 bytes (as the .ini layer writes them) are the scrambled bytes,
// and Desencripta takes such a text back. A character that Windows-1252
// cannot hold scrambles as '?', the byte the other programs of the family
// read for it.
//
// The key word is a setting of the installation: every program of the family
// must use the same one. The start-up installs it with PonPalabraClave; until
// then the default applies.
#include <string>
#include <string_view>

namespace kovra {
namespace ModEncrP {

inline constexpr std::string_view kPalabraClavePorDefecto = "Tesela";

// Six ASCII letters; anything else throws std::invalid_argument and leaves
// the key word in force.
void PonPalabraClave(const std::string& palabra);
std::string PalabraClave();

std::string Encripta(const std::string& texto);
// Restores every text Encripta scrambled, except where a scrambled character
// came out as a line feed or carriage return (those are copied back as they are).
std::string Desencripta(const std::string& texto);

// With `usuario` the name of the user running the program, otherwise the
// computer's name; empty when the system cannot tell.
std::string NombreEquipo(bool usuario);

// True when a distributor's branding is active: a distributor name that is
// not the maker's own ("VARNEL", in any letter case).
bool EsColaborador(const std::string& colaborador);
// The same for the branding of this run (Colaborador, read at start-up).
bool EsColaborador();

} // namespace ModEncrP
} // namespace kovra
