#include "core/dialogs/MsgFrmLayout.h"

#include <gtest/gtest.h>

using namespace MsgFrmLayout;

namespace {

const std::array<QString, 4> SinCaptions{};

struct CasoJuego {
    int estilo;
    std::vector<std::pair<const char*, int>> botones; // caption, code, in order
};

std::string nombre(const Boton& b) { return b.caption.toStdString() + "=" + std::to_string(b.codigo); }

} // namespace

TEST(MsgFrmLayoutEstilo, ButtonSetsAndCodesForEveryStyle)
{
    const CasoJuego casos[] = {
        {0, {{"&Aceptar", 1}}},
        {1, {{"&Aceptar", 1}, {"&Cancelar", 2}}},
        {2, {{"&Aceptar", 1}}}, // abort, retry, ignore is not offered: one OK
        {3, {{"&Si", 6}, {"&No", 7}, {"&Cancelar", 2}}},
        {4, {{"&Si", 6}, {"&No", 7}}},
        {5, {{"&Reintentar", 4}, {"&Cancelar", 2}}},
        {7, {{"&Aceptar", 1}}},
        {36, {{"&Si", 6}, {"&No", 7}}},
        {292, {{"&Si", 6}, {"&No", 7}}},
        {64 + 0x200 + 3, {{"&Si", 6}, {"&No", 7}, {"&Cancelar", 2}}},
    };
    for (const auto& c : casos) {
        const Botones b = SetupButtons(c.estilo, SinCaptions, 4350);
        size_t visibles = 0;
        for (const auto& bt : b) visibles += bt.visible;
        ASSERT_EQ(visibles, c.botones.size()) << "style " << c.estilo;
        for (size_t i = 0; i < c.botones.size(); ++i) {
            EXPECT_TRUE(b[i].visible) << "style " << c.estilo << " button " << i;
            EXPECT_EQ(nombre(b[i]), std::string(c.botones[i].first) + "=" + std::to_string(c.botones[i].second))
                << "style " << c.estilo << " button " << i;
            EXPECT_EQ(b[i].imagen, (std::array{12, 6, 17})[i]) << "style " << c.estilo << " picture of button " << i;
        }
    }
}

TEST(MsgFrmLayoutEstilo, GivenCaptionsKeepTheirPlaceAndCode)
{
    struct Caso {
        const char* que;
        std::array<QString, 4> captions;
        std::vector<int> visibles; // indexes shown
        int n;
    };
    const Caso casos[] = {
        {"first two", {"&Seleccionar", "Cancela&r", "", ""}, {0, 1}, 2},
        {"only the second", {"", "&Impresora", "", ""}, {1}, 2},
        {"three", {"&Pantalla", "&Impresora", "&Cancelar", ""}, {0, 1, 2}, 3},
        {"four", {"&A", "&B", "&C", "&D"}, {0, 1, 2, 3}, 4},
    };
    for (const auto& c : casos) {
        const Botones b = SetupButtons(6 + 32, c.captions, 4350);
        EXPECT_EQ(numeroBotones(6, c.captions), c.n) << c.que;
        for (int i = 0; i < 4; ++i) {
            const bool debe = std::find(c.visibles.begin(), c.visibles.end(), i) != c.visibles.end();
            EXPECT_EQ(b[size_t(i)].visible, debe) << c.que << " button " << i;
            if (debe) {
                EXPECT_EQ(b[size_t(i)].codigo, i + 1) << c.que << " button " << i;
                EXPECT_EQ(b[size_t(i)].caption, c.captions[size_t(i)]) << c.que;
                EXPECT_EQ(b[size_t(i)].imagen, 0) << c.que << ": given captions carry no picture";
            }
        }
    }
    // The lone second caption sits where the second of two buttons goes.
    const Botones solo = SetupButtons(6, {"", "&Impresora", "", ""}, 4350);
    EXPECT_EQ(solo[1].left, 4350 - (4350 / 3 - 600) - 1200);
    // With no caption at all the box still offers a way out.
    const Botones vacia = SetupButtons(6, SinCaptions, 4350);
    EXPECT_TRUE(vacia[0].visible);
    EXPECT_EQ(vacia[0].codigo, Aceptar);
}

