#pragma once
// FrmSubCta, "Mantenimiento de subcuentas": one subaccount at a time over
// ClsSubcuenta. Typing a code (or opening with MiSubCta) loads it or starts
// a new one laid out for its account group; save, delete, hide, previous and
// next act on it; the auxiliary tab holds the third party and the defaults
// of a personal account, the notes tab the subaccount's note.
#include "accounts/Subcuenta.h"
#include "accounts/window/Enlaces.h"

#include <QDialog>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QPlainTextEdit;
class QComboBox;
class QCheckBox;
class QWidget;
class QPrinter;
class QToolButton;
class CtrlDireccion;

class FrmSubCta : public QDialog {
    Q_OBJECT
public:
    explicit FrmSubCta(QWidget* parent = nullptr);

    std::string MiSubCta; // a code to show when the window opens
    bool EsTipo = false;  // the template subaccounts of the companies database

    int Muestra();
    // The window's commands (toolbar and keys).
    bool IntroCodigo();      // Enter in the code
    bool GrabaSubcuenta();
    void Borra();
    void Oculta();
    void Mueve(bool adelante);
    void Cierra();           // close or cancel
    void LimpiaPantalla();
    bool GrabaNotas();
    // The note on the default printer, or on the printer given (a PDF file, say).
    bool ImprimeNotas();
    bool ImprimeNotas(QPrinter& impresora);
    // The related windows; each opens through the window registry and its
    // button stays disabled while no window of that name is registered.
    void Arbol();       // chart tree (ImgArbol), only with no subaccount shown
    void Extracto();    // "Extracto"
    void Acumulados();  // "Acumulados"
    void Aux190();      // "Aux 190" (F4)
    void GestorDocumental(); // ToolVer button 2
    void Sincroniza();  // cmdSincroniza (F3)
    void PonFoco();     // the first field

    kovra::subcuentas::ClsSubcuenta* registro() { return sub_.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void construye();
    void aplicaDisposicion();
    void botones(bool on);
    void enfoca(const std::string& columna);
    void nifEncontrado();
    void residencia(const QString& clave);
    void claveRetencion();
    void cadena();
    bool intro(QWidget* w);
    bool arriba(QWidget* w);
    bool valida(int indice, QWidget* w);
    void ir(QWidget* w);
    void focoNif();
    void relacionadas();
    void muestraNombres();
    void eligeCuenta(QLineEdit* campo, QLabel* etiqueta);

    std::unique_ptr<kovra::subcuentas::ClsSubcuenta> sub_;
    kovra::subcuentas::NotasSubcuenta notas_;
    kovra::subcuentas::ventana::Enlaces enlaces_;
    bool primera_ = true;
    QString claveAnterior_;

    QLabel *LblTipo_, *LblPlan_, *LblDia_, *LblFp_, *Lblcob_, *LblContra_, *LblRet_;
    QLineEdit *TCta_, *Tdes_, *Txtivhab_, *Txtprec_, *txtAlerta_, *txtCobEfec_, *txtMedio_;
    QLineEdit *txt_Banco_, *txt_Cuenta_, *txt_IBAN_, *txt_BIC_;
    QComboBox *CmbIntra_, *CmbProrra_, *CmTiva_, *CmbCla_, *CmbCob_, *CmbCl349_;
    QCheckBox *ChkRet_, *ChkRec_, *ChkTabaco_, *Chk347_, *ChkPedNif_;
    CtrlDireccion* ctrlDireccion_;
    QLabel *zrAyu_, *Lblsubcla_, *Lblcl193_, *Lbltip193_, *LblCl349_, *LblTipoFac_, *LblRegEsp_;
    QComboBox *CmbCla193_, *CmbTip193_, *CmbSubCla_, *CmbTipoFac_, *CmbClRegEspecial_;
    QToolButton* ImgArbol_;
    QPushButton *CmdExt_, *CmdMayor_, *cmdAux190_, *cmdGesDoc_, *cmdImprimeNota_;
    QLineEdit *Tban_, *TCuenta_, *TIban_, *TBic_, *TFpago_, *TctaPago_, *Tcontra_, *txtNum21_, *txtPorIva_, *TxtPorRet_,
        *txtCueRet_, *txtRefCat_, *txtPCon_, *txtCentro_;
    QWidget* general_;
    QTabWidget* Ficha_;
    QPlainTextEdit* TxtNot_;
    QPushButton *cmdGrabar_, *cmdBorrar_, *cmdAnterior_, *cmdSiguiente_, *cmdOcultar_, *cmdSalir_, *cmdSincroniza_,
        *cmdGrabaNota_, *cmdBorraNota_;
};
