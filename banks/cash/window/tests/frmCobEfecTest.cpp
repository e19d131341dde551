// The cash collection dialog as the user keys it: accept, cancel, the year
// check, Page Down, Enter on the box, and its place behind the posting
// engine's question.
#include "banks/cash/window/frmCobEfec.h"

#include "core/data/Globales.h"
#include "journal/PostingUi.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtNum2.h"
#include "testing/UsuarioGuionado.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kovra::cash {
namespace {

using ui::ModalRunner;

class CobroEfectivoVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        antes_ = EjercicioActual;
        EjercicioActual = "2021";
    }
    void TearDown() override { EjercicioActual = antes_; }
    static void tecla(QWidget* w, int key) { QTest::keyClick(w, static_cast<Qt::Key>(key)); }
    static ui::ZrCheck2* casilla(QDialog& d) { return d.findChild<ui::ZrCheck2*>("chkCobEfec"); }
    static ui::txtNum2* ano(QDialog& d) { return d.findChild<ui::txtNum2*>("Txtejer"); }
    testing::UsuarioGuionado usuario;
    std::string antes_;
};

TEST_F(CobroEfectivoVentana, OpensWithTheGivenAnswerAndAcceptsIt)
{
    ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        EXPECT_EQ(casilla(d)->value(), 1);
        EXPECT_EQ(ano(d)->value(), 2020);
        ModalRunner::click(d, "Cmdcopiar");
    });
    const RespuestaCobro r = PreguntaCobroEfectivo(2020, "S");
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.CobEfec, "S");
    EXPECT_EQ(r.AnoCobro, 2020);
}

TEST_F(CobroEfectivoVentana, UntickingAnswersNoAndYearZero)
{
    ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        casilla(d)->setValue(0);
        tecla(ano(d), Qt::Key_PageDown); // Page Down accepts as "Aceptar" does
    });
    const RespuestaCobro r = PreguntaCobroEfectivo(2020, "S");
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.CobEfec, "N");
    EXPECT_EQ(r.AnoCobro, 0);
}

TEST_F(CobroEfectivoVentana, EnterOnTheUntickedBoxAcceptsAtOnce)
{
    ModalRunner::expect("frmCobEfec", [](QDialog& d) { tecla(casilla(d), Qt::Key_Return); });
    const RespuestaCobro r = PreguntaCobroEfectivo(2019, "N");
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.CobEfec, "N");
    EXPECT_EQ(r.AnoCobro, 0);
}

TEST_F(CobroEfectivoVentana, ALaterYearIsRefusedAndTheDialogStays)
{
    for (int marcado : {1, 0}) {
        ModalRunner::expect("frmCobEfec", [marcado](QDialog& d) {
            casilla(d)->setValue(marcado);
            ano(d)->setValue(2022);
            ModalRunner::click(d, "Cmdcopiar");
            EXPECT_TRUE(d.result() == 0 && d.isVisible());
            EXPECT_EQ(ano(d)->value(), 2021);
            tecla(ano(d), Qt::Key_Escape);
        });
        usuario.olvida();
        const RespuestaCobro r = PreguntaCobroEfectivo(2021, "S");
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"El cobro no puede ser superior al ejercicio."});
    }
}

TEST_F(CobroEfectivoVentana, CancelTellsTheOpenerToKeepItsValues)
{
    ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        casilla(d)->setValue(0);
        ModalRunner::click(d, "cmdCancelar");
    });
    frmCobEfec f;
    f.CobEfec = "S";
    f.AnoCobro = 2020;
    EXPECT_FALSE(f.Muestra());
    EXPECT_EQ(f.Tag(), "ESC");
    EXPECT_EQ(f.CobEfec, "S");
    EXPECT_EQ(f.AnoCobro, 2020);
}

TEST_F(CobroEfectivoVentana, ThePostingEnginesQuestionOpensIt)
{
    InstalaCobroEfectivo();
    ModalRunner::expect("frmCobEfec", [](QDialog& d) {
        ano(d)->setValue(2018);
        ModalRunner::click(d, "Cmdcopiar");
    });
    const RespuestaCobro r = postingUi().CobroEfectivo(2021, "S");
    setPostingUi(nullptr);
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.AnoCobro, 2018);
    // Every other request still reaches what was installed before.
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
}

} // namespace
} // namespace kovra::cash
