// The company chooser and the company window on a real installation: the
// first run, sorting and Escape, the menus, and a company created in the
// window (NIF through the address control), opened from it and deleted.
#include "PruebasEmpresas.h"

#include "accounts/directory/window/CtrlDireccion.h"
#include "companies/FichaEmpresa.h"
#include "companies/PanelesImpresos.h"
#include "companies/window/FElegirEmpresa.h"
#include "companies/window/FrmCopiaEmp.h"
#include "companies/window/FrmEmpresas.h"
#include "companies/window/VentanasHerramientas.h"
#include "core/common/LeeXmlAeat.h"
#include "core/common/MMainInicio.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/db/Schema.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/ModalRunner.h"
#include "testing/PdfText.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::companies;
using kovra::pruebas::PruebaEmpresas;
using kovra::ui::ModalRunner;

namespace {

void descarga()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class VentanasEmpresa : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
        db::SchemaRegistry registro;
        for (auto t : {tablas::Tabla::Usuarios, tablas::Tabla::Permisos, tablas::Tabla::Notas, tablas::Tabla::Avisos})
            tablas::declara(registro, t);
        cuentas::registerSchema(registro);
        db::upgradeDatabase(cs(db::kVarnel), registro);
        db::upgradeDatabase(cs(db::kEmpreKovra), registro);
        abrir_ = MMain::enganches().AbrirEmpresa;
        MMain::enganches().AbrirEmpresa = [this](long codigo, bool) {
            abiertas.push_back(codigo);
            return true;
        };
        InstalaFrmEmpresas();
        LeeXmlAeat::CatPaises = std::vector<LeeXmlAeat::EntradaCatalogo>{{"ES", "ESPAÑA"}};
        LeeXmlAeat::CatSiglas = std::vector<LeeXmlAeat::EntradaCatalogo>{{"CL", "CALLE"}};
    }
    void TearDown() override
    {
        for (QWidget* w : {static_cast<QWidget*>(FrmEmpresas::instancia()), static_cast<QWidget*>(FElegirEmpresa::instancia())})
            if (w) delete w;
        descarga();
        Comandos::Quita(QStringLiteral("FElegirEmpresa.mnuemp_Click"));
        MMain::enganches().AbrirEmpresa = abrir_;
        ModalRunner::resetScripts();
        LeeXmlAeat::OlvidaCatalogos();
        PruebaEmpresas::TearDown();
    }
    void empresa(int codigo, const std::string& nombre)
    {
        const std::string nif = "B" + std::to_string(30000000 + codigo);
        empreKovra().execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES (?, 1, ?, 'S')",
                             {nif, nombre});
        empreKovra().execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir, emp_niv_08, emp_tipbal) VALUES ('C', ?, ?, 1, 8, 'P')",
                             {std::int64_t{codigo}, nif});
    }
    static std::vector<int> filas(FElegirEmpresa* e)
    {
        std::vector<int> r;
        for (int i = 0; i < e->GEmp()->rowCount(); ++i)
            r.push_back(std::stoi(db::toText(e->GEmp()->fieldValue(i, QStringLiteral("Emp_cod")))));
        return r;
    }
    static QAction* item(FElegirEmpresa* e, const QString& nombre)
    {
        for (QAction* a : e->Menu()->findChildren<QAction*>())
            if (a->objectName() == nombre) return a;
        return nullptr;
    }

    std::vector<long> abiertas;
    std::function<bool(long, bool)> abrir_;
};

TEST_P(VentanasEmpresa, FirstRunTheChooserIsEmptyAndEnterOpensNothing)
{
    QPointer<FElegirEmpresa> e = FElegirEmpresa::Muestra();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GEmp()->rowCount(), 0);
    e->GEmp()->sendKey(Qt::Key_Return);
    emit e->GEmp()->dblClick();
    Comandos::Ejecuta(QStringLiteral("FElegirEmpresa.GEmp_DblClick"));
    EXPECT_TRUE(abiertas.empty());
    EXPECT_TRUE(e);
}

