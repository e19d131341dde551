#pragma once
// The account, cost-centre and payment-method fields of the windows: what the
// user typed becomes a valid code through the selection window, filtered by
// what was typed and by the account prefixes the field accepts; the code's
// description goes to the field's Tag, and a missing subaccount, centre or
// payment method may be created through its window.
//
// Prefix lists are comma lists of account prefixes ("6", "43,44", "4751"); an
// empty list accepts every account. The subaccount lists never offer hidden
// subaccounts, nor 64 accounts other than 649, nor (for withholding lists)
// those marked not to open the withholding window. Typed texts enter the
// statements as bound values; title searches escape the LIKE wildcards.
// Messages go through kovra::os::interaction(). Database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "core/data/ComunKovUfeCuentas.h"

#include <string>

class QObject;

namespace ComunKovUfe {

// The subaccount field of most windows. A number is expanded (43.1) and must
// fit the prefix list; a short number lists the subaccounts beginning so, a
// text those whose title begins so ("430gar": of 430, titled gar...). With
// `siguienteCodigo` no list is shown: the next free subaccount of the typed
// digits is taken. A subaccount that does not exist may be created (`crear`).
// With `cargarDatos` the record is filled (LeeDatosSubcuenta) and a hidden
// subaccount is offered to be shown again; without it the typed code is the
// result whether or not it exists. `ventana` is the calling window's name
// ("frmSubven" lets group-3 accounts through).
std::string EligeSubcuenta(QObject* campo, const std::string& prefijos, bool cargarDatos, bool crear,
                           DatosSubcuenta& datos, bool siguienteCodigo, const std::string& ventana);

// The VAT or withholding subaccount of the invoice screens under a five-digit
// account: with `expandir` a typed number takes the prefix in place of its
// first five digits (12 -> 4770000012 under 47700 at 10 digits).
std::string EligeSubcuentaTitulo(QObject* campo, bool ponTitulo, const std::string& prefijo, bool crear,
                                 bool expandir);

// The subaccounts whose first `longitud` digits are in the comma list; the
// list always opens and offers hidden subaccounts too.
std::string EligeSubcuentaGrupos(QObject* campo, const std::string& prefijos, int longitud);

// A cost centre: a number is padded to three digits (5 -> 005); with
// `comprobar` it must exist or, with `crear`, be created.
std::string EligeCentro(QObject* campo, bool comprobar, bool crear);
std::string PreguntaCrearCentro(QObject* campo);

// A payment method (codes up to 99; of the templates with `esTipo`).
std::string EligeFormaPago(QObject* campo, bool crear, bool esTipo);
std::string PreguntaCrearFormaPago(QObject* campo);

} // namespace ComunKovUfe
