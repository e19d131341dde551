#include "platform/os/Paths.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kovra::os;
using kovra::testing::TempDir;
using kovra::testing::writeFile;
namespace fs = std::filesystem;

namespace {

// An installation laid out as the installation command leaves it, with the
// mixed letter case of a copy taken from another installation.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(root / "zudivir" / "IniZra.ini", "[Confi]\r\n");
        writeFile(root / "zudivir" / "Datos" / "EmpreKovra.db", "");
        fs::create_directories(root / "zudivir" / "log");
    }
    TempDir dir;
    fs::path root = dir / "inst";
    Installation inst{root};
};

} // namespace

TEST_F(PathsTest, WindowsPathsResolveUnderTheRoot)
{
    struct Case {
        const char* windows;
        const char* underRoot; // relative to the root
    } cases[] = {
        {"C:\\zudivir\\log", "zudivir/log"},
        {"C:\\zudivir\\log\\kovra21.log", "zudivir/log/kovra21.log"},
        {"c:\\ZUDIVIR\\inizra.ini", "zudivir/IniZra.ini"},
        {"C:/zudivir/datos/emprekovra.DB", "zudivir/Datos/EmpreKovra.db"},
        {"D:\\Zudivir\\DATOS\\", "zudivir/Datos"},
        {"\\zudivir\\Log\\Nuevo.LOG", "zudivir/log/Nuevo.LOG"},
        {"zudivir\\datos\\Sub\\Dir\\A.txt", "zudivir/Datos/Sub/Dir/A.txt"},
        {"C:\\zudivir\\.\\datos\\..\\LOG\\", "zudivir/log"},
        {"C:\\", ""},
        {"c:", ""},
        {"\\\\SRV\\Zudivir\\Datos", "unc/SRV/Zudivir/Datos"},
    };
    for (const auto& c : cases) {
        fs::path expected = *c.underRoot ? root / c.underRoot : root;
        EXPECT_EQ(inst.resolve(c.windows), expected) << c.windows;
    }
}

TEST_F(PathsTest, NativePathsAreTakenAsTheyAre)
{
    EXPECT_EQ(inst.resolve("/home/ana/Factura 1.pdf"), fs::path("/home/ana/Factura 1.pdf"));
    EXPECT_EQ(inst.resolve("/home/ana/./x/../y"), fs::path("/home/ana/y"));
}

TEST_F(PathsTest, ClimbingAboveTheRootIsRefused)
{
    for (const char* p : {"C:\\..\\etc\\passwd", "..\\x", "C:\\zudivir\\..\\..\\inst2", "\\\\srv\\..\\..\\..\\x",
                          "zudivir/../../x", ""}) {
        EXPECT_THROW(inst.resolve(p), PathError) << p;
        EXPECT_THROW(inst.exists(p), PathError) << p;
    }
}

TEST_F(PathsTest, ADifferentlyCasedTwinIsChosenTheSameWayEveryTime)
{
    writeFile(root / "zudivir" / "Kovra.ini", "a");
    writeFile(root / "zudivir" / "KOVRA.INI", "b");
    EXPECT_EQ(inst.resolve("C:\\zudivir\\Kovra.ini"), root / "zudivir" / "Kovra.ini"); // exact name wins
    EXPECT_EQ(inst.resolve("C:\\zudivir\\kovra.ini"), root / "zudivir" / "KOVRA.INI"); // then name order
}

