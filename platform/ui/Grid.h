#pragma once
// The program's data grid: rows of database values shown in columns, with the
// members the list windows drive, under plain names.
//
// Data. The grid shows a GridData: the fields of a query (name, type, size)
// and its rows of db::Value.
// Columns name their field by DataField. A grid whose columns were never laid
// out by its window gets one column per field, captioned with the field name,
// rebuilt at every setData (so widths, sort marks, filter texts and footers go
// with it); once a window adds columns itself or calls holdFields(), the
// layout stays and each column finds its field again by name. A column with an
// empty DataField shows the field at its own position, which is how windows use
// the grid unbound (setColumnCount/setRowCount/setCellText, with per-cell
// colours and bold).
//
// Current cell. row() and col() are the current row (the "record position" of
// the list; -1 when the grid has no rows) and the current column. Every change
// of either emits rowColChange with the previous values; in the filter bar the
// row stays and only the column moves.
//
// Filter bar. A row of editable cells under the headers, one per column. The
// grid only keeps the texts and reports each change (filterChange); the window
// turns the texts into conditions (core/dialogs/ComGrid). filterActive() is
// true while the user is in the filter bar: Up on the first row enters it,
// Down leaves it, Left/Right at the edge of a cell and Tab move between cells.
//
// Keys. keyDown is emitted before the grid acts on a key (Qt key codes), from
// the rows and from the filter cells alike; a receiver connected directly that
// sets the key to 0 cancels it.
// sendKey() plays a key as if typed (a window passing a key on to its grid).
//
// Sort marks. A column's tag is its sort mark ("A", "D" or empty); the header
// shows picture 18 (ascending) or 19 (descending) to the right of the caption
// when its heading picture position is 3; position 7 shows the text only.
//
// Footers. Shown when columnFooters is on; the window (or ComGrid) fills the
// footer texts.
//
// Value items. A column may list stored values, each with a caption and/or a
// picture; a cell whose value is listed shows, by the column's
// valueItemDisplay, the caption, the picture (centred, no text) or both (the
// picture left of the caption). Values are compared as text with trailing
// blanks dropped (fixed-length text fields come padded). An unlisted value
// shows as it would without items, except in the picture display, where it
// shows nothing. text() (so printing and export) gives a listed value's
// caption whatever the display, and the picture display's caption is the
// cell's tooltip. Sorting and filtering stay on the stored values.
#include "platform/db/RowSet.h"
#include "platform/ui/GridPrint.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QTableView;
class QHeaderView;

namespace kovra::ui {

// Field types are the row set's type numbers (db::FieldType).
struct GridField {
    QString name;
    int type = db::FieldType::WChar;
    int size = 0; // declared length of a text field, 0 when unknown
};

// One stored value of a column and how it shows.
struct GridValueItem {
    QString value;
    QString caption;
    QIcon picture; // null: none
};

bool isNumericFieldType(int type); // integers, floating point and decimals
bool isDateFieldType(int type);

struct GridData {
    std::vector<GridField> fields;
    std::vector<std::vector<db::Value>> rows;

    // Position of the field of that name (compared without regard to case), -1 when none.
    int fieldIndex(const QString& name) const;
};

class GridPrivate;

class Grid : public QFrame {
    Q_OBJECT
public:
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2, AlignGeneral = 3 };
    enum Marquee { MarqueeHighlightRow = 3, MarqueeFloatingEditor = 6 };
    enum HeadingPicture { NoPicture = 0, PictureAscending = 18, PictureDescending = 19 };
    enum PicturePosition { PictureRightOfText = 3, PictureTextOnly = 7 };
    enum ValueItemDisplay { ShowCaption = 0, ShowPicture = 1, ShowCaptionAndPicture = 2 };

