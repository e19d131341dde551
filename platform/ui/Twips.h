#pragma once
// Places and sizes given in twips, as the windows' designs give them, turned
// into pixels at 15 twips per pixel (the 96-dpi screen the designs were drawn
// on). Conversions round to the nearest pixel (halves away from zero), so a
// place converted back gives the twips of that pixel.
#include <QRect>

class QWidget;

namespace kovra::ui::twips {

constexpr int kTwipsPerPixel = 15;

int toPixels(double twips);
int toTwips(int pixels);
QRect toPixels(double left, double top, double width, double height);

// The widget's place inside its parent (a window: on the screen).
void place(QWidget* widget, double left, double top, double width, double height);
void move(QWidget* widget, double left, double top);
void resize(QWidget* widget, double width, double height);

int left(const QWidget* widget);
int top(const QWidget* widget);
int width(const QWidget* widget);
int height(const QWidget* widget);

} // namespace kovra::ui::twips
