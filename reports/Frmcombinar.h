#pragma once
// Frmcombinar: letters to customers. A thin view over
// reports/output/CombinarCorrespondencia.h: the customers of the marked
// journal lines in a grid where Enter, the space bar or a double click ticks
// them, the template chosen with a file dialog, and the buttons to open the
// template for its merge fields and to merge. Registered as "Frmcombinar"
// (CuentaI, CuentaF, Marca in).
#include "reports/output/CombinarCorrespondencia.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

class Frmcombinar : public QDialog {
    Q_OBJECT
public:
    explicit Frmcombinar(QWidget* parent = nullptr);

    std::string CuentaI, CuentaF, Marca;

    // Builds the merge rows and fills the grid (run at the first showing).
    void Carga();
    void CargarPlantilla();
    void ModificarPlantilla();
    void Combinar();
    void Salir() { close(); }
    // Ticks or unticks the current customer.
    void MarcaActual();

    QTableWidget* Rejilla() const { return grid_; }
    QLineEdit* Ruta() const { return ruta_; }
    QToolButton* Boton(int i) const { return botones_[i]; }
    const std::filesystem::path& Documento() const { return documento_; }

    static void Registra();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refresca(const std::string& cuenta = {});

    kovra::reports::CombinarCorrespondencia motor_;
    QLineEdit* ruta_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* ayuda_ = nullptr;
    QToolButton* botones_[4] = {};
    bool cargado_ = false;
    std::filesystem::path documento_;
};
