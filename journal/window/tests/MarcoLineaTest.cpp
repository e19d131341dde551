// The journal window's line input as a user works it: keys pressed in the
// field that has the focus, the VAT dialog and the due dates on the way, the
// entry written; a template started from "+code"; F8 on the subaccount.
#include "journal/window/Frmdiario.h"
#include "journal/window/MarcoLinea.h"

#include "banks/GeneradorVencimientos.h"
#include "core/data/AperturaVentanas.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "core/dialogs/Zrtip.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/vatline/window/FrmCtaIva.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "testing/EmpresaDePruebas.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace kovra {
namespace {

using db::Date;
using journal::Campo;
using journal::Frmdiario;
using journal::MarcoLinea;

// A template of two lines that never waits for the user: an expense on the
// debit and the bank on the credit, both of 50.
class PlantillaFicticia : public journal::PlantillaAsiento {
public:
    explicit PlantillaFicticia(journal::EntornoLinea& e, Frmdiario& d) : e_(e), d_(d) {}
    bool CargaAsiento(bool primera) override
    {
        if (primera) {
            i_ = 0;
            e_.BannerPredefinido("Asto predefinido: " + Codigo + "  -  Alquiler");
        } else {
            ++i_;
        }
        if (i_ >= 2) return false;
        Debe = i_ == 0 ? "50" : "";
        Haber = i_ == 0 ? "" : "50";
        return true;
    }
    std::string GestionaCuenta() override
    {
        bannerVisto = bannerVisto || d_.PicPred->isVisibleTo(&d_);
        Espera = false;
        AumentaAsiento = false;
        return i_ == 0 ? "60000001" : "57200001";
    }
    double GestionDebe() override { return 50; }
    double GestionHaber() override { return 50; }
    std::string GestionCentro() override { return {}; }
    std::string GestionConcepto(bool&, std::string& anterior, std::string&) override
    {
        anterior = "Alquiler del local";
        return anterior;
    }
    void RellenaValores(ClsDiario&) override { ++grabadas; }
    bool bannerVisto = false;
    int grabadas = 0;

private:
    journal::EntornoLinea& e_;
    Frmdiario& d_;
    std::size_t i_ = 0;
};

class MarcoLineaDiario : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        ui::ModalRunner::resetScripts();
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        vencimientos::InstalaGenerador();
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12, {{"emp_tipbal", std::string("P")}});
        inst->creaBaseEmpresa(12);
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
        antes = journal::puertosDiario();
        journal::puertosDiario() = {};
        antesElegir = MMain::enganches().MuestraElegirEmpresa;
        MMain::enganches().MuestraElegirEmpresa = [] {};
        // The tax agency's country catalogue, as the program reads it at start.
        LeeXmlAeat::CatPaises = std::vector<LeeXmlAeat::EntradaCatalogo>{{"ES", "ESPAÑA"}};
        ejecuta("INSERT INTO Plan (plan_cta, Plan_nom, Plan_per) VALUES ('40000', 'Proveedores', 'S')");
        ejecuta("INSERT INTO fpagos (Fpa_cod, Fpa_des, Fpa_tipo, Fpa_plazo1, Fpa_por1) VALUES (1, '30 días', 'A', 30, 100)");
        ejecuta("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('60000001', 'Compras de mercaderías')");
        ejecuta("INSERT INTO Mayor (may_cuenta, may_titulo) VALUES ('57200001', 'Banco')");
        ejecuta("INSERT INTO Mayor (may_cuenta, may_titulo, may_tiva) VALUES ('47200021', 'H.P. IVA soportado 21%', 21)");
        ejecuta("INSERT INTO Mayor (may_cuenta, may_titulo, may_nif, ndir, may_fpago, may_cobro, May_Alerta) VALUES "
                "('40000001', 'SUMINISTROS NORTE SL', 'B12345674', 0, 1, '57200001', 'Pide el albarán firmado')");
        db::Connection(CadenaConexionEmpreKovra)
            .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_pais) VALUES ('B12345674', 0, 'SUMINISTROS NORTE SL', 'ES')");
    }
    void TearDown() override
    {
        MarcoLinea::fabrica() = nullptr;
        Ventanas::Quita("FrmSubCta");
        if (Frmdiario* d = Frmdiario::instancia()) delete d;
        delete principal;
        vencimientos::QuitaGenerador();
        journal::puertosDiario() = antes;
        MMain::enganches().MuestraElegirEmpresa = antesElegir;
        setPostingUi(nullptr);
        ui::ModalRunner::resetScripts();
        PruebaEmpresa::TearDown();
    }
    void ejecuta(const std::string& sql, const db::Params& p = {})
    {
        db::Connection(inst->cadena(db::companyDatabase(12))).execute(sql, p);
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return db::toText(db::Connection(inst->cadena(db::companyDatabase(12))).scalar(sql, p));
    }
    std::int64_t cuenta(const std::string& sql, const db::Params& p = {})
    {
        return inst->cuenta(inst->cadena(db::companyDatabase(12)), sql, p);
    }
    Frmdiario* abre()
    {
        std::int32_t codigo = 12;
        EXPECT_TRUE(ComunC::AbrirEmpresa(codigo, false));
        QApplication::processEvents();
        Frmdiario* d = Frmdiario::instancia();
        QApplication::setActiveWindow(d->window());
        d->Gdiario()->setFocus();
        QApplication::processEvents();
        return d;
    }
    // The user's keys go to whatever has the focus.
    static QWidget* foco() { return QApplication::focusWidget(); }
    static void pulsa(Qt::Key k)
    {
        QWidget* w = foco();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k);
        QApplication::processEvents();
        // A modal window that closed gives the activation back, as the
        // window manager does.
        if (!QApplication::activeWindow() && Frmdiario::instancia())
            QApplication::setActiveWindow(Frmdiario::instancia()->window());
    }
    static void teclea(const QString& t)
    {
        QWidget* w = foco();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, t);
    }
    static std::string nombreFoco()
    {
        return foco() ? foco()->objectName().toStdString() : std::string("(nada)");
    }
    static void captura(QWidget& w, const char* nombre)
    {
        const char* carpeta = std::getenv("KOVRA_CAPTURAS");
        if (!carpeta) return;
        QApplication::processEvents();
        w.grab().save(QString::fromStdString((std::filesystem::path(carpeta) / nombre).string()));
    }
    Frmini1* principal = nullptr;
    journal::PuertosDiario antes;
    std::function<void()> antesElegir;
};

