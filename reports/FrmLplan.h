#pragma once
// FrmLplan ("Listado del Plan de Cuentas"): the thin window over the chart
// listing (reports/listados/ListadoPlan.h): criteria, then the rows on
// screen, on paper or in the report preview.
#include "reports/listados/ListadoPlan.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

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

    QLineEdit* TctaIni = nullptr;
    QLineEdit* TctaFin = nullptr;
    QLineEdit* TNiv = nullptr;
    QLineEdit* Txtfec = nullptr;
    QComboBox* CmbOrd = nullptr;
    QComboBox* CmbFil = nullptr;
    QLabel* LblFil = nullptr;
    kovra::ui::Grid* Grid = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    kovra::ui::GridDataSource* Data = nullptr;
};
