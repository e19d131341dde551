#pragma once
// The chooser's own processes, plain: the tax-forms restriction of the user,
// the hand-over to the tax-forms program, and the surcharge rates of the VAT
// accounts of every company.
#include <filesystem>
#include <string>

namespace kovra::companies {

// False when the users table has the column accmodelos and the current user
// (not "001") has it non-zero.
bool TieneAccesoModelos();

// The tax-forms program of the year (impre + yy + sql.exe in the tax-forms folder).
std::filesystem::path ProgramaImpresos();
// The per-user setting Rutainter of the tax-forms program (application
// "impre", section "imp"), in the user's configuration folder; tests point
// its file elsewhere (an empty path restores the default).
std::filesystem::path FicheroAjustesImpre();
void setFicheroAjustesImpre(std::filesystem::path fichero);
// The hand-over file "c:\zudivir\Impre.ini".
inline constexpr const char* kFicheroImpre = "c:\\zudivir\\Impre.ini";
// Writes the hand-over and starts the program, not waited for. False (with
// the message) when the program of the year is not installed.
bool AbreImpresos();

// "Crear recargo en Ctas de Iva": asks, then sets may_trec of the 477
// subaccounts with a VAT rate in every company database that exists.
void CreaRecargoIva();

} // namespace kovra::companies
