#pragma once
// FrmMas, "Modificación de Máscaras": the lines of one mask kind of the
// general set or of the open company, the account list of a line edited and
// saved (mascaras::GrabaLinea: the company's copy of the kind is made by the
// first saved change), a search for an account in the lists, and the restore
// and copy window FrmResMas. FrmFormaMas is the format help sheet.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class FrmMas : public QDialog {
    Q_OBJECT
public:
    explicit FrmMas(QWidget* parent = nullptr);
    bool General = false;
    std::string GasIng;
    bool DesdePrincipal = false;

    int Muestra();
    void CargaMascara();
    void CambiaModo(const std::string& modo);
    bool GrabaLinea();
    bool BuscaCuenta(const std::string& cuenta, bool siguiente);
    // Ctrl+Q: the older mask table replaces the masks in use.
    bool ImportaMascarasAntiguas();
    // Toolbar close, Esc and "Cancelar": one step back.
    void Cierra();
    std::string TipoMascara;
    std::string CuentaBuscada;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void muestraOrigen();
    void filaActual();
    QComboBox *CmbMas_, *CmbTipCta_;
    QLabel *LblTipCta_, *Lbltit_, *LblOrigen_, *LblAyuda_;
    QLineEdit* Tctas_;
    QTableWidget* Grid_;
    QPushButton *cmdModificar_, *cmdGrabar_, *cmdBuscar_, *CmdRes_, *CmdTras_, *ImgCor_;
    QWidget* PicSig_;
    std::string cuentasAntes_;
    bool primera_ = true;
};

class FrmResMas : public QDialog {
    Q_OBJECT
public:
    explicit FrmResMas(bool general, bool copiar, QWidget* parent = nullptr);
    int Muestra();
    bool Ejecuta();

private:
    bool general_, copiar_;
    QCheckBox *ChkBal_, *ChkBalA_, *ChkBalS_, *ChkPer_, *ChkPerA_, *ChkPerS_, *ChkGas_, *ChkIng_, *ChkRen_, *ChkBor_;
    QLineEdit* TxtEmp1_;
    QLabel* Lblemp1_;
};

class FrmFormaMas : public QDialog {
    Q_OBJECT
public:
    explicit FrmFormaMas(QWidget* parent = nullptr);
};
