#include "core/dialogs/ProgramIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kovra::dialogs {
namespace {

QPainter& prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    return p;
}

void drawLetter(QPainter& p, const QRectF& r, const QString& letter, const QColor& colour, int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, letter);
}

// Speech balloon with a letter in it (information and question icons).
void drawSpeech(QPainter& p, const QColor& fill, const QString& letter)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, 15, 11.5), 4, 4);
    QPolygonF tail;
    tail << QPointF(3.5, 11) << QPointF(3.5, 15.5) << QPointF(8, 11);
    path.addPolygon(tail);
    path = path.simplified();
    p.setPen(QPen(fill.darker(160), 1));
    p.setBrush(fill);
    p.drawPath(path);
    drawLetter(p, QRectF(0, 0, 16, 12.5), letter, Qt::white, 10, true);
}

void drawStop(QPainter& p)
{
    p.setPen(QPen(QColor(120, 0, 0), 1));
    QRadialGradient g(QPointF(6, 5), 10);
    g.setColorAt(0, QColor(255, 110, 100));
    g.setColorAt(1, QColor(200, 0, 0));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void drawWarning(QPainter& p)
{
    QPolygonF tri;
    tri << QPointF(8, 0.8) << QPointF(15.4, 14.8) << QPointF(0.6, 14.8);
    p.setPen(QPen(QColor(120, 90, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 214, 0));
    p.drawPolygon(tri);
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 5), QPointF(8, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(8, 12.6), 1.1, 1.1);
}

void drawPerson(QPainter& p, qreal x, const QColor& c)
{
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(c);
    p.drawEllipse(QRectF(x + 2, 1.5, 5, 5));
    QPainterPath body;
    body.moveTo(x, 15);
    body.cubicTo(x, 8, x + 9, 8, x + 9, 15);
    body.closeSubpath();
    p.drawPath(body);
}

void drawKeys(QPainter& p)
{
    auto key = [&p](qreal dx, qreal dy, const QColor& c) {
        p.setPen(QPen(c.darker(170), 1));
        p.setBrush(c);
        p.drawEllipse(QRectF(dx + 0.5, dy + 0.5, 6, 6));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(dx + 2.5, dy + 2.5, 2, 2));
        p.setPen(QPen(c.darker(140), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(dx + 5.5, dy + 5.5), QPointF(dx + 11, dy + 11));
        p.drawLine(QPointF(dx + 9, dy + 9), QPointF(dx + 10.5, dy + 7.5));
    };
    key(0, 0, QColor(220, 180, 40));
    key(4, 3, QColor(190, 190, 200));
}

void drawMagnifier(QPainter& p, const QColor& rim, const QColor& glass)
{
    p.setPen(QPen(rim, 1.6));
    p.setBrush(glass);
    p.drawEllipse(QRectF(1, 1, 9.5, 9.5));
    p.setPen(QPen(rim.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

void drawCloseFaceOn(QPainter& p, const QRectF& r, const QColor& face, bool pressed, bool glyph)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, face);
    const QColor light = face.lighter(150), dark = face.darker(180);
    const int x1 = int(r.left()), y1 = int(r.top()), x2 = int(r.right()), y2 = int(r.bottom());
    p.setPen(pressed ? dark : light);
    p.drawLine(x1, y1, x2, y1);
    p.drawLine(x1, y1, x1, y2);
    p.setPen(pressed ? light : dark);
    p.drawLine(x1, y2, x2, y2);
    p.drawLine(x2, y1, x2, y2);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (glyph) {
        const qreal o = pressed ? 1 : 0;
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(r.left() + 4.5 + o, r.top() + 4.5 + o), QPointF(r.right() - 4 + o, r.bottom() - 4 + o));
        p.drawLine(QPointF(r.right() - 4 + o, r.top() + 4.5 + o), QPointF(r.left() + 4.5 + o, r.bottom() - 4 + o));
    }
}

void drawIcon(QPainter& p, int number)
{
    switch (number) {
    case 1: drawStop(p); break;
    case 2: drawWarning(p); break;
    case 3: drawSpeech(p, QColor(40, 100, 210), QStringLiteral("i")); break;
    case 4: drawSpeech(p, QColor(40, 140, 60), QStringLiteral("?")); break;
    case 5:
        drawPerson(p, 6, QColor(90, 130, 200));
        drawPerson(p, 0, QColor(230, 150, 60));
        break;
    case 6: drawKeys(p); break;
    case 7: drawMagnifier(p, QColor(40, 60, 120), QColor(200, 230, 255)); break;
    case 8: drawMagnifier(p, QColor(120, 120, 120), QColor(225, 225, 225)); break;
    case 9: drawCloseFaceOn(p, QRectF(0, 0, 15, 15), QColor(200, 40, 30), false, true); break;
    case 10: drawCloseFaceOn(p, QRectF(0, 0, 15, 15), QColor(235, 70, 50), false, true); break;
    case 11: drawCloseFaceOn(p, QRectF(0, 0, 15, 15), QColor(160, 20, 15), true, true); break;
    case 12: drawCloseFaceOn(p, QRectF(0, 0, 15, 15), QColor(170, 170, 170), false, true); break;
    default: break;
    }
}

QPixmap blank(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QImage iconStrip()
{
    QImage strip(16 * StripIconCount, 16, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    prepare(p);
    for (int n = 1; n <= StripIconCount; ++n) {
        p.save();
        p.translate((n - 1) * 16, 0);
        p.setClipRect(0, 0, 16, 16);
        drawIcon(p, n);
        p.restore();
    }
    return strip;
}

QPixmap stripIcon(int number, const QColor& background)
{
    // The icon stands on the caller's colour: the strip is drawn over a square
    // filled with it, its transparent parts letting the colour through.
    QPixmap pm(16, 16);
    pm.fill(background);
    if (number < 1 || number > StripIconCount) return pm;
    static const QImage strip = iconStrip();
    QPainter p(&pm);
    p.drawImage(QPoint(0, 0), strip, QRect((number - 1) * 16, 0, 16, 16));
    return pm;
}

QPixmap tipIcon(int kind)
{
    const int number = kind == 1 ? 3 : kind == 2 ? 1 : kind == 3 ? 2 : 0;
    QPixmap pm = blank(16, 16);
    if (!number) return pm;
    QPainter p(&pm);
    prepare(p);
    drawIcon(p, number);
    return pm;
}

QPixmap closeFace(bool pressed)
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    prepare(p);
    drawCloseFaceOn(p, QRectF(0, 0, 15, 15), pressed ? QColor(170, 25, 20) : QColor(210, 45, 35), pressed, false);
    return pm;
}

QPixmap closeGlyph()
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    prepare(p);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11, 11));
    p.drawLine(QPointF(11, 4.5), QPointF(4.5, 11));
    return pm;
}

