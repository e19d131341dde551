// The grid preview of a listing: formats by column type, the empty result,
// every row to a worksheet.
#include "reports/FrmVistaP.h"

#include "platform/db/Connection.h"
#include "platform/ui/Grid.h"
#include "testing/DbFixture.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"
#include "testing/XlsxRead.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using kovra::db::test::DbTest;

class VistaP : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped()) return;
        empresa = created("DaVav1");
        kovra::db::Connection c(empresa);
        c.execute("CREATE TABLE saldos (cuenta VARCHAR(11), importe NUMERIC(15,2), alta DATE, lineas INT)");
        for (int i = 0; i < 30; ++i)
            c.execute("INSERT INTO saldos VALUES (?, ?, ?, ?)",
                      {"4300000" + std::to_string(i), i * 10.5, kovra::db::Date::ymd(2021, 3, 1 + i % 28), std::int64_t{i}});
    }
    std::string empresa;
    kovra::testing::UsuarioGuionado usuario;
};

TEST_P(VistaP, FormatsByTypeAndEveryRowToTheWorksheet)
{
    FrmVistaP v;
    v.Titulo = QStringLiteral("LISTADO DE SALDOS");
    v.Ncon = empresa;
    v.Ordat = {"SELECT cuenta, importe, alta, lineas FROM saldos WHERE importe >= ? ORDER BY cuenta", {0.0}};
    v.Courier = QStringLiteral("S");
    ASSERT_TRUE(v.Carga());
    EXPECT_EQ(v.windowTitle(), "LISTADO DE SALDOS");
    EXPECT_EQ(v.GVistaP->rowCount(), 30);
    EXPECT_EQ(v.GVistaP->column(0).numberFormat(), "");
    EXPECT_EQ(v.GVistaP->column(1).numberFormat(), "###,##0.00");
    EXPECT_EQ(v.GVistaP->column(2).numberFormat(), "dd/mm/yyyy");
    EXPECT_EQ(v.GVistaP->column(3).numberFormat(), "###,##0");
    EXPECT_TRUE(usuario.mensajes.empty());

    kovra::testing::TempDir dir;
    v.Exporta((dir / "saldos.xlsx").string());
    const auto h = kovra::report::testing::leeXlsx(dir / "saldos.xlsx");
    ASSERT_EQ(h.filas.size(), 32u);
    EXPECT_EQ(h.celda(0, 0).texto, "LISTADO DE SALDOS");
    EXPECT_EQ(h.celda(3, 0).texto, "43000001");
    EXPECT_DOUBLE_EQ(h.celda(3, 1).numero, 10.5);
    EXPECT_EQ(h.celda(3, 1).formato, "###,##0.00");
    EXPECT_EQ(h.celda(3, 2).formato, "dd/mm/yyyy");

    // Removing a filter when none is in force reads nothing again.
    v.BorraFiltro();
    EXPECT_TRUE(v.Tfiltro->text().isEmpty());
}

TEST_P(VistaP, EmptyResultIsToldOnceAndTheWindowIsNotShown)
{
    FrmVistaP v;
    v.Ncon = empresa;
    v.Ordat = {"SELECT cuenta FROM saldos WHERE cuenta = ?", {std::string("nada")}};
    EXPECT_FALSE(v.Carga());
    EXPECT_EQ(usuario.mensajes, (std::vector<std::string>{"No existen datos en la condicion especificada"}));
}

KOVRA_MOTORES(VistaP);

} // namespace
