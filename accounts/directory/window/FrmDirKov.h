#pragma once
// frmDirKov: maintenance of one directory entry through the address-entry
// control in the directory layout. Free maintenance (Minif empty): each save
// clears the window for the next NIF and Exit closes it only when the control
// is empty. One NIF (Minif set): saving closes the window with the saved NIF
// in Minif; every other way out (Exit, Esc, Ocultar, F8, the close box)
// closes it with Minif empty.
#include <QDialog>
#include <string>

class CtrlDireccion;
class QLabel;
namespace kovra::ui {
class Zrtool;
}

class FrmDirKov : public QDialog {
    Q_OBJECT
public:
    explicit FrmDirKov(QWidget* parent = nullptr);

    std::string Minif, MiNdir, Pais;

    CtrlDireccion* Direccion() const { return ctrl_; }
    kovra::ui::Zrtool* Herramientas() const { return tool_; }
    bool PrincipalVisible() const;

    // The first activation: loads Minif (shown modally, this runs by itself).
    void PrimeraActivacion();
    int Muestra();

    void IniciaPantalla();
    void Grabar();
    void Salir();
    void Dat190();
    void Ocultar();
    void Direcciones(); // F8

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void MuestraPrincipal(bool v);
    void estadoFicha();
    void termina();

    CtrlDireccion* ctrl_;
    kovra::ui::Zrtool* tool_;
    QLabel* lblPrin_;
    QLabel* zrAyu_;
    bool primeraActivacion_ = true;
    bool terminada_ = false;
};
