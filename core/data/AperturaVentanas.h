#pragma once
// Windows of later subsystems that the shared routines open by name (the
// subaccount window "FrmSubCta", the quick creation "FrmSubCrea", the chart
// "FrmPlan", the concepts "Frmconce", the centres "FrmCentros", the payment
// methods "FrmPago", the directory address form "frmDirKov", the extract
// "FrmLextrac" and its mail merge "frmCombinaExtracto").
//
// The routines live below those windows, so they cannot create them: the
// application registers one opener per window name, a function that creates
// the window, sets its public properties from the given values, shows it
// modally and writes back the properties the caller reads afterwards (for
// instance "Minif" of "frmDirKov"). Property values are texts; flags are "S"
// or "N". A window that nobody registered yet is not there: Muestra tells the
// user so and answers False, and the caller goes on as when the user closed
// the window without saving.
#include <functional>
#include <map>
#include <string>

namespace kovra::Ventanas {

using Propiedades = std::map<std::string, std::string>;
using Apertura = std::function<void(Propiedades&)>;

// Names compare without regard to case. Registering a name again replaces
// its opener; an empty opener removes it.
void Registra(const std::string& nombre, Apertura apertura);
void Quita(const std::string& nombre);
bool Registrada(const std::string& nombre);

// Shows the window modally through its opener. When none is registered the
// user is told "La ventana <nombre> no está disponible en este programa."
// and the answer is False.
bool Muestra(const std::string& nombre, Propiedades& propiedades);

// "S" or "N".
inline std::string Bandera(bool valor) { return valor ? "S" : "N"; }

} // namespace kovra::Ventanas
