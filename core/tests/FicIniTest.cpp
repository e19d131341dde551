#include "core/common/FicIni.h"

#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kovra {
namespace {

class FicIniTest : public ::testing::Test {
protected:
    testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    void SetUp() override { os::makeFolders("C:\\zudivir"); }
};

TEST_F(FicIniTest, IdaYVueltaConAcentosYEnes)
{
    const std::string fichero = "c:\\zudivir\\IniZra.ini";
    struct Caso {
        const char* seccion;
        const char* clave;
        const char* valor;
    } casos[] = {
        {"Confi", "NomServidor", "SERVIDOR-Ñ"},
        {"Confi", "RutaGesDoc", "C:\\Gestión Documental\\Año 2021"},
        {"Año", "Número", "áéíóú ÁÉÍÓÚ üÜ ñÑ ç"},
        {"Confi", "Vacía", ""},
    };
    for (const auto& c : casos) EXPECT_TRUE(FicIni::GrabarIni(c.seccion, c.clave, c.valor, fichero)) << c.clave;
    for (const auto& c : casos) EXPECT_EQ(FicIni::LeerIni(c.seccion, c.clave, fichero), c.valor) << c.clave;

    // Section and key names without letter case, as the system's reader does.
    EXPECT_EQ(FicIni::LeerIni("CONFI", "nomservidor", fichero), "SERVIDOR-Ñ");
    EXPECT_EQ(FicIni::LeerIni("año", "NÚMERO", "C:\\ZUDIVIR\\inizra.INI"), "áéíóú ÁÉÍÓÚ üÜ ñÑ ç");

    // The other programs of the family read the file in Windows-1252.
    const std::string disco = testing::readFile(raiz.path() / "zudivir" / "IniZra.ini");
    EXPECT_NE(disco.find("NomServidor=SERVIDOR-\xD1"), std::string::npos);
    EXPECT_EQ(disco.find("\xC3"), std::string::npos) << "no UTF-8 on disk";
}

TEST_F(FicIniTest, LoQueNoEstaSeLeeVacio)
{
    const std::string fichero = "c:\\zudivir\\kovra.ini";
    testing::writeFile(raiz.path() / "zudivir" / "kovra.ini", "[Confi]\r\nPedusu=\r\nCodUsu=007\r\n");
    struct Caso {
        const char* nombre;
        const char* seccion;
        const char* clave;
        std::string fichero;
        const char* esperado;
    } casos[] = {
        {"key present", "Confi", "CodUsu", fichero, "007"},
        {"key with an empty value", "Confi", "Pedusu", fichero, ""},
        {"missing key", "Confi", "BloqueoApli", fichero, ""},
        {"missing section", "Otra", "CodUsu", fichero, ""},
        {"missing file", "Confi", "CodUsu", "c:\\zudivir\\noexiste.ini", ""},
        {"missing folder", "Confi", "CodUsu", "c:\\noexiste\\kovra.ini", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(FicIni::LeerIni(c.seccion, c.clave, c.fichero), c.esperado) << c.nombre;
}

TEST_F(FicIniTest, ValorLargoSeLeeEntero)
{
    const std::string largo(5000, 'x');
    ASSERT_TRUE(FicIni::GrabarIni("Confi", "Largo", largo, "c:\\zudivir\\IniZra.ini"));
    EXPECT_EQ(FicIni::LeerIni("Confi", "Largo", "c:\\zudivir\\IniZra.ini"), largo);
}

TEST_F(FicIniTest, Errores)
{
    // A write the system refuses answers False and raises nothing.
    EXPECT_FALSE(FicIni::GrabarIni("Confi", "Clave", "x", "c:\\noexiste\\nuevo.ini"));
    EXPECT_FALSE(std::filesystem::exists(raiz.path() / "noexiste"));

    // What an .ini file cannot hold is an error with the write's source.
    try {
        FicIni::GrabarIni("Confi", "Clave", "dos\nlíneas", "c:\\zudivir\\IniZra.ini");
        FAIL() << "a line break in a value must be refused";
    } catch (const ErrorIni& e) {
        EXPECT_EQ(e.origen(), "Grabar Valor en Fichero INI");
        EXPECT_EQ(e.descripcion(), "No se puede escribir en el Fichero INI");
        EXPECT_FALSE(e.detalle().empty());
    }
    EXPECT_THROW(FicIni::GrabarIni("Confi", "Clave", "ł", "c:\\zudivir\\IniZra.ini"), ErrorIni)
        << "outside Windows-1252";

    // A file that exists but cannot be read.
    std::filesystem::create_directories(raiz.path() / "zudivir" / "carpeta.ini");
    try {
        FicIni::LeerIni("Confi", "Clave", "c:\\zudivir\\carpeta.ini");
        FAIL() << "a folder is no settings file";
    } catch (const ErrorIni& e) {
        EXPECT_EQ(e.origen(), "Leer Valor Ini");
        EXPECT_EQ(e.descripcion(), "No se Puede Leer del Archivo .INI");
    }
}

TEST_F(FicIniTest, RutasDelSistemaSinTraducir)
{
    const auto propio = raiz.path() / "propio.ini";
    ASSERT_TRUE(FicIni::GrabarIni("S", "K", "v", propio.string()));
    EXPECT_EQ(FicIni::LeerIni("S", "K", propio.string()), "v");
    EXPECT_EQ(FicIni::RutaSistema("C:\\zudivir\\IniZra.ini"), raiz.path() / "zudivir" / "IniZra.ini");
}

} // namespace
} // namespace kovra
