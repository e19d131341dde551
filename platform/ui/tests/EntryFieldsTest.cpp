#include "TestWindow.h"

#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "platform/ui/ZrMensa2.h"

#include <QAction>
#include <QClipboard>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace kovra::ui;
using kovra::db::Date;

// --- text field ---

TEST(txtLetras2, EntrySettingsShapeWhatIsTyped)
{
    struct Case {
        const char* name;
        std::function<void(txtLetras2&)> settings;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"maxlength", [](txtLetras2& f) { f.setMaxlength(5); }, "ABCDEFG", "ABCDE"},
        {"no limit", [](txtLetras2&) {}, "Peña Ñ", "Peña Ñ"},
        {"upper case", [](txtLetras2& f) { f.setTipotexto(1); }, "peña", "PEÑA"},
        {"only x", [](txtLetras2& f) {
             f.setMaxlength(1);
             f.setIncluirsolo("xX");
         }, "ax", "x"},
        {"refused signs", [](txtLetras2& f) { f.setExcluir("+-"); }, "a+b-c", "abc"},
        {"digits only", [](txtLetras2& f) { f.setSolonumeros(true); }, "12a 3", "123"},
        {"no blanks", [](txtLetras2& f) { f.setSinblancos(true); }, "A B", "AB"},
        {"no symbols", [](txtLetras2& f) { f.setSimbolos(false); }, "a.b@c d", "abc d"},
        {"no symbols but dash", [](txtLetras2& f) {
             f.setSimbolos(false);
             f.setIncluir("-");
         }, "a-b@c", "a-bc"},
    };
    for (const auto& c : cases) {
        TestWindow w;
        auto* f = w.add(new txtLetras2("TxtC", &w.window));
        c.settings(*f);
        w.show();
        f->setFocus();
        typeText(f, QString::fromUtf8(c.typed));
        EXPECT_EQ(f->text().toStdString(), c.expected) << c.name;
    }
}

TEST(txtLetras2, ProgramTextIsNeverCutAndStaysEditable)
{
    TestWindow w;
    auto* f = w.add(new txtLetras2("TxtC", &w.window));
    f->setMaxlength(3);
    f->setExcluir("+");
    w.show();
    f->setText("1+2+3+4");
    EXPECT_EQ(f->text(), QString("1+2+3+4"));
    f->setFocus();
    f->end(false);
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), QString("1+2+3+")) << "shortening is always allowed";
    QTest::keyClicks(f, "9");
    EXPECT_EQ(f->text(), QString("1+2+3+")) << "but it may not grow past maxlength";
    f->insert("+");
    EXPECT_EQ(f->text(), QString("1+2+3+")) << "nor take a refused character by pasting";

    f->setTipotexto(1);
    f->setText("Peña");
    EXPECT_EQ(f->text(), QString("Peña")) << "upper case is for what the user types";
}

TEST(txtLetras2, PasswordShowsTheMaskCharacter)
{
    txtLetras2 f;
    f.setPasswordchar("*");
    f.setText("secreto");
    EXPECT_EQ(f.text(), QString("secreto"));
    EXPECT_EQ(f.displayText(), QString("*******"));
    f.setPasswordchar("");
    EXPECT_EQ(f.displayText(), QString("secreto"));
}

TEST(txtLetras2, SearchButtonRaisesItsEvent)
{
    TestWindow w;
    auto* f = w.add(new txtLetras2("TxtNif", &w.window));
    f->setLupa(true);
    f->setLupaenter(true);
    QSignalSpy search(f, &txtLetras2::searchRequested);
    w.show();
    f->findChild<QAction*>("lupa")->trigger();
    EXPECT_EQ(search.count(), 1);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(search.count(), 2) << "Enter in the empty field asks for the search";
    EXPECT_TRUE(f->hasFocus());
    QTest::keyClicks(f, "B1");
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(search.count(), 2);
    EXPECT_TRUE(w.after->hasFocus()) << "with a text Enter moves on";
}

// --- keys shared by the fields ---

