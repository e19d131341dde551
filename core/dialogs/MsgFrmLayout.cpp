#include "core/dialogs/MsgFrmLayout.h"

#include <QPainterPath>

namespace MsgFrmLayout {
namespace {

struct Juego {
    const char* caption;
    int codigo;
};

// Standard button sets by style AND 7 (6 is the caller's captions).
std::array<Juego, 3> juegoEstandar(int set, int& n)
{
    switch (set) {
    case 1: n = 2; return {{{"&Aceptar", Aceptar}, {"&Cancelar", Cancelar}, {nullptr, 0}}};
    case 3: n = 3; return {{{"&Si", Si}, {"&No", No}, {"&Cancelar", Cancelar}}};
    case 4: n = 2; return {{{"&Si", Si}, {"&No", No}, {nullptr, 0}}};
    case 5: n = 2; return {{{"&Reintentar", Reintentar}, {"&Cancelar", Cancelar}, {nullptr, 0}}};
    default: n = 1; return {{{"&Aceptar", Aceptar}, {nullptr, 0}, {nullptr, 0}}}; // 0, 2, 7
    }
}

constexpr int ImagenesBoton[3] = {12, 6, 17};

bool todasVacias(const std::array<QString, 4>& captions)
{
    for (const auto& c : captions)
        if (!c.isEmpty()) return false;
    return true;
}

} // namespace

int numeroBotones(int style, const std::array<QString, 4>& captions)
{
    if ((style & 7) != 6) {
        int n = 0;
        juegoEstandar(style & 7, n);
        return n;
    }
    for (int k = 4; k >= 1; --k)
        if (!captions[size_t(k - 1)].isEmpty()) return k;
    return 4;
}

Botones SetupButtons(int style, const std::array<QString, 4>& captions, int P)
{
    Botones b;
    const int disenoLeft[4] = {75, 1125, 2205, 3285};
    for (int i = 0; i < 4; ++i) {
        b[size_t(i)].caption = QStringLiteral("Cmd");
        b[size_t(i)].left = disenoLeft[i];
    }
    if (captions[3].isEmpty()) {
        b[0].left = 75;
        b[1].left = 1680;
        b[2].left = 3285;
    }

    int set = style & 7;
    if (set == 6 && todasVacias(captions)) set = 0;
    int n = 0;
    if (set == 6) {
        for (int k = 1; k <= 4; ++k) {
            const QString& c = captions[size_t(k - 1)];
            if (c.isEmpty()) continue;
            Boton& bt = b[size_t(k - 1)];
            bt.caption = c;
            bt.codigo = k;
            bt.imagen = 0;
            bt.visible = true;
        }
        n = numeroBotones(style, captions);
    } else {
        const auto juego = juegoEstandar(set, n);
        for (int i = 0; i < n; ++i) {
            Boton& bt = b[size_t(i)];
            bt.caption = QString::fromUtf8(juego[size_t(i)].caption);
            bt.codigo = juego[size_t(i)].codigo;
            bt.imagen = ImagenesBoton[i];
            bt.visible = true;
        }
    }

    switch (n) {
    case 1: b[0].left = (P - AnchoBoton) / 2; break;
    case 2: {
        const int l0 = P / 3 - 600;
        b[0].left = l0;
        b[1].left = P - l0 - AnchoBoton;
        break;
    }
    case 3: {
        const int l0 = (1680 - AnchoBoton) / 2;
        b[0].left = l0;
        b[1].left = (P - AnchoBoton) / 2;
        b[2].left = P - AnchoBoton - l0;
        break;
    }
    default: {
        const int lefts[4] = {75, 1125, 2205, 3330};
        for (int i = 0; i < 4; ++i) {
            b[size_t(i)].left = lefts[i];
            b[size_t(i)].width = AnchoBotonCuatro;
        }
        break;
    }
    }
    return b;
}

int icono(int style)
{
    switch (style & 0x70) {
    case 16: return 1;
    case 32: return 4;
    case 48: return 2;
    case 64: return 3;
    case 80: return 5;
    case 96: return 6;
    case 112: return 7;
    default: return 0;
    }
}

std::optional<int> botonDefecto(int style)
{
    switch (style & 0x300) {
    case 0x100: return 2;
    case 0x200: return 3;
    case 0x300: return std::nullopt;
    default: return 1;
    }
}

int botonConFoco(const Botones& botones, std::optional<int> porDefecto)
{
    if (porDefecto && *porDefecto >= 1 && *porDefecto <= 3 && botones[size_t(*porDefecto - 1)].visible)
        return *porDefecto - 1;
    for (int i = 0; i < 4; ++i)
        if (botones[size_t(i)].visible) return i;
    return -1;
}

int anchoVentana(int factor)
{
    if (factor <= 1) return AnchoDiseno;
    if (factor > 10) factor = 10;
    return AnchoDiseno + AnchoDiseno / 5 * factor;
}

int botonTecla(const Botones& botones, int key)
{
    if (key < 'A' || key > 'Z') return -1;
    const QChar letra(key);
    for (int i = 0; i < 3; ++i) {
        const Boton& b = botones[size_t(i)];
        if (!b.visible) continue;
        const int amp = b.caption.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= b.caption.size()) continue;
        if (b.caption.at(amp + 1).toUpper() == letra) return i;
    }
    return -1;
}

