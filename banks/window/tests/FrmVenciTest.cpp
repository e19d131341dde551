// The due-date window as the user works it: opened from the journal's menu
// entries, laid out for the portfolio and the mode, the lists reloading the
// grid, adding instalments one after another with Enter, "+" repeating the
// row, modifying and deleting with the confirmation key, the search through
// the journal's locate dialog, the centre pick list, the marker file of the
// portfolio pair, and the function keys of the side panel. With KOVRA_CAPTURAS naming a
// folder, the window is saved there as pictures.
#include "banks/tests/EmpresaVencimientos.h"
#include "banks/window/FrmVenci.h"
#include "banks/window/VentanasVencimientos.h"
#include "core/shell/Comandos.h"
#include "core/data/Globales.h"
#include "core/dialogs/FElegir.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/os/Paths.h"
#include "journal/window/FrmSitu.h"
#include "journal/window/Frmdiario.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtNum2.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using namespace vencimientos;
using db::Date;

class VentanaVencimientos : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        usuario = std::make_unique<testing::UsuarioGuionado>();
        claveAntes_ = ComunKovUfe::ClaveConfirmacion();
        ComunKovUfe::setClaveConfirmacion(QStringLiteral("BORRA"));
        InstalaVentanas();
        for (int i = 1; i <= 3; ++i)
            empresa->vencimiento(10, i, "C", 2021,
                                 {{"ven_cta_08", std::string("43000001")}, {"ven_desc", std::string("Fra 10")},
                                  {"ven_impore", 100.0 * i}, {"ven_contra_08", std::string("57200001")},
                                  {"ven_ven", Date::ymd(2021, 3 + i, 10)}, {"ven_cen", std::string("7")}});
        empresa->vencimiento(11, 1, "C", 2021,
                             {{"ven_cta_08", std::string("43000002")}, {"ven_desc", std::string("Alquiler marzo")},
                              {"ven_impore", 150.0}, {"ven_contra_08", std::string("57000001")},
                              {"ven_ven", Date::ymd(2021, 5, 1)}, {"ven_ultimo", std::string("C")}});
    }
    void TearDown() override
    {
        if (FrmVenci* f = FrmVenci::instancia()) delete f;
        QuitaVentanas();
        ComunKovUfe::setClaveConfirmacion(claveAntes_);
        usuario.reset();
        empresa.reset();
    }
    static void captura(QWidget& w, const char* nombre)
    {
        if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) w.grab().save(QString::fromUtf8(carpeta) + "/" + nombre);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    std::unique_ptr<EmpresaVencimientos> empresa;
    std::unique_ptr<testing::UsuarioGuionado> usuario;
    QString claveAntes_;
};

