#pragma once
// Frmdatcli: the customer data panel, read only. The subaccounts of the open
// company that carry one NIF, stepped through with "Cli.Ant " and
// "Cli.Sig "; the engine is accounts/directory/DatosCliente.h.
#include "accounts/directory/DatosCliente.h"

#include <QDialog>

class QLabel;
class QToolButton;

class Frmdatcli : public QDialog {
    Q_OBJECT
public:
    explicit Frmdatcli(QWidget* parent = nullptr);
    std::string Nif, Nom;

    // Loads the NIF's subaccounts; false (after the message) when there is none.
    bool Carga();
    int Muestra();
    void Mueve(bool siguiente);
    QLabel* Etiqueta(const char* nombre) const;
    QToolButton* Boton(int i) const { return botones_[i]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void pinta();
    kovra::directorio::DatosCliente m_;
    QToolButton* botones_[3];
};
