#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/report/Document.h"
#include "testing/PdfText.h"
#include "reports/Etiquetas.h"
#include "reports/FrmLisCrN.h"
#include "reports/FrmLisEtiq.h"
#include "reports/tests/RunnerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <cstdio>

namespace kovra::reports {
namespace {

using namespace kovra::reports::testing;
using report::Date;
using report::Value;

// Companies with their directory entry, as SPLstEtiq reads them. Company i
// is called "EmpresaNN" (NN its code), lives in province "ProvNN", and the
// even ones have a trade name "ComercialNN".
report::Table companies(int count, std::vector<std::vector<Value>> extra = {})
{
    report::Table t;
    t.columns = {"emp_cod", "apli", "emp_baja", "emp_cif", "dir_ape1", "dir_ape2", "dir_nom", "dir_raz", "dir_sig",
                 "dir_dom", "dir_num", "dir_esc", "dir_pis", "dir_pue", "dir_cpo", "dir_pob", "dir_pro"};
    for (int i = 1; i <= count; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "%02d", i);
        t.rows.push_back({std::int64_t{i}, std::string("C"), Value{}, "B" + std::string(code), "Empresa" + std::string(code),
                          std::string(""), std::string(""), i % 2 ? std::string("") : "Comercial" + std::string(code),
                          std::string("C/"), std::string("Mayor"), std::string("5"), std::string(""), std::string("2º"),
                          std::string("B"), std::string("28001"), std::string("Madrid"), "Prov" + std::string(code)});
    }
    for (auto& r : extra) t.rows.push_back(std::move(r));
    return t;
}

std::vector<std::string> codes(const report::Table& t)
{
    std::vector<std::string> out;
    for (const auto& r : t.rows) out.push_back(db::toText(r[0]));
    return out;
}

TEST(SPLstEtiq, ChoosesTheCompaniesToLabel)
{
    const report::Table rows = companies(
        5, {{std::int64_t{6}, std::string("O"), Value{}, std::string("X"), std::string("OtraApli")},
            {std::int64_t{7}, std::string("C"), Date::ymd(2019, 6, 30), std::string("Y"), std::string("Baja2019")},
            {std::int64_t{8}, std::string("C"), Date::ymd(2021, 6, 30), std::string("Z"), std::string("Baja2021")},
            {std::int64_t{9}, std::string("C"), Date::ymd(1900, 1, 1), std::string("W"), std::string("Fecha1900")}});
    const struct {
        const char* name;
        db::Params params;
        std::vector<std::string> expected;
    } cases[] = {
        {"range", {std::string("2"), std::string("4"), std::string("C"), std::string("S"), std::string("2021")}, {"2", "3", "4"}},
        {"one company", {std::string("3"), std::string("3"), std::string("C"), std::string("N"), std::string("2021")}, {"3"}},
        {"active only: deregistered before the year left out",
         {std::string("1"), std::string("9999"), std::string("C"), std::string("N"), std::string("2021")},
         {"1", "2", "3", "4", "5", "8", "9"}},
        {"deregistered included",
         {std::string("1"), std::string("9999"), std::string("C"), std::string("S"), std::string("2021")},
         {"1", "2", "3", "4", "5", "7", "8", "9"}},
        {"another year", {std::string("7"), std::string("9"), std::string("C"), std::string("N"), std::string("2019")}, {"7", "8", "9"}},
        {"another application", {std::string("1"), std::string("9999"), std::string("O"), std::string("S"), std::string("2021")}, {"6"}},
        {"empty range", {std::string("50"), std::string("60"), std::string("C"), std::string("S"), std::string("2021")}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(Etiquetas::SPLstEtiq(rows, c.params)), c.expected) << c.name;
}

TEST(SPLstEtiq, ComposesTheAddress)
{
    report::Table rows = companies(0, {{std::int64_t{3}, std::string("C"), Value{}, std::string("B123"),
                                        std::string("Peña"), std::string("Ñúñez"), std::string("José"),
                                        std::string("L'Àtic"), std::string("Avda."), std::string("de la Paz"),
                                        std::string("12"), std::string("Esc. A"), std::string("3º"), std::string("2"),
                                        std::string("08001"), std::string("Barcelona"), std::string("Barcelona")},
                                       {std::int64_t{1}, std::string("C"), Value{}, std::string("B1")}});
    const auto t = Etiquetas::SPLstEtiq(rows, {std::string("1"), std::string("9"), std::string("C"), std::string("S"),
                                               std::string("2021")});
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.columns, (std::vector<std::string>{"emp_cod", "Nombre", "NomComercial", "Domicilio", "CodPostal",
                                                   "Poblacion", "Provincia", "Nif"}));
    EXPECT_EQ(db::toText(t.rows[0][0]), "1");  // code order
    EXPECT_EQ(db::toText(t.rows[0][3]), "");   // no directory entry: blank address, no stray commas
    const auto& r = t.rows[1];
    EXPECT_EQ(db::toText(r[1]), "Peña Ñúñez José");
    EXPECT_EQ(db::toText(r[2]), "L'Àtic");
    EXPECT_EQ(db::toText(r[3]), "Avda. de la Paz, 12 Esc. A 3º 2");
    EXPECT_EQ(db::toText(r[4]), "08001");
    EXPECT_EQ(db::toText(r[7]), "B123");
}

// ---- the six label sheets ----------------------------------------------------------

struct Sheet {
    const char* format;
    int across, down;
    double width, height, gap, left, top;  // mm
    double insetX, insetY;                  // where a label's first line starts inside it
};

const Sheet kSheets[] = {
    {"Etiqueta 57159", 3, 8, 63.5, 33.9, 2.5, 7.2, 12.9, 4, 3},
    {"Etiqueta 10X2", 2, 10, 105, 29.7, 0, 0, 0, 5, 3},
    {"Etiqueta 6X3", 3, 6, 70, 49.5, 0, 0, 0, 5, 6},
    {"Etiqueta 8X3", 3, 8, 70, 36, 0, 0, 4.5, 5, 6},
    {"Etiqueta 70X37", 3, 8, 70, 37, 0, 0, 0.5, 5, 6},
    {"Etiqueta Nom Comercial 10X2", 2, 10, 105, 29.7, 0, 0, 0, 5, 3},
};

class LabelSheet : public RunnerFixture, public ::testing::WithParamInterface<Sheet> {
protected:
    report::Table rows;