TEST(MsgFrmLayoutEstilo, ButtonPlacesByCount)
{
    struct Caso {
        const char* que;
        int estilo;
        std::array<QString, 4> captions;
        int P;
        std::array<int, 4> lefts; // -1: not checked (hidden)
        int ancho;
    };
    const Caso casos[] = {
        {"one, design width", 0, SinCaptions, 4350, {1575, -1, -1, -1}, 1200},
        {"two, design width", 4, SinCaptions, 4350, {850, 2300, -1, -1}, 1200},
        {"three, design width", 3, SinCaptions, 4350, {240, 1575, 2910, -1}, 1200},
        {"three, width factor 2", 3, SinCaptions, 6270, {240, 2535, 4830, -1}, 1200},
        {"two, width factor 2", 1, SinCaptions, 6270, {1490, 3580, -1, -1}, 1200},
        {"four captions", 6, {"&A", "&B", "&C", "&D"}, 4350, {75, 1125, 2205, 3330}, 1000},
    };
    for (const auto& c : casos) {
        const Botones b = SetupButtons(c.estilo, c.captions, c.P);
        for (int i = 0; i < 4; ++i) {
            if (c.lefts[size_t(i)] < 0) continue;
            EXPECT_EQ(b[size_t(i)].left, c.lefts[size_t(i)]) << c.que << " button " << i;
            EXPECT_EQ(b[size_t(i)].width, c.ancho) << c.que << " button " << i;
        }
    }
}

TEST(MsgFrmLayoutEstilo, IconForEveryIconCode)
{
    const std::pair<int, int> casos[] = {{0, 0},  {16, 1}, {32, 4},  {48, 2},  {64, 3}, {80, 5},
                                         {96, 6}, {112, 7}, {292, 4}, {324, 3}, {68, 3}, {36, 4}};
    for (auto [estilo, esperado] : casos) EXPECT_EQ(icono(estilo), esperado) << "style " << estilo;
}

