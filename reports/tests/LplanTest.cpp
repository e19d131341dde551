// The chart listing window: defaults, the filter by level, the screen run
// and the empty range; the subaccount list's extract and its row menu
// ("Ocultar", "Mostrar"); the combos' keys; the menu entry opening it.
// With KOVRA_CAPTURAS naming a folder the subaccount list is saved there
// (lplan.png).
#include "reports/FrmLplan.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "journal/MenuDiario.h"
#include "reports/VentanasListados.h"
#include "platform/ui/Grid.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "testing/EmpresaDePruebas.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QTableView>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

class Lplan : public kovra::pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        kovra::NivelSubcuenta = 8;
        kovra::CadenaConexionEmpresa = inst->cadena("DaVav12");
        kovra::db::Connection c(kovra::CadenaConexionEmpresa);
        c.execute("DELETE FROM mayor");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('43000001', 'Cliente', 'N')");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('57200001', 'Banco', 'S')");
    }
};

TEST_P(Lplan, DefaultsScreenRunAndEmptyRange)
{
    FrmLplan w;
    w.show();
    EXPECT_EQ(w.TctaIni->text(), "10000000");
    EXPECT_EQ(w.TctaFin->text(), "99999999");
    EXPECT_EQ(w.TNiv->text(), "6");
    ASSERT_TRUE(w.Listar("V"));
    EXPECT_EQ(w.Grid->rowCount(), 2);
    EXPECT_EQ(w.Grid->column(2).caption(), "Ocultas");
    EXPECT_TRUE(w.Grid->column(2).visible());
    EXPECT_TRUE(w.CmbFil->isVisible());
    w.TNiv->setText("3");
    EXPECT_FALSE(w.CmbFil->isVisible());
    EXPECT_FALSE(w.LblFil->isVisible());
    w.TNiv->setText("6");
    w.CmbFil->setCurrentIndex(2); // SOLO OCULTAS
    ASSERT_TRUE(w.Listar("V"));
    EXPECT_EQ(w.Grid->rowCount(), 1);

    // A range with no rows says so and leaves the grid as it was.
    w.TctaIni->setText("60000000");
    w.TctaFin->setText("60000001");
    EXPECT_FALSE(w.Listar("V"));
    EXPECT_EQ(usuario->mensajes, (std::vector<std::string>{"No existen datos para el listado"}));
    EXPECT_EQ(w.Grid->rowCount(), 1);
}

TEST_P(Lplan, ExtractAndRowMenuOfTheSubaccountList)
{
    kovra::db::Connection c(kovra::CadenaConexionEmpresa);
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('47200021', 'IVA soportado', 'N')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('55500001', 'Partidas', NULL)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('62900001', 'Gastos', 'N')");
    inst->insertaApunte(12, 1, 1, {{"dia_cuent", std::string("62900001")}, {"dia_fecha", kovra::db::Date::ymd(2021, 1, 4)}});
    std::vector<kovra::Ventanas::Propiedades> extractos;
    kovra::Ventanas::Registra("FrmExtracto", [&](kovra::Ventanas::Propiedades& p) { extractos.push_back(p); });
    struct Quita {
        ~Quita() { kovra::Ventanas::Quita("FrmExtracto"); }
    } quita;

    FrmLplan w;
    w.show();
    ASSERT_TRUE(w.Listar("V"));
    ASSERT_EQ(w.Grid->rowCount(), 5);
    struct Caso {
        int fila;
        QStringList opciones;
    } casos[] = {{0, {"Ocultar"}}, {1, {}}, {2, {}}, {3, {"Mostrar"}}, {4, {"Ocultar"}}};
    for (const auto& k : casos) EXPECT_EQ(w.OpcionesMenu(k.fila), k.opciones) << k.fila;
    if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) {
        QApplication::processEvents();
        w.grab().save(QString("%1/lplan.png").arg(carpeta));
    }

    // Enter on a row opens its extract from the journal's point of view.
    QApplication::setActiveWindow(&w);
    w.Grid->setFocus();
    w.Grid->setRow(0);
    EXPECT_EQ(w.LblAyuda->text(), "Enter o Doble Click en la Subcuenta para ver el Extracto");
    QTest::keyClick(w.Grid->view(), Qt::Key_Return);
    ASSERT_EQ(extractos.size(), 1u);
    EXPECT_EQ(extractos[0]["Cuenta"], "43000001");
    EXPECT_EQ(extractos[0]["AnaDiario"], "S");

    // "Mostrar" shows the bank again and the grid stays on it.
    w.Grid->setRow(3);
    w.EjecutaMenu("Mostrar");
    EXPECT_EQ(inst->cuenta(kovra::CadenaConexionEmpresa, "SELECT count(*) FROM mayor WHERE may_baja = 'S'"), 0);
    EXPECT_EQ(w.Grid->row(), 3);
    EXPECT_EQ(w.OpcionesMenu(3), QStringList{"Ocultar"});
    // "Ocultar" on a subaccount with lines of the year asks; No leaves it, listed again all the same.
    usuario->respuestas = {7};
    w.Grid->setRow(4);
    w.EjecutaMenu("Ocultar");
    EXPECT_EQ(usuario->mensajes.back(), "La subcuenta tiene movimientos en el diario.\n¿Desea darla de baja de todas formas");
    EXPECT_EQ(inst->cuenta(kovra::CadenaConexionEmpresa, "SELECT count(*) FROM mayor WHERE may_baja = 'S'"), 0);
    EXPECT_EQ(w.Grid->row(), 4);
    usuario->respuestas = {6};
    w.EjecutaMenu("Ocultar");
    EXPECT_EQ(kovra::db::toText(w.Grid->value(4, 2)), "S");
    // Not offered, not done: the partners' account stays.
    w.Grid->setRow(2);
    w.EjecutaMenu("Ocultar");
    EXPECT_EQ(inst->cuenta(kovra::CadenaConexionEmpresa, "SELECT count(*) FROM mayor WHERE may_baja = 'S'"), 1);

    // Chart levels: no extract, no menu.
    w.TNiv->setText("3");
    c.execute("INSERT INTO plan (plan_cta, plan_nom, plan_niv) VALUES ('4', 'Acreedores y deudores', 1)");
    ASSERT_TRUE(w.Listar("V"));
    EXPECT_TRUE(w.OpcionesMenu(0).isEmpty());
    w.Extracto();
    EXPECT_EQ(extractos.size(), 1u);
}