    void SetUp() override
    {
        RunnerFixture::SetUp();
        setLayoutsFolder(KOVRA_LAYOUTS_DIR);
        setDataSource([this](const std::string& s, const std::string& c, const db::Params& p) {
            calls.push_back({s, c, p});
            if (s != "SPLstEtiq") throw std::runtime_error("origen inesperado " + s);
            return Etiquetas::SPLstEtiq(rows, p);
        });
    }

    std::vector<report::testing::Word> labels(int count, const char* size, const std::filesystem::path& pdf)
    {
        rows = companies(count);
        auto& P = MICristal::ParametrosListado;
        P[1] = {0, std::string("1")};
        P[2] = {0, std::string("9999")};
        P[3] = {0, std::string("C")};
        P[4] = {2, std::string(size)};
        P[5] = {0, std::string("N")};
        P[6] = {0, std::string("2021")};
        EXPECT_TRUE(MICristal::ExportaInforme("SPLstEtiq", "c", Etiquetas::FicheroFormato(GetParam().format), "",
                                              false, "", "", "", pdf.string(), false))
            << (ui.mensajes.empty() ? "" : ui.mensajes[0]);
        return report::testing::pdfWords(pdf);
    }
};

TEST_P(LabelSheet, EachLabelPrintsInsideItsPlaceOnTheSheet)
{
    const Sheet& s = GetParam();
    const int perSheet = s.across * s.down;
    const auto words = labels(perSheet + 1, "10", dir / "etiquetas.pdf");
    EXPECT_EQ(report::testing::pdfPages(dir / "etiquetas.pdf"), 2);
    const bool trade = std::string(s.format).find("Comercial") != std::string::npos;
    for (int i = 1; i <= perSheet + 1; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "%02d", i);
        const std::string first = (trade && i % 2 == 0 ? "Comercial" : "Empresa") + std::string(code);
        const std::string province = "Prov" + std::string(code);
        const int slot = (i - 1) % perSheet, page = (i - 1) / perSheet + 1;
        const double x = s.left + (slot % s.across) * (s.width + s.gap) + s.insetX;
        const double top = s.top + (slot / s.across) * s.height + s.insetY;
        int seen = 0;
        for (const auto& w : words) {
            if (w.text != first && w.text != province) continue;
            ++seen;
            const double lineTop = w.text == first ? top : top + 3 * 5.5;
            EXPECT_EQ(w.page, page) << w.text;
            EXPECT_NEAR(w.x, x, 1.0) << w.text;
            EXPECT_GE(w.y, lineTop - 0.5) << w.text;
            EXPECT_LE(w.y + w.h, lineTop + 5.5) << w.text;
        }
        EXPECT_EQ(seen, 2) << "label " << i << " (" << first << ", " << province << ")";
    }
}

