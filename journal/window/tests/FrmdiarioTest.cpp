#include "journal/window/Frmdiario.h"

#include "core/windows/ComunCVentanas.h"
#include "companies/window/FElegirEmpresa.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "testing/EmpresaDePruebas.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <gtest/gtest.h>

namespace kovra {
namespace {

using db::Date;
using pruebas::Motor;

// The program after its start-up: the main window loaded, the company opening
// connected to its windows, the chooser showing.
class AbrirDesdeElegir : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        // The real progress window, watched.
        auto mostrar = ComunC::enganches().MensajeProgreso;
        ComunC::enganches().MensajeProgreso = [this, mostrar](bool m, const std::string& t, bool ya) {
            progreso.push_back((m ? (ya ? "=" : "+") : "-") + t);
            mostrar(m, t, ya);
        };
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12, {{"emp_tipbal", std::string("P")}});
        inst->creaBaseEmpresa(12);
        // The journal with every column the window reads.
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
    }
    void TearDown() override
    {
        if (journal::Frmdiario* d = journal::Frmdiario::instancia()) delete d;
        if (auto* e = companies::FElegirEmpresa::instancia()) delete e;
        delete principal;
        setPostingUi(nullptr);
        PruebaEmpresa::TearDown();
    }
    Frmini1* principal = nullptr;
};

TEST_P(AbrirDesdeElegir, OpeningFromTheChooserEndsInTheJournalWindow)
{
    inst->insertaApunte(12, 2, 1, {{"dia_fecha", Date::ymd(2021, 2, 1)}, {"dia_cuent", std::string("57000001")},
                                   {"Dia_debe", 10.0}, {"Dia_haber", 0.0}});
    inst->insertaApunte(12, 2, 2, {{"dia_fecha", Date::ymd(2021, 2, 1)}, {"dia_cuent", std::string("70000001")},
                                   {"Dia_haber", 10.0}});
    companies::FElegirEmpresa* elegir = companies::FElegirEmpresa::Muestra();
    ASSERT_NE(elegir, nullptr);
    CodEmpresa = 0; // started at the chooser: its first activation opens nothing
    QApplication::processEvents();
    ASSERT_GE(elegir->GEmp()->rowCount(), 1);
    elegir->GEmp()->setRow(0);
    elegir->AbreEmp();
    QApplication::processEvents();

    EXPECT_EQ(progreso.front(), "+Abriendo empresa ...");
    EXPECT_EQ(progreso.back(), "-");
    EXPECT_EQ(principal->windowTitle().toStdString(),
              "Rizovuvovizu  - 2021 - Varnel -   Empresa: 12 - GARCIA LOPEZ ANA");
    EXPECT_EQ(principal->Panel(4).toStdString(), "12 - GARCIA LOPEZ ANA");
    EXPECT_TRUE(principal->BandaVisible(1));
    EXPECT_FALSE(principal->BandaVisible(2));

    journal::Frmdiario* diario = journal::Frmdiario::instancia();
    ASSERT_NE(diario, nullptr);
    EXPECT_EQ(diario->objectName(), QStringLiteral("Frmdiario"));
    EXPECT_EQ(diario->windowTitle().toStdString(), "Diario de la Empresa: 12 - GARCIA LOPEZ ANA - Ejercicio: 2021");
    EXPECT_TRUE(diario->HayApuntes());
    auto* marco = qobject_cast<QMdiSubWindow*>(diario->parentWidget());
    ASSERT_NE(marco, nullptr) << "a child of the main window";
    EXPECT_TRUE(principal->Area()->subWindowList().contains(marco));
    EXPECT_TRUE(diario->isVisible());
    EXPECT_TRUE(alertas.empty()) << "a balanced journal raises no start alert";
}

