// The due-date and cash listings run from their windows: the screen grid,
// the printed and previewed report read back from its PDF, and the no-data
// message in every mode.
#include "banks/cash/Listados.h"
#include "banks/cash/window/FrmLefect.h"
#include "banks/cash/window/FrmLven.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/report/Output.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtLetras2.h"
#include "reports/FrmLisCrN.h"
#include "reports/MICristal.h"
#include "reports/RunnerSettings.h"
#include "testing/PdfText.h"
#include "testing/UsuarioGuionado.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;
using ui::ModalRunner;
using namespace kovra::cash;

class ListadosVentana : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        antes_ = {InicioEjercicio, FinEjercicio, NivelSubcuenta, CentrosHabilitados, NomEmpresa};
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        NivelSubcuenta = 8;
        CentrosHabilitados = false;
        NomEmpresa = "EMPRESA DE PRUEBA";
        registerProcedures(db::procedureRegistry());
        reports::setLayoutsFolder(KOVRA_CASH_LAYOUTS);
        reports::setProgress([](bool, const std::string&) {});
        reports::setPrinterHook([this](QPrinter& p, const std::string&) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(impreso().string()));
        });
        auto c = empresa->conexion();
        if (!c.columnExists("vencim", "ven_desc")) c.addColumn("vencim", db::col::text("ven_desc", 50));
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000001', 'CLIENTE UNO', 'A1'), "
                  "('43000002', 'CLIENTE DOS', 'B2')");
    }
    void TearDown() override
    {
        reports::setLayoutsFolder({});
        reports::setProgress(nullptr);
        reports::setPrinterHook(nullptr);
        MICristal::LimpiaListados();
        if (empresa) {
            InicioEjercicio = antes_.ini;
            FinEjercicio = antes_.fin;
            NivelSubcuenta = antes_.nivel;
            CentrosHabilitados = antes_.centros;
            NomEmpresa = antes_.nombre;
        }
        PruebaDiario::TearDown();
    }
    std::filesystem::path impreso() const { return carpeta.path() / "impreso.pdf"; }
    void vencimientos()
    {
        empresa->conexion().execute(
            "INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje, ven_cta_08, ven_contra_08, ven_ultimo, "
            "ven_impore, ven_ven, ven_cen, ven_desc) VALUES (7, 1, 'C', 2021, '43000001', '57200000', '', 120.5, ?, "
            "'001', 'FRA 7 PLAZO 1'), (8, 1, 'C', 2021, '43000002', '57200000', '', 80, ?, '001', 'FRA 8')",
            {Date::ymd(2021, 4, 10), Date::ymd(2021, 5, 10)});
    }
    void cobrosEnEfectivo()
    {
        empresa->apunte(3, 2, 2021,
                        {{"dia_cuent", std::string("43000001")}, {"dia_efect", std::string("S")},
                         {"dia_haber", 300.0}, {"Dia_EjerEfect", std::int64_t{2020}},
                         {"dia_fecha", Date::ymd(2021, 3, 3)}, {"dia_cen", std::string("001")}});
    }
    // Previews: the viewer's report goes to a PDF.
    void esperaVista(const std::filesystem::path& pdf)
    {
        ModalRunner::expect("FrmLisCrN", [pdf](QDialog& d) {
            auto& visor = static_cast<FrmLisCrN&>(d);
            ASSERT_TRUE(visor.Crp());
            report::writePdf(*visor.Crp(), pdf);
            d.reject();
        });
    }
    struct Antes {
        Date ini, fin;
        int nivel = 8;
        bool centros = false;
        std::string nombre;
    } antes_;
    testing::TempDir carpeta;
    testing::UsuarioGuionado usuario;
};

TEST_P(ListadosVentana, NoDataIsToldInEveryModeOfBothListings)
{
    for (char modo : {'I', 'P', 'V'}) {
        FrmLven v;
        v.Cob_pag = "C";
        v.Carga(Date::emptyDate());
        usuario.olvida();
        EXPECT_FALSE(v.Ejecuta(modo));
        EXPECT_EQ(usuario.mensajes, std::vector<std::string>{kMsgSinDatos}) << modo;
        EXPECT_EQ(v.grid()->rowCount(), 0);
        FrmLefect e;
        usuario.olvida();
        EXPECT_FALSE(e.Ejecuta(modo));
        EXPECT_EQ(usuario.mensajes, std::vector<std::string>{kMsgSinDatos}) << modo;
    }
}

