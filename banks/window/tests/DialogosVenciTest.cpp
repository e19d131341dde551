// The due-date window's dialogs as the user drives them: marking, unmarking
// and changing the state by range, the new date and account of the marked
// instalments, the deletion by range, the return of a collected
// cash-criterion instalment from the grid's returns menu, and the
// on-account command after a collection confirmed in the cash-criterion
// mode (its two dialogs belong to the collections subsystem and are played
// by openers registered by name). With KOVRA_CAPTURAS naming a folder, each
// dialog is saved there as a picture.
#include "banks/tests/EmpresaVencimientos.h"
#include "banks/window/FrmBorVen.h"
#include "banks/window/FrmVenMar.h"
#include "banks/window/FrmVenVen.h"
#include "banks/window/FrmVenci.h"
#include "banks/window/VentanasVencimientos.h"
#include "banks/window/frmVenDev.h"
#include "core/data/AperturaVentanas.h"
#include "core/dialogs/MsgFrm.h"
#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "testing/Motores.h"
#include "testing/UsuarioGuionado.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>

#include <cstdlib>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using namespace vencimientos;
using db::Date;
using ui::ModalRunner;

template <class T> T* abierta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

void descarga() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DialogosVencimientos : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        usuario = std::make_unique<testing::UsuarioGuionado>();
        claveAntes_ = ComunKovUfe::ClaveConfirmacion();
        ComunKovUfe::setClaveConfirmacion(QStringLiteral("BORRA"));
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        EjercicioPartido = false;
        InstalaVentanas();
        // Set 10: three pending collections on the bank, centre 7; set 11 posted.
        for (int i = 1; i <= 3; ++i)
            plazo(10, i, "C", 2021, 100.0 * i, "57200001", Date::ymd(2021, 3 + i, 10), {{"ven_cen", std::string("7")}});
        plazo(11, 1, "C", 2021, 150, "57000001", Date::ymd(2021, 5, 1), {{"ven_ultimo", std::string("C")}});
        // A credit note, another collection account, a blank one and a payment.
        plazo(12, 1, "C", 2021, -50, "57200001", Date::ymd(2021, 7, 1));
        plazo(13, 1, "C", 2021, 80, "57000001", Date::ymd(2021, 7, 2));
        plazo(14, 1, "C", 2021, 90, "  ", Date::ymd(2021, 7, 3));
        plazo(10, 1, "P", 2021, 70, "57200001", Date::ymd(2021, 4, 10));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmVenMar*>(w) || qobject_cast<FrmVenVen*>(w) || qobject_cast<FrmBorVen*>(w)) delete w;
        if (FrmVenci* f = FrmVenci::instancia()) delete f;
        for (const char* v : {"frmDatCP", "frmPagCta"}) Ventanas::Quita(v);
        QuitaVentanas();
        ComunKovUfe::setClaveConfirmacion(claveAntes_);
        ModalRunner::resetScripts();
        usuario.reset();
        empresa.reset();
    }
    void plazo(std::int64_t num, std::int64_t pla, const std::string& carte, std::int64_t eje, double importe,
               const std::string& contra, const Date& ven, std::map<std::string, db::Value> mas = {}) const
    {
        mas["ven_cta_08"] = std::string(carte == "C" ? "43000001" : "40000001");
        mas["ven_desc"] = "Fra " + std::to_string(num);
        mas["ven_impore"] = importe;
        mas["ven_contra_08"] = contra;
        mas["ven_ven"] = ven;
        empresa->vencimiento(num, pla, carte, eje, mas);
    }
    // "num/plazo" of the collections that meet a condition, in key order.
    std::string cuales(const std::string& condicion) const
    {
        std::string r;
        db::RowSet rs = empresa->conexion().query("SELECT ven_num, ven_plazo, ven_eje FROM vencim WHERE ven_carte = 'C' "
                                                  "AND " +
                                                  condicion + " ORDER BY ven_num, ven_plazo, ven_eje");
        for (; !rs.eof(); rs.moveNext())
            r += (r.empty() ? "" : " ") + std::to_string(rs.integer("ven_num")) + "/" +
                 std::to_string(rs.integer("ven_plazo"));
        return r;
    }
    static void captura(QWidget& w, const char* nombre)
    {
        if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) w.grab().save(QString::fromUtf8(carpeta) + "/" + nombre);
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    static QPushButton* lado(FrmVenci* f, const char* n) { return f->findChild<QPushButton*>(QString::fromLatin1(n)); }
    std::unique_ptr<EmpresaVencimientos> empresa;
    std::unique_ptr<testing::UsuarioGuionado> usuario;
    QString claveAntes_;
};