TEST(MsgFrmLayoutEstilo, DefaultButtonAndFocus)
{
    EXPECT_EQ(botonDefecto(0), 1);
    EXPECT_EQ(botonDefecto(0x100), 2);
    EXPECT_EQ(botonDefecto(0x200), 3);
    EXPECT_EQ(botonDefecto(0x300), std::nullopt);
    EXPECT_EQ(botonDefecto(292), 2);

    struct Caso {
        int estilo;
        int foco;
    };
    const Caso casos[] = {
        {292, 1},         // Yes and No, No the default
        {324, 1},
        {36, 0},
        {0x200 + 3, 2},   // Yes, No, Cancel with Cancel the default
        {0x200 + 4, 0},   // the third button is not shown: the first takes the focus
        {0x300 + 4, 0},   // no default named: the first
        {0x100 + 0, 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(botonConFoco(SetupButtons(c.estilo, SinCaptions, 4350), botonDefecto(c.estilo)), c.foco)
            << "style " << c.estilo;
}

TEST(MsgFrmLayoutEstilo, AcceleratorsOfTheFirstThreeButtons)
{
    const Botones snc = SetupButtons(3, SinCaptions, 4350);
    EXPECT_EQ(botonTecla(snc, 'S'), 0);
    EXPECT_EQ(botonTecla(snc, 'N'), 1);
    EXPECT_EQ(botonTecla(snc, 'C'), 2);
    EXPECT_EQ(botonTecla(snc, 'A'), -1);
    EXPECT_EQ(botonTecla(snc, Qt::Key_Escape), -1);

    // Letters after "&" anywhere in the caption, in any case; the fourth
    // button has no key.
    const Botones opc = SetupButtons(6, {"Cancela&r", "&pantalla", "Sin", "&Dorso"}, 4350);
    EXPECT_EQ(botonTecla(opc, 'R'), 0);
    EXPECT_EQ(botonTecla(opc, 'P'), 1);
    EXPECT_EQ(botonTecla(opc, 'S'), -1);
    EXPECT_EQ(botonTecla(opc, 'D'), -1);
}

TEST(MsgFrmLayoutEstilo, WidthFactor)
{
    const std::pair<int, int> casos[] = {{0, 4800},  {1, 4800},   {2, 6720},   {3, 7680},
                                         {10, 14400}, {15, 14400}, {255, 14400}, {-3, 4800}};
    for (auto [f, ancho] : casos) EXPECT_EQ(anchoVentana(f), ancho) << "factor " << f;
}

TEST(MsgFrmLayoutEstilo, CancelledInputResult)
{
    EXPECT_EQ(resultadoCancelado(true, true), QString("-1"));
    EXPECT_EQ(resultadoCancelado(true, false), QString("-1"));
    EXPECT_EQ(resultadoCancelado(false, true), QString("ESCAPE"));
    EXPECT_EQ(resultadoCancelado(false, false), QString());
}

TEST(MsgFrmLayoutGlobo, QuadrantsCornersAndPointerTips)
{
    const QRect pantalla(0, 0, 1280, 800);
    const int W = 320, H = 150;
    struct Caso {
        const char* que;
        QPoint objetivo;
        int esquina;
        QPoint posicion;
    };
    const Caso casos[] = {
        {"top left", {100, 100}, ArribaIzquierda, {58, 100}},
        {"top right", {1000, 100}, ArribaDerecha, {1000 + 42 - W, 100}},
        {"bottom right", {1000, 700}, AbajoDerecha, {1000 + 42 - W, 700 - H}},
        {"bottom left", {100, 700}, AbajoIzquierda, {58, 700 - H}},
        {"exact centre counts as top left", {640, 400}, ArribaIzquierda, {598, 400}},
        {"one past the centre", {641, 401}, AbajoDerecha, {641 + 42 - W, 401 - H}},
    };
    for (const auto& c : casos) {
        const Colocacion col = GetPointerStyle(c.objetivo, pantalla, W, H);
        EXPECT_EQ(col.esquina, c.esquina) << c.que;
        EXPECT_EQ(col.posicion, c.posicion) << c.que;
    }
    // Bottom right: the tip lies 6 pixels right of and 9 above the target.
    const Colocacion abajo = GetPointerStyle({1000, 700}, pantalla, W, H);
    EXPECT_EQ(abajo.posicion + puntaPuntero(AbajoDerecha, W, H), QPoint(1006, 691));
    // A second screen: halves are measured on that screen.
    const QRect segunda(1280, 0, 1024, 768);
    EXPECT_EQ(GetPointerStyle({1280 + 600, 100}, segunda, W, H).esquina, ArribaDerecha);
    EXPECT_EQ(GetPointerStyle({1280 + 100, 500}, segunda, W, H).esquina, AbajoIzquierda);
}

TEST(MsgFrmLayoutGlobo, PointerTrianglesFollowTheWindowSize)
{
    for (int W : {320, 448}) {
        const int H = 170;
        EXPECT_EQ(punteroExterior(AbajoDerecha, W, H),
                  QPolygon({QPoint(W - 61, H - 34), QPoint(W - 36, H - 34), QPoint(W - 36, H - 9)}));
        EXPECT_EQ(punteroExterior(ArribaDerecha, W, H),
                  QPolygon({QPoint(W - 58, 20), QPoint(W - 38, 20), QPoint(W - 38, 0)}));
        EXPECT_EQ(punteroExterior(AbajoIzquierda, W, H),
                  QPolygon({QPoint(41, H - 34), QPoint(66, H - 34), QPoint(41, H - 9)}));
        EXPECT_EQ(punteroExterior(ArribaIzquierda, W, H), QPolygon({QPoint(40, 20), QPoint(60, 20), QPoint(40, 0)}));
        EXPECT_EQ(punteroInterior(AbajoDerecha, W, H),
                  QPolygon({QPoint(W - 62, H - 35), QPoint(W - 37, H - 35), QPoint(W - 37, H - 11)}));
        EXPECT_TRUE(punteroExterior(SinPuntero, W, H).isEmpty());
    }
}

TEST(MsgFrmLayoutGlobo, BodyShadowAndCentredBox)
{
    const int W = 320, H = 150;
    const QRegion cuerpo = regionCuerpo(W, H);
    const QRegion sombra = regionSombra(W, H);
    EXPECT_TRUE(cuerpo.contains(QPoint(W / 2, 21)));
    EXPECT_FALSE(cuerpo.contains(QPoint(W / 2, 10))); // room for a top pointer
    EXPECT_FALSE(cuerpo.contains(QPoint(W - 10, H / 2)));
    EXPECT_FALSE(cuerpo.contains(QPoint(1, 21)));      // rounded corner
    EXPECT_TRUE(sombra.contains(QPoint(W - 8, H / 2))); // shadow to the right
    EXPECT_TRUE(sombra.contains(QPoint(W / 2, H - 26))); // and below
    EXPECT_FALSE(sombra.contains(QPoint(5, 25)));

    const Colocacion c = centrada(QRect(0, 0, 1280, 800), W, H);
    EXPECT_EQ(c.esquina, SinPuntero);
    EXPECT_EQ(c.posicion, QPoint((1280 - W) / 2, (800 - H) / 2));
}
