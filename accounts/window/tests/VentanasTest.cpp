// The chart and subaccount windows as the program opens them, through the
// window registry: a customer created with its third party from a pick
// list's offer, a bank and a VAT account laid out for their groups, a
// missing account created on the spot, and the chart walk in the window.
// With KOVRA_CAPTURAS naming a folder, the subaccount windows are saved
// there as pictures.
#include "accounts/directory/window/CtrlDireccion.h"
#include "core/common/LeeXmlAeat.h"
#include "accounts/tests/Entorno.h"
#include "accounts/window/FrmSubCta.h"
#include "accounts/window/FrmCambNiv.h"
#include "accounts/window/FrmMas.h"
#include "accounts/window/FrmSinALucroPlan.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "platform/db/ConnectionString.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include <QListWidget>
#include <QTableWidget>
#include "testing/PdfText.h"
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

#include <QApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QDir>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include "testing/TestSupport.h"

#include <cstdlib>
#include <fstream>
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
        // The tax agency's catalogues the address control checks against.
        using LeeXmlAeat::EntradaCatalogo;
        LeeXmlAeat::CatPaises = std::vector<EntradaCatalogo>{{"ES", "ESPAÑA"}, {"FR", "FRANCIA"}};
        LeeXmlAeat::CatPaisesIntra = std::vector<EntradaCatalogo>{{"FR", "FRANCIA"}};
        LeeXmlAeat::CatSiglas = std::vector<EntradaCatalogo>{{"CL", "CALLE"}};
    }
    std::string sufijoAntes_;
    void TearDown() override
    {
        subcuentas::QuitaVentanas();
        LeeXmlAeat::OlvidaCatalogos();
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
    // Directory entries complete enough for the address control's checks.
    void completaDirectorio() const
    {
        InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_sig = 'CL', dir_tipnif = '1'");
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
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        EXPECT_FALSE(hijo<QLineEdit>(d, "TCta")->isEnabled());
        EXPECT_EQ(hijo<QLineEdit>(d, "TCta")->text(), QStringLiteral("43000007"));
        EXPECT_TRUE(hijo<QCheckBox>(d, "Chk347")->isChecked());
        EXPECT_FALSE(hijo<QComboBox>(d, "CmTiva")->isEnabled()); // a customer has no kind of deductible VAT
        EXPECT_TRUE(hijo<QTabWidget>(d, "Ficha")->isTabEnabled(0));
        EXPECT_FALSE(hijo<QPushButton>(d, "cmdBorrar")->isEnabled());
        auto* ctrl = hijo<CtrlDireccion>(d, "ctrlDireccion");
        auto& m = ctrl->Modelo();
        m.Pon("txtNif", "B12345674");
        m.Pon("txtApe1", "FERRETERIA GARCIA SL");
        m.Pon("txtClaRes", "1");
        m.Pon("txtDom", "MAYOR 1");
        ctrl->Refresca();
        hijo<QLineEdit>(d, "TFpago")->setText(QStringLiteral("1"));
        captura(d, "subcuenta-cliente");
        hijo<QPushButton>(d, "cmdGrabar")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << usuario.ultimo() << "|" << ctrl->Modelo().Foco();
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

// Key presses and releases as the user gives them to a field.
void tecla(QWidget* w, int k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent baja(QEvent::KeyPress, k, mod), sube(QEvent::KeyRelease, k, mod);
    QApplication::sendEvent(w, &baja);
    QApplication::sendEvent(w, &sube);
}

TEST_P(Ventanas, NotePrintedWithTheNifOfAPersonalAccountOnly)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL");
    inst->subcuenta("43000007", "FERRETERIA GARCIA", "B12345674", 0);
    inst->subcuenta("57200001", "CAIXA C/C");
    QTemporaryDir carpeta;
    struct Caso {
        const char* cuenta;
        const char* cabecera;
    };
    for (const Caso& k : {Caso{"43000007", "NOTAS DE LA SUBCUENTA 43000007 - FERRETERIA GARCIA - B12345674"},
                          Caso{"57200001", "NOTAS DE LA SUBCUENTA 57200001 - CAIXA C/C"}}) {
        SCOPED_TRACE(k.cuenta);
        const std::string pdf = carpeta.filePath(QStringLiteral("nota.pdf")).toStdString();
        ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
            auto& f = static_cast<FrmSubCta&>(d);
            hijo<QPlainTextEdit>(d, "TxtNot")->setPlainText(QStringLiteral("Llamar antes del día 5.\nNo enviar por correo."));
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(QString::fromStdString(pdf));
            EXPECT_TRUE(f.ImprimeNotas(impresora));
            d.reject();
        });
        kovra::Ventanas::Propiedades p{{"MiSubCta", k.cuenta}};
        kovra::Ventanas::Muestra("FrmSubCta", p);
        const std::string texto = report::testing::pdfText(pdf);
        EXPECT_NE(texto.find("EMPRESA: " + std::to_string(CodEmpresa)), std::string::npos) << texto;
        EXPECT_NE(texto.find(k.cabecera), std::string::npos) << texto;
        if (std::string(k.cuenta) == "57200001") EXPECT_EQ(texto.find("B12345674"), std::string::npos);
        EXPECT_NE(texto.find("No enviar por correo."), std::string::npos) << texto; // printed unsaved
        EXPECT_EQ(usuario.ultimo(), "Impresión Finalizada");
        EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "2");
    }
}