// The user of the VAT dialog: the third party's NIF typed, the invoice
// number, the rest as proposed; Page Down saves.
void DatosIva(QDialog& dlg)
{
    auto& v = static_cast<vatline::FrmCtaIva&>(dlg);
    QApplication::setActiveWindow(&v);
    std::vector<std::string> vistos;
    for (int i = 0; i < 30 && v.isVisible(); ++i) {
        QWidget* w = v.control(v.form().foco());
        ASSERT_NE(w, nullptr);
        w->setFocus();
        const std::string nombre = w->objectName().toStdString();
        vistos.push_back(nombre);
        if (nombre == "TxtNif" && qobject_cast<QLineEdit*>(w)->text().isEmpty()) QTest::keyClicks(w, "B12345674");
        if (nombre == "Txtfac" && qobject_cast<QLineEdit*>(w)->text().isEmpty()) QTest::keyClicks(w, "A-2021-77");
        QTest::keyClick(w, nombre == "CmTiva" ? Qt::Key_PageDown : Qt::Key_Return);
    }
    EXPECT_FALSE(v.isVisible()) << "the dialog saved; fields seen: " << ::testing::PrintToString(vistos);
}

TEST_P(MarcoLineaDiario, ScriptedUserKeysAPurchaseEntryWithKeysOnly)
{
    Frmdiario* d = abre();
    MarcoLinea* m = d->FraDat();
    ASSERT_EQ(foco(), d->Gdiario());
    EXPECT_FALSE(m->isVisible());

    pulsa(Qt::Key_Insert); // "Añadir"
    ASSERT_TRUE(m->isVisible());
    EXPECT_FALSE(d->Gdiario()->isEnabled());
    EXPECT_EQ(m->Lblacc->text(), QStringLiteral("Acción: AÑADIR"));
    EXPECT_TRUE(m->PicNuevo->isVisible());
    ASSERT_EQ(foco(), m->Txtfecha) << nombreFoco();
    teclea("15/03");
    pulsa(Qt::Key_Return);

    // The expense.
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    EXPECT_FALSE(m->Txtfecha->isEnabled()) << "one field enabled at a time";
    teclea("600.1");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdebe) << nombreFoco();
    EXPECT_EQ(m->Txtsubcta->text(), QStringLiteral("60000001"));
    EXPECT_EQ(d->Lbllincta->text().trimmed(), QStringLiteral("Compras de mercaderías"));
    teclea("100");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdes) << nombreFoco();
    teclea("Compra de material");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    const auto asto = static_cast<std::int64_t>(m->Txtasien->value());
    EXPECT_GT(asto, 0) << "the entry has its number";
    EXPECT_FALSE(m->PicNuevo->isVisible());
    EXPECT_EQ(d->Lbldescu->text(), QStringLiteral("100,00"));

    // The VAT line: its dialog opens on the way.
    teclea("472.21");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdebe) << nombreFoco();
    teclea("21");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdes) << nombreFoco();
    EXPECT_EQ(m->Txtdes->text(), QStringLiteral("Compra de material")) << "the entry's text is proposed";
    ui::ModalRunner::expect("FrmCtaIva", DatosIva);
    pulsa(Qt::Key_Return);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco() << ::testing::PrintToString(usuario->mensajes);

    // The supplier: a personal account with its alert and a payment method
    // of due dates; the credit proposes the amount that balances the entry.
    teclea("400.1");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdebe) << nombreFoco();
    EXPECT_TRUE(d->AlertaVisible());
    EXPECT_EQ(d->zrAlerta->Texto(), QStringLiteral("Pide el albarán firmado"));
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txthaber) << nombreFoco();
    pulsa(Qt::Key_Return);
    EXPECT_EQ(m->Txthaber->value(), 121);
    ASSERT_EQ(foco(), m->Txtdes) << nombreFoco();
    captura(*d->window(), "linea-diario.png");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    EXPECT_EQ(d->Lbldescu->text(), QStringLiteral("0,00"));

    // An empty Enter on the balanced entry starts the next one.
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtfecha) << nombreFoco();
    EXPECT_EQ(m->Txtasien->value(), 0);
    EXPECT_TRUE(m->PicNuevo->isVisible());

    struct Linea {
        std::string cuenta;
        double debe, haber;
    };
    const std::vector<Linea> esperadas = {{"60000001", 100, 0}, {"47200021", 21, 0}, {"40000001", 0, 121}};
    db::Connection c(inst->cadena(db::companyDatabase(12)));
    auto rs = c.query("SELECT dia_cuent, dia_debe, dia_haber, dia_fecha, dia_descr FROM diario WHERE dia_asien = ? AND "
                      "ejer = 2021 ORDER BY dia_lin",
                      {asto});
    for (const Linea& l : esperadas) {
        ASSERT_FALSE(rs.eof()) << l.cuenta;
        EXPECT_EQ(rs.text(0), l.cuenta);
        EXPECT_DOUBLE_EQ(rs.number(1), l.debe) << l.cuenta;
        EXPECT_DOUBLE_EQ(rs.number(2), l.haber) << l.cuenta;
        EXPECT_EQ(rs.date(3), Date::ymd(2021, 3, 15)) << l.cuenta;
        EXPECT_EQ(rs.text(4), "Compra de material") << l.cuenta;
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof()) << "three lines";
    EXPECT_EQ(texto("SELECT dia_fact FROM diario WHERE dia_asien = ? AND dia_cuent = '47200021'", {asto}), "A-2021-77");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM vencim WHERE ven_cta_08 = '40000001' AND ven_impore = 121"), 1)
        << "the supplier's line wrote its due date";

    // Escape takes one thing at a time: the balloon, then the mode; the
    // grid shows the entry.
    ASSERT_TRUE(d->AlertaVisible()) << "the supplier's line under the grid's cursor";
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(d->AlertaVisible());
    EXPECT_TRUE(m->isVisible());
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(d->Gdiario()->isEnabled());
    EXPECT_EQ(d->GestDiario().Tb().size(), 3u);
    EXPECT_TRUE(usuario->mensajes.empty()) << usuario->ultimo();
}

