#pragma once
// Form data binding: maintenance windows move values between their controls
// and one table row without copying field by field. Each data control names
// its column (DataField), its table (Tabla) and, for texts, a default
// (ValorDefecto); these routines walk a window's controls and load them from a
// row, reset them for a new record, enable them, or save them with one INSERT
// or UPDATE.
//
// Controls that take part:
//   - the program's data controls (kovra::ui::DataControl: txtLetras2,
//     txtNum2, txtFec2, ZrCheck2), with their own DataField/Tabla/ValorDefecto;
//   - standard text boxes (QLineEdit, QPlainTextEdit), check boxes and combo
//     boxes, whose "DataField", "Tabla" and "Tag" are dynamic properties.
// Parts of other controls (the line edit of a combo box, a grid's filter
// cells) never take part.
//
// Scope: a control takes part when its immediate parent's object name equals
// the scope name, or when the window's own name does (names compared without
// regard to case): the window's name covers every control, a frame's name the
// controls placed directly in it.
//
// Combo boxes take the code of an entry from its text by their Tag: a number
// n, the first n characters (99, the whole text); "T", the whole text; n
// followed by "N" (2N), as n, and an empty column selects the entry whose
// first n characters are blank; anything else, the first character. Check
// boxes store "S"/"N" when their Tag is "S", otherwise 1/0.
//
// Saving binds every value (texts, numbers, dates) as a parameter; the empty
// date is stored as the program's empty date. An UPDATE needs a condition:
// one without it is refused, never run over the whole table.
//
// Nothing here traps errors: a missing column, a value that is no date or
// number, or a failing statement reach the caller (the statement after the
// unexpected-error window).
#include "core/data/CondicionSql.h"
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace kovra::ui {
class Grid;
class GridDataSource;
} // namespace kovra::ui

namespace ComunKovUfe {

// A column saved besides the controls: kind "C" text, "N" number, "D" date.
struct CampoExtra {
    std::string campo;
    std::string tipo;
    kovra::db::Value valor;
};

// Loads the controls in scope from the row set's current row. With a table,
// a control bound to several tables loads only when that table is the first
// of its list; standard text boxes are skipped.
void CargaControlesRecordset(QWidget& ventana, const kovra::db::RowSet& rs, const std::string& ambito,
                             const std::string& tabla = {});

// Empties the controls in scope for a new record (unless mantenerValores),
// gives text fields their ValorDefecto, leaves combo boxes without selection
// and enables or disables them. With a table, only the program's data
// controls whose first table is that one.
void AsignaValoresDefecto(QWidget& ventana, const std::string& ambito, bool habilitado, bool mantenerValores,
                          const std::string& tabla = {});

// Enables or disables every data control in scope (bound or not) except the
// standard check box; values are not touched.
void LimpiaControles(QWidget& ventana, const std::string& ambito, bool habilitado);

// Saves the controls in scope (then the extra columns, entries 1 up; entry 0
// is not used, at most 254) as an INSERT (nuevo) or an UPDATE of the rows the
// condition selects. porTabla: only the program's data controls with a column
// for `tabla`. Throws std::invalid_argument for an UPDATE without condition,
// std::overflow_error for more than 254 extra columns.
void GrabaControles(QWidget& ventana, const std::string& ambito, bool nuevo, const std::string& tabla,
                    const std::vector<CampoExtra>& extras, const kovra::CondicionSql& condicion,
                    const std::string& cadenaConexion, bool porTabla);

// The statement GrabaControles would run (for tests and logs).
kovra::CondicionSql SentenciaGrabacion(QWidget& ventana, const std::string& ambito, bool nuevo,
                                       const std::string& tabla, const std::vector<CampoExtra>& extras,
                                       const kovra::CondicionSql& condicion, bool porTabla);

// True (after the message, the focus on the control) when the control is
// empty: kind "S" a blank text, "D" the empty date, anything else 0.
bool CompruebaVacio(QWidget* control, const std::string& tipo, const QString& mensaje);

// False (after the message, the focus on `hasta`) when the range runs
// backwards; equal ends are a valid range. Number fields compare their
// values, date fields and texts holding a date their dates, other texts the
// number they start with.
bool CompruebaDesdeHasta(QWidget* desde, QWidget* hasta, const QString& etiqueta, bool numerico);

// Moves the data source to the first row whose campo1 equals valor1; from
// there to the next whose campo2 equals valor2, and likewise for campo3; to
// the last row when a search runs past the end.
void PosicionaRegistro(kovra::ui::GridDataSource& datos, const std::string& campo1, const std::string& campo2,
                       const kovra::db::Value& valor1, const kovra::db::Value& valor2,
                       const std::string& campo3 = {}, const kovra::db::Value& valor3 = {});

// The rows an unbound grid holds.
bool EsArrayVacio(const kovra::ui::Grid& grid);
void VaciaArray(kovra::ui::Grid& grid);

bool ExisteCampoRecordset(const std::string& campo, const kovra::db::RowSet& rs);

// "yyyy/mm/dd".
std::string FechaAnsi(const kovra::db::Date& fecha);

} // namespace ComunKovUfe
