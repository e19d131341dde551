#pragma once
// ComunC, entry-screen masks: which accounts the company's invoice screens
// treat as customers, suppliers, counterparts and treasury, and whether an
// entry of the journal has the line layout the invoice screens post (so that
// it may be opened in one of them) or must be edited in the journal.
//
// The masks are rows of MascarasKovra2019 (companies database): a company's
// own rows of a screen ("I" sales, "G" purchases) when it has any, otherwise
// the general set of company 0. The role letter (Tip) is compared with its
// case: "c" customers, "C" counterparts. Account lists are comma lists of
// prefixes.
//
// Journal reads are of the open company and year (CadenaConexionEmpresa,
// EjercicioActual). Nothing here traps errors: database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include <string>

namespace kovra::ComunC {

// True when the account is a customer account of the income masks (ingreso
// becomes True) or a supplier account of the expense masks (ingreso becomes
// False); otherwise False and ingreso is left alone.
bool EsCuentaClienteProveedor(const std::string& cuenta, bool& ingreso);

// The account matches an element of the list: the shorter of the two is the
// beginning of the other, case counting, elements as they stand (not
// trimmed). A text after the last comma counts only when it is not empty; an
// empty element elsewhere, or an empty list, matches every account.
bool CuentaEnMascara(const std::string& cuenta, const std::string& lista);

// True when the entry of the year does NOT have the layout of an invoice of
// that side (ingreso: sales). Every line of the entry, numbered consecutively
// from its first, must be taken by the roles in order: customer or supplier,
// counterparts, disbursements, VAT (with counterpart VAT and withholding
// lines), then the non-deductible expense account (purchases) and an even
// number of collection or payment plus treasury lines, or treasury lines.
bool SinFormatoFactura(bool ingreso, long asiento);

// Lines of the entry from `linea` on that belong to the role and the roles that
// may follow it (roles: cli, clicob, pro, propag, contra, sup, iva, ivacon,
// ret, gnoded, ban).
int LineasRolMascara(const std::string& pantalla, const std::string& rol, long asiento, long linea);

long NumeroLineasAsiento(long asiento);
// Lowest line number of the entry; 0 when it has none.
long PrimeraLineaAsiento(long asiento);

// The account proposed for non-deductible expenses in the company's purchase
// settings (Configuracion, kind 'G'); "555" when none.
std::string CuentaGastoConfiguracion();

} // namespace kovra::ComunC
