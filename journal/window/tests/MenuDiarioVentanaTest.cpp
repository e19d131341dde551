// The journal window's menu over a real company: the items run through the
// command registry, open their windows (recorded here) or stay disabled with
// the tooltip; the guards; the states set at load, while keying and for a
// read-only user; the commands with their own logic; the configuration.
// With KOVRA_CAPTURAS naming a folder, the window with its menus open and the
// configuration dialog are saved there as pictures.
#include "journal/window/Frmdiario.h"
#include "journal/window/FrmConfDiario.h"

#include "core/common/ComunKovUfeNotas.h"
#include "core/common/FicIni.h"
#include "core/data/AperturaVentanas.h"
#include "core/dialogs/MsgFrm.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/ClsDiario.h"
#include "journal/ComandosDiario.h"
#include "journal/PunteoMascaras.h"
#include "journal/PostingUi.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Twips.h"
#include "platform/ui/txtFec2.h"
#include "testing/EmpresaDePruebas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra {
namespace {

using db::Date;
using journal::Frmdiario;

class MenuVentana : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12, {{"emp_tipbal", std::string("P")}, {"emp_regpr2", std::string("S")}});
        inst->creaBaseEmpresa(12);
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
        antes = journal::puertosDiario();
        journal::puertosDiario().ModoEdicion = [this](Frmdiario& v, const std::string& m) {
            abiertas.push_back("modo " + m + " " + v.TipoAsiento);
        };
        antesElegir = MMain::enganches().MuestraElegirEmpresa;
        MMain::enganches().MuestraElegirEmpresa = [] {};
        // The windows of other libraries, recorded.
        for (const char* v : {"FrmFacIng", "FrmCaja", "FrmTraExcel", "FrmTraDiario", "FrmPlanM", "FrmVenci", "frmImpSCta", "frmConfLIva",
                              "frmLiqIVA", "FrmLtotMay", "FrmSubCta"})
            ventana(v);
    }
    void TearDown() override
    {
        if (Frmdiario* d = Frmdiario::instancia()) delete d;
        delete principal;
        for (const std::string& v : registradas) Ventanas::Quita(v);
        journal::puertosDiario() = antes;
        MMain::enganches().MuestraElegirEmpresa = antesElegir;
        SoloLectura = false;
        CriterioCajaEjercicio.clear();
        setPostingUi(nullptr);
        PruebaEmpresa::TearDown();
    }
    void ventana(const std::string& nombre)
    {
        registradas.push_back(nombre);
        Ventanas::Registra(nombre, [this, nombre](Ventanas::Propiedades& p) {
            std::string s = nombre;
            for (const auto& [k, v] : p) s += " " + k + "=" + v;
            abiertas.push_back(s);
        });
    }
    void lineas(int n, const char* tipo = "G")
    {
        for (int e = 1; e <= n; ++e) {
            inst->insertaApunte(12, e, 1, {{"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_cuent", std::string("57000001")},
                                           {"Dia_debe", 10.0}, {"Dia_haber", 0.0}, {"dia_t_dia", std::string(tipo)}});
            inst->insertaApunte(12, e, 2, {{"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_cuent", std::string("70000001")},
                                           {"Dia_debe", 0.0}, {"Dia_haber", 10.0}, {"dia_t_dia", std::string(tipo)}});
        }
    }
    Frmdiario* abre()
    {
        std::int32_t codigo = 12;
        EXPECT_TRUE(ComunC::AbrirEmpresa(codigo, false));
        QApplication::processEvents();
        return Frmdiario::instancia();
    }
    Frmini1* principal = nullptr;
    journal::PuertosDiario antes;
    std::function<void()> antesElegir;
    std::vector<std::string> registradas;
    std::vector<std::string> abiertas;
};

using V = std::vector<std::string>;

void captura(QWidget& w, const char* nombre)
{
    if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) w.grab().save(QStringLiteral("%1/%2.png").arg(carpeta, nombre));
}

