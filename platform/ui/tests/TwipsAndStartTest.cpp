#include "TestWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kovra::ui;

TEST(Twips, FifteenTwipsPerPixelRoundedToTheNearest)
{
    struct Case {
        double twips;
        int pixels;
    };
    const Case cases[] = {
        {4800, 320}, {1125, 75}, {375, 25}, {3285, 219}, {15, 1}, {0, 0},
        {130, 9},    // 8.67
        {7, 0},      // 0.47
        {8, 1},      // 0.53
        {7.5, 1},    // half a pixel goes up
        {-15, -1},   {-7.5, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(twips::toPixels(c.twips), c.pixels) << c.twips << " twips";
    EXPECT_EQ(twips::toTwips(320), 4800);
}

TEST(Twips, PlacesAWidgetFromItsDesign)
{
    QWidget parent;
    QWidget button(&parent);
    twips::place(&button, 1125, 1890, 1200, 375);
    EXPECT_EQ(button.geometry(), QRect(75, 126, 80, 25));
    EXPECT_EQ(twips::left(&button), 1125);
    EXPECT_EQ(twips::top(&button), 1890);
    EXPECT_EQ(twips::width(&button), 1200);
    EXPECT_EQ(twips::height(&button), 375);
    twips::move(&button, 3285, 45);
    twips::resize(&button, 4215, 225);
    EXPECT_EQ(button.geometry(), QRect(219, 3, 281, 15));
}

TEST(Application, SpanishDisplayAndProgramName)
{
    const QString oldName = QCoreApplication::applicationName();
    configureApplication(*qApp, "Kovra21");
    EXPECT_EQ(QCoreApplication::applicationName(), QString("Kovra21"));
    EXPECT_EQ(QLocale().toString(12345.5, 'f', 2), QString("12.345,50"));
    EXPECT_EQ(QLocale().decimalPoint(), QString(","));

    // Qt's own windows speak Spanish too: its standard buttons, and the
    // window menu of a child window.
    QDialogButtonBox botones(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(botones.button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancelar"));
    EXPECT_EQ(botones.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Sí"));
    QMdiSubWindow hija;
    QStringList menu;
    for (QAction* a : hija.systemMenu()->actions()) menu << a->text().remove('&');
    EXPECT_TRUE(menu.contains(QString("Cerrar"))) << menu.join(", ").toStdString();

    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    QCoreApplication::setApplicationName(oldName);
    QLocale::setDefault(QLocale::c());
}
