#include "core/dialogs/Zrtip.h"

#include "core/dialogs/ProgramWindows.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

using kovra::dialogs::px;

namespace {

QLabel* parte(Zrtip& z, const char* name) { return z.findChild<QLabel*>(QString::fromLatin1(name)); }

void clic(QWidget* w, Qt::MouseButton b = Qt::LeftButton)
{
    const QPoint c = w->rect().center();
    QMouseEvent p(QEvent::MouseButtonPress, c, w->mapToGlobal(c), b, b, Qt::NoModifier);
    QMouseEvent r(QEvent::MouseButtonRelease, c, w->mapToGlobal(c), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
    QApplication::sendEvent(w, &r);
}

struct Contador {
    explicit Contador(Zrtip& z)
    {
        QObject::connect(&z, &Zrtip::TextoClicked, [this] { ++texto; });
        QObject::connect(&z, &Zrtip::CierraClick, [this] { ++cierre; });
    }
    int texto = 0;
    int cierre = 0;
};

} // namespace

TEST(Zrtip, NewAndStoredControlsReadTheirDefaults)
{
    struct Caso {
        const char* que;
        QVariantMap guardadas; // empty map with `nueva`: a control placed in code
        bool nueva;
        int tipoIcono;
        bool icono;
        int leftTitulo;
    };
    const Caso casos[] = {
        {"new control", {}, true, 0, false, px(90)},
        {"stored without the icon key", {}, false, 3, true, px(435)},
        {"stored with icon 0", {{"TipoIcono", 0}}, false, 0, false, px(90)},
        {"stored with icon 1", {{"TipoIcono", 1}}, false, 1, true, px(435)},
        {"stored with icon 7", {{"TipoIcono", 7}}, false, 7, false, px(90)},
    };
    for (const auto& c : casos) {
        Zrtip z;
        if (!c.nueva) z.LeePropiedades(c.guardadas);
        EXPECT_EQ(z.TipoIcono(), c.tipoIcono) << c.que;
        EXPECT_EQ(!parte(z, "imgDisplayIcon")->isHidden(), c.icono) << c.que;
        EXPECT_EQ(parte(z, "LblTitulo")->x(), c.leftTitulo) << c.que;
    }
    Zrtip nueva;
    EXPECT_EQ(nueva.Titulo(), QString("Titulo"));
    EXPECT_EQ(nueva.Texto(), QString("Texto mensaje"));
    EXPECT_TRUE(nueva.BtnCerrar());
    EXPECT_TRUE(nueva.TextoClick());

    // Only what differs from the defaults is stored, and it reads back.
    Zrtip z;
    z.LeePropiedades({});
    z.setTitulo("Tipo Prorrata");
    z.setTexto("G - General           E - Especial");
    z.setBtnCerrar(false);
    z.setTextoClick(false);
    const QVariantMap g = z.GuardaPropiedades();
    EXPECT_EQ(g.keys(), (QStringList{"BtnCerrar", "Texto", "TextoClick", "Titulo"}));
    Zrtip leido;
    leido.LeePropiedades(g);
    EXPECT_EQ(leido.GuardaPropiedades(), g);
    EXPECT_EQ(leido.TipoIcono(), 3);
}

TEST(Zrtip, LayoutFollowsTheSize)
{
    Zrtip z;
    z.LeePropiedades({});
    z.show();
    z.resize(px(4605), px(1515));
    z.setTexto("Cuenta con embargo");
    const int w = z.width();
    EXPECT_NEAR(parte(z, "Lbltexto")->width(), w - px(360), 1);
    EXPECT_NEAR(parte(z, "Lbltexto")->height(), z.height() - px(390 + 90), 1);
    EXPECT_NEAR(parte(z, "LblTitulo")->width(), w - px(240 + 210), 1);
    EXPECT_NEAR(parte(z, "imgX")->x(), w - px(240 + 110), 1);
    EXPECT_EQ(parte(z, "lblX")->x(), parte(z, "imgX")->x());
    // The window is clipped to a rounded rectangle.
    EXPECT_FALSE(z.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(z.mask().contains(QPoint(w / 2, z.height() / 2)));

    // Shorter than the body's top plus 90 twips: a body 10 twips high.
    z.resize(px(4800), px(400));
    EXPECT_EQ(parte(z, "Lbltexto")->height(), std::max(1, px(10)));

    // Empty title and text: only the icon and the close glyph.
    z.setTitulo("");
    z.setTexto("");
    EXPECT_TRUE(parte(z, "LblTitulo")->text().isEmpty());
    EXPECT_FALSE(parte(z, "imgDisplayIcon")->isHidden());
    EXPECT_FALSE(parte(z, "lblX")->isHidden());
}

TEST(Zrtip, ClicksRaiseTheirEvents)
{
    Zrtip z;
    z.LeePropiedades({});
    z.show();
    Contador n(z);
    clic(parte(z, "Lbltexto"));
    clic(parte(z, "LblTitulo"));
    clic(&z);
    EXPECT_EQ(n.texto, 3);
    EXPECT_EQ(n.cierre, 0);
    clic(parte(z, "lblX"));
    EXPECT_EQ(n.cierre, 1);
    EXPECT_EQ(n.texto, 3);

    // The pressed face shows while the left button is down on the glyph; a
    // right-button press leaves the raised face.
    const QPoint c = parte(z, "lblX")->rect().center();
    QMouseEvent derecho(QEvent::MouseButtonPress, c, c, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(parte(z, "lblX"), &derecho);
    EXPECT_FALSE(z.carasPulsada());
    QMouseEvent izquierdo(QEvent::MouseButtonPress, c, c, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(parte(z, "lblX"), &izquierdo);
    EXPECT_TRUE(z.carasPulsada());
    QMouseEvent suelta(QEvent::MouseButtonRelease, c, c, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(parte(z, "lblX"), &suelta);
    EXPECT_FALSE(z.carasPulsada());
}

TEST(Zrtip, ClickableBodyAndCloseGlyphCanBeOff)
{
    Zrtip z;
    z.LeePropiedades({});
    z.show();
    Contador n(z);
    EXPECT_EQ(parte(z, "Lbltexto")->cursor().shape(), Qt::PointingHandCursor);
    z.setTextoClick(false);
    EXPECT_EQ(parte(z, "Lbltexto")->cursor().shape(), Qt::PointingHandCursor) << "not until the next re-layout";
    clic(parte(z, "Lbltexto"));
    clic(&z);
    EXPECT_EQ(n.texto, 0);
    clic(parte(z, "lblX"));
    EXPECT_EQ(n.cierre, 1) << "the glyph raises its event whatever TextoClick says";
    z.setTexto("otro");
    EXPECT_EQ(parte(z, "Lbltexto")->cursor().shape(), Qt::ArrowCursor);

    z.setBtnCerrar(false);
    EXPECT_TRUE(parte(z, "lblX")->isHidden());
    EXPECT_TRUE(parte(z, "imgX")->isHidden());
}

TEST(Zrtip, TheAccountAlertBalloonIsFoundByName)
{
    QWidget diario;
    diario.setObjectName("FrmDiario");
    Zrtip::creaAlerta(&diario);
    auto* alerta = diario.findChild<Zrtip*>("zrAlerta");
    ASSERT_NE(alerta, nullptr);
    EXPECT_FALSE(alerta->BtnCerrar());
    EXPECT_EQ(alerta->TipoIcono(), 3);
    EXPECT_TRUE(alerta->Titulo().isEmpty());
    EXPECT_TRUE(alerta->isHidden());
    EXPECT_EQ(alerta->GuardaPropiedades(), (QVariantMap{{"BtnCerrar", false}}));
}
