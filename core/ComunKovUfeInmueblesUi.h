#pragma once
// The cadastral reference of a rental line or a subaccount: the pick list of
// the references a holder has for the year, the offer to register one that
// does not exist, and the real-estate register opened for a reference that
// has no economic data of the holder. The reference field keeps the typed
// reference in its text and, once it is known to exist in RefCat, the
// reference in its "Tag" property.
#include "platform/db/Value.h"

#include <QString>
#include <functional>
#include <string>

class QLineEdit;

namespace ComunKovUfe {

// What the real-estate register window (frmInmueble) is opened with; after
// the user saves, RefCat holds the registered reference.
struct DatosVentanaInmueble {
    std::string RefCat;
    std::string NifEmpresa;
    bool General = true;
    bool Gastos = false; // the company pays the rent: the holder is NomTit/NifTit
    std::string NomTit;
    std::string NifTit;
    bool PidePorcen = false;
    kovra::db::Date FecApte;
};
// Shows the register window modally; installed by the real-estate register.
// Without it no window opens (the reference stays unregistered).
using AbreVentanaInmuebleFn = std::function<void(DatosVentanaInmueble&)>;
void setAbreVentanaInmueble(AbreVentanaInmuebleFn abre);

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
