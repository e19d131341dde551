// The critical-process confirmation window, as the user answers it.
#include "companies/window/FrmConfirmacion.h"
#include "core/data/Globales.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/ZrCheck2.h"

#include <QLabel>
#include <gtest/gtest.h>

using kovra::frmConfirmacion;
using kovra::ui::ModalRunner;
using kovra::ui::RaZaviv2;
using kovra::ui::ZrCheck2;

namespace {

class FrmConfirmacionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        codigo_ = kovra::CodEmpresa;
        nombre_ = kovra::NomEmpresa;
        kovra::CodEmpresa = 25;
        kovra::NomEmpresa = "TALLERES PÉREZ, S.L.";
    }
    void TearDown() override
    {
        kovra::CodEmpresa = codigo_;
        kovra::NomEmpresa = nombre_;
    }
    static ZrCheck2* marca(QDialog& d) { return d.findChild<ZrCheck2*>("chkContinua"); }
    static RaZaviv2* aceptar(QDialog& d) { return d.findChild<RaZaviv2*>("cmdAceptar"); }

private:
    std::int32_t codigo_;
    std::string nombre_;
};

} // namespace

TEST_F(FrmConfirmacionTest, AnswersAsTheUserDid)
{
    const struct {
        const char* nombre;
        ModalRunner::Script respuesta;
        const char* tag;
    } casos[] = {
        {"cancelar", [](QDialog& d) { ModalRunner::click(d, "CmdSal"); }, "ESC"},
        {"marcarYAceptar",
         [](QDialog& d) {
             marca(d)->setValue(1);
             ModalRunner::click(d, "cmdAceptar");
         },
         "SI"},
        {"cerrarLaVentana", [](QDialog& d) { d.reject(); }, ""},
    };
    for (const auto& caso : casos) {
        ModalRunner::expect("frmConfirmacion", caso.respuesta);
        EXPECT_EQ(frmConfirmacion::Pregunta().toStdString(), caso.tag) << caso.nombre;
    }
}

TEST_F(FrmConfirmacionTest, AcceptIsOnlyAvailableWhileTheBoxIsTicked)
{
    frmConfirmacion v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Proceso Crítico"));
    EXPECT_FALSE(aceptar(v)->isEnabled());
    marca(v)->setValue(1);
    EXPECT_TRUE(aceptar(v)->isEnabled());
    marca(v)->setValue(0);
    EXPECT_FALSE(aceptar(v)->isEnabled());
    // Pressing the disabled button does nothing.
    aceptar(v)->click();
    EXPECT_TRUE(v.Tag.isEmpty());
}

TEST_F(FrmConfirmacionTest, NamesTheCompanyAndWhatWillBeLost)
{
    frmConfirmacion v(QStringLiteral("C"));
    EXPECT_EQ(v.findChild<QLabel*>("LblEmpresa")->text(), QStringLiteral("   Empresa: 25 TALLERES PÉREZ, S.L."));
    EXPECT_EQ(v.findChild<QLabel*>("Lblmen")->text(),
              QStringLiteral("    Al crear la estructura del diario de la empresa se perderá la información guardada "
                             "si ya existiera "));
    EXPECT_EQ(v.findChild<QLabel*>("Label5")->text(),
              QStringLiteral("   ASEGÚRESE QUE ESTA EMPRESA ES DE NUEVA CREACIÓN."));
}
