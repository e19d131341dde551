#pragma once
// FrmLplan ("Listado del Plan de Cuentas"): the thin window over the chart
// listing (reports/listados/ListadoPlan.h): criteria, then the rows on
// screen, on paper or in the report preview.
#include "reports/listados/ListadoPlan.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

namespace kovra::ui {
class Grid;
class GridDataSource;
} // namespace kovra::ui

class FrmLplan : public QWidget {
public:
    explicit FrmLplan(QWidget* parent = nullptr);
    ~FrmLplan() override;

    // "V" screen, "I" print, "P" preview; false when nothing was listed.
    bool Listar(const std::string& modo);
    void CambiaNivel(); // the filter shows only for subaccounts
    // 1 the start code, 2 the end code; `ambos` both.
    bool ValidaRango(int cual, bool ambos);

    // The on-screen subaccount list (level 6, at least one row): the
    // extract of the current row, and the row menu ("Ocultar" for an active
    // subaccount outside 47 and 555, "Mostrar" for a hidden one).
    void Extracto();
    QStringList OpcionesMenu(int fila) const;
    void EjecutaMenu(const QString& opcion); // on the current row

    QLineEdit* TctaIni = nullptr;
    QLineEdit* TctaFin = nullptr;
    QLineEdit* TNiv = nullptr;
    QLineEdit* Txtfec = nullptr;
    QComboBox* CmbOrd = nullptr;
    QComboBox* CmbFil = nullptr;
    QLabel* LblFil = nullptr;
    QToolButton* CmdCalendario = nullptr; // opens the calendar on Txtfec
    QLabel* LblAyuda = nullptr;           // the help line
    kovra::ui::Grid* Grid = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void colocaEn(const std::string& cuenta); // first row not below the code
    int nivelListado_ = 0;                    // level of the rows on screen
    kovra::ui::GridDataSource* Data = nullptr;
};
