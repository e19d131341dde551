#pragma once
// Listing data as a worksheet (.xlsx), cell by cell with its type: numbers
// stay numbers, dates stay dates (with their pattern), texts stay texts. What
// a listing exports: its heading rows, then every row it read (not only the
// rows a window shows).
//
// The file name comes from a title that a user typed: nombreExportacion()
// keeps only what is safe in a file name and numbers the name when the first
// one is taken by a file that cannot be replaced (open elsewhere).
#include "platform/db/Value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::report {

struct HojaColumna {
    std::string titulo;
    // Pattern of the numbers or dates of the column ("###,##0.00",
    // "dd/mm/yyyy"); empty: numbers plain, dates "dd/mm/yyyy".
    std::string formato;
    double ancho = 0; // characters; 0: as wide as its widest text
};

struct Hoja {
    std::string nombre;                 // the sheet's tab (cut to 31 characters, no []:*?/\)
    std::vector<std::string> cabecera;  // rows above the captions (bold, merged over the columns)
    bool titulosEnMayusculas = false;   // the captions row in capitals
    bool conTitulos = true;             // a row of captions (bold) before the data
    std::vector<HojaColumna> columnas;
    std::vector<std::vector<db::Value>> filas; // a value per column; null leaves the cell empty
};

// Writes the workbook (one sheet). Throws ReportError when the file cannot be
// written; a half-written file is removed.
void escribeHoja(const Hoja& hoja, const std::filesystem::path& fichero);

// The positions in a column list as the listings write it, "0,1,2,10,"
// (every number followed by a comma; blanks and empty items ignored).
// Throws ReportError on anything that is not a number.
std::vector<int> listaColumnas(std::string_view lista);

// A file name for a title in the folder: characters that are not safe in a
// file name (separators, control characters, quotes, *?<>|:) become "_",
// leading dots and blanks go, an empty result is "listado"; then the
// extension. When that file exists and cannot be opened for writing, the
// title followed by 1, 2 ... 255 (always built from the title).
std::filesystem::path nombreExportacion(const std::filesystem::path& carpeta, std::string_view titulo,
                                        std::string_view extension);

namespace detail {
// The spreadsheet's pattern for a value printed with ours; the sheet name of a title.
std::string sheetPattern(const db::Value& v, const std::string& pattern);
std::string sheetName(const std::string& title);
} // namespace detail

} // namespace kovra::report