TEST_P(Ventanas, RelatedWindowsOpenThroughTheRegistryOnly)
{
    inst->direccion("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    inst->subcuenta("40000003", "GARCIA LOPEZ ANA", "12345678Z", 0);
    const char* nombres[] = {"FrmExtracto", "FrmMayor", "FrmArbol", "frmFamiliares"};
    // Nothing registered: the buttons are there and disabled.
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        for (const char* b : {"CmdExt", "CmdMayor", "cmdAux190"}) {
            EXPECT_TRUE(hijo<QPushButton>(d, b)->isVisibleTo(&d)) << b;
            EXPECT_FALSE(hijo<QPushButton>(d, b)->isEnabled()) << b;
        }
        EXPECT_TRUE(hijo<QPushButton>(d, "ToolVer2")->isEnabled()); // the subaccount has a NIF
        d.reject();
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "40000003"}};
    kovra::Ventanas::Muestra("FrmSubCta", p);

    std::map<std::string, kovra::Ventanas::Propiedades> abiertas;
    for (const char* n : nombres)
        kovra::Ventanas::Registra(n, [&abiertas, n](kovra::Ventanas::Propiedades& q) {
            abiertas[n] = q;
            if (std::string(n) == "FrmArbol") q["ValDev"] = "40000003";
        });
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        auto& f = static_cast<FrmSubCta&>(d);
        EXPECT_TRUE(hijo<QToolButton>(d, "ImgArbol")->isEnabled());
        EXPECT_FALSE(hijo<QPushButton>(d, "CmdExt")->isEnabled());
        f.Arbol(); // the tree's choice is loaded as if typed
        EXPECT_EQ(hijo<QLineEdit>(d, "TCta")->text(), QStringLiteral("40000003"));
        EXPECT_FALSE(hijo<QToolButton>(d, "ImgArbol")->isEnabled());
        EXPECT_TRUE(hijo<QPushButton>(d, "CmdExt")->isEnabled());
        EXPECT_TRUE(hijo<QPushButton>(d, "cmdAux190")->isEnabled()); // a natural person on a personal account
        hijo<QPushButton>(d, "CmdExt")->click();
        hijo<QPushButton>(d, "CmdMayor")->click();
        // F4 in a list box opens the list, never the relatives window.
        tecla(hijo<QComboBox>(d, "CmTiva"), Qt::Key_F4);
        EXPECT_EQ(abiertas.count("frmFamiliares"), 0u);
        QKeyEvent f4(QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier);
        hijo<QLineEdit>(d, "Tdes")->setFocus();
        QApplication::sendEvent(&d, &f4);
        d.reject();
    });
    kovra::Ventanas::Propiedades vacia{{"MiSubCta", ""}};
    kovra::Ventanas::Muestra("FrmSubCta", vacia);
    for (const char* n : nombres) kovra::Ventanas::Quita(n);
    EXPECT_EQ(abiertas["FrmArbol"]["Origen"], "S");
    EXPECT_EQ(abiertas["FrmArbol"]["NomConex"], inst->empresa());
    EXPECT_EQ(abiertas["FrmExtracto"]["Cuenta"], "40000003");
    EXPECT_EQ(abiertas["FrmExtracto"]["AnaDiario"], "S");
    EXPECT_EQ(abiertas["FrmMayor"]["CtaMay"], "40000003");
    EXPECT_EQ(abiertas["frmFamiliares"]["dni"], "12345678Z");
}

