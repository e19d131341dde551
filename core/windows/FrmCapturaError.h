#pragma once
// FrmCapturaError, "Error en el programa": the window a failing database
// statement opens. It names the program and the window the user was in, shows
// the error number, its description and the statement, and appends the same
// to the error log when it appears. "Continuar" (or the close box) returns to
// the data-access routine, which raises the error to its caller; "Cerrar el
// programa" and Escape end the program through the exit hook.
//
// installErrorWindow() makes this window the one ModSQL shows: the data layer
// then hides every loaded window, shows this one modally (through the modal
// runner) and, after "Continuar", shows again the windows it hid.
#include "core/data/ModSQL.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kovra {

class FrmCapturaError : public QDialog {
    Q_OBJECT
public:
    explicit FrmCapturaError(QWidget* parent = nullptr);

    // What the caller does when it loads the window: the statement goes into
    // Instruccion and the labels take the error and the window the user was in.
    void carga(const ModSQL::ErrorInesperado& error);

    // The log entry of the error now shown.
    std::string lineaRegistro() const;
    // True once the user chose to end the program.
    bool cerrarPrograma() const { return cerrarPrograma_; }

    // How "Cerrar el programa" ends the program. The default leaves the event
    // loops (the program then ends through its normal shutdown) or, before
    // any loop runs, exits the process. Tests install their own.
    using ExitHook = std::function<void()>;
    static void setExitHook(ExitHook hook); // empty restores the default

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void continuar();
    void salir();

    QLabel* lblApp_;
    QLabel* lblDescripcion_;
    QLabel* lblError_;
    QPlainTextEdit* instruccion_;
    QPushButton* cmdCont_;
    QPushButton* cmdSalir_;
    bool cerrarPrograma_ = false;
};

// Installs the window as ModSQL's error reporter (nothing is owned; call once
// at start-up). uninstallErrorWindow() restores the log-only default.
void installErrorWindow();
void uninstallErrorWindow();

} // namespace kovra
