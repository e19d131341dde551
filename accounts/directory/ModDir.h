#pragma once
// The routines through which the program chooses a third party of the
// directory, looks up the full name of a NIF, checks a country code and opens
// the typed catalogue lists; and the engine of the directory search window.
//
// The lists are shown through the chooser of Seleccion.h; the catalogue list
// ("PAISES", "SIGLAS", ...) through the window registry ("FelegirXml": Tipo
// in, ValorDev and Tipo out). Search texts enter LIKE patterns as bound
// values with their wildcards escaped, so "50%" looks for "50%".
#include "accounts/directory/ClsDirKovUfe.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kovra::directorio::ModDir {

// The directory pick list for the search text in txt.Text (hidden addresses
// never listed):
//   - text with letters and no blank: the text anywhere in the name, either
//     surname, the NIF or the trade name; ordered by the NIF;
//   - text with letters and blanks: the full name begins with it, or the
//     trade name holds it; ordered by the NIF;
//   - digits: the telephone holds them, or the NIF begins with them; ordered
//     by the full name.
// The chosen NIF (in txt.Text too, its full name in txt.Tag), its address
// number in ndir and its country in pais ("ES" when it has none). Nothing
// chosen: "", ndir "0", pais unchanged.
std::string SeleccionNif(CampoTexto& txt, std::string& ndir, std::string& pais);

// The full name of a NIF (ndir 0: any address; it receives the number read).
std::string DameRazonNif(const std::string& nif, int& ndir);

// A country code typed in txt ("" or "0": the whole list; letters: the
// countries whose name begins with them; digits: no list). The code, with the
// country's name in txt.Tag, or "" after "La Nacionalidad especificada no
// Existe." / "EL País especificado no Existe.".
std::string CompruebaPais(CampoTexto& txt, bool nacionalidad);

// The catalogue list of that kind; the chosen code or "". "EPIGRAFES" gives
// back in tipo the kind of the chosen epigraph.
std::string ElegirListaXml(std::string& tipo);

// The text without its first ".".
std::string QuitaPunto(const std::string& texto);

// A text of digits only counts as a number.
bool EsNumerico(const std::string& texto);

// ---- the search window (frmBusCli) ----
// What Enter in the search box does with its text.
class BusquedaCliente {
public:
    std::string MNif, Mndir, MPais; // the chosen entry; "" when none
    // Runs Enter on the text (the box keeps the returned text). True when an
    // entry was chosen and the window hides.
    bool Intro(std::string& texto);
    // Esc: no entry; the window hides.
    void Escape();
};

// ---- fast lookups for callers that search by a beginning (indexed) ----
struct Encontrado {
    std::string nif;
    int ndir = 0;
    std::string nombre;
    std::string pais;
};
// Visible entries whose first surname or company name begins with the text,
// in that column's order, at most `limite`.
std::vector<Encontrado> BuscaPorInicioNombre(const std::string& inicio, std::size_t limite = 100);
// Visible entries whose NIF begins with the text.
std::vector<Encontrado> BuscaPorNif(const std::string& inicio, std::size_t limite = 100);

} // namespace kovra::directorio::ModDir
