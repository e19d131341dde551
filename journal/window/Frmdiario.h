#pragma once
// Frmdiario: the journal window of the open company, the work window that
// opening a company ends in. It lives in the main window's MDI area (a
// top-level window when there is no main window) and names the company and
// the fiscal year; there is one at a time, so opening another company
// replaces it.
//
// It shows the block of whole entries its pager (CargaDiario) has loaded in
// the grid Gdiario, one row per journal line, with one band colour per
// entry; pages past either end of the block; marks lines with a letter; and
// under the grid tells about the current line (its entry's imbalance, its
// subaccount's year totals, indicators) and offers the eight command links.
//
// Leaving: Escape (after the question), the frame's close box or its window
// menu (Ctrl+F4). When it closes, no company is open (CodEmpresa 0), the main
// window's caption goes back to the product and the year, and the company
// chooser is shown again.
//
// What other subsystems do for it (bank reconciliation, the deletion window,
// the invoice screens, the editing modes...) goes through PuertosDiario, so
// the window works, and is tested, before they are joined.
#ifndef Q_MOC_RUN // the generator of the meta-objects does not read C++20 library headers
#include "journal/PaginaDiario.h"
#include "journal/PanelApunte.h"
#include "core/data/ComunCDiario.h"
#include "journal/MenuDiario.h"
#endif

#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QAction;
class QPushButton;
class QTableView;
class Zrtip;

namespace kovra::ui {
class Zrtool;
}

namespace kovra {
class ClsDiario;
}

namespace kovra::journal {

// The grid's rows: the pager's block, ten columns.
class ModeloDiario : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDiario(const CargaDiario& pager, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void recarga();
    void filaCambiada(int fila);
    void ponCaptionFecha(const QString& c) { captionFecha_ = c; }

private:
    const CargaDiario& pager_;
    QString captionFecha_ = QStringLiteral("Fec");
};

class Frmdiario;
class MarcoLinea;

// What the journal window asks of other windows. Each hook may be empty
// (nothing opens).
struct PuertosDiario {
    std::function<void(Frmdiario&, std::int32_t asiento)> ConciliacionBancaria; // F7
    std::function<void(Frmdiario&, std::int32_t asiento)> CobrosEfectivo;       // F9
    // "A", "M", "B": taken over from the window's own line input when set.
    std::function<void(Frmdiario&, const std::string& modo)> ModoEdicion;
    // The deletion window: the entry it deleted (0 when cancelled).
    std::function<std::int32_t(Frmdiario&, std::int32_t asiento, std::int32_t linea, bool rangos, bool tipoCp)>
        BorrarApunte;
    std::function<void(Frmdiario&, RutaModificacion::Destino, std::int32_t asiento)> AbreFactura;
    LibrosFactura* libros = nullptr;
    std::function<void(Frmdiario&)> Buscar;
    std::function<void(Frmdiario&, const std::string& cuenta)> VerSubcuenta;
    std::function<void(Frmdiario&, const std::string& cuenta, std::int32_t asiento)> Extracto;
    std::function<void(Frmdiario&, std::int32_t asiento)> Vencimientos;
    std::function<void(Frmdiario&, const std::string& cuenta, std::int32_t asiento)> AdjuntarDocumento;
    std::function<void(Frmdiario&, std::int32_t asiento)> BorrarAdjunto;
    std::function<void(Frmdiario&)> ConfiguracionDiario;
    // Rewriting a line so that posting asks its VAT or withholding data again.
    std::function<void(Frmdiario&, const JournalRow& linea, bool modifIva)> RegrabaLinea;
};
PuertosDiario& puertosDiario();

class Frmdiario : public QWidget, private VistaDiario {
    Q_OBJECT
public:
    // The open company's journal window, created and shown modeless.
    static Frmdiario* Muestra();
    // The loaded journal window, null when none.
    static Frmdiario* instancia();
    ~Frmdiario() override;

    // The journal of the open year holds lines.
    bool HayApuntes() const;

    CargaDiario& GestDiario() { return pager_; }
    QTableView* Gdiario() const { return grid_; }
    ui::Zrtool* Zrtool1() const { return tool_; }
    QPushButton* LblDiva(int i) const { return enlaces_[static_cast<std::size_t>(i)]; }
    QMenu* mnuVNotas() const { return menuNotas_; }
    // The grid's current row, -1 when none; the line under it.
    int FilaActual() const;
    const JournalRow* LineaActual() const;
    void PonFila(int fila);

