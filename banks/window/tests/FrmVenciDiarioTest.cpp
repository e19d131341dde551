// The due-date window over the journal window of the running program: opened
// from the journal's menu it disables the journal while it is open and gives
// it back when it closes.
#include "banks/window/FrmVenci.h"
#include "banks/window/VentanasVencimientos.h"
#include "core/common/ModApli.h"
#include "core/data/ComunCEmpresa.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/ClsDiario.h"
#include "journal/PostingUi.h"
#include "journal/window/Frmdiario.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "testing/EmpresaDePruebas.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace kovra {
namespace {

using journal::Frmdiario;
using vencimientos::FrmVenci;

class VencimientosSobreDiario : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        vencimientos::InstalaVentanas();
        antesElegir_ = MMain::enganches().MuestraElegirEmpresa;
        MMain::enganches().MuestraElegirEmpresa = [] {};
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12);
        inst->creaBaseEmpresa(12);
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
    }
    void TearDown() override
    {
        if (FrmVenci* f = FrmVenci::instancia()) delete f;
        if (Frmdiario* d = Frmdiario::instancia()) delete d;
        delete principal;
        vencimientos::QuitaVentanas();
        MMain::enganches().MuestraElegirEmpresa = antesElegir_;
        setPostingUi(nullptr);
        PruebaEmpresa::TearDown();
    }
    Frmini1* principal = nullptr;
    std::function<void()> antesElegir_;
};

TEST_P(VencimientosSobreDiario, TheJournalIsDisabledWhileTheWindowIsOpen)
{
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    QApplication::processEvents();
    Frmdiario* diario = Frmdiario::instancia();
    ASSERT_NE(diario, nullptr);
    auto* marco = qobject_cast<QMdiSubWindow*>(diario->parentWidget());
    ASSERT_NE(marco, nullptr);
    ASSERT_TRUE(marco->isEnabled());

    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuvenco_Click")));
    FrmVenci* f = FrmVenci::instancia();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(marco->isEnabled()) << "the journal, with its frame";
    EXPECT_FALSE(diario->isEnabled());
    EXPECT_TRUE(principal->isEnabled()) << "only the window loaded just before";
    EXPECT_TRUE(f->isEnabled());
    // The other entry brings the open window forward; the journal stays disabled.
    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuvenpa_Click")));
    EXPECT_EQ(FrmVenci::instancia(), f);
    EXPECT_FALSE(marco->isEnabled());

    // Esc closes it: the journal comes back.
    QTest::keyRelease(f, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmVenci::instancia(), nullptr);
    EXPECT_TRUE(marco->isEnabled());
    EXPECT_TRUE(diario->isEnabled());

    // Opened again, it disables the journal again.
    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuCobrosCriCaja_Click")));
    ASSERT_NE(FrmVenci::instancia(), nullptr);
    EXPECT_FALSE(marco->isEnabled());
    FrmVenci::instancia()->close();
    EXPECT_TRUE(marco->isEnabled());
}

TEST_P(VencimientosSobreDiario, ClosingTheWindowReloadsTheJournal)
{
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    QApplication::processEvents();
    Frmdiario* diario = Frmdiario::instancia();
    ASSERT_NE(diario, nullptr);
    const int antes = diario->Gdiario()->model()->rowCount();

    ASSERT_TRUE(Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuvenco_Click")));
    ASSERT_NE(FrmVenci::instancia(), nullptr);
    // Another window changes the journal while this one is open.
    inst->insertaApunte(12, 1, 1,
                        {{"dia_fecha", db::Date::ymd(2021, 3, 1)}, {"dia_cuent", std::string("57000001")},
                         {"Dia_debe", 10.0}, {"Dia_haber", 0.0}});
    EXPECT_EQ(diario->Gdiario()->model()->rowCount(), antes);
    FrmVenci::instancia()->close();
    EXPECT_EQ(diario->Gdiario()->model()->rowCount(), antes + 1) << "the journal reloaded on closing";

    delete diario;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ModApli::enganches().actualizaDiario) << "a closed journal serves no refresh";
}

KOVRA_MOTORES(VencimientosSobreDiario);

} // namespace
} // namespace kovra
