#pragma once
// Messages, questions, one-value prompts, confirmation keys, the month choice
// and the progress line: the routines nearly every window calls. They supply
// the program's defaults (style 0 is the information style 64, an empty title
// is the application's title "Kovra", the box centred on the screen) and hand
// the request to the program's own message box (MsgFrm), list window
// (Frmtodo) or progress window (Frmprogre). Nothing here traps errors.
//
// Critical operations (deleting data, replacing a year's journal, copying over
// a company...) ask for the installation's confirmation key with PideClave:
// at most three attempts; after the third wrong key the program ends through
// the exit hook (the normal shutdown unless a test installs its own). The key
// is the installation's own setting; the program carries none built in, and
// until the installation sets one no critical operation can be confirmed.
#include <QString>
#include <QVariant>
#include <functional>

namespace ComunKovUfe {

// Button codes: 1 Aceptar, 2 Cancelar, 4 Reintentar, 6 Si, 7 No.
int MensajeBox(const QString& texto, int estilo = 0, const QString& titulo = {}, bool centrado = true,
               int factorAncho = 0);

// The caller's captions instead of a standard button set (a caption left
// empty hides its button); returns 1 to 4, the caption pressed. The style must
// carry no button bits (callers pass 0 or 32).
int MensajeBoxOpc(const QString& texto, const QString& caption1, const QString& caption2, const QString& caption3,
                  int estilo = 0, const QString& titulo = {}, bool centrado = true, const QString& caption4 = {},
                  int factorAncho = 0);

// One value: kind 0 a text (of at most longitudMaxima characters), 6 a date,
// any other a number of `enteros` integer and `decimales` decimal digits.
// Accepting returns a QString, a double or a QDate; cancelling returns
// "ESCAPE" with the escape word, otherwise the empty text.
QVariant PideDato(const QString& prompt, int tipo, int longitudMaxima, int enteros, int decimales, int estilo,
                  const QString& titulo, const QVariant& valorDefecto, bool centrado, bool palabraEscape);

// The confirmation key of a critical operation, typed masked and compared
// without regard to case. False at once when the user cancels; after the
// third wrong key the final message shows and the program ends. Without a
// key (an installation that has not set one) nothing is asked: the user is
// told the key is missing and the answer is False.
bool PideClave(const QString& prompt, int tipo, int longitudMaxima, int enteros, int decimales, int estilo,
               const QString& titulo, const QVariant& valorDefecto, bool centrado, const QString& clave);
// As every caller asks: a text of at most five characters, no default,
// centred, against the installation's key.
bool PideClave(const QString& prompt, int estilo, const QString& titulo);

// The month chooser: "1" to "12", or the default when nothing was chosen.
QString EligeMes(const QString& defecto);

// The progress line of a long process: (true, first text, false) opens the
// window, (true, text, true) rewrites it, (false, last text, true) closes it.
void MensajeProgreso(bool mostrar, const QString& texto, bool yaAbierta);

// --- the installation's confirmation key ---
// Five upper-case letters; the installation's settings set it at start-up
// ([Confi] ClaveBorrado of the base IniZra.ini). Empty until then.
QString ClaveConfirmacion();
void setClaveConfirmacion(const QString& clave);
// What PideClave tells the user when the installation has no key.
inline const QString MensajeSinClave =
    QStringLiteral("La instalación no tiene clave de borrado: el administrador debe ponerla en [Confi] "
                   "ClaveBorrado de IniZra.ini. La operación no se realiza.");

// --- ending the program after the third wrong key ---
// The default closes every window (each runs its own closing) and ends the
// event loop; the main window may install its own shutdown, tests a recorder.
using FinPrograma = std::function<void()>;
void setFinPrograma(FinPrograma fin); // nullptr restores the default
// True once the end has been asked for: windows that would ask "close?" on
// closing skip the question then.
bool ProgramaFinalizando();

} // namespace ComunKovUfe

namespace kovra::core {
// Makes the questions of plain code (kovra::os::interaction()) appear in the
// program's own message and input boxes, and its progress
// (kovra::os::progress()) in the progress window. The application calls it at
// start-up; batch runs and kovra-admin do not, and stay silent.
void installProgramInteraction();
} // namespace kovra::core
