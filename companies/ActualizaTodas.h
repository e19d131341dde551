#pragma once
// Bringing databases to the installed version outside the opening of a
// company: every company of a range (all updates repeated, the
// company-opening update where that failed, the SII columns), with the list
// of the companies that failed in "c:\zudivir\ErrAct.txt"; and the
// replacement of the common database by a new one shipped with the program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kovra::companies {

// The run over the companies of this program from `desde` to `hasta`; answers
// the codes that failed (no database, or the repeated update failed), in code
// order. A first code above the last processes nothing.
std::vector<std::int32_t> ActualizaRango(std::int32_t desde, std::int32_t hasta);
// The text of ErrAct.txt for the failed codes.
std::string TextoErrores(const std::vector<std::int32_t>& fallidas);
inline constexpr const char* kFicheroErrAct = "c:\\zudivir\\ErrAct.txt";
// The run and its ending: writes ErrAct.txt when something failed (answers
// its path), otherwise tells "Proceso finalizado" (answers an empty path).
std::filesystem::path ActualizaTodas(std::int32_t desde, std::int32_t hasta);

// Replaces the common database by the one in `nueva`, a database file as the
// program ships it. The new data is checked and put in place beside the old
// database first; the old one is replaced in one step only then, so a failure
// at any point leaves the common database as it was. On the embedded backend
// the file is renamed over the old one; on the server its tables are loaded
// into a schema of their own and the two schemas swap names, load and swap in
// one transaction. Answers "" or the reason it was not replaced.
std::string ReemplazaComun(const std::filesystem::path& nueva);

} // namespace kovra::companies