TEST_P(MenuVentana, ItemsOpenTheirWindowsOrShowUnavailable)
{
    lineas(2);
    Frmdiario* d = abre();
    ASSERT_NE(d, nullptr);
    // The bar: the top menus in order, the pop-ups hidden.
    QStringList barra;
    for (QAction* a : d->Menu()->actions())
        if (a->isVisible()) barra << a->text();
    EXPECT_EQ(barra.join(QStringLiteral("|")),
              QStringLiteral("Ma&ntenimiento|En&trada Rápida|&Inversiones|&Subvenciones|Costes|&Vencimientos|&RECC|"
                             "&Consultas|&Listados|Apertura&/Cierre|&Utilidades|SII|&Modelos|?|Salir"));
    EXPECT_FALSE(d->ItemMenu("Mnuemer")->isVisible() && d->Menu()->actions().contains(d->ItemMenu("Mnuemer")));
    // An opener with its properties; the toolbar button runs the same handler.
    EXPECT_TRUE(d->PulsaMenu("mnuvenpa"));
    principal->PulsaBoton(1, 15);
    EXPECT_EQ(abiertas, V({"FrmVenci Cob_pag=P TipoCp=N", "FrmVenci Cob_pag=C TipoCp=N"}));
    abiertas.clear();
    EXPECT_TRUE(d->PulsaMenu("mnuGesCtas"));
    EXPECT_TRUE(d->PulsaMenu("Mnultotmay"));
    EXPECT_EQ(abiertas, V({"FrmLtotMay Tipo=G", "FrmLtotMay"}));
    // A window nobody built: disabled, saying so, and its button too.
    QAction* costes = d->ItemMenu("mnuCostes");
    EXPECT_FALSE(costes->isEnabled());
    EXPECT_EQ(costes->toolTip(), QStringLiteral("No disponible todavía"));
    EXPECT_FALSE(d->PulsaMenu("mnuCostes"));
    EXPECT_FALSE(principal->Boton(1, 2)->isEnabled()); // "Facturas de Gastos"
    EXPECT_TRUE(principal->Boton(1, 15)->isEnabled());
    // Load states: a year with lines does not take another chart; no SII; no pro-rata; centres shown.
    EXPECT_FALSE(d->ItemMenu("mnuImpSCtas")->isEnabled());
    d->ChkSuma->setChecked(false); // totals off: both 0
    EXPECT_TRUE(d->ItemMenu("mnuImpSCtas")->isEnabled());
    EXPECT_FALSE(d->ItemMenu("MnuSii")->isEnabled());
    EXPECT_FALSE(d->ItemMenu("mnuregpro")->isVisible());
    EXPECT_TRUE(d->ItemMenu("mnuCentros")->isVisible());
    EXPECT_EQ(d->ItemMenu("mnuaper")->text(), QStringLiteral("Apertura año 2022"));
    d->resize(1000, 680);
    captura(*d, "diario");
    for (const char* m : {"mnuUtilidades", "mnulis", "mnuman"}) {
        QMenu* menu = d->ItemMenu(m)->menu();
        menu->popup(d->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        captura(*menu, m);
        menu->hide();
    }
}

TEST_P(MenuVentana, ClosedYearAndCashCriterionGuards)
{
    lineas(1);
    inst->insertaApunte(12, 99, 1, {{"dia_fecha", Date::ymd(2021, 12, 31)}, {"dia_cuent", std::string("12900000")},
                                    {"Dia_debe", 0.0}, {"Dia_haber", 0.0}, {"dia_t_dia", std::string("C2")}});
    Frmdiario* d = abre();
    EXPECT_TRUE(d->PulsaMenu("MnuimpfacExcel"));
    EXPECT_TRUE(usuario->contiene("Rizovuvovizu CERRADA. Imposible realizar la acción"));
    EXPECT_TRUE(d->PulsaMenu("mnuTraDiario")); // not guarded
    EXPECT_EQ(abiertas, V({"FrmTraDiario"}));
    abiertas.clear();
    for (const char* criterio : {"S", "Z", "N"}) {
        CriterioCajaEjercicio = criterio;
        usuario->olvida();
        EXPECT_TRUE(d->PulsaMenu("MnuFrepvenM1"));
        EXPECT_TRUE(d->PulsaMenu("MnuFrepvenM")); // the pop-up's twin
        EXPECT_EQ(usuario->contiene(journal::menu::kCriterioCaja), std::string(criterio) == "S") << criterio;
    }
    EXPECT_EQ(abiertas, V({"FrmPlanM", "FrmPlanM", "FrmPlanM", "FrmPlanM"}));
}

TEST_P(MenuVentana, KeyingAndReadOnlyLimits)
{
    lineas(1);
    Frmdiario* d = abre();
    std::vector<bool> intactos;
    for (const char* m : {"MnuSii", "mnuModelos", "mnuayu", "mnusal"}) intactos.push_back(d->ItemMenu(m)->isEnabled());
    EXPECT_TRUE(d->ItemMenu("mnusal")->isEnabled());
    d->HabilitaOpciones(false);
    for (const std::string& m : journal::menu::MenusDeEdicion()) EXPECT_FALSE(d->ItemMenu(m)->isEnabled()) << m;
    std::vector<bool> despues;
    for (const char* m : {"MnuSii", "mnuModelos", "mnuayu", "mnusal"}) despues.push_back(d->ItemMenu(m)->isEnabled());
    EXPECT_EQ(despues, intactos);
    d->HabilitaOpciones(true);
    EXPECT_TRUE(d->ItemMenu("mnuman")->isEnabled());
    SoloLectura = true;
    d->HabilitaOpciones(true);
    for (const std::string& m : journal::menu::MenusSoloLectura()) EXPECT_FALSE(d->ItemMenu(m)->isEnabled()) << m;
    EXPECT_TRUE(d->ItemMenu("mnuCon")->isEnabled());
    EXPECT_FALSE(d->PulsaMenu("MnuimpfacExcel")); // inside a disabled menu
}

TEST_P(MenuVentana, CommandsWithTheirOwnLogic)
{
    lineas(3);
    Frmdiario* d = abre();
    EXPECT_TRUE(d->PulsaMenu("mnuconlin"));
    EXPECT_EQ(usuario->ultimo(), "Nº de Líneas del diario:         6");
    EXPECT_TRUE(d->PulsaMenu("mnuveraler"));
    EXPECT_EQ(usuario->ultimo(), "No existen alertas a mostrar");
    // The settlement accounts are not configured: both items refuse.
    EXPECT_TRUE(d->PulsaMenu("mnuConfLIVA"));
    EXPECT_NE(usuario->ultimo().find("Debe configurar las cuentas a nivel general antes de hacerlo por empresa."),
              std::string::npos);
    EXPECT_TRUE(d->PulsaMenu("mnuLiqIVA"));
    EXPECT_NE(usuario->ultimo().find("Debe configurar las cuentas antes de hacer la importación."), std::string::npos);
    EXPECT_TRUE(abiertas.empty());
    // Configured, but the company does not file form 303 for the year.
    ASSERT_TRUE(FicIni::GrabarIni("LiquidacionIVA", "Repercutido4", "47700004",
                                  journal::FicheroConfLiquidacion(CarpetaDatos)));
    EXPECT_TRUE(d->ExisteConfLiquidacionIva());
    EXPECT_TRUE(d->PulsaMenu("mnuLiqIVA"));
    EXPECT_EQ(usuario->ultimo(), "La empresa no hace el modelo 303 o no lo tiene generado");
    EXPECT_TRUE(d->PulsaMenu("mnuConfLIVA"));
    EXPECT_EQ(abiertas, V({"frmConfLIva DesdeEmpresa=S"}));
    // The opening entry by hand.
    EXPECT_TRUE(d->PulsaMenu("Mnuaperma"));
    EXPECT_EQ(abiertas.back(), "modo A A");
    EXPECT_FALSE(d->AgregarApunte);
    // "Salir" asks before leaving.
    usuario->respuestas.push_back(7);
    EXPECT_TRUE(d->PulsaMenu("mnusal"));
    EXPECT_TRUE(usuario->contiene("¿ Está seguro de salir de la empresa actual. ?"));
}

TEST_P(MenuVentana, ConfigurationSavesAtOnceAndEscapeDiscards)
{
    lineas(1);
    db::Connection(inst->cadena(db::kEmpreKovra))
        .execute("UPDATE EmpKovra SET emp_cmpc = 'S', emp_cmpcper = 'S' WHERE Emp_cod = 12");
    Frmdiario* d = abre();
    ASSERT_TRUE(CentrosHabilitados);
    EXPECT_FALSE(d->Gdiario()->isColumnHidden(journal::ColCen));
    // Escape after changes: nothing is kept.
    ui::ModalRunner::expect(QStringLiteral("FrmConfDiario"), [](QDialog& v) {
        auto& c = static_cast<journal::FrmConfDiario&>(v);
        EXPECT_TRUE(c.ChkIncNomCta->isEnabled());
        c.ChkHabiCen->setChecked(false);
        c.ChkVer->setChecked(true);
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_TRUE(d->PulsaMenu("mnuConfDiario"));
    EXPECT_TRUE(CentrosHabilitados);
    EXPECT_FALSE(VerSoloApunte);
    // Unticking the completion unticks the name on every line; the centres go at once.
    ui::ModalRunner::expect(QStringLiteral("FrmConfDiario"), [](QDialog& v) {
        auto& c = static_cast<journal::FrmConfDiario&>(v);
        captura(v, "configuracion");
        c.ChkCompConce->setChecked(false);
        EXPECT_FALSE(c.ChkIncNomCta->isEnabled());
        EXPECT_FALSE(c.ChkIncNomCta->isChecked());
        c.ChkHabiCen->setChecked(false);
        c.ChkVer->setChecked(true);
        c.TfecCtl->setValue(Date::ymd(2021, 3, 31));
        c.Graba();
    });
    HayFechaControl = false;
    EXPECT_TRUE(d->PulsaMenu("mnuConfDiario"));
    EXPECT_FALSE(CentrosHabilitados);
    EXPECT_TRUE(VerSoloApunte);
    EXPECT_FALSE(ComplementarConcepto);
    EXPECT_TRUE(HayFechaControl);
    EXPECT_EQ(FechaControl, Date::ymd(2021, 3, 31));
    EXPECT_TRUE(d->Gdiario()->isColumnHidden(journal::ColCen));
    EXPECT_FALSE(d->ItemMenu("mnuCentros")->isVisible());
    EXPECT_EQ(d->Gdiario()->columnWidth(journal::ColDescr), ui::twips::toPixels(6434.6458));
    const journal::OpcionesDiario o = journal::LeeOpcionesDiario();
    EXPECT_FALSE(o.complementarConcepto);
    EXPECT_FALSE(o.nombreCuentaTodasLineas);
    EXPECT_FALSE(o.centrosHabilitados);
    EXPECT_EQ(o.fechaControl, Date::ymd(2021, 3, 31));
    // The in-memory option survives reopening the dialog.
    ui::ModalRunner::expect(QStringLiteral("FrmConfDiario"), [](QDialog& v) {
        EXPECT_TRUE(static_cast<journal::FrmConfDiario&>(v).ChkVer->isChecked());
        v.reject();
    });
    EXPECT_TRUE(d->PulsaMenu("mnuConfDiario"));
    // A link without a subaccount of its prefix opens the bare prefix.
    ui::ModalRunner::expect(QStringLiteral("FrmConfDiario"), [](QDialog& v) {
        static_cast<journal::FrmConfDiario&>(v).LblDesPanRetVen->click();
        v.reject();
    });
    EXPECT_TRUE(d->PulsaMenu("mnuConfDiario"));
    EXPECT_EQ(abiertas.back(), "FrmSubCta EsTipo=N MiSubCta=473");
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
}

TEST_P(MenuVentana, StatementLoopAsksUntilTheStatementPositionsTheJournal)
{
    lineas(60);
    db::Connection(inst->cadena(db::companyDatabase(12))).execute("INSERT INTO Mayor (MAY_CUENTA, May_Titulo) VALUES ('57000001', 'Caja')");
    int veces = 0;
    registradas.push_back("FrmExtracto");
    Ventanas::Registra("FrmExtracto", [&](Ventanas::Propiedades& p) {
        abiertas.push_back("FrmExtracto " + p["Cuenta"] + " " + p["AnaDiario"]);
        // First closed without going anywhere; then the go-to button on entry 5, line 2.
        if (++veces == 2) p = {{"Posicionar", "S"}, {"Asi", "5"}, {"Lin", "2"}, {"Fec", "01/03/2021"}, {"Cuenta", "57000001"}};
    });
    Frmdiario* d = abre();
    EXPECT_EQ(d->LineaActual()->dia_asien, 60);
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("57000001")));
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("57000001")));
    principal->PulsaBoton(1, 6); // the toolbar's "Extractos" runs the menu's handler
    EXPECT_EQ(abiertas, V({"FrmExtracto 57000001 N", "FrmExtracto 57000001 N"}));
    EXPECT_EQ(d->LineaActual()->dia_asien, 5);
    EXPECT_EQ(d->LineaActual()->dia_lin, 2);
    // A cancelled question ends the loop at once.
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::cancela());
    EXPECT_TRUE(d->PulsaMenu("mnuconext"));
    EXPECT_EQ(abiertas.size(), 2u);
    // Monthly totals take a prefix as a range and ask again until cancelled.
    abiertas.clear();
    ventana("FrmMayor");
    d = abre(); // the menu of a new window sees the window registered now
    ASSERT_NE(d, nullptr);
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::escribe(QStringLiteral("4300")));
    ui::ModalRunner::expect(QStringLiteral("MsgFrm"), MsgFrm::cancela());
    principal->PulsaBoton(1, 5);
    EXPECT_EQ(abiertas, V({"FrmMayor CtaMay=4300"}));
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
}

