#include "platform/ui/Grid.h"
#include "platform/ui/Pictures.h"

#include "platform/report/Layout.h"
#include "platform/report/Listing.h"
#include "platform/ui/GridExport.h"
#include "testing/XlsxRead.h"

#include "testing/TestSupport.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <gtest/gtest.h>

using kovra::db::Date;
using kovra::db::Value;
namespace FieldType = kovra::db::FieldType;
using kovra::ui::Grid;
using kovra::ui::GridData;
using kovra::ui::GridField;

namespace {

GridField field(const char* name, int type)
{
    GridField f;
    f.name = name;
    f.type = type;
    return f;
}

// Three companies, as a chooser lists them.
GridData companies()
{
    GridData d;
    d.fields = {field("emp_cod", FieldType::Integer), field("emp_nom", FieldType::WChar),
                field("importe", FieldType::Double), field("emp_alta", FieldType::Date)};
    d.rows = {{std::int64_t{1}, std::string("Alfa SL"), 1.5, Date::ymd(2020, 1, 2)},
              {std::int64_t{2}, std::string("Beta SA"), 2.25, Date::ymd(2021, 3, 5)},
              {std::int64_t{3}, std::string("L'Hospitalet SL"), 1000.0, Date::ymd(2019, 12, 31)}};
    return d;
}

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(500, 300);
        grid.show();
        grid.setData(companies());
    }
    Grid grid;
};

TEST_F(GridFixture, ColumnsFollowTheFieldsUntilTheWindowLaysThemOut)
{
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.column(1).caption(), "emp_nom");
    grid.column(1).setTag("A");
    grid.column(1).setFilterText("be");

    // A new query rebuilds the automatic columns: marks and filter texts go.
    grid.setData(companies());
    EXPECT_EQ(grid.column(1).tag(), "");
    EXPECT_EQ(grid.column(1).filterText(), "");

    // Held columns keep them.
    grid.column(1).setTag("D");
    grid.column(1).setFilterText("be");
    grid.holdFields();
    grid.setData(companies());
    EXPECT_EQ(grid.column(1).tag(), "D");
    EXPECT_EQ(grid.column(1).filterText(), "be");
}

TEST_F(GridFixture, LaidOutColumnsFindTheirFieldByName)
{
    grid.removeAllColumns();
    grid.addColumn("IMPORTE", "Importe").setNumberFormat("#,##0.00");
    grid.addColumn("Emp_Nom", "Nombre");
    grid.setData(companies());
    ASSERT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.text(2, 0), "1.000,00");
    EXPECT_EQ(grid.text(2, 1), "L'Hospitalet SL");
    EXPECT_EQ(grid.columnIndex("emp_nom"), 1);
    EXPECT_EQ(std::get<double>(grid.fieldValue(1, "IMPORTE")), 2.25);

    // Amounts stand to the right under the general alignment, texts to the left.
    auto* m = grid.view()->model();
    EXPECT_TRUE(m->data(m->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
}

TEST_F(GridFixture, CurrentCellChangesAreReportedWithThePreviousOnes)
{
    EXPECT_EQ(grid.row(), 0);
    std::vector<std::pair<int, int>> moves;
    QObject::connect(&grid, &Grid::rowColChange, [&](int r, int c) { moves.emplace_back(r, c); });
    grid.setRow(2);
    grid.setCol(3);
    grid.setCol(3); // no change, no report
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}}));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 3);

    // A new query puts the cursor on its first row, in the same column.
    grid.setData(companies());
    EXPECT_EQ(grid.row(), 0);
    grid.setData(GridData{companies().fields, {}});
    EXPECT_EQ(grid.row(), -1);
    EXPECT_TRUE(grid.atEnd());
}

