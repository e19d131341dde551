#pragma once
// FrmImpSub, "Importar Subcuentas": subaccounts and their third parties from
// the link files another company exported (ClsImportaSubcuentas).
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;

class FrmImpSub : public QDialog {
    Q_OBJECT
public:
    explicit FrmImpSub(QWidget* parent = nullptr);
    int Muestra();
    bool Importar();

private:
    void elige(QLineEdit* campo);
    QLineEdit *TSubcta_, *Tdir_;
    QLabel *LblMayor_, *LblDir_, *LblMensaje_;
    QProgressBar* Progreso_;
};
