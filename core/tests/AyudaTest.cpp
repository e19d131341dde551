// Help: the help documents, what the panel's nodes open, and the panel's
// hold on the window below it.
#include "core/shell/FrmPanAyuda.h"

#include "core/windows/ModAyuda.h"
#include "core/windows/ModPdf.h"
#include "core/windows/ModPdfAbridor.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/tests/InstalacionDePruebas.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTreeWidget>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

class Ayuda : public ::testing::Test {
protected:
    void SetUp() override
    {
        CarpetaPrograma = os::installation().programFolder();
        TelColaborador = "900 100 200";
        ModPdf::PonAbridor([this](const std::string& r) {
            abiertos.push_back(r);
            return true;
        });
        std::filesystem::create_directories(inst.ruta(CarpetaPrograma + "\\Ayukov"));
    }
    void TearDown() override { ModPdf::PonAbridor(nullptr); }

    void ponPdf(const std::string& nombre) { kovra::testing::writeFile(inst.ruta(CarpetaPrograma + "\\Ayukov") / nombre, "%PDF-1.4\n"); }
    void esperaFalta(QStringList& vistos)
    {
        ModalRunner::expect("MensajeAyuda", [&vistos](QDialog& d) {
            vistos << static_cast<QMessageBox&>(d).text();
            d.accept();
        });
    }

    pruebas::InstalacionDePruebas inst;
    std::vector<std::string> abiertos;
};

} // namespace

TEST_F(Ayuda, TheFileIsTheTextBeforeTheLastHash)
{
    EXPECT_EQ(ModPdf::FicheroDeRuta("C:\\a\\b.pdf"), "C:\\a\\b.pdf");
    EXPECT_EQ(ModPdf::FicheroDeRuta("C:\\a\\b.pdf#page=16"), "C:\\a\\b.pdf");
    EXPECT_EQ(ModPdf::FicheroDeRuta("C:\\a#1\\b.pdf#page=2"), "C:\\a#1\\b.pdf");
}

TEST_F(Ayuda, AnInstalledDocumentGoesToTheDesktop)
{
    ponPdf("Guia.pdf");
    EXPECT_TRUE(ModPdf::AbrePdf(CarpetaPrograma + "\\Ayukov\\Guia.pdf#page=7"));
    EXPECT_EQ(abiertos, std::vector<std::string>{CarpetaPrograma + "\\Ayukov\\Guia.pdf"});
}

TEST_F(Ayuda, AMissingDocumentIsNamedWithItsAnchor)
{
    QStringList vistos;
    esperaFalta(vistos);
    const std::string ruta = CarpetaPrograma + "\\Ayukov\\Falta.pdf#page=16";
    EXPECT_FALSE(ModPdf::AbrePdf(ruta));
    EXPECT_TRUE(abiertos.empty());
    // The file as it is on this system, not in its Windows form.
    const std::string vista = inst.ruta(CarpetaPrograma + "\\Ayukov\\Falta.pdf").string() + "#page=16";
    EXPECT_EQ(vistos, QStringList{QString::fromStdString("No existe el fichero de ayuda: \n\n" + vista +
                                                         "\n\nConsulte con su distribuidor 900 100 200")});

    // The manual is one more document of the help folder.
    esperaFalta(vistos);
    EXPECT_FALSE(ModPdf::AbreManual());
    ponPdf("ManualKovra10.pdf");
    EXPECT_TRUE(ModPdf::AbreManual());
    EXPECT_EQ(abiertos.back(), "C:\\zudivir\\DAVAV\\Ayukov\\ManualKovra10.pdf");
}

TEST_F(Ayuda, WhatEachNodeOpens)
{
    struct Caso {
        const char* clave;
        const char* etiqueta;
        std::optional<std::string> ruta;
        bool web;
    };
    const std::string sitio = ModAyuda::kSitioAyudaDefecto;
    const Caso casos[] = {
        {"Cursos", "", std::nullopt, false},
        {"D3", "Curso de Rizovuvovizu.pdf", "C:\\zudivir\\DAVAV\\ayukov\\Curso de Rizovuvovizu.pdf", false},
        {"V1", "contabilidad-videos", sitio + "contabilidad-videos", true},
        {"D0", "x.pdf", std::nullopt, false},
        {"D5", "", std::nullopt, false},
        {"DA", "x.pdf", std::nullopt, false},
        {"D7", "https://ejemplo.es/guia", "C:\\zudivir\\DAVAV\\ayukov\\https://ejemplo.es/guia", true},
        {"Q2", "nota.pdf", "nota.pdf", false},
    };
    for (const Caso& c : casos) {
        const auto d = ModAyuda::DestinoNodo(c.clave, c.etiqueta);
        ASSERT_EQ(d.has_value(), c.ruta.has_value()) << c.clave;
        if (!d) continue;
        EXPECT_EQ(d->ruta, *c.ruta) << c.clave;
        EXPECT_EQ(d->web, c.web) << c.clave;
    }
}

TEST_F(Ayuda, PanelTreesAndItsHoldOnTheWindowBelow)
{
    auto* abajo = new QWidget;
    abajo->setObjectName("FElegirEmpresa");
    dialogs::LoadedForms::add(abajo);
    abajo->show();

    QPointer<FrmPanAyuda> panel = FrmPanAyuda::Muestra();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(abajo->isEnabled()) << "the window loaded before the panel waits";

    QStringList documentos;
    for (QTreeWidgetItemIterator it(panel->TreeD()); *it; ++it) documentos << (*it)->text(0);
    EXPECT_EQ(documentos, (QStringList{"Manual completo contabilidad", QStringLiteral("Preguntas más frecuentes"),
                                       "Cursos", "Curso de contabilidad", "Curso de cuentas anuales y sociedades"}));
    EXPECT_TRUE(panel->TreeD()->topLevelItem(2)->isExpanded());
    EXPECT_EQ(panel->TreeV()->topLevelItem(0)->text(0), QStringLiteral("Videos demostrativos"));

    // The folder opens nothing; the video node goes to the browser.
    panel->NodoPulsado(panel->TreeD()->topLevelItem(2));
    EXPECT_TRUE(abiertos.empty());
    panel->NodoPulsado(panel->TreeV()->topLevelItem(0));
    EXPECT_EQ(abiertos, std::vector<std::string>{std::string(ModAyuda::kSitioAyudaDefecto) + "contabilidad-videos"});

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->TreeD(), &escape);
    pruebas::descargaPendientes();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(abajo->isEnabled()) << "closing the panel gives the window back";
    delete abajo;
}