TEST_P(AbrirDesdeElegir, ClosingTheJournalGivesTheDesktopBackToTheChooser)
{
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    journal::Frmdiario* diario = journal::Frmdiario::instancia();
    ASSERT_NE(diario, nullptr);
    EXPECT_FALSE(diario->HayApuntes());
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_EQ(principal->Area()->subWindowList().size(), 1) << "one journal window at a time";

    int elegidos = 0;
    const auto elegir = MMain::enganches().MuestraElegirEmpresa;
    MMain::enganches().MuestraElegirEmpresa = [&] { ++elegidos; };
    journal::Frmdiario::instancia()->close();
    QApplication::processEvents();
    EXPECT_EQ(journal::Frmdiario::instancia(), nullptr);
    EXPECT_EQ(elegidos, 1);
    EXPECT_EQ(principal->windowTitle().toStdString(), "Rizovuvovizu - 2021 - Varnel - ");
    EXPECT_EQ(CodEmpresa, 0);
    EXPECT_TRUE(CadenaConexionEmpresa.empty()) << "nothing of the closed company stays behind";
    MMain::enganches().MuestraElegirEmpresa = elegir;
}

// Every way a user closes the journal window ends with the company closed and
// the real chooser showing; the chooser does not open the closed company again.
TEST_P(AbrirDesdeElegir, EveryWayOfClosingTheJournalBringsBackTheChooser)
{
    const struct {
        const char* como;
        std::function<void(journal::Frmdiario*, QMdiSubWindow*)> cierra;
    } casos[] = {
        {"close box", [](journal::Frmdiario*, QMdiSubWindow* marco) { marco->close(); }},
        {"close box of the maximised window",
         [](journal::Frmdiario*, QMdiSubWindow* marco) {
             marco->showMaximized();
             QApplication::processEvents();
             marco->close();
         }},
        {"Escape, answering Yes to leaving the company",
         [this](journal::Frmdiario*, QMdiSubWindow*) {
             usuario->respuestas.push_back(6);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             EXPECT_TRUE(usuario->contiene("¿ Está seguro de salir de la empresa actual. ?"));
         }},
        {"Ctrl+F4",
         [](journal::Frmdiario*, QMdiSubWindow* marco) {
             // This platform's key scheme may bind Ctrl+F4 to closing by
             // itself; the desktop's may not, so the window menu carries it.
             bool enMenu = false;
             for (QAction* a : marco->systemMenu()->actions())
                 enMenu = enMenu || a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4));
             EXPECT_TRUE(enMenu);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
         }},
        {"window menu",
         [](journal::Frmdiario*, QMdiSubWindow* marco) {
             QAction* cerrar = nullptr;
             for (QAction* a : marco->systemMenu()->actions())
                 if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)) ||
                     a->text().contains(QStringLiteral("Close")) || a->text().contains(QStringLiteral("Cerrar")))
                     cerrar = a;
             ASSERT_NE(cerrar, nullptr);
             cerrar->trigger();
         }},
    };
    // The chooser the start-up installs, for this test only.
    struct Repone {
        std::function<void()> antes = MMain::enganches().MuestraElegirEmpresa;
        ~Repone() { MMain::enganches().MuestraElegirEmpresa = antes; }
    } repone;
    MMain::enganches().MuestraElegirEmpresa = [] { companies::FElegirEmpresa::Muestra(); };
    // The main window is the window the user works in.
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        CodEmpresa = 0;
        companies::FElegirEmpresa* elegir = companies::FElegirEmpresa::Muestra();
        QApplication::processEvents();
        ASSERT_GE(elegir->GEmp()->rowCount(), 1);
        elegir->GEmp()->setRow(0);
        elegir->AbreEmp();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        journal::Frmdiario* diario = journal::Frmdiario::instancia();
        ASSERT_NE(diario, nullptr);
        ASSERT_EQ(companies::FElegirEmpresa::instancia(), nullptr);
        auto* marco = qobject_cast<QMdiSubWindow*>(diario->parentWidget());
        ASSERT_NE(marco, nullptr);
        // The keys go where the user's keys go: to the focus, which the
        // journal window takes when it opens.
        EXPECT_EQ(principal->Area()->activeSubWindow(), marco);
        EXPECT_TRUE(diario->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == diario);

        caso.cierra(diario, marco);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();

        EXPECT_EQ(journal::Frmdiario::instancia(), nullptr) << "the journal window is closed";
        ASSERT_NE(companies::FElegirEmpresa::instancia(), nullptr) << "the chooser is back";
        EXPECT_TRUE(companies::FElegirEmpresa::instancia()->isVisible());
        EXPECT_FALSE(companies::FElegirEmpresa::instancia()->parentWidget()->isMaximized())
            << "the chooser in its own size";
        EXPECT_EQ(principal->Area()->subWindowList().size(), 1) << "only the chooser: no empty frame";
        EXPECT_TRUE(principal->BandaVisible(2)) << "the chooser's toolbar";
        EXPECT_FALSE(principal->BandaVisible(1));
        EXPECT_EQ(principal->Panel(4), QString()) << "no company in the status bar";
        delete companies::FElegirEmpresa::instancia()->parentWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A purchase invoice posted by the engine (expense line, VAT line with its
// fiscal data, supplier line) is in the journal the window shows.
TEST_P(AbrirDesdeElegir, APostedPurchaseInvoiceIsInTheJournalWindow)
{
    db::SchemaRegistry diario;
    journal::registerSchema(diario);
    db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_FALSE(journal::Frmdiario::instancia()->HayApuntes());

    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 5, 3);
    d.Ano = 2021;
    d.Lin = 1;
    d.Subcta = "62900000";
    d.Debe = 100;
    d.DesC = "S/FRA. C-7";
    d.Grabar(false, false, false, false, false, 0, 0, 0, 0);
    d.Lin = 2;
    d.Subcta = "47200021";
    d.Debe = 21;
    d.PorIva = 21;
    d.Factura = "C-7";
    d.CliNif = "B12345674";
    d.CliProv = "40000001";
    d.GraApteIva(true, true);
    d.Lin = 3;
    d.Subcta = "40000001";
    d.Debe = 0;
    d.Haber = 121;
    d.Grabar(false, false, false, false, false, 0, 0, 0, 0);
    EXPECT_EQ(d.Asto, 2);

    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_TRUE(journal::Frmdiario::instancia()->HayApuntes());
    auto rs = db::Connection(CadenaConexionEmpresa)
                  .query("SELECT Dia_basei, dia_ctacv, dia_nif, dia_contra, Dia_AptdoIva FROM diario WHERE dia_asien = 2 "
                         "AND dia_lin = 2 AND ejer = 2021");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.number("Dia_basei"), 100); // the base and counter-account the expense line left
    EXPECT_EQ(rs.text("dia_ctacv"), "62900000");
    EXPECT_EQ(rs.text("dia_nif"), "B12345674");
    EXPECT_EQ(rs.text("dia_contra"), "40000001");
    EXPECT_EQ(rs.integer("Dia_AptdoIva"), 30);

    // The routing asks the company's own books: a cash-criterion line of this
    // invoice goes to the purchase screen, an entry without VAT lines stays.
    journal::LibrosFacturaEmpresa libros;
    EXPECT_EQ(libros.TipoLibro(2, 1), "G");
    EXPECT_TRUE(libros.FacturaEncontrada("G", 2));
    EXPECT_FALSE(libros.FacturaEncontrada("I", 2));
    db::Connection(CadenaConexionEmpresa).execute("UPDATE diario SET dia_CriCP = 'Z' WHERE dia_asien = 2");
    auto* ventana = journal::Frmdiario::instancia();
    ventana->Actualiza(0, 0, Date(), false);
    std::vector<std::string> rutas;
    const journal::PuertosDiario antes = journal::puertosDiario();
    journal::puertosDiario().libros = nullptr;
    journal::puertosDiario().AbreFactura = [&rutas](journal::Frmdiario&, journal::RutaModificacion::Destino d,
                                                    std::int32_t a) {
        rutas.push_back((d == journal::RutaModificacion::FacturaGastos ? "gastos " : "otra ") + std::to_string(a));
    };
    journal::puertosDiario().ModoEdicion = [&rutas](journal::Frmdiario&, const std::string& m) { rutas.push_back("modo " + m); };
    for (int f = 0; f < ventana->Gdiario()->model()->rowCount(); ++f)
        if (ventana->GestDiario().Tb()[static_cast<std::size_t>(f)].dia_asien == 2) ventana->PonFila(f);
    ventana->ModificaApunte("M", false);
    journal::puertosDiario() = antes;
    EXPECT_EQ(rutas, std::vector<std::string>{"gastos 2"});
}

KOVRA_MOTORES(AbrirDesdeElegir);

} // namespace
} // namespace kovra