TEST_P(MarcoLineaDiario, PlusCodeRunsATemplateWithItsBanner)
{
    ejecuta("INSERT INTO predefin (pre_cod, pre_lin, pre_nom, pre_cta) VALUES ('7', 1, 'Alquiler', '6')");
    Frmdiario* d = abre();
    PlantillaFicticia* plantilla = nullptr;
    MarcoLinea::fabrica() = [&](const std::string& codigo, bool nuevo, journal::EntornoLinea& e) {
        EXPECT_EQ(codigo, "7");
        EXPECT_FALSE(nuevo);
        auto p = std::make_unique<PlantillaFicticia>(e, *d);
        plantilla = p.get();
        return std::unique_ptr<journal::PlantillaAsiento>(std::move(p));
    };
    MarcoLinea* m = d->FraDat();
    pulsa(Qt::Key_Insert);
    teclea("10/04");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    // F4 offers the options; its template items are there to be used.
    pulsa(Qt::Key_F4);
    EXPECT_TRUE(d->Mnuemer()->isVisible());
    EXPECT_TRUE(d->ItemMenu("mnufPred")->isEnabled());
    EXPECT_TRUE(d->ItemMenu("mnufPreCel")->isEnabled());
    d->Mnuemer()->hide();
    m->Txtsubcta->setFocus();
    teclea("+7");
    pulsa(Qt::Key_Return);
    ASSERT_NE(plantilla, nullptr);
    EXPECT_TRUE(plantilla->bannerVisto);
    EXPECT_EQ(plantilla->grabadas, 2);
    EXPECT_FALSE(d->PicPred->isVisibleTo(d)) << "the banner goes when the template ends";
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM diario WHERE dia_descr = 'Alquiler del local' AND dia_fecha = ?",
                     {Date::ymd(2021, 4, 10)}),
              2);
    ASSERT_EQ(foco(), m->Txtsubcta) << "the balanced entry goes on by hand";

    // "+" from the options with no code: the chooser of templates by lines.
    ui::ModalRunner::expect("FElegir", [](QDialog& dlg) { ui::ModalRunner::click(dlg, "Cmdcerrar"); });
    EXPECT_TRUE(d->PulsaMenu("mnufPred"));
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    EXPECT_TRUE(m->Txtsubcta->text().isEmpty());
}

