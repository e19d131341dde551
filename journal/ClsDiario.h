#pragma once
// ClsDiario: the posting object that writes journal lines into the open
// company's table `diario`.
//
// A caller sets the public properties for one line and calls Grabar; the same
// object then serves the next line of the entry, because the entry number
// drawn for the first line stays in Asto.
//
// This is the writer's plain core: it numbers entries, writes the line's
// identity, amounts, text, centre and the links to the entry and the due date
// the line settles. It creates no due dates (a payment-method type is never
// set here), asks no cash-collection question and opens no VAT dialog; the
// full engine adds those on top of the same properties.
//
// Amounts are rounded to the cent with the program's rounding before they are
// stored; the text is cut to 50 characters. A line without a subaccount is
// refused: it would leave an entry that no ledger shows.
//
// Transactions: Grabar runs inside the caller's db::TransactionScope when one
// is open (so a whole entry, or several, is one operation); otherwise drawing
// the entry number and inserting the line are one transaction of their own.
// Inside a scope the journal is locked for writing before the highest entry
// number is read, so two workstations never draw the same number.
//
// Errors: a failing statement shows the unexpected-error window (ModSQL) and
// raises db::DbError to the caller; a refused line raises ErrorDiario.
#include "platform/db/Value.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kovra {

class ErrorDiario : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClsDiario {
public:
    // ---- line properties ----
    std::string CriCP;       // "Z" under the VAT cash criterion
    bool Anadir = true;      // insert (true) or rewrite the line Asto/Lin
    std::int64_t NumAsto = 0;  // entry that originated this line
    std::int64_t EjerAsto = 0; // its fiscal year
    std::int64_t Asto = 0;     // entry number; 0 draws a new one
    std::int64_t Lin = 1;
    int Ano = 0;             // calendar year of the line's date
    db::Date Fecha;
    db::Date FecAnt;
    std::string Subcta;
    std::string Centro;
    double Debe = 0;
    double Haber = 0;
    std::string DesC;
    std::string Efectivo;    // "S" when collected or paid in cash
    std::string CobroEfec;   // cash-collection question: "N" never asks
    std::int64_t NumVen = 0; // due-date set of the line
    std::int64_t NumVencim = 0;  // due date this line settles
    std::string TipoVencim;      // its portfolio
    std::int64_t EjerVencim = 0; // its fiscal year
    std::int64_t PlazoVencim = 0; // its instalment
    std::string Factura;     // invoice number of the entry
    std::string RegCie;      // entry type given by the caller ("A" opening)

    // Writes the line. Arguments as the full engine takes them; this core
    // uses SigEjer, Apertura (the line belongs to the next year) and
    // AnotaApteSigEjer (number drawn in the next year).
    void Grabar(bool DesdeFacturas, bool PedVenci, bool Apertura, bool TraspasoExterno, bool ModifIva, int SigEjer,
                int Cierre, int AnotaApteSigEjer, int FactExcel);

    // The fiscal year the line is written to.
    int EjercicioLinea(bool apertura, int sigEjer) const;
};

} // namespace kovra

namespace kovra::db {
class SchemaRegistry;
}

namespace kovra::journal {
// The journal table `diario` of every company database, with the columns the
// posting core writes and the ones the shared routines read.
void registerSchema(db::SchemaRegistry& registry);
} // namespace kovra::journal
