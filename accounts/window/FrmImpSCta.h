#pragma once
// frmImpSCta, "Importación de Plan y Subcuentas": the chart, subaccounts and
// payment methods of another company replace the open company's, after a
// question and the installation's confirmation key.
#include <QDialog>

class QLineEdit;

class FrmImpSCta : public QDialog {
    Q_OBJECT
public:
    explicit FrmImpSCta(QWidget* parent = nullptr);
    int Muestra();
    bool Valida();
    bool Importar();

private:
    QLineEdit* TxtEmp1_;
};