TEST_P(DialogosVencimientos, MarkingUnmarkingAndStateByRange)
{
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    QTest::keyClick(f, Qt::Key_F2);
    QPointer<FrmVenMar> m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), "Marcar Apuntes por fechas");
    EXPECT_EQ(m->LblCabe()->text(), m->windowTitle());
    EXPECT_FALSE(f->isEnabled()) << "the due-date window waits under its dialog";
    EXPECT_EQ(m->Txtfec(0)->text(), "01/01/2021");
    EXPECT_EQ(m->Txtfec(1)->text(), "31/12/2021");
    EXPECT_EQ(m->findChild<QLabel*>(QStringLiteral("lblTcontra"))->text(), "Cta Cobro..........");
    EXPECT_FALSE(m->TxtCenI()->isVisibleTo(m)) << "no centres in this company";
    EXPECT_EQ(m->Zrtool1()->button(ui::Zrtool::Extra1)->text(), "Aceptar");
    // Every account: zero and negative amounts and blank collection accounts stay out.
    captura(*m, "FrmVenMar.png");
    enter(m->Tcontra());
    descarga();
    EXPECT_FALSE(m) << "Enter on the account runs the change when there are no centres";
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(cuales("ven_marca = 'S'"), "10/1 10/2 10/3 13/1");
    EXPECT_EQ(empresa->texto("SELECT COALESCE(ven_marca, '') FROM vencim WHERE ven_carte = 'P'"), "");
    EXPECT_EQ(f->campo("Txttot")->text(), "680,00") << "the grid reloaded with its marked total";

    // Unmarking: an empty date stops it at that field; then numbers and one account.
    QTest::keyClick(f, Qt::Key_F4);
    m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), "Desmarcar Apuntes por fechas");
    m->Txtfec(0)->clear();
    m->Aceptar();
    EXPECT_EQ(usuario->ultimo(), "Fecha inicial incompleta");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->focusWidget(), m->Txtfec(0));
    m->Txtfec(0)->setText(QStringLiteral("01/01/2021"));
    m->TxtNumIni()->setValue(10);
    m->TxtNumFin()->setValue(13);
    m->Tcontra()->setText(QStringLiteral("57200001"));
    m->Aceptar();
    descarga();
    EXPECT_FALSE(m);
    EXPECT_EQ(cuales("ven_marca = 'S'"), "13/1");

    // A credit note is marked once negatives are included.
    QTest::keyClick(f, Qt::Key_F2);
    m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    m->ChkNegativos()->setValue(1);
    m->TxtNumIni()->setValue(12);
    m->TxtNumFin()->setValue(12);
    m->Aceptar();
    descarga();
    EXPECT_EQ(cuales("ven_marca = 'S'"), "12/1 13/1");

    // "Rangos" of the state block on a pending row: to posted, after the question.
    ASSERT_EQ(f->findChild<QLabel*>(QStringLiteral("LblEstCaption"))->text(), "A Contabilizado");
    lado(f, "lblRangos")->click();
    m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), "Cambiar Estado de Vtos a contabilizados");
    m->TxtNumIni()->setValue(10);
    m->TxtNumFin()->setValue(13);
    usuario->respuestas = {7};
    m->Aceptar();
    EXPECT_EQ(usuario->ultimo(), "Cambiamos el estado a Contabilizado");
    ASSERT_TRUE(m) << "a No keeps the dialog";
    EXPECT_EQ(cuales("ven_ultimo = 'C'"), "11/1");
    usuario->respuestas = {6};
    m->Aceptar();
    descarga();
    EXPECT_EQ(cuales("ven_ultimo = 'C'"), "10/1 10/2 10/3 11/1 13/1");
    EXPECT_EQ(cuales("ven_marca = 'S'"), "12/1") << "a state change clears the mark";

    // On a posted row the range goes back to pending.
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Contabilizados);
    ASSERT_EQ(f->findChild<QLabel*>(QStringLiteral("LblEstCaption"))->text(), "A Pendiente");
    lado(f, "lblRangos")->click();
    m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), "Cambiar Estado de Vtos a pendientes");
    m->TxtNumIni()->setValue(10);
    m->TxtNumFin()->setValue(10);
    usuario->respuestas = {6};
    m->Aceptar();
    descarga();
    EXPECT_EQ(cuales("ven_ultimo = 'C'"), "11/1 13/1");
    EXPECT_EQ(f->Gven()->rowCount(), 2);

    // Esc closes without a change.
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Pendientes);
    QTest::keyClick(f, Qt::Key_F2);
    m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    QTest::keyClick(m, Qt::Key_Escape);
    descarga();
    EXPECT_FALSE(m);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(cuales("ven_marca = 'S'"), "12/1");
}

