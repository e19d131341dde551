#include "platform/ui/Grid.h"

#include "platform/ui/GridFormat.h"
#include "platform/db/RowSet.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kovra::ui {

bool isNumericFieldType(int type)
{
    switch (type) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Single:
    case db::FieldType::Double:
    case 6: // currency
    case db::FieldType::TinyInt:
    case db::FieldType::BigInt:
    case db::FieldType::Numeric:
    case 14: // decimal
    case 16:
    case 18:
    case 19:
    case 21:
        return true;
    default:
        return false;
    }
}

bool isDateFieldType(int type) { return type == db::FieldType::Date || (type >= 133 && type <= 135); }

int GridData::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

namespace {

constexpr int kTwipsPerPixel = 15;

struct ColumnData {
    QString dataField;
    QString caption;
    QString numberFormat;
    QString tag;
    QString footerText;
    QString filterText;
    QColor headFore;
    QColor headBack;
    int alignment = Grid::AlignGeneral;
    int picture = Grid::NoPicture;
    int picturePosition = Grid::PictureTextOnly;
    bool visible = true;
    int field = -1; // index into GridData::fields
    std::vector<GridValueItem> items;
    int itemDisplay = Grid::ShowCaption;
};

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' ')) s.chop(1);
    return s;
}

const GridValueItem* itemFor(const std::vector<GridValueItem>& items, const db::Value& v)
{
    if (items.empty()) return nullptr;
    const QString text = withoutTrailingBlanks(QString::fromStdString(db::toText(v)));
    for (const auto& item : items)
        if (withoutTrailingBlanks(item.value) == text) return &item;
    return nullptr;
}

struct CellStyle {
    QColor back;
    QColor fore;
    bool bold = false;
};

bool isNumeric(const db::Value& v)
{
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
}

} // namespace

// ---------------------------------------------------------------------------

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridPrivate* d) : d_(d) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void cellChanged(int r, int c) { emit dataChanged(index(r, c), index(r, c)); }
    void allChanged()
    {
        if (rowCount() && columnCount()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    void headersChanged()
    {
        if (columnCount()) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    GridPrivate* d_;
};

// Draws a cell that has a picture and no text with the picture centred (the
// item views put it at the left edge).
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (!decoration.canConvert<QIcon>() || !index.data(Qt::DisplayRole).toString().isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.icon = QIcon();
        o.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        const int side = std::max(1, std::min(option.rect.height() - 4, 16));
        const QRect r(option.rect.center().x() - side / 2 + 1, option.rect.center().y() - side / 2 + 1, side, side);
        const QIcon::Mode mode = option.state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal;
        decoration.value<QIcon>().paint(painter, r, Qt::AlignCenter, mode);
    }
};

class GridHeader : public QHeaderView {
public:
    GridHeader(GridPrivate* d, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), d_(d) {}
    QSize sizeHint() const override;
    int captionHeight() const { return fontMetrics().height() + 10; }
    int filterHeight() const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    GridPrivate* d_;
};

class GridFooter : public QWidget {
public:
    explicit GridFooter(GridPrivate* d, QWidget* parent) : QWidget(parent), d_(d) {}
    QSize sizeHint() const override { return {100, fontMetrics().height() + 8}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    GridPrivate* d_;
};

// The application's style with the grid's own colour for the lines between cells.
class GridStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_GridLineColor && divider.isValid()) return static_cast<int>(divider.rgba());
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    QColor divider;
};

class GridPrivate {
public:
    explicit GridPrivate(Grid* q) : q(q) {}

    Grid* q;
    QTableView* view = nullptr;
    GridStyle* gridStyle = nullptr;
    GridHeader* header = nullptr;
    GridFooter* footer = nullptr;
    GridModel* model = nullptr;
    GridData data;
    std::vector<ColumnData> cols;
    std::vector<QLineEdit*> editors;
    std::map<std::pair<int, int>, CellStyle> styles;
    std::unique_ptr<GridPrintInfo> print;

    int curCol = 0;
    int marquee = Grid::MarqueeFloatingEditor;
    bool filterBar = false;
    bool filterActive = false;
    bool footers = false;
    bool designed = false;
    bool moving = false; // a programmatic move is under way: the view's change is ours
    QColor headBack, headFore, highlightBack, highlightFore, alternateBack, rowBack, divider, filterFore;
    bool alternating = false;