TEST_P(VentanaVencimientos, OpenedFromTheJournalMenu)
{
    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuvenco_Click")));
    FrmVenci* f = FrmVenci::instancia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->etiqueta("Lbltit")->text(), "Mantenimiento de Vencimientos de Cobros");
    EXPECT_EQ(f->Gven()->rowCount(), 3) << "pending rows; the posted one is not listed";
    EXPECT_EQ(f->Gven()->column(2).caption(), "C");
    EXPECT_EQ(empresa->texto("SELECT ven_cen FROM vencim WHERE ven_num = 10 AND ven_plazo = 1"), "007");
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("LblAnot"))->text(), "Anotar Cobros");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("LblEstCaption"))->text(), "A Contabilizado");
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Lblpro"))->text(), "B12345674 - CLIENTE UNO ");
    EXPECT_TRUE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify));
    // The state list reloads: "Contabilizados" lists the posted one, whose row allows no change.
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Contabilizados);
    EXPECT_EQ(f->Gven()->rowCount(), 1);
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("LblEstCaption"))->text(), "A Pendiente");
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Extra2)) << "no range deletion on posted rows";
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Todos);
    f->findChild<QComboBox*>(QStringLiteral("CmdOrdenVenc"))->setCurrentIndex(1);
    EXPECT_EQ(f->Gven()->text(0, 1), "10") << "latest due date first";
    EXPECT_EQ(f->Gven()->text(0, 2), "3");
    // The state shows as a picture; the grid's text (printing) keeps the letter.
    EXPECT_EQ(f->Gven()->text(2, 1), "11");
    EXPECT_FALSE(f->Gven()->picture(2, 13).isNull()) << "the posted row";
    EXPECT_TRUE(f->Gven()->picture(0, 13).isNull()) << "a pending row";
    EXPECT_EQ(f->Gven()->text(2, 13), "C");
    EXPECT_TRUE(f->Gven()->view()->model()->index(2, 13).data().toString().isEmpty());
    captura(*f, "FrmVenci.png");
    // The filter bar narrows the rows by a typed text.
    f->Zrtool1()->click(ui::Zrtool::Filter);
    ASSERT_TRUE(f->Gven()->filterBar());
    f->Gven()->column(5).setFilterText(QStringLiteral("Alq"));
    emit f->Gven()->filterChange();
    EXPECT_EQ(f->Gven()->rowCount(), 1) << usuario->ultimo();
    f->Zrtool1()->click(ui::Zrtool::Filter);
    EXPECT_FALSE(f->Gven()->filterBar());
    EXPECT_EQ(f->Gven()->rowCount(), 4);
    // The same command brings the open window forward: one instance.
    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuvenpa_Click")));
    EXPECT_EQ(FrmVenci::instancia(), f);
    f->Cerrar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmVenci::instancia(), nullptr);
    // Payments in the cash-criterion mode.
    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuPagosCriCaja_Click")));
    f = FrmVenci::instancia();
    EXPECT_EQ(f->etiqueta("Lbltit")->text(), "Mantenimiento de Vencimientos de Pagos en Criterio de Caja");
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->count(), 6);
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("lblMarcar"))->isVisibleTo(f));
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Add));
    EXPECT_FALSE(f->TeclaFuncion(2)) << "F2 runs nothing while Marcar is off";
}

TEST_P(VentanaVencimientos, AddingWithEnterAndPlus)
{
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    f->Nuevo();
    ASSERT_TRUE(f->editando());
    EXPECT_EQ(f->campo("Tnum")->text(), "12");
    EXPECT_EQ(f->campo("Teje")->text(), "2021");
    // Enter on an empty instalment keeps the focus there with its message.
    f->campo("Tpla")->setFocus();
    enter(f->campo("Tpla"));
    EXPECT_EQ(usuario->ultimo(), "Debe introducir el número de Plazo");
    // An instalment that exists is refused.
    f->campo("Tnum")->setText(QStringLiteral("10"));
    f->campo("Tpla")->setText(QStringLiteral("2"));
    enter(f->campo("Tpla"));
    EXPECT_EQ(usuario->ultimo(), "IMPOSIBLE AÑADIR. Ya existe \r\n\r\nVencimiento Nº: 10 y Plazo: 2");
    f->campo("Tnum")->setText(QStringLiteral("12"));
    f->campo("Tpla")->setText(QStringLiteral("1"));
    // "+" repeats the last row of the list (pending ones, by number).
    f->campo("Tcta")->setText(QStringLiteral("+"));
    enter(f->campo("Tcta"));
    EXPECT_EQ(f->campo("Tcta")->text(), "43000001");
    EXPECT_EQ(f->campo("TDes")->text(), "Fra 10");
    f->campo("TDes")->setText(QStringLiteral("Alquiler marzo"));
    f->campo("Tven")->setText(QStringLiteral("15/09/2021"));
    enter(f->campo("Tven"));
    EXPECT_EQ(empresa->texto("SELECT ven_desc FROM vencim WHERE ven_num = 12"), "Alquiler marzo");
    EXPECT_TRUE(f->editando()) << "the panel stays open for the next one";
    EXPECT_EQ(f->campo("Tnum")->text(), "13");
    EXPECT_EQ(f->campo("Tven")->text(), "15/09/2021") << "the due date of the last row";
    EXPECT_EQ(f->campo("Tcta")->text(), "");
    captura(*f, "FrmVenciEdicion.png");
    f->Cerrar();
    EXPECT_FALSE(f->editando());
}

