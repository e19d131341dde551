#pragma once
// FrmCopiaEmp, "Traspaso de datos entre Contabilidades", and FrmActTodas,
// "Actualización": the chooser's copy between companies and update of all
// companies, thin views over companies/CopiaEmpresas and
// companies/ActualizaTodas.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kovra::companies {

class FrmCopiaEmp : public QWidget {
    Q_OBJECT
public:
    static FrmCopiaEmp* Muestra();
    QLineEdit* TxtEmp1() const { return emp1_; }
    QLineEdit* TxtEmp2() const { return emp2_; }
    QCheckBox* Casilla(const QString& nombre) const;
    // Validation of one field (1 origin, 2 destination).
    bool ValidaEmpresa(int cual);
    // The toolbar's accept.
    void Aceptar();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    FrmCopiaEmp();
    void limpia();
    QLineEdit *emp1_, *emp2_;
    QLabel *lbl1_, *lbl2_, *lblInc_;
};

class FrmActTodas : public QWidget {
    Q_OBJECT
public:
    static FrmActTodas* Muestra();
    QLineEdit* TxtEmp1() const { return emp1_; }
    QLineEdit* TxtEmp2() const { return emp2_; }
    void Actualizar();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    FrmActTodas();
    QLineEdit *emp1_, *emp2_;
    QLabel *lbl1_, *lbl2_;
};

// The chooser's "&Traspaso entre Contabilidades" and "Proceso Actualización".
void InstalaCopiaYActualizacion();

} // namespace kovra::companies
