// Scanned-invoice links: where a scanned document is looked for, the Ubyquo
// hand-over, and the checks of the links.
#include "core/common/ComunKovUfeEscaneo.h"
#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/tests/InstalacionPrueba.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include <cstdlib>
#include <unistd.h>

namespace kovra::prueba {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class Escaneo : public ::testing::Test {
protected:
    Escaneo() : instalacion_(os::Installation(raiz_.path()))
    {
        pathAntes_ = std::getenv("PATH");
        writeFile(raiz_ / "bin" / "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + (raiz_ / "abiertos").string() + "\"\n");
        fs::permissions(raiz_ / "bin" / "xdg-open", fs::perms::owner_all);
        ::setenv("PATH", ((raiz_ / "bin").string() + ":" + pathAntes_).c_str(), 1);
    }
    ~Escaneo() override { ::setenv("PATH", pathAntes_.c_str(), 1); }

    void ini(const char* fichero, const char* seccion, const char* clave, const std::string& valor)
    {
        fs::create_directories(FicIni::RutaSistema(fichero).parent_path());
        ASSERT_TRUE(FicIni::GrabarIni(seccion, clave, valor, fichero));
    }
    // The documents the stand-in opener was asked to open, one per line in
    // name order: each opening is a program of its own started without
    // waiting, so they finish in any order and a little later.
    std::string abiertos(std::size_t esperados = 1)
    {
        const fs::path fichero = raiz_ / "abiertos";
        auto lineas = [&] {
            std::vector<std::string> v;
            if (!fs::exists(fichero)) return v;
            std::istringstream in(readFile(fichero));
            for (std::string l; std::getline(in, l);) v.push_back(l);
            return v;
        };
        for (int i = 0; i < 150 && lineas().size() < esperados; ++i) ::usleep(20000);
        ::usleep(50000);
        auto v = lineas();
        std::sort(v.begin(), v.end());
        std::string todo;
        for (const auto& l : v) todo += l + "\n";
        return todo;
    }

    testing::TempDir raiz_;
    os::ScopedInstallation instalacion_;
    std::string pathAntes_;
    UsuarioGuionado usuario;
};

TEST_F(Escaneo, CarpetaDelPuestoConRutaPropia)
{
    ini(ComunKovUfe::kIniKovra, "ZrScan", "RutaDatosPuesto", "\\\\SRV\\ZUDIVIR\\DATOS");
    const struct {
        const char* guardada;
        const char* traducida;
    } casos[] = {
        {"C:\\ZUDIVIR\\DATOS\\FACT_CONTAB\\2021", "\\\\SRV\\ZUDIVIR\\DATOS\\FACT_CONTAB\\2021"},
        {"c:\\zudivir\\datos\\fact_contab\\2021", "\\\\SRV\\ZUDIVIR\\DATOS\\fact_contab\\2021"},
        {"C:\\ESCANEO\\FACT_CONTAB", "\\\\SRV\\ZUDIVIR\\DATOSSCANEO\\FACT_CONTAB"}, // no "Datos": from the fifth character
    };
    for (const auto& c : casos) EXPECT_EQ(ComunKovUfe::DameRutaEscaneoPuesto(c.guardada), c.traducida) << c.guardada;
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_F(Escaneo, CarpetaDelPuestoSegunElProgramaDeEscaneo)
{
    const std::string guardada = "C:\\ZrScan\\DATOS\\FACT_CONTAB\\2021";
    const struct {
        const char* nombre;
        std::string exe;
        std::string pathData; // empty: no Kovraremote.ini
        std::string traducida;
        std::string mensaje;
    } casos[] = {
        {"sin programa", "", "", "", "No tiene configurado en el equipo las opciones de digitalización de facturas (ZrScan)"},
        {"otro programa", "C:\\ZrScan\\Bin\\Programa\\otro.exe", "", "",
         "Revise en el equipo las configuración de digitalización de facturas (ZrScan)"},
        {"instalación local", "C:\\ZrScan\\Bin\\Programa\\Contabilizador.exe", "", "C:\\ZrScan\\DATOS\\FACT_CONTAB\\2021", ""},
        {"puesto remoto", "\\\\SRV1\\ZrScan\\Bin\\Programa\\contabilizador.exe", "\\\\SRV1\\ZrScan\\Datos",
         "\\\\SRV1\\ZrScan\\Datos\\FACT_CONTAB\\2021", ""},
        {"remoto en otro servidor", "\\\\SRV1\\ZrScan\\Bin\\Programa\\contabilizador.exe", "\\\\SRV2\\ZrScan\\Datos", "",
         "Debe Configurar para el puesto la ruta de facturas digitalizadas. (ZrScan)"},
        {"remoto sin datos", "\\\\SRV1\\ZrScan\\Bin\\Programa\\contabilizador.exe", "\\\\SRV1\\ZrScan\\otra", "",
         "Revise en el equipo las configuración de digitalización de facturas (ZrScan)"},
    };
    for (const auto& c : casos) {
        usuario.olvida();
        ini(ComunKovUfe::kIniKovra, "ZrScan", "RutaExe", c.exe);
        if (!c.exe.empty()) {
            const std::string carpeta = c.exe.substr(0, c.exe.rfind('\\') + 1);
            const std::string remoto = carpeta + "Kovraremote.ini";
            std::error_code ec;
            fs::remove(os::resolvePath(remoto), ec);
            if (!c.pathData.empty()) ini(remoto.c_str(), "CONFIG_REMOTE", "PATH_DATA", c.pathData);
        }
        EXPECT_EQ(ComunKovUfe::DameRutaEscaneoPuesto(guardada), c.traducida) << c.nombre;
        if (c.mensaje.empty()) {
            EXPECT_TRUE(usuario.mensajes.empty()) << c.nombre;
        } else {
            ASSERT_EQ(usuario.mensajes.size(), 1u) << c.nombre;
            EXPECT_EQ(usuario.mostrados[0].texto, c.mensaje) << c.nombre;
            EXPECT_EQ(usuario.mostrados[0].estilo, 64) << c.nombre;
        }
    }
}

TEST_F(Escaneo, DocumentoDeBrivoScanEnLaRaizDeDatos)
{
    ini(ComunKovUfe::kIniZra, "Confi", "RutaDatos", "\\\\SRV\\C\\ZUDIVIR");
    ComunKovUfe::VerDocumentoEscaneado("S", "f1.pdf", "C:\\ZUDIVIR\\DATOS\\SCAN", 0);
    ComunKovUfe::VerDocumentoEscaneado("S", "f2.pdf", "\\\\OTRO\\SCAN", 0);
    std::vector<std::string> esperados = {os::resolvePath("\\\\SRV\\C\\ZUDIVIR\\DATOS\\SCAN\\f1.pdf").string(),
                                          os::resolvePath("\\\\OTRO\\SCAN\\f2.pdf").string()};
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(abiertos(2), esperados[0] + "\n" + esperados[1] + "\n");
}

TEST_F(Escaneo, CarpetaDeZrScanSeTraduceYSeEnsena)
{
    ini(ComunKovUfe::kIniKovra, "ZrScan", "RutaDatosPuesto", "\\\\SRV\\ZUDIVIR\\DATOS");
    ComunKovUfe::VerDocumentoEscaneado("X", "f.pdf", "c:\\zudivir\\datos\\fact_contab\\2021", 3);
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "\\\\SRV\\ZUDIVIR\\DATOS\\fact_contab\\2021\\f.pdf");
    EXPECT_EQ(abiertos(), os::resolvePath(usuario.mostrados[0].texto).string() + "\n");
}

TEST_F(Escaneo, VisorDeUbyquo)
{
    const auto empresa = CodEmpresa;
    const std::string ejercicio = EjercicioActual;
    CodEmpresa = 7;
    EjercicioActual = "2021";
    ini(ComunKovUfe::kIniZra, "Confi", "RutaUbyquo", "c:\\ubyquo");
    int ajustes = 0;
    ComunKovUfe::setAbreConfUbyquo([&] { ++ajustes; });
    ComunKovUfe::VerDocumentoEscaneado("q", "", "", 0); // the link files are missing
    EXPECT_EQ(ajustes, 1);
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "No existe el programa de ubyquo en la carpeta especificada");

