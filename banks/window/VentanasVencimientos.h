#pragma once
// The due-date windows in the program: the payment methods "FrmPago" in the
// window registry (CodCrear, EsTipo "S"/"N" in) and the menu commands that
// open it (the journal's "Formas de Pago", the chooser's "Formas Pago Tipo")
// and the due-date window (the journal's collections and payments, and their
// cash-criterion entries); the returns dialog "frmVenDev" (Cob_pag, VenNum,
// VenPlazo, Ejer, VenFec, VenMax in; Tag back) and the journal's returns
// entry "Gestión Devoluciones", which records the return of the due-date
// window's current row while that window is the last one loaded.
namespace kovra::vencimientos {

void InstalaVentanas();
// Takes them away again (tests).
void QuitaVentanas();

} // namespace kovra::vencimientos
