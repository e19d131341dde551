#pragma once
// ModSQL: how the program reads and writes its databases.
//
// Every call names its logical database by a connection string (one of the
// process-wide strings of Globales.h, or another of the same form) and runs
// on the data layer's cached connection for it; nothing is held between calls
// except the row sets the caller owns. Statements join the thread's open
// db::TransactionScope, so one logical operation is one transaction.
//
// Values never enter SQL text by hand. Every routine that takes SQL text also
// takes bound parameters ('?' placeholders, db::Params); the literal builders
// (NumSql, CadenaSql, ListaCampoValor) quote, escape and validate what cannot
// be bound. Dates are always bound as dates.
//
// Errors. A database error (db::DbError) in AbreRecordset, EjecutaSql with its
// show-error flag, EjecutaConexion and the routines built on them is shown to
// the user first: every window is hidden and the unexpected-error window shows
// the number, the description and the failing statement and appends them to
// the error log (see ErrorReporter below). When the user goes on, the same
// DbError is rethrown to the caller, which abandons its operation. EjecutaSql
// without the flag and the routines on an open connection rethrow with no
// window. The existence checks answer False (ExisteBaseDatos True) and never
// raise; the drop and add routines answer True/False.
//
// Row sets (db::RowSet) belong to the caller: AbreRecordset fills one,
// CierraRecordset closes it and ignores every error. Cursor types keep the
// recordset numbers: 0 forward-only, 1 keyset, 2 dynamic, 3 static.
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::ModSQL {

using db::Params;
using db::RowSet;
using db::Value;

// ---- how unexpected errors reach the user ------------------------------------

struct ErrorInesperado {
    std::int64_t numero = 0;
    std::string descripcion;
    std::string instruccion; // the statement as the caller wrote it (values are bound, never in it)
};

// The window layer installs an implementation that hides every loaded window
// and shows the unexpected-error window modally (which writes the log line).
// Without one (batch modes, plain tests) the report only appends the log line.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // Hides every loaded window, from the last loaded to the first.
    virtual void hideWindows() = 0;
    // Shows the error and returns when the user chose to go on. Whatever the
    // user chose, the caller's error is raised afterwards.
    virtual void showError(const ErrorInesperado& error) = 0;
};
// nullptr restores the default (log line only). Not owned.
void setErrorReporter(ErrorReporter* reporter);
ErrorReporter& errorReporter();

// The shared error report: hides the windows and shows the error. The caller
// raises the error afterwards.
void ReportaError(std::int64_t numero, const std::string& descripcion, std::string_view instruccion);

// Hides every loaded window (through the installed reporter).
void OcultaFormularios();

// ---- statements and row sets ----------------------------------------------------

// Closes rs when open and opens it on the statement's rows.
void AbreRecordset(RowSet& rs, std::string_view sql, int tipoCursor, const std::string& cadenaConexion,
                   const Params& parametros = {});
// Closes rs; every error is ignored.
void CierraRecordset(RowSet& rs) noexcept;
// Runs one statement; answers the rows it changed. With mostrarError the
// failure is shown before it is raised; without it, it is raised at once.
std::int64_t EjecutaSql(std::string_view sql, const std::string& cadenaConexion, bool mostrarError = true,
                        const Params& parametros = {});

// The same two on a connection the caller holds (a dedicated connection whose
// temporary tables live as long as it). Errors reach the caller, no window.
void AbreRecordsetConexion(RowSet& rs, std::string_view sql, int tipoCursor, db::Connection& conexion,
                           const Params& parametros = {});
std::int64_t EjecutaSqlConexion(std::string_view sql, db::Connection& conexion, const Params& parametros = {});

// A statement that may run for minutes: its time-out is minutos * 60 seconds.
// It joins the caller's transaction like any other statement.
void EjecutaConexion(RowSet& rs, std::string_view sql, const std::string& cadenaConexion, int minutos,
                     const Params& parametros = {});

// ---- row tests ----------------------------------------------------------------------

bool ExistenDatos(std::string_view sql, const std::string& cadenaConexion, const Params& parametros = {});
// The text of the first column of the statement's first row, "" when it
// returns no row; errors as AbreRecordset. The usual "title of this code" read.
std::string PrimerTexto(std::string_view sql, const std::string& cadenaConexion, const Params& parametros = {});
// "SELECT count(columna) as nre from tabla  " + condicion; the condition carries
// its own WHERE and binds its values through parametros.
std::int64_t CuentaRegistros(const std::string& columna, const std::string& tabla,
                             const std::string& cadenaConexion, const std::string& condicion = {},
                             const Params& parametros = {});

// Next free code: MAX(columna) + 1 over the rows that meet the condition, "1"
// when there is none; with castBigint a text column of digits is read as a
// number. maxDigitos (0 = no limit): a longer code tells the user to type the
// code by hand and answers "". `columna` becomes "tabla.columna".
//
// Inside a db::TransactionScope the table is locked for writing before the
// maximum is read, until the scope ends: the caller inserts the row with the
// code in the same scope, so two workstations never draw the same code.
// Errors are shown (database errors in the error window, others in a message)
// and the result is returned as it stood; nothing is raised.
std::string SiguienteCodigo(const std::string& cadenaConexion, const std::string& tabla, std::string& columna,
                            const std::string& condicion, int maxDigitos, bool castBigint,
                            const Params& parametros = {});

