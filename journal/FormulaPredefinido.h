#pragma once
// The formula language of predefined entries by cells.
//
// A cell formula begins with "=" and refers to cells of the lines already
// keyed by column letter and row number: A account, B VAT base, C debit,
// D credit, E concept, F centre ("=C1", "=(C1+C2)*0.21", "=E1").
//
// - The text after "=" is upper-cased and every "." becomes ",", the decimal
//   comma; a formula may hold at most 254 characters.
// - A letter A-F opens a reference; digits and commas after it are its row
//   (1-255); one of + - * / ) closes it and the cell's value takes its place.
//   Inside an open reference any other character is dropped; outside, every
//   character is copied as it stands.
// - Text mode (account, concept, centre): the substituted text is the result.
// - Numeric mode (amounts, VAT base): innermost parentheses first, then a
//   strict left-to-right computation without precedence ("2+3*4" is 20). A
//   "-" not preceded by a digit is a sign, so "10--3" is 13; characters that
//   are neither digits, commas nor operators are skipped without ending a
//   number ("2 - 3" reads as -23). A division by 0 gives 0 and goes on.
//
// These readings are what the template editor checks cells against, so they
// are kept exactly, odd corners included. Malformed formulas raise
// ErrorPredefinido.
#include "journal/LineaApunte.h"

#include <functional>
#include <string>

namespace kovra::journal::formula {

// The text a cell's value enters a formula with: column 1-6 (A-F), row 1-255.
using ValorCelda = std::function<std::string(int columna, int fila)>;

// An amount as it enters a formula: decimal comma, a leading "-" when
// negative, up to 15 significant digits and never an exponent.
std::string TextoImporte(double v);

// The formula's text with every cell reference replaced by its value;
// `formula` is the field without its leading "=".
std::string Sustituye(const std::string& formula, const ValorCelda& celda);

// A parenthesis-free expression (at most 254 characters, 20 numbers and 19
// operators).
double CalculaExpresion(const std::string& texto);

// A substituted formula in numeric mode: parentheses from the inside out,
// then CalculaExpresion.
double CalculaConParentesis(std::string texto);

// The whole field (with its leading "=") in text or numeric mode.
std::string EvaluaTexto(const std::string& campo, const ValorCelda& celda);
double EvaluaNumero(const std::string& campo, const ValorCelda& celda);

} // namespace kovra::journal::formula
