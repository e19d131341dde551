#include "accounts/window/VentanasCuentas.h"

#include "accounts/window/FrmCompCta.h"
#include "accounts/window/FrmIplanTipo.h"
#include "accounts/window/FrmPlan.h"
#include "accounts/window/FrmSubCrea.h"
#include "accounts/window/FrmSubCta.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEnganches.h"

namespace kovra::subcuentas {

void InstalaVentanas()
{
    Ventanas::Registra("FrmSubCta", [](Ventanas::Propiedades& p) {
        FrmSubCta f;
        f.MiSubCta = p["MiSubCta"];
        f.EsTipo = p["EsTipo"] == "S";
        f.Muestra();
    });
    Ventanas::Registra("FrmSubCrea", [](Ventanas::Propiedades& p) {
        FrmSubCrea f;
        f.Tcta = p["Tcta"];
        f.Muestra();
    });
    Ventanas::Registra("FrmPlan", [](Ventanas::Propiedades& p) {
        FrmPlan f;
        f.EsTipo = p["EsTipo"] == "S";
        f.TxtPlan = p["TxtPlan"];
        f.Muestra();
    });
    Ventanas::Registra("FrmIplanTipo", [](Ventanas::Propiedades&) {
        FrmIplanTipo f;
        f.Muestra();
    });
    Ventanas::Registra("FrmCompCta", [](Ventanas::Propiedades&) {
        FrmCompCta f;
        f.Muestra();
    });
    // The check of the subaccounts' bank data shows its incidents here.
    ComunC::enganches().MuestraCuentasBancoErroneas = [] {
        FrmCompCta f;
        f.Muestra();
    };
}

} // namespace kovra::subcuentas
