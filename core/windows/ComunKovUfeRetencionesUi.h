#pragma once
// The withholding controls of the subaccount window, the purchase invoice
// window and the VAT-line dialog: a window with the controls CmbCla (key),
// CmbSubCla (subkey), CmbCla193 (form-193 key), CmbTip193 (form-193 kind of
// perception) and the captions Lblsubcla, Lblcl193, Lbltip193, reached by
// these object names. The checks of rates and keys are in
// core/data/ComunKovUfeRetenciones.h.
#include "platform/db/Value.h"

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace kovra::ui {
class Grid;
}

namespace ComunKovUfe {

// Sets the combos up for the key now chosen in CmbCla; the subkeys are
// refilled only when the key differs from the one the window had before.
void ConfiguraClavesRetencion(QWidget& ventana, const QString& claveAnterior);
// False, after telling the user and moving the focus there, when an enabled
// form-193 key or subkey combo has nothing selected.
bool CompruebaClaveRetencion193(QWidget& ventana);
// Proposes key and subkey of the current row of the purchase lines grid from
// its withholding rate (columns of account, key and subkey as the window
// numbers them) and the invoice's first SII special-regime key.
void ValidaRetencionLinea(const kovra::db::Date& fechaApunte, const kovra::db::Date& fechaExpedicion,
                          kovra::ui::Grid& lineas, double tipo, int columnaCuenta, int columnaClave,
                          int columnaSubclave, const QComboBox& claveRegimen);

// Replaces the loader of the subkey list of a withholding key and form-193
// key; without one (the normal case) ModComKovUfeRen::CargaSubclaves fills it.
using CargaSubclavesFn = std::function<void(QComboBox& lista, const QString& clave, const QString& clave193)>;
void setCargaSubclaves(CargaSubclavesFn carga);

} // namespace ComunKovUfe
