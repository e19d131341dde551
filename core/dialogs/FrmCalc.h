#pragma once
// The desktop calculator: a small tool window that works like a printing
// adding machine (every operation is also written on a paper tape) and can
// carry its result into the numeric field that had the focus in the window it
// was opened from. There is one calculator; it closes when the user activates
// another window, on Esc and after a carry, and each opening starts afresh.
#include "core/dialogs/CalculatorEngine.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QListWidget;
class QPushButton;

class FrmCalc : public QDialog {
    Q_OBJECT
public:
    // Opens the calculator over frmact (the window that was active) without
    // waiting, or brings the open one forward.
    static FrmCalc* Muestra(QWidget* frmact);
    static FrmCalc* instancia();

    QPointer<QWidget> Frmact;

    // Carries the display into the focused field of Frmact and closes.
    void LlevaValor();
    // True for the maker's number field when it is enabled and visible.
    static bool boolCtlValido(QWidget* ctl);

    // The keys (the buttons and the keyboard end here).
    void pulsaDigito(int d);
    void pulsaComa();
    void pulsaOperador(CalculatorEngine::Op o);
    void pulsaIgual();
    void pulsaBorrar();
    void pulsaLimpiaCinta();
    void pulsaRetroceso();
    void alternaCinta();
    bool cintaVisible() const;

    const CalculatorEngine& motor() const { return motor_; }
    QString pantalla() const;
    QStringList cinta() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    FrmCalc();
    ~FrmCalc() override;
    void refresca();
    QPushButton* tecla(const QString& name, const QString& caption, int col, int fila);

    CalculatorEngine motor_;
    QLabel* txtDisplay_;
    QListWidget* lstCinta_;
    QPushButton* cmdIntro_;
    bool activada_ = false;
};
