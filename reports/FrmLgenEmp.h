#pragma once
// FrmLgenEmp ("Generación de Informes", "Listado de Empresas"): the thin
// window over the company listing (reports/listados/ListadoEmpresas.h). The
// user ticks columns of the shipped catalogue empreKovra.ini (program
// folder), chooses the range of company codes, active or dropped companies,
// the sort column and the title, and sends the listing to the printer, the
// report preview, the grid preview or a worksheet in the export folder.
//
// The company window opens it (command "FrmLgenEmp"); it is modeless and the
// window below stays disabled until it closes.
#include "reports/listados/ListadoEmpresas.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

class FrmLgenEmp : public QWidget {
public:
    explicit FrmLgenEmp(QWidget* parent = nullptr);
    ~FrmLgenEmp() override;

    // Registers the command "FrmLgenEmp" that shows the window.
    static void Registra();
    static void Quita();

    bool FaltaConfiguracion = false;

    void CargaSeleccionados(); // after a tick: lists, length, buttons
    // 1 the initial code, 2 the final one; `ambos` both.
    bool ValidaRangos(int cual, bool ambos);
    // "I" print, "P" report preview, "V" grid preview.
    void GeneraListado(const std::string& modo);
    // The worksheet; answers the file written ("" when nothing was).
    std::string ExportaHoja();

    QListWidget* LstCampos = nullptr;
    QListWidget* LstSel = nullptr;
    QGroupBox* FrRangos = nullptr;
    QLineEdit* TctaIni = nullptr;
    QLineEdit* TctaFin = nullptr;
    QComboBox* CmbBaja = nullptr;
    QComboBox* CmbOrd = nullptr;
    QLineEdit* Ttit = nullptr;
    QLineEdit* txtLLin = nullptr;
    QLabel* lblTamano = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool criterios(kovra::listados::CriteriosEmpresas& c);
    bool lee(kovra::listados::ListadoEmpresas& l, kovra::listados::CriteriosEmpresas& c);
    std::unique_ptr<kovra::listados::SeleccionColumnas> sel_;
};
