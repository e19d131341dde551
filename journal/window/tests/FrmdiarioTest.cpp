#include "journal/window/Frmdiario.h"

#include "core/windows/ComunCVentanas.h"
#include "core/shell/FElegirEmpresaProvisional.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/tests/EmpresaDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    }
    void TearDown() override
    {
        if (journal::Frmdiario* d = journal::Frmdiario::instancia()) delete d;
        if (auto* e = provisional::FElegirEmpresa::instancia()) delete e;
        delete principal;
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
    provisional::FElegirEmpresa* elegir = provisional::FElegirEmpresa::Muestra();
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
    MMain::enganches().MuestraElegirEmpresa = [&] { ++elegidos; };
    journal::Frmdiario::instancia()->close();
    QApplication::processEvents();
    EXPECT_EQ(journal::Frmdiario::instancia(), nullptr);
    EXPECT_EQ(elegidos, 1);
    EXPECT_EQ(principal->windowTitle().toStdString(), "Rizovuvovizu - 2021 - Varnel - ");
    MMain::enganches().MuestraElegirEmpresa = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Motores, AbrirDesdeElegir, ::testing::ValuesIn(pruebas::kMotores), pruebas::nombreMotor);

} // namespace
} // namespace kovra
