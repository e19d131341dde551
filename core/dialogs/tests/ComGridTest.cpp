// The standard look, the filter bar's keys and colours, sort marks, footers
// and printing of the grid helpers.
#include "core/dialogs/ComGrid.h"

#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/report/Preview.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace ComGrid = kovra::ComGrid;
namespace FieldType = kovra::db::FieldType;
using kovra::db::Value;
using kovra::ui::Grid;
using kovra::ui::GridData;
using kovra::ui::GridDataSource;
using kovra::ui::GridField;
using kovra::ui::ModalRunner;

namespace {

GridField campo(const char* nombre, int tipo)
{
    GridField f;
    f.name = nombre;
    f.type = tipo;
    return f;
}

GridData importes()
{
    GridData d;
    d.fields = {campo("cuenta", FieldType::WChar), campo("debe", FieldType::Double), campo("haber", FieldType::Double),
                campo("asiento", FieldType::Integer)};
    d.rows = {{std::string("43000001"), 1.5, Value{}, std::int64_t{1}},
              {std::string("57200001"), 2.25, 10.0, std::int64_t{2}},
              {std::string("70000001"), Value{}, 0.5, std::int64_t{3}}};
    return d;
}

class ComGridGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(600, 300);
        grid.show();
        grid.setData(importes());
        datos.setGrid(&grid);
    }
    Grid grid;
    GridDataSource datos;
};

TEST_F(ComGridGrid, HeaderClicksToggleTheSortMark)
{
    struct Paso {
        int columna;
        const char* palabra;
        const char* marca;
        int dibujo;
    };
    const Paso pasos[] = {{1, "", "A", Grid::PictureAscending},
                          {1, "Desc", "D", Grid::PictureDescending},
                          {1, "", "A", Grid::PictureAscending},
                          {2, "", "A", Grid::PictureAscending}};
    int n = 0;
    for (const auto& p : pasos) {
        EXPECT_EQ(ComGrid::OrdenaGrid(p.columna, grid, true), p.palabra) << "click " << n;
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c == p.columna) {
                EXPECT_EQ(grid.column(c).tag(), p.marca) << "click " << n;
                EXPECT_EQ(grid.column(c).headingPicture(), p.dibujo) << "click " << n;
                EXPECT_EQ(grid.column(c).headingPicturePosition(), Grid::PictureRightOfText) << "click " << n;
            } else {
                EXPECT_EQ(grid.column(c).tag(), "") << "click " << n << " column " << c;
                EXPECT_EQ(grid.column(c).headingPicturePosition(), Grid::PictureTextOnly) << "click " << n;
            }
        }
        ++n;
    }
    // Without the change flag the mark is only read.
    ComGrid::OrdenaGrid(3, grid, true);
    ComGrid::OrdenaGrid(3, grid, true);
    EXPECT_EQ(ComGrid::OrdenaGrid(3, grid, false), "DESC");
    EXPECT_EQ(grid.column(3).tag(), "D");
    EXPECT_EQ(ComGrid::DireccionOrden(grid, 0), "");

    ComGrid::OrdenaGridCampo(grid, 0);
    EXPECT_EQ(grid.column(0).tag(), "A");
    EXPECT_EQ(grid.column(0).headingPicture(), Grid::PictureAscending);
    ComGrid::LimpiaTextosColumnas(grid);
    for (int c = 0; c < grid.columnCount(); ++c) EXPECT_EQ(grid.column(c).tag(), "");
    EXPECT_EQ(grid.column(0).headingPicture(), Grid::PictureAscending); // the pictures stay
}

TEST_F(ComGridGrid, FootersTotalOnlyColumnsFormattedWithHash)
{
    grid.column(1).setNumberFormat("#,##0.00");
    grid.column(2).setNumberFormat("0.00");
    grid.column(3).setNumberFormat("###,##0");
    ComGrid::SumaColumnaGrid(grid);
    EXPECT_EQ(grid.column(1).footerText(), "3,75"); // a null counts nothing
    EXPECT_EQ(grid.column(2).footerText(), "");
    EXPECT_EQ(grid.column(3).footerText(), "6");
    EXPECT_TRUE(grid.columnFooters());
}