TEST_P(DialogosVencimientos, MarkingByCentres)
{
    CentrosHabilitados = true;
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    QTest::keyClick(f, Qt::Key_F2);
    QPointer<FrmVenMar> m = abierta<FrmVenMar>();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), "Marcar Apuntes por fechas y centros");
    EXPECT_TRUE(m->TxtCenI()->isVisibleTo(m));
    EXPECT_EQ(m->TxtCenI()->text(), "001");
    EXPECT_EQ(m->TxtCenF()->text(), "999");
    enter(m->Tcontra());
    ASSERT_TRUE(m) << "with centres Enter on the account goes on to the centres";
    EXPECT_EQ(m->focusWidget(), m->TxtCenI());
    m->TxtCenI()->setText(QStringLiteral("7"));
    enter(m->TxtCenI());
    EXPECT_EQ(m->TxtCenI()->text(), "007");
    m->TxtCenF()->setText(QStringLiteral("7"));
    captura(*m, "FrmVenMarCentros.png");
    enter(m->TxtCenF());
    descarga();
    EXPECT_FALSE(m);
    EXPECT_EQ(cuales("ven_marca = 'S'"), "10/1 10/2 10/3");
}

TEST_P(DialogosVencimientos, DateAndAccountOfTheMarkedOnes)
{
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_TRUE(usuario->contiene("No existen apuntes Marcados."));
    EXPECT_EQ(abierta<FrmVenVen>(), nullptr);
    // Marked: set 10, the posted 11, a returned one of the year before, a cash-criterion one.
    plazo(9, 1, "C", 2020, 40, "57200001", Date::ymd(2020, 11, 5), {{"ven_ultimo", std::string("D")}});
    plazo(15, 1, "C", 2021, 60, "57200001", Date::ymd(2021, 8, 1), {{"Ven_CriCP", std::string("Z")}});
    empresa->conexion().execute("UPDATE vencim SET ven_marca = 'S' WHERE ven_num IN (9, 10, 11, 15)");
    f->Cargagrid(1);
    QTest::keyClick(f, Qt::Key_F7);
    QPointer<FrmVenVen> v = abierta<FrmVenVen>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Modificar Apuntes Marcados");
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(v->ChkFecha()->value(), 1);
    EXPECT_EQ(v->ChkCta()->value(), 1);
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(v->Txtfec()->value(), Date::ymd(hoy.year(), hoy.month(), hoy.day()));
    // The boxes switch their fields and, both clear, the save command.
    v->ChkFecha()->setValue(0);
    EXPECT_FALSE(v->Txtfec()->isEnabled());
    v->ChkCta()->setValue(0);
    EXPECT_FALSE(v->Zrtool1()->isButtonEnabled(ui::Zrtool::Save));
    v->ChkCta()->setValue(1);
    EXPECT_TRUE(v->Zrtool1()->isButtonEnabled(ui::Zrtool::Save));
    v->TxtContra()->setText(QStringLiteral("57000001"));
    captura(*v, "FrmVenVen.png");
    v->Zrtool1()->click(ui::Zrtool::Save);
    descarga();
    EXPECT_FALSE(v);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(cuales("ven_contra_08 = '57000001'"), "9/1 10/1 10/2 10/3 11/1 13/1")
        << "every year and state but posted, the ordinary mode only";
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_carte = 'C' AND ven_num = 10 AND ven_plazo = 1 AND ven_ven = ?",
                              {Date::ymd(2021, 4, 10)}),
              1)
        << "dates kept";

    // The date alone; an empty date is refused with the focus on it.
    QTest::keyClick(f, Qt::Key_F7);
    v = abierta<FrmVenVen>();
    ASSERT_TRUE(v);
    v->ChkCta()->setValue(0);
    v->Txtfec()->clear();
    v->Grabar();
    EXPECT_EQ(usuario->ultimo(), "Debe cubrir una fecha de vencimiento correcta.");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->focusWidget(), v->Txtfec());
    v->Txtfec()->setText(QStringLiteral("15/09/2021"));
    v->Grabar();
    descarga();
    EXPECT_FALSE(v);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_ven = ?", {Date::ymd(2021, 9, 15)}), 4);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 15 AND ven_contra_08 = '57200001'"), 1);
}