TEST_P(VentanasEmpresa, HeaderClicksSortAndEscapeUndoesRecentsThenFiltersThenAsks)
{
    empresa(1, "CHARLIE");
    empresa(2, "ALFA");
    empresa(3, "BRAVO");
    QPointer<FElegirEmpresa> e = FElegirEmpresa::Muestra();
    EXPECT_EQ(filas(e), (std::vector<int>{1, 2, 3}));
    emit e->GEmp()->headClick(1);
    EXPECT_EQ(filas(e), (std::vector<int>{2, 3, 1})) << "a new column sorts ascending";
    emit e->GEmp()->headClick(1);
    EXPECT_EQ(filas(e), (std::vector<int>{1, 3, 2})) << "the same column again, descending";
    EXPECT_EQ(e->GEmp()->column(3).numberFormat(), QStringLiteral("#,##0"));
    // "Tipo" holds the stored letter and shows its caption; typing the caption filters.
    empreKovra().execute("UPDATE EmpKovra SET emp_tipbal = 'A' WHERE emp_cod = 2");
    e->Cargar(0, false);
    EXPECT_EQ(db::toText(e->GEmp()->fieldValue(0, QStringLiteral("emp_tipbal"))), "P");
    EXPECT_EQ(e->GEmp()->text(0, 4), "Pyme");
    EXPECT_EQ(e->GEmp()->text(1, 4), "Abreviado");
    e->GEmp()->column(4).setFilterText(QStringLiteral("abr"));
    emit e->GEmp()->filterChange();
    EXPECT_EQ(filas(e), std::vector<int>{2});
    e->GEmp()->column(4).setFilterText(QString());
    emit e->GEmp()->filterChange();
    EXPECT_EQ(filas(e).size(), 3u);

    // Escape: the recent list first, then the filter, and only then the question.
    e->chkRecientes()->setChecked(true);
    e->Cerrar();
    EXPECT_FALSE(e->chkRecientes()->isChecked());
    e->GEmp()->column(1).setFilterText(QStringLiteral("AL"));
    emit e->GEmp()->filterChange();
    EXPECT_EQ(filas(e), std::vector<int>{2});
    e->Cerrar();
    EXPECT_EQ(e->GEmp()->column(1).filterText(), QString());
    EXPECT_EQ(filas(e).size(), 3u);
    e->Cerrar(); // no main window: the chooser closes
    descarga();
    EXPECT_FALSE(e);
}

TEST_P(VentanasEmpresa, TheChoosersOwnMenusWithTheItemsNotBuiltDisabled)
{
    InstalaElegirEmpresa();
    QPointer<FElegirEmpresa> e = FElegirEmpresa::Muestra();
    QStringList barra;
    for (QAction* a : e->Menu()->actions()) barra << a->text();
    EXPECT_EQ(barra, (QStringList{"Datos Empresa", "&Registro Mercantil", "Modelo 200", "&Impresos Hacienda",
                                  "&Listados de utilidad", "&Utilidades", "&Ayuda", "&Servicios Web"}));
    ASSERT_TRUE(item(e, "mnuemp"));
    EXPECT_TRUE(item(e, "mnuemp")->isEnabled());
    EXPECT_FALSE(item(e, "mnuMod200")->isEnabled());
    ASSERT_TRUE(item(e, "mnuActTodas"));
    EXPECT_TRUE(item(e, "mnuActTodas")->isVisible());
    EXPECT_FALSE(item(e, "mnuActTodas")->isEnabled()) << "its window is not built yet";
    item(e, "mnubon80")->trigger();
    EXPECT_EQ(usuario.ultimo(), "Opción no disponible");
    for (const char* c : {"mnuleglib", "mnuMod200", "mnubon80", "mnureccta", "mnuActDirPrin", "Mnuimha", "mnuOperIntra"})
        Comandos::Quita(QStringLiteral("FElegirEmpresa.%1_Click").arg(c));
    MMain::enganches().MuestraElegirEmpresa = nullptr;
}