TEST_P(MenuVentana, ActivationDrivesTheMainToolbarAndShowsDueNoticesOnce)
{
    lineas(1);
    db::SchemaRegistry avisosTabla;
    tablas::declara(avisosTabla, tablas::Tabla::Avisos);
    db::upgradeDatabase(inst->cadena(db::kVarnel), avisosTabla);
    db::Connection(inst->cadena(db::kVarnel))
        .execute("INSERT INTO Avisos (linea, ope, fecha, aviso, dias, anular, Apli) VALUES (1, 12, ?, ?, 2, 0, 'C')",
                 {db::Value{ComunKovUfe::Hoy().addDays(1)}, db::Value{std::string("Modelo 303")}});
    std::vector<std::string> avisos;
    auto antesAvisos = MMain::enganches().MuestraAvisos;
    MMain::enganches().MuestraAvisos = [&avisos](bool mostrar, const std::string& emp) {
        avisos.push_back((mostrar ? "S " : "N ") + emp);
    };
    Frmdiario* d = abre();
    d->Activacion(true);
    d->Activacion(false);
    d->Activacion(true);
    EXPECT_EQ(avisos, V({"S 12"})); // the first activation only
    EXPECT_TRUE(principal->Boton(1, 1)->isEnabled());
    EXPECT_TRUE(principal->Boton(1, 3)->isEnabled());
    EXPECT_FALSE(principal->Boton(1, 2)->isEnabled()); // its window is not there
    d->Activacion(false);
    EXPECT_FALSE(principal->Boton(1, 15)->isEnabled());
    SoloLectura = true;
    d->Activacion(true);
    EXPECT_FALSE(principal->Boton(1, 1)->isEnabled());
    EXPECT_FALSE(principal->Boton(1, 3)->isEnabled());
    EXPECT_TRUE(principal->Boton(1, 15)->isEnabled());
    // While a line is keyed activation changes nothing.
    d->Activacion(false);
    d->NuevoAsiento = true;
    d->Activacion(true);
    EXPECT_FALSE(principal->Boton(1, 15)->isEnabled());
    d->NuevoAsiento = false;
    MMain::enganches().MuestraAvisos = antesAvisos;
}