    // A column of the grid: a light handle, valid while the column exists.
    class Column {
    public:
        Column(Grid* grid, int index) : g_(grid), i_(index) {}
        int index() const { return i_; }
        QString dataField() const;
        void setDataField(const QString& field);
        QString caption() const;
        void setCaption(const QString& caption);
        QString numberFormat() const;
        void setNumberFormat(const QString& format);
        int width() const; // pixels
        void setWidth(int pixels);
        int widthTwips() const; // 15 twips a pixel
        void setWidthTwips(int twips);
        void autoSize();         // width of its widest text, caption included
        int alignment() const;   // Alignment
        void setAlignment(int alignment);
        QString tag() const;     // the sort mark
        void setTag(const QString& tag);
        QString footerText() const;
        void setFooterText(const QString& text);
        QString filterText() const;
        void setFilterText(const QString& text); // does not emit filterChange
        QColor headForeColor() const;            // invalid: the grid's heading colour
        void setHeadForeColor(const QColor& c);
        QColor headBackColor() const;
        void setHeadBackColor(const QColor& c);
        int headingPicture() const; // HeadingPicture
        void setHeadingPicture(int picture);
        int headingPicturePosition() const; // PicturePosition
        void setHeadingPicturePosition(int position);
        bool visible() const;
        void setVisible(bool on);
        const std::vector<GridValueItem>& valueItems() const;
        void setValueItems(std::vector<GridValueItem> items); // empty: none
        int valueItemDisplay() const;                         // ValueItemDisplay
        void setValueItemDisplay(int display);
        // The item listing that value, or null.
        const GridValueItem* valueItem(const db::Value& value) const;
        // The type number of the field shown (text for an unbound column).
        int fieldType() const;
        // Position of the field shown in data().fields, -1 when none.
        int field() const;

    private:
        Grid* g_;
        int i_;
    };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // --- data ---
    void setData(GridData data);
    const GridData& data() const;
    void clear(); // no rows, no fields (columns laid out by the window stay)
    int rowCount() const;
    db::Value value(int row, int column) const;
    db::Value fieldValue(int row, const QString& field) const; // null when no such field
    QString text(int row, int column) const;                   // as shown (an item's caption)
    QIcon picture(int row, int column) const;                  // the item's picture shown, or null
    void setValue(int row, int column, const db::Value& v);

    // --- unbound use ---
    void setColumnCount(int n);
    void setRowCount(int n);
    void setCellText(int row, int column, const QString& text);
    void setCellBackColor(int row, int column, const QColor& c);
    void setCellForeColor(int row, int column, const QColor& c);
    void setCellBold(int row, int column, bool bold);
    QColor cellBackColor(int row, int column) const; // invalid when not set
    QColor cellForeColor(int row, int column) const;
    bool cellBold(int row, int column) const;
    void clearCellStyles();
    // Header row captions of an unbound grid are its columns' captions.

    // --- columns ---
    int columnCount() const;
    Column column(int index);
    int columnIndex(const QString& dataField) const;
    Column addColumn(const QString& dataField, const QString& caption = {});
    void removeAllColumns();
    // Keeps the present column layout through later data changes.
    void holdFields();

    // --- current cell ---
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int column);
    bool atEnd() const { return row() < 0; }

    // --- behaviour and looks ---
    int marqueeStyle() const;
    void setMarqueeStyle(int style);
    bool filterBar() const;
    void setFilterBar(bool on);
    bool filterActive() const;
    void enterFilterBar(); // into the filter cell of the current column
    void leaveFilterBar(); // back to the rows
    // Puts the current filter cell into editing, the caret after its text.
    void setEditActive(bool on);
    bool columnFooters() const;
    void setColumnFooters(bool on);

    QColor headBackColor() const;
    void setHeadBackColor(const QColor& c);
    QColor headForeColor() const;
    void setHeadForeColor(const QColor& c);
    void setHighlightRowColors(const QColor& back, const QColor& fore);
    QColor highlightRowBackColor() const;
    void setAlternatingRows(bool on, const QColor& alternateBack = {});
    bool alternatingRows() const;
    void setRowBackColor(const QColor& c);
    void setDividerColor(const QColor& c);
    QColor dividerColor() const;
    void setFilterBarForeColor(const QColor& c);
    QColor filterBarForeColor() const;

    void sendKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    GridPrintInfo& printInfo();

    // The pictures 18 and 19 of the headers, drawn by the program.
    static QPixmap headingPixmap(int picture, int size = 12);

    // The view inside (for windows that need a Qt member the grid does not offer).
    QTableView* view() const;
    QHeaderView* header() const;

signals:
    void headClick(int column);
    void rowColChange(int previousRow, int previousColumn);
    void keyDown(int& key, Qt::KeyboardModifiers mods);
    void keyUp(int key, Qt::KeyboardModifiers mods);
    void filterChange();
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class GridPrivate;
    friend class Column;
    std::unique_ptr<GridPrivate> d;
};

} // namespace kovra::ui
