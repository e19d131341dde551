#pragma once
// The cash windows in the window registry, each with one instance shown
// without waiting: "FrmCaja" (the journal's "Apuntes &Simples", quick-entry
// and pop-up menus), "FrmLefect" (the journal's "Apuntes en &Efectivo" of
// its listings) and "FrmLven" (the due-date window's "Listados", given
// Cob_pag, "C" or "P", and Vencimiento, the due date of that window's first
// grid row as yyyy-mm-dd, empty when its grid is empty).
namespace kovra::cash {

void InstalaVentanas();
// Takes them away again (tests).
void QuitaVentanas();

} // namespace kovra::cash