TEST_P(ListadosVentana, TheDueDateListingOnScreenPrintedAndPreviewed)
{
    vencimientos();
    FrmLven v;
    v.Cob_pag = "C";
    v.Carga(Date::emptyDate());
    EXPECT_EQ(v.findChild<ui::txtLetras2*>("TctaIni")->text(), "43000000");
    ASSERT_TRUE(v.Ejecuta('V'));
    EXPECT_EQ(v.grid()->rowCount(), 2);
    EXPECT_EQ(v.grid()->column(5).footerText(), "200,50");
    EXPECT_FALSE(v.grid()->column(4).visible()); // no centres

    ModalRunner::expect("DlgImprimir", [](QDialog& d) { d.accept(); });
    ASSERT_TRUE(v.Ejecuta('I'));
    const std::string impresa = report::testing::pdfText(impreso());
    EXPECT_NE(impresa.find("LISTADO DE VENCIMIENTOS DE COBROS PENDIENTES"), std::string::npos) << impresa;
    EXPECT_NE(impresa.find("Página 1\n"), std::string::npos);
    EXPECT_NE(impresa.find("FRA 7 PLAZO 1"), std::string::npos);
    EXPECT_NE(impresa.find("200,50"), std::string::npos);
    EXPECT_EQ(impresa.find("Total 43000001"), std::string::npos); // no totals per customer

    v.findChild<ui::ZrCheck2*>("ChkTot")->setValue(1);
    v.findChild<ui::ZrCheck2*>("ChkNom")->setValue(1);
    const auto pdf = carpeta.path() / "vista.pdf";
    esperaVista(pdf);
    ASSERT_TRUE(v.Ejecuta('P'));
    const std::string vista = report::testing::pdfText(pdf);
    EXPECT_NE(vista.find("Total 43000001"), std::string::npos) << vista;
    EXPECT_NE(vista.find("CLIENTE DOS"), std::string::npos);
    EXPECT_NE(vista.find("1 - EMPRESA DE PRUEBA"), std::string::npos);
}

TEST_P(ListadosVentana, ASubaccountOutsideFortyToSixtyNineIsEmptiedAndStopsTheRun)
{
    vencimientos();
    FrmLven v;
    v.Cob_pag = "C";
    v.Carga(Date::emptyDate());
    v.findChild<ui::txtLetras2*>("TctaIni")->setText("70000001");
    EXPECT_FALSE(v.Ejecuta('V'));
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{kMsgFueraRango});
    EXPECT_EQ(v.findChild<ui::txtLetras2*>("TctaIni")->text(), "");
    EXPECT_EQ(v.grid()->rowCount(), 0);
}

TEST_P(ListadosVentana, TheCashListingGroupsByNifAndResetsItsRanges)
{
    cobrosEnEfectivo();
    FrmLefect e;
    e.findChild<ui::txtLetras2*>("TxtNif")->setText("A1");
    e.findChild<ui::txtLetras2*>("TxtCodIni")->setText("43000001");
    e.findChild<ui::ZrCheck2*>("ChkAgrupado")->setValue(1);
    ASSERT_TRUE(e.Ejecuta('V'));
    EXPECT_EQ(e.grid()->rowCount(), 1);
    EXPECT_FALSE(e.grid()->column(0).visible());
    EXPECT_FALSE(e.grid()->column(1).visible());
    // The ranges go back to their initial values; the NIF and the grouping stay.
    EXPECT_EQ(e.findChild<ui::txtLetras2*>("TxtCodIni")->text(), "43000000");
    EXPECT_EQ(e.findChild<ui::txtLetras2*>("TxtNif")->text(), "A1");
    EXPECT_EQ(e.findChild<ui::ZrCheck2*>("ChkAgrupado")->value(), 1);

    e.findChild<ui::ZrCheck2*>("ChkAgrupado")->setValue(0);
    const auto pdf = carpeta.path() / "efectivo.pdf";
    esperaVista(pdf);
    ASSERT_TRUE(e.Ejecuta('P'));
    const std::string texto = report::testing::pdfText(pdf);
    EXPECT_NE(texto.find("LISTADO DE APUNTES EN EFECTIVO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("CLIENTE UNO"), std::string::npos);
    EXPECT_NE(texto.find("300,00"), std::string::npos);
    EXPECT_NE(texto.find("2020"), std::string::npos);
}

TEST_P(ListadosVentana, ABackwardsAccountRangeStopsBeforeTheDates)
{
    FrmLefect e;
    e.findChild<ui::txtLetras2*>("TxtCodIni")->setText("44000000");
    e.findChild<ui::txtLetras2*>("TxtCodFin")->setText("43000000");
    EXPECT_FALSE(e.Ejecuta('V'));
    EXPECT_EQ(usuario.mensajes,
              std::vector<std::string>{"Cuenta Final inferior a Cuenta Inicial. Imposible realizar el proceso."});
}

KOVRA_MOTORES(ListadosVentana);

} // namespace
} // namespace kovra::pruebas
