#pragma once
// FrmLisCrN ("Visor de Listados."): a report on screen, with paging, zoom,
// search, printing and export to a PDF or a spreadsheet file.
//
// The runner (MICristal) opens it for every previewed listing; other windows
// may open a report themselves and show it the same way:
//   FrmLisCrN visor; visor.setCrp(documento); visor.Imprime();
//   kovra::ui::ModalRunner::exec(visor);
// Each preview is a window of its own, so it always starts fresh. Only the
// page shown is drawn; paging draws the next one from the report.
//
// In place of the export to a word-processor document, button 17 exports to
// a spreadsheet (.xlsx); button 18 asks for either format.

#include <QDialog>
#include <QPrinter>
#include <QRectF>
#include <memory>

// Kept out of this header: the moc tool reads it and cannot read every
// standard header the engine uses.
namespace kovra::report {
class Document;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;

namespace kovra::reports {
class PageView;
}

namespace kovra::reports {
// Makes this window the program's report preview (report::preview): grids and
// shared routines below this library show their pages here. The program
// calls it once at start-up.
void installPreview();
} // namespace kovra::reports

class FrmLisCrN : public QDialog {
    Q_OBJECT
public:
    explicit FrmLisCrN(QWidget* parent = nullptr);
    ~FrmLisCrN() override;

    // The report to show (the caller keeps its own reference if it wants).
    void setCrp(std::shared_ptr<kovra::report::Document> crp);
    std::shared_ptr<kovra::report::Document> Crp() const { return crp_; }
    // Shows Crp: total pages, the page counter, zoom "100%". An error shows
    // "Error N. description"; the window still opens.
    void Imprime();

    // The toolbar's buttons by position (1 to 20), as a click on them does.
    void Toolbar2_ButtonClick(int posicion);
    // A choice in the zoom list.
    void Cmbpor_Click();

    int paginaActual() const { return pagina_ + 1; }
    int totalPaginas() const { return total_; }
    // The zoom in percent; 0 while the whole page is fitted ("Encajar").
    double zoom() const;
    // The text found by the last search on the page shown, in millimetres
    // (empty when there is none).
    QRectF resaltado() const;

    // Error number shown for the report engine's own errors.
    static constexpr int ErrorInforme = 500;

    QToolBar* Toolbar2 = nullptr;
    QLabel* Lblpag = nullptr;
    QLineEdit* Txtbus = nullptr;
    QComboBox* Cmbpor = nullptr;
    kovra::reports::PageView* Crviewer11 = nullptr;

private:
    void irAPagina(int pagina);
    void refrescaContador();
    void buscar();
    void imprimir();
    void cambiarImpresora();
    enum class Formato { Pdf, Hoja, Elegir };
    void exportar(Formato formato);

    std::shared_ptr<kovra::report::Document> crp_;
    int pagina_ = 0;  // from 0
    int total_ = 0;
    int busquedaPagina_ = -1;
    int busquedaIndice_ = -1;
    QPrinter printer_{QPrinter::HighResolution};
};
