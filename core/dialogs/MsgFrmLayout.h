#pragma once
// What the message and input box (MsgFrm) computes before it shows anything:
// the buttons and their result codes for a style code, the icon, the default
// button, the window width for a width factor, the button places, the balloon
// body, shadow and pointer, and where the balloon goes for a target point.
//
// Units: measures inside a panel are in twips, those of the window and of its
// shapes in pixels (MsgFrm converts at 15 twips per pixel). Nothing here
// touches a window, so all of it is tested directly.
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QString>
#include <array>
#include <optional>

namespace MsgFrmLayout {

// Button codes the box returns.
enum Codigo { Aceptar = 1, Cancelar = 2, Reintentar = 4, Si = 6, No = 7 };

inline constexpr int AnchoDiseno = 4800; // window width at design, twips
inline constexpr int AnchoBoton = 1200;
inline constexpr int AltoBoton = 375;
inline constexpr int AnchoBotonCuatro = 1000; // width of each button when four show

struct Boton {
    QString caption;      // "Cmd" when the set leaves the button unused
    int codigo = 0;       // result code (the button's tag)
    int imagen = 0;       // picture of the forms image list, 0 none
    int left = 0;         // twips inside the panel
    int width = AnchoBoton;
    bool visible = false;
};
using Botones = std::array<Boton, 4>;

// Buttons of a style (style AND 7) with the caller's captions (used only for
// the set 6), placed for a panel P twips wide. Captions all empty with the
// set 6 would leave no way to close the box: one "&Aceptar" (1) is shown then.
Botones SetupButtons(int style, const std::array<QString, 4>& captions, int panelWidthTwips);
// Number of buttons the placement counts (the highest non-empty caption for
// the set 6, 4 when they are all empty).
int numeroBotones(int style, const std::array<QString, 4>& captions);

// Icon of the strip for style AND 0x70: 0 none, 1 stop, 4 question,
// 2 warning, 3 information, 5 to 7 for 80, 96 and 112.
int icono(int style);

// Default button (1 to 3) for style AND 0x300; none for 0x300 itself.
std::optional<int> botonDefecto(int style);
// The button index (0..3) that takes the focus: the default when it names a
// shown button, otherwise the first shown one; -1 when none shows.
int botonConFoco(const Botones& botones, std::optional<int> porDefecto);

// Window width in twips for a width factor: above 1 (capped at 10) the design
// width grows by a fifth of itself per unit.
int anchoVentana(int factor);

// The button (0..2) whose accelerator is the letter of a released key A-Z
// (the letter after the first "&" of its caption, any case); -1 when none.
// The fourth button has no key.
int botonTecla(const Botones& botones, int key);

// Result of a cancelled input box.
QString resultadoCancelado(bool enmascarado, bool palabraEscape);

// --- balloon (pixels of the window; W, H its width and height) ---

enum Esquina { SinPuntero = 0, AbajoDerecha = 1, ArribaDerecha = 2, AbajoIzquierda = 3, ArribaIzquierda = 4 };

// A rounded-rectangle region as the window system builds it: from (x1, y1) to
// (x2, y2), right and bottom edges excluded, corners of an ellipse ew x eh.
QRegion regionRedondeada(int x1, int y1, int x2, int y2, int ew, int eh);

QRegion regionCuerpo(int W, int H);  // body: (0,20)-(W-14,H-32), ellipse 20x20
QRect rectanguloCuerpoPintado(int W, int H); // the back-coloured body: (0,20)-(W-15,H-33)
QRegion regionSombra(int w, int h);  // shadow: (11,29)-(w-5,h-23), ellipse 45x35
QPolygon punteroExterior(int esquina, int W, int H);
QPolygon punteroInterior(int esquina, int W, int H);

struct Colocacion {
    int esquina = SinPuntero;
    QPoint posicion; // window's top left corner on the screen
};
// Corner and window position for a target point on a screen: the box extends
// from the target towards the centre of the screen.
Colocacion GetPointerStyle(QPoint objetivo, const QRect& pantalla, int W, int H);
// A centred box: no pointer, the window in the middle of the screen.
Colocacion centrada(const QRect& pantalla, int W, int H);
// The tip of the pointer of a corner, in window pixels.
QPoint puntaPuntero(int esquina, int W, int H);

} // namespace MsgFrmLayout
