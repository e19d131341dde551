#pragma once
// The cadastral reference of a rental line or a subaccount: the pick list of
// the references a holder has for the year, the offer to register one that
// does not exist, and the real-estate register opened for a reference that
// has no economic data of the holder. The reference field keeps the typed
// reference in its text and, once it is known to exist in RefCat, the
// reference in its "Tag" property.
#include "platform/db/Value.h"

#include <string>

class QLineEdit;

namespace ComunKovUfe {

// The real-estate register window is opened by name ("frmInmueble", through
// kovra::Ventanas) with the properties RefCat, NifEmpresa, General, Gastos
// (the company pays the rent: the holder is NomTit/NifTit), NomTit, NifTit
// and, for the economic data of a holder, PidePorcen and FecApte
// ("dd/mm/yyyy"); flags are "S" or "N". After the user saves, RefCat holds
// the registered reference.
inline constexpr const char* kVentanaInmueble = "frmInmueble";

// The chosen or confirmed reference, "" when none.
std::string EligeRefCatastral(QLineEdit& control, bool crear, const std::string& subcuenta,
                              const std::string& nombre, const std::string& nif);
// Offers to register the typed reference; the reference when it exists afterwards.
std::string CreaRefCatastral(QLineEdit& control, const std::string& subcuenta, const std::string& nombre,
                             const std::string& nif);
// Opens the register when the reference has no economic data of the holder for the year.
void AbreDatosRefCatastral(const std::string& referencia, const std::string& nif, const kovra::db::Date& fecha,
                           const std::string& subcuenta, const std::string& nombre);

} // namespace ComunKovUfe
