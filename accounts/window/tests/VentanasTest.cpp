// The chart and subaccount windows as the program opens them, through the
// window registry: a customer created with its third party from a pick
// list's offer, a bank and a VAT account laid out for their groups, a
// missing account created on the spot, and the chart walk in the window.
// With KOVRA_CAPTURAS naming a folder, the subaccount windows are saved
// there as pictures.
#include "accounts/tests/Entorno.h"
#include "accounts/window/VentanasCuentas.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCIban.h"
#include "core/shell/Comandos.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <cstdlib>
#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using ui::ModalRunner;

namespace {

class Ventanas : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        subcuentas::InstalaVentanas();
        sufijoAntes_ = SufijoPuesto;
    }
    std::string sufijoAntes_;
    void TearDown() override
    {
        subcuentas::QuitaVentanas();
        SufijoPuesto = sufijoAntes_;
        EntornoPlan::TearDown();
    }
    template <typename T>
    static T* hijo(QDialog& d, const char* nombre)
    {
        T* w = d.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    static void captura(QDialog& d, const char* nombre)
    {
        if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) {
            d.resize(d.sizeHint().expandedTo(QSize(760, 560)));
            d.grab().save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QString::fromLatin1(nombre) + ".png");
        }
    }
};

TEST_P(Ventanas, CustomerCreatedWithItsThirdParty)
{
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [](QDialog& d) {
        EXPECT_FALSE(hijo<QLineEdit>(d, "TCta")->isEnabled());
        EXPECT_EQ(hijo<QLineEdit>(d, "TCta")->text(), QStringLiteral("43000007"));
        EXPECT_TRUE(hijo<QCheckBox>(d, "Chk347")->isChecked());
        EXPECT_FALSE(hijo<QComboBox>(d, "CmTiva")->isEnabled()); // a customer has no kind of deductible VAT
        EXPECT_TRUE(hijo<QTabWidget>(d, "Ficha")->isTabEnabled(0));
        EXPECT_FALSE(hijo<QPushButton>(d, "cmdBorrar")->isEnabled());
        hijo<QLineEdit>(d, "Txtcif")->setText(QStringLiteral("B12345674"));
        hijo<QLineEdit>(d, "Nombre")->setText(QStringLiteral("FERRETERIA GARCIA SL"));
        hijo<QLineEdit>(d, "Calle")->setText(QStringLiteral("MAYOR 1"));
        hijo<QLineEdit>(d, "TFpago")->setText(QStringLiteral("1"));
        captura(d, "subcuenta-cliente");
        hijo<QPushButton>(d, "cmdGrabar")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "43000007"}, {"EsTipo", "N"}};
    EXPECT_TRUE(kovra::Ventanas::Muestra("FrmSubCta", p));
    EXPECT_EQ(columna("may_titulo", "43000007"), "FERRETERIA GARCIA SL");
    EXPECT_EQ(columna("may_nif", "43000007"), "B12345674");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT dir_dom FROM DirKov WHERE dir_nif = 'B12345674'"), "MAYOR 1");
}

TEST_P(Ventanas, BankAndVatAccountsLaidOutForTheirGroup)
{
    const auto ccc = cuentaBancaria("21000418", "0200051332");
    const std::string banco = ccc.first, cuenta = ccc.second;
    inst->subcuenta("57200001", "CAIXA C/C");
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE mayor SET may_banco = ?, may_cta = ? WHERE may_cuenta = '57200001'",
                                {banco, cuenta});
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        EXPECT_TRUE(hijo<QLineEdit>(d, "txt_Banco")->isVisibleTo(&d));
        EXPECT_EQ(hijo<QLineEdit>(d, "txt_Banco")->text().toStdString(), banco);
        EXPECT_FALSE(hijo<QTabWidget>(d, "Ficha")->isTabEnabled(0)); // not personal
        EXPECT_TRUE(hijo<QPushButton>(d, "cmdBorrar")->isEnabled());
        captura(d, "subcuenta-banco");
        hijo<QPushButton>(d, "cmdGrabar")->click();
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "57200001"}};
    kovra::Ventanas::Muestra("FrmSubCta", p);
    EXPECT_EQ(columna("bic", "57200001"), "CAIXESBBXXX");

    ModalRunner::expect(QStringLiteral("FrmSubCta"), [](QDialog& d) {
        EXPECT_TRUE(hijo<QLineEdit>(d, "Txtivhab")->isVisibleTo(&d));
        EXPECT_TRUE(hijo<QLineEdit>(d, "Txtprec")->isVisibleTo(&d));
        EXPECT_FALSE(hijo<QPushButton>(d, "cmdOcultar")->isEnabled());
        hijo<QLineEdit>(d, "Tdes")->setText(QStringLiteral("H.P. IVA REPERCUTIDO 21 %"));
        hijo<QLineEdit>(d, "Txtivhab")->setText(QStringLiteral("21"));
        hijo<QLineEdit>(d, "Txtprec")->setText(QStringLiteral("5,2"));
        captura(d, "subcuenta-iva");
        hijo<QPushButton>(d, "cmdGrabar")->click();
    });
    kovra::Ventanas::Propiedades q{{"MiSubCta", "47700021"}};
    kovra::Ventanas::Muestra("FrmSubCta", q);
    EXPECT_EQ(empresa("SELECT may_tiva * 10 + may_trec * 100 FROM mayor WHERE may_cuenta = '47700021'"), "730");
}

