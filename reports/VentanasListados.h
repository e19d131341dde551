#pragma once
// The listing windows the menus open: the customers and suppliers listing
// ("FrmLGenInf") and the chart listing ("FrmLplan") by window name from the
// journal's menu, the company listing by the command "FrmLgenEmp" from the
// company window. Each opens modeless (a child of the main window when there
// is one) and keeps the window below disabled until it closes; a second
// opening brings the open one forward.
class QWidget;

namespace kovra::reports {

void InstalaVentanasListados();
void QuitaVentanasListados();

// Shows a listing window modeless over the window below it, which stays
// disabled until the listing closes (the listing's closeEvent calls
// ComunKovUfe::CierraFormulario).
void MuestraListado(QWidget* ventana);

} // namespace kovra::reports
