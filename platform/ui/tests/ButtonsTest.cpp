#include "TestWindow.h"

#include "platform/ui/OptionButton.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/Zrtool.h"

#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kovra::ui;

// --- button ---

TEST(RaZaviv2, AcceleratorIsTheLetterAfterTheAmpersand)
{
    struct Case {
        const char* caption;
        QChar expected;
    };
    const Case cases[] = {
        {"&Aceptar", 'A'}, {"&Cancelar", 'C'}, {"&Si", 'S'},      {"Añadi&r Nuevo", 'R'},
        {"Aceptar", QChar()}, {"&&Uno", QChar()}, {"Uno && &Dos", 'D'}, {"Fin&", QChar()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaZaviv2::acceleratorOf(QString::fromUtf8(c.caption)), c.expected) << c.caption;
}

TEST(RaZaviv2, AltAndTheLetterPressTheButton)
{
    TestWindow w;
    auto* ok = w.add(new RaZaviv2("iCmd1", "&Aceptar", &w.window));
    auto* cancel = w.add(new RaZaviv2("iCmd0", "&Cancelar", &w.window));
    QSignalSpy okPressed(ok, &QPushButton::clicked);
    QSignalSpy cancelPressed(cancel, &QPushButton::clicked);
    w.show();
    w.after->setFocus();
    QTest::keyClick(w.after, Qt::Key_C, Qt::AltModifier);
    // A shortcut presses the button the animated way: the press ends a moment later.
    if (cancelPressed.isEmpty()) cancelPressed.wait(1000);
    EXPECT_EQ(cancelPressed.count(), 1);
    EXPECT_EQ(okPressed.count(), 0);

    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okPressed.count(), 1) << "Enter presses the focused button";
}

TEST(RaZaviv2, PictureComesFromItsNumberAndList)
{
    RaZaviv2 b("Cmd1", "&Aceptar", nullptr);
    EXPECT_TRUE(b.icon().isNull());
    b.setIdImg(12);
    EXPECT_FALSE(b.icon().isNull()) << "picture 12 of ImgLbot";
    b.setTipoIcon(1);
    EXPECT_TRUE(b.icon().isNull()) << "ImgBotones has no picture 12";
    b.setTipoIcon(0);
    b.setIdImg(0);
    EXPECT_TRUE(b.icon().isNull());
    b.setTag("6");
    EXPECT_EQ(b.property("Tag").toString(), QString("6"));
}

// --- check and option ---

TEST(ZrCheck2, ValueAndChangeEvent)
{
    ZrCheck2 c("ChkTot", "Incluir total", nullptr);
    QSignalSpy changed(&c, &ZrCheck2::changed);
    c.setValue(1);
    EXPECT_EQ(c.value(), 1);
    EXPECT_EQ(changed.count(), 1) << "the program's change raises the event too";
    c.setValue(2);
    EXPECT_EQ(c.value(), 2);
    c.click();
    EXPECT_EQ(c.value(), 1) << "a greyed box becomes ticked";
    c.click();
    EXPECT_EQ(c.value(), 0);
    c.setLocked(true);
    c.click();
    EXPECT_EQ(c.value(), 0) << "locked";
    EXPECT_EQ(changed.count(), 4);
}

TEST(OptionButton, OneChoicePerGroup)
{
    QWidget frame;
    auto* a = new OptionButton("OptActivas", "Pendientes", &frame);
    auto* b = new OptionButton("OptTodas", "Todas", &frame);
    b->setValue(true);
    a->setValue(true);
    EXPECT_TRUE(a->value());
    EXPECT_FALSE(b->value());
}

// --- toolbar ---

