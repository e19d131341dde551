// The chart listing window: defaults, the filter by level, the screen run
// and the empty range.
#include "reports/FrmLplan.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "testing/EmpresaDePruebas.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

KOVRA_MOTORES(Lplan);

} // namespace
