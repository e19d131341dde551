#pragma once
// IBAN and BIC upkeep of the bank accounts kept in the old Spanish form (a
// bank-and-branch part and an account part that together make the 20-digit
// account code): the subaccounts (mayor: may_banco, may_cta, iban, bic), the
// companies (EmpKovra: Emp_Ban/Emp_Ban2, Iban/Iban2, Bic/Bic2) and the
// co-owners (Comuneros: Com_Ban, Com_Cta, Com_Iban, Com_Bic).
//
// IBANs are computed by Mutilidades::CalculaIban; BICs come from the bank
// table bicbanco of the maker's shared database by the four-digit bank code.
// Rows of EmpKovra and Comuneros are filtered to this application ('C')
// where the routines say so.
//
// Table and column names are the callers' own constants, never user input;
// a name that is not an identifier is refused (std::invalid_argument).
// Values enter the statements as bound parameters. Each routine's writes are
// one transaction; database errors show the unexpected-error window
// (ModSQL) and reach the caller.
#include <string>

namespace ComunKovUfe {

// Computes the IBAN of every row whose bank part begins with a digit, whose
// trimmed bank and account parts make 20 characters and that has no IBAN,
// then fills the BICs (ActualizaBicIban with the application filter).
void GestionaIban(const std::string& tabla, const std::string& campoBanco, const std::string& campoCuenta,
                  const std::string& campoIban, const std::string& campoBic, const std::string& cadenaConexion);

// Sets the BIC of the rows whose IBAN has 24 characters and whose bank part is
// numeric to the BIC of their bank code; rows whose bank has no BIC keep
// theirs. filtroAplicacion limits EmpKovra and Comuneros to 'C'.
void ActualizaBicIban(const std::string& tabla, const std::string& campoBanco, const std::string& campoIban,
                      const std::string& campoBic, const std::string& cadenaConexion, bool filtroAplicacion);

// Lists, in the work table compcc under this workstation's suffix, the
// subaccounts whose BIC is unknown or whose account is incomplete, and shows
// them (the incidents window); with avisarCorrecto and nothing wrong,
// "Cuentas bancarias validadas correctamente".
void ListaCuentasBancoErroneas(bool avisarCorrecto);

// Run when a company opens and after a subaccount import: IBANs of the
// subaccounts that lack one (with the incidents list), then their BICs.
void RevisaIbanSubcuentas();

inline constexpr const char* kBicInexistente = "BIC inexistente. Revise el codigo de banco";
inline constexpr const char* kCuentaIncompleta = "Cuenta bancaria incompleta";

} // namespace ComunKovUfe

namespace kovra::ComunC {
// The 2020 edition's completion when a company opens: the BIC of every
// subaccount from the bank code inside its 24-character IBAN.
void RevisaBicSubcuentas();
} // namespace kovra::ComunC
