#pragma once
// frmBusCli: the directory search window. One text box; Enter searches the
// directory by name, NIF, trade name or telephone and, once an entry is
// chosen, hides the window with MNif, Mndir and MPais set; Esc leaves with
// nothing chosen. The search itself is ModDir::BusquedaCliente.
#include "accounts/directory/ModDir.h"

#include <QDialog>
#include <string>

class QLineEdit;

class FrmBusCli : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusCli(QWidget* parent = nullptr);

    // The chosen entry; "" when nothing was chosen.
    std::string MNif, Mndir, MPais;

    int Muestra();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void intro();
    QLineEdit* txtNif_;
    kovra::directorio::ModDir::BusquedaCliente busqueda_;
};