TEST_P(VentanaVencimientos, ModifyThenDeleteWithTheKey)
{
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    QTest::keyClick(f->Gven()->view(), Qt::Key_Return);
    ASSERT_TRUE(f->editando());
    EXPECT_TRUE(f->campo("Tnum")->isReadOnly());
    f->campo("TDes")->setText(QStringLiteral("Cambiada"));
    QTest::keyRelease(f, Qt::Key_PageDown);
    EXPECT_FALSE(f->editando());
    EXPECT_EQ(empresa->texto("SELECT ven_desc FROM vencim WHERE ven_num = 10 AND ven_plazo = 1"), "Cambiada");

    // Delete: the question, two wrong keys and the right one.
    usuario->respuestas = {6};
    usuario->entradas = {std::string("x"), std::string("y"), std::string("borra")};
    QTest::keyClick(f->Gven()->view(), Qt::Key_Delete);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 10"), 2);
    EXPECT_EQ(f->Gven()->rowCount(), 2);
    // Three wrong keys: one message, nothing deleted, the program goes on.
    usuario->respuestas = {6};
    usuario->entradas = {std::string("a"), std::string("b"), std::string("c")};
    f->Borrar();
    EXPECT_EQ(usuario->ultimo(), "Clave de borrado incorrecta. No se borra el vencimiento.");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 10"), 2);
}