    int currentRow() const
    {
        const QModelIndex i = view->currentIndex();
        return i.isValid() ? i.row() : -1;
    }

    int fieldOf(int c) const
    {
        if (c < 0 || c >= static_cast<int>(cols.size())) return -1;
        return cols[c].field;
    }

    void bindColumn(int c)
    {
        ColumnData& col = cols[c];
        if (col.dataField.isEmpty())
            col.field = c < static_cast<int>(data.fields.size()) ? c : -1;
        else
            col.field = data.fieldIndex(col.dataField);
    }

    void rebuildAutoColumns()
    {
        cols.clear();
        for (const auto& f : data.fields) {
            ColumnData c;
            c.dataField = f.name;
            c.caption = f.name;
            cols.push_back(c);
        }
    }

    db::Value value(int r, int c) const
    {
        const int f = fieldOf(c);
        if (r < 0 || r >= static_cast<int>(data.rows.size()) || f < 0) return {};
        const auto& row = data.rows[r];
        return f < static_cast<int>(row.size()) ? row[f] : db::Value{};
    }

    const GridValueItem* itemOf(int r, int c) const
    {
        if (c < 0 || c >= static_cast<int>(cols.size())) return nullptr;
        return itemFor(cols[c].items, value(r, c));
    }

    // The text for print and export: a listed value's caption.
    QString text(int r, int c) const
    {
        if (const GridValueItem* item = itemOf(r, c)) return item->caption;
        return formatValue(value(r, c), cols[c].numberFormat);
    }

    // The text in the cell: none in the picture display.
    QString shownText(int r, int c) const
    {
        if (!cols[c].items.empty() && cols[c].itemDisplay == Grid::ShowPicture) return {};
        return text(r, c);
    }

    QIcon picture(int r, int c) const
    {
        if (c < 0 || c >= static_cast<int>(cols.size()) || cols[c].itemDisplay == Grid::ShowCaption) return {};
        const GridValueItem* item = itemOf(r, c);
        return item ? item->picture : QIcon();
    }

    Qt::Alignment alignmentOf(int c, const db::Value& v) const
    {
        if (!cols[c].items.empty() && cols[c].itemDisplay == Grid::ShowPicture) return Qt::AlignCenter;
        int a = cols[c].alignment;
        if (a == Grid::AlignGeneral) {
            const int f = fieldOf(c);
            const bool numeric = f >= 0 ? (isNumericFieldType(data.fields[f].type) || isNumeric(v)) : isNumeric(v);
            a = numeric ? Grid::AlignRight : Grid::AlignLeft;
        }
        Qt::Alignment h = a == Grid::AlignRight ? Qt::AlignRight : a == Grid::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return h | Qt::AlignVCenter;
    }

