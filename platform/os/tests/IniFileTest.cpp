#include "platform/os/IniFile.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kovra::os;
using kovra::testing::readFile;
using kovra::testing::TempDir;
using kovra::testing::writeFile;
namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "kovra.ini";
};

// A file as the family's programs leave it: comments, blank lines, a key
// before any section, odd spacing, LF line ends on some lines.
const char* const kShared = "; written by the launcher\r\n"
                            "orphan=before any section\r\n"
                            "[Confi]\r\n"
                            "NomServidor = SRV01\\SQL  \r\n"
                            "RutaGesDoc=\"C:\\zudivir\\gesdoc\"\r\n"
                            "Vacia=\r\n"
                            "; CodUsu=999\n"
                            "sin igual\n"
                            "=sin nombre\r\n"
                            "Comillas='a'\r\n"
                            "Una=\"\r\n"
                            "nomservidor=second copy\r\n"
                            "\r\n"
                            "[ Emp12 ]\r\n"
                            "Remesa=S\r\n"
                            "[rota\r\n"
                            "dentro=de rota\r\n"
                            "\r\n"
                            "[confi]\r\n"
                            "Otra=hidden by the first Confi\r\n";

} // namespace

TEST_F(IniFileTest, AccentedValuesAreStoredInWindows1252AndReadBack)
{
    writeIni(file, "Confi", "Nombre", "Peña Ñandú €");
    writeIni(file, "Emp7", "Texto", "  año  ");
    EXPECT_EQ(readFile(file), "[Confi]\r\nNombre=Pe\xF1" "a \xD1" "and\xFA \x80\r\n"
                              "\r\n[Emp7]\r\nTexto=  a\xF1o  \r\n");
    EXPECT_EQ(readIni(file, "Confi", "Nombre"), "Peña Ñandú €");
    EXPECT_EQ(readIni(file, "Emp7", "Texto"), "año");

    // A section or key named with accents is found in any letter case.
    writeIni(file, "Año", "Ñ", "x");
    EXPECT_EQ(readIni(file, "AÑO", "ñ"), "x");
}

TEST_F(IniFileTest, ReadingFollowsTheSystemsHabits)
{
    writeFile(file, kShared);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Confi", "NomServidor", "SRV01\\SQL"},
        {"CONFI", "nomSERVIDOR", "SRV01\\SQL"},
        {"  confi ", " NomServidor", "SRV01\\SQL"},
        {"Confi", "RutaGesDoc", "C:\\zudivir\\gesdoc"},
        {"Confi", "Comillas", "a"},
        {"Confi", "Una", "\""},
        {"Confi", "Vacia", ""},
        {"Confi", "CodUsu", "<default>"},
        {"Confi", "sin igual", "<default>"},
        {"Confi", "", "<default>"},
        {"Confi", "Otra", "<default>"},
        {"Confi", "orphan", "<default>"},
        {"emp12", "REMESA", "S"},
        {"rota", "dentro", "<default>"},
        {"Emp12", "dentro", "de rota"},
        {"NoHay", "NomServidor", "<default>"},
    };
    IniFile ini = IniFile::load(file);
    for (const auto& c : cases) {
        EXPECT_EQ(ini.value(c.section, c.key, "<default>"), c.expected) << "[" << c.section << "] " << c.key;
        EXPECT_EQ(readIni(file, c.section, c.key, "<default>"), c.expected) << "[" << c.section << "] " << c.key;
    }
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Confi", "Emp12"}));
    EXPECT_EQ(ini.keys("confi"), (std::vector<std::string>{"NomServidor", "RutaGesDoc", "Vacia", "Comillas", "Una"}));
    EXPECT_EQ(iniKeys(file, "Emp12"), (std::vector<std::string>{"Remesa", "dentro"}));
    EXPECT_TRUE(iniKeys(file, "NoHay").empty());
}