TEST_P(Ventanas, DocumentManagerGetsItsHandOverAsOneArgument)
{
    inst->direccion("B12345674", 0, "FERRETERIA; GARCIA $(rm) SL");
    inst->subcuenta("43000007", "FERRETERIA GARCIA", "B12345674", 0);
    QTemporaryDir carpeta;
    const std::string datosAntes = CarpetaDatos, gesDocAntes = CarpetaGesDoc;
    // The program lies beside the data folder, in the installation's base folder.
    CarpetaDatos = carpeta.path().toStdString() + "/datos";
    CarpetaGesDoc = "/docs";
    const std::string base = carpeta.path().toStdString();
    const std::string salida = base + "/recibido.txt";
    {
        std::ofstream guion(base + "/zrdoc");
        guion << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << salida << "'\n";
    }
    std::filesystem::permissions(base + "/zrdoc", std::filesystem::perms::owner_all);
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        hijo<QPushButton>(d, "ToolVer2")->click();
        d.reject();
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "43000007"}};
    kovra::Ventanas::Muestra("FrmSubCta", p);
    std::string linea, todo;
    for (int i = 0; i < 100 && todo.empty(); ++i) {
        std::ifstream leido(salida);
        std::getline(leido, linea);
        if (linea == "1" && std::getline(leido, todo)) break;
        todo.clear();
        QThread::msleep(20);
    }
    CarpetaDatos = datosAntes;
    CarpetaGesDoc = gesDocAntes;
    EXPECT_EQ(linea, "1");
    EXPECT_EQ(todo, "/docs;B12345674;FERRETERIA; GARCIA $(rm) SL  ;C;" + NifEmpresa + ";" + NomEmpresa + ";1;" +
                        std::to_string(CodEmpresa) + ";43000007;" + EjercicioActual + ";N;001;");
}

TEST_P(Ventanas, WithholdingKeysDriveTheForm193ListsAndAreStored)
{
    inst->direccion("B12345674", 0, "ASESORES SL");
    inst->subcuenta("41000005", "ASESORES SL", "B12345674", 0);
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE mayor SET may_fpago = 1");
    completaDirectorio();
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        auto* cla = hijo<QComboBox>(d, "CmbCla");
        auto* c193 = hijo<QComboBox>(d, "CmbCla193");
        auto* tip = hijo<QComboBox>(d, "CmbTip193");
        auto* sub = hijo<QComboBox>(d, "CmbSubCla");
        const auto elige = [](QComboBox* l, const char* inicio) {
            for (int i = 0; i < l->count(); ++i)
                if (l->itemText(i).startsWith(QString::fromUtf8(inicio))) l->setCurrentIndex(i);
        };
        elige(cla, "  Sin");
        EXPECT_FALSE(tip->isEnabled());
        EXPECT_FALSE(sub->isVisibleTo(&d));
        elige(cla, "U.-");
        EXPECT_TRUE(tip->isEnabled());
        EXPECT_FALSE(sub->isVisibleTo(&d));
        elige(cla, "A.-");
        EXPECT_EQ(hijo<QLabel>(d, "Lblsubcla")->text(), QStringLiteral("Mod 190........."));
        elige(cla, "C.-");
        EXPECT_TRUE(c193->isVisibleTo(&d));
        EXPECT_EQ(c193->currentIndex(), 0);
        EXPECT_EQ(sub->count(), 8); // capital key A
        elige(c193, "B.-");
        EXPECT_EQ(sub->count(), 7); // interests
        sub->setCurrentIndex(2);
        usuario.olvida();
        // Enter walks the lists in their order.
        tecla(cla, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), c193);
        tecla(c193, Qt::Key_Up);
        EXPECT_EQ(d.focusWidget(), cla);
        hijo<QPushButton>(d, "cmdGrabar")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << usuario.ultimo();
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "41000005"}};
    kovra::Ventanas::Muestra("FrmSubCta", p);
    EXPECT_EQ(empresa("SELECT may_190 || may_cl193 || may_subcla || may_tip FROM mayor WHERE may_cuenta = '41000005'"),
              "CB031");
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        EXPECT_TRUE(hijo<QComboBox>(d, "CmbCla193")->currentText().startsWith(QLatin1String("B")));
        EXPECT_TRUE(hijo<QComboBox>(d, "CmbSubCla")->currentText().startsWith(QLatin1String("03")));
        d.reject();
    });
    kovra::Ventanas::Muestra("FrmSubCta", p);
}

