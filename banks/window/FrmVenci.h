#pragma once
// FrmVenci, "Mantenimiento de Vencimientos": the workbench of one portfolio of
// due dates over ModeloVenci. The grid, the state and order lists, the totals,
// the side panel with its function keys, the edit panel, the collection data
// of a cash-criterion row and the search panel. One instance in the process.
#include "banks/ModeloVenci.h"
#include "platform/ui/GridDataSource.h"

#include <QDialog>
#include <QWidget>
#include <array>
#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kovra::ui {
class Grid;
class Zrtool;
} // namespace kovra::ui

namespace kovra::vencimientos {

class FrmVenci : public QWidget {
    Q_OBJECT
public:
    // Opens the window (or brings the one open to the front) for an opener.
    static FrmVenci* Muestra(Abridor abridor, std::int32_t numVenci = 0);
    static FrmVenci* instancia();
    ~FrmVenci() override;

    ModeloVenci& modelo() { return m_; }
    const std::string& Cob_pag() const { return m_.Cob_pag; }

    void Cargagrid(int orden);
    // Commands (the toolbar, the keys and the side panel run them).
    void Nuevo();
    void Modificar();
    bool Grabar();
    void Borrar();
    void Cerrar();
    // "Buscar": asks the locate dialog "FrmSitu" and searches from the first row.
    void PideBusqueda();
    void Buscar(const Busqueda& b); // a search from the first row
    void Siguiente();
    void PulsaFecLiq();
    void PulsaTitulo();
    // Space on the current row; F5; "Apunte Actual" (false) and "Rangos" (true).
    void MarcaVencimiento();
    void AnotaMarcados();
    void PideCambioEstado(bool porRango);
    // Records the return of the current instalment (frmVenDev).
    void GestionDevoluciones();
    // "Cobros a Cuenta" / "Pagos a Cuenta".
    void PagoACuenta();
    QMenu* mnuDevoluciones() const { return mnuDevoluciones_; }
    void CambiaCartera(const std::string& cobPag);
    // Enter in a field of the edit panel: its check (0 Tnum … 6 Txtcen); false keeps the focus.
    bool EnterCampo(int campo);
    // "+" then Enter in the account field.
    void RepiteFila();
    // The entry of the side panel a function key runs; false when disabled.
    bool TeclaFuncion(int tecla);

    ui::Grid* Gven() const { return grid_; }
    ui::GridDataSource& Datven() { return datos_; }
    ui::Zrtool* Zrtool1() const { return tool_; }
    bool editando() const;
    bool buscando() const;
    const EstadoComandos& comandos() const { return estado_; }
    QLabel* etiqueta(const char* nombre) const;
    QLineEdit* campo(const char* nombre) const;

signals:
    void cerrada();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit FrmVenci(ModeloVenci modelo);
    void construye();
    // The group commands act only while the window is browsing.
    bool navegando() const;
    // Marked instalments exist (the user is told otherwise).
    bool hayMarcados();
    // Reloads the grid and goes back to the instalment (to the last row when it is gone).
    void vuelveA(std::int32_t eje, std::int32_t num, std::int32_t plazo);
    void preparaModo();
    void estadoBotones();
    void muestraFila();
    void modoEdicion(char modo);
    void nuevoPlazo(bool hoy);
    CamposPlazo leeCampos() const;
    void ponCampos(const CamposPlazo& c);
    void totalMarcados();
    void sumaImportes();
    void ocultaBusqueda();
    void buscaDesde(bool principio);
    bool confirmaClave();
    ModeloVenci::EligeCuenta eligeCuenta();
    void habilitaAnterior();

    ModeloVenci m_;
    EstadoComandos estado_;
    bool anadiendo_ = false;
    std::string contraAnterior_;
    bool mostrarFila_ = false;
    bool anteriorDeshabilitado_ = false;
    Busqueda busqueda_;
    ui::Zrtool* tool_ = nullptr;
    ui::Grid* grid_ = nullptr;
    ui::GridDataSource datos_;
    ui::GridQuery consulta_; // the grid's query as Cargagrid built it
    QLabel* Lbltit_ = nullptr;
    QRadioButton* optCobros_ = nullptr;
    QRadioButton* optPagos_ = nullptr;
    QComboBox* CmbEst_ = nullptr;
    QComboBox* CmdOrdenVenc_ = nullptr;
    QPushButton* cmdVerTodos_ = nullptr;
    QPushButton* cmdFecLiq_ = nullptr;
    QCheckBox* ChkSuma_ = nullptr;
    QLineEdit* Txttot_ = nullptr;
    QLineEdit* Lblpro_ = nullptr;
    QLineEdit* Lblcontra_ = nullptr;
    QGroupBox* FraDat_ = nullptr;
    QGroupBox* fraCriCP_ = nullptr;
    QLabel* lblCriCP_ = nullptr;
    QGroupBox* PicSig_ = nullptr;
    std::map<std::string, QLineEdit*> campos_;
    std::map<std::string, QLabel*> etiquetas_;
    std::map<int, QPushButton*> panel_; // by function key (0 for "Rangos")
    std::array<QLabel*, 8> Labelf_{};
    QLabel* LblEst_ = nullptr;
    QMenu* mnuDevoluciones_ = nullptr;
};

} // namespace kovra::vencimientos
