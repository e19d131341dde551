#include "core/ComunKovUfeInmueblesUi.h"

#include "core/ComunKovUfeMensajes.h"
#include "core/data/ComunKovUfeInmuebles.h"
#include "core/data/Globales.h"
#include "core/dialogs/FElegir.h"

#include <QLineEdit>

namespace ComunKovUfe {
namespace {

AbreVentanaInmuebleFn abreVentana;

void Abre(DatosVentanaInmueble& datos)
{
    if (abreVentana) abreVentana(datos);
}

// The field's Tag holds the reference only once it is known to exist.
std::string ConfirmaReferencia(QLineEdit& control)
{
    const std::string ref = BuscaRefCat(control.text().toStdString());
    control.setProperty("Tag", QString::fromStdString(ref));
    return ref;
}

} // namespace

void setAbreVentanaInmueble(AbreVentanaInmuebleFn abre) { abreVentana = std::move(abre); }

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
    DatosVentanaInmueble datos;
    datos.Gastos = subcuenta.rfind("472", 0) == 0;
    if (datos.Gastos) {
        datos.NomTit = nombre;
        datos.NifTit = nif;
    }
    datos.General = false;
    datos.NifEmpresa = kovra::NifEmpresa;
    datos.RefCat = control.text().toStdString();
    Abre(datos);
    return ConfirmaReferencia(control);
}

void AbreDatosRefCatastral(const std::string& referencia, const std::string& nif, const kovra::db::Date& fecha,
                           const std::string& subcuenta, const std::string& nombre)
{
    if (TieneDatosRefCatastral(referencia, nif)) return;
    DatosVentanaInmueble datos;
    datos.PidePorcen = false;
    if (subcuenta.rfind("472", 0) == 0) {
        datos.Gastos = true;
        datos.NomTit = nombre;
        datos.NifTit = nif;
    } else {
        datos.Gastos = false;
        datos.PidePorcen = !subcuenta.empty();
    }
    datos.FecApte = fecha;
    datos.General = false;
    datos.NifEmpresa = kovra::NifEmpresa;
    datos.RefCat = referencia;
    Abre(datos);
}

} // namespace ComunKovUfe
