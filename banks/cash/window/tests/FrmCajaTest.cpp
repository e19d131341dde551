// The simple cash entries window as the user keys it: a new cash collection,
// the cash field's rules, a modification and a deletion.
#include "banks/cash/ApuntesCaja.h"
#include "banks/cash/window/FrmCaja.h"
#include "banks/cash/window/frmCobEfec.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/common/ModApli.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/dialogs/Zrtip.h"
#include "platform/ui/Grid.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "testing/UsuarioGuionado.h"

#include <QApplication>
#include <QPushButton>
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

// The extract, the journal and the alert as the user reaches them: the
// extract window and the journal are recorded where the program would open
// them.
class ExtractoYDiario : public VentanaCaja {
protected:
    void SetUp() override
    {
        VentanaCaja::SetUp();
        if (IsSkipped()) return;
        diarioAntes_ = ModApli::enganches().actualizaDiario;
        ModApli::enganches().actualizaDiario = [this](long asiento, long linea, const Date& f, bool recalcular) {
            diario.push_back(std::to_string(asiento) + "/" + std::to_string(linea) + "/" + f.iso() + "/" +
                             (recalcular ? "recalcula" : "sin totales"));
        };
        Ventanas::Registra("FrmLextrac", [this](Ventanas::Propiedades& p) {
            extractos.push_back(p);
            p["Actu"] = "S";
            p["Asi"] = "5";
            p["Fec"] = "2021-06-15";
        });
        auto c = empresa->conexion();
        c.execute("UPDATE mayor SET may_alerta = 'NO FIAR' WHERE may_cuenta = '43000001'");
        if (empresa->cuenta("SELECT COUNT(*) FROM Plan WHERE Plan_Cta = '43000'") == 0)
            c.execute("INSERT INTO Plan (Plan_Cta, Plan_per) VALUES ('43000', 'S')");
        else
            c.execute("UPDATE Plan SET Plan_per = 'S' WHERE Plan_Cta = '43000'");
    }
    void TearDown() override
    {
        if (empresa) {
            Ventanas::Quita("FrmLextrac");
            ModApli::enganches().actualizaDiario = diarioAntes_;
        }
        VentanaCaja::TearDown();
    }
    std::vector<Ventanas::Propiedades> extractos;
    std::vector<std::string> diario;
    std::function<void(long, long, const Date&, bool)> diarioAntes_;
};

TEST_P(ExtractoYDiario, TheAlertTheExtractLinkTheBalanceImagesAndDiario)
{
    FrmCaja f;
    f.show();
    QApplication::setActiveWindow(&f); // focus changes reach the window
    auto* diarioBoton = f.findChild<QPushButton*>("cmdDiario");
    auto* enlace = f.findChild<QPushButton*>("lblExtracto");
    EXPECT_FALSE(diarioBoton->isEnabled()) << "an empty list";
    EXPECT_FALSE(enlace->isEnabled());
    f.Nuevo();
    EXPECT_TRUE(enlace->isEnabled()) << "an open panel can save";
    teclea(f, "57000000", "43000001", 80);
    auto* globo = f.findChild<Zrtip*>("zrAlerta");
    ASSERT_NE(globo, nullptr);
    EXPECT_TRUE(globo->isVisible()) << "the customer's alert";
    EXPECT_EQ(globo->Texto(), "NO FIAR");
    ASSERT_TRUE(f.Grabar());
    // Esc: the balloon first, then the panel.
    globo->show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(globo->isVisible());
    EXPECT_TRUE(f.panelAbierto());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.panelAbierto());
    EXPECT_TRUE(diarioBoton->isEnabled());
    EXPECT_EQ(diarioBoton->toolTip(), "Ir al apunte en el diario");

    // From the list: the customer side of a cash collection; the journal
    // follows an extract that changed it.
    f.Gcaja()->setFocus();
    enlace->click();
    ASSERT_EQ(extractos.size(), 1u);
    EXPECT_EQ(extractos[0]["mCta"], "43000001");
    EXPECT_EQ(extractos[0]["AnaDiario"], "N");
    EXPECT_EQ(diario, std::vector<std::string>{"5/0/2021-06-15/sin totales"});
    // The image beside a balance: that side, read back nothing.
    f.findChild<QPushButton*>("ImgsalD")->click();
    ASSERT_EQ(extractos.size(), 2u);
    EXPECT_EQ(extractos[1]["mCta"], "57000000");
    EXPECT_EQ(extractos[1]["AnaDiario"], "S");
    EXPECT_EQ(diario.size(), 1u);
    // In the panel, the last focused account field decides; an account
    // shorter than the subaccount length opens nothing.
    f.Modificar();
    campo<ui::txtLetras2>(f, "Txtdebe")->setFocus();
    QTest::keyClick(&f, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(extractos.size(), 3u);
    EXPECT_EQ(extractos[2]["mCta"], "57000000");
    campo<ui::txtLetras2>(f, "Txtdebe")->setText("570");
    f.Extracto();
    EXPECT_EQ(extractos.size(), 3u);
    f.Cancelar();

    // "Diario": the window goes (the journal recounts first) and the journal shows the entry.
    const auto n = std::get<std::int64_t>(f.Gcaja()->value(f.Gcaja()->row(), 0));
    diario.clear();
    f.IrAlDiario();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(diario, (std::vector<std::string>{"0/0/1899-12-30/recalcula",
                                                std::to_string(n) + "/0/2021-06-15/sin totales"}));
}

TEST_P(VentanaCaja, AShortDescriptionIsLookedUpAmongTheConcepts)
{
    empresa->conexion().execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (7, 'COBRO FACTURA', 'N'), "
                                "(8, 'PAGO A CUENTA DE', 'S')");
    FrmCaja f;
    f.Nuevo();
    teclea(f, "57000000", "43000001", 50);
    auto* des = campo<ui::txtLetras2>(f, "Txtdes");
    struct Caso {
        const char *tecleado, *queda;
        bool graba;
    } casos[] = {{"99", "", false}, {"8", "PAGO A CUENTA DE", false}, {"7", "COBRO FACTURA", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        des->setText(c.tecleado);
        QTest::keyClick(des, Qt::Key_Return);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), c.graba ? 2 : 0);
        if (!c.graba) {
            EXPECT_EQ(des->text(), c.queda);
            EXPECT_EQ(des->cursorPosition(), static_cast<int>(des->text().size()));
        }
    }
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_descr LIKE 'COBRO FACTURA%'"), 2);
}

KOVRA_MOTORES(VentanaCaja);
KOVRA_MOTORES(ExtractoYDiario);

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