TEST(Zrtool, EachButtonRaisesItsNumber)
{
    struct Case {
        const char* button;
        int number;
    };
    const Case cases[] = {
        {"add", 2},      {"modify", 3},   {"delete", 4},  {"filter", 5},  {"print", 7},
        {"previous", 10}, {"next", 11},   {"extra1", 12}, {"extra2", 13}, {"extra3", 14},
        {"save", 16},    {"close", 17},
    };
    Zrtool bar("Zrtool1", nullptr);
    for (const char* on : {"visiblefil", "visibleimp", "visibleant", "visiblesig", "visiblebot1", "visiblebot2",
                           "visiblebot3"})
        bar.setProperty(on, true);
    QList<int> raised;
    QObject::connect(&bar, &Zrtool::buttonClicked, [&](int n) { raised << n; });
    for (const auto& c : cases) {
        raised.clear();
        auto* b = bar.findChild<QToolButton*>(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        EXPECT_EQ(raised, QList<int>{c.number}) << c.button;
        EXPECT_TRUE(bar.click(c.number)) << c.button;
    }
}

TEST(Zrtool, HiddenOrDisabledButtonsRaiseNothing)
{
    Zrtool bar("Zrtool1", nullptr);
    QSignalSpy raised(&bar, &Zrtool::buttonClicked);
    EXPECT_FALSE(bar.click(Zrtool::Print)) << "print is hidden unless switched on";
    EXPECT_FALSE(bar.click(Zrtool::Extra1));
    bar.HabiBoton(false, Zrtool::Delete);
    EXPECT_FALSE(bar.click(Zrtool::Delete));
    EXPECT_FALSE(bar.isButtonEnabled(Zrtool::Delete));
    bar.setVisiblegra(false);
    EXPECT_FALSE(bar.click(Zrtool::Save));
    EXPECT_EQ(raised.count(), 0);
    bar.setVisiblebot1(true);
    bar.HabiAux(1, false);
    EXPECT_FALSE(bar.click(Zrtool::Extra1));
    bar.HabiAux(1, true);
    EXPECT_TRUE(bar.click(Zrtool::Extra1));
}

TEST(Zrtool, BrowsingAndEditingStates)
{
    struct Case {
        bool listEmpty;
        bool browsing;
        bool add, modify, del, save, close;
    };
    const Case cases[] = {
        {false, true, true, true, true, false, true},
        {true, true, true, false, false, false, true},
        {false, false, false, false, false, true, true},
        {true, false, false, false, false, true, true},
    };
    Zrtool bar("Zrtool1", nullptr);
    for (const auto& c : cases) {
        bar.setState(c.listEmpty, c.browsing);
        const std::string what = std::string(c.browsing ? "browsing" : "editing") + (c.listEmpty ? ", empty" : "");
        EXPECT_EQ(bar.isButtonEnabled(Zrtool::Add), c.add) << what;
        EXPECT_EQ(bar.isButtonEnabled(Zrtool::Modify), c.modify) << what;
        EXPECT_EQ(bar.isButtonEnabled(Zrtool::Delete), c.del) << what;
        EXPECT_EQ(bar.isButtonEnabled(Zrtool::Save), c.save) << what;
        EXPECT_EQ(bar.isButtonEnabled(Zrtool::Close), c.close) << what;
        EXPECT_EQ(bar.property("grabar").toBool(), c.save) << what;
    }
}

TEST(Zrtool, TwelveStatesInTheToolbarsOrder)
{
    Zrtool bar("Zrtool1", nullptr);
    // on; on while the list has rows (three buttons); off (seven); on
    bar.setButtonStates({true, true, true, true, false, false, false, false, false, false, false, true});
    EXPECT_TRUE(bar.isButtonEnabled(Zrtool::Add));
    EXPECT_TRUE(bar.isButtonEnabled(Zrtool::Filter));
    EXPECT_FALSE(bar.isButtonEnabled(Zrtool::Print));
    EXPECT_FALSE(bar.isButtonEnabled(Zrtool::Save));
    EXPECT_FALSE(bar.isButtonEnabled(Zrtool::Extra3));
    EXPECT_TRUE(bar.isButtonEnabled(Zrtool::Close));
}

TEST(Zrtool, ListingModeAndOwnButtons)
{
    Zrtool bar("Zrtool1", nullptr);
    bar.setListingMode(true);
    for (int n : {int(Zrtool::Print), int(Zrtool::Preview), int(Zrtool::Screen), int(Zrtool::Close)})
        EXPECT_TRUE(bar.isButtonVisible(n)) << n;
    for (int n : {int(Zrtool::Add), int(Zrtool::Modify), int(Zrtool::Delete), int(Zrtool::Save)})
        EXPECT_FALSE(bar.isButtonVisible(n)) << n;

    bar.setListingMode(false);
    EXPECT_FALSE(bar.isButtonVisible(Zrtool::Screen));
    bar.setGenerar(true);
    EXPECT_EQ(bar.button(Zrtool::Add)->text(), QString("Generar"));
    bar.setBot1caption("Importar");
    bar.setBot1tool("Importar el texto de la memoria");
    bar.setVisiblebot1(true);
    EXPECT_EQ(bar.button(Zrtool::Extra1)->text(), QString("Importar"));
    EXPECT_EQ(bar.button(Zrtool::Extra1)->toolTip(), QString("Importar el texto de la memoria"));
    EXPECT_TRUE(bar.isButtonVisible(Zrtool::Extra1));
}