TEST_P(VentanasEmpresa, ACompanyIsCreatedInTheWindowOpensFromItAndIsDeleted)
{
    QPointer<FElegirEmpresa> e = FElegirEmpresa::Muestra();
    EXPECT_EQ(e->GEmp()->rowCount(), 0);
    Comandos::Ejecuta(QStringLiteral("FElegirEmpresa.mnuemp_Click"));
    QPointer<FrmEmpresas> f = FrmEmpresas::instancia();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->TabEmpresa()->isEnabled()) << "code entry";

    f->TxtCod()->setText("5");
    f->EnterCodigo();
    EXPECT_TRUE(f->Ficha().esNueva());
    EXPECT_TRUE(f->TabEmpresa()->isEnabled());
    EXPECT_FALSE(f->TabEmpresa()->isTabEnabled(1)) << "a new company has no tax-forms page yet";
    // The NIF and name through the address control.
    f->ctrlDireccion()->Modelo().Pon("txtNif", "B12345674");
    f->ctrlDireccion()->Modelo().Pon("txtApe1", "NUEVA EMPRESA SL");
    f->ctrlDireccion()->Modelo().Pon("txtClaRes", "1");
    f->ctrlDireccion()->Refresca();
    usuario.respuesta = 6;
    f->Graba();
    usuario.respuesta = 1;
    ASSERT_FALSE(f->Ficha().esNueva()) << usuario.ultimo();
    EXPECT_TRUE(db::databaseExists(cs(db::companyDatabase(5))));
    EXPECT_EQ(f->findChild<QLineEdit*>("txtNombre")->text().trimmed(), "NUEVA EMPRESA SL");
    EXPECT_EQ(db::toText(empreKovra().scalar("SELECT emp_cif FROM EmpKovra WHERE emp_cod = 5 AND Apli = 'C'")), "B12345674");

    // Tabs of an existing company, each on activation (pictures of each when KOVRA_CAPTURAS names a folder).
    const char* capturas = std::getenv("KOVRA_CAPTURAS");
    if (capturas) {
        auto* marco = dialogs::frameOf(f);
        marco->resize(960, 760);
        if (e) dialogs::frameOf(e)->grab().save(QString("%1/elegir.png").arg(capturas));
    }
    for (int t = 0; t < 5; ++t) {
        f->TabEmpresa()->setCurrentIndex(t);
        QApplication::processEvents();
        if (capturas) dialogs::frameOf(f)->grab().save(QString("%1/empresa-pestana%2.png").arg(capturas).arg(t));
    }
    EXPECT_TRUE(f->TabEmpresa()->isTabEnabled(1));
    f->TabEmpresa()->setCurrentIndex(0);

    // "Ver Diario" opens the company and unloads both windows.
    f->VerDiario();
    descarga();
    EXPECT_EQ(abiertas, std::vector<long>{5});
    EXPECT_FALSE(f);
    EXPECT_FALSE(e);

    // Back at the chooser the company is listed; the window deletes it after the question and the key.
    e = FElegirEmpresa::Muestra();
    EXPECT_EQ(filas(e), std::vector<int>{5});
    f = FrmEmpresas::Muestra("5");
    descarga();
    ASSERT_FALSE(f->Ficha().esNueva());
    ComunKovUfe::setClaveConfirmacion("QWERT");
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("qwert"));
    usuario.respuestas = {6};
    f->Borra();
    ComunKovUfe::setClaveConfirmacion(QString());
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_FALSE(db::databaseExists(cs(db::companyDatabase(5))));
    EXPECT_EQ(db::toText(empreKovra().scalar("SELECT count(*) FROM EmpKovra WHERE emp_cod = 5")), "0");
    EXPECT_FALSE(f->TabEmpresa()->isEnabled()) << "back to code entry";
    f->Salir();
    descarga();
    EXPECT_FALSE(f);
    EXPECT_TRUE(filas(e).empty()) << "closing the window reloads the chooser";
}