TEST_P(Ventanas, ResidenceKeyRebuildsTheForm349ListOutsideCustomers)
{
    inst->direccion("B12345674", 0, "PROVEEDOR SL");
    for (const char* c : {"40000008", "43000008"}) inst->subcuenta(c, "PROVEEDOR SL", "B12345674", 0);
    struct Caso {
        const char* cuenta;
        int entradas;
        const char* rotulo;
    };
    for (const Caso& k : {Caso{"40000008", 4, "Cl. 349......."}, Caso{"43000008", 2, "Cl. 349 ...."}}) {
        SCOPED_TRACE(k.cuenta);
        ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
            auto* ctrl = hijo<CtrlDireccion>(d, "ctrlDireccion");
            ctrl->Modelo().Pon("txtClaRes", "2");
            EXPECT_EQ(hijo<QComboBox>(d, "CmbCl349")->count(), k.entradas);
            EXPECT_EQ(hijo<QLabel>(d, "LblCl349")->text(), QString::fromUtf8(k.rotulo));
            if (k.entradas == 4)
                EXPECT_TRUE(hijo<QComboBox>(d, "CmbClRegEspecial")->currentText().startsWith(QLatin1String("09")));
            d.reject();
        });
        kovra::Ventanas::Propiedades p{{"MiSubCta", k.cuenta}};
        kovra::Ventanas::Muestra("FrmSubCta", p);
    }
}

TEST_P(Ventanas, EnterChainOfACustomerEndsInTheSave)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL");
    inst->subcuenta("43000007", "FERRETERIA GARCIA", "B12345674", 0);
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE mayor SET may_fpago = 1");
    completaDirectorio();
    ModalRunner::expect(QStringLiteral("FrmSubCta"), [&](QDialog& d) {
        // A customer: no withholding key list, no centres: from the collection list to the NIF mark.
        tecla(hijo<QComboBox>(d, "CmbCob"), Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), hijo<QCheckBox>(d, "ChkPedNif"));
        // Arrow keys never move a fixed list's choice.
        auto* cob = hijo<QComboBox>(d, "CmbCob");
        const int antes = cob->currentIndex();
        tecla(cob, Qt::Key_Down);
        EXPECT_EQ(cob->currentIndex(), antes);
        // An unknown payment method keeps the focus in its field.
        auto* fp = hijo<QLineEdit>(d, "TFpago");
        fp->setText(QStringLiteral("9"));
        tecla(fp, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), fp);
        fp->setText(QStringLiteral("1"));
        tecla(fp, Qt::Key_Return);
        // Enter in the last field saves.
        hijo<QLineEdit>(d, "Tdes")->setText(QStringLiteral("FERRETERIA GARCIA E HIJOS"));
        tecla(hijo<QCheckBox>(d, "ChkPedNif"), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted) << usuario.ultimo() << "|" << (d.focusWidget() ? d.focusWidget()->objectName().toStdString() : "");
    });
    kovra::Ventanas::Propiedades p{{"MiSubCta", "43000007"}};
    kovra::Ventanas::Muestra("FrmSubCta", p);
    EXPECT_EQ(columna("may_titulo", "43000007"), "FERRETERIA GARCIA E HIJOS");
}

TEST_P(Ventanas, TemplateImportRefusedInAClosedYear)
{
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia) VALUES (?, 9999, 1, '12900000', 'C')",
                                {std::int64_t{std::stoi(EjercicioActual)}});
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.MnuImpTipo_Click")));
    EXPECT_EQ(usuario.ultimo(), "Rizovuvovizu CERRADA. Imposible realizar la acción");
}