TEST_F(ComGridGrid, NoHashFormatNoFooters)
{
    grid.column(1).setNumberFormat("0.00");
    ComGrid::SumaColumnaGrid(grid);
    for (int c = 0; c < grid.columnCount(); ++c) EXPECT_EQ(grid.column(c).footerText(), "");
    EXPECT_FALSE(grid.columnFooters());
}

TEST_F(ComGridGrid, StandardLookByStyleCode)
{
    struct Estilo {
        int codigo;
        bool variante;
        QColor fondo, texto;
    };
    const Estilo estilos[] = {{0, false, {122, 150, 223}, Qt::white}, {1, false, {122, 150, 223}, Qt::white},
                              {2, true, {188, 203, 177}, Qt::white},  {2, false, {0, 128, 128}, Qt::white},
                              {3, false, {122, 190, 185}, Qt::white}, {4, false, {77, 148, 255}, Qt::white},
                              {5, false, {248, 201, 252}, {128, 128, 255}}, {9, false, Qt::black, Qt::black}};
    for (const auto& e : estilos) {
        ComGrid::ConfiguraGrid(grid, 0, false, e.codigo, e.variante);
        EXPECT_EQ(grid.headBackColor(), e.fondo) << "style " << e.codigo;
        EXPECT_EQ(grid.headForeColor(), e.texto) << "style " << e.codigo;
    }
    EXPECT_EQ(grid.dividerColor(), QColor(224, 223, 227));
    EXPECT_EQ(grid.highlightRowBackColor(), QColor(241, 205, 137));
    EXPECT_FALSE(grid.alternatingRows());
    ComGrid::ConfiguraGrid(grid, 0, true, 0, false);
    EXPECT_TRUE(grid.alternatingRows());
}

TEST_F(ComGridGrid, FilterBarKeysAndColours)
{
    // Without rows the filter bar is not offered.
    Grid vacio;
    GridDataSource sinDatos(&vacio);
    vacio.setData(GridData{importes().fields, {}});
    ComGrid::ActivaGrid(vacio, sinDatos);
    EXPECT_FALSE(vacio.filterBar());
    EXPECT_FALSE(vacio.filterActive());

    QObject::connect(&grid, &Grid::keyDown, [&](int& k, Qt::KeyboardModifiers) { ComGrid::TeclaGrid(k, grid, datos); });
    QObject::connect(&grid, &Grid::rowColChange, [&](int r, int c) { ComGrid::FiltroColumnaGrid(grid, r, c); });

    // F3 with the bar hidden does nothing.
    grid.setRow(2);
    grid.sendKey(Qt::Key_F3);
    EXPECT_FALSE(grid.filterActive());

    ComGrid::ActivaGrid(grid, datos);
    ASSERT_TRUE(grid.filterBar());
    ASSERT_TRUE(grid.filterActive());
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.marqueeStyle(), Grid::MarqueeFloatingEditor);
    EXPECT_EQ(grid.column(0).headForeColor(), ComGrid::ColorFiltroActivo);

    // Moving along the bar recolours the headers.
    grid.setCol(3);
    EXPECT_EQ(grid.column(0).headForeColor(), ComGrid::ColorColumnaActual);
    EXPECT_EQ(grid.column(3).headForeColor(), ComGrid::ColorFiltroActivo);

    // Up on column 3 of the bar goes back to column 0.
    grid.sendKey(Qt::Key_Up);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_TRUE(grid.filterActive());

    // Down leaves the bar for the rows.
    grid.sendKey(Qt::Key_Down);
    EXPECT_FALSE(grid.filterActive());
    EXPECT_EQ(grid.marqueeStyle(), Grid::MarqueeHighlightRow);

    // F3 from a row goes back to the first filter cell.
    grid.setRow(2);
    grid.setCol(2);
    grid.sendKey(Qt::Key_F3);
    EXPECT_TRUE(grid.filterActive());
    EXPECT_EQ(grid.col(), 0);
    EXPECT_EQ(grid.row(), 0);

    grid.column(1).setFilterText("1");
    ComGrid::LimpiaFiltrosGrid(grid);
    EXPECT_EQ(grid.column(1).filterText(), "");
    EXPECT_EQ(grid.column(3).headForeColor(), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_EQ(grid.marqueeStyle(), Grid::MarqueeHighlightRow);
}