TEST_F(GridFixture, FilterBarIsEnteredFromTheFirstRowAndTypedIn)
{
    grid.setFilterBar(true);
    int changes = 0;
    QObject::connect(&grid, &Grid::filterChange, [&] { ++changes; });
    grid.setCol(1);
    grid.setRow(1);
    grid.sendKey(Qt::Key_Up); // to row 0
    EXPECT_FALSE(grid.filterActive());
    grid.sendKey(Qt::Key_Up); // into the filter bar
    ASSERT_TRUE(grid.filterActive());
    EXPECT_EQ(grid.col(), 1);

    grid.sendKey('b');
    grid.sendKey('e');
    EXPECT_EQ(grid.column(1).filterText(), "be");
    EXPECT_EQ(changes, 2);

    grid.sendKey(Qt::Key_Right); // caret at the end: next cell
    EXPECT_EQ(grid.col(), 2);
    grid.sendKey(Qt::Key_Left);
    EXPECT_EQ(grid.col(), 1);
    grid.sendKey(Qt::Key_Left); // caret inside the text: stays in the cell
    EXPECT_EQ(grid.col(), 1);
    grid.sendKey(Qt::Key_Tab);
    EXPECT_EQ(grid.col(), 2);

    grid.sendKey(Qt::Key_Down);
    EXPECT_FALSE(grid.filterActive());
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(changes, 2); // moving does not change filters

    // Setting a text from the program does not report a change.
    grid.column(0).setFilterText("x");
    EXPECT_EQ(changes, 2);
}

TEST_F(GridFixture, KeyDownReceiversCanCancelAKey)
{
    grid.setFilterBar(true);
    QList<int> seen;
    QObject::connect(&grid, &Grid::keyDown, [&](int& key, Qt::KeyboardModifiers) {
        seen << key;
        if (key == Qt::Key_Up) key = 0;
    });
    grid.sendKey(Qt::Key_Up);
    EXPECT_FALSE(grid.filterActive()); // cancelled before the grid acted on it
    grid.sendKey(Qt::Key_F3);
    EXPECT_EQ(seen, (QList<int>{Qt::Key_Up, Qt::Key_F3}));
}

TEST_F(GridFixture, HiddenFilterBarIsNeverEntered)
{
    grid.sendKey(Qt::Key_Up);
    EXPECT_FALSE(grid.filterActive());
    grid.enterFilterBar();
    EXPECT_FALSE(grid.filterActive());
}

TEST_F(GridFixture, HeadingPicturesAreDrawnAndDiffer)
{
    const QImage up = Grid::headingPixmap(Grid::PictureAscending).toImage();
    const QImage down = Grid::headingPixmap(Grid::PictureDescending).toImage();
    EXPECT_NE(up, down);
    // Top row of the ascending mark holds its point; the descending one its base.
    auto inkInRow = [](const QImage& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
        return n;
    };
    EXPECT_LT(inkInRow(up, 2), inkInRow(down, 2));
    EXPECT_EQ(inkInRow(Grid::headingPixmap(Grid::NoPicture).toImage(), 6), 0);
}