TEST_P(VentanasEmpresa, TaxFormsPageRulesReachTheControls)
{
    empresa(7, "SIETE");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("7");
    descarga();
    ASSERT_FALSE(f->Ficha().esNueva());
    auto* chk115 = qobject_cast<QCheckBox*>(f->Control("Chk115"));
    auto* chk180 = qobject_cast<QCheckBox*>(f->Control("Chk180"));
    chk115->setChecked(true);
    chk180->setChecked(false);
    chk115->click(); // unticks
    chk115->click(); // ticks: summary and panel
    EXPECT_TRUE(chk180->isChecked());
    EXPECT_TRUE(f->Paneles().panelVisible(Periodico::M115));
    EXPECT_FALSE(f->Control("PicPer115")->isHidden());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Control("txt1152T"))->text(), "T");
    chk180->click();
    EXPECT_TRUE(chk180->isChecked()) << "form 180 stays while 115 is ticked";

    // The form-202 list keeps its entry against the arrow keys.
    auto* m202 = qobject_cast<QComboBox*>(f->Control("Cmb202"));
    const int antes = m202->currentIndex();
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(m202, &abajo);
    EXPECT_EQ(m202->currentIndex(), antes);
}

TEST_P(VentanasEmpresa, SmallWindowsCnaeCoOwnersAndSettings)
{
    FrmCnae c;
    ASSERT_GT(c.TreeView1()->topLevelItemCount(), 10);
    c.Txtbus()->setText("cultivo de cereales");
    c.Buscar();
    ASSERT_NE(c.TreeView1()->currentItem(), nullptr);
    const int indice = c.TreeView1()->currentItem()->data(0, Qt::UserRole).toInt();
    c.DobleClic(indice);
    EXPECT_EQ(c.ValDev, "0111");
    c.DobleClic(1);
    EXPECT_EQ(c.ValDev, "0111") << "a section changes nothing";

    FrmcalPro p(1);
    p.findChild<QLineEdit*>("TxtDias1")->setText("45");
    p.findChild<QLineEdit*>("TxtPor1")->setText("50");
    p.findChild<QLineEdit*>("TxtDias2")->setText("45");
    p.findChild<QLineEdit*>("TxtPor2")->setText("100");
    p.Acepta();
    EXPECT_EQ(p.Tag, "75,00");
    EXPECT_EQ(p.findChild<QLineEdit*>("TxtDiasTri")->text(), "90");
}

TEST_P(VentanasEmpresa, TheAddressButtonFollowsTheRepresentativeRowLastFocused)
{
    empresa(8, "OCHO");
    empreKovra().execute("UPDATE EmpKovra SET emp_nifpo1 = '11111111H', emp_nifpo2 = '22222222J', emp_ndirpo2 = 3 "
                         "WHERE emp_cod = 8");
    std::vector<std::string> vistos;
    Ventanas::Registra("frmDirKov", [&vistos](Ventanas::Propiedades& p) { vistos.push_back(p["Minif"] + "/" + p["MiNdir"]); });
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("8");
    descarga();
    ASSERT_FALSE(f->Ficha().esNueva());
    f->show();
    f->TabEmpresa()->setCurrentIndex(2);
    f->Ficha().habilita("TnifL2", true);
    f->Pinta();
    f->Control("TnifL2")->setFocus();
    QApplication::processEvents();
    qobject_cast<QPushButton*>(f->Control("cmdDirPo"))->click();
    f->Control("Ttomo")->setFocus();
    QApplication::processEvents();
    qobject_cast<QPushButton*>(f->Control("cmdDirPo"))->click();
    Ventanas::Quita("frmDirKov");
    EXPECT_EQ(vistos, (std::vector<std::string>{"22222222J/3", "11111111H/0"}));
}

TEST_P(VentanasEmpresa, TheNotesPageSavesAndDeletesTheCompanysNote)
{
    empresa(9, "NUEVE");
    db::Connection(cs(db::kVarnel)).execute("DELETE FROM notas");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("9");
    descarga();
    f->TabEmpresa()->setCurrentIndex(3);
    auto* texto = f->findChild<QPlainTextEdit*>("txtNota");
    auto* borrar = f->findChild<QAction*>("ToolNotas_Borrar");
    EXPECT_FALSE(borrar->isEnabled()) << "no note yet";
    texto->setPlainText("Cliente con cierre en junio");
    f->findChild<QAction*>("ToolNotas_Grabar")->trigger();
    EXPECT_TRUE(borrar->isEnabled());
    EXPECT_EQ(db::toText(db::Connection(cs(db::kVarnel)).scalar("SELECT Texto FROM notas WHERE Emp = '9'")),
              "Cliente con cierre en junio");
    usuario.respuestas = {6};
    borrar->trigger();
    EXPECT_EQ(db::toText(db::Connection(cs(db::kVarnel)).scalar("SELECT count(*) FROM notas WHERE Emp = '9'")), "0");
    EXPECT_FALSE(borrar->isEnabled());
}

