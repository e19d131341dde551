#pragma once
// FrmCtaIva: the VAT data dialog ("Mantenimiento Ctas iva/Retención"), a thin
// view over VatDataForm. Every control carries the dialog's name as its
// object name; the view shows the form's state after each action and hands
// the user's typing, choices and keys back to it. The form decides what Enter,
// the Up arrow, F4 and Page Down do in each control; Esc and the close box ask
// the form whether the dialog may close.
//
// The frames of the lower part stand in one column in their order (operation
// type, dates, grouping, rectification, cadastral reference, group regime;
// the withholding keys on a withholding line); a hidden frame takes no room.
#ifndef Q_MOC_RUN
#include "journal/vatline/VatDataForm.h"
#endif

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;

namespace kovra::ui {
class Zrtool;
}

namespace kovra::vatline {

class FrmCtaIva : public QDialog {
    Q_OBJECT
public:
    FrmCtaIva(VatDataForm& form, QWidget* parent = nullptr);

    VatDataForm& form() { return form_; }
    QWidget* control(C c) const { return w_[static_cast<int>(c)]; }
    ui::Zrtool* toolbar() const { return tool_; }
    // Shows the form's state in the controls.
    void Refresca();

    void reject() override;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Construye();
    QWidget* Crea(C c, QWidget* padre);
    // Runs a user's action on the form, then shows the result; a failure is
    // told and the dialog stays as it was.
    template <class F> void Accion(F&& f);
    void Termina();
    bool PermiteCerrar();
    void Cambio(C c);
    bool Tecla(C c, int tecla, bool suelta);

    VatDataForm& form_;
    std::array<QWidget*, NumControles> w_{};
    std::vector<std::pair<QLabel*, C>> etiquetas_;
    ui::Zrtool* tool_ = nullptr;
    bool refrescando_ = false;
    C focoMostrado_ = C::Ninguno;
};

// The dialog on a journal line being posted; `escribe` writes the line. True
// when the line was written. `entorno` null: the open company's.
bool MuestraDialogoIva(ClsDiario& d, bool modifIva, const std::function<void()>& escribe,
                       EntornoIva* entorno = nullptr);
// The dialog on a standing-entry line. True when accepted.
bool MuestraDialogoIvaFijo(LineaFija& linea, PuertoFijos& puerto, EntornoIva* entorno = nullptr);

} // namespace kovra::vatline