TEST(Grid, UnboundCellsCarryTheirOwnColoursAndBold)
{
    Grid g;
    g.setColumnCount(7);
    g.setRowCount(7);
    g.column(0).setCaption("Lun");
    g.setCellText(1, 4, "5");
    g.setCellBackColor(1, 4, Qt::yellow);
    g.setCellForeColor(1, 4, Qt::red);
    g.setCellBold(1, 4, true);
    EXPECT_EQ(g.text(1, 4), "5");
    auto* m = g.view()->model();
    const QModelIndex i = m->index(1, 4);
    EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(m->data(i, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->data(m->index(1, 3), Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Lun");

    g.clearCellStyles();
    EXPECT_FALSE(g.cellBold(1, 4));
    EXPECT_EQ(g.text(1, 4), "5");
}

// --- printing -------------------------------------------------------------

QString pdfText(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfPageSize(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    p.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:")) return line;
    return {};
}

TEST(GridPrint, PrintsTitleColumnsRowsFootersAndPageNumbers)
{
    kovra::testing::TempDir dir;
    Grid g;
    GridData d = companies();
    for (int i = 0; i < 120; ++i)
        d.rows.push_back({std::int64_t{10 + i}, std::string("Empresa ") + std::to_string(i), 1.0 * i, Date::ymd(2021, 1, 1)});
    g.setData(d);
    g.column(2).setNumberFormat("#,##0.00");
    g.column(2).setFooterText("8.143,75");
    g.setColumnFooters(true);

    auto& info = g.printInfo();
    info.pageHeader = "\\t Listado de empresas";
    info.pageFooter = "\\t Página: \\p";
    info.repeatColumnHeaders = true;
    const auto pdf = dir / "grid.pdf";
    info.printer().setOutputFormat(QPrinter::PdfFormat);
    info.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    info.printData();

    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Listado de empresas"));
    EXPECT_TRUE(text.contains("L'Hospitalet SL"));
    EXPECT_TRUE(text.contains("1.000,00"));
    EXPECT_TRUE(text.contains("Empresa 119"));
    EXPECT_TRUE(text.contains("8.143,75"));
    EXPECT_TRUE(text.contains("Página: 1"));
    EXPECT_TRUE(text.contains("Página: 2"));
    // Column headers repeat on the second page.
    const QString page2 = text.section('\f', 1, 1);
    EXPECT_TRUE(page2.contains("emp_nom")) << page2.left(300).toStdString();
}

TEST(GridPrint, TheListingIsTheGridAsShown)
{
    Grid g;
    g.setData(companies());
    g.column(2).setNumberFormat("#,##0.00");
    g.column(3).setNumberFormat("dd/mm/yyyy");
    g.column(1).setVisible(false);
    g.column(3).setAlignment(Grid::AlignCenter);
    g.column(0).setCaption("Código");
    g.column(2).setFooterText("1.003,75");
    g.setColumnFooters(true);
    auto& info = g.printInfo();
    info.pageHeader = "Empresas\\tcentro\\t Página \\p";
    info.marginLeft = 1440;
    const kovra::report::Listing l = info.listing();

    ASSERT_EQ(l.columns.size(), 3u) << "the hidden column is left out";
    EXPECT_EQ(l.columns[0].caption, "Código");
    EXPECT_NEAR(l.columns[0].width, g.column(0).width() * 25.4 / 96, 1e-9);
    EXPECT_EQ(l.columns[0].align, kovra::report::Align::Right) << "a number column aligned as general";
    EXPECT_EQ(l.columns[1].align, kovra::report::Align::Right);
    EXPECT_EQ(l.columns[2].align, kovra::report::Align::Center);
    EXPECT_EQ(l.columns[1].footer, "1.003,75");
    EXPECT_TRUE(l.columns[1].numbers);
    EXPECT_FALSE(l.columns[2].numbers) << "a date";
    EXPECT_TRUE(l.footerRow);
    ASSERT_EQ(l.rows.size(), 3u);
    EXPECT_EQ(l.rows[2], (std::vector<std::string>{"3", "1.000,00", "31/12/2019"}));
    EXPECT_EQ(l.header, (std::array<std::string, 3>{"Empresas", "centro", " Página \\p"}));
    EXPECT_NEAR(l.page.left, 25.4, 1e-9);
}

TEST(GridPrint, PreviewNeedsTheProgramsViewer)
{
    Grid g;
    g.setData(companies());
    EXPECT_THROW(g.printInfo().printPreview(), kovra::report::ReportError);
}

TEST(GridPrint, PrinterOrientationGoesToThePage)
{
    kovra::testing::TempDir dir;
    Grid g;
    g.setData(companies());
    auto& info = g.printInfo();
    info.setSettingsOrientation(2);
    EXPECT_EQ(info.settingsOrientation(), 2);
    const auto pdf = dir / "landscape.pdf";
    info.printer().setOutputFormat(QPrinter::PdfFormat);
    info.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    info.printData();
    const QString size = pdfPageSize(pdf);
    // Wider than high.
    const QStringList nums = size.section(':', 1).simplified().split(' ');
    ASSERT_GE(nums.size(), 3) << size.toStdString();
    EXPECT_GT(nums[0].toDouble(), nums[2].toDouble()) << size.toStdString();
}

} // namespace

// Export: every row the grid holds (also those scrolled out of view), typed,
// only the listed columns in their order.
TEST(GridExport, EveryRowOfTheListedColumnsTyped)
{
    kovra::testing::TempDir dir;
    Grid grid;
    grid.resize(300, 60); // two rows in view at most
    grid.show();
    GridData d = companies();
    for (int i = 4; i <= 40; ++i)
        d.rows.push_back({std::int64_t{i}, "Empresa " + std::to_string(i), i * 1.5, Date::ymd(2021, 1, 1 + i % 28)});
    grid.setData(std::move(d));
    grid.column(2).setNumberFormat("###,##0.00");
    grid.setRow(20); // scrolled down
    const auto f = dir / "rejilla.xlsx";
    kovra::ui::exportaRejilla(grid, f, "3,0,2,", {"EMPRESAS"});
    const auto h = kovra::report::testing::leeXlsx(f);
    ASSERT_EQ(h.filas.size(), 2u + 40u);
    EXPECT_EQ(h.celda(0, 0).texto, "EMPRESAS");
    EXPECT_EQ(h.celda(1, 0).texto, "emp_alta");
    EXPECT_EQ(h.celda(1, 1).texto, "emp_cod");
    EXPECT_EQ(h.celda(2, 0).formato, "dd/mm/yyyy");
    EXPECT_DOUBLE_EQ(h.celda(2, 0).numero, 43832); // 02/01/2020
    EXPECT_DOUBLE_EQ(h.celda(2, 1).numero, 1);
    EXPECT_DOUBLE_EQ(h.celda(41, 1).numero, 40);
    EXPECT_DOUBLE_EQ(h.celda(4, 2).numero, 1000);
    EXPECT_EQ(h.celda(4, 2).formato, "###,##0.00");
    EXPECT_EQ(h.celda(2, 3).tipo, kovra::report::testing::CeldaLeida::Tipo::Vacia) << "emp_nom was not listed";
    EXPECT_THROW(kovra::ui::exportaRejilla(grid, f, "0,9,"), kovra::report::ReportError);
}

// ---------------------------------------------------------------------------
// Value items

namespace {

// A list of due dates: a mark letter and a state letter per row, as stored.
GridData marks()
{
    GridData d;
    d.fields = {field("ven_num", FieldType::Integer), field("ven_marca", FieldType::WChar),
                field("ven_ultimo", FieldType::WChar)};
    d.rows = {{std::int64_t{1}, std::string("S"), std::string("C")},
              {std::int64_t{2}, std::string("N"), std::string("X")},
              {std::int64_t{3}, std::string("S  "), std::string("P")}, // padded fixed-length text
              {std::int64_t{4}, Value{}, Value{}}};
    return d;
}

std::vector<kovra::ui::GridValueItem> stateItems()
{
    return {{"C", "Contabilizado", kovra::ui::pictures::imgLbot(12)},
            {"X", "Control", kovra::ui::pictures::imgLbot(4)},
            {"D", "Devuelto", kovra::ui::pictures::imgLbot(6)}};
}

} // namespace

TEST(GridValueItems, ListedValuesShowTheirCaptionPictureOrBoth)
{
    struct Case {
        int display;
        int row;
        QString shown;   // the text in the cell
        bool picture;    // a picture in the cell
        QString printed; // text(): printing and export
    };
    const Case cases[] = {
        {Grid::ShowCaption, 0, "Contabilizado", false, "Contabilizado"},
        {Grid::ShowCaption, 2, "P", false, "P"}, // unlisted: the stored value
        {Grid::ShowCaption, 3, "", false, ""},
        {Grid::ShowPicture, 0, "", true, "Contabilizado"},
        {Grid::ShowPicture, 1, "", true, "Control"},
        {Grid::ShowPicture, 2, "", false, "P"}, // unlisted: nothing shows, the value prints
        {Grid::ShowCaptionAndPicture, 1, "Control", true, "Control"},
        {Grid::ShowCaptionAndPicture, 2, "P", false, "P"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "display " << k.display << " row " << k.row);
        Grid g;
        g.addColumn("ven_num");
        g.addColumn("ven_ultimo", "E").setValueItems(stateItems());
        g.column(1).setValueItemDisplay(k.display);
        g.setData(marks());
        const QModelIndex i = g.view()->model()->index(k.row, 1);
        EXPECT_EQ(i.data(Qt::DisplayRole).toString(), k.shown);
        EXPECT_EQ(i.data(Qt::DecorationRole).canConvert<QIcon>(), k.picture);
        EXPECT_EQ(!g.picture(k.row, 1).isNull(), k.picture);
        EXPECT_EQ(g.text(k.row, 1), k.printed);
        EXPECT_EQ(g.value(k.row, 1), marks().rows[k.row][2]) << "the stored value stays";
        // The picture display names the picture in the tooltip.
        const bool tip = k.display == Grid::ShowPicture && k.picture;
        EXPECT_EQ(i.data(Qt::ToolTipRole).toString(), tip ? k.printed : QString());
    }
}

TEST(GridValueItems, FixedLengthPaddingAndNullMatchAsText)
{
    Grid g;
    g.addColumn("ven_marca", "M").setValueItems({{"S ", "Marcado", kovra::ui::pictures::mark()}, {"", "Sin marca", {}}});
    g.setData(marks());
    auto col = g.column(0);
    EXPECT_EQ(g.text(0, 0), "Marcado");
    EXPECT_EQ(g.text(2, 0), "Marcado") << "trailing blanks of the stored value";
    EXPECT_EQ(g.text(1, 0), "N");
    EXPECT_EQ(g.text(3, 0), "Sin marca") << "null reads as the empty text";
    ASSERT_NE(col.valueItem(Value{std::string("S")}), nullptr);
    EXPECT_EQ(col.valueItem(Value{std::string("s")}), nullptr) << "case counts";
    col.setValueItems({});
    EXPECT_EQ(g.text(0, 0), "S") << "without items the value shows again";
}

TEST(GridValueItems, PicturesAreDrawnCentredWithoutText)
{
    Grid g;
    g.resize(400, 200);
    g.addColumn("ven_num");
    g.addColumn("ven_ultimo", "E").setValueItems(stateItems());
    g.column(1).setValueItemDisplay(Grid::ShowPicture);
    g.column(1).setWidth(80);
    g.setData(marks());
    g.setRow(3); // keep the highlight off the rows looked at
    g.show();
    QCoreApplication::processEvents();
    const QImage img = g.view()->viewport()->grab().toImage();
    // The ink of a cell: the pixels far from the cell's background.
    auto inkOf = [&](int row) {
        const QRect cell = g.view()->visualRect(g.view()->model()->index(row, 1)).adjusted(2, 2, -2, -2);
        const QColor back = img.pixelColor(cell.topLeft());
        QRect ink;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - back.red()) + std::abs(p.green() - back.green()) +
                        std::abs(p.blue() - back.blue()) > 120)
                    ink |= QRect(x, y, 1, 1);
            }
        return std::pair{cell, ink};
    };
    const auto [cell0, ink0] = inkOf(0);
    ASSERT_FALSE(ink0.isEmpty()) << "the posted row shows its picture";
    EXPECT_NEAR(ink0.center().x(), cell0.center().x(), 4) << "centred, not at the left edge";
    EXPECT_LT(ink0.width(), 20) << "a picture, not a caption";
    const auto [cell2, ink2] = inkOf(2);
    EXPECT_TRUE(ink2.isEmpty()) << "an unlisted value shows nothing";
}