TEST_P(VentanasEmpresa, TheNotePrintsUnderItsHeadingWrappedToThePage)
{
    empresa(9, "NUEVE");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("9");
    descarga();
    f->TabEmpresa()->setCurrentIndex(3);
    std::string largo;
    for (int i = 0; i < 40; ++i) largo += "palabra" + std::to_string(i) + " ";
    f->findChild<QPlainTextEdit*>("txtNota")->setPlainText(
        QString::fromStdString("Cliente con cierre en junio\n" + largo + "final"));
    kovra::testing::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "nota.pdf";
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(f->ImprimeNota(impresora));
    ASSERT_NE(f->findChild<QAction*>("ToolNotas_Imprimir"), nullptr);
    if (const char* capturas = std::getenv("KOVRA_CAPTURAS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(capturas) / "nota.pdf",
                                   std::filesystem::copy_options::overwrite_existing);

    const QStringList lineas = QString::fromStdString(report::testing::pdfText(pdf)).split('\n');
    auto linea = [&](const QString& que) {
        for (int i = 0; i < lineas.size(); ++i)
            if (lineas[i].contains(que)) return i;
        return -1;
    };
    const int cabecera = linea("NOTAS EMPRESA: 9 NUEVE");
    ASSERT_GE(cabecera, 0) << lineas.join('\n').toStdString();
    EXPECT_GT(linea("Cliente con cierre en junio"), cabecera);
    // The long paragraph breaks between words: every word arrives whole and
    // the last one on a later line than the first.
    const QString seguido = lineas.join(' ').simplified();
    EXPECT_TRUE(seguido.contains(QString::fromStdString(largo + "final"))) << seguido.toStdString();
    EXPECT_GT(linea("palabra39"), linea("palabra0 "));
    EXPECT_GT(linea("final"), linea("palabra0 "));
}

TEST_P(VentanasEmpresa, MagnifiersBesideTheFieldsThatHaveThem)
{
    empresa(8, "OCHO");
    empreKovra().execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES ('22222222J', 3, 'APODERADO', 'S')");
    empreKovra().execute("UPDATE EmpKovra SET emp_nifpo2 = '11111111H', emp_ndirpo2 = 1 WHERE emp_cod = 8");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("8");
    descarga();
    ASSERT_FALSE(f->Ficha().esNueva());
    for (const char* con : {"TxtCod", "TCodAdm", "TxtBic", "TbicAeat", "TTip1", "TTip6", "Tcnae1", "Tcnae6",
                            "TnifRep", "TnifL1", "TnifL3", "txtNifSucedida"})
        EXPECT_NE(f->Lupa(QString::fromLatin1(con)), nullptr) << con;
    for (const char* sin : {"Ttomo", "txtLei", "TIbanAeat", "txt1T"})
        EXPECT_EQ(f->Lupa(QString::fromLatin1(sin)), nullptr) << sin;

    // A legal representative's magnifier: the search window's NIF, its entry's
    // address number and name; choosing nothing leaves the field empty and
    // keeps the number.
    std::string elegido = "22222222J";
    Ventanas::Registra("frmBusCli", [&elegido](Ventanas::Propiedades& p) {
        p["MNif"] = elegido;
        p["Mndir"] = elegido.empty() ? "" : "3";
    });
    f->TabEmpresa()->setCurrentIndex(2);
    f->Ficha().habilita("TnifL2", true);
    f->Pinta();
    f->Lupa("TnifL2")->trigger();
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Control("TnifL2"))->text(), "22222222J");
    EXPECT_EQ(f->Ficha().empresa.numero("emp_ndirpo2"), 3.0);
    EXPECT_NE(f->Ficha().nombresApoderados[1].find("APODERADO"), std::string::npos);
    elegido.clear();
    f->Lupa("TnifL2")->trigger();
    Ventanas::Quita("frmBusCli");
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Control("TnifL2"))->text(), "");
    EXPECT_EQ(f->Ficha().empresa.numero("emp_ndirpo2"), 3.0);
}

