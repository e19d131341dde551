#pragma once
// Frmconce, "Mantenimiento de Conceptos": the standard concepts in a grid
// with add, modify, delete, filter and print; the edit panel under it. The
// work is ClsConceptos'; EsTipo edits the template set of the companies
// database, and CodCrear opens the window straight into adding that code
// and closes it after the save.
#ifndef Q_MOC_RUN
#include "journal/Conceptos.h"
#endif

#include <QDialog>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QWidget;

namespace kovra::ui {
class Grid;
class Zrtool;
} // namespace kovra::ui

namespace kovra::journal {

class Frmconce : public QDialog {
    Q_OBJECT
public:
    explicit Frmconce(QWidget* parent = nullptr);
    ~Frmconce() override;

    std::int32_t CodCrear = 0;
    bool EsTipo = false;

    // Shown modally through the modal runner.
    int Muestra();

    void Carga(int columna);
    void Anadir();
    void Modificar();
    bool Grabar();
    void Borrar();
    void Filtro();
    void Imprimir(bool vistaPrevia = true);
    void Cerrar();

    ui::Grid* Grid() const { return grid_; }
    ui::Zrtool* Toolbar() const { return tool_; }
    QWidget* FraDat() const { return fraDat_; }
    QLineEdit* Tcod() const { return tcod_; }
    QLineEdit* Tnom() const { return tnom_; }
    QLineEdit* Tesp() const { return tesp_; }
    QLabel* Lbltipo() const { return lbltipo_; }
    bool Anadiendo() const { return anadiendo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void inicia();
    void aNavegar();
    void editar(bool anadiendo);
    std::vector<std::string> filtros() const;

    std::unique_ptr<ClsConceptos> conceptos_;
    std::vector<FilaConcepto> filas_;
    int columna_ = 0;
    bool descendente_ = false;
    bool anadiendo_ = false;
    bool primera_ = true;
    ui::Grid* grid_ = nullptr;
    ui::Zrtool* tool_ = nullptr;
    QWidget* fraDat_ = nullptr;
    QLineEdit *tcod_ = nullptr, *tnom_ = nullptr, *tesp_ = nullptr;
    QLabel* lbltipo_ = nullptr;
    QLabel* ayuda_ = nullptr;
};

} // namespace kovra::journal