// "Buscar" asks the journal's locate dialog for due dates and searches the
// loaded rows with its answer.
TEST_P(VentanaVencimientos, SearchThroughTheLocateDialog)
{
    journal::InstalaVentanaDiario(); // registers "FrmSitu"
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    f->modelo().estadoLista = Todos;
    f->Cargagrid(2); // 10.1 100, 10.2 200, 10.3 300, 11.1 150 (posted)
    const auto situar = [&](std::function<void(journal::FrmSitu&)> teclea) {
        ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [teclea](QDialog& v) {
            auto& s = static_cast<journal::FrmSitu&>(v);
            EXPECT_EQ(s.windowTitle(), "Situarse en Vencimientos");
            EXPECT_EQ(s.Tree->topLevelItemCount(), 4) << "Fecha, Numero, Importe, Concepto";
            teclea(s);
        });
    };
    // An amount range, 100 to 200 both included: the first match and "Siguiente".
    situar([](journal::FrmSitu& s) {
        captura(s, "FrmSituVencimientos.png");
        s.MuestraTipo(3);
        s.Txtimp1->setValue(100);
        s.Txtimp2->setValue(200);
        s.Buscar();
    });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    EXPECT_TRUE(f->buscando());
    EXPECT_EQ(f->Gven()->row(), 0);
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Add)) << "only close while searching";
    captura(*f, "FrmVenciBusqueda.png");
    f->findChild<QPushButton*>(QStringLiteral("Cmdsig"))->click();
    EXPECT_EQ(f->Gven()->row(), 1);
    f->Siguiente();
    EXPECT_EQ(f->Gven()->row(), 3) << "300 skipped";
    usuario->respuestas = {7};
    f->Siguiente();
    EXPECT_EQ(usuario->ultimo(), "No existen más coincidencias\r\n\r\n¿Repetimos la búsqueda desde el principio?");
    EXPECT_FALSE(f->buscando());
    EXPECT_EQ(f->Gven()->row(), 3) << "back on the last match";
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify)) << "the toolbar again as the row allows (posted)";

    // One typed amount searches exactly that amount; Yes starts again from the top.
    f->Gven()->setRow(0);
    situar([](journal::FrmSitu& s) {
        s.MuestraTipo(3);
        s.Txtimp1->setValue(150);
        QTest::keyClick(s.Txtimp1, Qt::Key_Return); // the upper amount takes it
        s.Buscar();
    });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_EQ(f->Gven()->row(), 3);
    usuario->respuestas = {6};
    f->Siguiente();
    EXPECT_EQ(f->Gven()->row(), 3) << "the only match, found again from the start";
    EXPECT_TRUE(f->buscando());
    f->findChild<QPushButton*>(QStringLiteral("Cmdeste"))->click();
    EXPECT_FALSE(f->buscando());

    // A text anywhere in the description, case ignored; Ctrl+P in the grid asks too.
    f->Gven()->setRow(0);
    situar([](journal::FrmSitu& s) {
        QTest::keyClick(&s, Qt::Key_C, Qt::AltModifier);
        s.Txtdes->setText(QStringLiteral("alq"));
        QTest::keyClick(s.Txtdes, Qt::Key_Return);
    });
    QTest::keyClick(f->Gven()->view(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(f->Gven()->row(), 3);
    f->Cerrar();
    EXPECT_FALSE(f->buscando());

    // A due date: only the row due that day (10.2, 10/05/2021; 11.1 falls on the 1st).
    situar([](journal::FrmSitu& s) {
        QTest::keyClick(&s, Qt::Key_F, Qt::AltModifier);
        s.Txtfec->setValue(Date::ymd(2021, 5, 10));
        s.Buscar();
    });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_EQ(f->Gven()->row(), 1);
    f->Cerrar();

    // A number moves the grid and shows no search panel; one that is not listed says so.
    situar([](journal::FrmSitu& s) {
        QTest::keyClick(&s, Qt::Key_N, Qt::AltModifier);
        s.Txtasien->setText(QStringLiteral("11"));
        s.Buscar();
    });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_EQ(f->Gven()->row(), 3);
    EXPECT_FALSE(f->buscando());
    usuario->olvida();
    situar([](journal::FrmSitu& s) {
        s.MuestraTipo(2);
        s.Txtasien->setText(QStringLiteral("99"));
        s.Buscar();
    });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_EQ(usuario->ultimo(), "No existen coincidencias");
    EXPECT_EQ(f->Gven()->row(), 0) << "left on the first row";

    // Closing the dialog searches nothing.
    f->Gven()->setRow(2);
    usuario->olvida();
    situar([](journal::FrmSitu& s) { QTest::keyClick(&s, Qt::Key_Escape); });
    f->Zrtool1()->click(ui::Zrtool::Extra3);
    EXPECT_EQ(f->Gven()->row(), 2);
    EXPECT_TRUE(usuario->mensajes.empty());
    EXPECT_FALSE(f->buscando());
}

// The centre field of the edit panel goes through the centre pick list.
TEST_P(VentanaVencimientos, CentrePickListInTheEditPanel)
{
    CentrosHabilitados = true;
    empresa->conexion().execute("INSERT INTO Centros (Cen_Cod, Cen_Des) VALUES ('005', 'Tienda'), ('234', 'Almacén')");
    const auto elige = [](std::vector<std::string> esperadas, int fila) {
        ui::ModalRunner::expect(QStringLiteral("FElegir"), [=](QDialog& d) {
            auto& e = static_cast<FElegir&>(d);
            std::vector<std::string> filas;
            for (int i = 0; i < e.grid().rowCount(); ++i)
                filas.push_back(db::toText(e.grid().value(i, 0)) + "|" + db::toText(e.grid().value(i, 1)));
            EXPECT_EQ(filas, esperadas);
            if (fila < 0) {
                ui::ModalRunner::click(d, QStringLiteral("Cmdcerrar"));
                return;
            }
            e.grid().setRow(fila);
            ui::ModalRunner::click(d, QStringLiteral("Cmdcopiar"));
        });
    };
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    EXPECT_TRUE(f->Gven()->column(7).visible());
    f->Nuevo();
    QLineEdit* cen = f->campo("Txtcen");
    EXPECT_TRUE(cen->isVisibleTo(f->findChild<QGroupBox*>(QStringLiteral("FraDat"))));
    EXPECT_EQ(cen->text(), "") << "no centre proposed when the company works with centres";
    struct Caso {
        const char* tecleado;
        std::vector<std::string> lista; // empty: no list
        int fila;
        const char* queda;
    } casos[] = {
        {"5", {}, 0, "005"},                                      // a number is a code, padded
        {"", {"005|Tienda", "234|Almacén"}, 1, "234"},            // nothing: every centre
        {"0", {"005|Tienda", "234|Almacén"}, 0, "005"},
        {"alm", {"234|Almacén"}, 0, "234"},                       // the centres whose name begins so
        {"", {"005|Tienda", "234|Almacén"}, -1, ""},              // left without a choice
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        if (!c.lista.empty()) elige(c.lista, c.fila);
        cen->setText(QString::fromUtf8(c.tecleado));
        cen->setFocus();
        enter(cen);
        EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
        EXPECT_EQ(cen->text(), c.queda);
    }
    // The whole panel saved: the chosen centre is stored.
    f->campo("Tpla")->setText(QStringLiteral("1"));
    f->campo("Tcta")->setText(QStringLiteral("43000002"));
    f->campo("TDes")->setText(QStringLiteral("Con centro"));
    f->campo("Timp")->setText(QStringLiteral("25,00"));
    f->campo("Tcontra")->setText(QStringLiteral("57200001"));
    f->campo("Tven")->setText(QStringLiteral("01/10/2021"));
    elige({"005|Tienda", "234|Almacén"}, 1); // an empty centre opens the list on saving too
    EXPECT_TRUE(f->Grabar());
    EXPECT_EQ(empresa->texto("SELECT ven_cen FROM vencim WHERE ven_desc = 'Con centro'"), "234");
    captura(*f, "FrmVenciCentro.png");
}

// The Cobros/Pagos pair shows only with the marker file "dir.kov" in the program folder.
TEST_P(VentanaVencimientos, MarkerFileShowsThePortfolioPair)
{
    testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    CarpetaPrograma = "C:\\zudivir\\DAVAV";
    empresa->vencimiento(30, 1, "P", 2021,
                         {{"ven_cta_08", std::string("40000001")}, {"ven_desc", std::string("Compra")},
                          {"ven_impore", 80.0}, {"ven_contra_08", std::string("57200001")},
                          {"ven_ven", Date::ymd(2021, 7, 1)}});
    const auto par = [](FrmVenci* f) {
        return std::string(f->findChild<QRadioButton*>(QStringLiteral("OptCobPag_0"))->isVisibleTo(f) ? "C" : "-") +
               (f->findChild<QRadioButton*>(QStringLiteral("OptCobPag_1"))->isVisibleTo(f) ? "P" : "-");
    };
    const auto cierra = [](FrmVenci* f) {
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    EXPECT_EQ(par(f), "--") << "no marker file";
    cierra(f);

    const std::filesystem::path marcador = os::resolvePath(CarpetaPrograma + "\\dir.kov");
    std::filesystem::create_directories(marcador.parent_path());
    std::ofstream(marcador).put('\n');
    f = FrmVenci::Muestra(Abridor::Cobros);
    EXPECT_EQ(par(f), "CP");
    auto* pagos = f->findChild<QRadioButton*>(QStringLiteral("OptCobPag_1"));
    EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("OptCobPag_0"))->isChecked());
    EXPECT_EQ(f->Gven()->rowCount(), 3);
    // "Pagos" lays the window out for payments and reloads.
    pagos->click();
    EXPECT_TRUE(pagos->isChecked());
    EXPECT_EQ(f->Cob_pag(), "P");
    EXPECT_EQ(f->etiqueta("Lbltit")->text(), "Mantenimiento de Vencimientos de Pagos");
    EXPECT_EQ(f->Gven()->column(2).caption(), "P");
    EXPECT_EQ(f->Gven()->column(9).caption(), "Cta. Pago");
    EXPECT_FALSE(f->Gven()->column(6).visible()) << "no remittance column for payments";
    ASSERT_EQ(f->Gven()->rowCount(), 1);
    EXPECT_EQ(f->Gven()->text(0, 1), "30");
    captura(*f, "FrmVenciPagos.png");
    cierra(f);
}