TEST_P(MarcoLineaDiario, ACompanyTemplateByLinesRunsFromPlusCode)
{
    // The company's own template: the expense, then the bank balancing it.
    for (const auto& [lin, cta, debe, haber] :
         std::vector<std::tuple<int, const char*, const char*, const char*>>{{1, "60000001", "50", ""},
                                                                            {2, "57200001", "", "X"}})
        ejecuta("INSERT INTO predefin (pre_cod, pre_lin, pre_nom, pre_rep, pre_cta, pre_debe, pre_haber, pre_cpto, "
                "pre_cen) VALUES ('8', ?, 'Alquiler', 'N', ?, ?, ?, 'Alquiler del local', '')",
                {std::int64_t{lin}, std::string(cta), std::string(debe), std::string(haber)});
    Frmdiario* d = abre();
    MarcoLinea* m = d->FraDat();
    pulsa(Qt::Key_Insert);
    teclea("12/04");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    teclea("+8");
    pulsa(Qt::Key_Return);
    // The user confirms with Enter wherever the template stops for them.
    for (int i = 0; i < 12 && m->linea().EnPredefinido; ++i) {
        ASSERT_TRUE(d->PicPred->isVisibleTo(d));
        pulsa(Qt::Key_Return);
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM diario WHERE dia_descr = 'Alquiler del local' AND dia_fecha = ? AND "
                     "((dia_cuent = '60000001' AND dia_debe = 50) OR (dia_cuent = '57200001' AND dia_haber = 50))",
                     {Date::ymd(2021, 4, 12)}),
              2);
    EXPECT_FALSE(d->PicPred->isVisibleTo(d)) << "the banner goes when the template ends";
    EXPECT_FALSE(m->linea().EnPredefinido);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    EXPECT_TRUE(usuario->mensajes.empty()) << usuario->ultimo();
}