TEST_P(DialogosVencimientos, DeletionByNumbersDatesAndMarks)
{
    // The journal lines of sets 10 and 13 (the invoice entries) and a pending set 10 of 2020.
    plazo(10, 1, "C", 2020, 30, "57200001", Date::ymd(2020, 12, 1));
    for (const auto& [asiento, fecha, set] : {std::tuple{5, Date::ymd(2021, 3, 1), 10},
                                              std::tuple{6, Date::ymd(2021, 6, 20), 13}})
        empresa->conexion().execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_ven, "
                                    "dia_TipoVen) VALUES (2021, ?, 1, ?, '43000001', ?, 'C')",
                                    {std::int64_t{asiento}, fecha, std::int64_t{set}});
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    ASSERT_TRUE(f->Zrtool1()->click(ui::Zrtool::Extra2));
    QPointer<FrmBorVen> b = abierta<FrmBorVen>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LblCabe()->text(), "Borrado de Vencimientos Pendientes");
    EXPECT_FALSE(b->FraCentros()->isVisibleTo(b));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(b->Optorden(i)->isChecked());
    b->Optorden(1)->click();
    EXPECT_FALSE(b->Txtfec(0)->isEnabled());
    EXPECT_TRUE(b->Txtfec(0)->text().isEmpty());
    EXPECT_TRUE(b->Txtapu(0)->isEnabled());
    b->Txtapu(0)->setValue(10);
    b->Txtapu(1)->setValue(11);
    captura(*b, "FrmBorVen.png");
    // No, then a cancelled key: nothing goes and the window stays.
    usuario->respuestas = {7};
    enter(b->Txtapu(1));
    EXPECT_TRUE(usuario->contiene("¿ Esta seguro de borrar el rango de vencimientos especificado ?"));
    usuario->respuestas = {6};
    ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::cancela());
    b->Borrar();
    ASSERT_TRUE(b);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 10"), 5);
    // The key: the unposted instalments of sets 10 and 11 of every year go, collections only.
    usuario->respuestas = {6};
    ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("borra")));
    b->Borrar();
    descarga();
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(usuario->ultimo(), "Borrado de vencimientos realizado");
    EXPECT_FALSE(b);
    EXPECT_EQ(cuales("1 = 1"), "11/1 12/1 13/1 14/1") << "the posted one stays";
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_carte = 'P'"), 1);
    EXPECT_EQ(empresa->numero("SELECT dia_ven FROM diario WHERE dia_asien = 5"), 0);
    EXPECT_EQ(empresa->numero("SELECT dia_ven FROM diario WHERE dia_asien = 6"), 13);
    EXPECT_EQ(f->Gven()->rowCount(), 3) << "the grid reloaded";

    // By dates, on the marked list: only marked ones in the range; the journal by its dates.
    empresa->conexion().execute("UPDATE vencim SET ven_marca = 'S' WHERE ven_num IN (12, 13)");
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Marcados);
    ASSERT_TRUE(f->Zrtool1()->click(ui::Zrtool::Extra2));
    b = abierta<FrmBorVen>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->LblCabe()->text(), "Borrado de Vencimientos Marcados");
    b->Optorden(0)->click();
    EXPECT_EQ(b->Txtfec(0)->text(), "01/01/2021");
    EXPECT_EQ(b->Txtfec(1)->text(), "31/12/2021");
    b->Txtfec(0)->setText(QStringLiteral("02/07/2021"));
    b->Txtfec(1)->setText(QStringLiteral("03/07/2021"));
    usuario->respuestas = {6};
    ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("BORRA")));
    enter(b->Txtfec(1));
    descarga();
    EXPECT_FALSE(b);
    EXPECT_EQ(cuales("1 = 1"), "11/1 12/1 14/1") << "13/1 marked in range; 14/1 in range unmarked";
    EXPECT_EQ(empresa->numero("SELECT dia_ven FROM diario WHERE dia_asien = 6"), 13) << "its line is dated outside";

    // No option chosen: the marked ones, as "Por Marcados".
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Pendientes);
    ASSERT_TRUE(f->Zrtool1()->click(ui::Zrtool::Extra2));
    b = abierta<FrmBorVen>();
    ASSERT_TRUE(b);
    usuario->respuestas = {6};
    ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("BORRA")));
    b->Zrtool1()->click(ui::Zrtool::Delete);
    descarga();
    EXPECT_EQ(cuales("1 = 1"), "11/1 14/1");
}