// --- printing -----------------------------------------------------------------

QString tamanoPagina(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    p.waitForFinished(20000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (l.startsWith("Page size:")) return l;
    return {};
}

bool apaisada(const std::filesystem::path& pdf)
{
    const QStringList n = tamanoPagina(pdf).section(':', 1).simplified().split(' ');
    return n.size() >= 3 && n[0].toDouble() > n[2].toDouble();
}

QString textoPdf(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ComGridGrid, PrintingTurnsThePageOnlyForThisPrint)
{
    kovra::testing::TempDir dir;
    struct Caso {
        const char* nombre;
        int impresora; // the printer's orientation before printing
        const char* letra;
        bool apaisada;
    };
    const Caso casos[] = {{"H on a portrait printer", 1, "H", true},
                          {"V on a portrait printer", 1, "V", false},
                          {"V on a landscape printer", 2, "V", true}};
    int n = 0;
    for (const auto& c : casos) {
        const auto pdf = dir / ("listado" + std::to_string(n++) + ".pdf");
        auto& info = grid.printInfo();
        info.printer().setOutputFormat(QPrinter::PdfFormat);
        info.printer().setOutputFileName(QString::fromStdString(pdf.string()));
        info.setSettingsOrientation(c.impresora);
        ModalRunner::expect("GridPageSetup", [](QDialog& d) { d.accept(); });
        ComGrid::ImprimeGrid(grid, false, "Listado Comuneros", "Listado Comuneros", c.letra);
        EXPECT_EQ(apaisada(pdf), c.apaisada) << c.nombre << ": " << tamanoPagina(pdf).toStdString();
        EXPECT_EQ(info.settingsOrientation(), c.impresora) << c.nombre;
        const QString texto = textoPdf(pdf);
        EXPECT_TRUE(texto.contains("Listado Comuneros")) << c.nombre;
        EXPECT_TRUE(texto.contains("Página: 1")) << c.nombre;
        EXPECT_TRUE(texto.contains("57200001")) << c.nombre;
    }
}

TEST_F(ComGridGrid, CancelledPageSetupPrintsNothing)
{
    kovra::testing::TempDir dir;
    const auto pdf = dir / "nada.pdf";
    auto& info = grid.printInfo();
    info.printer().setOutputFormat(QPrinter::PdfFormat);
    info.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    ModalRunner::expect("GridPageSetup", [](QDialog& d) { d.reject(); });
    ComGrid::ImprimeGrid(grid, false, "Conceptos", "Conceptos", "V");
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(info.marginLeft, 350);
    EXPECT_EQ(info.marginTop, 700);
    EXPECT_TRUE(info.pageHeader.isEmpty());
}

TEST_F(ComGridGrid, PreviewGoesToTheReportViewer)
{
    // The program's viewer lives above this library; a stand-in takes the
    // document it would show and writes it out.
    kovra::testing::TempDir dir;
    kovra::report::PreviewOptions vistas;
    namespace report = kovra::report;
    struct Quita {
        ~Quita() { kovra::report::setPreviewer(nullptr); }
    } quita;
    report::setPreviewer([&](std::shared_ptr<report::Document> doc, const report::PreviewOptions& o) {
        vistas = o;
        report::writePdf(*doc, dir / "vista.pdf");
    });
    ComGrid::ImprimeGrid(grid, true, "Listado de codigos Bic", "Listado de codigos Bic", "V");
    EXPECT_EQ(vistas.caption, "Listado de codigos Bic");
    EXPECT_TRUE(vistas.maximized);
    EXPECT_EQ(vistas.zoom, 90);
    const QString texto = textoPdf(dir / "vista.pdf");
    EXPECT_TRUE(texto.contains("Listado de codigos Bic")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Página: 1"));
    EXPECT_TRUE(texto.contains("57200001"));
    EXPECT_EQ(grid.printInfo().pageHeader, "\\t Listado de codigos Bic");
    EXPECT_EQ(grid.printInfo().pageFooter, "\\t Página: \\p");
    EXPECT_EQ(grid.printInfo().settingsOrientation(), 1);
}

} // namespace
