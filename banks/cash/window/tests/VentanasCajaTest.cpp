// The cash windows opened by name, as the journal's menus and the due-date
// window's "Listados" open them: one instance each, the listing given the
// due-date window's portfolio and first due date.
#include "banks/cash/window/FrmCaja.h"
#include "banks/cash/window/FrmLefect.h"
#include "banks/cash/window/FrmLven.h"
#include "banks/cash/window/VentanasCaja.h"
#include "banks/tests/EmpresaVencimientos.h"
#include "banks/window/FrmVenci.h"
#include "banks/window/VentanasVencimientos.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "testing/UsuarioGuionado.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;

template <class V> std::vector<V*> abiertas()
{
    std::vector<V*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<V*>(w); v && v->isVisible()) r.push_back(v);
    return r;
}

class AperturaCaja : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        antes_ = {InicioEjercicio, FinEjercicio};
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        cash::InstalaVentanas();
        vencimientos::InstalaVentanas();
        empresa->vencimiento(20, 1, "P", 2021,
                             {{"ven_cta_08", std::string("40000001")}, {"ven_desc", std::string("Fra 20")},
                              {"ven_impore", 90.0}, {"ven_contra_08", std::string("57200001")},
                              {"ven_ven", Date::ymd(2021, 5, 20)}, {"ven_cen", std::string("001")}});
    }
    void TearDown() override
    {
        if (!empresa) return;
        // A window opened over another is its child: deleting the parent
        // takes it along, so each is held by a guarded pointer.
        std::vector<QPointer<QWidget>> abiertas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<cash::FrmCaja*>(w) || qobject_cast<cash::FrmLefect*>(w) ||
                qobject_cast<cash::FrmLven*>(w) || qobject_cast<vencimientos::FrmVenci*>(w))
                abiertas.emplace_back(w);
        for (const QPointer<QWidget>& w : abiertas) delete w.data();
        vencimientos::QuitaVentanas();
        cash::QuitaVentanas();
        InicioEjercicio = antes_.first;
        FinEjercicio = antes_.second;
        empresa.reset();
    }
    std::unique_ptr<EmpresaVencimientos> empresa;
    testing::UsuarioGuionado usuario;
    std::pair<Date, Date> antes_;
};

TEST_P(AperturaCaja, TheJournalMenusOpenOneInstanceOfEachCashWindow)
{
    for (const char* nombre : {"FrmCaja", "FrmLefect"}) {
        SCOPED_TRACE(nombre);
        EXPECT_TRUE(Ventanas::Registrada(nombre));
        for (int vez = 0; vez < 2; ++vez) {
            Ventanas::Propiedades p;
            EXPECT_TRUE(Ventanas::Muestra(nombre, p));
        }
    }
    ASSERT_EQ(abiertas<cash::FrmCaja>().size(), 1u);
    ASSERT_EQ(abiertas<cash::FrmLefect>().size(), 1u);
    EXPECT_TRUE(usuario.mensajes.empty());
    // The window loaded before waits while the later one is loaded.
    EXPECT_FALSE(abiertas<cash::FrmCaja>()[0]->isEnabled());
    abiertas<cash::FrmLefect>()[0]->close();
    EXPECT_TRUE(abiertas<cash::FrmCaja>()[0]->isEnabled());
}

TEST_P(AperturaCaja, TheDueDateWindowsListadosOpensTheListingOnItsPortfolio)
{
    vencimientos::FrmVenci* v = vencimientos::FrmVenci::Muestra(vencimientos::Abridor::Pagos);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->TeclaFuncion(8));
    const auto listados = abiertas<cash::FrmLven>();
    ASSERT_EQ(listados.size(), 1u);
    cash::FrmLven* l = listados[0];
    EXPECT_EQ(l->Cob_pag, "P");
    EXPECT_EQ(l->findChild<QLabel*>("lblCabecera")->text(), "Listado de Vencimientos de Pagos");
    EXPECT_EQ(l->findChild<ui::txtFec2*>("TfecIni")->value(), Date::ymd(2021, 5, 20)) << "the first row's due date";
    v->findChild<QPushButton*>("lblListados")->click();
    EXPECT_EQ(abiertas<cash::FrmLven>().size(), 1u) << "one instance";
}

TEST_P(AperturaCaja, EnterInTheListingsRunsTheirChoosers)
{
    const bool centros = CentrosHabilitados;
    CentrosHabilitados = true;
    cash::FrmLven l;
    l.Cob_pag = QStringLiteral("C");
    l.Carga(Date::emptyDate());
    auto* cta = l.findChild<ui::txtLetras2*>("TctaIni");
    cta->setText("43.1");
    QTest::keyClick(cta, Qt::Key_Return);
    EXPECT_EQ(cta->text(), "43000001") << "a number expanded by the subaccount chooser";
    auto* cen = l.findChild<ui::txtLetras2*>("txtCenI");
    cen->setText("7");
    QTest::keyClick(cen, Qt::Key_Return);
    EXPECT_EQ(cen->text(), "007");

    cash::FrmLefect e;
    auto* ini = e.findChild<ui::txtLetras2*>("TxtCodIni");
    ini->setText("43.2");
    QTest::keyClick(ini, Qt::Key_Return);
    EXPECT_EQ(ini->text(), "43000002");
    auto* nif = e.findChild<ui::txtLetras2*>("TxtNif");
    nif->setText("12345678");
    EXPECT_TRUE(e.CompruebaCampo(0));
    EXPECT_EQ(nif->text(), "12345678Z") << "the control letter completed";
    nif->setText("12345678A");
    usuario.respuestas = {7};
    EXPECT_FALSE(e.CompruebaCampo(0));
    EXPECT_EQ(usuario.mensajes.back(), "Nif erróneo. ¿ Desea Continuar ?");
    usuario.respuestas = {6};
    EXPECT_TRUE(e.CompruebaCampo(0));
    auto* cenI = e.findChild<ui::txtLetras2*>("TxtCentroIni");
    cenI->setText("");
    EXPECT_TRUE(e.CompruebaCampo(3));
    EXPECT_EQ(cenI->text(), "001");
    CentrosHabilitados = centros;
}

KOVRA_MOTORES(AperturaCaja);

} // namespace
} // namespace kovra::pruebas