TEST_P(Ventanas, LengthChangeFromTheChoosersMenuAfterItsExamples)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 1, 8)");
    inst->subcuenta("43000100", "CLIENTE UNO");
    inst->subcuenta("47700021", "IVA REPERCUTIDO");
    apunte(2021, "43000100");
    db::SchemaRegistry registro;
    cuentas::registerSchema(registro);
    for (auto t : {tablas::Tabla::EmpKovra, tablas::Tabla::Notas}) tablas::declara(registro, t);
    journal::registerSchema(registro);
    for (bool si : {false, true}) {
        ModalRunner::expect(QStringLiteral("FrmCambNiv"), [&](QDialog& d) {
            static_cast<FrmCambNiv&>(d).Registro = &registro;
            hijo<QLineEdit>(d, "TxtEmp")->setText(QStringLiteral("1"));
            hijo<QLineEdit>(d, "TNiv")->setText(QStringLiteral("8"));
            hijo<QLineEdit>(d, "TNivDes")->setText(QStringLiteral("10"));
            hijo<QPushButton>(d, "cmdDigitos")->click();
            hijo<QLineEdit>(d, "TRelleno")->setText(QStringLiteral("99"));
            ModalRunner::expect(QStringLiteral("FrmAlerCambNivel"), [&](QDialog& a) {
                auto* g = hijo<QTableWidget>(a, "Grid");
                EXPECT_EQ(g->rowCount(), 2);
                EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("4300099100"));
                EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("4770000021")); // VAT accounts take zeros
                hijo<QPushButton>(a, si ? "CmdSi" : "CmdNo")->click();
            });
            static_cast<FrmCambNiv&>(d).Cambiar();
            EXPECT_EQ(hijo<QListWidget>(d, "List1")->count() > 0, si);
            d.reject();
        });
        EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("FElegirEmpresa.munCambNiv_Click")));
        EXPECT_EQ(empresa("SELECT dia_cuent FROM diario"), si ? "4300099100" : "43000100");
    }
    EXPECT_EQ(usuario.ultimo(), "Proceso de Cambio de Nivel Terminado");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT emp_niv_08 FROM EmpKovra WHERE emp_cod = 1"), "10");
}

TEST_P(Ventanas, SubaccountsImportedFromLinkFilesThroughTheMenu)
{
    QTemporaryDir carpeta;
    const QString raiz = carpeta.filePath(QStringLiteral("Kovra"));
    QDir().mkpath(raiz);
    const auto escribe = [](const QString& f, const char* campos, const char* fila) {
        std::ofstream o(f.toStdString());
        o << "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
             "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'>"
             "<s:ElementType name='row' content='eltOnly'>"
          << campos << "</s:ElementType></s:Schema><rs:data><z:row " << fila << "/></rs:data></xml>";
    };
    escribe(raiz + "/Mayor_Kovra_7.xml",
            "<s:AttributeType name='may_cuenta'><s:datatype dt:type='string'/></s:AttributeType>"
            "<s:AttributeType name='may_titulo'><s:datatype dt:type='string'/></s:AttributeType>",
            "may_cuenta='43000055' may_titulo='IMPORTADO'");
    escribe(raiz + "/Dir_Kovra_7.xml",
            "<s:AttributeType name='dir_nif'><s:datatype dt:type='string'/></s:AttributeType>"
            "<s:AttributeType name='Dir_NDir'><s:datatype dt:type='i2'/></s:AttributeType>",
            "dir_nif='B12345674' Dir_NDir='0'");
    inst->subcuenta("57200001", "SE SUSTITUYE");
    usuario.respuestas = {6};
    ModalRunner::expect(QStringLiteral("FrmImpSub"), [&](QDialog& d) {
        hijo<QLineEdit>(d, "TSubcta")->setText(raiz + "/Mayor_Kovra_7.xml");
        hijo<QLineEdit>(d, "Tdir")->setText(raiz + "/Dir_Kovra_7.xml");
        hijo<QPushButton>(d, "cmdImportar")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << usuario.ultimo();
    });
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuimpSub_Click")));
    EXPECT_EQ(empresa("SELECT may_cuenta || may_titulo FROM mayor"), "43000055IMPORTADO");
}

