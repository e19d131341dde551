#include "core/dialogs/Frmprogre.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with a button that would start a write, counting its presses.
struct VentanaConBoton {
    VentanaConBoton()
    {
        ventana = std::make_unique<QWidget>();
        ventana->setObjectName("FrmDiario");
        boton = new QPushButton("&Grabar", ventana.get());
        boton->setObjectName("cmdGrabar");
        QObject::connect(boton, &QPushButton::clicked, [this] { ++pulsaciones; });
        ventana->show();
    }
    // A real press and release of the mouse on the button, and the space key.
    void pulsaConRaton()
    {
        const QPoint c = boton->rect().center();
        QMouseEvent p(QEvent::MouseButtonPress, c, boton->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QMouseEvent r(QEvent::MouseButtonRelease, c, boton->mapToGlobal(c), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(boton, &p);
        QApplication::sendEvent(boton, &r);
    }
    void pulsaConTeclado()
    {
        QKeyEvent p(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QKeyEvent r(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(boton, &p);
        QApplication::sendEvent(boton, &r);
    }
    std::unique_ptr<QWidget> ventana;
    QPushButton* boton;
    int pulsaciones = 0;
};

} // namespace

TEST(Frmprogre, OneWindowThatStartsAfreshAfterClosing)
{
    ASSERT_EQ(Frmprogre::instancia(), nullptr);
    // A message before any opening loads the window without showing it.
    Frmprogre::Mensa("Calculando Totales ");
    ASSERT_NE(Frmprogre::instancia(), nullptr);
    EXPECT_FALSE(Frmprogre::instancia()->isVisible());
    EXPECT_EQ(Frmprogre::instancia()->mensaje(), QString("Calculando Totales "));
    Frmprogre* primera = Frmprogre::instancia();

    Frmprogre::Inicia();
    EXPECT_EQ(Frmprogre::instancia(), primera) << "one window for the whole program";
    EXPECT_TRUE(primera->isVisible());
    EXPECT_EQ(primera->windowTitle(), QString("Progreso"));
    EXPECT_EQ(primera->findChild<QLabel*>("Label1")->text(), QString("Evolución del proceso"));
    Frmprogre::Mensa("Gestionando empresa: 12");
    EXPECT_EQ(primera->mensaje(), QString("Gestionando empresa: 12"));

    Frmprogre::Fin();
    EXPECT_EQ(Frmprogre::instancia(), nullptr);
    EXPECT_FALSE(Frmprogre::ocupado());
    Frmprogre::Inicia();
    EXPECT_EQ(Frmprogre::instancia()->mensaje(), QString("Label1")) << "the design state again";
    Frmprogre::Fin();
}

TEST(Frmprogre, NoInputReachesTheOtherWindowsWhileAProcessRuns)
{
    VentanaConBoton v;
    v.pulsaConRaton();
    ASSERT_EQ(v.pulsaciones, 1) << "the button works before the process";

    Frmprogre::Inicia();
    Frmprogre::Mensa("Contabilizando");
    EXPECT_TRUE(Frmprogre::ocupado());
    v.pulsaConRaton();
    v.pulsaConTeclado();
    EXPECT_EQ(v.pulsaciones, 1) << "no second write can start half-way";

    // A window the process opens (a question) takes input as usual.
    VentanaConBoton pregunta;
    pregunta.pulsaConRaton();
    EXPECT_EQ(pregunta.pulsaciones, 1);

    Frmprogre::Fin();
    v.pulsaConRaton();
    EXPECT_EQ(v.pulsaciones, 2) << "the window works again after the process";
}

TEST(Frmprogre, AProcessThatNeverClosesTheWindowDoesNotLockTheProgram)
{
    bool ocupadoDentro = false, ocupadoEnPregunta = false;
    QEventLoop programa;
    QTimer::singleShot(0, [&] {
        // A handler starts a process, asks something (a nested loop) and then
        // fails without closing the progress window.
        Frmprogre::Inicia();
        ocupadoDentro = Frmprogre::ocupado();
        QEventLoop pregunta;
        QTimer::singleShot(20, [&] {
            ocupadoEnPregunta = Frmprogre::ocupado();
            pregunta.quit();
        });
        pregunta.exec();
        // The program goes back to waiting only after the handler returns,
        // however long a loaded machine takes to get there.
        QTimer::singleShot(20, &programa, &QEventLoop::quit);
    });
    programa.exec();
    EXPECT_TRUE(ocupadoDentro);
    EXPECT_TRUE(ocupadoEnPregunta) << "a question inside the process keeps the guard";
    EXPECT_FALSE(Frmprogre::ocupado()) << "back waiting for the user: the guard lifted";
    Frmprogre::Fin();
}
