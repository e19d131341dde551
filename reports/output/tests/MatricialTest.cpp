// Dot-matrix printing and amounts in words: the words of amounts and of day
// numbers, the bytes a line reaches the printer as, and the spooler call
// (played by a stand-in `lp` that keeps its arguments and the document).
#include "reports/output/Matricial.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kovra;
namespace fs = std::filesystem;

namespace {

TEST(ImporteEnLetra, AmountsInGrammaticalSpanish)
{
    struct Caso {
        double valor;
        const char* letra;
    } casos[] = {
        {1, "un Euro"},
        {5, "cinco Euros"},
        {16, "dieciséis Euros"},
        {21, "veintiún Euros"},
        {22, "veintidós Euros"},
        {31, "treinta y un Euros"},
        {100, "cien Euros"},
        {101, "ciento un Euros"},
        {115, "ciento quince Euros"},
        {500, "quinientos Euros"},
        {999, "novecientos noventa y nueve Euros"},
        {1000, "mil Euros"},
        {1001, "mil un Euros"},
        {5000, "cinco mil Euros"},
        {21000, "veintiún mil Euros"},
        {101000, "ciento un mil Euros"},
        {1000000, "un millón de Euros"},
        {1000100, "un millón cien Euros"},
        {2000000, "dos millones de Euros"},
        {21000000, "veintiún millones de Euros"},
        {1000000000, "mil millones de Euros"},
        {1001000000, "mil un millones de Euros"},
        {1234567.89, "un millón doscientos treinta y cuatro mil quinientos sesenta y siete Euros y ochenta y nueve "
                     "Céntimos"},
        {1e12, "un billón de Euros"},
        {2000001000000, "dos billones un millón de Euros"},
        {999999999999999, "novecientos noventa y nueve billones novecientos noventa y nueve mil novecientos noventa y "
                          "nueve millones novecientos noventa y nueve mil novecientos noventa y nueve Euros"},
        {12.05, "doce Euros y cinco Céntimos"},
        {0.50, "cincuenta Céntimos"},
        {0.01, "un Céntimo"},
        {21.21, "veintiún Euros y veintiún Céntimos"},
        {1.005, "un Euro y un Céntimo"}, // half away from zero
        {0.004, ""},
        {0, ""},
    };
    for (const auto& k : casos) EXPECT_EQ(Matricial::ImporteEnLetra(k.valor, false), k.letra) << k.valor;
    EXPECT_THROW(Matricial::ImporteEnLetra(-1, false), std::out_of_range);
    EXPECT_THROW(Matricial::ImporteEnLetra(1e15, false), std::out_of_range);
}

TEST(ImporteEnLetra, DayNumbersStandAlone)
{
    struct Caso {
        double valor;
        const char* letra;
    } casos[] = {{1, "uno"}, {15, "quince"}, {20, "veinte"}, {21, "veintiuno"}, {30, "treinta"}, {31, "treinta y uno"},
                 {0, "cero"}, {7.9, "siete"}, {1001, "mil uno"}, {21000, "veintiún mil"}};
    for (const auto& k : casos) EXPECT_EQ(Matricial::ImporteEnLetra(k.valor, true), k.letra) << k.valor;
}

class Impresion : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "bin");
        camino = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((dir / "bin").string() + ":" + camino).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", camino.c_str(), 1); }
    // A stand-in spooler: keeps its arguments and a copy of the document,
    // and answers with `salida`.
    void lp(int salida)
    {
        kovra::testing::writeFile(dir / "bin" / "lp", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                                   (dir / "argumentos").string() + "'\nfor a; do f=$a; done\ncp \"$f\" '" +
                                                   (dir / "documento").string() + "'\nexit " + std::to_string(salida) +
                                                   "\n");
        fs::permissions(dir / "bin" / "lp", fs::perms::owner_all);
    }
    kovra::testing::TempDir dir;
    std::string camino;
    kovra::testing::UsuarioGuionado usuario;
};

TEST_F(Impresion, LinesReachThePrinterInCodePage437Letters)
{
    kovra::testing::writeFile(dir / "cheque.txt", "Año 2026\nPÁGINA º ª\n\xC3\xB1\xC3\xA1\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xBA\xC3\x91 \xE2\x82\xAC\n");
    EXPECT_EQ(Matricial::BytesImpresion(dir / "cheque.txt", true, true),
              std::string("A\xA4o 2026\r\nPAGINA \xA7 \xA6\r\n\xA4\xA0\x82\xA1\xA2\xA3\xA5 \x80\r\n\f"));
    // Without conversion the letters travel in Windows-1252, without form feed.
    EXPECT_EQ(Matricial::BytesImpresion(dir / "cheque.txt", false, false).substr(0, 10), std::string("A\xF1o 2026\r\n"));
    EXPECT_THROW(Matricial::BytesImpresion(dir / "no-existe.txt", false, false), std::system_error);
}

TEST_F(Impresion, TheSpoolerGetsARawDocumentNamedRecibos)
{
    kovra::testing::writeFile(dir / "cheque.txt", "Año\n");
    lp(0);
    EXPECT_TRUE(Matricial::ImprimeFichero(dir / "cheque.txt", true, true, "Caja; rm -rf ~"));
    EXPECT_EQ(kovra::testing::readFile(dir / "documento"), std::string("A\xA4o\r\n\f"));
    const std::string args = kovra::testing::readFile(dir / "argumentos");
    EXPECT_EQ(args.substr(0, args.find("--")), "-d\nCaja; rm -rf ~\n-o\nraw\n-t\nRecibos\n");
    EXPECT_TRUE(usuario.mensajes.empty());
    // No printer named: the spooler's default destination.
    EXPECT_TRUE(Matricial::ImprimeFichero(dir / "cheque.txt", false, false));
    EXPECT_EQ(kovra::testing::readFile(dir / "argumentos").substr(0, 3), "-o\n");
    // A printer the spooler refuses.
    lp(1);
    EXPECT_FALSE(Matricial::ImprimeFichero(dir / "cheque.txt", true, true, "NoHay"));
    EXPECT_EQ(usuario.ultimo(), "El nombre de la impresora no está reconocido");
    // The temporary document does not stay behind.
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_EQ(e.path().filename().string().rfind("kovra-recibos-", 0), std::string::npos) << e.path();
}

} // namespace