    void rebuildEditors()
    {
        for (auto* e : editors) delete e;
        editors.clear();
        for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
            auto* e = new QLineEdit(header->viewport());
            e->setObjectName(QStringLiteral("filtro%1").arg(c));
            e->setFrame(false);
            e->setText(cols[c].filterText);
            applyFilterPalette(e);
            e->installEventFilter(q);
            QObject::connect(e, &QLineEdit::textEdited, q, [this, c](const QString& t) {
                if (c >= static_cast<int>(cols.size())) return;
                cols[c].filterText = t;
                emit q->filterChange();
            });
            editors.push_back(e);
        }
        placeEditors();
    }

    void applyFilterPalette(QLineEdit* e) const
    {
        if (!filterFore.isValid()) return;
        QPalette p = e->palette();
        p.setColor(QPalette::Text, filterFore);
        e->setPalette(p);
    }

    void placeEditors()
    {
        const int top = header->captionHeight();
        const int h = header->filterHeight();
        for (int c = 0; c < static_cast<int>(editors.size()); ++c) {
            QLineEdit* e = editors[c];
            const bool show = filterBar && cols[c].visible && !header->isSectionHidden(c);
            if (show) e->setGeometry(header->sectionViewportPosition(c), top, header->sectionSize(c) - 1, h);
            e->setVisible(show);
        }
        footer->update();
    }

    void reset(GridData newData)
    {
        const int prevRow = currentRow();
        const int prevCol = curCol;
        model->beginReset();
        data = std::move(newData);
        styles.clear();
        const bool rebuild = !designed;
        if (rebuild) rebuildAutoColumns();
        for (int c = 0; c < static_cast<int>(cols.size()); ++c) bindColumn(c);
        model->endReset();
        if (rebuild) rebuildEditors();
        applyColumnVisibility();
        if (curCol >= static_cast<int>(cols.size())) curCol = std::max(0, static_cast<int>(cols.size()) - 1);
        if (!data.rows.empty() && !cols.empty()) {
            moving = true;
            view->setCurrentIndex(model->index(0, curCol));
            moving = false;
        }
        placeEditors();
        header->updateGeometry();
        if (prevRow != currentRow() || prevCol != curCol || rebuild) emit q->rowColChange(prevRow, prevCol);
    }

    void applyColumnVisibility()
    {
        for (int c = 0; c < static_cast<int>(cols.size()); ++c) view->setColumnHidden(c, !cols[c].visible);
    }

    void moveTo(int r, int c)
    {
        const int prevRow = currentRow();
        const int prevCol = curCol;
        if (c >= 0 && c < static_cast<int>(cols.size())) curCol = c;
        if (r >= 0 && r < static_cast<int>(data.rows.size()) && !cols.empty()) {
            moving = true;
            view->setCurrentIndex(model->index(r, curCol));
            view->scrollTo(model->index(r, curCol));
            moving = false;
        }
        if (filterActive) focusEditor();
        header->viewport()->update();
        if (prevRow != currentRow() || prevCol != curCol) emit q->rowColChange(prevRow, prevCol);
    }

    void focusEditor()
    {
        if (curCol < 0 || curCol >= static_cast<int>(editors.size())) return;
        QLineEdit* e = editors[curCol];
        if (!cols.empty()) view->scrollTo(model->index(std::max(0, currentRow()), curCol));
        e->setFocus(Qt::OtherFocusReason);
        e->setCursorPosition(e->text().size());
    }

    int nextVisible(int from, int step) const
    {
        for (int c = from + step; c >= 0 && c < static_cast<int>(cols.size()); c += step)
            if (cols[c].visible) return c;
        return -1;
    }

    void updatePalette()
    {
        QPalette p = view->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            if (highlightBack.isValid()) p.setColor(group, QPalette::Highlight, highlightBack);
            if (highlightFore.isValid()) p.setColor(group, QPalette::HighlightedText, highlightFore);
            if (alternateBack.isValid()) p.setColor(group, QPalette::AlternateBase, alternateBack);
            if (rowBack.isValid()) p.setColor(group, QPalette::Base, rowBack);
        }
        view->setPalette(p);
        view->setAlternatingRowColors(alternating);
        if (divider.isValid()) {
            if (!gridStyle) {
                gridStyle = new GridStyle;
                gridStyle->setParent(view);
                view->setStyle(gridStyle);
            }
            gridStyle->divider = divider;
            view->viewport()->update();
        }
    }
};

