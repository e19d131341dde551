#pragma once
// Simple cash entries: a two-line journal entry keyed as one row (date,
// debit account, credit account, amount, centre, description, the cash
// collection mark and the year of the collected invoice). The journal is the
// only record: every entry is written and deleted through the posting object
// (ClsDiario), and a modification deletes and rewrites both lines under the
// same number in one transaction, keeping the entry's notes.
//
// Plain C++: the window FrmCaja (banks/cash/window) is a view over this.
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::cash {

// One simple entry as the panel keys it.
struct ApunteCaja {
    std::int64_t Asiento = 0; // 0 for a new entry
    db::Date Fecha;
    int Ano = 0;              // the year field (split fiscal years)
    std::string Debe;         // debit account
    std::string Haber;        // credit account
    double Importe = 0;
    std::string Centro;
    std::string Descripcion;  // as typed; the suffix is added on save
    std::string Efectivo = "N";
    int EjerEfect = 0;        // year of the collected invoice
};

// One row of the list: the debit line of a simple entry.
struct FilaCaja {
    std::int64_t dia_asien = 0;
    std::int64_t dia_lin = 0;
    db::Date dia_fecha;
    int dia_ano = 0;
    std::string dia_cuent, dia_contra, dia_cen, dia_descr, dia_efect;
    double dia_debe = 0;
    int Dia_EjerEfect = 0;
};

// The open fiscal year as a number.
int EjercicioAbierto();

// The cash field is enabled exactly for a 570 debit against a 43 or 44 credit.
bool CampoEfectivoHabilitado(const std::string& debe, const std::string& haber);

// A year of fewer than four characters completed the way the year field
// does it: 5 gives 2005, 21 gives 2021; longer texts stay as they are.
std::string CompletaAno(const std::string& texto);

// The invoice-year check: empty or 0 becomes the open year; above the open
// year the message is shown, the value becomes the open year and the check
// fails.
bool CompruebaEjerFactura(int& ejerEfect);
inline const char* kMsgEjerFactura = "El ejercicio de la factura no puede ser superior al ejercicio actual.";
inline const char* kMsgImporte = "Debe Introducir un Importe";

// The kind of cash collection the debit account remembers for a new entry
// (may_cobefec of a 570 subaccount, "P" when unset; "N" otherwise).
std::string TipoCobroCuenta(const std::string& subcuenta);

// The list of simple entries of the open year. `columna` is the grid column
// (0..9) whose data orders the list; column 1 orders by date then entry and
// the direction applies to the entry number only.
std::vector<FilaCaja> ListaApuntesCaja(int columna = 1, bool descendente = false);

// Balance (debit minus credit) of an account in the open fiscal year.
double SaldoCuenta(const std::string& cuenta);

// The description suffix of a new entry when the company completes
// descriptions with the third party's name: from the titles as shown
// ("NIF - Name") of the personal accounts among the two, what follows the
// first "-", trimmed, behind one blank; a single blank when neither is
// personal; empty when the setting is off or the entry is modified.
std::string SufijoDescripcion(bool nuevo, const std::string& debe, const std::string& tituloDebe,
                              const std::string& haber, const std::string& tituloHaber);

// Runs the save checks that need no chooser (amount, invoice year, the
// cash-field rule of the save) and corrects the fields as the window does.
// Returns the message of the failing check, empty when every check passes.
std::string PreparaGrabacion(ApunteCaja& a, bool efectivoHabilitado);

// Writes the entry: a new one draws its number, a modification rewrites both
// lines under a.Asiento. One transaction; the entry's notes stay. Returns
// the entry number. Raises the engine's errors (nothing is left written).
std::int64_t GrabaApunteCaja(const ApunteCaja& a, bool nuevo, const std::string& sufijo = {});

// Deletes the whole entry with its notes and what hangs on it.
void BorraApunteCaja(std::int64_t asiento);

} // namespace kovra::cash
