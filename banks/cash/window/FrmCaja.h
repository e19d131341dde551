#pragma once
// "Apuntes Simples": the simple cash entries of the open fiscal year, listed
// by their debit line and keyed as one row. A view over
// banks/cash/ApuntesCaja.h, which writes through the posting engine.
#include <QWidget>

class QLabel;
class QPushButton;
class QFrame;
namespace kovra::ui {
class Grid;
class txtFec2;
class txtLetras2;
class txtNum2;
} // namespace kovra::ui

namespace kovra::cash {

class FrmCaja : public QWidget {
    Q_OBJECT
public:
    explicit FrmCaja(QWidget* parent = nullptr);

    // The commands of the toolbar and keys.
    void Nuevo();
    void Modificar();
    void Borrar();
    // Checks every field and posts the entry; false when a check stopped it.
    bool Grabar();
    void Cancelar();

    // Reloads the list: column, toggling its direction.
    void CargaLista(int columna, bool cambia = false);
    // The cash-collection rules on the current debit and credit fields.
    void AplicaReglasEfectivo();
    // Enter in the debit field: the chooser, the side shown and, for a new
    // entry, the debit account's remembered kind.
    bool CompruebaDebe(bool enter);
    bool CompruebaHaber(bool enter);

    bool panelAbierto() const;
    bool nuevo() const { return nuevo_; }
    bool refrescarDiario() const { return refrescar_; }
    ui::Grid* Gcaja() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AbrePanel(char modo);
    void MuestraCuenta(bool debe, const std::string& cuenta);
    void FilaActual();
    ui::Grid* grid_;
    QFrame* FraDat_;
    ui::txtNum2 *Txtapu_, *Txtano_, *Timpor_, *txtEjerEfect_;
    ui::txtFec2* Txtfecha_;
    ui::txtLetras2 *Txtdebe_, *Txthaber_, *TxtEfec_, *TCen_, *Txtdes_;
    QLabel *Lbldebe_, *Lblsaldebe_, *Lblhaber_, *Lblsalhaber_, *PicNuevo_;
    bool nuevo_ = false;
    bool refrescar_ = false;
    std::string tipoCobro_ = "N";
};

} // namespace kovra::cash
