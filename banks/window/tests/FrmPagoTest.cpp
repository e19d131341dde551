// The payment methods window as the user works it: the kind rule, the
// percentage checks, saving a deferred method that the generator then uses,
// deleting one in use, the code opened by CodCrear, and template mode.
// With KOVRA_CAPTURAS naming a folder, the window is saved there as a picture.
#include "banks/ClsVenci.h"
#include "banks/tests/EmpresaVencimientos.h"
#include "banks/window/FrmPago.h"
#include "platform/ui/Zrtool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <cstdlib>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using vencimientos::FrmPago;

class VentanaFormasPago : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        usuario = std::make_unique<testing::UsuarioGuionado>();
    }
    void TearDown() override
    {
        usuario.reset();
        empresa.reset();
    }
    static QLineEdit* campo(FrmPago& f, const char* n) { return f.findChild<QLineEdit*>(QString::fromLatin1(n)); }
    static void escribe(FrmPago& f, const char* n, const QString& t) { campo(f, n)->setText(t); }
    static void tipo(FrmPago& f, int i)
    {
        f.findChild<QComboBox*>(QStringLiteral("CmbTip"))->setCurrentIndex(i);
        f.ClickTipo();
    }
    std::unique_ptr<EmpresaVencimientos> empresa;
    std::unique_ptr<testing::UsuarioGuionado> usuario;
};

TEST_P(VentanaFormasPago, KindRuleAndPercentages)
{
    FrmPago f;
    f.Prepara();
    EXPECT_TRUE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Add));
    EXPECT_FALSE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Save));
    f.Nuevo();
    EXPECT_EQ(campo(f, "Tcod")->text(), "6") << "next code after the five of the company";
    EXPECT_TRUE(f.nueva());
    EXPECT_FALSE(campo(f, "Tcod")->isEnabled());
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("CmbTip"))->currentText(), "C - Contado");
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("Cmbfp"))->currentText(), "C - Caja");
    EXPECT_FALSE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Delete));

    // Deferred with 60 + 60: Enter in the second percentage already refuses.
    tipo(f, 1);
    EXPECT_TRUE(campo(f, "Tapla1")->isEnabled());
    escribe(f, "Tdes", "RECIBO 30/70");
    escribe(f, "Tpor1", "60");
    escribe(f, "Tpor2", "60");
    EXPECT_FALSE(f.EnterPorcentaje(2));
    EXPECT_EQ(usuario->ultimo(), " La suma de los porcentajes excede el 100%");
    EXPECT_EQ(usuario->estilos.back(), 16);
    // 30 + 60 passes while typing and is refused on saving.
    escribe(f, "Tpor1", "30");
    EXPECT_TRUE(f.EnterPorcentaje(2));
    EXPECT_FALSE(f.Grabar());
    EXPECT_EQ(usuario->ultimo(), " La suma de los porcentajes ha de ser el 100.");
    // Four terms of 100 %: 400 is over 100.
    for (const char* n : {"Tpor1", "Tpor2", "Tpor3", "Tpor4"}) escribe(f, n, "100");
    EXPECT_FALSE(f.Grabar());
    EXPECT_EQ(usuario->ultimo(), " La suma de los porcentajes excede el 100%");

    // 30/70 at 30 and 60 days saves and clears the form.
    for (const auto& [n, v] : {std::pair{"Tpor1", "30"}, {"Tpor2", "70"}, {"Tpor3", "0"}, {"Tpor4", "0"},
                               {"Tapla1", "30"}, {"Tapla2", "60"}})
        escribe(f, n, QString::fromLatin1(v));
    ASSERT_TRUE(f.Grabar());
    EXPECT_FALSE(f.cargada());
    EXPECT_EQ(campo(f, "Tcod")->text(), "0");
    EXPECT_EQ(empresa->texto("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = 6"), "RECIBO 30/70");
    EXPECT_EQ(empresa->numero("SELECT Fpa_por2 FROM fpagos WHERE Fpa_cod = 6"), 70);

    // Cash: the terms go disabled and are saved as 0, the percentage check is skipped.
    escribe(f, "Tcod", "6");
    ASSERT_TRUE(f.EnterCodigo());
    EXPECT_FALSE(f.nueva());
    EXPECT_EQ(campo(f, "Tpor2")->text(), "70");
    tipo(f, 0);
    EXPECT_FALSE(campo(f, "Tpor2")->isEnabled());
    EXPECT_EQ(campo(f, "Tpor2")->text(), "0");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(empresa->numero("SELECT Fpa_por1 + Fpa_por2 + Fpa_plazo1 + Fpa_plazo2 FROM fpagos WHERE Fpa_cod = 6"), 0);
    EXPECT_EQ(empresa->texto("SELECT Fpa_tipo FROM fpagos WHERE Fpa_cod = 6"), "C");

    // A blank description.
    escribe(f, "Tcod", "9");
    f.EnterCodigo();
    EXPECT_FALSE(f.EnterDescripcion());
    EXPECT_EQ(usuario->ultimo(), "La descripción no puede estar en blanco");
}

