#include "core/windows/Ejecucion.h"

#include "core/tests/InstalacionPrueba.h"
#include "testing/TestSupport.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using prueba::UsuarioGuionado;

// A stand-in program: writes its arguments, one a line, to `salida` after a
// short pause, so that a caller that did not wait would not find them.
void programaDePrueba(const fs::path& ruta, const fs::path& salida, const char* pausa = "0.3")
{
    testing::writeFile(ruta, std::string("#!/bin/sh\nsleep ") + pausa + "\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                 salida.string() + "'\npwd >> '" + salida.string() + "'\n");
    fs::permissions(ruta, fs::perms::owner_all);
}

TEST(PalabrasLineaComandos, ComoLasPartiaElSistema)
{
    using V = std::vector<std::string>;
    struct Caso {
        const char* linea;
        V palabras;
    } casos[] = {
        {"java -jar firma.jar", V{"java", "-jar", "firma.jar"}},
        {"  \"C:\\Archivos de programa\\java.exe\"  -Dx=1 ", V{"C:\\Archivos de programa\\java.exe", "-Dx=1"}},
        {"prog \"dice \"\"hola\"\"\" fin", V{"prog", "dice \"hola\"", "fin"}},
        {"prog a\\\"b c\\\\d", V{"prog", "a\"b", "c\\\\d"}},
        {"prog \"\" x", V{"prog", "", "x"}},
        {"prog ;rm -rf $(x)", V{"prog", ";rm", "-rf", "$(x)"}},
        {"", V{}},
    };
    for (const auto& c : casos) EXPECT_EQ(Ejecucion::PalabrasLineaComandos(c.linea), c.palabras) << c.linea;
}

TEST(EjecutaPrograma, ProgramaQueNoExiste)
{
    UsuarioGuionado usuario;
    EXPECT_FALSE(Ejecucion::EjecutaPrograma("/no/existe/javaw -jar x.jar", 0));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "El programa: /no/existe/javaw -jar x.jar NO puede ser Ejecutado NO EXISTE.");
    EXPECT_EQ(usuario.mostrados[0].estilo, 64);

    usuario.olvida();
    EXPECT_FALSE(Ejecucion::EjecutaPrograma(std::vector<std::string>{"programa-que-no-esta-en-el-path"}));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto,
              "El programa: programa-que-no-esta-en-el-path NO puede ser Ejecutado NO EXISTE.");
}

TEST(EjecutaPrograma, EsperaAlFinalSinDejarDeAtenderLaVentana)
{
    UsuarioGuionado usuario;
    testing::TempDir dir;
    os::ScopedInstallation instalacion{os::Installation(dir.path())};
    os::makeFolders("C:\\zudivir\\java");
    const fs::path programa = dir.path() / "zudivir" / "java" / "firma.sh";
    const fs::path salida = dir.path() / "salida.txt";
    programaDePrueba(programa, salida);

    // A timer of the window fires while the program runs: the events go on.
    bool atendido = false;
    QTimer::singleShot(50, [&] { atendido = true; });
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_TRUE(Ejecucion::EjecutaPrograma("C:\\zudivir\\java\\firma.sh \"con blancos\" ;x", 0));
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(250));
    EXPECT_TRUE(atendido);
    ASSERT_TRUE(fs::exists(salida)) << "the call returned before the program ended";
    EXPECT_EQ(testing::readFile(salida).substr(0, 14), "con blancos\n;x");
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST(EjecutaYEspera, ProgramaOFichero)
{
    UsuarioGuionado usuario;
    testing::TempDir dir;
    const fs::path programa = dir / "escaner.sh";
    const fs::path salida = dir / "salida.txt";
    const fs::path trabajo = dir / "trabajo";
    fs::create_directories(trabajo);
    programaDePrueba(programa, salida, "0.2");

    EXPECT_TRUE(Ejecucion::EjecutaYEspera(programa.string(), "/origen:\"A B\" -x", trabajo.string(), 1));
    ASSERT_TRUE(fs::exists(salida));
    EXPECT_EQ(testing::readFile(salida), "/origen:A B\n-x\n" + trabajo.string() + "\n");

    // A document goes to the desktop's opener (played here by a stand-in).
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    const fs::path abierto = dir / "abierto.txt";
    programaDePrueba(bin / "xdg-open", abierto, "0.1");
    const fs::path documento = dir / "factura.pdf";
    testing::writeFile(documento, "%PDF");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const bool abre = Ejecucion::EjecutaYEspera(documento.string(), "", "", 1);
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(abre);
    ASSERT_TRUE(fs::exists(abierto));
    EXPECT_EQ(testing::readFile(abierto).substr(0, documento.string().size()), documento.string());

    EXPECT_FALSE(Ejecucion::EjecutaYEspera((dir / "no-existe.exe").string(), "", "", 1));
    EXPECT_TRUE(usuario.mensajes.empty()) << "EjecutaYEspera shows nothing";
}

TEST(ListaProcesos, IncluyeEsteProceso)
{
    const auto pids = Ejecucion::ListaProcesos();
    EXPECT_NE(std::find(pids.begin(), pids.end(), ::getpid()), pids.end());
}

} // namespace
} // namespace kovra