TEST_P(Lplan, ComboKeysAndTheMenuEntry)
{
    FrmLplan w;
    w.show();
    QApplication::setActiveWindow(&w);
    // Enter in the order combo goes to the filter (shown at level 6), Enter there lists.
    w.CmbOrd->setFocus();
    QTest::keyClick(w.CmbOrd, Qt::Key_Down);
    EXPECT_EQ(w.CmbOrd->currentIndex(), 0) << "arrows never change the choice";
    QTest::keyClick(w.CmbOrd, Qt::Key_Return);
    EXPECT_TRUE(w.CmbFil->hasFocus());
    QTest::keyClick(w.CmbFil, Qt::Key_Up);
    EXPECT_TRUE(w.CmbOrd->hasFocus());
    QTest::keyClick(w.CmbOrd, Qt::Key_Up);
    EXPECT_TRUE(w.Txtfec->hasFocus());
    w.CmbFil->setFocus();
    QTest::keyClick(w.CmbFil, Qt::Key_Return);
    EXPECT_EQ(w.Grid->rowCount(), 2);
    // Below level 6 Enter in the order combo lists at once.
    w.TNiv->setText("1");
    kovra::db::Connection(kovra::CadenaConexionEmpresa)
        .execute("INSERT INTO plan (plan_cta, plan_nom, plan_niv) VALUES ('4', 'Acreedores y deudores', 1)");
    w.CmbOrd->setFocus();
    QTest::keyClick(w.CmbOrd, Qt::Key_Return);
    EXPECT_TRUE(w.Grid->hasFocus() || w.Grid->view()->hasFocus());
    EXPECT_FALSE(w.Grid->column(2).visible());

    // The journal's menu entries name the windows; installed, they open modeless.
    kovra::reports::InstalaVentanasListados();
    for (int edicion : {2019, 2020, 2021})
        for (const char* item : {"Mnulplan", "Mnulclipro"}) {
            const auto arbol = kovra::journal::menu::Arbol(edicion);
            const auto* i = kovra::journal::menu::Busca(arbol, item);
            ASSERT_NE(i, nullptr) << item;
            EXPECT_TRUE(kovra::Ventanas::Registrada(i->ventana)) << item << " " << edicion;
        }
    kovra::Ventanas::Propiedades p;
    ASSERT_TRUE(kovra::Ventanas::Muestra("FrmLplan", p));
    QWidget* abierta = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x->objectName() == "FrmLplan" && x != &w && x->isVisible()) abierta = x;
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->windowTitle(), "Listado del Plan de Cuentas");
    QTest::keyClick(abierta, Qt::Key_Escape);
    QApplication::processEvents();
    kovra::reports::QuitaVentanasListados();
    EXPECT_FALSE(kovra::Ventanas::Registrada("FrmLplan"));
}

KOVRA_MOTORES(Lplan);

} // namespace
