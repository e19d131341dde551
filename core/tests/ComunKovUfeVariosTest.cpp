// Years of the journal, the tax-forms database's monthly columns, scripts,
// the tax-forms program's version and printing a text file.
#include "core/windows/ComunKovUfeVarios.h"

#include "core/data/Globales.h"
#include "testing/BaseDePruebas.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace fs = std::filesystem;

namespace {

// Puts a process-wide value back when the test ends.
template <class T> struct Restaura {
    explicit Restaura(T& v) : ref(v), antes(v) {}
    ~Restaura() { ref = antes; }
    T& ref;
    T antes;
};

class Ejercicios : public ::kovra::testing::PruebaMotores {};

TEST_P(Ejercicios, OpenYearFirstThenNextThenEarlierOnes)
{
    pruebas::BaseDePruebas base(GetParam(), "Anios");
    base.conexion().execute("CREATE TABLE diario (ejer INTEGER, dia_asien INTEGER)");
    for (int anio : {2019, 2021, 2021, 2022, 2023, 2018})
        base.conexion().execute("INSERT INTO diario (ejer, dia_asien) VALUES (?, 1)", {std::int64_t{anio}});
    Restaura a(kovra::CadenaConexionEmpresa), b(kovra::EjercicioActual);
    kovra::CadenaConexionEmpresa = base.cadena();
    kovra::EjercicioActual = "2021";
    QComboBox lista;
    lista.addItem("viejo");
    ComunKovUfe::CargaEjercicios(lista);
    QStringList anios;
    for (int i = 0; i < lista.count(); ++i) anios << lista.itemText(i);
    EXPECT_EQ(anios, (QStringList{"2021", "2022", "2019", "2018"}));
}

KOVRA_MOTORES(Ejercicios);

// The shared database names are fixed, so this runs on a folder of its own
// (SQLite), never on a server other tests share.
TEST(ModelosMensuales, BothTablesNeedTheColumn)
{
    kovra::testing::TempDir dir;
    const auto empre = kovra::db::ConnectionString::sqlite(dir.path().string(), "EmpreKovra").str();
    const auto modelos = kovra::db::connectionFor(empre, "Modelos");
    Restaura a(kovra::CadenaConexionEmpreKovra);
    kovra::CadenaConexionEmpreKovra = empre;
    kovra::db::createDatabase(empre);
    EXPECT_FALSE(ComunKovUfe::ExisteMensualModelos()) << "no tax-forms database";

    kovra::db::createDatabase(modelos);
    kovra::db::execute(modelos, "CREATE TABLE Mod115 (Mensu VARCHAR(1))");
    kovra::db::execute(modelos, "CREATE TABLE Mod123 (Periodo VARCHAR(2))");
    EXPECT_FALSE(ComunKovUfe::ExisteMensualModelos()) << "Mod123 without Mensu";
    kovra::db::execute(modelos, "ALTER TABLE Mod123 ADD Mensu VARCHAR(1)");
    EXPECT_TRUE(ComunKovUfe::ExisteMensualModelos());
    kovra::db::closeCachedConnections();
}

class Ficheros : public ::testing::Test {
protected:
    Ficheros() : instalacion_(kovra::os::Installation(dir_.path())), datos_(kovra::CarpetaDatos),
                 impresos_(kovra::CarpetaImpresos)
    {
        kovra::CarpetaDatos = "C:\\zudivir\\datos";
        kovra::CarpetaImpresos = "C:\\zudivir\\impresos";
        fs::create_directories(dir_.path() / "zudivir" / "datos" / "scrips");
        fs::create_directories(dir_.path() / "zudivir" / "impresos");
    }
    kovra::testing::TempDir dir_;
    kovra::os::ScopedInstallation instalacion_;
    Restaura<std::string> datos_, impresos_;
};

TEST_F(Ficheros, ScriptReplacesTheFileInTheWindowsCodePage)
{
    const fs::path fichero = dir_.path() / "zudivir" / "datos" / "scrips" / "LstRetxMod16.sql";
    ComunKovUfe::GrabaScript("LstRetxMod16.sql", "CREATE PROC SPLstRetxMod16 AS SELECT 'Año' FROM t WHERE x = 1");
    fs::permissions(fichero, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ComunKovUfe::GrabaScript("LstRetxMod16.sql", "CREATE PROC SPLstRetxMod16 AS ñ");
    EXPECT_EQ(kovra::testing::readFile(fichero), "CREATE PROC SPLstRetxMod16 AS \xF1\r\n");
}

TEST_F(Ficheros, VersionOfTheTaxFormsProgram)
{
    struct Caso {
        const char* nombre;
        const char* contenido; // nullptr: no file
        bool suficiente;
    };
    const Caso casos[] = {{"blanks around the same version", "  17.0701  \r\nresto", true},
                          {"a later version", "17.1001\r\n", true},
                          {"an older version", "17.07\r\n", false},
                          {"an empty first line", "\r\n17.0701", false},
                          {"no file", nullptr, false}};
    const fs::path fichero = dir_.path() / "zudivir" / "impresos" / "Verimp17sql.txt";
    for (const auto& c : casos) {
        fs::remove(fichero);
        if (c.contenido) kovra::testing::writeFile(fichero, c.contenido);
        EXPECT_EQ(ComunKovUfe::LeeSqlImpreso("2017", "17.0701"), c.suficiente) << c.nombre;
    }
}

TEST_F(Ficheros, PrintsATextFileWrappingItsWords)
{
    const fs::path texto = dir_.path() / "cheque.txt";
    std::string largo;
    for (int i = 0; i < 60; ++i) largo += "palabra" + std::to_string(i) + " ";
    kovra::testing::writeFile(texto, "Primera linea\r\n\r\n" + largo + "\r\n" + std::string(400, 'X') +
                                         " cierre\r\nEspa\xF1" "a");
    const fs::path pdf = dir_.path() / "cheque.pdf";
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(pdf.string()));
    ComunKovUfe::ImprimeFichero(texto.string(), impresora);

    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    p.waitForFinished(20000);
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    auto linea = [&](const QString& que) {
        for (int i = 0; i < lineas.size(); ++i)
            if (lineas[i].contains(que)) return i;
        return -1;
    };
    ASSERT_GE(linea("Primera linea"), 0);
    EXPECT_GE(linea("palabra0"), 0);
    EXPECT_GT(linea("palabra59"), linea("palabra0")) << "a long line wraps";
    EXPECT_GT(linea("cierre"), linea("palabra59") + 1) << "the long word stands on a line of its own";
    EXPECT_EQ(linea("España"), linea("cierre") + 1);
    EXPECT_TRUE(lineas[linea("Primera linea") + 1].trimmed().isEmpty()) << "an empty line stays";
}

} // namespace
