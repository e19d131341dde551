#pragma once
// "Listado apuntes de Efectivo": the cash collections booked on customer and
// debtor subaccounts, by subaccount, date and centre range, for one NIF or
// all, optionally grouped by NIF above a minimum total. The filters and the
// row source are plain (banks/cash/Listados.h).
#include <QWidget>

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

struct FiltrosEfectivo;

class FrmLefect : public QWidget {
    Q_OBJECT
public:
    explicit FrmLefect(QWidget* parent = nullptr);
    ~FrmLefect() override;

    // Runs in mode 'I', 'P' or 'V'. False when a check stopped it or nothing
    // was listed.
    bool Ejecuta(char modo);
    // Checks one field as Enter does (0 NIF, 1 and 2 subaccounts, 3 and 4
    // centres) through its chooser; false keeps the focus there.
    bool CompruebaCampo(int campo);
    // The NIF field's search: the directory's NIF chooser.
    void BuscaNif();
    // A double click in the grid: the extract of the row's subaccount.
    void ExtractoFila();
    FiltrosEfectivo Filtros() const;
    ui::Grid* grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool CompruebaTodo();
    void ReiniciaFiltros();
    ui::txtLetras2 *TxtCodIni_, *TxtCodFin_, *TxtCentroIni_, *TxtCentroFin_, *TxtNif_, *Txtndir_;
    ui::txtFec2 *TxtFecIni_, *TxtFecFin_, *TxtFechaListado_;
    ui::ZrCheck2* ChkAgrupado_;
    ui::txtNum2* Tmayor_;
    ui::Grid* grid_;
};

} // namespace kovra::cash