TEST_P(Ventanas, MaskLineEditedFromTheJournalMenuMakesTheCompanysCopy)
{
    db::SchemaRegistry r;
    tablas::declaraMaestras(r);
    db::upgradeDatabase(inst->empreKovra(), r);
    for (const auto& [orden, tit, ctas] : {std::tuple{1, "Proveedores", "400"}, {2, "Gastos", "6"}})
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIP, TIT, CTAS) VALUES (0, 'G', ?, 'C', ?, ?)",
                                    {std::int64_t{orden}, std::string(tit), std::string(ctas)});
    ModalRunner::expect(QStringLiteral("FrmMas"), [&](QDialog& d) {
        auto* lista = hijo<QComboBox>(d, "CmbMas");
        lista->setCurrentIndex(2);
        emit lista->activated(2);
        EXPECT_EQ(hijo<QLabel>(d, "LblOrigen")->text(), QStringLiteral(" Origen de la Máscara: General"));
        auto* grid = hijo<QTableWidget>(d, "Grid");
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(1, 1);
        hijo<QPushButton>(d, "cmdModificar")->click();
        hijo<QLineEdit>(d, "Tctas")->setText(QStringLiteral("60 ,62"));
        hijo<QPushButton>(d, "cmdGrabar")->click();
        EXPECT_EQ(hijo<QLabel>(d, "LblOrigen")->text(), QStringLiteral(" Origen de la Máscara: Específica Empresa"));
        EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("60,62"));
        d.reject();
    });
    EXPECT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnumas_Click")));
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT COUNT(*) FROM MascarasKovra2019 WHERE Emp = 1 AND TipMas = 'G'"), "2");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = 0 AND Orden = 2"), "6");
}

TEST_P(Ventanas, MaskSearchOptionsAndOwnMasksSummary)
{
    db::SchemaRegistry r;
    tablas::declaraMaestras(r);
    db::upgradeDatabase(inst->empreKovra(), r);
    for (const auto& [orden, ctas] : {std::pair{1, "4757"}, {2, "60"}, {3, "57,62"}})
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIP, TIT, CTAS) VALUES (0, 'G', ?, 'C', 'L' || ?, ?)",
                                    {std::int64_t{orden}, std::int64_t{orden}, std::string(ctas)});
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (1, 'R', 1, 'L', '1')");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (1, 'B', 1, 'L', '1')");
    FrmMas f;
    f.show();
    auto* cor = hijo<QPushButton>(f, "ImgCor");
    ASSERT_FALSE(cor->isHidden());
    cor->click();
    EXPECT_EQ(usuario.ultimo(), "Máscaras Específicas: \r  Balances Pymes\r  Renta");
    auto* lista = hijo<QComboBox>(f, "CmbMas");
    lista->setCurrentIndex(2);
    emit lista->activated(2);
    auto* grid = hijo<QTableWidget>(f, "Grid");
    auto* opciones = hijo<QWidget>(f, "PicSig");
    // 57 is found inside 4757 first, then on line 3; past it the question,
    // and No leaves the options.
    ASSERT_TRUE(f.BuscaCuenta("57", false));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(opciones->isHidden());
    hijo<QPushButton>(f, "Cmdsig")->click();
    EXPECT_EQ(grid->currentRow(), 2);
    usuario.respuestas = {7};
    hijo<QPushButton>(f, "Cmdsig")->click();
    EXPECT_EQ(usuario.ultimo(), "No existen más coincidencias\n\nRepetimos la búsqueda desde el principio");
    EXPECT_TRUE(opciones->isHidden());
    // Yes starts again from the top; "Cancelar" hides the options only.
    ASSERT_TRUE(f.BuscaCuenta("57", false));
    hijo<QPushButton>(f, "Cmdsig")->click();
    usuario.respuestas = {6};
    hijo<QPushButton>(f, "Cmdsig")->click();
    EXPECT_EQ(grid->currentRow(), 0);
    hijo<QPushButton>(f, "Cmdeste")->click();
    EXPECT_TRUE(opciones->isHidden());
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.BuscaCuenta("99", false));
    EXPECT_EQ(usuario.ultimo(), "La Cuenta: 99 no existe en la máscara");
    EXPECT_EQ(grid->currentRow(), 2);
}