TEST(EntryField, EnterMovesOnUnlessAHandlerSwallowsIt)
{
    TestWindow w;
    auto* first = w.add(new txtLetras2("Txtdes", &w.window));
    auto* second = w.add(new txtNum2("Txtdebe", &w.window));
    w.show();

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_TRUE(first->hasFocus()) << "the Up arrow goes back";

    bool swallow = true;
    QObject::connect(first, &EntryField::keyPress, [&](int& key) {
        if (key == 13 && swallow) key = 0;
    });
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "a handler that sets the key to 0 keeps the focus";

    swallow = false;
    first->setTeclaenter(false);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "teclaenter off leaves Enter to the window";

    first->setTeclaanterior(false);
    first->setTeclaenter(true);
    second->setFocus();
    int downKey = -1;
    QObject::connect(second, &EntryField::keyDown, [&](int& key, Qt::KeyboardModifiers) {
        downKey = key;
        if (key == Qt::Key_Up) key = 0;
    });
    QTest::keyClick(second, Qt::Key_Up);
    EXPECT_EQ(downKey, int(Qt::Key_Up));
    EXPECT_TRUE(second->hasFocus()) << "keyDown can swallow the Up arrow";
}

TEST(EntryField, KeyPressHandlerCanTypeAnotherCharacter)
{
    TestWindow w;
    auto* f = w.add(new txtLetras2("Txtsubcta", &w.window));
    w.show();
    f->setFocus();
    QObject::connect(f, &EntryField::keyPress, [](int& key) {
        if (key == '.') key = '0';
    });
    QTest::keyClicks(f, "43.1");
    EXPECT_EQ(f->text(), QString("4301"));
}

TEST(ZrMensa2, ShowsTheHelpOfTheFocusedField)
{
    TestWindow w;
    auto* nif = w.add(new txtLetras2("TxtNif", &w.window));
    nif->setTextoayuda("Teclee el NIF a filtrar.");
    auto* bare = w.add(new txtNum2("Torden", &w.window));
    auto* help = w.add(new ZrMensa2("zrAyu", &w.window));
    w.show();
    nif->setFocus();
    EXPECT_EQ(help->text(), QString("Teclee el NIF a filtrar."));
    EXPECT_EQ(nif->toolTip(), QString("Teclee el NIF a filtrar.")) << "the help is also the tooltip";
    bare->setFocus();
    EXPECT_EQ(help->text(), QString());
}

// --- number field ---

TEST(txtNum2, TypingKeepsToTheFieldsDigits)
{
    struct Case {
        const char* name;
        int enteros;
        int decimales;
        bool negativos;
        const char* typed;
        double value;
        const char* shown; // after leaving the field
    };
    const Case cases[] = {
        {"keypad point is the comma", 9, 2, true, "1234.5", 1234.5, "1.234,50"},
        {"comma typed", 9, 2, true, "1234,5", 1234.5, "1.234,50"},
        {"too many integer digits", 4, 2, true, "12345", 1234, "1.234,00"},
        {"too many decimals", 4, 2, true, "1,234", 1.23, "1,23"},
        {"no decimals refuses the comma", 4, 0, true, "1,5", 15, "15"},
        {"negative", 9, 2, true, "-7,5", -7.5, "-7,50"},
        {"negatives off", 9, 2, false, "-7,5", 7.5, "7,50"},
        {"letters refused", 9, 2, true, "1a2", 12, "12,00"},
        {"empty is zero", 9, 2, true, "", 0, "0,00"},
        {"lone sign is zero", 9, 2, true, "-", 0, "0,00"},
        {"whole number", 5, 0, false, "12345", 12345, "12.345"},
    };
    for (const auto& c : cases) {
        TestWindow w;
        auto* f = w.add(new txtNum2("TxtN", &w.window));
        f->setEnteros(c.enteros);
        f->setDecimales(c.decimales);
        f->setNegativos(c.negativos);
        w.show();
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, QString::fromUtf8(c.typed));
        if (std::string(c.typed).empty()) QTest::keyClick(f, Qt::Key_Delete);
        EXPECT_DOUBLE_EQ(f->value(), c.value) << c.name;
        w.leave();
        EXPECT_EQ(f->text().toStdString(), c.shown) << c.name;
    }
}

TEST(txtNum2, FocusShowsThePlainFormAndLimitsApplyOnLeaving)
{
    TestWindow w;
    auto* f = w.add(new txtNum2("TxtPorc", &w.window));
    f->setEnteros(3);
    f->setUpperLimit(100.0);
    f->setLowerLimit(10.0);
    w.show();
    w.leave();
    f->setValue(1234.5);
    EXPECT_EQ(f->text(), QString("1.234,50"));
    f->setFocus();
    EXPECT_EQ(f->text(), QString("1234,50"));
    f->selectAll();
    QTest::keyClicks(f, "150");
    EXPECT_DOUBLE_EQ(f->value(), 15.0) << "the key that passes the upper limit is refused";
    f->selectAll();
    QTest::keyClicks(f, "5");
    w.leave();
    EXPECT_DOUBLE_EQ(f->value(), 10.0) << "below the lower limit it comes back to it";
    EXPECT_EQ(f->text(), QString("10,00"));
}