TEST_P(VentanasEmpresa, TheHelpLineShowsTheFocusedFieldsHelp)
{
    empresa(7, "SIETE");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("7");
    descarga();
    f->show();
    f->activateWindow();
    f->TabEmpresa()->setCurrentIndex(0);
    f->Control("TCodAdm")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->LineaAyuda()->text(), "Código de Administración de Hacienda");
    f->TabEmpresa()->setCurrentIndex(1);
    f->Control("Cmb202")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f->LineaAyuda()->text(), "Seleccione la opción del Modelo 202");
    f->TabEmpresa()->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(f->LineaAyuda()->text(), "") << "the notes page empties it";
}

TEST_P(VentanasEmpresa, PeriodPanelsOpenOverThePageBelowTheirButtons)
{
    empresa(7, "SIETE");
    empreKovra().execute("UPDATE EmpKovra SET emp_m300 = 'S', emp_m110 = 'S', emp_m115 = 'S' WHERE emp_cod = 7");
    QPointer<FrmEmpresas> f = FrmEmpresas::Muestra("7");
    descarga();
    dialogs::frameOf(f)->resize(960, 760);
    f->TabEmpresa()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* pagina = f->Control("PicPer")->parentWidget();
    auto abajo = [&](const char* boton) {
        QWidget* b = f->Control(QString::fromLatin1(boton));
        return b->mapTo(pagina, QPoint(0, b->height())).y();
    };
    auto click = [&](const char* boton) {
        qobject_cast<QPushButton*>(f->Control(QString::fromLatin1(boton)))->click();
        QApplication::processEvents();
    };
    click("cmdPeriodicidad");
    QWidget* p303 = f->Control("PicPer");
    ASSERT_FALSE(p303->isHidden());
    EXPECT_GE(p303->y(), abajo("cmdPeriodicidad"));
    EXPECT_LT(p303->y(), abajo("cmdPeriodicidad") + 20);
    const QPoint sitio = p303->pos();
    click("cmdPer111");
    EXPECT_TRUE(p303->isHidden());
    ASSERT_FALSE(f->Control("PicPer111")->isHidden());
    EXPECT_EQ(f->Control("PicPer111")->pos(), sitio) << "303, 349 and 111 share one place";
    click("cmdPer115");
    QWidget* p115 = f->Control("PicPer115");
    ASSERT_FALSE(p115->isHidden());
    EXPECT_GE(p115->y(), abajo("cmdPer115"));
    EXPECT_GE(p115->x() + p115->width(), f->Control("cmdPer115")->mapTo(pagina, QPoint(0, 0)).x())
        << "under its own button";
    if (const char* capturas = std::getenv("KOVRA_CAPTURAS"))
        dialogs::frameOf(f)->grab().save(QString("%1/empresa-periodos.png").arg(capturas));
    // Opening a panel moves nothing on the page.
    const QPoint grid = f->findChild<QWidget*>("Gimp")->mapTo(pagina, QPoint(0, 0));
    click("cmdPer115");
    EXPECT_EQ(f->findChild<QWidget*>("Gimp")->mapTo(pagina, QPoint(0, 0)), grid);
}

TEST_P(VentanasEmpresa, CopyWindowShowsTaxFormsOnlyWithTheWholeDatabaseAndRefusesOneCompanyTwice)
{
    empresa(1, "UNO");
    QPointer<FrmCopiaEmp> w = FrmCopiaEmp::Muestra();
    EXPECT_TRUE(w->Casilla("ChkIncModelos")->isHidden());
    w->Casilla("ChkTodos")->setChecked(true);
    EXPECT_FALSE(w->Casilla("ChkIncModelos")->isHidden());
    w->Casilla("ChkIncModelos")->setChecked(true);
    w->Casilla("ChkTodos")->setChecked(false);
    EXPECT_TRUE(w->Casilla("ChkIncModelos")->isHidden());
    EXPECT_FALSE(w->Casilla("ChkIncModelos")->isChecked());
    w->Casilla("ChkCon")->setChecked(true);
    w->TxtEmp1()->setText("1");
    w->TxtEmp2()->setText("1");
    w->Aceptar();
    EXPECT_EQ(usuario.ultimo(), "Las empresa Origen y Destino no pueden ser la misma");
    delete w;
}

