#pragma once
// How the help hands a document or a web address to the desktop. Tests
// install their own to see what would be opened without starting programs.
#include <functional>
#include <string>

namespace kovra::ModPdf {

// Answers True when the request was handed over.
using Abridor = std::function<bool(const std::string& ruta)>;
// nullptr restores the desktop's opener (Mutilidades::AbrirFichero).
void PonAbridor(Abridor abridor);
bool AbreDocumento(const std::string& ruta);

} // namespace kovra::ModPdf
