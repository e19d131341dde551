#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

using namespace kovra::db;

TEST(ConnectionString, ParsesAndWritesBackBothBackends)
{
    const char* texts[] = {
        "backend=sqlite;database=EmpreKovra;folder=/srv/kovra/datos",
        "backend=postgres;database=DaVav7;host=/tmp/pg;port=5432;dbname=kovra;user=kovra;passfile=/etc/kovra/pgpass",
        "backend=sqlite;database=Comun;folder=\"/datos;raros/ con blancos \"",
        "backend=sqlite;database=Modelos;folder=\"/a \"\"b\"\"\"",
    };
    for (const char* t : texts) {
        const auto cs = ConnectionString::parse(t);
        EXPECT_EQ(ConnectionString::parse(cs.str()), cs) << t;
    }
    const auto cs = ConnectionString::parse(" Backend = SQLite ; DATABASE = emprekovra ; Folder = /d ;");
    EXPECT_EQ(cs.backend, Backend::Sqlite);
    EXPECT_EQ(cs.database, "EmpreKovra");
    EXPECT_EQ(cs.folder, "/d");
    EXPECT_EQ(ConnectionString::parse(texts[2]).folder, "/datos;raros/ con blancos ");
    EXPECT_EQ(ConnectionString::parse(texts[3]).folder, "/a \"b\"");
    EXPECT_EQ(ConnectionString::parse(texts[1]).serverValue("port"), "5432");
}

TEST(ConnectionString, RefusesUnsafeOrMalformedStrings)
{
    const char* bad[] = {
        "backend=postgres;database=Comun;host=h;password=secreto",
        "backend=postgres;database=Comun;host=h;PWD=secreto",
        "backend=sqlite;database=../../etc/passwd;folder=/d",
        "backend=sqlite;database=Comun",
        "backend=sqlite;folder=/d",
        "database=Comun;folder=/d",
        "backend=oracle;database=Comun;folder=/d",
        "backend=sqlite;database=Comun;folder=/d;service=x",
        "backend=sqlite;database=Comun;folder=\"/d",
        "backend=sqlite;database=Comun;folder=/d;host=x",
        "backend=sqlite;database=Co mun;folder=/d",
    };
    for (const char* t : bad) {
        try {
            ConnectionString::parse(t);
            ADD_FAILURE() << "accepted: " << t;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::BadConnectionString) << t;
            EXPECT_EQ(std::string(e.what()).find("secreto"), std::string::npos) << "password echoed: " << e.what();
        }
    }
    EXPECT_THROW(ConnectionString::postgres({{"password", "x"}}, "Comun"), DbError);
}

TEST(ConnectionString, LogicalDatabaseNames)
{
    struct Case {
        const char* given;
        const char* canonical;
        const char* kind;
    } cases[] = {
        {"EMPREKOVRA", "EmpreKovra", "EmpreKovra"}, {"comun", "Comun", "Comun"},   {"modelos", "Modelos", "Modelos"},
        {"VARNEL", "Varnel", "Varnel"},             {"davav7", "DaVav7", "DaVav"}, {"DAVAV25", "DaVav25", "DaVav"},
        {"Davavx", "Davavx", "Davavx"},             {"Otra_1", "Otra_1", "Otra_1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canonicalDatabaseName(c.given), c.canonical) << c.given;
        EXPECT_EQ(databaseKind(c.given), c.kind) << c.given;
    }
    EXPECT_EQ(companyDatabase(7), "DaVav7");
    EXPECT_FALSE(isValidDatabaseName("1abc"));
    EXPECT_FALSE(isValidDatabaseName("a.b"));
    EXPECT_FALSE(isValidDatabaseName(""));
}

TEST(ConnectionString, AnotherDatabaseOfTheSameInstallation)
{
    const std::string company = "backend=postgres;database=DaVav3;host=srv;dbname=kovra;user=u";
    const auto other = ConnectionString::parse(connectionFor(company, "empreKovra"));
    EXPECT_EQ(other.database, "EmpreKovra");
    EXPECT_EQ(other.installationKey(), ConnectionString::parse(company).installationKey());
    const auto a = ConnectionString::sqlite("/x/datos", "Comun");
    const auto b = ConnectionString::sqlite("/x/otros", "Comun");
    EXPECT_NE(a.installationKey(), b.installationKey());
    EXPECT_EQ(a.withDatabase("DaVav1").installationKey(), a.installationKey());
}

#include "platform/db/Connection.h"
#include "testing/TestSupport.h"

#include <sys/stat.h>

TEST(ConnectionString, PasswordFileMustBeProtectedAndNeverShows)
{
    kovra::testing::TempDir dir;
    const auto file = dir / "clave";
    kovra::testing::writeFile(file, "s3creto\n");
    const std::string cs = "backend=postgres;database=Comun;host=" + (dir / "no-server").string() +
                           ";port=1;connect_timeout=2;passwordfile=" + file.string();
    ::chmod(file.c_str(), 0644);
    try {
        Connection c(cs);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::BadConnectionString) << e.what();
    }
    ::chmod(file.c_str(), 0600);
    try {
        Connection c(cs);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Connection) << e.what();
        EXPECT_EQ(std::string(e.what()).find("s3creto"), std::string::npos);
    }
}
