#pragma once
// Reading spreadsheet workbooks that other programs hand over: .xlsx (the
// zip of XML parts, through libzip and pugixml) and .xls (the binary format
// of the older spreadsheets, through libfreexl). Every sheet is read whole,
// by name; cells come as numbers, texts or dates, never as formulas (the
// value the writing program stored is what is read).
//
// Dates: a workbook keeps a date as a day number whose cell style carries a
// date pattern. Such a cell reads as a number with `fecha` set; `numero` is
// then the serial day of the 1900 date system (db::Date::fromSerial takes it).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::os {

class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CeldaLibro {
    enum class Tipo { Vacia, Numero, Texto } tipo = Tipo::Vacia;
    double numero = 0;
    std::string texto;   // UTF-8
    bool fecha = false;  // a number shown through a date pattern
    std::string formato; // .xlsx: the number pattern of its style ("" for General)
    bool negrita = false; // .xlsx: the font of its style is bold
};

struct HojaLibro {
    std::string nombre;
    std::vector<std::vector<CeldaLibro>> filas; // by row, then column, from A1
    // Cells outside what the sheet holds read as empty (0-based row and column).
    const CeldaLibro& celda(std::size_t fila, std::size_t col) const;
};

struct Libro {
    std::vector<HojaLibro> hojas; // in the workbook's order
    // The sheet of that name, compared without regard to letter case as the
    // spreadsheet programs do; nullptr when there is none.
    const HojaLibro* hoja(std::string_view nombre) const;
};

// Reads the workbook; the kind is told by the file's first bytes (a zip is
// .xlsx, a compound document .xls), not by its extension. WorkbookError when
// the file is missing, of another kind or damaged.
Libro leeLibro(const std::filesystem::path& fichero);

// True for the built-in or written number patterns that show a date or time.
bool esPatronFecha(unsigned idFormato, std::string_view patron);

} // namespace kovra::os