// A table (or those columns of it) exists when a trial read runs. No window,
// no error; inside a transaction the trial leaves it usable.
bool ExisteTabla(const std::string& tabla, const std::string& columnas, const std::string& cadenaConexion);
bool ExisteCampo(const std::string& tabla, const std::string& columnas, const std::string& cadenaConexion);
// A logical database of the installation exists. A failed check answers True,
// so that no caller goes on to create one.
bool ExisteBaseDatos(const std::string& nombre, const std::string& cadenaConexion);

// Loads a window from the first row of the statement: `cargaControles` gets the
// row set on that row and the answer is False; with no row the answer is True
// (a new record) and, with `reiniciar`, `valoresDefecto` resets the controls.
// The form-binding layer passes its CargaControlesRecordset / AsignaValoresDefecto.
bool CargaDatos(std::string_view sql, const std::string& cadenaConexion, bool reiniciar,
                const std::function<void(const RowSet&)>& cargaControles,
                const std::function<void()>& valoresDefecto, const Params& parametros = {});

// Moves rs to the first row whose column equals the value (compared as text,
// date or number by the column's type); False when the value is empty or no
// row matches. Errors reach the caller.
bool LocalizaRegistro(RowSet& rs, const std::string& columna, const std::string& valor);

// ---- literal builders ---------------------------------------------------------------

// The SQL numeric literal of a value: null and "" become 0 (also in the
// caller's variable); the first decimal separator becomes '.'. A value that is
// not a number ("12 OR 1=1") raises ErrorConversion and never enters a statement.
std::string NumSql(Value& valor, const std::string& separadorDecimal = ",");
// A text as a quoted SQL literal, apostrophes doubled ('O''Neill').
std::string CadenaSql(std::string_view texto);
// " CASE WHEN expr < '1901-01-01' THEN NULL ELSE expr END ": no date where
// the database holds an empty one.
std::string FechaSql(const std::string& expresion);
// The program's rounding inside a statement (the SQL function kround, null as
// 0): the same cents as ZraRCom::Redondea.
std::string RedondeoSql(const std::string& expresion, int decimales);

// One column of an INSERT (insertar: name and ',' to `nombres`, '?' and ',' to
// `valores`) or an UPDATE ("name = ?," to `valores`); the value is bound in
// `parametros`, by kind: "D" date (ZraRCom::NuloAFecha), "C" text
// (ZraRCom::NuloACadena), "N" number (ErrorConversion when it is not one).
// Any other kind adds the name without a value. Each call leaves a trailing
// comma that the caller removes.
void ListaCampoValor(const std::string& campo, const std::string& tipo, const Value& valor, bool insertar,
                     std::string& valores, std::string& nombres, Params& parametros);

// The column that goes with a table in the parallel comma lists of a control
// bound to several tables; "" when none.
std::string CampoDeTabla(const std::string& tabla, const std::string& listaTablas, const std::string& listaCampos,
                         bool soloPrimero);
// True when the word is the first item of the comma list (case-insensitive).
bool ContieneEnLista(const std::string& palabra, const std::string& lista);

// ---- schema helpers -----------------------------------------------------------------

// Column type codes: 0 text(longitud), 1 tiny integer, 2 small integer,
// 3 integer, 4 double, 5 bit, 6 small date-time, 7 long text, 8 date-time.
// Adds the column (a failure shows the error window) and sets it in every row
// to '' (texts), 0 (numbers) or 1 January 1900 (dates, read as the empty
// date). A NOT NULL column takes that value as its default. True when both
// statements ran.
bool AnadeCampo(const std::string& tabla, const std::string& campo, int tipo, const std::string& cadenaConexion,
                bool admiteNulos, int longitud = 0);
// Changes a number or date column's type and nullability (the 2019 edition
// widens a small-integer column). Text types (codes 0 and 7) are refused: their
// length checks cannot be changed in place. SQLite keeps any number or date in
// such a column already, so there the answer is whether the column exists and
// admits what is asked. No window; True when it ran.
bool ModificaCampo(const std::string& tabla, const std::string& campo, int tipo,
                   const std::string& cadenaConexion, bool admiteNulos, int longitud = 0);
bool BorraCampo(const std::string& tabla, const std::string& campo, const std::string& cadenaConexion);
// True when the table was dropped or did not exist. Never shows anything.
bool BorraTabla(const std::string& tabla, const std::string& cadenaConexion);
bool BorraTablaConexion(const std::string& tabla, db::Connection& conexion);

// ---- text filters (upper-cased; accented letters and Ñ are dropped) -----------

std::string SoloAlfanumerico(const std::string& texto);         // A-Z 0-9
std::string SoloAlfanumericoEspacios(const std::string& texto); // A-Z 0-9 and blanks
std::string SoloDigitos(const std::string& texto);              // 0-9
std::string SoloDigitosLetras(const std::string& texto);        // 0-9 A-Z

// ---- check boxes, lists, formats ----------------------------------------------

// Stored value of a check box: "N" unless ticked (valor 1); ticked, "X" when its
// Tag is "X", otherwise "S".
std::string ValorCheck(int valor, const std::string& tag);
// 1 when the field holds "S" (any case), "X", True (-1) or 1; otherwise 0.
int ValorCheckDesdeCampo(const Value& valor);
// Index of the first entry that matches: with n = 99 the whole text, otherwise
// the first n characters, trimmed, without regard to case. No match: -1 when
// the list is empty or menosUno is set, otherwise 0.
int BuscaEnLista(const std::vector<std::string>& entradas, const std::string& texto, int n, bool menosUno);
// Display format of a field type (row-set type numbers).
std::string FormatoCampo(int tipoCampo);

} // namespace kovra::ModSQL
