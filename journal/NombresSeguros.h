#pragma once
// File and folder names made from data (a NIF, a person's name, an e-mail
// address): each becomes one harmless path component, so that no value can
// name another folder or climb out of the one it is meant for.
#include <filesystem>
#include <string>
#include <string_view>

namespace kovra::journal {

// The text as one path component: "/", "\", ":" and the characters that
// other systems refuse in names ("*?\"<>|" and control characters) become
// "_"; blanks and dots at both ends are dropped. "" when nothing is left
// (".", "..", blanks): the caller refuses it.
std::string ComponenteSeguro(std::string_view texto);

// Whether `ruta`, once "." and ".." are resolved, lies inside `raiz` (or is
// it). Links are followed where they exist.
bool DentroDe(const std::filesystem::path& ruta, const std::filesystem::path& raiz);

} // namespace kovra::journal
