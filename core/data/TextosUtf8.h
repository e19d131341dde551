#pragma once
// Character-wise helpers on the program's UTF-8 texts (fixed-width fields are
// counted in characters, not bytes).
#include <cstddef>
#include <string>
#include <vector>

namespace kovra::utf8 {

// The text cut into characters (each the bytes of one code point; a byte that
// does not start a valid sequence counts as a character of its own).
std::vector<std::string> caracteres(const std::string& texto);
// Number of characters.
std::size_t longitud(const std::string& texto);
// The first n characters.
std::string izquierda(const std::string& texto, std::size_t n);
// Upper case for ASCII and the Latin-1 letters (á → Á, ñ → Ñ, ÿ → Ÿ).
std::string mayusculas(const std::string& texto);

} // namespace kovra::utf8
