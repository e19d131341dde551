#pragma once
// "Apuntes Simples": the simple cash entries of the open fiscal year, listed
// by their debit line and keyed as one row. A view over
// banks/cash/ApuntesCaja.h, which writes through the posting engine.
#include <QWidget>

class QLabel;
class QPushButton;
class QFrame;
class Zrtip;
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
    ~FrmCaja() override;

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

    // The account the extract command opens: the last focused account
    // field; else the panel's debit field (its credit field when the debit
    // is not a "4" account) or, with the panel closed, the current row's
    // debit or credit by the same rule.
    std::string CuentaExtracto() const;
    // The extract of that account (only at the subaccount length); with the
    // panel closed, an extract that changed the journal repositions it.
    void Extracto();
    // The image beside a balance: the extract of that side's field.
    void ExtractoSaldo(bool debe);
    // "Diario": closes the window and shows the current row's entry in the journal.
    void IrAlDiario();

    bool panelAbierto() const;
    bool nuevo() const { return nuevo_; }
    bool refrescarDiario() const { return refrescar_; }
    ui::Grid* Gcaja() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Modify, delete and "Diario" need a row and a closed panel; the extract
    // link also serves an open panel.
    void ActualizaBotones();
    // Enter in the description: a short text goes through the concepts.
    bool CompruebaDescripcion();
    void AbreExtracto(const std::string& cuenta, bool anaDiario, bool leeVuelta);
    void AbrePanel(char modo);
    void MuestraCuenta(bool debe, const std::string& cuenta);
    void FilaActual();
    ui::Grid* grid_;
    QFrame* FraDat_;
    ui::txtNum2 *Txtapu_, *Txtano_, *Timpor_, *txtEjerEfect_;
    ui::txtFec2* Txtfecha_;
    ui::txtLetras2 *Txtdebe_, *Txthaber_, *TxtEfec_, *TCen_, *Txtdes_;
    QLabel *Lbldebe_, *Lblsaldebe_, *Lblhaber_, *Lblsalhaber_, *PicNuevo_;
    QPushButton *cmdModificar_, *cmdBorrar_, *cmdDiario_, *lblExtracto_, *ImgsalD_, *ImgSalH_;
    Zrtip* zrAlerta_;
    QWidget* ultimo_ = nullptr; // the last focused field, for the extract
    bool nuevo_ = false;
    bool refrescar_ = false;
    std::string tipoCobro_ = "N";
};

} // namespace kovra::cash