TEST_P(Ventanas, QuickCreationFromAPickList)
{
    ModalRunner::expect(QStringLiteral("FrmSubCrea"), [](QDialog& d) {
        EXPECT_TRUE(hijo<QComboBox>(d, "CmbIntra")->isVisibleTo(&d));
        EXPECT_FALSE(hijo<QLineEdit>(d, "Tban")->isVisibleTo(&d));
        hijo<QLineEdit>(d, "TDes")->setText(QStringLiteral("VENTAS EXPORTACION"));
        hijo<QComboBox>(d, "CmbIntra")->setCurrentIndex(6);
        hijo<QPushButton>(d, "cmdGrabar")->click();
    });
    kovra::Ventanas::Propiedades p{{"Tcta", "70000009"}};
    kovra::Ventanas::Muestra("FrmSubCrea", p);
    EXPECT_EQ(columna("may_titulo", "70000009"), "VENTAS EXPORTACION");
    EXPECT_EQ(columna("may_intra", "70000009"), "X");
}

TEST_P(Ventanas, ChartWalkInTheWindow)
{
    ModalRunner::expect(QStringLiteral("FrmPlan"), [](QDialog& d) {
        auto* nombre = hijo<QLineEdit>(d, "TxtMNom");
        hijo<QPushButton>(d, "cmdModificar")->click();
        EXPECT_EQ(hijo<QLineEdit>(d, "TxtMPlan")->text(), QStringLiteral("5"));
        for (const char* n : {"Financieras", "Tesorería", "Bancos", "Bancos c/c"}) {
            nombre->setText(QString::fromUtf8(n));
            hijo<QPushButton>(d, "cmdGrabar")->click();
        }
        EXPECT_TRUE(hijo<QLineEdit>(d, "TxtPlan")->isEnabled()); // back to browsing
        hijo<QPushButton>(d, "cmdSalir")->click(); // clears the search
        hijo<QPushButton>(d, "cmdSalir")->click(); // closes
    });
    kovra::Ventanas::Propiedades p{{"EsTipo", "N"}, {"TxtPlan", "5720"}};
    kovra::Ventanas::Muestra("FrmPlan", p);
    EXPECT_EQ(empresa("SELECT Plan_nom FROM Plan WHERE Plan_cta = '5720'"), "Bancos c/c");
    EXPECT_EQ(empresa("SELECT Plan_nom FROM Plan WHERE Plan_cta = '57'"), "Tesorería");
}

TEST_P(Ventanas, TemplateChartFromTheChoosersMenu)
{
    ModalRunner::expect(QStringLiteral("FrmPlan"), [](QDialog& d) {
        EXPECT_TRUE(hijo<QLabel>(d, "LblTipo")->isVisibleTo(&d));
        EXPECT_TRUE(hijo<QCheckBox>(d, "ChkSinLucro")->isVisibleTo(&d));
        hijo<QLineEdit>(d, "TxtPlan")->setText(QStringLiteral("9"));
        hijo<QPushButton>(d, "cmdModificar")->click();
        hijo<QLineEdit>(d, "TxtMNom")->setText(QStringLiteral("Grupo nueve"));
        hijo<QPushButton>(d, "cmdGrabar")->click();
        d.reject();
    });
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("FElegirEmpresa.MnuPlanTipo_Click")));
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT Plan_nom FROM Plan WHERE Plan_cta = '9'"), "Grupo nueve");
    EXPECT_EQ(CadenaConexionEmpresa, inst->empresa());
}

TEST_P(Ventanas, DirectoryMaintenanceFromTheJournalMenu)
{
    int abierta = 0;
    std::string nif = "sin dar";
    kovra::Ventanas::Registra("frmDirKov", [&](kovra::Ventanas::Propiedades& p) {
        ++abierta;
        nif = p["Minif"];
    });
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuDirecciones_Click")));
    kovra::Ventanas::Quita("frmDirKov");
    EXPECT_EQ(abierta, 1);
    EXPECT_EQ(nif, "") << "free mode: no NIF given";
}

TEST_P(Ventanas, BankIncidentsOfThisWorkstation)
{
    SufijoPuesto = "PUESTO1";
    inst->subcuenta("57200001", "BANCO INCOMPLETO");
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE mayor SET may_banco = '21000418', may_cta = '4502000513'");
    ModalRunner::expect(QStringLiteral("FrmCompCta"), [](QDialog& d) {
        auto* lista = hijo<QComboBox>(d, "CmbOri");
        auto* cuenta = hijo<QLabel>(d, "Lblnum");
        EXPECT_EQ(cuenta->text(), QStringLiteral("Nº de registros 1"));
        auto* grid = hijo<ui::Grid>(d, "GDat");
        EXPECT_EQ(grid->rowCount(), 1);
        lista->setCurrentIndex(1); // "E - Empresas": the row's origin is M
        emit lista->activated(1);
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_EQ(cuenta->text(), QStringLiteral("Nº de registros 1"));
        lista->setCurrentIndex(0);
        emit lista->activated(0);
        EXPECT_EQ(grid->rowCount(), 1);
        hijo<QPushButton>(d, "CmdSal")->click();
    });
    ComunKovUfe::ListaCuentasBancoErroneas(false);
    EXPECT_EQ(empresa("SELECT des || clave FROM compcc WHERE usu = 'PUESTO1'"), "Cuenta bancaria incompletaM");
    // Another workstation's check does not see this one's rows.
    SufijoPuesto = "PUESTO2";
    ModalRunner::expect(QStringLiteral("FrmCompCta"), [](QDialog& d) {
        EXPECT_EQ(hijo<QLabel>(d, "Lblnum")->text(), QStringLiteral("Nº de registros 1"));
        d.reject();
    });
    ComunKovUfe::ListaCuentasBancoErroneas(false);
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM compcc"), "2");
}

KOVRA_MOTORES(Ventanas);

} // namespace
