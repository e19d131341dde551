#pragma once
// "Listado de vencimientos": the due dates of one portfolio by due-date,
// subaccount, collection-account, state, centre and sign, printed, previewed
// or shown in the window's grid. The filters and the row source are plain
// (banks/cash/Listados.h); this window keys them and runs the report.
#include <QWidget>

class QComboBox;
class QLabel;
namespace kovra::ui {
class Grid;
class txtFec2;
class txtLetras2;
class txtNum2;
class ZrCheck2;
} // namespace kovra::ui

namespace kovra::db {
struct Date;
}

namespace kovra::cash {

struct FiltrosVencimientos;

class FrmLven : public QWidget {
    Q_OBJECT
public:
    explicit FrmLven(QWidget* parent = nullptr);
    ~FrmLven() override;

    // The opener's portfolio ("C" or "P") and the due date of its grid's
    // first row (the empty date when its grid is empty); then the fields
    // take their initial values.
    QString Cob_pag = QStringLiteral("C");
    void Carga(const db::Date& primerVencimiento);

    // Runs in mode 'I' (print), 'P' (preview) or 'V' (screen). False when a
    // check stopped it or nothing was listed.
    bool Ejecuta(char modo);
    // Checks one field as Enter does (0..5: subaccounts, collection
    // accounts, centres), or all of them with -1.
    bool CompruebaCampo(int campo);

    FiltrosVencimientos Filtros() const;
    ui::Grid* grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ui::txtFec2 *TfecIni_, *Tfecfin_, *Txtfec_;
    ui::txtLetras2 *TctaIni_, *TctaFin_, *Tpag1_, *Tpag2_, *txtCenI_, *txtCenF_;
    QComboBox* CmbEst_;
    ui::ZrCheck2 *chkNeg_, *ChkTot_, *ChkNom_, *chkTotDia_;
    ui::txtNum2* Tpag_;
    QLabel* cabecera_;
    ui::Grid* grid_;
};

} // namespace kovra::cash
