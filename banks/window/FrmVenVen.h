#pragma once
// FrmVenVen, "Modificar Apuntes Marcados": a new due date, a new collection
// or payment account, or both, for every marked unposted due date of the
// portfolio and mode, of every year. Opened without waiting from the
// due-date window ("Fecha/Cta Cobro" / "Fecha/Cta Pago", F7), which stays
// disabled while it is loaded and reloads its grid when it closes after the
// change. The statement is OperacionesVenci's.
#include "banks/window/DialogosVenci.h"

#include <QWidget>
#include <string>

class QLabel;

namespace kovra::ui {
class txtFec2;
class txtLetras2;
class ZrCheck2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::vencimientos {

class FrmVenVen : public DialogoSobreVenci {
    Q_OBJECT
public:
    // Loads and shows the window for the opener's portfolio and mode.
    static FrmVenVen* Abre(const std::string& cobPag, bool tipoCp);
    ~FrmVenVen() override;

    std::string Cob_pag = "C";
    bool TipoCp = false;

    // The toolbar's save: the checks, then the statement; the window closes after it ran.
    void Grabar();
    bool Actu() const { return cambiado_; }

    ui::ZrCheck2* ChkFecha() const { return chkFecha_; }
    ui::ZrCheck2* ChkCta() const { return chkCta_; }
    ui::txtFec2* Txtfec() const { return Txtfec_; }
    ui::txtLetras2* TxtContra() const { return TxtContra_; }
    ui::Zrtool* Zrtool1() const { return tool_; }

protected:

private:
    FrmVenVen();
    void Carga();
    void casillas();
    // The account through the subaccount chooser; false (focus on it) when it ends empty.
    bool cuenta();

    ui::Zrtool* tool_ = nullptr;
    ui::ZrCheck2* chkFecha_ = nullptr;
    ui::ZrCheck2* chkCta_ = nullptr;
    ui::txtFec2* Txtfec_ = nullptr;
    ui::txtLetras2* TxtContra_ = nullptr;
};

} // namespace kovra::vencimientos
