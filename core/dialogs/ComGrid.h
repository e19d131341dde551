#pragma once
// ComGrid: what every list window does with its grid: the standard look, the
// filter bar and its keys, sort marks in the headers, totals in the footers,
// printing, and the filter conditions that the filter bar's texts become.
//
// A list window holds a Grid and a GridDataSource (its "data control") whose
// record source is the statement in force. Typical use:
//
//     ComGrid::ConfiguraGrid(grid, 0, true, 0, false);
//     datos.setConnectionString(CadenaConexionEmpresa);
//     datos.setRecordSource({"SELECT ven_num, ven_nom AS [Nombre], ven_imp FROM Vencim WHERE ven_eje = ?", {anio}});
//     datos.refresh();
//     connect(&grid, &Grid::filterChange, [&] { ComGrid::AplicaFiltroGrid(grid, datos, datos.recordSource(), false); });
//     connect(&grid, &Grid::keyDown, [&](int& k, auto) { ComGrid::TeclaGrid(k, grid, datos); });
//     connect(&grid, &Grid::rowColChange, [&](int r, int c) { ComGrid::FiltroColumnaGrid(grid, r, c); });
//
// Filter conditions. What the user types never becomes SQL text: each column
// with a filter text gives a typed condition (the column's expression in the
// window's own statement, an operator, the typed value), and only
// Condicion::sql() turns it into text with '?' placeholders and bound values.
// LIKE wildcards typed by the user ('%', '_') are literal characters.
// Statements keep the window's own case; keywords are found without regard to
// case, as whole words outside quoted texts.
//
// Failures: ConfiguraGrid and AplicaFiltroGrid report their own (a message box
// through os::interaction()); AplicaFiltroGrid then clears the filters and
// carries on. SentenciaFiltrada answers an empty statement when it cannot
// compose one. The other routines let a DbError reach the caller.
#include "platform/db/Dialect.h"
#include "platform/db/Value.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"

#include <QColor>
#include <string>
#include <vector>

namespace kovra::ComGrid {

using ui::Grid;
using ui::GridDataSource;
using ui::GridQuery;

// Header text colours of the filter bar.
inline const QColor ColorFiltroActivo(192, 0, 192);
inline const QColor ColorColumnaActual(0, 0, 128);

// ---- the grid ------------------------------------------------------------

// Standard look: style codes 0 to 5 (0 ordinary, 3 directory clean-up, 4
// subsidies); alternate rows tinted when filasAlternas.
void ConfiguraGrid(Grid& grid, int split, bool filasAlternas, int estilo, bool variante);
// Shows the filter bar and puts the user in the filter cell of column 0
// (nothing when there are no rows).
void ActivaGrid(Grid& grid, GridDataSource& datos);
// The grid's keyDown: header colours of the filter bar and F3 (Qt key codes).
void TeclaGrid(int tecla, Grid& grid, GridDataSource& datos);
// The grid's rowColChange.
void FiltroColumnaGrid(Grid& grid, int filaAnterior, int columnaAnterior);
// Re-queries the data source with the filter bar's conditions on top of
// `sentencia` (its present record source). Keeps the previous rows when the
// new filter matches none. Answers the record source in force.
GridQuery AplicaFiltroGrid(Grid& grid, GridDataSource& datos, const GridQuery& sentencia, bool busqueda);
// Binds a data source to a statement on a connection string, the way the
// data layer binds a data control: each step that fails is skipped without a
// message (a statement that fails leaves the grid empty).
void EnlazaAdodc(GridDataSource& datos, const GridQuery& sentencia, const std::string& cadenaConexion,
                 bool cierraAntes);
// Every filter text emptied, the row set's filter cleared, the rows read again.
void QuitaFiltroGrid(Grid& grid, GridDataSource& datos);
// Every filter text emptied and the header colours restored.
void LimpiaFiltrosGrid(Grid& grid);

// ---- sort marks ----------------------------------------------------------

// With cambia: toggles the column's mark (first "A"), clears the others and
// answers "" (ascending) or "Desc". Without: "DESC" when the mark is "D".
std::string OrdenaGrid(int columna, Grid& grid, bool cambia);
std::string DireccionOrden(Grid& grid, int columna);
// Marks the column of a list's initial order as ascending.
void OrdenaGridCampo(Grid& grid, int columna);
void LimpiaTextosColumnas(Grid& grid);

// ---- totals and printing ---------------------------------------------------

// Footer of every column whose number format begins with "#": the total of
// its field over the rows, in that format.
void SumaColumnaGrid(Grid& grid);
// Orientation "V" portrait, anything else landscape (only when the printer is
// set to portrait). Without preview the page set-up window comes first.
void ImprimeGrid(Grid& grid, bool vistaPrevia, const std::string& titulo, const std::string& cabecera,
                 const std::string& orientacion);

// ---- filter conditions -------------------------------------------------------

struct CondicionColumna {
    enum class Operador {
        Empieza,              // text LIKE 'value%'
        TextoEmpieza,         // the value's text LIKE 'value%' (numbers, codes)
        TextoEmpiezaSinCifra, // as TextoEmpieza, and the next character is not 1..9
        MayorIgual,           // >= value
        MismoDia,             // any time of that day
        UnoDe,                // = one of valores
    };
    std::string expresion; // the column's expression in the window's statement
    Operador operador = Operador::Empieza;
    db::Value valor;
    std::vector<db::Value> valores; // UnoDe
    bool operator==(const CondicionColumna&) const = default;
};

struct Condicion {
    std::vector<CondicionColumna> partes; // joined with AND
    bool vacia() const { return partes.empty(); }
    // The condition as SQL with '?' placeholders and its values.
    GridQuery sql(const db::Dialect& dialecto) const;
};

// The dialect of a connection string (SQLite when it cannot be read).
const db::Dialect& DialectoDe(const std::string& cadenaConexion);

// The filtered statement: the statement with its previous filter removed and
// the filter bar's condition added (empty statement on any failure).
GridQuery SentenciaFiltrada(Grid& grid, const GridQuery& sentencia, bool busqueda, const db::Dialect& dialecto);
GridQuery SentenciaFiltrada(Grid& grid, GridDataSource& datos, const GridQuery& sentencia, bool busqueda);

// Typing mode (texts by prefix, amounts from the typed value up, dates by day)
// and search mode (amounts by their leading digits). On a column with value
// items, a text that begins the captions of some items stands for their
// stored values (the user types what the cell shows); any other text is
// taken as it comes. `sentencia` gives the
// columns' expressions (its select list); the grid gives the filter texts and
// the fields' types. Throws std::runtime_error for a filter on a column whose
// field the rows do not have.
Condicion CondicionFiltro(const std::string& sentencia, Grid& grid);
Condicion CondicionBusqueda(const std::string& sentencia, Grid& grid);

// The select list of a statement (throws when it has no FROM).
std::string ListaCampos(const std::string& sentencia);
// The expression that yields the field `campo` in the rest of a select list;
// consumes the list up to the next field.
std::string ExpresionCampo(const std::string& campo, std::string& resto);
int PosicionCampo(const std::vector<std::string>& campos, const std::string& nombre);
std::string QuitaMax(const std::string& expresion);
std::string QuitaPuntos(std::string& texto);
std::string Reemplaza(const std::string& texto, const std::string& buscar, const std::string& reemplazo);
// Texts of the directory lose their commas and apostrophes before they are stored.
std::string QuitaComillasComas(const std::string& texto);
inline std::string DuplicaComillas(const std::string& texto) { return QuitaComillasComas(texto); }

} // namespace kovra::ComGrid
