#pragma once
// The list chooser: a small modal window that offers rows of up to three
// columns and hands back the values of the chosen row. A caller fills it with
// one load operation, shows it (Muestra, through the modal runner), reads
// ValRet, ValRet2 and Valret3 and drops the window.
//
// Lists are given as the program's 1-based arrays: element 0 is never shown.
// A second or third list shorter than the first stops the load with
// std::out_of_range, with the rows added so far left in the list.
#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

class Frmtodo : public QDialog {
    Q_OBJECT
public:
    explicit Frmtodo(QWidget* parent = nullptr);

    void CargarNormal(const QString& carga);
    void CargarDos(const QString& carga, const QStringList& valCod, const QStringList& valDes);
    void CargarTres(const QString& carga, const QStringList& valCod, const QStringList& valDes,
                    const QStringList& valTres, bool verMat);
    void Cargar190();
    void CargarTipoActividad();
    void CargarAcciones();
    // Val3 may hold nulls (an invalid QVariant), shown as empty text.
    void CargaManual(const QString& titulo1, const QString& titulo2, const QString& titulo3,
                     const QStringList& val1, const QStringList& val2, const std::vector<QVariant>& val3,
                     const QString& mensaje);

    // Shows the window modally; the values are read afterwards.
    int Muestra();

    QString ValRet;
    QString ValRet2;
    QString Valret3;

    // The value the first column hands back: its leading number written
    // without blanks or leading zeros when that number is above 0, otherwise
    // the text unchanged (" 7" gives "7", "0042" "42", "AO" and "-3" stay).
    static QString valorPrimeraColumna(const QString& texto);

    QTreeWidget* lista() const { return lista_; }

protected:
    // Escape, released anywhere in the window, leaves it.
    void reject() override;

private:
    void empieza(bool segunda, bool tercera);
    void cabeceras(const QString& a, const QString& b, const QString& c = QString());
    void fila(const QString& a, const QString& b, const QString& c = QString());
    void dimensiona();
    void anchoVentana(int twips);
    void elige();
    void sal();

    QTreeWidget* lista_;
    QPushButton* cmdSeleccionar_;
    QPushButton* cmdSalir_;
    QLabel* lblMensaje_;
    bool devuelveSegunda_ = false;
    bool devuelveTercera_ = false;
};
