#pragma once
// Settings of the electronic-invoice import: the accounts, keys, centre and
// mark that an invoice file cannot give, one row per company in
// ConfImpFacturaE of the companies database (application 'C').
//
// Reading fills the defaults into empty fields: the four accounts widened to
// the subaccount length, centre "001". Values are bound and not validated.
// A failing statement shows the unexpected-error window and reaches the caller.
#include <cstdint>
#include <string>

namespace ComunKovUfe {

struct ConfFacturaE {
    std::string Gtos;      // expense account of received invoices
    std::string TasasSop;  // fees account of received invoices
    std::string RetSop;    // withholding account of received invoices
    std::string ClaRet;    // withholding key of form 190
    std::string SubClaRet; // its subkey
    std::string Ingresos;  // income account of issued invoices
    std::string TasasRep;  // fees account of issued invoices
    std::string RetRep;    // withholding account of issued invoices
    std::string Marca;     // mark of the posted entries, A to Z
    std::string Centro;    // cost centre
};

// Reads the company's row into `conf` (a company without one keeps what the
// record held) and fills the defaults of the empty fields.
void LeeConfFacturaE(std::int32_t empresa, ConfFacturaE& conf, int nivelSubcuenta);
// Inserts or updates the company's row.
void GrabaConfFacturaE(std::int32_t empresa, const ConfFacturaE& conf);

} // namespace ComunKovUfe
