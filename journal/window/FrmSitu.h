#pragma once
// FrmSitu: the locate dialog a grid window asks where to move. The caller
// sets Desde, shows it (Muestra, modal), reads the answer's properties and
// then drops it; every use is a new dialog. The rules live in
// journal/Situar.h; this is their view.
#ifndef Q_MOC_RUN
#include "journal/Situar.h"
#endif

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QTreeWidget;
class QLineEdit;

namespace kovra::ui {
class txtFec2;
class txtNum2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::journal {

class FrmSitu : public QDialog {
    Q_OBJECT
public:
    explicit FrmSitu(QWidget* parent = nullptr);

    // Set before Muestra.
    std::string Desde = "DIARIO";
    int Muestra();

    // The answer (situar::Respuesta by its names).
    std::string TipoBusqueda;
    db::SqlText Busca;
    std::int32_t AstoB = 0;
    db::Date FecB;
    std::string DesB;
    std::string Marca;
    double ImpB1 = 0;
    double ImpB2 = 0;

    // Shows the kind at tree position p (1-based); nothing for a position the tree lacks.
    void MuestraTipo(int posicion);
    // The search button: true when the dialog accepted and hid itself.
    bool Buscar();
    void Cancelar();
    situar::Marco MarcoVisible() const { return visible_; }

    ui::txtFec2* Txtfec = nullptr;
    QLineEdit* Txtasien = nullptr;
    ui::txtNum2* Txtimp1 = nullptr;
    ui::txtNum2* Txtimp2 = nullptr;
    ui::txtFec2* txtFec1 = nullptr;
    ui::txtFec2* txtFec2 = nullptr;
    QLineEdit* Txtdes = nullptr;
    QLineEdit* txtMarca = nullptr;
    QTreeWidget* Tree = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void prepara();
    QWidget* campoDe(situar::Campo c) const;

    situar::Llamador llamador_ = situar::Llamador::Diario;
    situar::Marco visible_ = situar::Marco::Importe;
    bool primeraActivacion_ = true;
    bool preparado_ = false;
    QLabel* cabecera_ = nullptr;
    QGroupBox* marcoFecha_ = nullptr;
    QGroupBox* marcoApunte_ = nullptr;
    QGroupBox* marcoImporte_ = nullptr;
    QGroupBox* marcoTexto_ = nullptr;
    QGroupBox* marcoMarca_ = nullptr;
    QWidget* filaRango_ = nullptr;
    QLabel* rotuloApunte_ = nullptr;
    ui::Zrtool* tool_ = nullptr;
};

} // namespace kovra::journal
