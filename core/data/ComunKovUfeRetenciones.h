#pragma once
// Withholding key, subkey and rate checks of purchase and sales invoice lines.
//
// The withholding rates changed on 12 July 2015; these routines propose the
// key and subkey of a purchase line from its rate and warn when a rate, key or
// subkey was not in force at the entry's date. A rate matches a listed value
// when both agree at two decimals (the rate is rounded with the program's
// rounding first), so a rate computed as 18.999999 counts as 19 while 19.49
// matches nothing.
//
// Warnings are returned as text, empty when there is nothing to warn; the
// window asks them as a Yes/No question with No as the default and goes on
// only on Yes. Nothing here reads a database or keeps state.
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// What ValidaRetencionLinea writes into the line: the key cell when
// escribeClave (possibly an empty key), the subkey cell when escribeSubclave.
struct PropuestaRetencion {
    bool escribeClave = false;
    std::string clave;
    bool escribeSubclave = false;
    std::string subclave;
};

// Key and subkey proposed for a purchase line from its rate. `cuenta` is the
// line's account (640/649 give key A, others H for the 1 and 2 rates);
// `claveRegimen` the text of the invoice's first SII special-regime key
// (its first two characters "12" mean a lease of business premises).
PropuestaRetencion PropuestaRetencionLinea(const kovra::db::Date& fechaApunte, const kovra::db::Date& fechaExpedicion,
                                           double tipo, const std::string& cuenta, const std::string& claveRegimen);

// Warning on rate, key and subkey of a purchase line.
std::string CompruebaTipoRetencionClave(const kovra::db::Date& fechaApunte, const kovra::db::Date& fechaExpedicion,
                                        double tipo, const std::string& clave, const std::string& subclave);
// Warning on the rate alone of a sales invoice.
std::string CompruebaTipoRetencion(const kovra::db::Date& fechaApunte, const kovra::db::Date& fechaExpedicion,
                                   double tipo);
// Warning when the operation key of the VAT books (8 or R lease, X agricultural
// compensation) disagrees with the withholding key.
std::string AvisoDiscrepanciaClaves(const std::string& claveOperacion, const std::string& claveRetencion);

// The keys whose lines carry a subkey: A, C, E, F, G, H, I, K, L.
bool ClaveConSubclaves(const std::string& clave);
// The rate as the warnings show it: Spanish decimal comma, no trailing zeros.
std::string TextoTipo(double tipo);

} // namespace ComunKovUfe
