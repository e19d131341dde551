#include "accounts/window/VentanasCuentas.h"

#include "accounts/window/FrmCambNiv.h"
#include "accounts/window/FrmCompCta.h"
#include "accounts/window/FrmImpSCta.h"
#include "accounts/window/FrmImpSub.h"
#include "accounts/window/FrmMas.h"
#include "accounts/window/FrmSinALucroPlan.h"
#include "accounts/window/FrmIplanTipo.h"
#include "accounts/window/FrmPlan.h"
#include "accounts/window/FrmSubCrea.h"
#include "accounts/window/FrmSubCta.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/shell/Comandos.h"
#include "platform/ui/ModalRunner.h"

namespace kovra::subcuentas {
namespace {

const char* const kComandos[] = {"Frmdiario.mnuplan_Click", "Frmdiario.mnusubcta_Click", "Frmdiario.MnuImpTipo_Click",
                                 "FElegirEmpresa.MnuPlanTipo_Click", "FElegirEmpresa.MnuSubTipo_Click",
                                 "Frmdiario.mnuDirecciones_Click", "FElegirEmpresa.munCambNiv_Click", "Frmdiario.mnuImpSCtas_Click",
                                 "Frmdiario.mnuimpSub_Click", "Frmdiario.mnumas_Click", "FElegirEmpresa.mnuMas_Click"};
const char* const kVentanas[] = {"FrmSubCta", "FrmSubCrea", "FrmPlan", "FrmIplanTipo", "FrmCompCta", "FrmCambNiv", "frmImpSCta", "FrmImpSub", "FrmMas", "FrmFormaMas", "FrmSinALucroPlan"};

} // namespace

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
    Ventanas::Registra("FrmCambNiv", [](Ventanas::Propiedades&) {
        FrmCambNiv f;
        f.Muestra();
    });
    Ventanas::Registra("frmImpSCta", [](Ventanas::Propiedades&) {
        FrmImpSCta f;
        f.Muestra();
    });
    Ventanas::Registra("FrmImpSub", [](Ventanas::Propiedades&) {
        FrmImpSub f;
        f.Muestra();
    });
    Ventanas::Registra("FrmMas", [](Ventanas::Propiedades& p) {
        FrmMas f;
        f.General = p["General"] == "S";
        f.GasIng = p["GasIng"];
        f.DesdePrincipal = p["DesdePrincipal"] == "S";
        f.Muestra();
    });
    Ventanas::Registra("FrmFormaMas", [](Ventanas::Propiedades&) {
        FrmFormaMas f;
        ui::ModalRunner::exec(f);
    });
    // Opened by name only: no menu entry leads to it.
    Ventanas::Registra("FrmSinALucroPlan", [](Ventanas::Propiedades&) {
        FrmSinALucroPlan f;
        f.Muestra();
    });
    Ventanas::Registra("FrmCompCta", [](Ventanas::Propiedades&) {
        FrmCompCta f;
        f.Muestra();
    });
    // The menu entries: the open company's chart and subaccounts and the
    // template import from the journal's menu, the template chart and
    // subaccounts from the company chooser's.
    const auto orden = [](const char* id, const char* menu, const char* texto, const char* ventana,
                          Ventanas::Propiedades propiedades, bool empresa, bool cierre = false) {
        Comandos::Declara(QString::fromLatin1(id), QString::fromUtf8(menu), QString::fromUtf8(texto));
        Comandos::Registra(QString::fromLatin1(id), [ventana, propiedades, empresa, cierre] {
            if (empresa && CadenaConexionEmpresa.empty()) return;
            // Replacing masters of a closed year would change its books.
            if (cierre && ComunC::CompruebaCierre(true)) return;
            Ventanas::Propiedades p = propiedades;
            Ventanas::Muestra(ventana, p);
        });
    };
    orden(kComandos[0], "&Contabilidad", "Plan de Cuentas", "FrmPlan", {{"EsTipo", "N"}}, true);
    orden(kComandos[1], "&Contabilidad", "Subcuentas", "FrmSubCta", {{"EsTipo", "N"}}, true);
    orden(kComandos[2], "&Contabilidad", "Importar Ficheros Tipo", "FrmIplanTipo", {}, true, true);
    orden(kComandos[3], "&Empresas", "Plan Tipo", "FrmPlan", {{"EsTipo", "S"}}, false);
    orden(kComandos[4], "&Empresas", "Subcuentas Tipo", "FrmSubCta", {{"EsTipo", "S"}}, false);
    orden(kComandos[6], "&Empresas", "Cambio &Nivel Subcuentas", "FrmCambNiv", {}, false);
    orden(kComandos[7], "&Contabilidad", "Traspaso Plan y Subcuentas", "frmImpSCta", {}, true);
    orden(kComandos[8], "&Contabilidad", "Importar Subcuentas", "FrmImpSub", {}, true);
    orden(kComandos[9], "&Contabilidad", "Máscaras", "FrmMas", {{"General", "N"}, {"DesdePrincipal", "N"}}, true);
    orden(kComandos[10], "&Empresas", "Másca&ras", "FrmMas", {{"General", "S"}, {"DesdePrincipal", "S"}}, false);
    // The directory's maintenance window with no NIF given: free mode.
    orden(kComandos[5], "&Contabilidad", "Direcciones", "frmDirKov", {{"Minif", ""}}, true);

    // The check of the subaccounts' bank data shows its incidents here.
    ComunC::enganches().MuestraCuentasBancoErroneas = [] {
        FrmCompCta f;
        f.Muestra();
    };
}

void QuitaVentanas()
{
    for (const char* v : kVentanas) Ventanas::Quita(v);
    for (const char* c : kComandos) Comandos::Quita(QString::fromLatin1(c));
    ComunC::enganches().MuestraCuentasBancoErroneas = nullptr;
}

} // namespace kovra::subcuentas