    void FormaSqlDia(int tipo, std::int32_t asto, std::int32_t astBus, const db::Date& fecBus);
    void CalculaTotalesDiario();
    void HabilitaOpciones(bool habilitar);
    void Actualiza(std::int32_t astBus, std::int32_t linBus, const db::Date& fecBus, bool calTotales);
    void ActualizaLibIng_Gas(std::int32_t astBus, std::int32_t linBus, const db::Date& fecBus, bool calTotales);
    void MuestraDatosApunte(const std::string& cuenta, bool forzarDescuadre, bool calcularSaldo);
    bool CalculaDescuadre(std::int32_t asiento);
    void ModificaApunte(const std::string& modo, bool desdeFactura);
    void GrabaMarca(const std::string& marca);
    bool TieneNotasAsiento();
    void Cerrar();
    void PulsaEnlace(int indice);
    void VerVenciGas();
    void VerExtractoSubcuenta();
    // Writes the line again through a new posting object (links 0 and 1).
    void RegrabaLinea(const JournalRow& linea, bool modifIva);
    // Reads back what the statement window answered (Actu, Posicionar, Asi,
    // Lin, Fec, Cuenta): reloads or positions the grid; true when positioned.
    bool PosicionaDesdeExtracto(const std::map<std::string, std::string>& propiedades);
    void BotonToolbar(int numero);
    // The toolbar's "Buscar": the locate dialog, then the first line that meets it.
    void Buscar();
    // "Siguiente" of the search panel: the next line that meets the last search.
    void Cmdsig_Click();
    // "Cancelar" of the search panel.
    void Cmdeste_Click() { Cerrar(); }
    // The alert balloon over the window (zrAlerta); Cerrar hides it first.
    void MuestraAlerta(const QString& texto);
    bool AlertaVisible() const;
    // ---- the application menu ----
    QMenuBar* Menu() const { return menuBar_; }
    // The item (or submenu) of that control name; null when none.
    QAction* ItemMenu(const std::string& nombre) const;
    QMenu* Mnuemer() const { return menuEmer_; }
    QMenu* mnuDevoluciones() const { return menuDev_; }
    // Runs the item as a click does (through the command registry); false
    // when the item has no action or is disabled.
    bool PulsaMenu(const std::string& nombre);
    // The layout that depends on the journal options (centre column and menu,
    // width of the text column), applied again after the configuration.
    void AplicaOpciones();
    bool ExisteConfLiquidacionIva() const;
    void mnuconext_Click();
    void mnuconmay_Click();
    void Mnuaperma_Click();
    void mnuConfDiario_Click();
    // Memory of the repeated-amounts listing while the window is open.
    int TipoCantRep = -1;
    double CantIni = 0;
    double CantFin = 0;
    std::string CuentaIni;
    std::string CuentaFin;

    // The window became (or stopped being) the active one: the main
    // toolbar follows, and the first activation shows the company's due notices.
    void Activacion(bool activa);

    // ---- the line input ----
    // The editing frame FraDat with the line's fields.
    MarcoLinea* FraDat() const { return marco_; }
    // Opens ("A", "M") or ends ("B") an editing mode.
    void ModoEdicion(const std::string& letra);
    // The editing frame is open.
    bool Editando() const;
    // F8 and "Ver Subcuenta. [F8]": the subaccount window for the line's
    // subaccount (the grid row's while browsing).
    void EditaSubcuenta();
    // A modified line rewrites the grid's row in place.
    void RefrescaFilaActual(const ClsDiario& d);
    // While keying the line's command links stay off.
    void HabilitaEnlacesEdicion();

    // Window state the other Parts share.
    bool NuevoAsiento = false;
    bool AgregarApunte = false;
    bool PedirCentro = false;
    std::string TipoAsiento = "G";
    double SumaDebeCuenta = 0;
    double SumaHaberCuenta = 0;

    // Panel fields, by the names the other Parts use.
    QLabel* lblades = nullptr;
    QLabel* Lbldescu = nullptr;
    QLabel* Lbllincta = nullptr;
    QLabel* Lbllindebe = nullptr;
    QLabel* Lbllinhaber = nullptr;
    QLabel* Lbllinsaldo = nullptr;
    QLabel* lblCriCP = nullptr;
    QLabel* lblProrra = nullptr;
    QLabel* Lbltotdebe = nullptr;
    QLabel* Lbltothaber = nullptr;
    QLabel* Lbltotdescu = nullptr;
    QLabel* LblAyuda = nullptr;
    QCheckBox* ChkSuma = nullptr;
    QAction* mnuVerFactura = nullptr;
    QAction* mnuAdjDoc = nullptr;
    QAction* mnuSepVen = nullptr;
    QAction* mnuVerVenci = nullptr;
    QWidget* PicSig = nullptr;
    QPushButton* Cmdsig = nullptr;
    QPushButton* Cmdeste = nullptr;
    Zrtip* zrAlerta = nullptr;
    // The predefined-entry banner at the top of the entry panel.
    QWidget* PicPred = nullptr;
    QLabel* LblPred = nullptr;
    QLabel* LblNumAsiPred = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    Frmdiario();
    void Rebind() override;
    void PonFilaActual(int fila) override;
    void FocoRejilla() override;
    bool teclaRejilla(QKeyEvent* k);
    void cambioFila();
    void borrar();

    CargaDiario pager_;
    ModeloDiario* modelo_ = nullptr;
    MarcoLinea* marco_ = nullptr;
    QTableView* grid_ = nullptr;
    ui::Zrtool* tool_ = nullptr;
    std::array<QPushButton*, NumEnlaces> enlaces_{};
    QMenu* menuNotas_ = nullptr;
    QLabel* lblEmpresa_ = nullptr;
    bool cerrando_ = false;
    bool primeraActivacion_ = true;
    void creaMenu();
    void registraComandos();
    std::function<void()> accionDe(const menu::Item& item);
    void PermiteItem(const std::string& nombre, bool permitido);
    void refrescaItem(const std::string& nombre);
    QMenuBar* menuBar_ = nullptr;
    QMenu* menuEmer_ = nullptr;
    QMenu* menuDev_ = nullptr;
    std::vector<menu::Item> arbol_;
    std::map<std::string, QAction*> items_;
    std::map<std::string, bool> permitido_;
    std::vector<QString> registrados_;
    std::unique_ptr<ClsDiario> DiarioActual_;
    db::SqlText condicionBusqueda_;
    std::unique_ptr<ComunC::NavegacionDiario> navegacion_;
    friend class NavegacionVentana;
};

// The main window's caption without a company.
std::string TituloSinEmpresa();

// Makes opening a company end in this window (ComunC::enganches().MuestraDiario)
// and lets the posting engine ask the user through the program's message
// boxes (PostingUi).
void InstalaVentanaDiario();

} // namespace kovra::journal
