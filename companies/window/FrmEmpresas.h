#pragma once
// FrmEmpresas, "Mantenimiento de empresas": the company record
// (companies/FichaEmpresa) in a window of five pages, with the address
// control for the company's NIF and address, the tax-forms and SII rules of
// companies/PanelesImpresos, the deletion of companies/BorraEmpresa and the
// buttons that open the neighbouring windows. Every rule is in the plain
// classes; the window copies its controls into the record before it runs one
// (Recoge) and redraws from the record afterwards (Pinta).
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CtrlDireccion;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace kovra {
namespace ui {
class Grid;
}
namespace companies {

class DireccionControl;
class FichaEmpresa;
class PanelesImpresos;

class FrmEmpresas : public QWidget {
    Q_OBJECT
public:
    // Shows the window (one instance) for the code given ("" none); with
    // impresos the window works for the tax-forms list.
    static FrmEmpresas* Muestra(const std::string& emp = {}, bool impresos = false);
    static FrmEmpresas* instancia();
    ~FrmEmpresas() override;

    // The public property Emp, and the window's tag ("impresos").
    std::string Emp;
    QString Etiqueta;

    FichaEmpresa& Ficha() { return *ficha_; }
    PanelesImpresos& Paneles() { return *paneles_; }
    CtrlDireccion* ctrlDireccion() const { return direccion_; }
    QTabWidget* TabEmpresa() const { return tabs_; }
    QLineEdit* TxtCod() const { return txtCod_; }
    QWidget* Control(const QString& nombre) const;

    // ---- actions ----
    void EnterCodigo();
    void Nuevo();
    void Graba();
    void Borra();
    void Salir();
    void Mueve(bool adelante);
    void VerDiario();
    void Comuneros();
    // The notes toolbar's print: the company's note on the printer given
    // (the default printer from the toolbar); False when it failed.
    bool ImprimeNota(QPrinter& impresora);
    // The help line at the top: the help text of the control with the focus.
    QLabel* LineaAyuda() const { return ayuda_; }
    // The magnifier of a field ("" when it has none); triggering it opens the
    // field's pick list.
    QAction* Lupa(const QString& control) const;
    // Enter in a field with a check (field number); False keeps the focus.
    bool ValidaCampo(int numero);
    void ActivaPagina(int pagina);

    // Copies the controls into the record, and the record into the controls.
    void Recoge();
    void Pinta();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    FrmEmpresas();
    struct Campo;
    void creaPaginas();
    QWidget* paginaGenerales();
    QWidget* paginaImpresos();
    QWidget* paginaFiscales();
    QWidget* paginaNotas();
    QWidget* paginaSii();
    void anade(Campo campo);
    void alCambiarMarca(const QString& control);
    void alSalirDe(QWidget* viejo, QWidget* nuevo);
    void enfoca(const std::string& pagina, const std::string& campo);
    void estadoCodigo();
    void ponLupas();
    void lupaNif(QLineEdit* campo, int numero, const std::string& colNdir);
    void colocaPaneles();

    std::unique_ptr<DireccionControl> adaptador_;
    std::unique_ptr<FichaEmpresa> ficha_;
    std::unique_ptr<PanelesImpresos> paneles_;
    CtrlDireccion* direccion_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* txtCod_ = nullptr;
    QLineEdit* txtNombre_ = nullptr;
    QToolBar* barra_ = nullptr;
    QLabel* ayuda_ = nullptr;
    QWidget* paginaImp_ = nullptr;
    std::map<QString, QAction*> lupas_;
    QPlainTextEdit* nota_ = nullptr;
    ui::Grid* gimp_ = nullptr;
    ui::Grid* ganu_ = nullptr;
    QPushButton* verBaja_ = nullptr;
    QPushButton* confEmail_ = nullptr;
    std::map<QString, QAction*> acciones_;
    std::vector<Campo> campos_;
    std::map<QString, QWidget*> controles_;
    std::map<QString, QWidget*> paneles5_;
    int filaRepresentante_ = 0;
    QAction* borraNota_ = nullptr;
    std::string notaCargada_;
    bool pintando_ = false;
    bool activado_ = false;
};

// Registers the window: the chooser's "Datos Empresa" and the window registry
// entries "FrmEmpresas" (Emp, Tag in), "FrmCnae" (ValDev out), "FrmcalPro"
// (Tri in, Tag out), "FrmConfigEnt" (Gastos in) and "FrmCopiaTipo".
void InstalaFrmEmpresas();

} // namespace companies
} // namespace kovra
