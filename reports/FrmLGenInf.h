#pragma once
// FrmLGenInf ("Generación de Informes", "Listado de Clientes Proveedores"):
// the thin window over the customers and suppliers listing
// (reports/listados/ListadoCliPro.h). The user ticks columns of the shipped
// catalogue cliproKov.ini (program folder), chooses customers or suppliers,
// the range, the sort column, the title and the listing date, and sends the
// listing to the printer, the report preview, the grid preview or a
// worksheet in the export folder.
#include "reports/listados/ListadoCliPro.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;

class FrmLGenInf : public QWidget {
public:
    explicit FrmLGenInf(QWidget* parent = nullptr);
    ~FrmLGenInf() override;

    bool FaltaConfiguracion = false;

    void CargaSeleccionados(); // after a tick: lists, alert box, length, buttons
    void CambiaTipo();         // CmbTip: range and title
    // "I" print, "P" report preview, "V" grid preview.
    void GeneraListado(const std::string& modo);
    // The worksheet; answers the file written ("" when nothing was).
    std::string ExportaHoja();
    // 1 the initial subaccount, 2 the final one; `ambos` both.
    bool ValidaRangos(int cual, bool ambos);

    QListWidget* LstCampos = nullptr;
    QListWidget* LstSel = nullptr;
    QGroupBox* FrRangos = nullptr;
    QComboBox* CmbTip = nullptr;
    QLineEdit* TctaIni = nullptr;
    QLineEdit* TctaFin = nullptr;
    QComboBox* CmbOrd = nullptr;
    QLineEdit* Ttit = nullptr;
    QLineEdit* TxtFechaListado = nullptr;
    QToolButton* ImgCalendario = nullptr; // opens the calendar on the listing date
    QCheckBox* chkAlerta = nullptr;
    QLineEdit* txtLLin = nullptr;
    QLabel* lblTamano = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool criterios(kovra::listados::CriteriosCliPro& c);
    std::unique_ptr<kovra::listados::SeleccionColumnas> sel_;
};