TEST_P(DialogosVencimientos, DeletionChecksTheCentres)
{
    CentrosHabilitados = true;
    FrmVenci* f = FrmVenci::Muestra(Abridor::Cobros);
    ASSERT_TRUE(f->Zrtool1()->click(ui::Zrtool::Extra2));
    QPointer<FrmBorVen> b = abierta<FrmBorVen>();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->FraCentros()->isVisibleTo(b));
    b->Optorden(2)->click();
    EXPECT_FALSE(b->TxtCenI()->isEnabled()) << "by marks the centres are not asked";
    EXPECT_EQ(b->Txtapu(1)->value(), 999999);
    b->Optorden(1)->click();
    b->Txtapu(0)->setValue(10);
    b->Txtapu(1)->setValue(14);
    b->TxtCenI()->setText(QStringLiteral("9"));
    b->TxtCenF()->setText(QStringLiteral("5"));
    QString mensaje;
    ModalRunner::expect(QStringLiteral("MsgFrm"), [&mensaje](QDialog& d) {
        for (QLabel* l : d.findChildren<QLabel*>()) mensaje += l->text();
        MsgFrm::pulsa(1)(d);
    });
    b->Borrar();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Centro Final inferior a Centro Inicial"))) << mensaje.toStdString();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->focusWidget(), b->TxtCenI());
    EXPECT_EQ(b->TxtCenI()->text(), "009");
    // Centre 7 only: set 10; Enter in the final centre runs the deletion.
    b->TxtCenI()->setText(QStringLiteral("7"));
    enter(b->TxtCenI());
    b->TxtCenF()->setText(QStringLiteral("7"));
    usuario->respuestas = {6};
    ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("BORRA")));
    enter(b->TxtCenF());
    descarga();
    EXPECT_FALSE(b);
    EXPECT_EQ(cuales("1 = 1"), "11/1 12/1 13/1 14/1");
}