TEST_P(LabelSheet, PrintsInTheChosenFontSize)
{
    auto height = [&](const char* size) {
        for (const auto& w : labels(1, size, dir / (std::string("t") + size + ".pdf")))
            if (w.text == "Prov01") return w.h;
        return 0.0;
    };
    const double small = height("8"), large = height("12");
    ASSERT_GT(small, 0);
    EXPECT_NEAR(large / small, 12.0 / 8.0, 0.15);
}

INSTANTIATE_TEST_SUITE_P(Formatos, LabelSheet, ::testing::ValuesIn(kSheets), [](const auto& info) {
    std::string n = info.param.format;
    for (auto& c : n)
        if (c == ' ') c = '_';
    return n;
});

// ---- the window ---------------------------------------------------------------------

class LabelsWindow : public RunnerFixture {
protected:
    report::Table rows = companies(30);

    void SetUp() override
    {
        RunnerFixture::SetUp();
        setLayoutsFolder(KOVRA_LAYOUTS_DIR);
        registerProcedures(db::procedureRegistry());
        setDataSource([this](const std::string& s, const std::string& c, const db::Params& p) {
            calls.push_back({s, c, p});
            return Etiquetas::SPLstEtiq(rows, p);
        });
        FrmLisEtiq::setNombreEmpresa([this](const QString& code) {
            const auto t = Etiquetas::SPLstEtiq(rows, {code.toStdString(), code.toStdString(), std::string("C"),
                                                       std::string("S"), std::string("2021")});
            return t.rows.empty() ? QString() : QString::fromStdString(db::toText(t.rows[0][1]));
        });
        kovra::EjercicioActual = "2021";
        kovra::CadenaConexionEmpreKovra = "companies";
    }
    void TearDown() override
    {
        FrmLisEtiq::setNombreEmpresa(nullptr);
        RunnerFixture::TearDown();
    }

    // Runs a preview; the viewer's report, or nothing when none opened.
    std::shared_ptr<report::Document> previewOf(FrmLisEtiq& w)
    {
        std::shared_ptr<report::Document> doc;
        ui::ModalRunner::expect("FrmLisCrN", [&](QDialog& d) {
            doc = dynamic_cast<FrmLisCrN&>(d).Crp();
            d.reject();
        });
        w.GeneraEtiquetas(true);
        return doc;
    }
};

TEST_F(LabelsWindow, StartsWithItsDefaults)
{
    FrmLisEtiq w;
    EXPECT_EQ(w.windowTitle(), "Listado de etiquetas de empresas");
    EXPECT_EQ(w.TxtEmp1->text(), "0");
    EXPECT_EQ(w.TxtEmp2->text(), "0");
    EXPECT_EQ(w.TxtEmp1->maxLength(), 4);
    EXPECT_EQ(w.CmbTam->currentText(), "10");
    ASSERT_EQ(w.CmbForma->count(), 6);
    EXPECT_EQ(w.CmbForma->currentText(), "Etiqueta 57159");
    EXPECT_EQ(w.Lblemp1->text(), "");
    EXPECT_EQ(Etiquetas::FicheroFormato("Etiqueta Nom Comercial 10X2"), "Etiqueta_Nom_Comercial_10X2.rpt");
}