// ---------------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(d_->data.rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(d_->cols.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    auto style = d_->styles.find({r, c});
    switch (role) {
    case Qt::DisplayRole:
        return d_->shownText(r, c);
    case Qt::DecorationRole: {
        const QIcon icon = d_->picture(r, c);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::ToolTipRole:
        if (d_->cols[c].itemDisplay == Grid::ShowPicture)
            if (const GridValueItem* item = d_->itemOf(r, c)) return item->caption;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(d_->alignmentOf(c, d_->value(r, c)));
    case Qt::BackgroundRole:
        if (style != d_->styles.end() && style->second.back.isValid()) return QBrush(style->second.back);
        return {};
    case Qt::ForegroundRole:
        if (style != d_->styles.end() && style->second.fore.isValid()) return QBrush(style->second.fore);
        return {};
    case Qt::FontRole:
        if (style != d_->styles.end() && style->second.bold) {
            QFont f = d_->view->font();
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < static_cast<int>(d_->cols.size()))
        return d_->cols[section].caption;
    if (o == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return {};
}

int GridHeader::filterHeight() const { return fontMetrics().height() + 8; }

QSize GridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    int h = std::max(s.height(), captionHeight());
    if (d_->filterBar) h += filterHeight();
    s.setHeight(h);
    return s;
}

void GridHeader::paintSection(QPainter* p, const QRect& rect, int logical) const
{
    if (logical < 0 || logical >= static_cast<int>(d_->cols.size())) return;
    const ColumnData& col = d_->cols[logical];
    const QRect cap(rect.left(), rect.top(), rect.width(), captionHeight());
    QColor back = col.headBack.isValid() ? col.headBack : d_->headBack;
    if (!back.isValid()) back = palette().color(QPalette::Button);
    QColor fore = col.headFore.isValid() ? col.headFore : d_->headFore;
    if (!fore.isValid()) fore = palette().color(QPalette::ButtonText);
    p->save();
    p->fillRect(rect, palette().color(QPalette::Base));
    p->fillRect(cap, back);
    p->setPen(palette().color(QPalette::Mid));
    p->drawLine(cap.topRight(), cap.bottomRight());
    p->drawLine(cap.bottomLeft(), cap.bottomRight());
    if (d_->filterBar) p->drawLine(rect.topRight(), rect.bottomRight());

    const QString text = col.caption;
    const bool withPicture = col.picture != Grid::NoPicture && col.picturePosition != Grid::PictureTextOnly;
    const int picSize = 10;
    const int textWidth = fontMetrics().horizontalAdvance(text);
    const int total = textWidth + (withPicture ? picSize + 4 : 0);
    int x = cap.left() + std::max(2, (cap.width() - total) / 2);
    p->setPen(fore);
    const QRect textRect(x, cap.top(), std::min(textWidth, cap.width() - 4), cap.height());
    p->setClipRect(cap.adjusted(1, 0, -1, 0));
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (withPicture) {
        const QPixmap pm = Grid::headingPixmap(col.picture, picSize);
        p->drawPixmap(x + textWidth + 4, cap.top() + (cap.height() - picSize) / 2, pm);
    }
    p->restore();
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const int dx = d_->view->viewport()->mapTo(d_->q, QPoint(0, 0)).x() - mapTo(d_->q, QPoint(0, 0)).x();
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    for (int c = 0; c < static_cast<int>(d_->cols.size()); ++c) {
        if (d_->header->isSectionHidden(c)) continue;
        const int x = d_->header->sectionViewportPosition(c) + dx;
        const int w = d_->header->sectionSize(c);
        const QRect r(x, 0, w, height());
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight(), r.bottomRight());
        const ColumnData& col = d_->cols[c];
        if (col.footerText.isEmpty()) continue;
        int a = col.alignment;
        if (a == Grid::AlignGeneral)
            a = (col.numberFormat.startsWith('#') || col.numberFormat.startsWith('0')) ? Grid::AlignRight : Grid::AlignLeft;
        const Qt::Alignment al = a == Grid::AlignRight ? Qt::AlignRight : a == Grid::AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(3, 0, -3, 0), al | Qt::AlignVCenter, col.footerText);
    }
}

// ---------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QFrame(parent), d(std::make_unique<GridPrivate>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    d->view = new QTableView(this);
    d->view->setObjectName(QStringLiteral("gridView"));
    d->model = new GridModel(d.get());
    d->header = new GridHeader(d.get(), d->view);
    d->header->setSectionsClickable(true);
    d->header->setHighlightSections(false);
    d->view->setHorizontalHeader(d->header);
    d->view->setModel(d->model);
    d->view->setItemDelegate(new GridDelegate(d->view));
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setSelectionBehavior(QAbstractItemView::SelectItems);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->verticalHeader()->setDefaultSectionSize(d->view->fontMetrics().height() + 6);
    d->view->verticalHeader()->setFixedWidth(14);
    d->view->setTabKeyNavigation(false);
    d->footer = new GridFooter(d.get(), this);
    d->footer->setVisible(false);
    lay->addWidget(d->view, 1);
    lay->addWidget(d->footer);
    d->print = std::make_unique<GridPrintInfo>(*this);

    d->view->installEventFilter(this);
    d->view->viewport()->installEventFilter(this);

    connect(d->header, &QHeaderView::sectionClicked, this, [this](int c) { emit headClick(c); });
    connect(d->header, &QHeaderView::sectionResized, this, [this] { d->placeEditors(); });
    connect(d->header, &QHeaderView::geometriesChanged, this, [this] { d->placeEditors(); });
    connect(d->view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { d->placeEditors(); });
    connect(d->view, &QTableView::doubleClicked, this, [this] { emit dblClick(); });
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                if (d->moving || !cur.isValid()) return;
                const int prevCol = d->curCol;
                d->curCol = cur.column();
                d->header->viewport()->update();
                emit rowColChange(prev.isValid() ? prev.row() : -1, prevCol);
            });
}

