#pragma once
// FrmBorVen, "Borrado de Vencimientos": deletes the unposted due dates of the
// portfolio and mode chosen by their mark, by a range of due dates or by a
// range of set numbers, optionally within a range of centres, after a
// question and the installation's confirmation key. Opened without waiting
// from the due-date window's toolbar ("Rangos"), which stays disabled while
// it is loaded and reloads its grid when it closes after a deletion. The
// deletion (journal links first, one transaction) is OperacionesVenci's.
#include "banks/window/DialogosVenci.h"
#include <QWidget>
#include <string>

class QLabel;

namespace kovra::ui {
class OptionButton;
class txtFec2;
class txtLetras2;
class txtNum2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::vencimientos {

class FrmBorVen : public DialogoSobreVenci {
    Q_OBJECT
public:
    // Loads and shows the window for the opener's portfolio, state list entry and mode.
    static FrmBorVen* Abre(const std::string& cobPag, int tipo, bool tipoCp);
    ~FrmBorVen() override;

    std::string Cob_pag = "C";
    int Tipo = 0;
    bool TipoCp = false;

    // A choice of the option array (0 dates, 1 numbers, 2 marked).
    void EligeOpcion(int opcion);
    // The toolbar's delete: question, key, deletion; the window closes after it.
    void Borrar();
    bool Borrado() const { return cambiado_; }

    ui::OptionButton* Optorden(int i) const { return Optorden_[i]; }
    ui::txtFec2* Txtfec(int i) const { return Txtfec_[i]; }
    ui::txtNum2* Txtapu(int i) const { return Txtapu_[i]; }
    ui::txtLetras2* TxtCenI() const { return txtCenI_; }
    ui::txtLetras2* TxtCenF() const { return txtCenF_; }
    ui::Zrtool* Zrtool1() const { return tool_; }
    QLabel* LblCabe() const { return LblCabe_; }
    QWidget* FraCentros() const { return fraCentros_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FrmBorVen();
    void Carga();
    // One centre field through the centre chooser: empty becomes its default and fails.
    bool centro(ui::txtLetras2* campo, const char* defecto);
    bool centros();

    int opcion_ = -1;
    ui::Zrtool* tool_ = nullptr;
    QLabel* LblCabe_ = nullptr;
    ui::OptionButton* Optorden_[3] = {};
    ui::txtFec2* Txtfec_[2] = {};
    ui::txtNum2* Txtapu_[2] = {};
    QWidget* fraCentros_ = nullptr;
    ui::txtLetras2* txtCenI_ = nullptr;
    ui::txtLetras2* txtCenF_ = nullptr;
};

} // namespace kovra::vencimientos
