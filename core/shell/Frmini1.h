#pragma once
// Frmini1: the program's frame, a multiple-document main window that holds
// the other windows of the run as its children (or opens them over itself).
// It carries the toolbars of the company chooser and of the open company,
// the status bar with the server, year, company and user, and the closing of
// the program: closing it asks for confirmation where that applies, hands
// the desktop back to the invoicing program or the launcher, and unloads
// every window.
//
// There is one main window; Frmini1::instancia() reaches it (null when it is
// not loaded) and Frmini1::carga() creates it. It is also the main window
// that opening a company switches (ComunC::ventanaPrincipal()).
//
// Toolbars (the coolbar's bands: band 1 Toolbar1, band 2 Toolbar6, band 3
// Toolbar3, band 4 empty). Buttons are numbered from 1 as the design gives
// them; a missing number is a separator. Each button runs a command of the
// registry (Comandos.h) and is enabled exactly while the command has an
// action, so a button whose window is not built yet shows disabled. The
// menu bar shows the same commands.
//
// Status bar Stb, panels 1 to 7: 1 the product (or the distributor),
// 2 "Servidor: " + server, 3 "Ejer: " + year, 4 the open company, 5 the user,
// 6 the date and 7 the time (both kept current by the window).
#include "core/shell/Comandos.h"
#include "core/data/ComunCEnganches.h"

#include <QMainWindow>
#include <QString>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace kovra {

class Frmini1 : public QMainWindow, public ComunC::VentanaPrincipal {
    Q_OBJECT
public:
    static Frmini1* instancia();
    // The main window, created (not shown) when it is not loaded.
    static Frmini1* carga();
    ~Frmini1() override;

    // ---- status bar ----
    void PonPanel(int panel, const QString& texto);
    QString Panel(int panel) const;
    void MuestraPanel(int panel, bool visible);
    bool PanelVisible(int panel) const;

    // ---- coolbar and toolbars ----
    enum Barra { Barra1 = 1, Barra3 = 3, Barra6 = 6 };
    void MuestraBanda(int banda, bool visible);
    bool BandaVisible(int banda) const;
    // Button `indice` of Toolbar1, Toolbar3 or Toolbar6; null for a separator
    // or a number the toolbar does not have.
    QAction* Boton(int barra, int indice) const;
    void MuestraBoton(int barra, int indice, bool visible);
    bool BotonVisible(int barra, int indice) const;
    // What a click on the button does.
    void PulsaBoton(int barra, int indice);
    // Enables or disables the button; it never becomes enabled while its
    // command has no action.
    void HabilitaBoton(int barra, int indice, bool habilitar);

    // The settings of the company chooser: chooser band, Toolbar3 without
    // the calculator, no company in panel 4, the user in panel 5.
    void EstadoSinEmpresa();
    // The settings of an open company: journal band, Toolbar3 with notices,
    // calculator and help only, the company in panel 4.
    void EstadoEmpresa(const QString& nombre, long codigo);

    // What opening a company sets (ComunC::VentanaPrincipal).
    void MuestraBarrasEmpresa() override;
    void PonPanelEmpresa(const std::string& texto) override;
    void PonTitulo(const std::string& titulo) override;

    // Distributor branding: panel 1 takes the text, panel 2 hides, and the
    // window takes the distributor's icon.
    void Marca(const QString& textoPanel, bool iconoPropio);

    // ---- children ----
    QMdiArea* Area() const { return area_; }
    // Puts the window into the frame as a child window and shows it.
    QMdiSubWindow* AnadeHija(QWidget* ventana);
    QLineEdit* txtBus() const { return txtBus_; }

    // ---- actions ----
    // The dated-notices window, on request (for the open company when one
    // is open, otherwise for every company).
    void AbreAvisos();
    void AbreCalculadora();
    void AbreAyuda();

    // The closing routine; also called directly to end the program (cancel
    // and mode 0). With cancel set on return the program goes on.
    void MDIForm_QueryUnload(int& cancel, int modo);
    // Unloads the main window from code (it runs the closing routine).
    void Descarga();

    // True when the launcher's lock is set; shows its message and minimises
    // the window. Runs whenever the window has just become maximised.
    bool RevisaBloqueo();

signals:
    // The main window has closed: the program ends.
    void cerrada();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Frmini1();
    void creaBarras();
    void creaMenus();
    void anadeAMenu(const Comandos::Comando& comando);
    void creaEstado();
    void actualizaComando(const QString& id);
    void actualizaHora();
    bool hayOtrasVentanas() const;
    void descargaTodo();

    QMdiArea* area_ = nullptr;
    QLineEdit* txtBus_ = nullptr;
    std::map<int, QToolBar*> barras_;
    // barra -> indice -> action (separators too)
    std::map<int, std::map<int, QAction*>> botones_;
    std::map<QAction*, QString> comandoDe_;
    std::map<QString, std::vector<QAction*>> accionesDe_;
    std::vector<QLabel*> paneles_;
    std::map<QString, QMenu*> menus_;
    bool descargando_ = false;
    bool enCierre_ = false;
};

} // namespace kovra