TEST_F(IniFileTest, AMissingFileGivesDefaultsAndIsNotCreatedByReadsOrDeletes)
{
    EXPECT_EQ(readIni(file, "Confi", "AutenSql", "N"), "N");
    EXPECT_EQ(readIni(dir / "no" / "folder.ini", "Confi", "AutenSql"), "");
    EXPECT_TRUE(iniSections(file).empty());
    deleteIniKey(file, "Confi", "AutenSql");
    deleteIniSection(file, "Confi");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLineInItsPlace)
{
    writeFile(file, kShared);
    writeIni(file, "CONFI", "nomservidor", "SRV02");   // replaced in place, first copy only
    writeIni(file, "Confi", "AutenSql", "S");          // new key after the section's last line
    writeIni(file, "emp12", "Plazos", "30");           // section followed by a broken header
    writeIni(file, "Nueva", "Clave", "valor");         // new section at the end
    EXPECT_EQ(readFile(file), "; written by the launcher\r\n"
                              "orphan=before any section\r\n"
                              "[Confi]\r\n"
                              "NomServidor=SRV02\r\n"
                              "RutaGesDoc=\"C:\\zudivir\\gesdoc\"\r\n"
                              "Vacia=\r\n"
                              "; CodUsu=999\r\n"
                              "sin igual\r\n"
                              "=sin nombre\r\n"
                              "Comillas='a'\r\n"
                              "Una=\"\r\n"
                              "nomservidor=second copy\r\n"
                              "AutenSql=S\r\n"
                              "\r\n"
                              "[ Emp12 ]\r\n"
                              "Remesa=S\r\n"
                              "[rota\r\n"
                              "dentro=de rota\r\n"
                              "Plazos=30\r\n"
                              "\r\n"
                              "[confi]\r\n"
                              "Otra=hidden by the first Confi\r\n"
                              "\r\n"
                              "[Nueva]\r\n"
                              "Clave=valor\r\n");
}

TEST_F(IniFileTest, DeletingKeysAndSections)
{
    writeFile(file, kShared);
    deleteIniKey(file, "confi", "NOMSERVIDOR");
    EXPECT_EQ(readIni(file, "Confi", "NomServidor", "<none>"), "<none>");
    EXPECT_EQ(readIni(file, "Confi", "RutaGesDoc"), "C:\\zudivir\\gesdoc");

    deleteIniSection(file, "CONFI"); // every copy of the section goes
    EXPECT_EQ(iniSections(file), (std::vector<std::string>{"Emp12"}));
    EXPECT_EQ(readIni(file, "Confi", "Otra", "<none>"), "<none>");
    EXPECT_EQ(readFile(file), "; written by the launcher\r\n"
                              "orphan=before any section\r\n"
                              "[ Emp12 ]\r\n"
                              "Remesa=S\r\n"
                              "[rota\r\n"
                              "dentro=de rota\r\n"
                              "\r\n");
}

TEST_F(IniFileTest, NamesAndValuesTheFileCannotHoldAreRefusedAndNothingChanges)
{
    writeIni(file, "Confi", "Clave", "antes");
    const std::string before = readFile(file);
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        std::string value;
    } cases[] = {
        {"line break in value", "Confi", "Clave", "a\r\nB=1"},
        {"line feed in value", "Confi", "Clave", "a\nb"},
        {"= in key", "Confi", "a=b", "x"},
        {"comment key", "Confi", ";x", "x"},
        {"empty key", "Confi", "  ", "x"},
        {"] in section", "a]b", "k", "x"},
        {"empty section", "", "k", "x"},
        {"outside Windows-1252", "Confi", "Clave", "中"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(writeIni(file, c.section, c.key, c.value), IniError) << c.name;
        EXPECT_EQ(readFile(file), before) << c.name;
    }
}