TEST_P(MenuVentana, OtherGridsAskTheLocateDialogByName)
{
    lineas(1);
    abre();
    ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [](QDialog& v) {
        auto* arbol = v.findChild<QTreeWidget*>(QStringLiteral("Tree"));
        EXPECT_EQ(arbol->topLevelItemCount(), 4); // Fecha, Numero, Importe, Concepto
        QTest::keyClick(&v, Qt::Key_M, Qt::AltModifier); // no mark for due dates: nothing changes
        QTest::keyClick(&v, Qt::Key_C, Qt::AltModifier);
        v.findChild<QLineEdit*>(QStringLiteral("Txtdes"))->setText(QStringLiteral(" cuota "));
        QTest::keyClick(v.findChild<QLineEdit*>(QStringLiteral("Txtdes")), Qt::Key_Return);
    });
    Ventanas::Propiedades p{{"Desde", "VENCIMIENTOS"}};
    EXPECT_TRUE(Ventanas::Muestra("FrmSitu", p));
    EXPECT_EQ(p["TipoBusqueda"], "C");
    EXPECT_EQ(p["DesB"], " cuota ");
    ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [](QDialog& v) { QTest::keyClick(&v, Qt::Key_Escape); });
    Ventanas::Propiedades x{{"Desde", "FIJOS"}};
    Ventanas::Muestra("FrmSitu", x);
    EXPECT_EQ(x["TipoBusqueda"], "X");
    EXPECT_EQ(x.count("AstoB"), 0u);
}