TEST_P(Ventanas, NonProfitMappingsAllDeletedAfterTheQuestion)
{
    db::SchemaRegistry registro;
    cuentas::registerSchema(registro);
    core::registerRutinasComunesSchema(registro);
    tablas::declaraMaestras(registro);
    db::upgradeDatabase(inst->empresa(), registro);
    for (int emp : {2, 3})
        InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO PlanSinAnimoLucroConver (emp_cod, Plan_cta) VALUES (?, '62300')",
                                    {std::int64_t{emp}});
    FrmSinALucroPlan f;
    usuario.respuestas = {7};
    EXPECT_FALSE(f.BorraTodo());
    EXPECT_EQ(usuario.estilos.back(), 4 + 256);
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM PlanSinAnimoLucroConver"), "2");
    usuario.respuestas = {6};
    ASSERT_TRUE(f.BorraTodo());
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM PlanSinAnimoLucroConver"), "0");
    auto* emp = hijo<QLineEdit>(f, "TxtEmp");
    EXPECT_TRUE(emp->text().isEmpty());
    EXPECT_FALSE(emp->isReadOnly());
}

TEST_P(Ventanas, NonProfitConversionFromMappingToConvertedSubaccounts)
{
    db::SchemaRegistry registro;
    cuentas::registerSchema(registro);
    core::registerRutinasComunesSchema(registro);
    tablas::declaraMaestras(registro);
    const std::string origen = db::connectionFor(inst->empresa(), db::companyDatabase(2));
    db::upgradeDatabase(inst->empresa(), registro);
    db::upgradeDatabase(origen, registro);
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 2, 8)");
    InstalacionCuentas::ejecuta(origen, "INSERT INTO Plan (Plan_cta, Plan_nom, Plan_niv, Plan_per) VALUES ('62300', 'Servicios', 5, 'N')");
    InstalacionCuentas::ejecuta(origen, "INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('62300001', 'ASESOR')");
    // 62900 is in the company's chart already.
    ModalRunner::expect(QStringLiteral("FrmSinALucroPlan"), [&](QDialog& d) {
        auto& f = static_cast<FrmSinALucroPlan&>(d);
        f.Registro = &registro;
        hijo<QLineEdit>(d, "TxtEmp")->setText(QStringLiteral("2"));
        ASSERT_TRUE(f.IntroEmpresa()) << usuario.ultimo();
        auto* grid = hijo<ui::Grid>(d, "GPlan");
        ASSERT_EQ(grid->rowCount(), 1); // only the origin account without a target
        EXPECT_EQ(grid->text(0, 0), QStringLiteral("62300"));
        EXPECT_FALSE(hijo<QPushButton>(d, "cmdConvertir")->isEnabled());
        hijo<QPushButton>(d, "cmdModificar")->click();
        hijo<QLineEdit>(d, "TxtMPlan2")->setText(QStringLiteral("62900"));
        ASSERT_TRUE(f.GrabaAsignacion()) << usuario.ultimo();
        EXPECT_TRUE(hijo<QPushButton>(d, "cmdConvertir")->isEnabled());
        ASSERT_TRUE(f.GeneraVistaPrevia());
        EXPECT_EQ(grid->text(0, 2), QStringLiteral("62900001"));
        EXPECT_EQ(grid->column(2).caption(), QStringLiteral("Resultante"));
        usuario.respuestas = {6};
        EXPECT_TRUE(f.Acepta()) << usuario.ultimo();
    });
    kovra::Ventanas::Propiedades p;
    kovra::Ventanas::Muestra("FrmSinALucroPlan", p);
    EXPECT_EQ(columna("may_titulo", "62900001"), "ASESOR");
}

