#pragma once
// FrmErrorPortal, "Version Obsoleta": tells the user that the installed
// launcher is too old and how to get a current one. The caller sets
// RutaAplicacion (the launcher's folder) and shows it modally through the
// modal runner. "Aceptar" closes it and starts the launcher when it is not
// running and its program is in that folder.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace kovra {

class FrmErrorPortal : public QDialog {
    Q_OBJECT
public:
    explicit FrmErrorPortal(QWidget* parent = nullptr);

    // The launcher's folder (Windows form from the settings, or a path).
    std::string RutaAplicacion;

    // Where the current launcher can be downloaded (the installation's
    // setting UrlGestor, see MMain::DireccionDescargaGestor).
    static std::string DireccionDescarga();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void metodoCambiado(int indice);
    void ayudaPulsada();
    void aceptar();

    QComboBox* cmbMetodo_;
    QLabel* lblAyuda_;
    QPushButton* cmdAceptar_;
};

} // namespace kovra
