#pragma once
// FrmVistaP: the rows of a listing's query in a grid, with number and date
// formats by column type, a filter the user builds, printing of the grid and
// export of every row to a worksheet. The customers and suppliers listing and
// the company listing open it for their grid preview.
//
// The caller sets Titulo, Ncon (connection string), Ordat (the query with its
// bound values) and Courier ("S": fixed-pitch rows), then calls Carga(): false
// when the query returned no row ("No existen datos en la condicion
// especificada" shown) or failed, and then the window should not be shown.
#include "platform/db/RowSet.h"
#include "platform/db/SqlText.h"

#include <optional>

#include <QString>
#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QToolBar;

namespace kovra::ui {
class Grid;
class GridDataSource;
} // namespace kovra::ui

// (No Q_OBJECT: the window declares no signals, and moc cannot read the
// data layer's headers.)
class FrmVistaP : public QWidget {
public:
    explicit FrmVistaP(QWidget* parent = nullptr);
    ~FrmVistaP() override;

    QString Titulo;
    std::string Ncon;
    kovra::db::SqlText Ordat;
    QString Courier;
    // Rows a listing already read (its fixed-width lines): shown instead of
    // running Ordat.
    std::optional<kovra::db::RowSet> Filas;

    bool Carga();
    // Runs the query into the grid and formats its columns.
    bool CDatos();
    void FormatoGrid();
    // Toolbar.
    void Filtrar();      // the filter builder over the rows read
    void BorraFiltro();  // reads the query again
    void Imprime();      // the grid to the report viewer, portrait, the caption as title
    void Exporta(const std::string& fichero); // every row to a worksheet

    kovra::ui::Grid* GVistaP = nullptr;
    QLineEdit* Tfiltro = nullptr;
    QLabel* pctPres = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    kovra::ui::GridDataSource* DatVP = nullptr;
};

// FrmLista ("Listado de Consulta de Selección."): a text its caller prepared,
// in a fixed-pitch font, with print and exit.
class QTextEdit;

class FrmLista : public QWidget {
public:
    explicit FrmLista(QWidget* parent = nullptr);
    QTextEdit* Texto = nullptr;
    QToolBar* Zrtool1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