TEST_P(Ventanas, NonProfitGridFiltersPrintsAndOpensItsHelp)
{
    db::SchemaRegistry registro;
    cuentas::registerSchema(registro);
    core::registerRutinasComunesSchema(registro);
    tablas::declaraMaestras(registro);
    const std::string origen = db::connectionFor(inst->empresa(), db::companyDatabase(2));
    db::upgradeDatabase(inst->empresa(), registro);
    db::upgradeDatabase(origen, registro);
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 2, 8)");
    // Three origin accounts the non-profit chart lacks, each with a subaccount.
    for (const auto& [cta, nom] : {std::pair{"62350", "Asesoria"}, {"62360", "Notaria"}, {"71350", "Variacion"}}) {
        plan(cta, nom, false, false, origen);
        InstalacionCuentas::ejecuta(origen, "INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, ?)",
                                    {std::string(cta) + "001", std::string(nom)});
    }
    FrmSinALucroPlan f;
    f.Registro = &registro;
    f.show();
    hijo<QLineEdit>(f, "TxtEmp")->setText(QStringLiteral("2"));
    ASSERT_TRUE(f.IntroEmpresa()) << usuario.ultimo();
    auto* grid = hijo<ui::Grid>(f, "GPlan");
    const auto codigos = [grid] {
        QStringList r;
        for (int i = 0; i < grid->rowCount(); ++i) r << grid->text(i, 0);
        return r.join(',');
    };
    ASSERT_EQ(codigos(), QStringLiteral("62350,62360,71350"));

    // The filter bar narrows the rows by what is typed under a column.
    f.Filtro();
    ASSERT_TRUE(grid->filterBar());
    grid->column(0).setFilterText(QStringLiteral("623"));
    emit grid->filterChange();
    EXPECT_EQ(codigos(), QStringLiteral("62350,62360"));

    // Printed through the grid printer: the rows in view, under the title.
    kovra::testing::TempDir dir;
    const auto pdf = dir.path() / "conversion.pdf";
    grid->printInfo().printer().setOutputFormat(QPrinter::PdfFormat);
    grid->printInfo().printer().setOutputFileName(QString::fromStdString(pdf.string()));
    ModalRunner::expect(QStringLiteral("GridPageSetup"), [](QDialog& d) { d.accept(); });
    f.Imprimir();
    const std::string texto = kovra::report::testing::pdfText(pdf);
    EXPECT_NE(texto.find("Conversión sin ánimo de lucro"), std::string::npos) << texto;
    EXPECT_NE(texto.find("62360"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Notaria"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("71350"), std::string::npos) << "a row the filter hides is not printed";

    // A save keeps the filter: the row assigned leaves "Sin Asignación".
    grid->leaveFilterBar();
    grid->setRow(0);
    ASSERT_TRUE(f.ModoEdicion());
    EXPECT_EQ(hijo<QLineEdit>(f, "TxtMPlan")->text(), QStringLiteral("62350"));
    hijo<QLineEdit>(f, "TxtMPlan2")->setText(QStringLiteral("62900"));
    ASSERT_TRUE(f.GrabaAsignacion()) << usuario.ultimo();
    EXPECT_TRUE(grid->filterBar());
    EXPECT_EQ(codigos(), QStringLiteral("62360"));
    EXPECT_EQ(grid->row(), 0);
    // Close steps back: first the filter goes, then the window.
    f.Cierra();
    EXPECT_FALSE(grid->filterBar());
    EXPECT_TRUE(grid->column(0).filterText().isEmpty());
    EXPECT_EQ(codigos(), QStringLiteral("62360,71350"));
    EXPECT_TRUE(f.isVisible());

    // "Ayuda." names the conversion's help document (missing here).
    auto* ayuda = hijo<QLabel>(f, "lblAyu");
    EXPECT_EQ(ayuda->text(), QStringLiteral("Ayuda."));
    QString mensaje;
    ModalRunner::expect(QStringLiteral("MensajeAyuda"), [&](QDialog& d) {
        mensaje = static_cast<QMessageBox&>(d).text();
        d.accept();
    });
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), ayuda->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ayuda, &suelta);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Conv_S_A Lucro.pdf"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Ayukov"))) << mensaje.toStdString();

    // The preview on the same grid; "Cancelar" closes and takes it away.
    ASSERT_TRUE(f.GeneraVistaPrevia()) << usuario.ultimo();
    EXPECT_EQ(grid->column(0).caption(), QStringLiteral("Origen"));
    EXPECT_EQ(grid->column(2).caption(), QStringLiteral("Resultante"));
    EXPECT_FALSE(grid->column(1).visible());
    EXPECT_EQ(grid->text(0, 2), QStringLiteral("62900001"));
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM SALTemp"), "3");
    hijo<QPushButton>(f, "Cmdsalir")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM SALTemp"), "0");
}

KOVRA_MOTORES(Ventanas);

} // namespace