QPixmap triangleArrow(bool pointsLeft, const QColor& colour, int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    prepare(p);
    const qreal s = qMin(width, height) * 0.55;
    const qreal cx = width / 2.0, cy = height / 2.0;
    QPolygonF t;
    if (pointsLeft) t << QPointF(cx - s / 2, cy) << QPointF(cx + s / 2, cy - s / 2) << QPointF(cx + s / 2, cy + s / 2);
    else t << QPointF(cx + s / 2, cy) << QPointF(cx - s / 2, cy - s / 2) << QPointF(cx - s / 2, cy + s / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(t);
    return pm;
}

QPixmap tickMark(const QColor& colour, int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    prepare(p);
    const qreal s = qMin(width, height);
    const qreal ox = (width - s) / 2.0, oy = (height - s) / 2.0;
    p.setPen(QPen(colour, s / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF l;
    l << QPointF(ox + s * 0.18, oy + s * 0.52) << QPointF(ox + s * 0.42, oy + s * 0.76)
      << QPointF(ox + s * 0.84, oy + s * 0.24);
    p.drawPolyline(l);
    return pm;
}

QPixmap crossMark(const QColor& colour, int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    prepare(p);
    const qreal s = qMin(width, height);
    const qreal ox = (width - s) / 2.0, oy = (height - s) / 2.0;
    p.setPen(QPen(colour, s / 6.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(ox + s * 0.24, oy + s * 0.24), QPointF(ox + s * 0.76, oy + s * 0.76));
    p.drawLine(QPointF(ox + s * 0.76, oy + s * 0.24), QPointF(ox + s * 0.24, oy + s * 0.76));
    return pm;
}

} // namespace kovra::dialogs