TEST_P(MenuVentana, TickingMasksAgainstTheJournal)
{
    lineas(1); // 57000001 and 70000001
    inst->insertaApunte(12, 2, 1, {{"dia_fecha", Date::ymd(2021, 3, 2)}, {"dia_cuent", std::string("75900000")},
                                   {"Dia_debe", 0.0}, {"Dia_haber", 5.0}});
    inst->insertaApunte(12, 2, 2, {{"dia_fecha", Date::ymd(2021, 3, 2)}, {"dia_cuent", std::string("43000001")},
                                   {"Dia_debe", 5.0}, {"Dia_haber", 0.0}});
    db::Connection e(inst->cadena(db::kEmpreKovra));
    const auto linea = [&e](int emp, const char* tip, int orden, const char* ctas) {
        e.execute("INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, CTAS) VALUES (?, ?, ?, ?)",
                  {std::int64_t{emp}, std::string(tip), std::int64_t{orden}, std::string(ctas)});
    };
    linea(0, "P", 1, "60,?70,0");
    linea(0, "B", 1, "57,43");
    linea(12, "B", 1, "57"); // the company's own copy wins
    Frmdiario* d = abre();
    const auto puntea = [&](int indice) {
        ui::ModalRunner::expect(QStringLiteral("FrmPunMasDia"), [indice](QDialog& v) {
            auto* c = v.findChild<QComboBox*>(QStringLiteral("CmbMas"));
            c->setCurrentIndex(indice);
            QTest::keyClick(c, Qt::Key_Return); // Enter in the list ticks
        });
        EXPECT_TRUE(d->PulsaMenu("mnupunteaMas"));
        return usuario->ultimo();
    };
    EXPECT_EQ(puntea(0), "Cuentas inexistentes en la máscara:\r\n\r\n75900000");
    EXPECT_EQ(puntea(1), "Cuentas inexistentes en la máscara:\r\n\r\n43000001");
    e.execute("DELETE FROM MascarasKovra2019 WHERE Emp = 12");
    EXPECT_EQ(puntea(1), "Punteo de Máscaras Correcto");
    // Five accounts a line.
    journal::PunteoMascara p;
    p.cuentasSinMascara = {"1", "2", "3", "4", "5", "6"};
    EXPECT_EQ(p.mensaje(), "Cuentas inexistentes en la máscara:\r\n\r\n1 - 2 - 3 - 4 - 5\r\n6");
    EXPECT_EQ(journal::LetraMascara("P", "A"), "C");
    EXPECT_EQ(journal::LetraMascara("B", "S"), "E");
    EXPECT_EQ(journal::LetraMascara("B", "P"), "B");
}

KOVRA_MOTORES(MenuVentana);

} // namespace
} // namespace kovra
