#pragma once
// "Cobros en efectivo": the small box that asks whether an entry with a cash
// line is a collection in cash, and the year of the invoice collected. A view
// over kovra::cash::CobroEfectivo; it reads and writes nothing itself.
#include "banks/cash/CobroEfectivo.h"
#include "journal/PostingUi.h"

#include <QDialog>

class QPushButton;
namespace kovra::ui {
class ZrCheck2;
class txtNum2;
} // namespace kovra::ui

namespace kovra::cash {

class frmCobEfec : public QDialog {
    Q_OBJECT
public:
    explicit frmCobEfec(QWidget* parent = nullptr);

    // Set before showing, read after it hides (when Tag is empty).
    std::string CobEfec;
    int AnoCobro = 0;
    QString Tag() const { return QString::fromStdString(modelo_.Tag); }

    // Shows it modal: answers whether it was accepted.
    bool Muestra();

    void Aceptar();
    void Cancelar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Carga();
    void Vuelca();
    CobroEfectivo modelo_;
    ui::ZrCheck2* chkCobEfec_;
    ui::txtNum2* Txtejer_;
    QPushButton* Cmdcopiar_;
    QPushButton* cmdCancelar_;
};

// The dialog as the posting engine's answer: shows it with the values given
// and returns the answer (aceptado false on Esc or "Cancelar").
RespuestaCobro PreguntaCobroEfectivo(int anoCobro, const std::string& cobEfec);

// The journal window's F9 on a row of account `cuenta` of the entry: on a
// 570 row with a mark to show, the dialog; an accepted answer is written on
// every line of the entry, a cancelled one writes nothing.
void CobroEfectivoDiario(std::int64_t asiento, const std::string& cuenta);

// Puts the dialog behind PostingUi::CobroEfectivo: wraps the installed
// PostingUi so that every other request still goes where it went. Call once
// the journal window has installed its answers.
void InstalaCobroEfectivo();

} // namespace kovra::cash
