#pragma once
// Window layout and modality. The program's windows open over the main window
// as a stack: a window's load (its constructor) centres it with
// CentrarFormulario and disables the window loaded before it with
// HabilitaFormularioAnterior(false, this); its closing calls CierraFormulario,
// which enables that window again. The stack is the load order of
// kovra::dialogs::LoadedForms; these routines register the window they are
// given. Positions are computed in twips, as the designs give them.
#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

namespace ComunKovUfe {

// Gives the window's buttons and images their pictures, then places it in the
// main window: centred, or at the left/top edge unless that axis's flag asks
// for it centred.
void CentrarFormulario(QWidget* ventana, bool centrar, bool centrarHorizontal = false, bool centrarVertical = false);

// Buttons (RaZaviv2) take picture IdImg of the list TipoIcon names; an image
// (a QLabel) whose "DataField" property holds a number other than 0 takes that
// picture of the forms list. Anything else keeps its picture.
void PonIconoFormulario(QWidget* ventana);

// Enables or disables the window loaded just before this one (with its MDI
// frame, when it has one).
void HabilitaFormularioAnterior(bool habilitado, QWidget* ventana);

// Enables the window below again and drops the caller's reference.
void CierraFormulario(QWidget*& ventana);

// Places an invoice entry window over the window below it: against the top
// and right edges of an invoice list, centred over any other window.
void AjustaFormularioFactura(QWidget* ventana);

// Opens the list of a drop-down and gives it the focus.
void DespliegaCombo(QComboBox* combo);

// --- the computations, in twips ---
QPoint PosicionCentrada(int anchoPrincipal, int altoPrincipal, int altoBandas, int altoBarraEstado, int ancho,
                        int alto, bool centrar, bool centrarHorizontal, bool centrarVertical);
// Top left corner of an invoice entry window of the given size over the
// window below (its name and its rectangle).
QPoint PosicionFactura(const QString& nombreAbajo, const QRect& abajo, int anchoEntrada, int altoEntrada);

} // namespace ComunKovUfe
