#pragma once
// A grid's rows as a worksheet: every row the grid holds, not only those
// scrolled into view, each cell with its value's type (numbers, dates and
// texts) and its column's number format. Only the columns of the list, by
// position from 0 ("0,1,2,10," as the listings write it), in that order,
// into consecutive sheet columns; without a list every visible column.
#include "platform/report/Hoja.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovra::ui {

class Grid;

report::Hoja hojaDeRejilla(const Grid& grid, const std::vector<int>& columnas = {});

// The grid into a workbook file (report::ReportError when it cannot be
// written, or when a position of the list is not a column of the grid).
void exportaRejilla(const Grid& grid, const std::filesystem::path& fichero, const std::string& listaColumnas = {},
                    const std::vector<std::string>& cabecera = {});

} // namespace kovra::ui