// Opened from the chooser, the window lives in the main window over the
// chooser: centred there, above the greyed chooser whatever the user clicks,
// and gone with its frame however it is closed.
TEST_F(LabelsWindow, OverTheChooserInTheMainWindow)
{
    Frmini1* principal = Frmini1::carga();
    principal->resize(1280, 760);
    principal->show();
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    QMdiArea* area = principal->Area();

    const struct {
        const char* como;
        std::function<void(FrmLisEtiq&)> cierra;
    } casos[] = {
        {"Salir", [](FrmLisEtiq& w) { w.Zrtool1->actions()[2]->trigger(); }},
        {"Escape", [](FrmLisEtiq& w) { QTest::keyClick(w.TxtEmp1, Qt::Key_Escape); }},
        {"close box", [](FrmLisEtiq& w) { w.parentWidget()->close(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        // The chooser, as it loads: registered and centred in its frame.
        auto* elegir = new QWidget;
        elegir->setObjectName(QStringLiteral("FElegirEmpresa"));
        elegir->setAttribute(Qt::WA_DeleteOnClose);
        elegir->resize(700, 430);
        QMdiSubWindow* marcoElegir = principal->AnadeHija(elegir);
        ComunKovUfe::CentrarFormulario(elegir, true);
        QPointer<FrmLisEtiq> w = FrmLisEtiq::Muestra();
        QApplication::processEvents();
        ASSERT_TRUE(w);
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(marco, nullptr) << "a child of the main window";

        const QRect r = marco->geometry();
        const QRect zona = area->viewport()->rect();
        EXPECT_LT(std::abs(r.center().x() - zona.center().x()), 20) << "centred across";
        EXPECT_LT(std::abs(r.center().y() - zona.center().y()), 60) << "centred down";
        EXPECT_TRUE(zona.contains(r)) << "wholly inside the main window";
        EXPECT_FALSE(elegir->isEnabled()) << "the chooser is greyed";

        // The user clicks the greyed chooser's title bar and its grid.
        QTest::mouseClick(marcoElegir, Qt::LeftButton, {}, QPoint(marcoElegir->width() / 2, 8));
        QTest::mouseClick(elegir, Qt::LeftButton, {}, QPoint(20, elegir->height() - 20));
        QApplication::processEvents();
        EXPECT_EQ(area->activeSubWindow(), marco) << "the labels window stays the active one";
        EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), marco) << "and on top";

        caso.cierra(*w);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow*>{marcoElegir}) << "no empty frame left";
        EXPECT_TRUE(elegir->isEnabled()) << "the chooser works again";
        EXPECT_EQ(area->activeSubWindow(), marcoElegir) << "and has the keyboard";
        delete marcoElegir;
    }
    delete principal;
}

TEST_F(LabelsWindow, ChecksTheCodesAndTheSize)
{
    const struct {
        const char *first, *last;
        int size;  // index in CmbTam, -1 none
        bool ok;
        const char* message;
        const char* focus;
    } cases[] = {
        {"0007", "0003", 2, false, "La empresa inicial es mayor que la empresa final", "TxtEmp1"},
        {"", "3", 2, false, nullptr, "TxtEmp1"},
        {"abc", "3", 2, false, nullptr, "TxtEmp1"},
        {"1", "", 2, false, nullptr, "TxtEmp2"},
        {"1", "x", 2, false, nullptr, "TxtEmp2"},
        {"1", "3", -1, false, "Debe seleccionar el tamaño de fuente", "CmbTam"},
        {"3", "3", 0, true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " - " + c.last);
        FrmLisEtiq w;
        w.show();
        QApplication::setActiveWindow(&w);
        ui.olvida();
        w.TxtEmp1->setText(c.first);
        w.TxtEmp2->setText(c.last);
        w.CmbTam->setCurrentIndex(c.size);
        EXPECT_EQ(w.ValidaDatos(), c.ok);
        EXPECT_EQ(ui.mensajes, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        if (c.focus) {
            EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName().toStdString() : "", c.focus);
        }
        if (c.size < 0) {
            EXPECT_EQ(w.CmbTam->currentText(), "10");
        }
        if (c.ok) {
            EXPECT_EQ(w.Lblemp1->text(), "Empresa03");
        }
        w.close();
    }
}

