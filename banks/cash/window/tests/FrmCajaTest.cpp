// The simple cash entries window as the user keys it: a new cash collection,
// the cash field's rules, a modification and a deletion.
#include "banks/cash/ApuntesCaja.h"
#include "banks/cash/window/FrmCaja.h"
#include "banks/cash/window/frmCobEfec.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "platform/ui/Grid.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "testing/UsuarioGuionado.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;
using namespace kovra::cash;

class VentanaCaja : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        antes_ = {InicioEjercicio, FinEjercicio, NivelSubcuenta};
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        NivelSubcuenta = 8;
        empresa->conexion().execute(
            "INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_cobefec) VALUES ('57000000', 'CAJA', '', 'S'), "
            "('43000001', 'CLIENTE UNO', '12345678Z', ''), ('57200000', 'BANCO', '', '')");
    }
    void TearDown() override
    {
        if (empresa) {
            InicioEjercicio = antes_.ini;
            FinEjercicio = antes_.fin;
            NivelSubcuenta = antes_.nivel;
        }
        compartidas.reset();
        PruebaDiario::TearDown();
    }
    template <class T> T* campo(FrmCaja& f, const char* n) { return f.findChild<T*>(n); }
    void teclea(FrmCaja& f, const char* debe, const char* haber, double importe)
    {
        campo<ui::txtFec2>(f, "Txtfecha")->setValue(Date::ymd(2021, 6, 15));
        campo<ui::txtLetras2>(f, "Txtdebe")->setText(debe);
        QTest::keyClick(campo<ui::txtLetras2>(f, "Txtdebe"), Qt::Key_Return);
        campo<ui::txtLetras2>(f, "Txthaber")->setText(haber);
        QTest::keyClick(campo<ui::txtLetras2>(f, "Txthaber"), Qt::Key_Return);
        campo<ui::txtNum2>(f, "Timpor")->setValue(importe);
        campo<ui::txtLetras2>(f, "Txtdes")->setText("COBRO EN CAJA");
    }
    struct Antes {
        Date ini, fin;
        int nivel = 8;
    } antes_;
    std::unique_ptr<BasesCompartidas> compartidas;
    testing::UsuarioGuionado usuario;
};

TEST_P(VentanaCaja, ANewCashCollectionTakesTheRememberedKindAndStaysOpenForTheNext)
{
    FrmCaja f;
    f.Nuevo();
    ASSERT_TRUE(f.panelAbierto());
    teclea(f, "57000000", "43000001", 80);
    EXPECT_TRUE(campo<ui::txtLetras2>(f, "TxtEfec")->isEnabled());
    EXPECT_EQ(campo<ui::txtLetras2>(f, "TxtEfec")->text(), "S"); // the cash subaccount's kind
    EXPECT_TRUE(campo<ui::txtNum2>(f, "txtEjerEfect")->isEnabled());
    campo<ui::txtNum2>(f, "txtEjerEfect")->setValue(2020);
    ASSERT_TRUE(f.Grabar());
    EXPECT_TRUE(f.panelAbierto());
    EXPECT_EQ(campo<ui::txtNum2>(f, "Timpor")->value(), 0);
    EXPECT_TRUE(f.refrescarDiario());
    ASSERT_EQ(f.Gcaja()->rowCount(), 1);
    // The next entry: Enter on the cash debit takes that subaccount's kind ("S").
    campo<ui::txtLetras2>(f, "TxtEfec")->setText("N");
    QTest::keyClick(campo<ui::txtLetras2>(f, "Txtdebe"), Qt::Key_Return);
    QTest::keyClick(campo<ui::txtLetras2>(f, "Txthaber"), Qt::Key_Return);
    EXPECT_EQ(campo<ui::txtLetras2>(f, "TxtEfec")->text(), "S");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_efect = 'S' AND Dia_EjerEfect = 2020"), 2);
}

TEST_P(VentanaCaja, ABankDebitDisablesTheCashFieldAndWritesNo)
{
    FrmCaja f;
    f.Nuevo();
    teclea(f, "57200000", "43000001", 50);
    EXPECT_FALSE(campo<ui::txtLetras2>(f, "TxtEfec")->isEnabled());
    EXPECT_FALSE(campo<ui::txtNum2>(f, "txtEjerEfect")->isEnabled());
    campo<ui::txtLetras2>(f, "TxtEfec")->setText("S");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_efect = 'S'"), 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE Dia_EjerEfect = 2021"), 2);
}

TEST_P(VentanaCaja, AZeroAmountIsRefusedAndNothingIsWritten)
{
    FrmCaja f;
    f.Nuevo();
    teclea(f, "57000000", "43000001", 0);
    EXPECT_FALSE(f.Grabar());
    EXPECT_TRUE(usuario.contiene("Debe Introducir un Importe"));
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
}

TEST_P(VentanaCaja, ModifyAndDeleteFromTheList)
{
    FrmCaja f;
    f.Nuevo();
    teclea(f, "57000000", "43000001", 80);
    ASSERT_TRUE(f.Grabar());
    f.Cancelar();
    ASSERT_EQ(f.Gcaja()->rowCount(), 1);
    f.Modificar();
    EXPECT_EQ(campo<ui::txtNum2>(f, "Timpor")->value(), 80);
    campo<ui::txtNum2>(f, "Timpor")->setValue(95);
    ASSERT_TRUE(f.Grabar());
    EXPECT_FALSE(f.panelAbierto());
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_debe = 95 OR dia_haber = 95"), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 2);

    usuario.respuestas = {7};
    f.Borrar();
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 2);
    usuario.respuestas = {6};
    f.Borrar();
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
    EXPECT_EQ(f.Gcaja()->rowCount(), 0);
}

KOVRA_MOTORES(VentanaCaja);

} // namespace
} // namespace kovra::pruebas

namespace kovra::pruebas {
namespace {

// The journal's F9 on a cash line: the entry's mark and year in the dialog,
// written on every line when accepted, nothing when cancelled.
class CobroDesdeDiario : public VentanaCaja {};

TEST_P(CobroDesdeDiario, AcceptWritesEveryLineCancelWritesNothing)
{
    cash::ApunteCaja a;
    a.Fecha = Date::ymd(2021, 6, 1);
    a.Debe = "57000000";
    a.Haber = "43000001";
    a.Importe = 10;
    a.Descripcion = "COBRO";
    a.Efectivo = "S";
    a.EjerEfect = 2020;
    const auto n = cash::GrabaApunteCaja(a, true);
    ui::ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        EXPECT_EQ(d.findChild<ui::txtNum2*>("Txtejer")->value(), 2020);
        ui::ModalRunner::click(d, "cmdCancelar");
    });
    cash::CobroEfectivoDiario(n, "57000000");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_efect = 'S' AND Dia_EjerEfect = 2020"), 2);
    ui::ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        d.findChild<ui::ZrCheck2*>("chkCobEfec")->setValue(0);
        ui::ModalRunner::click(d, "Cmdcopiar");
    });
    cash::CobroEfectivoDiario(n, "57000000");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE (dia_efect IS NULL OR dia_efect = '') "
                              "AND Dia_EjerEfect = 2021"),
              2);
    cash::CobroEfectivoDiario(n, "43000001"); // not a cash row: no dialog
}

KOVRA_MOTORES(CobroDesdeDiario);

} // namespace
} // namespace kovra::pruebas
