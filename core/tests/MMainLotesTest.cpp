#include "core/common/MMainLotes.h"

#include "core/windows/ComunCVentanas.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/FicIni.h"
#include "core/shell/MMain.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using pruebas::Motor;

// A batch run as the start-up makes it: the program's own boxes installed, the
// command line split, the flags set, then the batch entry; the windows a run
// must not show would fail the test through the modal runner.
class Lotes : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<pruebas::Instalacion>(GetParam());
        CarpetaPrograma = "C:\\zudivir\\DAVAV";
        os::makeFolders(CarpetaPrograma);
        inst->insertaEmpresa(12);
        inst->creaBaseEmpresa(12);
        core::InstalaComunC();
        core::installProgramInteraction();
        MMain::enganchesLotes() = {};
    }
    void TearDown() override
    {
        os::setInteraction(nullptr);
        MMain::enganchesLotes() = {};
        ModoFenbor = ModoRentaLibros = ModoCalculoArt110 = ModoRentaInmobiliario = false;
        ParametrosInicio.clear();
        inst.reset();
    }

    // Runs the command line; the result of the start-up's batch entry.
    bool ejecuta(const std::string& linea)
    {
        ParametrosInicio = MMain::SeparaLineaComandos(linea);
        const auto modos = MMain::ModosDeLinea(ParametrosInicio);
        ModoFenbor = modos.fenbor;
        ModoCalculoArt110 = modos.calculoArt110;
        ModoRentaInmobiliario = modos.rentaInmobiliario;
        ModoRentaLibros = modos.rentaLibros;
        EXPECT_TRUE(modos.alguno()) << linea;
        const int modalesAntes = static_cast<int>(ui::ModalRunner::shownLog().size());
        const bool r = MMain::enganches().ModoLote();
        EXPECT_EQ(ui::ModalRunner::shownLog().size(), modalesAntes) << "a batch run shows no window";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is showing";
        return r;
    }

    fs::path ruta(const std::string& windows) const { return FicIni::RutaSistema(windows); }
    // Valor of [Proceso], or "(sin fichero)".
    std::string resultado(const std::string& windows) const
    {
        if (!fs::exists(ruta(windows))) return "(sin fichero)";
        return FicIni::LeerIni("Proceso", "Valor", windows);
    }
    void dejaResultadoAnterior(const std::string& windows) const
    {
        fs::create_directories(ruta(windows).parent_path());
        testing::writeFile(ruta(windows), "[Proceso]\r\nValor=Correcto\r\nDe=la ejecución anterior\r\n");
    }

    std::unique_ptr<pruebas::Instalacion> inst;
    const std::string fenbor = "C:\\zudivir\\DAVAV\\KovraFenbor.log";
    const std::string libros = "C:\\zudivir\\DAVAV\\TraspasoRenta.log";
    const std::string renta = "c:\\zudivir\\TraspasoRenta.log";
};

TEST_P(Lotes, InvoicingDueDatesImportTheWorkbookOfTheOpenCompany)
{
    std::vector<std::string> libros;
    MMain::enganchesLotes().ImportaVencimientos = [&](const std::string& libro) {
        libros.push_back(libro + "@" + std::to_string(CodEmpresa));
        return true;
    };
    dejaResultadoAnterior(fenbor);
    EXPECT_TRUE(ejecuta("fenbor;v;12;c:\\fenbor\\vencimientos.xlsx"));
    EXPECT_EQ(libros, std::vector<std::string>{"c:\\fenbor\\vencimientos.xlsx@12"});
    EXPECT_EQ(resultado(fenbor), "Correcto");
    EXPECT_EQ(FicIni::LeerIni("Proceso", "De", fenbor), "") << "the earlier file was deleted first";
    EXPECT_EQ(CadenaConexionEmpresa, inst->cadena("DaVav12"));
}

