#pragma once
// The parts of the account and directory routines that reach windows: the
// launchers of the subaccount window and of the two extract windows (opened
// by name through kovra::Ventanas), the description typed in an open
// subaccount window, the list of withholding subkeys, and the caption of a
// listing's cost-centre range read from its two fields.
#include <string>

class QComboBox;
class QObject;

namespace ComunKovUfe {

// The subaccount window on a code; nothing when it is already open.
void AbreSubcuenta(const std::string& codigo, int tipo);
// The mail merge of marked extract lines.
void AbreCombinaExtracto(bool continuo, const std::string& cuentaInicial);
// The extract listing of an account and year.
void AbreExtracto(const std::string& cuenta, int ejercicio);
// The description field (TDes) of the open subaccount window; "" when none is open.
std::string DameTituloFrmSubCta();

// Caption of the centre range of the listing's first and last centre fields.
std::string TextoActividad(QObject* centroInicial, QObject* centroFinal);

} // namespace ComunKovUfe

namespace kovra::ModComKovUfeRen {

// Empties the list and fills it with the subkeys of the withholding key (and
// key of return 193).
void CargaSubclaves(QComboBox& lista, const std::string& clave, const std::string& clave193);

} // namespace kovra::ModComKovUfeRen
