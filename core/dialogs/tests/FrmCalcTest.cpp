#include "core/dialogs/CalculatorEngine.h"
#include "core/dialogs/FrmCalc.h"

#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Keys as typed: digits, ",", "+-*/", "=", "C" clear, "L" clear the tape,
// "B" backspace.
void teclea(CalculatorEngine& c, const std::string& teclas)
{
    for (char k : teclas) {
        if (k >= '0' && k <= '9') c.digit(k - '0');
        else if (k == ',') c.comma();
        else if (k == '+') c.op(CalculatorEngine::Op::Add);
        else if (k == '-') c.op(CalculatorEngine::Op::Subtract);
        else if (k == '*') c.op(CalculatorEngine::Op::Multiply);
        else if (k == '/') c.op(CalculatorEngine::Op::Divide);
        else if (k == '=') c.equals();
        else if (k == 'C') c.clear();
        else if (k == 'L') c.clearTape();
        else if (k == 'B') c.backspace();
    }
}

void pulsaTecla(QWidget* w, int key, const QString& texto)
{
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &p);
}

void borraCerradas() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

TEST(CalculatorEngine, DisplayAndTape)
{
    struct Caso {
        const char* teclas;
        const char* pantalla;
        QStringList cinta;
    };
    const Caso casos[] = {
        {"007", "7", {}},
        {",5", "0,5", {}},
        {"1,,5", "1,5", {}},
        {"2+3=", "5", {"2", "3 +", "5 ="}},
        {"2+3=+", "0", {"2", "3 +", "5 ="}},
        {"2+3=+4=", "9", {"2", "3 +", "5 =", "4 +", "9 ="}},
        {"2+3*", "3", {"2", "3 +"}},
        {"2+3*4=", "14", {"2", "3 +", "4 *", "14 ="}},
        {"2*3+4=", "10", {"2", "3 *", "6 =", "4 +", "10 ="}},
        {"2*3*4=", "24", {"2", "3 *", "6 =", "4 *", "24 ="}},
        {"8-2*3-1=", "1", {"8", "2 -", "3 *", "2 =", "1 -", "1 ="}},
        {"5/0=", "5", {"5"}},
        {"5=", "5", {}},
        {"5==", "5", {}},
        {"10/4=", "2,5", {"10", "4 /", "2,5 ="}},
        {"1-3=", "-2", {"1", "3 -", "-2 ="}},
        {"2+3=7+1=", "8", {"2", "3 +", "5 =", "7", "1 +", "8 ="}},
        {"2+,5=", "2,5", {"2", "0,5 +", "2,5 ="}},
        {"C", "0", {"C = 0"}},
        {"2+3=L", "0", {}},
        {"12B", "1", {}},
        {"1B", "0", {}},
        {"1-3=B", "0", {"1", "3 -", "-2 ="}},
        {"99999999*99999999=", "9,9999998E+15", {"99999999", "99999999 *", "9,9999998E+15 ="}},
        {"1/3=", "0,333333333333333", {"1", "3 /", "0,333333333333333 ="}},
    };
    for (const auto& c : casos) {
        CalculatorEngine e;
        teclea(e, c.teclas);
        EXPECT_EQ(e.display(), QString::fromUtf8(c.pantalla)) << c.teclas;
        EXPECT_EQ(e.tape(), c.cinta) << c.teclas;
    }
}

TEST(FrmCalc, KeyboardButtonsAndTape)
{
    FrmCalc* calc = FrmCalc::Muestra(nullptr);
    QWidget* foco = calc->findChild<QWidget*>("cmdIntro");
    pulsaTecla(foco, Qt::Key_2, "2");
    pulsaTecla(foco, Qt::Key_Plus, "+");
    pulsaTecla(foco, Qt::Key_3, "3");
    pulsaTecla(foco, Qt::Key_X, "x");
    pulsaTecla(foco, Qt::Key_4, "4");
    pulsaTecla(foco, Qt::Key_Return, "\r");
    EXPECT_EQ(calc->pantalla(), QString("14"));
    EXPECT_EQ(calc->cinta(), (QStringList{"2", "3 +", "4 *", "14 ="}));
    pulsaTecla(foco, Qt::Key_Delete, QString());
    EXPECT_EQ(calc->cinta().last(), QString("C = 0"));

    // The buttons do the same.
    calc->findChild<QAbstractButton*>("Cmd_7")->click();
    calc->findChild<QAbstractButton*>("CmdComma")->click();
    calc->findChild<QAbstractButton*>("Cmd_5")->click();
    EXPECT_EQ(calc->pantalla(), QString("7,5"));
    pulsaTecla(foco, Qt::Key_Backspace, "\b");
    EXPECT_EQ(calc->pantalla(), QString("7,"));

    // The tape shows above the keys and hides again.
    const int alto = calc->height();
    EXPECT_FALSE(calc->cintaVisible());
    calc->findChild<QAbstractButton*>("cmdCinta")->click();
    EXPECT_TRUE(calc->cintaVisible());
    EXPECT_GT(calc->height(), alto);
    calc->findChild<QAbstractButton*>("cmdCinta")->click();
    EXPECT_FALSE(calc->cintaVisible());
    EXPECT_EQ(calc->height(), alto);

    // Esc closes it; the next opening starts afresh.
    pulsaTecla(foco, Qt::Key_Escape, QString());
    EXPECT_EQ(FrmCalc::instancia(), nullptr);
    borraCerradas();
    FrmCalc* otra = FrmCalc::Muestra(nullptr);
    EXPECT_EQ(otra->pantalla(), QString("0"));
    EXPECT_TRUE(otra->cinta().isEmpty());
    otra->close();
    borraCerradas();
}

TEST(FrmCalc, CarriesTheResultIntoTheFocusedNumberField)
{
    QWidget ventana;
    ventana.setObjectName("FrmAsiento");
    auto* importe = new kovra::ui::txtNum2("txtDebe", &ventana);
    auto* texto = new kovra::ui::txtLetras2("txtConcepto", &ventana);
    importe->move(0, 0);
    texto->move(0, 40);
    ventana.show();

    struct Caso {
        const char* que;
        const char* teclas;
        QWidget* foco;
        bool habilitado;
        double esperado;
    };
    const Caso casos[] = {
        {"an enabled number field", "1234,5", importe, true, 1234.5},
        {"too long to carry", "12345678901234", importe, true, 0},
        {"a text field has the focus", "77", texto, true, 0},
        {"a disabled number field", "55", importe, false, 0},
    };
    for (const auto& c : casos) {
        importe->setValue(0);
        importe->setEnabled(true);
        c.foco->setFocus();
        importe->setEnabled(c.habilitado);
        FrmCalc* calc = FrmCalc::Muestra(&ventana);
        for (const char* k = c.teclas; *k; ++k) {
            if (*k == ',') calc->pulsaComa();
            else calc->pulsaDigito(*k - '0');
        }
        calc->LlevaValor();
        EXPECT_DOUBLE_EQ(importe->value(), c.esperado) << c.que;
        EXPECT_EQ(FrmCalc::instancia(), nullptr) << c.que << ": the calculator closes";
        borraCerradas();
    }
    importe->setEnabled(true);
    EXPECT_TRUE(FrmCalc::boolCtlValido(importe));
    EXPECT_FALSE(FrmCalc::boolCtlValido(texto));
    EXPECT_FALSE(FrmCalc::boolCtlValido(nullptr));
}
