#pragma once
// frmMDirCo: the addresses of one NIF. The list, the choice of a row, a new
// address number, the principal address and hiding or reactivating rows are
// the engine's (accounts/directory/DireccionesNif.h); this window shows them.
// It cannot be closed, by Exit, Esc or its close box, while the NIF has no
// principal address.
#include "accounts/directory/DireccionesNif.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
namespace kovra::ui {
class Zrtool;
}

class FrmMDirCo : public QDialog {
    Q_OBJECT
public:
    explicit FrmMDirCo(QWidget* parent = nullptr);

    kovra::directorio::DireccionesNif& Motor() { return m_; }
    // Reads the list (the window's inputs must be set first).
    void Carga();
    int Muestra();

    // The toolbar's actions, as the buttons and keys run them.
    void Nueva();
    void Elige();
    void Salir();
    void HacerPrincipal();
    void DarDeBaja();
    void Activar();
    int FilaActual() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void rellena();
    void cambioFila();
    void cierraSi(bool puede);

    kovra::directorio::DireccionesNif m_;
    QLabel* lblNom_;
    QLabel* zrAyu_;
    kovra::ui::Zrtool* tool_;
    QTableWidget* grid_;
    std::vector<QLineEdit*> detalle_;
    bool puedeCerrar_ = false;
    bool primeraActivacion_ = true;
};
