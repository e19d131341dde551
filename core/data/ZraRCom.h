#pragma once
// ZraRCom: the small conversions every part of the program applies to values
// read from the database or typed by the user.
//
// Policies that hold across the module:
// - Null-safe readers never fail on a null: NuloACadena gives "", NuloACero 0,
//   NuloAFecha the empty date. A value that is not null but cannot be converted
//   (a text that is no date, a text that is no number in arithmetic) raises
//   ErrorConversion to the caller; nothing here traps errors.
// - The empty date is serial 0 (30/12/1899 00:00:00). 31/12/1899, the text
//   "0:00:00", the empty text and every date up to the year 1900 read as empty.
// - Amounts are doubles rounded with Redondea, the program's one rounding
//   (os::roundHalfAway: half away from zero, reading 1.005 as the decimal it
//   stands for). ModSQL::RedondeoSql computes the same inside a statement.
// - Dynamic arrays grown by AnadeElemento start at index 1; index 0 stays empty.
// - Texts are UTF-8. Positions returned by the text routines count bytes from 1,
//   so they can be used with std::string::substr (pos - 1).
// - The window routines (PosicionFormulario, ColocaFormulario) need widgets and
//   live in core/dialogs/ZraRComVentanas.h.
#include "platform/db/Value.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace kovra {

// A value that cannot take the type an operation needs ("type mismatch",
// error 13 of the program's error numbers).
class ErrorConversion : public std::runtime_error {
public:
    explicit ErrorConversion(const std::string& what) : std::runtime_error(what) {}
    static constexpr long numero = 13;
};

namespace ZraRCom {

using Value = db::Value;
using Date = db::Date;

// ---- null-safe readers -------------------------------------------------

// "" for null; otherwise the value's text (numbers with '.', dates day-first;
// a date on 30/12/1899 prints its time only, so the empty date is "0:00:00").
std::string NuloACadena(const Value& valor);
// The value itself when it is not null and its text is not empty; else 0.
Value NuloACero(const Value& valor);
// The value as a date, or the empty date under the rules above.
Date NuloAFecha(const Value& valor);

// The empty date (serial 0) and the test callers use after NuloAFecha.
inline Date FechaVacia() { return Date::emptyDate(); }
inline bool EsFechaVacia(const Date& d) { return d.year <= 1900; }
// The text a date shows: "dd/mm/yyyy", with " h:mm:ss" when it has a time; a
// date on 30/12/1899 shows only its time ("0:00:00" for the empty date).
std::string TextoFecha(const Date& d);

// Numeric value of a field: numbers as they are, dates as their serial,
// texts read as numbers (',' or '.' as decimal point); null and a text that is
// no number raise ErrorConversion.
double ValorNumerico(const Value& valor);

// ---- rounding -----------------------------------------------------------

// Half away from zero at d decimals (0..255; os::roundHalfAway, the one
// rounding of the program: 1.005 -> 1.01, -2.345 -> -2.35). Null gives null.
Value Redondea(const Value& valor, int decimales);
double Redondea(double valor, int decimales);
// Int(v * 10^d + 0.0000001) / 10^d, no sign handling (-1.001 gives -1.01).
Value Trunca(const Value& valor, int decimales);
double Trunca(double valor, int decimales);
// Two amounts are equal when their cents are.
inline bool MismosCentimos(double a, double b) { return Redondea(a, 2) == Redondea(b, 2); }

// ---- dates ---------------------------------------------------------------

Date FinDeMes(const Date& fecha);
Date PrimerDiaMes(const Date& fecha);
int TrimestreDeFecha(const Date& fecha);
// First or last day of a period: a month with the monthly flag, the three
// periods of form "202", otherwise a quarter. Unknown periods give the empty date.
Date FechaPeriodo(int periodo, int anio, bool primerDia, const std::string& modelo, bool mensual);

// ---- dynamic arrays (index 0 stays empty) ---------------------------------

using ArrayVariant = std::vector<Value>;

template <class T> void AnadeElemento(std::vector<T>& array, std::type_identity_t<T> valor)
{
    if (array.empty()) array.resize(1);
    array.push_back(std::move(valor));
}

// Equality as the program compares two field values: numbers (and dates) by
// value, texts exactly; null equals nothing.
bool ValoresIguales(const Value& a, const Value& b);

template <class T> int PosicionEnArray(const std::vector<T>& array, const std::type_identity_t<T>& valor)
{
    for (std::size_t i = 1; i < array.size(); ++i) {
        bool igual;
        if constexpr (std::is_same_v<T, Value>)
            igual = ValoresIguales(array[i], valor);
        else
            igual = array[i] == valor;
        if (igual) return static_cast<int>(i);
    }
    return 0;
}

// Upper bound; -1 for an array without elements.
template <class T> int LimiteArray(const std::vector<T>& array) { return static_cast<int>(array.size()) - 1; }

// ---- texts ----------------------------------------------------------------

// Byte position (from 1) of the last occurrence; 0 when absent or empty.
int UltimaPosicion(const std::string& texto, const std::string& buscar);
// The text without any character (code point) that occurs in `quitar`.
std::string QuitaCaracteres(const std::string& texto, const std::string& quitar);
// Drops ". - /" and blanks, then keeps only ASCII 48..122; the argument keeps
// that cleaned text. With a width, the result is left-filled with zeros to
// exactly that width (a longer code loses its first characters).
std::string LimpiaCodigo(std::string& codigo, int ancho);

// Whole text file, read as Windows-1252 and returned as UTF-8. A missing or
// unreadable file raises std::system_error naming it.
std::string LeeFicheroTexto(const std::filesystem::path& fichero);

// Installs a stored procedure of the common database. Procedures are functions
// of the data layer registered under their names, so installing keeps only the
// calling order: when the name is not registered the user is told that its
// script is missing and the answer is False; otherwise the answer is whether
// the procedure exists for that connection.
bool CreaProcedimientoComun(const std::string& nombre, const std::string& cadenaConexion);

// ---- filing-file fields (used by the 2019 edition's form 200) ---------------

// Trimmed text with every run of blanks reduced to one; the argument keeps it.
std::string QuitaEspaciosDobles(Value& valor);
// One fixed-width field: "C" text, "N" signed whole number, "S" unsigned whole
// number, "D" amount, "I" amount with its own sign position, "F" identifier;
// any other type gives "". A number that does not fit its positions, or a
// value that is no number in a number field, raises ErrorConversion.
// "C" and "D"/"I" store the cleaned or rounded value back into the argument.
std::string FormateaCampoFichero(Value& valor, const std::string& tipo, int longitud, int enteros,
                                 int decimales);

} // namespace ZraRCom
} // namespace kovra
