#pragma once
// FrmPlan, "Mantenimiento de Plan Contable": the search field shows the
// typed code and its existing ancestors; opening a code edits it, or walks
// down its missing levels one save at a time; delete removes a subtree.
// The work is ClsPlan's; template mode (EsTipo) edits the template charts.
#include "accounts/Plan.h"

#include <QDialog>
#include <memory>
#include <string>

class QLineEdit;
class QTableWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class FrmPlan : public QDialog {
    Q_OBJECT
public:
    explicit FrmPlan(QWidget* parent = nullptr);

    bool EsTipo = false;
    std::string TxtPlan; // a code to start with

    int Muestra();
    void Cargagrid();
    void Abre();   // Enter in the search field, modify
    bool Grabar();
    void Borra();
    void Salir();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cambiaModo(char modo);

    std::unique_ptr<kovra::subcuentas::ClsPlan> plan_;
    kovra::subcuentas::ClsPlan::Edicion edicion_;
    bool primera_ = true;
    QLineEdit *TxtPlan_, *TxtMPlan_, *TxtMNivel_, *TxtMNom_;
    QTableWidget* GPlan_;
    QCheckBox *ChkMPers_, *ChkMAmor_, *ChkSinLucro_;
    QLabel* LblTipo_;
    QWidget* FraDat_;
    QPushButton *cmdModificar_, *cmdBorrar_, *cmdGrabar_, *cmdSalir_;
};