TEST(GridValueItems, PrintingListsTheCaptions)
{
    Grid g;
    g.addColumn("ven_num");
    g.addColumn("ven_marca", "M").setValueItems({{"S", "S", kovra::ui::pictures::mark()}});
    g.column(1).setValueItemDisplay(Grid::ShowPicture);
    g.addColumn("ven_ultimo", "E").setValueItems(stateItems());
    g.column(2).setValueItemDisplay(Grid::ShowPicture);
    g.setData(marks());
    const kovra::report::Listing l = g.printInfo().listing();
    ASSERT_EQ(l.rows.size(), 4u);
    EXPECT_EQ(l.rows[0], (std::vector<std::string>{"1", "S", "Contabilizado"}));
    EXPECT_EQ(l.rows[1], (std::vector<std::string>{"2", "N", "Control"}));
    EXPECT_EQ(l.rows[3], (std::vector<std::string>{"4", "", ""}));
    // The spreadsheet export too.
    kovra::testing::TempDir dir;
    kovra::ui::exportaRejilla(g, dir / "marcas.xlsx", "0,2,");
    const auto h = kovra::report::testing::leeXlsx(dir / "marcas.xlsx");
    EXPECT_EQ(h.celda(1, 1).texto, "Contabilizado");
    EXPECT_EQ(h.celda(3, 1).texto, "P") << "an unlisted value as stored";
}
