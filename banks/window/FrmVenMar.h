#pragma once
// FrmVenMar: marks, unmarks or changes the state of every due date of the
// portfolio inside a range of due dates and, optionally, of set numbers, one
// collection or payment account and a range of centres. Opened without
// waiting from the due-date window ("Marcar", "Desmarcar", the state block's
// "Rangos"), which stays disabled while it is loaded and reloads its grid
// when it closes after a change. The statement is OperacionesVenci's.
#include "banks/OperacionesVenci.h"
#include "banks/window/DialogosVenci.h"

#include <QWidget>

class QLabel;

namespace kovra::ui {
class txtFec2;
class txtLetras2;
class txtNum2;
class ZrCheck2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::vencimientos {

class FrmVenMar : public DialogoSobreVenci {
    Q_OBJECT
public:
    // Loads and shows the window for the opener's settings (the properties
    // Cob_pag, TipoCp, Marcar, CambEst and Pend).
    static FrmVenMar* Abre(const std::string& cobPag, bool tipoCp, bool marcar, bool cambEst, bool pend);
    ~FrmVenMar() override;

    std::string Cob_pag = "C";
    bool Marcar = true;
    bool CambEst = false;
    bool Pend = false;
    bool TipoCp = false;

    // "Aceptar": the checks, the question of a state change, the statement;
    // the window closes after it ran.
    void Aceptar();
    // Enter in the account, centre and number fields (false: the key stays).
    bool EnterCampo(QWidget* campo);
    bool Actu() const { return cambiado_; }

    ui::txtFec2* Txtfec(int i) const { return Txtfec_[i]; }
    ui::txtLetras2* TxtCenI() const { return txtCenI_; }
    ui::txtLetras2* TxtCenF() const { return txtCenF_; }
    ui::ZrCheck2* ChkNegativos() const { return chkNegativos_; }
    ui::txtLetras2* Tcontra() const { return Tcontra_; }
    ui::txtNum2* TxtNumIni() const { return TxtNumIni_; }
    ui::txtNum2* TxtNumFin() const { return txtNumFin_; }
    ui::Zrtool* Zrtool1() const { return tool_; }
    QLabel* LblCabe() const { return LblCabe_; }

protected:

private:
    FrmVenMar();
    void Carga();
    // A centre field through the centre chooser; false (focus on it) when it ends empty.
    bool centro(ui::txtLetras2* campo);
    // The account through the subaccount chooser; false (focus on it) when it ends empty.
    bool cuenta();
    RangoVenci rango() const;

    ui::Zrtool* tool_ = nullptr;
    QLabel* LblCabe_ = nullptr;
    ui::txtFec2* Txtfec_[2] = {};
    ui::txtLetras2* txtCenI_ = nullptr;
    ui::txtLetras2* txtCenF_ = nullptr;
    ui::ZrCheck2* chkNegativos_ = nullptr;
    ui::txtLetras2* Tcontra_ = nullptr;
    ui::txtNum2* TxtNumIni_ = nullptr;
    ui::txtNum2* txtNumFin_ = nullptr;
    QWidget* centros_[4] = {}; // the centre rows: two labels and two fields
};

} // namespace kovra::vencimientos
