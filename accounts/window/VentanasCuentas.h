#pragma once
// The windows of the chart and the subaccounts in the program's window
// registry, so that the pick lists' offers to create an account open them:
//   "FrmSubCta"    MiSubCta, EsTipo ("S"/"N") in;
//   "FrmSubCrea"   Tcta in;
//   "FrmPlan"      EsTipo, TxtPlan in;
//   "FrmIplanTipo" and "FrmCompCta" (the bank-data incidents, also shown by
//   the check of the subaccounts' bank data) nothing.
// It also gives the menu commands of the chart, the subaccounts and the
// template import their actions.
namespace kovra::subcuentas {

void InstalaVentanas();
// Takes them away again (tests).
void QuitaVentanas();

} // namespace kovra::subcuentas