TEST_F(LabelsWindow, RunsTheChosenFormatWithItsParameters)
{
    FrmLisEtiq w;
    w.TxtEmp1->setText("0003");
    w.TxtEmp2->setText("0003");
    w.CmbTam->setCurrentText("12");
    w.CmbForma->setCurrentText("Etiqueta Nom Comercial 10X2");
    const auto doc = previewOf(w);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->report().name(), "Etiqueta_Nom_Comercial_10X2.json");
    std::string text;
    for (const auto& run : doc->pageText(0)) text += run.text + "\n";
    EXPECT_EQ(text, "Empresa03\nC/ Mayor, 5 2º B\n28001 Madrid\nProv03\n");  // one company: one label

    const db::Params check{std::string("0003"), std::string("0003"), std::string("C"), std::string("N"), std::string("2021")};
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].params, check);  // "are there rows?"
    EXPECT_EQ(calls[1].params, check);  // the report's table, from its parameters 1-3, 5, 6
    EXPECT_EQ(calls[1].connection, "companies");
    const auto& P = MICristal::ParametrosListado;
    EXPECT_EQ(P[4].Tipo, 2);
    EXPECT_EQ(P[4].Valor, Value{std::string("12")});
    EXPECT_EQ(P[5].Valor, Value{std::string("N")});
    EXPECT_EQ(P[6].Valor, Value{std::string("2021")});
    EXPECT_TRUE(MICristal::FormulasListado[1].Nombre.empty());
    EXPECT_EQ(progress.front(), "+Preparando Listado...");
    EXPECT_EQ(progress.back(), "-");

    calls.clear();
    w.ChkEmpBaja->setChecked(true);
    w.CmbForma->setFocus();
    ui::ModalRunner::expect("FrmLisCrN", [](QDialog& d) { d.reject(); });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.CmbForma, &enter);  // Enter in the format list previews
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].params[3], Value{std::string("S")});
}

TEST_F(LabelsWindow, SaysSoWhenNoCompanyIsInTheRange)
{
    FrmLisEtiq w;
    w.TxtEmp1->setText("500");
    w.TxtEmp2->setText("600");
    w.GeneraEtiquetas(false);
    EXPECT_EQ(ui.mensajes, (std::vector<std::string>{"No existen datos para el listado"}));
    EXPECT_EQ(progress, (std::vector<std::string>{"+Preparando Listado...", "-"}));
}

TEST_F(LabelsWindow, NothingPrintsWhenTheProcedureCannotBeInstalled)
{
    auto& enganches = ComunC::enganches();
    const auto antes = enganches.CreaProcedimiento;
    std::string pedido;
    enganches.CreaProcedimiento = [&](const std::string& nombre, const std::string& cadena, bool&) {
        pedido = nombre + "@" + cadena;
        return false;  // the installer has told the user why
    };
    FrmLisEtiq w;
    w.TxtEmp1->setText("1");
    w.TxtEmp2->setText("3");
    w.GeneraEtiquetas(true);  // no viewer opens
    enganches.CreaProcedimiento = antes;
    EXPECT_EQ(pedido, "SPLstEtiq@companies");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ui.mensajes.empty());
    EXPECT_EQ(progress, (std::vector<std::string>{"+Preparando Listado...", "-"}));
}

