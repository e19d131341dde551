#pragma once
// The month calendar a window opens beside one of its date fields. It always
// opens on today's month; the user picks a day and the calendar writes that
// date into the field (Ctl) and closes. Closing without a choice leaves the
// field as it was.
//
// Usage: FrmVerCalen cal; cal.Ctl = field; cal.Superior = ...; cal.Muestra();
#include <QDate>
#include <QDialog>
#include <QPoint>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

class FrmVerCalen : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerCalen(QWidget* parent = nullptr);

    QPointer<QWidget> Ctl; // the date field that receives the chosen date
    bool Superior = false;

    // Places the calendar by the field and shows it modally.
    int Muestra();

    // The shown month and year (the whole navigation state).
    int mes() const;  // 1..12
    int anio() const;
    void muestraMes(int mes, int anio);
    void mesAnterior();
    void mesSiguiente();
    void irAHoy();
    // Accepts the current cell: writes the date and closes, or says the cell
    // holds no day and stays open.
    void acepta();
    // The day grid (row 0 the weekday headings, Monday first).
    QTableWidget* rejilla() const { return grid_; }
    // Cell of day d of the shown month.
    QPoint celdaDia(int dia) const;

    // Today for the calendar (the system date unless a test fixes it).
    static void fijaHoy(const QDate& hoy);
    static QDate hoy();

    // The calendar's top left corner in twips, from the places of the window
    // that opened it, the field's parent and the field.
    static QPoint posicion(int leftOpener, int topOpener, bool padreEsOpener, int topPadre, int leftCampo,
                           int topCampo, int altoCampo, bool superior);

    // Writes a date into a date field (the maker's date control, or any field
    // with a text).
    static void escribeFecha(QWidget* campo, const QDate& fecha);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void reject() override;

private:
    void llena();
    void coloca();

    QComboBox* cmbMes_;
    QLabel* lblDe_;
    QLabel* lblAnio_;
    QPushButton* cmdAnterior_;
    QPushButton* cmdSiguiente_;
    QTableWidget* grid_;
    QLabel* lblHoyTit_;
    QLabel* lblHoy_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCerrar_;
};

// The "..." button beside a date field: it opens the calendar on the field
// and gives the field the focus back.
QToolButton* BotonCalendario(QWidget* padre, QWidget* campo, const QString& nombre);

