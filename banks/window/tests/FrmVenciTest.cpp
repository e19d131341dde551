// The due-date window as the user works it: opened from the journal's menu
// entries, laid out for the portfolio and the mode, the lists reloading the
// grid, adding instalments one after another with Enter, "+" repeating the
// row, modifying and deleting with the confirmation key, the search panel,
// and the function keys of the side panel. With KOVRA_CAPTURAS naming a
// folder, the window is saved there as pictures.
#include "banks/tests/EmpresaVencimientos.h"
#include "banks/window/FrmVenci.h"
#include "banks/window/VentanasVencimientos.h"
#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Zrtool.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdlib>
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

TEST_P(VentanaVencimientos, SearchPanelAndNext)
{
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    f->modelo().estadoLista = Todos;
    f->Cargagrid(2);
    Busqueda b{'I'};
    b.desde = 100;
    b.hasta = 200;
    f->Buscar(b);
    EXPECT_TRUE(f->buscando());
    EXPECT_EQ(f->Gven()->row(), 0);
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Add));
    f->Siguiente();
    EXPECT_EQ(f->Gven()->row(), 1);
    f->Siguiente();
    EXPECT_EQ(f->Gven()->row(), 3);
    usuario->respuestas = {7};
    f->Siguiente();
    EXPECT_EQ(usuario->ultimo(), "No existen más coincidencias\r\n\r\n¿Repetimos la búsqueda desde el principio?");
    EXPECT_FALSE(f->buscando());
    EXPECT_EQ(f->Gven()->row(), 3) << "back on the last match";
    EXPECT_FALSE(f->Zrtool1()->isButtonEnabled(ui::Zrtool::Modify)) << "the toolbar again as the row allows (posted)";
    Busqueda n{'A', 99};
    f->Buscar(n);
    EXPECT_EQ(usuario->ultimo(), "No existen coincidencias");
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