TEST(txtNum2, PasteTakesSpanishText)
{
    TestWindow w;
    auto* f = w.add(new txtNum2("Txtimporte", &w.window));
    w.show();
    f->setFocus();
    f->selectAll();
    QGuiApplication::clipboard()->setText("1.234,56");
    QTest::keySequence(f, QKeySequence::Paste);
    EXPECT_DOUBLE_EQ(f->value(), 1234.56);
    f->selectAll();
    QGuiApplication::clipboard()->setText("12ab");
    QTest::keySequence(f, QKeySequence::Paste);
    EXPECT_DOUBLE_EQ(f->value(), 1234.56) << "what is no number is refused";
}

TEST(txtNum2, ProgramValueIsKeptAsSetAndChangesAreReported)
{
    txtNum2 f;
    QSignalSpy changed(&f, &EntryField::changed);
    f.setValue(2.675);
    EXPECT_DOUBLE_EQ(f.value(), 2.675) << "not rounded to the decimals shown";
    EXPECT_EQ(f.text(), QString("2,68"));
    f.setValue(2.675);
    EXPECT_EQ(changed.count(), 1) << "setting the same value again is no change";
    EXPECT_TRUE(f.setValueText("1234,5"));
    EXPECT_DOUBLE_EQ(f.value(), 1234.5);
    EXPECT_FALSE(f.setValueText("12E"));
    EXPECT_DOUBLE_EQ(f.value(), 1234.5);
    EXPECT_EQ(changed.count(), 2);
    f.setText("1.000,25"); // as a script or a generic routine sets a field
    EXPECT_DOUBLE_EQ(f.value(), 1000.25);
    EXPECT_EQ(f.text(), QString("1.000,25"));
    EXPECT_EQ(changed.count(), 3);
    f.setValue(1234.5);
    f.setDecimales(0);
    EXPECT_EQ(f.text(), QString("1.235"));
    f.setGroupThousands(false);
    f.setValue(2021);
    EXPECT_EQ(f.text(), QString("2021")) << "a year field";
}

// --- date field ---

TEST(txtFec2, ShortFormIsCompletedOnLeaving)
{
    TestWindow w;
    auto* f = w.add(new txtFec2("TxtFecIni", &w.window));
    f->setAñoValidacion(2021);
    w.show();
    f->setFocus();
    QTest::keyClicks(f, "1/2");
    EXPECT_EQ(f->value(), Date::ymd(2021, 2, 1)) << "the value is complete while typing";
    w.leave();
    EXPECT_EQ(f->text(), QString("01/02/2021"));

    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, "010220ab");
    EXPECT_EQ(f->text(), QString("010220")) << "letters are refused";
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(f->text(), QString("01/02/2020"));
    EXPECT_TRUE(w.after->hasFocus());
}

TEST(txtFec2, ImpossibleDateKeepsTheFocusAndReadsEmpty)
{
    TestWindow w;
    auto* f = w.add(new txtFec2("Txtfecha", &w.window));
    int enterSeen = 0;
    QObject::connect(f, &EntryField::keyPress, [&](int& key) {
        if (key == 13) ++enterSeen;
    });
    w.show();
    f->setFocus();
    QTest::keyClicks(f, "29/02/2021");
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(enterSeen, 1) << "the window still hears Enter to show its message";
    EXPECT_FALSE(f->isDate());
    EXPECT_EQ(f->value(), Date::emptyDate());
    EXPECT_EQ(f->text(), QString("29/02/2021")) << "what was typed stays to be corrected";
}

TEST(txtFec2, DayMonthFieldTakesItsYearFromAnoValidacion)
{
    txtFec2 f;
    f.setFormat("dd/mm");
    f.setAñoValidacion(2022);
    f.setText("15/03");
    EXPECT_EQ(f.value(), Date::ymd(2022, 3, 15));
    f.setValue(Date::ymd(2021, 9, 15));
    EXPECT_EQ(f.text(), QString("15/09"));
    EXPECT_EQ(f.AñoValidacion(), 2021);
    EXPECT_EQ(f.property("AnoValidacion").toInt(), 2021);
    EXPECT_EQ(f.value(), Date::ymd(2021, 9, 15));
    f.setFormat("dd/mm/yyyy");
    EXPECT_EQ(f.text(), QString("15/09/2021"));
}
