#pragma once
// FrmPago, "Mantenimiento Formas de Pago": one payment method at a time over
// FormasPago (the open company's methods, or the templates with EsTipo).
// CodCrear opens it on that code and closes it after the first save.
#include "banks/FormasPago.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kovra::ui {
class Zrtool;
}

namespace kovra::vencimientos {

class FrmPago : public QDialog {
    Q_OBJECT
public:
    explicit FrmPago(QWidget* parent = nullptr);
    ~FrmPago() override;

    std::int32_t CodCrear = 0;
    bool EsTipo = false;

    int Muestra();
    // Picks the database and clears the form (the window's load); Muestra runs it.
    void Prepara();

    // The commands, as the keys and the toolbar run them.
    void Nuevo();
    bool EnterCodigo();
    bool EnterDescripcion();
    bool EnterPorcentaje(int i); // 1 to 4; 4 saves
    bool Grabar();
    void Borrar();
    void Cerrar();
    void ClickTipo();

    bool cargada() const { return cargada_; }
    bool nueva() const { return nueva_; }
    ui::Zrtool* Zrtool1() const { return tool_; }
    const FormasPago& formas() const { return *formas_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    DatosFormaPago leeCampos() const;
    void ponCampos(const DatosFormaPago& d);
    void aplicaTipo();
    void limpia();
    void estadoBarra();
    void falla(const FalloFormaPago& f);

    std::unique_ptr<FormasPago> formas_;
    bool cargada_ = false;
    bool nueva_ = false;
    ui::Zrtool* tool_;
    QLabel* LblTipo_;
    QLineEdit* Tcod_;
    QLineEdit* Tdes_;
    QComboBox* CmbTip_;
    QComboBox* Cmbfp_;
    QCheckBox* ChkEfec_;
    std::array<QLineEdit*, 4> Tapla_{};
    std::array<QLineEdit*, 4> Tpor_{};
    QLabel* ayuda_;
};

} // namespace kovra::vencimientos
