#include "platform/ui/Twips.h"

#include <QWidget>
#include <cmath>

namespace kovra::ui::twips {

int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

QRect toPixels(double left, double top, double width, double height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void place(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(toPixels(left, top, width, height));
}

void move(QWidget* widget, double left, double top) { widget->move(toPixels(left), toPixels(top)); }

void resize(QWidget* widget, double width, double height) { widget->resize(toPixels(width), toPixels(height)); }

int left(const QWidget* widget) { return toTwips(widget->x()); }
int top(const QWidget* widget) { return toTwips(widget->y()); }
int width(const QWidget* widget) { return toTwips(widget->width()); }
int height(const QWidget* widget) { return toTwips(widget->height()); }

} // namespace kovra::ui::twips