TEST_P(DialogosVencimientos, ReturnFromTheGridMenu)
{
    plazo(57, 1, "C", 2021, 121, "57200001", Date::ymd(2021, 6, 1),
          {{"Ven_CriCP", std::string("Z")}, {"ven_ultimo", std::string("C")}, {"Ven_FecMax", Date::ymd(2021, 6, 30)},
           {"Ven_FecControl", Date::ymd(2021, 7, 20)}, {"Ven_TipoCobro", std::string("C")}});
    empresa->conexion().execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_ven, dia_fact) "
                                "VALUES (2021, 5, 2, '47700001', 57, 'F-57')");
    FrmVenci* f = FrmVenci::Muestra(Abridor::CobrosCaja);
    f->findChild<QComboBox*>(QStringLiteral("CmbEst"))->setCurrentIndex(Contabilizados);
    ASSERT_EQ(f->Gven()->rowCount(), 1);
    ASSERT_EQ(f->Gven()->text(0, 13), "X");
    QWidget* rejilla = f->Gven()->view()->viewport();
    const auto clicDerecho = [&] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), rejilla->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(rejilla, &e);
    };
    clicDerecho();
    ASSERT_TRUE(f->mnuDevoluciones()->isVisible());
    QAction* gestion = f->mnuDevoluciones()->actions().value(0);
    ASSERT_TRUE(gestion);
    EXPECT_EQ(gestion->text(), "Gestión Devoluciones");
    f->mnuDevoluciones()->hide();

    // Esc writes nothing.
    ModalRunner::expect(QStringLiteral("frmVenDev"), [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    gestion->trigger();
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 57"), 1);

    // The defaults, the accrual limit, then the return.
    ModalRunner::expect(QStringLiteral("frmVenDev"), [this](QDialog& d) {
        auto& v = static_cast<frmVenDev&>(d);
        EXPECT_EQ(v.windowTitle(), "Gestión Devoluciones.");
        EXPECT_EQ(v.TxtFecDev()->value(), Date::ymd(2021, 6, 1));
        EXPECT_EQ(v.TxtFecVenci()->value(), Date::ymd(2021, 6, 6));
        EXPECT_EQ(v.TxtFecDev()->toolTip(), "Teclee la Fecha de devolución del Vencimiento.");
        v.TxtFecDev()->setText(QStringLiteral("31/05/2021"));
        enter(v.TxtFecDev());
        EXPECT_EQ(usuario->ultimo(), "La fecha de devolución no puede ser anterior a la fecha de cobro: 01/06/21.");
        v.TxtFecDev()->setText(QStringLiteral("03/06/2021"));
        v.TxtFecVenci()->setText(QStringLiteral("01/07/2021"));
        enter(v.TxtFecVenci());
        EXPECT_EQ(usuario->ultimo(),
                  "La fecha del nuevo vencimiento no puede ser mayor a la fecha máxima de devengo: 30/06/21.");
        EXPECT_TRUE(v.isVisible());
        v.TxtFecVenci()->setText(QStringLiteral("30/06/2021"));
        captura(v, "frmVenDev.png");
        v.Zrtool1()->click(ui::Zrtool::Extra1);
    });
    gestion->trigger();
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(usuario->ultimo(), "Proceso terminado.");
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 57 AND ven_plazo = 1"), "D");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 57 AND ven_plazo = 2 AND ven_ven = ? "
                              "AND TRIM(COALESCE(ven_ultimo, '')) = ''",
                              {Date::ymd(2021, 6, 30)}),
              1);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE dia_descr = 'DEVOLUCION FACTURA Num. F-57' AND "
                              "dia_fecha = ?",
                              {Date::ymd(2021, 6, 3)}),
              2);
    EXPECT_EQ(f->Gven()->text(0, 13), "D") << "the grid reloaded";
    // A returned row offers no returns menu.
    clicDerecho();
    EXPECT_FALSE(f->mnuDevoluciones()->isVisible());

    // The journal's entry only while the due-date window is the last one loaded.
    ASSERT_TRUE(Comandos::Disponible(QStringLiteral("Frmdiario.mnuGestDev_Click")));
    f->setEnabled(false); // a dialog of its own over it
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuGestDev_Click"))) << "and no dialog shows";
    f->setEnabled(true);
    // The dialog by name: its Tag comes back.
    Ventanas::Propiedades p{{"Cob_pag", "C"}, {"VenNum", "57"}, {"VenPlazo", "2"}, {"Ejer", "2021"},
                            {"VenFec", "30/06/2021"}, {"VenMax", "30/06/2021"}};
    ModalRunner::expect(QStringLiteral("frmVenDev"), [](QDialog& d) {
        EXPECT_EQ(static_cast<frmVenDev&>(d).TxtFecVenci()->value(), Date::ymd(2021, 7, 5));
        static_cast<frmVenDev&>(d).Cerrar();
    });
    EXPECT_TRUE(Ventanas::Muestra("frmVenDev", p));
    EXPECT_EQ(p["Tag"], "ESC");
}

