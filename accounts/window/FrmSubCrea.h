#pragma once
// FrmSubCrea, "Creación de Cuentas": creates the subaccount typed in a pick
// list (property Tcta) asking only what its account group needs; the work
// is ClsSubCrea's. Closes at once, creating nothing, when the chart account
// is missing and the user does not create it.
#include "accounts/SubCrea.h"

#include <QDialog>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QComboBox;
class QCheckBox;

class FrmSubCrea : public QDialog {
    Q_OBJECT
public:
    explicit FrmSubCrea(QWidget* parent = nullptr);

    std::string Tcta; // the full code, set by the opener

    int Muestra();
    bool Grabar(); // save and close when written

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::unique_ptr<kovra::subcuentas::ClsSubCrea> sub_;
    bool primera_ = true;
    QLabel* LblPlan_;
    QLineEdit *Tcta_, *TDes_, *Tban_, *TCuenta_, *TIban_, *TBic_, *txtCobEfec_, *txtMedio_;
    QComboBox *CmbIntra_, *CmbProrra_;
    QCheckBox* ChkRet_;
};
