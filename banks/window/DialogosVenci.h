#pragma once
// What the due-date window's dialogs share: loading over the due-date window
// (placed in the main window, the due-date window disabled until they close,
// its grid reloaded after a change), and the two dialogs of the collections
// and payments subsystem that the due-date commands open by name: the
// collection or payment data of one instalment ("frmDatCP") and the
// collections or payments on account ("frmPagCta"). Until those windows are
// registered, opening them tells the user they are not available and counts
// as leaving them without confirming.
#include "banks/OperacionesVenci.h"

#include <QWidget>

#include <string>

namespace kovra::vencimientos {

// A dialog of the due-date window loads: centred in the main window, the
// due-date window disabled while it is loaded.
void CargaSobreVenci(QWidget* dialogo);
// It unloads: the due-date window enabled again and, after a change, its
// grid reloaded in the chosen date order.
void DescargaSobreVenci(QWidget* dialogo, bool recargar);

// The range dialogs of the due-date window: Escape closes, F1 opens the
// manual, and closing unloads them once, reloading the grid when they
// changed something.
class DialogoSobreVenci : public QWidget {
public:
    DialogoSobreVenci();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool cambiado_ = false;
    bool cerrado_ = false;
};

// The questions of the due-date commands as the window asks them: the
// program's message box, and the collection or payment data through the
// window "frmDatCP" (its properties in, its Tag and data back).
PreguntasVenci& preguntasVentana();

// The on-account dialog "frmPagCta" for the portfolio; its Tag ("DIV" when it
// split an instalment).
std::string PagoACuenta(const std::string& cobPag);

} // namespace kovra::vencimientos
