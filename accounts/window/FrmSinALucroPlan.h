#pragma once
// FrmSinALucroPlan, "Conversión Sin Ánimo de Lucro": the open company takes
// the subaccounts, fixed assets and due dates of an origin company, their
// accounts carried over through the mapping of the origin's chart to the
// non-profit chart (accounts/SinAnimoLucro.h): the mapping grid, the
// assignment of one row, the preview of the new codes and the conversion.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kovra::db {
class SchemaRegistry;
}

class FrmSinALucroPlan : public QDialog {
    Q_OBJECT
public:
    explicit FrmSinALucroPlan(QWidget* parent = nullptr);
    int Muestra();
    bool IntroEmpresa();
    void CargaConversion();
    bool GrabaAsignacion();
    bool GeneraVistaPrevia();
    bool Acepta();
    // The delete button, after its question.
    bool BorraTodo();
    // The tables to convert; null: the program's registry.
    const kovra::db::SchemaRegistry* Registro = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    long origen() const;
    bool simple() const;
    QLineEdit *TxtEmp_, *TxtMPlan_, *TxtMPlan2_, *TxtMNom2_;
    QLabel* Lblemp_;
    QComboBox* CmbTip_;
    QCheckBox *ChkSinAsin_, *ChkAsig_;
    QTableWidget* GPlan_;
    QPushButton *cmdConvertir_, *cmdGrabar_;
    QWidget *FraDat_, *FrmBot_;
};