Grid::~Grid()
{
    // The view, its header and the footer read the private state while they
    // go; they must go before it.
    d->view->removeEventFilter(this);
    d->view->viewport()->removeEventFilter(this);
    delete d->footer;
    delete d->view;
    delete d->model;
}

// --- data ---

void Grid::setData(GridData data) { d->reset(std::move(data)); }

const GridData& Grid::data() const { return d->data; }

void Grid::clear() { d->reset(GridData{}); }

int Grid::rowCount() const { return static_cast<int>(d->data.rows.size()); }

db::Value Grid::value(int row, int column) const { return d->value(row, column); }

db::Value Grid::fieldValue(int row, const QString& field) const
{
    const int f = d->data.fieldIndex(field);
    if (f < 0 || row < 0 || row >= rowCount()) return {};
    const auto& r = d->data.rows[row];
    return f < static_cast<int>(r.size()) ? r[f] : db::Value{};
}

QString Grid::text(int row, int column) const
{
    if (column < 0 || column >= columnCount()) return {};
    return d->text(row, column);
}

QIcon Grid::picture(int row, int column) const { return d->picture(row, column); }

void Grid::setValue(int row, int column, const db::Value& v)
{
    int f = d->fieldOf(column);
    if (row < 0 || row >= rowCount() || f < 0) return;
    auto& r = d->data.rows[row];
    if (static_cast<int>(r.size()) <= f) r.resize(f + 1);
    r[f] = v;
    d->model->cellChanged(row, column);
}

// --- unbound use ---

void Grid::setColumnCount(int n)
{
    n = std::max(0, n);
    d->model->beginReset();
    d->designed = true;
    while (static_cast<int>(d->data.fields.size()) < n) d->data.fields.push_back(GridField{});
    d->cols.resize(n);
    for (auto& row : d->data.rows) row.resize(std::max(row.size(), d->data.fields.size()));
    for (int c = 0; c < n; ++c) d->bindColumn(c);
    d->model->endReset();
    d->rebuildEditors();
    d->applyColumnVisibility();
    if (d->curCol >= n) d->curCol = std::max(0, n - 1);
}

void Grid::setRowCount(int n)
{
    n = std::max(0, n);
    d->model->beginReset();
    d->data.rows.resize(n);
    for (auto& row : d->data.rows) row.resize(d->data.fields.size());
    for (auto it = d->styles.begin(); it != d->styles.end();)
        it = it->first.first >= n ? d->styles.erase(it) : std::next(it);
    d->model->endReset();
}

void Grid::setCellText(int row, int column, const QString& text) { setValue(row, column, text.toStdString()); }

void Grid::setCellBackColor(int row, int column, const QColor& c)
{
    d->styles[{row, column}].back = c;
    d->model->cellChanged(row, column);
}

void Grid::setCellForeColor(int row, int column, const QColor& c)
{
    d->styles[{row, column}].fore = c;
    d->model->cellChanged(row, column);
}

void Grid::setCellBold(int row, int column, bool bold)
{
    d->styles[{row, column}].bold = bold;
    d->model->cellChanged(row, column);
}

QColor Grid::cellBackColor(int row, int column) const
{
    auto it = d->styles.find({row, column});
    return it == d->styles.end() ? QColor() : it->second.back;
}

QColor Grid::cellForeColor(int row, int column) const
{
    auto it = d->styles.find({row, column});
    return it == d->styles.end() ? QColor() : it->second.fore;
}

bool Grid::cellBold(int row, int column) const
{
    auto it = d->styles.find({row, column});
    return it != d->styles.end() && it->second.bold;
}

void Grid::clearCellStyles()
{
    d->styles.clear();
    d->model->allChanged();
}

// --- columns ---

int Grid::columnCount() const { return static_cast<int>(d->cols.size()); }

Grid::Column Grid::column(int index) { return Column(this, index); }

