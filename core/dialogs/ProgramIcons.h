#pragma once
// The small pictures the program's own dialogs show, drawn with QPainter at
// the size the windows use them (16 x 16 unless said), so the program ships no
// picture files for them.
#include <QColor>
#include <QImage>
#include <QPixmap>

namespace kovra::dialogs {

// The message box's icon strip: twelve 16 x 16 icons side by side, on a
// transparent background. Numbers from 1: 1 stop, 2 warning, 3 information,
// 4 question, 5 two persons, 6 keys, 7 magnifying glass, 8 grey magnifying
// glass, 9 to 12 close-button faces (normal, hot, pressed, disabled).
inline constexpr int StripIconCount = 12;
QImage iconStrip();
// Icon n of the strip standing on the given background colour.
QPixmap stripIcon(int number, const QColor& background);

// Balloon tip pictures: icon 1 information, 2 error, 3 warning; the close face
// raised or pressed; the close glyph (a white cross on transparent).
QPixmap tipIcon(int kind);
QPixmap closeFace(bool pressed);
QPixmap closeGlyph();

// Small arrows and marks of the calendar and the calculator.
QPixmap triangleArrow(bool pointsLeft, const QColor& colour, int width, int height);
QPixmap tickMark(const QColor& colour, int width, int height);
QPixmap crossMark(const QColor& colour, int width, int height);

} // namespace kovra::dialogs
