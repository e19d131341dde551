#pragma once
// Frmdiario: the journal window of the open company, the work window that
// opening a company ends in. It lives in the main window's MDI area (a
// top-level window when there is no main window) and names the company and
// the fiscal year; there is one at a time, so opening another company
// replaces it. The paged journal grid, the entry-line input and the
// application menu join it as they are built.
//
// It closes by its frame's close box or window menu (Ctrl+F4) and by Escape.
// When it closes, no company is open (CodEmpresa 0), the main window's
// caption goes back to the product and the year, and the company chooser is
// shown again.
#include <QWidget>
#include <string>

class QCloseEvent;
class QKeyEvent;
class QLabel;

namespace kovra::journal {

class Frmdiario : public QWidget {
    Q_OBJECT
public:
    // The open company's journal window, created and shown modeless.
    static Frmdiario* Muestra();
    // The loaded journal window, null when none.
    static Frmdiario* instancia();
    ~Frmdiario() override;

    // The journal of the open year holds lines (the grid's rows).
    bool HayApuntes() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Frmdiario();
    QLabel* lblEmpresa_;
    QLabel* lblEjercicio_;
};

// The main window's caption without a company.
std::string TituloSinEmpresa();

// Makes opening a company end in this window (ComunC::enganches().MuestraDiario)
// and lets the posting engine ask the user through the program's message
// boxes (PostingUi).
void InstalaVentanaDiario();

} // namespace kovra::journal
