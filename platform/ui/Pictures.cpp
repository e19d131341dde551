#include "platform/ui/Pictures.h"

#include "platform/ui/Zrtool.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace kovra::ui::pictures {
namespace {

using Drawing = std::function<void(QPainter&)>;

QIcon draw(const Drawing& drawing)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        drawing(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPen pen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void tick(QPainter& p)
{
    p.setPen(pen(QColor(0, 140, 0), 2.4));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

void cross(QPainter& p)
{
    p.setPen(pen(QColor(200, 0, 0), 2.4));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void stop(QPainter& p)
{
    p.setPen(pen(QColor(90, 90, 90), 1.8));
    p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
    p.drawLine(QPointF(4.2, 11.8), QPointF(11.8, 4.2));
}

void calendar(QPainter& p)
{
    p.setPen(pen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 3.5, 11, 10));
    p.fillRect(QRectF(3, 4, 10, 3), QColor(200, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(4.5 + c * 2.7, 8.3 + r * 2.4, 1.4, 1.4));
}

void triangle(QPainter& p, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    if (up)
        p.drawPolygon(QPolygonF({QPointF(8, 5), QPointF(12, 11), QPointF(4, 11)}));
    else
        p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(12, 5), QPointF(8, 11)}));
}

void lens(QPainter& p, QPointF centre, double radius)
{
    p.setPen(pen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(centre, radius, radius);
    p.setPen(pen(QColor(40, 40, 40), 2.4));
    const double d = radius * 0.72;
    p.drawLine(QPointF(centre.x() + d, centre.y() + d), QPointF(centre.x() + d + 4, centre.y() + d + 4));
}

void plus(QPainter& p)
{
    p.setPen(pen(QColor(0, 140, 0), 2.6));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

void pencil(QPainter& p)
{
    p.setPen(pen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawPolygon(QPolygonF({QPointF(11, 2.5), QPointF(13.5, 5), QPointF(5.5, 13), QPointF(3, 10.5)}));
    p.setBrush(QColor(60, 60, 60));
    p.drawPolygon(QPolygonF({QPointF(3, 10.5), QPointF(5.5, 13), QPointF(2.2, 13.8)}));
}

void bin(QPainter& p)
{
    p.setPen(pen(QColor(150, 20, 20), 1.2));
    p.setBrush(QColor(235, 120, 110));
    p.drawRect(QRectF(4.5, 5.5, 7, 8));
    p.drawLine(QPointF(3, 4), QPointF(13, 4));
    p.drawLine(QPointF(6.5, 2.5), QPointF(9.5, 2.5));
}

void funnel(QPainter& p)
{
    p.setPen(pen(QColor(40, 40, 120), 1));
    p.setBrush(QColor(120, 150, 220));
    p.drawPolygon(QPolygonF({QPointF(2.5, 3), QPointF(13.5, 3), QPointF(9.5, 8), QPointF(9.5, 13),
                             QPointF(6.5, 11.5), QPointF(6.5, 8)}));
}

void printer(QPainter& p)
{
    p.setPen(pen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 7, 4));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(2.5, 6.5, 11, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 4.5));
}

void screen(QPainter& p)
{
    p.setPen(pen(QColor(50, 50, 50), 1.2));
    p.setBrush(QColor(90, 140, 200));
    p.drawRect(QRectF(2.5, 3, 11, 8));
    p.drawLine(QPointF(8, 11), QPointF(8, 13));
    p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

void preview(QPainter& p)
{
    p.setPen(pen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 8, 11));
    lens(p, QPointF(9, 9), 3);
}

void arrow(QPainter& p, bool left)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 170));
    if (left)
        p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(11, 13), QPointF(4, 8)}));
    else
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(5, 13), QPointF(12, 8)}));
}

void disk(QPainter& p)
{
    p.setPen(pen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 180));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 2.5, 7, 4));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9, 7, 4.5));
}

void door(QPainter& p)
{
    p.setPen(pen(QColor(100, 60, 20), 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(QRectF(2.5, 2.5, 7, 11));
    p.setPen(pen(QColor(200, 0, 0), 1.8));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawPolyline(QPolygonF({QPointF(11.5, 5.5), QPointF(14, 8), QPointF(11.5, 10.5)}));
}

void flag(QPainter& p)
{
    p.setPen(pen(QColor(70, 70, 70), 1.4));
    p.drawLine(QPointF(4, 2.5), QPointF(4, 14));
    p.setPen(pen(QColor(150, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(13, 5.5), QPointF(4.5, 8.5)}));
}

} // namespace

QIcon imgLbot(int number)
{
    switch (number) {
    case 4: return draw(calendar);
    case 6: return draw(cross);
    case 12: return draw(tick);
    case 17: return draw(stop);
    case 18: return draw([](QPainter& p) { triangle(p, true); });
    case 19: return draw([](QPainter& p) { triangle(p, false); });
    default: return QIcon();
    }
}

QIcon imgBotones(int) { return QIcon(); }

QIcon buttonPicture(int idImg, int tipoIcon)
{
    if (idImg == 0) return QIcon();
    return tipoIcon == 0 ? imgLbot(idImg) : imgBotones(idImg);
}

QIcon toolbarButton(int number)
{
    switch (number) {
    case Zrtool::Add: return draw(plus);
    case Zrtool::Modify: return draw(pencil);
    case Zrtool::Delete: return draw(bin);
    case Zrtool::Filter: return draw(funnel);
    case Zrtool::Print: return draw(printer);
    case Zrtool::Screen: return draw(screen);
    case Zrtool::Preview: return draw(preview);
    case Zrtool::Previous: return draw([](QPainter& p) { arrow(p, true); });
    case Zrtool::Next: return draw([](QPainter& p) { arrow(p, false); });
    case Zrtool::Save: return draw(disk);
    case Zrtool::Close: return draw(door);
    default: return QIcon();
    }
}

QIcon magnifier()
{
    return draw([](QPainter& p) { lens(p, QPointF(6.5, 6.5), 4); });
}

QIcon mark() { return draw(flag); }

} // namespace kovra::ui::pictures
