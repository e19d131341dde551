#pragma once
// The company chooser's list, as plain statements: the companies of this
// program that the user may open in the open year, joined to their directory
// entry, with the notes mark, sorted by a column and limited to the recent
// companies when asked. The chooser's grid binds to SentenciaEmpresas and
// lets its filter bar add conditions on top (core/dialogs/ComGrid).
//
// The list never takes text from the user into its SQL: the user code and
// the recent codes are bound values, the sort field comes from a fixed list.
#include "platform/db/SqlText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::companies {

// Fields of the grid's columns, in order: code, name, NIF, subaccount length,
// annual-accounts model, notes mark.
const std::vector<std::string>& CamposElegir();
// Captions of the annual-accounts model ('A', 'P', 'S'; anything else as it
// is); the list shows them in place of the letter.
std::string TipoBalance(const std::string& tipo);

struct OrdenElegir {
    int columna = 0;          // grid column (CamposElegir)
    bool descendente = false;
};

// The chooser's statement on the companies database. `recientes` holds the
// workstation's recent codes as stored ("5,3,1"); with soloRecientes and a
// non-empty list only those codes are listed.
db::SqlText SentenciaEmpresas(const OrdenElegir& orden, bool soloRecientes, const std::string& recientes);

// One row of the list, as the chooser shows it.
struct FilaElegir {
    std::int32_t codigo = 0;
    std::string nombre, cif;
    int nivel = 0;
    std::string tipo, notap;
};
// The rows of SentenciaEmpresas (tests and the command line).
std::vector<FilaElegir> EmpresasElegibles(const OrdenElegir& orden = {}, bool soloRecientes = false,
                                          const std::string& recientes = {});

// The tooltip of a row by its notes mark.
std::string AvisoCnae(const std::string& notap);

// What the chooser's Escape does, first match wins.
enum class PasoEscape { QuitaRecientes, QuitaFiltros, CierraPrograma };
PasoEscape Escape(bool verRecientes, bool hayFiltros);

// What the first activation does with the command line's company.
enum class Arranque { Nada, CreaEmpresa, AbreEmpresa };
Arranque PrimeraActivacion(std::int32_t codEmpresa, bool crearEmpresa, const std::string& nifNuevaEmpresa);

} // namespace kovra::companies
