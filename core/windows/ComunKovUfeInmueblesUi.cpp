#include "core/windows/ComunKovUfeInmueblesUi.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeInmuebles.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/FElegir.h"

#include <QLineEdit>

namespace ComunKovUfe {
namespace {

using kovra::Ventanas::Bandera;

// Shows the register modally; a program without it tells the user so and the
// reference stays unregistered, as when the window is left without saving.
void Abre(kovra::Ventanas::Propiedades& datos) { kovra::Ventanas::Muestra(kVentanaInmueble, datos); }

// The field's Tag holds the reference only once it is known to exist.
std::string ConfirmaReferencia(QLineEdit& control)
{
    const std::string ref = BuscaRefCat(control.text().toStdString());
    control.setProperty("Tag", QString::fromStdString(ref));
    return ref;
}

} // namespace

std::string EligeRefCatastral(QLineEdit& control, bool crear, const std::string& subcuenta,
                              const std::string& nombre, const std::string& nif)
{
    if (control.text().isEmpty()) {
        FElegir lista;
        lista.sSql = SqlReferenciasTitular(TitularReferencia(subcuenta, nif), lista.Parametros);
        lista.CString = kovra::CadenaConexionEmpreKovra;
        lista.cControl = &control;
        lista.Crear = crear;
        lista.Texto = crear ? "A Crear Referencia:" : "";
        lista.Cabecera = "Selección de Referencia Catastrales";
        lista.mAlinea = "I,I";
        lista.Muestra();
        if (control.text().isEmpty()) return {};
    }
    if (ConfirmaReferencia(control).empty()) return CreaRefCatastral(control, subcuenta, nombre, nif);
    return control.text().toStdString();
}

std::string CreaRefCatastral(QLineEdit& control, const std::string& subcuenta, const std::string& nombre,
                             const std::string& nif)
{
    if (MensajeBox(QStringLiteral("La Referencia ") + control.text() + QStringLiteral(" No Existe\n\n¿ Desea Crearla ?"),
                   36) != 6)
        return {};
    kovra::Ventanas::Propiedades datos;
    const bool gastos = subcuenta.rfind("472", 0) == 0;
    datos["Gastos"] = Bandera(gastos);
    if (gastos) {
        datos["NomTit"] = nombre;
        datos["NifTit"] = nif;
    }
    datos["General"] = Bandera(false);
    datos["NifEmpresa"] = kovra::NifEmpresa;
    datos["RefCat"] = control.text().toStdString();
    Abre(datos);
    return ConfirmaReferencia(control);
}

void AbreDatosRefCatastral(const std::string& referencia, const std::string& nif, const kovra::db::Date& fecha,
                           const std::string& subcuenta, const std::string& nombre)
{
    if (TieneDatosRefCatastral(referencia, nif)) return;
    kovra::Ventanas::Propiedades datos;
    datos["PidePorcen"] = Bandera(false);
    if (subcuenta.rfind("472", 0) == 0) {
        datos["Gastos"] = Bandera(true);
        datos["NomTit"] = nombre;
        datos["NifTit"] = nif;
    } else {
        datos["Gastos"] = Bandera(false);
        datos["PidePorcen"] = Bandera(!subcuenta.empty());
    }
    datos["FecApte"] = kovra::ZraRCom::TextoFecha(fecha);
    datos["General"] = Bandera(false);
    datos["NifEmpresa"] = kovra::NifEmpresa;
    datos["RefCat"] = referencia;
    Abre(datos);
}

} // namespace ComunKovUfe
