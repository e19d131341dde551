#pragma once
// FrmIplanTipo, "Importar Ficheros Tipo a la empresa ": the template masters
// chosen replace the open company's (ClsImportaTipo); the chart and the
// subaccounts cannot be chosen while the journal has lines.
#include <QDialog>

class QCheckBox;

class FrmIplanTipo : public QDialog {
    Q_OBJECT
public:
    explicit FrmIplanTipo(QWidget* parent = nullptr);
    int Muestra();
    bool Importar();

private:
    QCheckBox *ChkCon_, *ChkPlan_, *ChkSub_, *ChkPre_, *ChkPreCel_, *ChkFijos_;
};