QString resultadoCancelado(bool enmascarado, bool palabraEscape)
{
    if (enmascarado) return QStringLiteral("-1");
    if (palabraEscape) return QStringLiteral("ESCAPE");
    return QString();
}

QRegion regionRedondeada(int x1, int y1, int x2, int y2, int ew, int eh)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), ew / 2.0, eh / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion regionCuerpo(int W, int H) { return regionRedondeada(0, 20, W - 14, H - 32, 20, 20); }

QRect rectanguloCuerpoPintado(int W, int H) { return QRect(QPoint(0, 20), QPoint(W - 15, H - 33)); }

QRegion regionSombra(int w, int h) { return regionRedondeada(11, 29, w - 5, h - 23, 45, 35); }

QPolygon punteroExterior(int esquina, int W, int H)
{
    switch (esquina) {
    case AbajoDerecha: return QPolygon({QPoint(W - 61, H - 34), QPoint(W - 36, H - 34), QPoint(W - 36, H - 9)});
    case ArribaDerecha: return QPolygon({QPoint(W - 58, 20), QPoint(W - 38, 20), QPoint(W - 38, 0)});
    case AbajoIzquierda: return QPolygon({QPoint(41, H - 34), QPoint(66, H - 34), QPoint(41, H - 9)});
    case ArribaIzquierda: return QPolygon({QPoint(40, 20), QPoint(60, 20), QPoint(40, 0)});
    default: return {};
    }
}

QPolygon punteroInterior(int esquina, int W, int H)
{
    switch (esquina) {
    case AbajoDerecha: return QPolygon({QPoint(W - 62, H - 35), QPoint(W - 37, H - 35), QPoint(W - 37, H - 11)});
    case ArribaDerecha: return QPolygon({QPoint(W - 59, 22), QPoint(W - 39, 22), QPoint(W - 39, 2)});
    case AbajoIzquierda: return QPolygon({QPoint(42, H - 35), QPoint(66, H - 35), QPoint(42, H - 11)});
    case ArribaIzquierda: return QPolygon({QPoint(41, 21), QPoint(59, 21), QPoint(41, 3)});
    default: return {};
    }
}

QPoint puntaPuntero(int esquina, int W, int H)
{
    const QPolygon p = punteroExterior(esquina, W, H);
    return p.isEmpty() ? QPoint() : p.at(2);
}

Colocacion GetPointerStyle(QPoint t, const QRect& pantalla, int W, int H)
{
    // A target exactly on the half counts as left or top.
    const bool derecha = 2 * (t.x() - pantalla.left()) > pantalla.width();
    const bool abajo = 2 * (t.y() - pantalla.top()) > pantalla.height();
    Colocacion c;
    if (!derecha && !abajo) c = {ArribaIzquierda, QPoint(t.x() - 42, t.y())};
    else if (derecha && !abajo) c = {ArribaDerecha, QPoint(t.x() + 42 - W, t.y())};
    else if (derecha && abajo) c = {AbajoDerecha, QPoint(t.x() + 42 - W, t.y() - H)};
    else c = {AbajoIzquierda, QPoint(t.x() - 42, t.y() - H)};
    return c;
}

Colocacion centrada(const QRect& pantalla, int W, int H)
{
    return {SinPuntero, QPoint(pantalla.left() + (pantalla.width() - W) / 2, pantalla.top() + (pantalla.height() - H) / 2)};
}

} // namespace MsgFrmLayout