int Grid::columnIndex(const QString& dataField) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (d->cols[c].dataField.compare(dataField, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

Grid::Column Grid::addColumn(const QString& dataField, const QString& caption)
{
    d->model->beginReset();
    if (!d->designed) d->cols.clear();
    d->designed = true;
    ColumnData c;
    c.dataField = dataField;
    c.caption = caption.isEmpty() ? dataField : caption;
    d->cols.push_back(c);
    d->bindColumn(columnCount() - 1);
    d->model->endReset();
    d->rebuildEditors();
    d->applyColumnVisibility();
    return Column(this, columnCount() - 1);
}

void Grid::removeAllColumns()
{
    d->model->beginReset();
    d->cols.clear();
    d->designed = false;
    d->curCol = 0;
    d->model->endReset();
    d->rebuildEditors();
}

void Grid::holdFields() { d->designed = true; }

// --- current cell ---

int Grid::row() const { return d->currentRow(); }

void Grid::setRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    d->moveTo(row, d->curCol);
}

int Grid::col() const { return d->curCol; }

void Grid::setCol(int column)
{
    if (column < 0 || column >= columnCount()) return;
    d->moveTo(row(), column);
}

// --- behaviour and looks ---

int Grid::marqueeStyle() const { return d->marquee; }

void Grid::setMarqueeStyle(int style)
{
    d->marquee = style;
    d->view->setSelectionBehavior(style == MarqueeHighlightRow ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
    const QModelIndex cur = d->view->currentIndex();
    if (cur.isValid()) {
        d->moving = true;
        d->view->selectionModel()->setCurrentIndex(
            cur, QItemSelectionModel::ClearAndSelect |
                     (style == MarqueeHighlightRow ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        d->moving = false;
    }
}

bool Grid::filterBar() const { return d->filterBar; }

void Grid::setFilterBar(bool on)
{
    if (d->filterBar == on) return;
    d->filterBar = on;
    if (!on && d->filterActive) {
        d->filterActive = false;
        if (hasFocus() || isAncestorOf(QApplication::focusWidget())) d->view->setFocus();
    }
    // The header's height changes with the filter row.
    d->header->resize(d->header->width(), d->header->sizeHint().height());
    d->view->updateGeometry();
    QMetaObject::invokeMethod(d->view, "updateGeometries");
    d->placeEditors();
}

bool Grid::filterActive() const { return d->filterActive; }

void Grid::enterFilterBar()
{
    if (!d->filterBar || d->cols.empty()) return;
    const int prevRow = row();
    const int prevCol = d->curCol;
    d->filterActive = true;
    d->focusEditor();
    emit rowColChange(prevRow, prevCol);
}

void Grid::leaveFilterBar()
{
    if (!d->filterActive) return;
    d->filterActive = false;
    d->view->setFocus(Qt::OtherFocusReason);
    const int prevRow = row();
    if (prevRow < 0 && rowCount() > 0) {
        d->moveTo(0, d->curCol);
        return;
    }
    emit rowColChange(prevRow, d->curCol);
}

void Grid::setEditActive(bool on)
{
    if (on && d->filterActive) d->focusEditor();
}

bool Grid::columnFooters() const { return d->footers; }

void Grid::setColumnFooters(bool on)
{
    d->footers = on;
    d->footer->setVisible(on);
}

QColor Grid::headBackColor() const { return d->headBack; }

void Grid::setHeadBackColor(const QColor& c)
{
    d->headBack = c;
    d->header->viewport()->update();
}

QColor Grid::headForeColor() const { return d->headFore; }

void Grid::setHeadForeColor(const QColor& c)
{
    d->headFore = c;
    d->header->viewport()->update();
}

void Grid::setHighlightRowColors(const QColor& back, const QColor& fore)
{
    d->highlightBack = back;
    d->highlightFore = fore;
    d->updatePalette();
}

QColor Grid::highlightRowBackColor() const { return d->highlightBack; }

void Grid::setAlternatingRows(bool on, const QColor& alternateBack)
{
    d->alternating = on;
    if (alternateBack.isValid()) d->alternateBack = alternateBack;
    d->updatePalette();
}

bool Grid::alternatingRows() const { return d->alternating; }

void Grid::setRowBackColor(const QColor& c)
{
    d->rowBack = c;
    d->updatePalette();
}

void Grid::setDividerColor(const QColor& c)
{
    d->divider = c;
    d->updatePalette();
}

QColor Grid::dividerColor() const { return d->divider; }

void Grid::setFilterBarForeColor(const QColor& c)
{
    d->filterFore = c;
    for (auto* e : d->editors) d->applyFilterPalette(e);
}

QColor Grid::filterBarForeColor() const { return d->filterFore; }

void Grid::sendKey(int key, Qt::KeyboardModifiers mods)
{
    QString text;
    if (key >= 0x20 && key < 0x7f && !(mods & ~Qt::ShiftModifier)) text = QChar(key);
    QWidget* target = d->view;
    if (d->filterActive && d->curCol >= 0 && d->curCol < static_cast<int>(d->editors.size()))
        target = d->editors[d->curCol];
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    if (d->filterActive && d->curCol >= 0 && d->curCol < static_cast<int>(d->editors.size()))
        target = d->editors[d->curCol];
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(target, &release);
}

GridPrintInfo& Grid::printInfo() { return *d->print; }

QTableView* Grid::view() const { return d->view; }

QHeaderView* Grid::header() const { return d->header; }

QPixmap Grid::headingPixmap(int picture, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    if (picture != PictureAscending && picture != PictureDescending) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double m = size * 0.15;
    if (picture == PictureAscending) {
        path.moveTo(size / 2.0, m);
        path.lineTo(size - m, size - m);
        path.lineTo(m, size - m);
    } else {
        path.moveTo(m, m);
        path.lineTo(size - m, m);
        path.lineTo(size / 2.0, size - m);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(64, 64, 64));
    return pm;
}

// --- events ---

void Grid::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    if (d->filterActive)
        d->focusEditor();
    else
        d->view->setFocus(event->reason());
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    auto* editor = qobject_cast<QLineEdit*>(watched);
    const bool isEditor = editor && std::find(d->editors.begin(), d->editors.end(), editor) != d->editors.end();

    if (type == QEvent::KeyRelease && (isEditor || watched == d->view)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        emit keyUp(ke->key(), ke->modifiers());
        return false;
    }
    if (type == QEvent::FocusIn && isEditor) {
        const int c = static_cast<int>(std::find(d->editors.begin(), d->editors.end(), editor) - d->editors.begin());
        if (!d->filterActive || c != d->curCol) {
            const int prevCol = d->curCol;
            d->filterActive = true;
            d->curCol = c;
            emit rowColChange(row(), prevCol);
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress && watched == d->view->viewport() && d->filterActive) {
        d->filterActive = false;
        return false;
    }
    if (type != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);

    if (isEditor) {
        int key = ke->key();
        emit keyDown(key, ke->modifiers());
        if (key == 0) return true;
        switch (key) {
        case Qt::Key_Down:
            if (rowCount() > 0) leaveFilterBar();
            return true;
        case Qt::Key_Up:
            return true;
        case Qt::Key_Left:
            if (editor->cursorPosition() == 0) {
                const int c = d->nextVisible(d->curCol, -1);
                if (c >= 0) d->moveTo(row(), c);
                return true;
            }
            return false;
        case Qt::Key_Right:
            if (editor->cursorPosition() == editor->text().size()) {
                const int c = d->nextVisible(d->curCol, 1);
                if (c >= 0) d->moveTo(row(), c);
                return true;
            }
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const int c = d->nextVisible(d->curCol, key == Qt::Key_Tab ? 1 : -1);
            if (c >= 0) d->moveTo(row(), c);
            return true;
        }
        default:
            return false;
        }
    }

    if (watched == d->view) {
        int key = ke->key();
        emit keyDown(key, ke->modifiers());
        if (key == 0) return true;
        if (key == Qt::Key_Up && d->filterBar && row() <= 0) {
            enterFilterBar();
            return true;
        }
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            const int c = d->nextVisible(d->curCol, key == Qt::Key_Right ? 1 : -1);
            if (c >= 0) d->moveTo(row(), c);
            return true;
        }
        return false;
    }
    return QFrame::eventFilter(watched, event);
}

// --- Column ---

QString Grid::Column::dataField() const { return g_->d->cols[i_].dataField; }

void Grid::Column::setDataField(const QString& field)
{
    g_->d->cols[i_].dataField = field;
    g_->d->bindColumn(i_);
    g_->d->model->allChanged();
}

QString Grid::Column::caption() const { return g_->d->cols[i_].caption; }

void Grid::Column::setCaption(const QString& caption)
{
    g_->d->cols[i_].caption = caption;
    g_->d->model->headersChanged();
    g_->d->header->viewport()->update();
}

QString Grid::Column::numberFormat() const { return g_->d->cols[i_].numberFormat; }

void Grid::Column::setNumberFormat(const QString& format)
{
    g_->d->cols[i_].numberFormat = format;
    g_->d->model->allChanged();
}

int Grid::Column::width() const { return g_->d->header->sectionSize(i_); }

void Grid::Column::setWidth(int pixels) { g_->d->header->resizeSection(i_, std::max(0, pixels)); }

int Grid::Column::widthTwips() const { return width() * kTwipsPerPixel; }

void Grid::Column::setWidthTwips(int twips) { setWidth(static_cast<int>(std::lround(twips / double(kTwipsPerPixel)))); }

void Grid::Column::autoSize()
{
    int w = g_->d->header->fontMetrics().horizontalAdvance(caption()) + 24;
    const QFontMetrics fm(g_->d->view->font());
    for (int r = 0; r < g_->rowCount(); ++r) w = std::max(w, fm.horizontalAdvance(g_->text(r, i_)) + 10);
    setWidth(w);
}

const std::vector<GridValueItem>& Grid::Column::valueItems() const { return g_->d->cols[i_].items; }

void Grid::Column::setValueItems(std::vector<GridValueItem> items)
{
    g_->d->cols[i_].items = std::move(items);
    g_->d->model->allChanged();
}

int Grid::Column::valueItemDisplay() const { return g_->d->cols[i_].itemDisplay; }

void Grid::Column::setValueItemDisplay(int display)
{
    g_->d->cols[i_].itemDisplay = display;
    g_->d->model->allChanged();
}

const GridValueItem* Grid::Column::valueItem(const db::Value& value) const
{
    return itemFor(g_->d->cols[i_].items, value);
}

int Grid::Column::alignment() const { return g_->d->cols[i_].alignment; }

void Grid::Column::setAlignment(int alignment)
{
    g_->d->cols[i_].alignment = alignment;
    g_->d->model->allChanged();
    g_->d->footer->update();
}

QString Grid::Column::tag() const { return g_->d->cols[i_].tag; }

void Grid::Column::setTag(const QString& tag) { g_->d->cols[i_].tag = tag; }

QString Grid::Column::footerText() const { return g_->d->cols[i_].footerText; }

void Grid::Column::setFooterText(const QString& text)
{
    g_->d->cols[i_].footerText = text;
    g_->d->footer->update();
}

QString Grid::Column::filterText() const { return g_->d->cols[i_].filterText; }

void Grid::Column::setFilterText(const QString& text)
{
    g_->d->cols[i_].filterText = text;
    if (i_ < static_cast<int>(g_->d->editors.size()) && g_->d->editors[i_]->text() != text)
        g_->d->editors[i_]->setText(text);
}

QColor Grid::Column::headForeColor() const { return g_->d->cols[i_].headFore; }

void Grid::Column::setHeadForeColor(const QColor& c)
{
    g_->d->cols[i_].headFore = c;
    g_->d->header->viewport()->update();
}

QColor Grid::Column::headBackColor() const { return g_->d->cols[i_].headBack; }

void Grid::Column::setHeadBackColor(const QColor& c)
{
    g_->d->cols[i_].headBack = c;
    g_->d->header->viewport()->update();
}

int Grid::Column::headingPicture() const { return g_->d->cols[i_].picture; }

void Grid::Column::setHeadingPicture(int picture)
{
    g_->d->cols[i_].picture = picture;
    g_->d->header->viewport()->update();
}

int Grid::Column::headingPicturePosition() const { return g_->d->cols[i_].picturePosition; }

void Grid::Column::setHeadingPicturePosition(int position)
{
    g_->d->cols[i_].picturePosition = position;
    g_->d->header->viewport()->update();
}

bool Grid::Column::visible() const { return g_->d->cols[i_].visible; }

void Grid::Column::setVisible(bool on)
{
    g_->d->cols[i_].visible = on;
    g_->d->view->setColumnHidden(i_, !on);
    g_->d->placeEditors();
}

int Grid::Column::field() const { return g_->d->fieldOf(i_); }

int Grid::Column::fieldType() const
{
    const int f = g_->d->fieldOf(i_);
    return f < 0 ? db::FieldType::WChar : g_->d->data.fields[f].type;
}

} // namespace kovra::ui