TEST_P(VentanasEmpresa, CopyWindowCopiesTheTickedFilesAndTheWholeDatabaseOnlyWithTheKey)
{
    for (int c : {1, 2}) {
        empresa(c, c == 1 ? "UNO" : "DOS");
        db::createDatabase(cs(db::companyDatabase(c)));
        db::Connection e(cs(db::companyDatabase(c)));
        e.execute("CREATE TABLE concecta (Con_cod INTEGER PRIMARY KEY, Con_nom TEXT, Con_esp TEXT)");
        e.execute("CREATE TABLE diario (ejer INTEGER, dia_asien INTEGER, dia_lin INTEGER, dia_cuent TEXT, "
                  "PRIMARY KEY (ejer, dia_asien, dia_lin))");
        e.execute("INSERT INTO concecta VALUES (?, ?, 'N')", {std::int64_t{c * 10}, "CONCEPTO " + std::to_string(c)});
        e.execute("INSERT INTO diario VALUES (2021, 2, 1, ?)", {std::to_string(57000000 + c)});
    }
    auto col = [this](const std::string& sql) { return columna(db::Connection(cs(db::companyDatabase(2))), sql); };
    // The log the copy opens afterwards goes to no viewer here.
    kovra::testing::TempDir vacio;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", vacio.path().c_str(), 1);

    QPointer<FrmCopiaEmp> w = FrmCopiaEmp::Muestra();
    auto pide = [&](const char* casilla) {
        w->TxtEmp1()->setText("1");
        w->TxtEmp2()->setText("2");
        w->Casilla(casilla)->setChecked(true);
        usuario.olvida();
        w->Aceptar();
    };
    // The concepts alone; the window is emptied for the next copy.
    pide("ChkCon");
    EXPECT_EQ(usuario.ultimo(), "Proceso de Copia terminado");
    EXPECT_EQ(col("SELECT Con_nom FROM concecta"), std::vector<std::string>{"CONCEPTO 1"});
    EXPECT_EQ(col("SELECT dia_cuent FROM diario"), std::vector<std::string>{"57000002"});
    EXPECT_TRUE(w->TxtEmp1()->text().isEmpty());
    EXPECT_FALSE(w->Casilla("ChkCon")->isChecked());

    // The whole database asks for the key: cancelling copies nothing, the key copies the journal.
    ComunKovUfe::setClaveConfirmacion("QWERT");
    ModalRunner::expect("MsgFrm", MsgFrm::cancela());
    pide("ChkTodos");
    EXPECT_FALSE(usuario.contiene("Proceso de Copia terminado"));
    EXPECT_EQ(col("SELECT dia_cuent FROM diario"), std::vector<std::string>{"57000002"});
    EXPECT_EQ(w->TxtEmp1()->text(), "1") << "a cancelled copy keeps what was typed";
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("qwert"));
    usuario.olvida();
    w->Aceptar();
    ComunKovUfe::setClaveConfirmacion(QString());
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(usuario.ultimo(), "Proceso de Copia terminado");
    EXPECT_EQ(col("SELECT dia_cuent FROM diario"), std::vector<std::string>{"57000001"});

    // A company that does not exist stops the copy at its field.
    w->TxtEmp1()->setText("1");
    w->TxtEmp2()->setText("77");
    w->Casilla("ChkCon")->setChecked(true);
    usuario.olvida();
    w->Aceptar();
    EXPECT_TRUE(usuario.contiene("La Empresa no Existe"));
    EXPECT_FALSE(usuario.contiene("Proceso de Copia terminado"));
    EXPECT_TRUE(w->TxtEmp2()->text().isEmpty());
    ::setenv("PATH", path.c_str(), 1);
    delete w;
}

KOVRA_MOTORES(VentanasEmpresa);

} // namespace