TEST_P(MarcoLineaDiario, F8OpensTheSubaccountWindowOnAFullCodeAndAcceptsItAgain)
{
    std::vector<std::string> abiertas;
    Ventanas::Registra("FrmSubCta", [&](Ventanas::Propiedades& p) {
        abiertas.push_back(p["MiSubCta"] + " " + p["EsTipo"]);
        // The user changes the subaccount's title in the window.
        ejecuta("UPDATE Mayor SET may_titulo = 'Compras nacionales' WHERE may_cuenta = ?", {p["MiSubCta"]});
    });
    inst->insertaApunte(12, 3, 1, {{"dia_fecha", Date::ymd(2021, 5, 1)}, {"dia_cuent", std::string("57200001")},
                                   {"dia_debe", 5.0}, {"dia_t_dia", std::string("G")}});
    Frmdiario* d = abre();
    MarcoLinea* m = d->FraDat();
    ASSERT_TRUE(d->LblDiva(journal::EnlaceVerSubcuenta)->isEnabled());
    pulsa(Qt::Key_Insert);
    pulsa(Qt::Key_Return);
    teclea("600.1");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdebe) << nombreFoco();
    pulsa(Qt::Key_F8);
    EXPECT_EQ(abiertas, (std::vector<std::string>{"60000001 N"}));
    EXPECT_EQ(d->Lbllincta->text().trimmed(), QStringLiteral("Compras nacionales")) << "accepted again";
    EXPECT_EQ(foco(), m->Txtdebe) << "the first enabled field";

    // A code shorter than the subaccounts opens nothing.
    pulsa(Qt::Key_Up);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    QTest::keyClick(m->Txtsubcta, Qt::Key_A, Qt::ControlModifier);
    teclea("600");
    // ...but the field is accepted again: a prefix lists its subaccounts.
    ui::ModalRunner::expect("FElegir", [](QDialog& dlg) { ui::ModalRunner::click(dlg, "Cmdcerrar"); });
    pulsa(Qt::Key_F8);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    EXPECT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(foco(), m->Txtsubcta);

    // While browsing it is the grid row's subaccount, and the grid keeps the focus.
    pulsa(Qt::Key_Escape);
    ASSERT_EQ(foco(), d->Gdiario()) << nombreFoco();
    pulsa(Qt::Key_F8);
    EXPECT_EQ(abiertas, (std::vector<std::string>{"60000001 N", "57200001 N"}));
    EXPECT_EQ(foco(), d->Gdiario());
}

TEST_P(MarcoLineaDiario, ModifyingALineAndAddingLinesFromTheGrid)
{
    inst->insertaApunte(12, 3, 1, {{"dia_fecha", Date::ymd(2021, 5, 1)}, {"dia_cuent", std::string("57200001")},
                                   {"dia_debe", 5.0}, {"dia_haber", 0.0}, {"dia_descr", std::string("Caja central")},
                                   {"dia_t_dia", std::string("G")}});
    inst->insertaApunte(12, 3, 2, {{"dia_fecha", Date::ymd(2021, 5, 1)}, {"dia_cuent", std::string("60000001")},
                                   {"dia_debe", 0.0}, {"dia_haber", 5.0}, {"dia_descr", std::string("Caja central")},
                                   {"dia_t_dia", std::string("G")}});
    Frmdiario* d = abre();
    MarcoLinea* m = d->FraDat();
    ASSERT_EQ(d->LineaActual()->dia_lin, 2);

    // Enter on the row modifies its line; the entry's number stays.
    pulsa(Qt::Key_Return);
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->Lblacc->text(), QStringLiteral("Acción: MODIFICAR"));
    EXPECT_FALSE(m->CmdOpc->isVisible());
    ASSERT_EQ(foco(), m->Txtfecha) << nombreFoco();
    EXPECT_EQ(m->Txtsubcta->text(), QStringLiteral("60000001"));
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txthaber) << "a credit line goes to its credit";
    teclea("7");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdes) << nombreFoco();
    pulsa(Qt::Key_Return);
    EXPECT_FALSE(m->isVisible()) << "a modified line ends the mode";
    ASSERT_EQ(foco(), d->Gdiario()) << nombreFoco();
    EXPECT_DOUBLE_EQ(d->LineaActual()->dia_haber, 7) << "the grid's row rewritten in place";
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 3 AND dia_lin = 2 AND dia_haber = 7"), 1);

    // F3 adds lines to the entry until it balances: the proposal is the imbalance.
    pulsa(Qt::Key_F3);
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(m->Lblacc->text(), QStringLiteral("Acción: AGREGAR"));
    ASSERT_EQ(foco(), m->Txtsubcta) << nombreFoco();
    EXPECT_EQ(d->Lbldescu->text(), QStringLiteral("-2,00"));
    teclea("57200001");
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txtdebe) << nombreFoco();
    pulsa(Qt::Key_Return);
    ASSERT_EQ(foco(), m->Txthaber) << nombreFoco();
    pulsa(Qt::Key_Return);
    EXPECT_EQ(m->Txtdebe->value(), 2);
    ASSERT_EQ(foco(), m->Txtdes) << nombreFoco();
    pulsa(Qt::Key_Return);
    EXPECT_FALSE(m->isVisible()) << "the balanced entry ends the mode";
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 3"), 3);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 3 AND dia_lin = 3 AND dia_debe = 2"), 1);
    EXPECT_TRUE(usuario->mensajes.empty()) << usuario->ultimo();
}

KOVRA_MOTORES(MarcoLineaDiario);

} // namespace
} // namespace kovra
