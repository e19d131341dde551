#include "platform/ui/GridDataSource.h"

#include "platform/db/Connection.h"

namespace kovra::ui {

GridData gridDataOf(db::RowSet& rows)
{
    GridData d;
    if (!rows.isOpen()) return d;
    for (const auto& f : rows.fields()) {
        GridField g;
        g.name = QString::fromStdString(f.name);
        g.type = f.type;
        g.size = f.size;
        d.fields.push_back(g);
    }
    const std::int64_t saved = rows.absolutePosition();
    const int n = rows.fieldCount();
    if (!(rows.bof() && rows.eof())) {
        rows.moveFirst();
        while (!rows.eof()) {
            std::vector<db::Value> row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) row.push_back(rows.value(i));
            d.rows.push_back(std::move(row));
            rows.moveNext();
        }
        if (saved > 0) rows.setAbsolutePosition(saved);
        else rows.moveFirst();
    }
    return d;
}

GridDataSource::GridDataSource(Grid* grid, QObject* parent) : QObject(parent), grid_(grid) {}

void GridDataSource::setGrid(Grid* grid)
{
    grid_ = grid;
    if (rows_.isOpen()) show();
}

void GridDataSource::refresh()
{
    db::RowSet rows = db::query(connection_, source_.sql, source_.params, db::CursorKind::Static);
    rows_ = std::move(rows);
    fromQuery_ = true;
    show();
}

void GridDataSource::setRecordset(db::RowSet rows)
{
    rows_ = std::move(rows);
    fromQuery_ = false;
    show();
}

void GridDataSource::close()
{
    rows_.close();
    if (grid_) grid_->clear();
}

db::RowSet& GridDataSource::recordset()
{
    if (grid_ && rows_.isOpen()) {
        const int r = grid_->row();
        if (r >= 0 && r < rows_.recordCount() && rows_.absolutePosition() != r + 1) rows_.setAbsolutePosition(r + 1);
    }
    return rows_;
}

void GridDataSource::showPosition()
{
    if (!grid_ || !rows_.isOpen()) return;
    const std::int64_t p = rows_.absolutePosition();
    if (p > 0) grid_->setRow(static_cast<int>(p - 1));
}

void GridDataSource::setFilter(db::RowFilter filter)
{
    rows_.setFilter(std::move(filter));
    show();
}

void GridDataSource::clearFilter()
{
    if (!rows_.isOpen()) return;
    rows_.clearFilter();
    show();
}

void GridDataSource::requery()
{
    if (fromQuery_ && rows_.isOpen()) rows_.requery();
    show();
}

bool GridDataSource::bofAndEof()
{
    return !rows_.isOpen() || (rows_.bof() && rows_.eof());
}

void GridDataSource::show()
{
    if (grid_) grid_->setData(gridDataOf(rows_));
    if (rows_.isOpen() && !(rows_.bof() && rows_.eof())) rows_.moveFirst();
    emit refreshed();
}

} // namespace kovra::ui
