#pragma once
// Elegir: one way for every window to let the user type or pick the code of
// a master (a company, a subaccount, an account of the chart, a standard
// entry text, a predefined entry, a sales imputation plan) in one of its
// entry fields.
//
// Each operation takes the caller's field (anything with a text and a "Tag"
// property, see FElegir.h), reads what was typed, decides whether to show the
// selection window on a list built for that master, checks the resulting
// code against its table, leaves the code's description in the field's Tag,
// may offer to create a code that does not exist, and returns the accepted
// code; an empty result means the user gave up (for a subaccount also "-1":
// a message was shown and the field cleared). The caller writes the result
// back into the field.
//
// What the user types always enters the statements as bound values; the
// name searches escape the LIKE wildcards of the typed text. The windows of
// later subsystems that create a missing code (FrmPlan, Frmconce, FrmSubCta,
// FrmSubCrea) are opened by name through kovra::Ventanas. Messages go through
// kovra::os::interaction(). Database errors show the unexpected-error window
// (ModSQL) and reach the caller.
#include "platform/db/Value.h"

#include <string>

class QObject;

namespace kovra::ModComKovUfeRen {

// The launcher of the selection window (FElegir): sets the statement and its
// values, the connection, the target field, the sort column (1-based, 0 keeps
// the statement's order), the create option with its caption, the heading,
// the alignments, the proposed code, the template flag, the second and third
// target fields and the column widths; shows it modally and releases it.
void AbreElegir(const std::string& sql, const db::Params& parametros, QObject* campo,
                const std::string& cadenaConexion, int orden, bool crear, const std::string& texto,
                const std::string& cabecera, const std::string& alineaciones, const std::string& sigCrear = {},
                bool esTipo = false, QObject* campo2 = nullptr, QObject* campo3 = nullptr,
                const std::string& anchos = {});

} // namespace kovra::ModComKovUfeRen

namespace kovra::Elegir {

// A company of this program active in the open year (or, with `bajas`, one
// dropped before it) that the user is not denied. An empty field or "0" lists
// them all; a name of fewer than five letters lists those whose name begins
// so. With `compruebaAcceso` a denied company typed by code is refused with
// the access message. Not found: "La Empresa no Existe" unless `crear`.
std::string EligeEmpresa(QObject* campo, bool crear, bool compruebaAcceso, bool bajas);

// A subaccount (of the open company, or the templates with `esTipo`): a
// number is expanded first; a short number lists the visible subaccounts
// beginning so (unless `sinListaPrefijo`), a text lists those whose title
// begins so (after its digits, "430gar", those of 430 titled gar...). With
// `validar` the code must exist (its title and NIF go to the Tag) or, with
// `crear`, be created through the chart account and the subaccount windows;
// a hidden subaccount is offered to be shown again.
std::string EligeCuenta(QObject* campo, bool validar, bool crear, bool esTipo, bool sinListaPrefijo);

// The subaccount exists and is hidden; with `preguntar` the user may show it
// again (then the answer is False).
bool CompruebaSubcuentaOculta(const std::string& subcuenta, bool preguntar);
void ReactivaSubcuenta(const std::string& subcuenta);

// Creation offers: the full subaccount window (personal accounts and 47) and
// the quick creation window. The subaccount when it exists afterwards.
std::string CreaSubcuentaPersonal(QObject* campo, const std::string& subcuenta, bool esTipo);
std::string CreaSubcuenta(QObject* campo, const std::string& subcuenta);

// An account of the chart (PlanSinAnimoLucro for the templates of a
// non-profit model "S").
std::string EligePlan(QObject* campo, bool crear, bool esTipo, const std::string& modelo);
std::string CreaCuentaPlan(QObject* campo, bool esTipo);

// A standard entry text; `especial` gets its special flag ("N" when empty). A
// concept created from here returns its text, a found one its code.
std::string EligeConcepto(QObject* campo, bool crear, std::string& especial, bool esTipo);
std::string CreaConcepto(QObject* campo, std::string& especial, bool esTipo);

// A predefined entry (`celdas`: the entries by cells).
std::string EligePredefinido(QObject* campo, bool crear, bool esTipo, bool celdas);

// A sales imputation plan of the kind; the list always opens.
std::string EligePlanVentas(QObject* campo, const std::string& tipo);

} // namespace kovra::Elegir