TEST_P(Lotes, EveryFailureOfAModeWritesFallido)
{
    struct Caso {
        const char* nombre;
        const char* linea;
        bool conImportador;
        const char* esperado;
    };
    const Caso casos[] = {
        {"other kind letter: nothing imported", "FENBOR;X;12;libro.xlsx", false, "Correcto"},
        {"kind C links nothing", "FENBOR;c;12;libro.xlsx", false, "Correcto"},
        {"company code out of 16 bits", "FENBOR;V;40000;libro.xlsx", true, "Fallido"},
        {"company code not a number", "FENBOR;V;doce;libro.xlsx", true, "Fallido"},
        {"unknown company", "FENBOR;V;77;libro.xlsx", true, "Fallido"},
        {"no importer in this program", "FENBOR;V;12;libro.xlsx", false, "Fallido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        MMain::enganchesLotes().ImportaVencimientos = nullptr;
        if (c.conImportador) MMain::enganchesLotes().ImportaVencimientos = [](const std::string&) { return true; };
        dejaResultadoAnterior(fenbor);
        EXPECT_TRUE(ejecuta(c.linea));
        EXPECT_EQ(resultado(fenbor), c.esperado);
    }

    MMain::enganchesLotes().ImportaVencimientos = [](const std::string&) { return false; };
    EXPECT_TRUE(ejecuta("FENBOR;V;12;libro.xlsx"));
    EXPECT_EQ(resultado(fenbor), "Fallido") << "no due date written";

    MMain::enganchesLotes().ImportaVencimientos = [](const std::string&) -> bool {
        throw std::runtime_error("hoja Vencimientos ausente");
    };
    EXPECT_TRUE(ejecuta("FENBOR;V;12;libro.xlsx"));
    EXPECT_EQ(resultado(fenbor), "Fallido") << "a failure of the import itself";
}

TEST_P(Lotes, AQuestionDuringTheOpeningRefusesTheRun)
{
    db::Connection e(CadenaConexionEmpreKovra);
    e.execute("UPDATE EmpKovra SET emp_regpro = 'S' WHERE emp_cod = 12");
    e.execute("INSERT INTO prorrata (emp, ejer, porc) VALUES (12, 2020, 0)");
    MMain::enganchesLotes().ImportaVencimientos = [](const std::string&) {
        ADD_FAILURE() << "imported anyway";
        return true;
    };
    EXPECT_TRUE(ejecuta("FENBOR;V;12;libro.xlsx"));
    EXPECT_EQ(resultado(fenbor), "Fallido");
}

TEST_P(Lotes, IncomeAndExpenseBooksOfTheCompany)
{
    std::vector<std::string> hechos;
    MMain::enganchesLotes().GeneraLibIngGas = [&](bool gastos, bool segundo) {
        hechos.push_back(std::string(gastos ? "gastos" : "ingresos") + (segundo ? "+" : "-"));
    };
    dejaResultadoAnterior(libros);
    EXPECT_TRUE(ejecuta(";;12;;;;;;rentalibros;g"));
    EXPECT_EQ(resultado(libros), "Correcto");
    EXPECT_TRUE(ejecuta(";;12;;;;;;RENTALIBROS;I"));
    EXPECT_TRUE(ejecuta(";;12;;;;;;RENTALIBROS;Z"));
    EXPECT_EQ(hechos, (std::vector<std::string>{"gastos+", "ingresos+"}));
    EXPECT_EQ(resultado(libros), "Correcto");

    EXPECT_TRUE(ejecuta(";;55;;;;;;RENTALIBROS;G"));
    EXPECT_EQ(resultado(libros), "Fallido") << "a missing company, silently";
    EXPECT_TRUE(ejecuta(";;33000;;;;;;RENTALIBROS;G"));
    EXPECT_EQ(resultado(libros), "Fallido");
    EXPECT_EQ(resultado(renta), "(sin fichero)") << "the books mode writes to the program folder";
}

TEST_P(Lotes, RentalIncomeTransferWritesToTheFixedFile)
{
    bool resultadoTraspaso = true;
    std::string visto;
    MMain::enganchesLotes().TraspasaInmobiliarioRenta = [&] {
        visto = CodUsuario + "|" + NomUsuario + "|" + std::to_string(CodEmpresa) + "|" + NifEmpresa;
        return resultadoTraspaso;
    };
    dejaResultadoAnterior(renta);
    EXPECT_TRUE(ejecuta("002;Ana;12;x;B12345678;;;;RentaInmobiliario"));
    EXPECT_EQ(visto, "002|Ana|12|B12345678");
    EXPECT_EQ(resultado(renta), "Correcto");
    resultadoTraspaso = false;
    EXPECT_TRUE(ejecuta("002;Ana;12;x;B12345678;;;;RentaInmobiliario"));
    EXPECT_EQ(resultado(renta), "Fallido");
    resultadoTraspaso = true;
    EXPECT_TRUE(ejecuta("002;Ana;doce;x;B12345678;;;;RentaInmobiliario"));
    EXPECT_EQ(resultado(renta), "Fallido") << "a company code that is no number";
    EXPECT_EQ(resultado(libros), "(sin fichero)");
}

TEST_P(Lotes, ReductionOfArticle110RunsOnlyWithItsParameters)
{
    std::vector<std::string> llamadas;
    MMain::enganchesLotes().CalculaMinoracion = [&](const std::string& r, long desde, long hasta,
                                                    const std::string& t, bool f) {
        llamadas.push_back(r + "|" + std::to_string(desde) + "|" + std::to_string(hasta) + "|" + t +
                           (f ? "|S" : "|N"));
    };
    EXPECT_TRUE(ejecuta(";;;;;;;;CalculoArt110"));
    EXPECT_TRUE(llamadas.empty());
    EXPECT_TRUE(ejecuta(";;;;;;;;calculoart110;S;1;250"));
    EXPECT_EQ(llamadas, std::vector<std::string>{"S|1|250||N"});
    for (const auto& f : {fenbor, libros, renta}) EXPECT_EQ(resultado(f), "(sin fichero)");
}

KOVRA_MOTORES(Lotes);

} // namespace
} // namespace kovra
