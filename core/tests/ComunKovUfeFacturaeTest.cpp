// The electronic-invoice viewer: the page of a real invoice, a hostile
// invoice, and where the page goes.
#include "core/common/ComunKovUfeFacturae.h"
#include "core/data/Globales.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kovra::testing::readFile;
using kovra::testing::TempDir;
using kovra::testing::writeFile;

// The stylesheet as shipped beside the program's sources.
fs::path PlantillaDelPrograma() { return fs::path(KOVRA_XSLT) / "factura.xsl"; }

// Keeps an environment variable changed for one test.
class Variable {
public:
    Variable(const char* nombre, const std::string& valor) : nombre_(nombre)
    {
        if (const char* v = std::getenv(nombre)) antes_ = v;
        ::setenv(nombre, valor.c_str(), 1);
    }
    ~Variable()
    {
        if (antes_)
            ::setenv(nombre_, antes_->c_str(), 1);
        else
            ::unsetenv(nombre_);
    }

private:
    const char* nombre_;
    std::optional<std::string> antes_;
};

TEST(VistaFacturae, FacturaRealConSusPartesYTotales)
{
    KOVRA_REQUIRE_TEST_DATA(factura, "facturae/sample_invoice_vat_irpf.xml");
    const std::string pagina = ComunKovUfe::TransformaFacturaE(factura, PlantillaDelPrograma());
    for (const char* visto : {"37221735F", "Maria Remedios", "B77436020", "Moniward Sl", "TEST01002F", "4037.00",
                              "843.92", "600.30", "5080.92", "4480.62", "Operations and development - day rate",
                              "Torrejón De La Calzada", "IRPF"})
        EXPECT_NE(pagina.find(visto), std::string::npos) << visto;
}

TEST(VistaFacturae, EntidadesExternasNoSeResuelven)
{
    TempDir t;
    writeFile(t / "secreto.txt", "CONTENIDO-SECRETO");
    writeFile(t / "hostil.xml",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE fe:Facturae [<!ENTITY x SYSTEM \"file://" + (t / "secreto.txt").string() +
                  "\">]>\n<fe:Facturae xmlns:fe=\"http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml\">"
                  "<Parties><SellerParty><TaxIdentification><TaxIdentificationNumber>&x;</TaxIdentificationNumber>"
                  "</TaxIdentification></SellerParty></Parties></fe:Facturae>");
    const std::string pagina = ComunKovUfe::TransformaFacturaE(t / "hostil.xml", PlantillaDelPrograma());
    EXPECT_EQ(pagina.find("CONTENIDO-SECRETO"), std::string::npos);

    // A stylesheet that tries to read or write files gets nothing done.
    writeFile(t / "lee.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                             "<xsl:template match=\"/\"><p><xsl:value-of select=\"document('" +
                                 (t / "secreto.txt").string() + "')\"/></p></xsl:template></xsl:stylesheet>");
    EXPECT_EQ(ComunKovUfe::TransformaFacturaE(t / "hostil.xml", t / "lee.xsl").find("CONTENIDO-SECRETO"),
              std::string::npos);
}

TEST(VistaFacturae, FacturaIlegibleDejaLaPaginaVacia)
{
    TempDir t;
    writeFile(t / "roto.xml", "<no es xml");
    EXPECT_EQ(ComunKovUfe::TransformaFacturaE(t / "roto.xml", PlantillaDelPrograma()), "");
    EXPECT_EQ(ComunKovUfe::TransformaFacturaE(t / "falta.xml", PlantillaDelPrograma()), "");
}

TEST(VistaFacturae, LaPaginaEsDelUsuarioYSeAbreEnElNavegador)
{
    TempDir t;
    Variable cache("XDG_CACHE_HOME", (t / "cache").string());
    // The browser is played by a script that records what it was asked to open.
    writeFile(t / "bin" / "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + (t / "abiertos").string() + "\"\n");
    fs::permissions(t / "bin" / "xdg-open", fs::perms::owner_all);
    Variable path("PATH", (t / "bin").string() + ":" + std::getenv("PATH"));
    kovra::os::ScopedInstallation instalacion(kovra::os::Installation(t / "raiz"));
    const std::string antes = kovra::CarpetaDatos;
    kovra::CarpetaDatos = "C:\\zudivir\\datos";
    fs::create_directories(kovra::os::resolvePath("C:\\zudivir\\datos\\efactura\\plantillaFacturaE"));
    fs::copy_file(PlantillaDelPrograma(), kovra::os::resolvePath("C:\\zudivir\\datos\\efactura\\plantillaFacturaE\\factura.xsl"));
    const std::string ns = "xmlns:fe=\"http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml\"";
    auto factura = [&](const std::string& numero) {
        const fs::path f = t / (numero + ".xml");
        writeFile(f, "<fe:Facturae " + ns + "><Invoices><Invoice><InvoiceHeader><InvoiceNumber>" + numero +
                         "</InvoiceNumber></InvoiceHeader></Invoice></Invoices></fe:Facturae>");
        return f.string();
    };

    ComunKovUfe::VerFacturaE(factura("PRIMERA-1"), false);
    ComunKovUfe::VerFacturaE(factura("SEGUNDA-2"), false);
    const fs::path vista = t / "cache" / "kovra" / "efactura" / "ver.html";
    ASSERT_TRUE(fs::exists(vista));
    const std::string pagina = readFile(vista);
    EXPECT_NE(pagina.find("SEGUNDA-2"), std::string::npos);
    EXPECT_EQ(pagina.find("PRIMERA-1"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(vista.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << "only its user may read the page";
    // xdg-open is not waited for: give the script a moment.
    for (int i = 0; i < 100 && (!fs::exists(t / "abiertos") || readFile(t / "abiertos").size() < 2 * vista.string().size()); ++i)
        ::usleep(20000);
    EXPECT_EQ(readFile(t / "abiertos"), vista.string() + "\n" + vista.string() + "\n");
    kovra::CarpetaDatos = antes;
}

TEST(VistaFacturae, FacturaDeLaCarpetaDeDocumentosDeLaEmpresa)
{
    kovra::os::ScopedInstallation instalacion(kovra::os::Installation("/tmp/raiz-kovra"));
    const std::string gesDoc = kovra::CarpetaGesDoc;
    const auto empresa = kovra::CodEmpresa;
    kovra::CarpetaGesDoc = "C:\\zudivir\\gesdoc";
    kovra::CodEmpresa = 7;
    EXPECT_EQ(ComunKovUfe::RutaFacturaE("f1.xml", true), fs::path("/tmp/raiz-kovra/zudivir/gesdoc/ZrDoc/Facturas/DaVav7/f1.xml"));
    EXPECT_EQ(ComunKovUfe::RutaFacturaE("/home/ana/f1.xml", false), fs::path("/home/ana/f1.xml"));
    kovra::CarpetaGesDoc = gesDoc;
    kovra::CodEmpresa = empresa;
}

} // namespace
