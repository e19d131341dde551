#pragma once
// The data control of a list window: a statement on a connection string, the
// row set it returned and the grid that shows it.
//
// The record source is a statement with its bound values (GridQuery): list
// windows compose the text, every value a user typed or a record holds goes
// in the parameters. refresh() runs it (static cursor) and shows the rows in
// the grid; a DbError of the statement reaches the caller with the grid left
// as it was.
//
// The recordset's position is the grid's current row: recordset() answers the
// row set positioned on the grid's row, and after moving the row set the
// caller calls showPosition() so that the grid follows. A filter set on the
// row set narrows the rows shown.
#include "platform/db/RowSet.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/ui/Grid.h"

#include <QObject>
#include <QPointer>
#include <string>

namespace kovra::ui {

// A statement and its bound values, in the data layer's portable SQL ('?').
using GridQuery = db::SqlText;

// The fields and visible rows of a row set, for a grid.
GridData gridDataOf(db::RowSet& rows);

class GridDataSource : public QObject {
    Q_OBJECT
public:
    explicit GridDataSource(Grid* grid = nullptr, QObject* parent = nullptr);

    void setGrid(Grid* grid);
    Grid* grid() const { return grid_; }

    const std::string& connectionString() const { return connection_; }
    void setConnectionString(std::string connectionString) { connection_ = std::move(connectionString); }
    const GridQuery& recordSource() const { return source_; }
    void setRecordSource(GridQuery query) { source_ = std::move(query); }

    // Runs the record source and shows its rows (DbError on failure).
    void refresh();
    // Shows rows already read (a listing's work table, a procedure's rows).
    void setRecordset(db::RowSet rows);
    // Closes the row set and empties the grid.
    void close();
    bool isOpen() const { return rows_.isOpen(); }

    // The row set on the grid's current row.
    db::RowSet& recordset();
    // Moves the grid to the row set's row (after moving recordset()).
    void showPosition();

    // The row set's filter: only the matching rows are shown.
    void setFilter(db::RowFilter filter);
    void clearFilter();
    // Runs the record source again (or shows the same rows again when the row
    // set was handed in), keeping the filter.
    void requery();

    bool bofAndEof();   // no row at all (through the filter)

signals:
    void refreshed();

private:
    void show();

    QPointer<Grid> grid_;
    std::string connection_;
    GridQuery source_;
    db::RowSet rows_;
    bool fromQuery_ = false;
};

} // namespace kovra::ui