TEST_P(VentanaFormasPago, ANewMethodGivesTheNextInvoiceItsInstalments)
{
    {
        FrmPago f;
        f.CodCrear = 7;
        f.Prepara();
        EXPECT_TRUE(f.nueva());
        tipo(f, 1);
        escribe(f, "Tdes", "30/60/90");
        for (const auto& [n, v] : {std::pair{"Tpor1", "33"}, {"Tpor2", "33"}, {"Tpor3", "34"}, {"Tapla1", "30"},
                                   {"Tapla2", "60"}, {"Tapla3", "90"}})
            escribe(f, n, QString::fromLatin1(v));
        ASSERT_TRUE(f.Grabar());
        EXPECT_EQ(f.result(), QDialog::Accepted) << "CodCrear closes the window after the save";
    }
    ClsVenci v;
    v.Cta = "43000001";
    v.TipoCp = "C";
    v.Debe = 1000;
    v.Fpago = 7;
    v.CtaCobro = "57200001";
    v.Fecha = db::Date::ymd(2021, 1, 1);
    ASSERT_TRUE(v.Gra_vencim());
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 3);
    EXPECT_EQ(empresa->numero("SELECT ven_impore FROM vencim WHERE ven_plazo = 3"), 340);
}

TEST_P(VentanaFormasPago, DeleteIsRefusedWhileASubaccountUsesIt)
{
    empresa->conexion().execute("UPDATE mayor SET may_fpago = 2 WHERE may_cuenta = '43000001'");
    FrmPago f;
    f.Prepara();
    escribe(f, "Tcod", "2");
    ASSERT_TRUE(f.EnterCodigo());
    EXPECT_TRUE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Delete));
    usuario->respuestas = {6};
    f.Borrar();
    EXPECT_EQ(usuario->ultimo(), "Imposible borrar la forma de pago\n\nExisten Subcuentas con esta forma de pago");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM fpagos WHERE Fpa_cod = 2"), 1);
    // Answering No keeps it too; a method nobody uses goes.
    escribe(f, "Tcod", "3");
    f.Cerrar();
    EXPECT_FALSE(f.cargada());
    escribe(f, "Tcod", "3");
    f.EnterCodigo();
    usuario->respuestas = {7};
    f.Borrar();
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM fpagos WHERE Fpa_cod = 3"), 1);
    usuario->respuestas = {6};
    f.Borrar();
    EXPECT_EQ(usuario->estilos.back(), 292);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM fpagos WHERE Fpa_cod = 3"), 0);
}

TEST_P(VentanaFormasPago, TemplateModeWorksOnTheTemplates)
{
    const std::string empresaAntes = CadenaConexionEmpresa;
    db::Connection(empresa->cadenaTipo()).execute("INSERT INTO fpagos (Fpa_cod, Fpa_des, Fpa_tipo) VALUES (2, 'TIPO', 'A')");
    empresa->conexion().execute("UPDATE mayor SET may_fpago = 2");
    FrmPago f;
    f.EsTipo = true;
    f.Prepara();
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LblTipo"))->isVisibleTo(&f));
    f.Nuevo();
    EXPECT_EQ(campo(f, "Tcod")->text(), "3");
    escribe(f, "Tdes", "CONTADO TIPO");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(ZraRCom::NuloACadena(db::Connection(empresa->cadenaTipo()).scalar("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = 3")),
              "CONTADO TIPO");
    EXPECT_EQ(empresa->texto("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = 3"), "FORMA 3");
    // A template is deleted without looking at the company's subaccounts.
    escribe(f, "Tcod", "2");
    f.EnterCodigo();
    usuario->respuestas = {6};
    f.Borrar();
    EXPECT_EQ(db::toText(db::Connection(empresa->cadenaTipo()).scalar("SELECT COUNT(*) FROM fpagos WHERE Fpa_cod = 2")), "0") << usuario->ultimo();
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM fpagos WHERE Fpa_cod = 2"), 1);
    EXPECT_EQ(CadenaConexionEmpresa, empresaAntes) << "template mode never touches the company's connection";

    if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) {
        escribe(f, "Tcod", "1");
        f.EnterCodigo();
        f.show();
        f.grab().save(QString::fromUtf8(carpeta) + "/FrmPago.png");
    }
}

TEST_P(VentanaFormasPago, ReadOnlyUserCannotSave)
{
    SoloLectura = true;
    FrmPago f;
    f.Prepara();
    EXPECT_FALSE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Add));
    escribe(f, "Tcod", "4");
    f.EnterCodigo();
    EXPECT_FALSE(f.Zrtool1()->isButtonEnabled(ui::Zrtool::Save));
    EXPECT_FALSE(f.Grabar());
    EXPECT_EQ(usuario->ultimo(), "No tiene permisos para grabar.\n\nConsulte con el Administrador");
}

KOVRA_MOTORES(VentanaFormasPago);

} // namespace
} // namespace kovra::pruebas
