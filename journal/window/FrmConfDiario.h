#pragma once
// FrmConfDiario, "Configuración Diario": the journal-keying options of the
// open company (journal/ComandosDiario.h reads and writes them). Save writes
// the company row and the process-wide flags at once; Escape and close
// discard. The three links open the subaccounts behind the withholding
// screens and the cash-collection handling.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kovra::ui {
class txtFec2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::journal {

class FrmConfDiario : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfDiario(QWidget* parent = nullptr);
    int Muestra();
    void Graba();

    QCheckBox* ChkIncNomCta = nullptr;
    QCheckBox* ChkCompConce = nullptr;
    QCheckBox* ChkHabiCen = nullptr;
    QCheckBox* chkCambFis = nullptr;
    QCheckBox* ChkModPla = nullptr;
    QCheckBox* ChkAnaImp0 = nullptr;
    QCheckBox* ChkVer = nullptr;
    ui::txtFec2* TfecCtl = nullptr;
    QPushButton* LblDesPanRet = nullptr;
    QPushButton* LblDesPanRetVen = nullptr;
    QPushButton* LblCobEfec = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void enlace(const char* prefijo);
    ui::Zrtool* tool_ = nullptr;
};

} // namespace kovra::journal
