#pragma once
// The progress window: one message line that a long process rewrites as it
// goes. There is one window for the whole program, created on first use and
// released when it is closed, so each use starts from the design state.
//
// While a process runs (from Inicia to Fin) the program keeps painting, but
// no input reaches the windows that were open when it started: a click on a
// button of the window that started the process cannot start a second write
// halfway. Windows opened by the process itself (a question, the error
// window) take input as usual. Should a process end without Fin (an error
// that left it half-way), the guard lifts as soon as the program is back
// waiting for the user with no process running.
#include <QPointer>
#include <QWidget>

class QLabel;

class Frmprogre : public QWidget {
    Q_OBJECT
public:
    // Shows the window without waiting; a failure to show it is ignored.
    static void Inicia();
    // Writes the text and lets the program repaint; loads the window without
    // showing it when it is not loaded.
    static void Mensa(const QString& texto);
    // Closes the window and releases the instance; the window that was
    // active when it showed is active again.
    static void Fin();

    // The loaded instance, or null.
    static Frmprogre* instancia();
    // True while a process guarded by the window runs.
    static bool ocupado();

    QString mensaje() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Frmprogre();
    ~Frmprogre() override;
    static Frmprogre* carga();

    QLabel* Label1_;
    QLabel* lblmensa_;
};
