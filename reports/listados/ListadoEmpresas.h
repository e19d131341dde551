#pragma once
// The company listing: the companies of this program within a range of
// codes, all, active or dropped in the open year, with the columns the user
// picked from the catalogue empreKovra.ini (Catalogo.h) in the order they
// were ticked.
//
// As the customers and suppliers listing, the statement is composed here
// with its values bound and read straight: nothing is written per run, so
// two workstations listing at once do not disturb each other.
//
// Fields of the catalogue with a meaning of their own (compared in capitals):
//   NOMBRE          the directory entry's full name, 60 characters
//   EMP_ALTA/BAJA   the date as dd/mm/yyyy, blank when empty, 10 characters
//   EMP_TIP300/349  four columns of 5: the period kind of forms 303 and 349
//                   in each quarter of the open year
//   EMP_EPIGRAFES   the tax headings of the year's activities, 50 characters
//   CRICP           the greatest cash-criterion flag of those activities, 4
//   EMP_CNAE        the principal activity code, 4
//   NOTAS           the company's note: no column of the fixed-width line,
//                   printed under it
// Any other field is a column of the company row (empkovra), its fiscal-year
// row (ejerkovra) or its directory entry (dirkov), at its catalogue width.
#include "platform/db/Value.h"
#include "platform/report/Hoja.h"
#include "platform/report/Report.h"
#include "reports/listados/Catalogo.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::listados {

inline constexpr const char* kTituloEmpresas = "LISTADO DE EMPRESAS";

struct CriteriosEmpresas {
    std::int64_t inicial = 1, final_ = 9999;
    // '1' every company, '2' those active in the open year, '3' those
    // dropped before it.
    char bajas = '1';
    std::string titulo = kTituloEmpresas;
    std::size_t ordenacion = 0; // position in the pick's order (SeleccionColumnas::orden)
    std::int64_t ejercicio = 0; // the open year
};

// A catalogue field that is neither special nor a plain column name.
struct CampoNoValido : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One column of the result, in the order of the pick.
struct ColumnaEmpresas {
    std::string titulo; // its spreadsheet heading ("1T303" ... for the quarters)
    int ancho = 0;      // width in the fixed-width line
    bool derecha = false;
    bool nota = false;  // the note: not part of the fixed-width line
};

struct ListadoEmpresas {
    std::vector<ColumnaEmpresas> columnas;
    // One value per column; dates as dates (null when empty), the rest as read.
    std::vector<std::vector<db::Value>> filas;
    std::string cabecera; // the captions line of the fixed-width listing
    bool conNotas = false;

    // One fixed-width line per row and, beside it, the row's note.
    std::vector<std::string> lineas() const;
    std::vector<std::string> notas() const;
};

// Reads the listing on the companies connection. Throws db::DbError, or
// CampoNoValido for a catalogue field that cannot be a column.
ListadoEmpresas LeeListadoEmpresas(const std::string& cadenaConexion, const SeleccionColumnas& seleccion,
                                   const CriteriosEmpresas& criterios);

// The printed report: the layout (LEmpKovS18) fed with the lines (Resul) and
// notes (Notas), and the formulas fecha (today), titulo and cabecera.
report::Report InformeEmpresas(const std::filesystem::path& layout, const ListadoEmpresas& listado,
                               const std::string& titulo, const db::Date& hoy);

// The spreadsheet: row 1 the headings, one cell per column (the quarters'
// columns "1T303" to "4T303", "1T349" to "4T349"); the data from row 2.
report::Hoja HojaEmpresas(const ListadoEmpresas& listado, const std::string& titulo);

} // namespace kovra::listados