TEST_F(PathsTest, WindowsFormOfAPathGivesItBack)
{
    struct Case {
        fs::path path;
        const char* windows;
    } cases[] = {
        {root / "zudivir" / "Datos" / "EmpreKovra.db", "C:\\zudivir\\Datos\\EmpreKovra.db"},
        {root, "C:\\"},
        {root / "unc" / "SRV" / "share" / "x", "\\\\SRV\\share\\x"},
        {"/home/ana/x.pdf", "/home/ana/x.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inst.toWindows(c.path), c.windows) << c.path;
        EXPECT_EQ(inst.resolve(inst.toWindows(c.path)), c.path) << c.path;
    }
}

TEST_F(PathsTest, FoldersAreMadeAndExistenceChecked)
{
    EXPECT_TRUE(inst.exists("c:\\ZUDIVIR\\DATOS\\emprekovra.db"));
    EXPECT_FALSE(inst.exists("c:\\zudivir\\datos\\EmpreKovra.db.cop"));
    EXPECT_EQ(inst.makeFolders("C:\\zudivir\\DATOS\\ScripsComu"), root / "zudivir" / "Datos" / "ScripsComu");
    EXPECT_TRUE(fs::is_directory(root / "zudivir" / "Datos" / "ScripsComu"));
    EXPECT_THROW(inst.makeFolders("C:\\zudivir\\IniZra.ini\\sub"), PathError);
    EXPECT_THROW(inst.makeFolders("C:\\zudivir\\IniZra.ini"), PathError);
}

TEST_F(PathsTest, TheInstallationOfTheRunIsSetAtStartUp)
{
    {
        ScopedInstallation scoped(inst);
        EXPECT_EQ(resolvePath("C:\\zudivir\\log"), root / "zudivir" / "log");
        EXPECT_TRUE(pathExists("c:\\zudivir\\inizra.ini"));
        EXPECT_EQ(installation().programFolder(), "C:\\zudivir\\DAVAV");
        {
            ScopedInstallation inner(Installation(dir / "other", "C:\\zudivir\\DAVAV\\kovra19"));
            EXPECT_EQ(installation().root(), dir / "other");
            EXPECT_EQ(installation().programFolder(), "C:\\zudivir\\DAVAV\\kovra19");
        }
        EXPECT_EQ(installation().root(), root);
    }
    if (!hasInstallation()) {
        EXPECT_THROW(installation(), PathError);
    }
    EXPECT_EQ(Installation(dir / "rel" / "").root(), dir / "rel");
}

// Messages name the file the user can find on this system.
TEST_F(PathsTest, PathsShownToTheUserAreThisSystems)
{
    ScopedInstallation scoped(inst);
    const struct {
        const char* escrita;
        fs::path vista;
    } casos[] = {
        {"C:\\zudivir\\DAVAV\\Ayukov\\Manual.pdf", root / "zudivir" / "DAVAV" / "Ayukov" / "Manual.pdf"},
        {"c:\\ZUDIVIR\\datos", root / "zudivir" / "Datos"},
        {"/home/ana/x.pdf", "/home/ana/x.pdf"},
        {"C:\\..\\..\\fuera", "C:\\..\\..\\fuera"},  // not under the root: as written
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(shownPath(c.escrita), c.vista.string()) << c.escrita;
}

TEST(RootOption, CommandLineFirstThenEnvironment)
{
    const char* saved = std::getenv("KOVRA_ROOT");
    std::string savedValue = saved ? saved : "";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* environment;
        std::optional<fs::path> root;
        std::vector<std::string> rest;
    } cases[] = {
        {"option and value", {"--root", "/srv/kovra", "001;Administrador;0"}, "/env", "/srv/kovra",
         {"001;Administrador;0"}},
        {"option with =", {"001;Ana;5", "--root=/srv/k"}, nullptr, "/srv/k", {"001;Ana;5"}},
        {"environment", {"001;Ana;5"}, "/env", "/env", {"001;Ana;5"}},
        {"nothing", {"001;Ana;5"}, nullptr, std::nullopt, {"001;Ana;5"}},
    };
    for (auto& c : cases) {
        if (c.environment)
            ::setenv("KOVRA_ROOT", c.environment, 1);
        else
            ::unsetenv("KOVRA_ROOT");
        auto args = c.arguments;
        EXPECT_EQ(takeRootOption(args), c.root) << c.name;
        EXPECT_EQ(args, c.rest) << c.name;
    }
    for (std::vector<std::string> bad : {std::vector<std::string>{"--root"}, {"--root="}, {"--root", ""}})
        EXPECT_THROW(takeRootOption(bad), PathError);
    if (saved)
        ::setenv("KOVRA_ROOT", savedValue.c_str(), 1);
    else
        ::unsetenv("KOVRA_ROOT");
}

TEST(PathText, JoinNameAndExtension)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
        const char* fileName;
        const char* extension;
    } cases[] = {
        {"C:\\zudivir\\datos", "kovra.ini", "C:\\zudivir\\datos\\kovra.ini", "kovra.ini", ".ini"},
        {"C:\\zudivir\\datos\\", "\\ScripsComu\\ActBdComun.sql", "C:\\zudivir\\datos\\ScripsComu\\ActBdComun.sql",
         "ActBdComun.sql", ".sql"},
        {"C:\\", "datos", "C:\\datos", "datos", ""},
        {"c:/zudivir", "EmpreKovra.db.cop", "c:/zudivir\\EmpreKovra.db.cop", "EmpreKovra.db.cop", ".cop"},
        {"", "kovra.ini", "kovra.ini", "kovra.ini", ".ini"},
        {"C:\\zudivir\\log", "", "C:\\zudivir\\log", "log", ""},
    };
    for (const auto& c : cases) {
        std::string joined = joinPath(c.folder, c.name);
        EXPECT_EQ(joined, c.joined) << c.folder << " + " << c.name;
        EXPECT_EQ(fileNameOf(joined), c.fileName) << joined;
        EXPECT_EQ(extensionOf(joined), c.extension) << joined;
    }
    EXPECT_EQ(fileNameOf("C:\\zudivir\\"), "");
    EXPECT_EQ(fileNameOf("C:"), "");
}