TEST_P(DialogosVencimientos, OnAccountAfterACollectionConfirmed)
{
    plazo(60, 1, "C", 2021, 100, "57200001", Date::ymd(2021, 6, 1),
          {{"Ven_CriCP", std::string("Z")}, {"Ven_FecMax", Date::ymd(2021, 12, 31)}});
    plazo(61, 1, "C", 2021, 40, "57200001", Date::ymd(2021, 6, 2),
          {{"Ven_CriCP", std::string("Z")}, {"Ven_FecMax", Date::ymd(2021, 12, 31)}});
    FrmVenci* f = FrmVenci::Muestra(Abridor::CobrosCaja);
    // Without the collection data window the row stays unmarked.
    QTest::keyClick(f->Gven()->view(), Qt::Key_Space);
    EXPECT_EQ(usuario->ultimo(), "La ventana frmDatCP no está disponible en este programa.");
    EXPECT_EQ(cuales("ven_marca = 'S'"), "");

    Ventanas::Propiedades pedido;
    std::string tag = "COB";
    Ventanas::Registra("frmDatCP", [&](Ventanas::Propiedades& p) {
        pedido = p;
        p["Tag"] = tag;
        p["CtaBan"] = "ES7620770024003102575766";
        p["TipoCob"] = "C";
    });
    std::vector<std::string> aCuenta;
    std::string respuesta = "DIV";
    Ventanas::Registra("frmPagCta", [&](Ventanas::Propiedades& p) {
        aCuenta.push_back(p["Cob_pag"]);
        p["Tag"] = respuesta;
    });
    QTest::keyClick(f->Gven()->view(), Qt::Key_Space);
    EXPECT_EQ(pedido["VenNum"], "60");
    EXPECT_EQ(pedido["Importe"], "100.00");
    EXPECT_EQ(pedido["CtaPag"], "57200001");
    EXPECT_EQ(pedido["VenMax"], "31/12/2021");
    EXPECT_EQ(pedido["lblPago"], "S");
    EXPECT_EQ(cuales("ven_marca = 'S'"), "60/1");
    EXPECT_EQ(empresa->texto("SELECT Ven_MedioCobro FROM vencim WHERE ven_num = 60"), "ES7620770024003102575766");
    EXPECT_EQ(aCuenta, std::vector<std::string>{"C"}) << "on account at once after \"COB\"";
    auto* estado = f->findChild<QComboBox*>(QStringLiteral("CmbEst"));
    EXPECT_EQ(estado->currentIndex(), Operacion) << "the split shows the operation";

    // Data confirmed only: marked, nothing on account.
    estado->setCurrentIndex(Pendientes);
    tag = "GES";
    f->Gven()->setRow(1);
    QTest::keyClick(f->Gven()->view(), Qt::Key_Space);
    EXPECT_EQ(cuales("ven_marca = 'S'"), "60/1 61/1");
    EXPECT_EQ(aCuenta.size(), 1u);

    // The side panel's entry; any answer but "DIV" shows the pending ones reloaded.
    respuesta = "";
    QPushButton* pago = f->findChild<QPushButton*>(QStringLiteral("lblPago"));
    EXPECT_EQ(pago->text(), "Cobros a Cuenta");
    ASSERT_TRUE(pago->isEnabled());
    pago->click();
    EXPECT_EQ(aCuenta.size(), 2u);
    EXPECT_EQ(estado->currentIndex(), Pendientes);
}

KOVRA_MOTORES(DialogosVencimientos);

} // namespace
} // namespace kovra::pruebas