TEST_P(VentanaVencimientos, OneInvoiceSetInTheCashMode)
{
    for (int i = 1; i <= 2; ++i)
        empresa->vencimiento(57, i, "C", 2021,
                             {{"ven_cta_08", std::string("43000001")}, {"ven_desc", std::string("Fra 57")},
                              {"ven_impore", 60.5}, {"ven_contra_08", std::string("57200001")},
                              {"ven_ven", Date::ymd(2021, 6, i)}, {"Ven_CriCP", std::string("Z")},
                              {"Ven_TipoCobro", std::string(i == 1 ? "T" : "")},
                              {"Ven_MedioCobro", std::string("CHQ 7")}, {"Ven_FecMax", Date::ymd(2022, 12, 31)},
                              {"Ven_FecCobro", Date::ymd(2021, 6, 3)}, {"ven_ultimo", std::string(i == 1 ? "C" : "")},
                              {"Ven_FecControl", i == 1 ? db::Value(Date::ymd(2021, 7, 20)) : db::Value{}}});
    FrmVenci* f = FrmVenci::Muestra(Abridor::FacturaVentas, 57);
    auto* verTodos = f->findChild<QPushButton*>(QStringLiteral("cmdVerTodos"));
    EXPECT_TRUE(verTodos->isVisibleTo(f));
    EXPECT_EQ(verTodos->text(), "Mostrar Todos los Vencimientos");
    ASSERT_EQ(f->Gven()->rowCount(), 2) << "the set, whatever the state list says";
    EXPECT_EQ(f->Gven()->text(0, 13), "X") << "posted with a control date";
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify));
    EXPECT_TRUE(f->findChild<QLabel*>(QStringLiteral("lblCriCP"))->isVisibleTo(f));
    EXPECT_TRUE(f->findChild<QGroupBox*>(QStringLiteral("fraCriCP"))->isVisibleTo(f));
    EXPECT_EQ(f->campo("txtTipoCobro")->text(), "Cheque");
    EXPECT_EQ(f->etiqueta("lblMedio")->text(), "Núm. Cheque:");
    EXPECT_EQ(f->campo("txtFecCob")->text(), "03/06/21");
    captura(*f, "FrmVenciCaja.png");
    // The second row: pending, editable; no collection kind, no frame.
    f->Gven()->setRow(1);
    EXPECT_TRUE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify));
    EXPECT_FALSE(f->findChild<QGroupBox*>(QStringLiteral("fraCriCP"))->isVisibleTo(f));
    // Swapping the date columns twice restores the due-date column.
    const int ancho = f->Gven()->column(10).width();
    f->PulsaFecLiq();
    EXPECT_FALSE(f->Gven()->column(10).visible());
    EXPECT_TRUE(f->Gven()->column(11).visible());
    EXPECT_TRUE(f->campo("TFecLiq")->isVisibleTo(f->findChild<QGroupBox*>(QStringLiteral("FraDat"))));
    f->PulsaFecLiq();
    EXPECT_TRUE(f->Gven()->column(10).visible());
    EXPECT_EQ(f->Gven()->column(10).width(), ancho);
    // Every due date of the portfolio under the state list.
    verTodos->click();
    EXPECT_EQ(verTodos->text(), "Filtrar los Vencimientos");
    EXPECT_EQ(f->Gven()->rowCount(), 1) << "pending cash-criterion collections";
}
TEST_P(VentanaVencimientos, SpaceMarksF5PostsAndTheStateGoesBack)
{
    InicioEjercicio = Date::ymd(2021, 1, 1);
    FinEjercicio = Date::ymd(2021, 12, 31);
    EjercicioPartido = false;
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    QTest::keyClick(f->Gven()->view(), Qt::Key_Space);
    EXPECT_EQ(empresa->texto("SELECT ven_marca FROM vencim WHERE ven_num = 10 AND ven_plazo = 1"), "S");
    // One entry per invoice, confirmed.
    usuario->respuestas = {6, 6};
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE Dia_NumVen = 10 AND Dia_PlazoVen = 1"), 2);
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 10 AND ven_plazo = 1"), "C");
    EXPECT_EQ(f->Gven()->rowCount(), 2) << "the posted row leaves the pending list";
    // F5 with nothing marked.
    usuario->olvida();
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_TRUE(usuario->contiene("No existen apuntes Marcados."));
    // "Apunte Actual" on a pending row, confirmed.
    usuario->respuestas = {6};
    QTest::keyClick(f, Qt::Key_F6);
    EXPECT_TRUE(usuario->contiene("Cambiamos el estado a Contabilizado"));
    EXPECT_EQ(f->Gven()->rowCount(), 1);
}

KOVRA_MOTORES(VentanaVencimientos);

} // namespace
} // namespace kovra::pruebas
