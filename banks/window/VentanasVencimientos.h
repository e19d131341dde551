#pragma once
// The due-date windows in the program: the payment methods "FrmPago" in the
// window registry (CodCrear, EsTipo "S"/"N" in) and the menu commands that
// open it (the journal's "Formas de Pago", the chooser's "Formas Pago Tipo")
// and the due-date window (the journal's collections and payments, and their
// cash-criterion entries).
namespace kovra::vencimientos {

void InstalaVentanas();
// Takes them away again (tests).
void QuitaVentanas();

} // namespace kovra::vencimientos