TEST_F(LabelsWindow, EnterInACodeFieldLooksTheCompanyUp)
{
    // The program's own company list is exercised on a real database in
    // LabelsLookupTest; here the lookup is a stand-in.
    FrmLisEtiq w;
    FrmLisEtiq::setEligeEmpresa([](const QString& t) {
        return t == "12" ? std::optional<FrmLisEtiq::Empresa>{{"12", "Empresa12"}} : std::nullopt;
    });
    w.TxtEmp1->setText("12");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.TxtEmp1, &enter);
    EXPECT_EQ(w.Lblemp1->text(), "Empresa12");
    // The button beside the field looks up the same way.
    w.Lblemp1->clear();
    w.CmdEmp1->click();
    EXPECT_EQ(w.TxtEmp1->text(), "12");
    EXPECT_EQ(w.Lblemp1->text(), "Empresa12");

    // Giving up the selection list leaves the field as it was.
    FrmLisEtiq::setEligeEmpresa([](const QString&) { return std::optional<FrmLisEtiq::Empresa>{}; });
    w.TxtEmp2->setText("");
    QApplication::sendEvent(w.TxtEmp2, &enter);
    EXPECT_EQ(w.TxtEmp2->text(), "");
    FrmLisEtiq::setEligeEmpresa([](const QString&) { return std::optional<FrmLisEtiq::Empresa>{{"0007", "Elegida"}}; });
    QApplication::sendEvent(w.TxtEmp2, &enter);
    EXPECT_EQ(w.TxtEmp2->text(), "0007");
    EXPECT_EQ(w.Lblemp2->text(), "Elegida");
    FrmLisEtiq::setEligeEmpresa(nullptr);
}

// ---- through the data layer -------------------------------------------------------

TEST(ReportData, ProceduresAndTablesThroughTheDataLayer)
{
    kovra::testing::TempDir dir;
    const std::string conn = db::ConnectionString::sqlite(dir.path().string(), "EmpreKovra").str();
    db::createDatabase(conn);
    registerProcedures(db::procedureRegistry());

    // The registered procedure, with the company rows its default query reads.
    db::execute(conn, "CREATE TABLE EmpKovra (emp_cod INTEGER, apli TEXT, emp_baja TEXT, emp_cif TEXT, ndir INTEGER)");
    db::execute(conn, "CREATE TABLE DirKov (dir_nif TEXT, dir_ndir INTEGER, dir_ape1 TEXT, dir_ape2 TEXT, dir_nom TEXT, "
                      "dir_raz TEXT, dir_sig TEXT, dir_dom TEXT, dir_num TEXT, dir_esc TEXT, dir_pis TEXT, dir_pue TEXT, "
                      "dir_cpo TEXT, dir_pob TEXT, dir_pro TEXT)");
    db::execute(conn, "INSERT INTO EmpKovra VALUES (?, 'C', NULL, ?, 1)", {std::int64_t{4}, std::string("B4")});
    db::execute(conn, "INSERT INTO EmpKovra VALUES (?, 'C', NULL, ?, 1)", {std::int64_t{2}, std::string("B2")});
    db::execute(conn, "INSERT INTO DirKov (dir_nif, dir_ndir, dir_ape1, dir_pob) VALUES (?, 1, ?, ?)",
                {std::string("B4"), std::string("Cuatro, S.L."), std::string("Vigo")});
    const db::Params p{std::string("1"), std::string("9"), std::string("C"), std::string("N"), std::string("2021")};
    report::Table t = readFromDatabase("SPLstEtiq", conn, p);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(db::toText(t.rows[1][1]), "Cuatro, S.L.");
    EXPECT_EQ(db::toText(t.rows[1][5]), "Vigo");

    // Rows handed in by the caller instead.
    Etiquetas::setOrigenEmpresas([](db::Connection&) { return companies(3); });
    EXPECT_EQ(readFromDatabase("SPLstEtiq", conn, p).rows.size(), 3u);
    Etiquetas::setOrigenEmpresas(nullptr);

    // A work table is read whole; a name that is no table name never reaches SQL.
    db::execute(conn, "CREATE TABLE LisDev (nombre TEXT, importe REAL)");
    db::execute(conn, "INSERT INTO LisDev VALUES (?, ?)", {std::string("O'Brien"), 12.5});
    t = readFromDatabase("LisDev", conn, {});
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.columns[0], "nombre");
    EXPECT_EQ(t.rows[0][1], Value{12.5});
    EXPECT_THROW(readFromDatabase("LisDev; DROP TABLE LisDev", conn, {}), report::ReportError);
    EXPECT_THROW(readFromDatabase("LisDev --", conn, {}), report::ReportError);
    EXPECT_EQ(readFromDatabase("EmpreKovra.LisDev", conn, {}).rows.size(), 1u);
    db::closeCachedConnections();
}

} // namespace
} // namespace kovra::reports
