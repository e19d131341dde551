#pragma once
// The pick lists of the directory: the engine reads the rows and a chooser
// shows them. The windows layer installs a chooser that shows the generic
// selection window; tests install a scripted one; with none installed (batch
// runs) nothing is ever chosen.
#include "platform/db/Value.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kovra::directorio {

struct ListaSeleccion {
    std::string cabecera;               // heading ("" for none)
    std::vector<std::string> titulos;   // column captions
    std::string alineacion;             // "D,I,..." right, left, per column
    int orden = 0;                      // 1-based column the rows are ordered by (0: the query's order)
    std::vector<std::vector<std::string>> filas;
    // The query the rows came from, for a window that reads them itself.
    std::string sql;
    db::Params parametros;
    std::string cadenaConexion;
};

// The index of the chosen row; nothing when the user left without a choice.
using Selector = std::function<std::optional<std::size_t>(const ListaSeleccion&)>;

// Installs the chooser (an empty one restores the default, which never chooses).
void InstalaSelector(Selector selector);

// Runs the query and lets the user choose a row. The rows are ordered by
// the column `orden` (program text order) before they are shown. A query
// without rows shows "No existen datos en la condición especificada." and
// chooses nothing. The chosen row's texts, or nothing.
std::optional<std::vector<std::string>> Elige(ListaSeleccion lista, const std::string& sql,
                                              const std::string& cadenaConexion, const db::Params& parametros = {});

} // namespace kovra::directorio