    const fs::path carpeta = os::makeFolders("C:\\UBYQUO");
    writeFile(carpeta / "ubyquonet.exe", "");
    EXPECT_FALSE(ComunKovUfe::CompruebaEnlaceUbyquo("C:\\UBYQUO"));
    EXPECT_EQ(usuario.mostrados.back().texto, "No existen los ficheros de enlace con ubyquo");
    writeFile(carpeta / "Conector_Varnel.dll", "");
    // The viewer is played by a script that copies its hand-over file.
    writeFile(carpeta / "VisualizarFacturaUbyquo.exe",
              "#!/bin/sh\ncp temp/VerAsto.txt \"" + (raiz_ / "recibido").string() + "\"\n");
    fs::permissions(carpeta / "VisualizarFacturaUbyquo.exe", fs::perms::owner_all);
    ComunKovUfe::VerDocumentoEscaneado("q", "", "", 0);
    for (int i = 0; i < 100 && !fs::exists(raiz_ / "recibido"); ++i) ::usleep(20000);
    ::usleep(50000);
    EXPECT_EQ(readFile(raiz_ / "recibido"), "0,C-7-2021\r\n");
    EXPECT_EQ(ajustes, 1);
    ComunKovUfe::setAbreConfUbyquo(nullptr);
    CodEmpresa = empresa;
    EjercicioActual = ejercicio;
}

TEST_F(Escaneo, BaseDeDatosDeZrScan)
{
    const char* kSinBase = "No se ha podido establecer la conexión con la base de datos de facturas digitalizadas";
    std::string cadena = "anterior";
    EXPECT_FALSE(ComunKovUfe::AbreBaseEscaneo(cadena, "C:\\ZrScan\\falta.mdb"));
    EXPECT_EQ(usuario.mostrados.back().texto, kSinBase);
    EXPECT_EQ(cadena, "");
    writeFile(os::resolvePath("C:\\ZrScan\\otra.mdb"), std::string(64, 'x'));
    EXPECT_FALSE(ComunKovUfe::AbreBaseEscaneo(cadena, "C:\\ZrScan\\otra.mdb")) << "not the engine's file";
    std::string base(64, '\0');
    base.replace(4, 15, "Standard Jet DB");
    writeFile(os::resolvePath("C:\\ZrScan\\facturas.mdb"), base);
    const auto mensajes = usuario.mensajes.size();
    EXPECT_TRUE(ComunKovUfe::AbreBaseEscaneo(cadena, "C:\\ZrScan\\facturas.mdb"));
    EXPECT_EQ(cadena, os::resolvePath("C:\\ZrScan\\facturas.mdb").string());
    EXPECT_EQ(usuario.mensajes.size(), mensajes);
}

} // namespace
} // namespace kovra::prueba
