#pragma once
// FElegir: the program's generic selection window. It lists the rows of the
// caller's query in a grid (sortable by any column, filtered through the
// filter bar) and writes the chosen row back into the caller's controls; it
// can also propose a new code to create, worked out from the table behind the
// query's first column.
//
// Use: create one, set the inputs, call Muestra(), read the outputs (and the
// caller's controls), drop it. The query's values travel as parameters
// (Parametros), never inside sSql.
//
// Query contract: column 0 is the code written back, column 1 its
// description, column 2 goes to cControl3; in directory mode the query has
// columns "pais" and "ndir". The table and column behind a result column are
// read from the query itself: a plain column of the select list, qualified by
// a table or an alias of the FROM clause (or the only table there; with
// several, the first that has the column). Expressions have none.
//
// The window initialises once, when it is first shown: getting the focus back
// later (after its own message box) does not empty the caller's control again
// nor repeat the start-up sort.
//
// Controls the window writes into are the caller's: anything with a text (a
// line edit, a label, a combo box, or a "text" property) and a "Tag" property.
#include "core/dialogs/ComGrid.h"
#include "platform/db/Value.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <string>

class QLabel;
class QPushButton;
class QFrame;

// Text and Tag of one of the caller's controls.
namespace kovra::dialogs {
QString textoControl(const QObject* control);
void ponTextoControl(QObject* control, const QString& texto);
QString tagControl(const QObject* control);
void ponTagControl(QObject* control, const QString& tag);
} // namespace kovra::dialogs

class FElegir : public QDialog {
    Q_OBJECT
public:
    explicit FElegir(QWidget* parent = nullptr);
    ~FElegir() override;

    // ---- inputs ----
    std::string sSql;
    kovra::db::Params Parametros; // the values of sSql's '?'
    std::string CString;
    long Colret = 0;
    bool Crear = false;
    QPointer<QObject> cControl;
    int Orden = 0;
    std::string Texto;
    std::string mAlinea;
    std::string SigCrear;
    std::string Cabecera;
    std::string Anchos;
    bool EsTipo = false;
    QPointer<QObject> cControl2;
    QPointer<QObject> cControl3;
    QPointer<QObject> cCont2; // accepted, not written
    std::string Campo2;       // accepted, not used
    bool ElegirNif = false;

    // ---- outputs ----
    bool Botoncrear = false;
    std::string mVariable;
    std::string MPais;
    std::string Mndir;

    // Loads the rows and shows the window modally through the modal runner.
    // A query without rows shows its message and closes at once (after
    // writing the create value), except for the base table RAMAS.
    int Muestra();

    // ---- what the user does ----
    void Seleccionar();        // Cmdcopiar, Enter, double click
    void CrearNuevo();         // Cmdcrear, Insert
    void Cerrar();             // Cmdcerrar, Escape
    void OrdenaColumna(int c); // click on a header

    // ---- state, for the window's users and tests ----
    kovra::ui::Grid& grid() const { return *grid_; }
    kovra::ui::GridDataSource& datos() { return datpri_; }
    std::string codigoPropuesto() const { return propuesto_; }
    // The statement the grid shows (the base query and its order).
    const kovra::ui::GridQuery& consultaBase() const { return base_; }
    // Table and column behind a result column ("" when unknown); the table in capitals.
    std::string tablaBase(int columna) const;
    std::string columnaBase(int columna) const;

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void cargar();
    void activar();
    void proponeCodigo();
    void proponeSubcuenta();
    void aplicaAlineacion(bool primeraPasada);
    void colocaCursor(int c);
    void cierra(int resultado = QDialog::Rejected);
    void descarga();
    std::pair<std::string, std::string> origen(int columna) const;
    std::string siguienteCodigo(const std::string& tabla, const std::string& columna, const std::string& condicion,
                                bool castBigint, const kovra::db::Params& parametros = {});

    kovra::ui::Grid* grid_;
    kovra::ui::GridDataSource datpri_;
    QLabel* LblCabecera_;
    QLabel* Lblcrea_;
    QLabel* lblComodin_;
    QLabel* Label1_;
    QFrame* Line1_;
    QPushButton* Cmdcopiar_;
    QPushButton* Cmdcrear_;
    QPushButton* Cmdcerrar_;

    kovra::ui::GridQuery base_;
    std::string propuesto_;
    bool sinFilas_ = false;
    bool cargada_ = false;
    bool activada_ = false;
    bool cerrada_ = false;
    int filaAnterior_ = -1;
    std::array<int, 31> anchos_{};
};
