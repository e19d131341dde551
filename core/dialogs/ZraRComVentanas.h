#pragma once
// The window routines of ZraRCom: finding a loaded window by its name and
// centring one loaded window over another. They work on the loaded windows
// of dialogs::LoadedForms, in load order (position 0 is the first loaded,
// normally the main window). The rest of ZraRCom is in core/data/ZraRCom.h.
#include <QString>

class QWidget;

namespace kovra::ZraRCom {

// Position (from 0) of the first loaded window whose name equals `nombre`
// without regard to case; 0 when none is loaded. Callers read a non-zero
// answer as "loaded", so the first loaded window (the main window) reads as
// not loaded.
int PosicionFormulario(const QString& nombre);

// Moves the loaded window at `posicion` over `referencia` (the callers pass
// the main window): with W x H the reference's size and w x h the window's,
// in twips, its left becomes (W - w) \ 2 - 100 and its top (H - h) \ 2 - 350,
// measured from the reference's top left corner (from its parent's client
// area for a window inside an MDI frame). A position with no loaded window
// raises std::out_of_range.
void ColocaFormulario(int posicion, QWidget* referencia);

} // namespace kovra::ZraRCom