TEST_F(IniFileTest, UnreadableAndUnwritableFilesAreErrorsThatNameTheFile)
{
    fs::create_directory(file); // a folder where the file should be
    try {
        readIni(file, "Confi", "x");
        ADD_FAILURE() << "no error on reading a folder";
    } catch (const IniError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(writeIni(file, "Confi", "x", "1"), IniError);

    try {
        writeIni(dir / "missing" / "kovra.ini", "Confi", "x", "1");
        ADD_FAILURE() << "no error on a missing folder";
    } catch (const IniError& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }

    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    auto locked = dir / "locked.ini";
    writeFile(locked, "[Confi]\r\nx=1\r\n");
    fs::permissions(locked, fs::perms::none);
    EXPECT_THROW(readIni(locked, "Confi", "x"), IniError);
    fs::permissions(locked, fs::perms::owner_read);
    EXPECT_THROW(writeIni(locked, "Confi", "x", "2"), IniError);
    EXPECT_EQ(readIni(locked, "Confi", "x"), "1");
}

TEST_F(IniFileTest, RewritingKeepsTheFilesModeAndALinkToIt)
{
    writeFile(file, "[Confi]\nx=1\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto link = dir / "link.ini";
    fs::create_symlink(file, link);
    writeIni(link, "Confi", "x", "2");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readIni(file, "Confi", "x"), "2");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
}

TEST_F(IniFileTest, TwoProcessesWritingTheSameFileKeepEachOthersKeys)
{
    constexpr int kClaves = 300;
    writeFile(file, "[Confi]\r\nx=1\r\n");
    pid_t hijos[2];
    for (int p = 0; p < 2; ++p) {
        hijos[p] = ::fork();
        ASSERT_GE(hijos[p], 0);
        if (hijos[p] == 0) {
            int codigo = 0;
            try {
                for (int i = 0; i < kClaves; ++i)
                    writeIni(file, "Puesto" + std::to_string(p), "clave" + std::to_string(i), std::to_string(i));
            } catch (...) {
                codigo = 1;
            }
            ::_exit(codigo);
        }
    }
    for (pid_t h : hijos) {
        int estado = 0;
        ASSERT_EQ(::waitpid(h, &estado, 0), h);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    const IniFile ini = IniFile::load(file);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(ini.keys("Puesto" + std::to_string(p)).size(), std::size_t{kClaves}) << "process " << p;
    EXPECT_EQ(ini.value("Confi", "x", ""), "1");
}

TEST_F(IniFileTest, ANewFileIsNotReadableByOtherUsers)
{
    writeIni(file, "Confi", "x", "1");
    const auto modo = fs::status(file).permissions();
    EXPECT_EQ(modo & fs::perms::others_all, fs::perms::none);
    EXPECT_NE(modo & fs::perms::owner_read, fs::perms::none);
}

TEST_F(IniFileTest, AFileMarkedAsUtf8StaysUtf8)
{
    writeFile(file, "\xEF\xBB\xBF[Confi]\r\nNombre=Peña\r\n");
    EXPECT_EQ(readIni(file, "confi", "nombre"), "Peña");
    writeIni(file, "Confi", "Otro", "中");
    EXPECT_EQ(readFile(file), "\xEF\xBB\xBF[Confi]\r\nNombre=Peña\r\nOtro=中\r\n");

    writeFile(file, "\xEF\xBB\xBF[Confi]\r\nNombre=Pe\xF1" "a\r\n");
    EXPECT_THROW(readIni(file, "Confi", "Nombre"), IniError);
}

TEST_F(IniFileTest, ScrambledBytesSurviveARoundTrip)
{
    // Values that a byte-wise scrambler produces: every byte but line ends,
    // including the ones Windows-1252 leaves unassigned.
    std::string scrambled;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != ' ' && b != '\t' && b != '"' && b != '\'')
            scrambled += static_cast<char>(b);
    writeFile(file, "[Confi]\r\nPedusu=" + scrambled + "\r\n");
    IniFile ini = IniFile::load(file);
    std::string value = ini.value("Confi", "Pedusu", "");
    ini.setValue("Confi", "Pedusu", value);
    ini.setValue("Confi", "Otra", value);
    ini.save(file);
    EXPECT_EQ(readFile(file), "[Confi]\r\nPedusu=" + scrambled + "\r\nOtra=" + scrambled + "\r\n");
}
