#include "core/common/AdminCommand.h"

#include "core/common/EsquemaNucleo.h"
#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModEncrP.h"
#include "core/data/TablasMaestras.h"
#include "core/tests/InstalacionPrueba.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using testing::PostgresTestDatabase;

struct Salida {
    int codigo;
    std::string out, err;
};

Salida ejecuta(const std::vector<std::string>& args)
{
    db::SchemaRegistry registro;
    core::registerSchema(registro);
    // The companies table tells which company databases are the installation's.
    tablas::declara(registro, tablas::Tabla::EmpKovra);
    std::ostringstream out, err;
    const int codigo = admin::run(args, out, err, registro, "/opt/kovra/bin");
    return {codigo, out.str(), err.str()};
}

TEST(AdminCommand, ArgumentosMalos)
{
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"borra", "--root", "/tmp/x"},
        {"create"},
        {"create", "--root"},
        {"create", "--root", "/tmp/x", "--backend", "mysql"},
        {"create", "--root", "/tmp/x", "--backend", "postgresql"},
        {"create", "--root", "/tmp/x", "--pg", "host=db1"},
        {"create", "--root", "/tmp/x", "--backend", "postgresql", "--pg", "host=db1 password=secreta"},
        {"create", "--root", "/tmp/x", "--backend", "postgresql", "--pg", "host"},
        {"check", "--root", "/tmp/x", "--force"},
    };
    for (const auto& args : casos) {
        std::string texto;
        for (const auto& a : args) texto += a + " ";
        const auto s = ejecuta(args);
        EXPECT_EQ(s.codigo, 2) << texto;
        EXPECT_NE(s.err.find("uso: kovra-admin"), std::string::npos) << texto;
        EXPECT_EQ(s.err.find("secreta"), std::string::npos) << "a password is never echoed: " << s.err;
    }
    EXPECT_FALSE(fs::exists("/tmp/x/zudivir")) << "nothing is created on bad arguments";
}

TEST(AdminCommand, CompruebaSinInstalacion)
{
    testing::TempDir raiz;
    const auto s = ejecuta({"check", "--root", raiz.path().string()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_NE(s.err.find("no hay ninguna instalación"), std::string::npos) << s.err;
}

class Crea : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        args = {"create", "--root", raiz.path().string()};
        if (GetParam() == db::Backend::Postgres) {
            pg = PostgresTestDatabase::create("kovra_nucleo_");
            args.insert(args.end(), {"--backend", "postgresql", "--pg", MMain::TextoParametrosServidor(pg->keywords())});
        }
    }
    void TearDown() override { db::closeCachedConnections(); }

    std::string cadena(const char* base) const
    {
        if (GetParam() == db::Backend::Sqlite)
            return db::ConnectionString::sqlite((raiz.path() / "zudivir" / "datos").string(), base).str();
        return db::ConnectionString::postgres(pg->keywords(), base).str();
    }
    std::string ini(const std::string& fichero, const char* seccion, const char* clave) const
    {
        os::ScopedInstallation i{os::Installation(raiz.path())};
        return FicIni::LeerIni(seccion, clave, fichero);
    }

    testing::TempDir raiz;
    std::unique_ptr<PostgresTestDatabase> pg;
    std::vector<std::string> args;
};

TEST_P(Crea, InstalacionCompleta)
{
    const auto s = ejecuta(args);
    ASSERT_EQ(s.codigo, 0) << s.err;
    EXPECT_NE(s.out.find("/opt/kovra/bin/kovra21 --root " + raiz.path().string() + " \"001;Administrador;0\""),
              std::string::npos)
        << s.out;

    for (const char* carpeta : {"zudivir/DAVAV", "zudivir/datos", "zudivir/datos/scrips", "zudivir/datos/ScripsComu",
                                "zudivir/log"})
        EXPECT_TRUE(fs::is_directory(raiz.path() / carpeta)) << carpeta;

    // The keys the start-up reads, as the launcher writes them.
    const std::string iniZra = "C:\\zudivir\\IniZra.ini";
    EXPECT_FALSE(ini(iniZra, "Confi", "NomServidor").empty());
    EXPECT_EQ(ini(iniZra, "Confi", "AutenSql"), "N");
    EXPECT_NE(ini(iniZra, "Confi", "BloqueoApli"), "N") << "scrambled";
    EXPECT_EQ(ModEncrP::Desencripta(ini(iniZra, "Confi", "BloqueoApli")), "N");
    EXPECT_EQ(ModEncrP::Desencripta(ini("C:\\zudivir\\kovra.ini", "Confi", "Pedusu")), "N");
    EXPECT_EQ(ini(iniZra, "BaseDatos", "Motor"), GetParam() == db::Backend::Sqlite ? "sqlite" : "postgresql");
    {
        os::ScopedInstallation i{os::Installation(raiz.path())};
        const auto c = MMain::LeeFicherosConfiguracion("C:\\zudivir\\DAVAV");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->bd.motor, GetParam());
        EXPECT_FALSE(MMain::LoginRequerido(c->carpetaDatos));
        EXPECT_FALSE(MMain::AplicacionBloqueada(c->carpetaPrograma));
    }

    // Every shared database, with the shell's tables and the administrator.
    for (const char* base : {"Varnel", "Comun", "EmpreKovra", "Modelos"})
        EXPECT_TRUE(db::databaseExists(cadena(base))) << base;
    {
        db::Connection varnel(cadena("Varnel"));
        EXPECT_TRUE(varnel.tableExists("permisos"));
        auto rs = varnel.query("SELECT usu, nom, pass FROM usuarios");
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text("usu"), "001");
        EXPECT_EQ(rs.text("nom"), "Administrador");
        EXPECT_EQ(rs.text("pass"), "");
        varnel.execute("INSERT INTO permisos (usu, emp, apli, deneg, lectura) VALUES ('002', 1, 'C', 1, 0)");
    }
    db::closeCachedConnections();

    const auto comprobada = ejecuta({"check", "--root", raiz.path().string()});
    EXPECT_EQ(comprobada.codigo, 0) << comprobada.err;
    EXPECT_NE(comprobada.out.find("Conexión correcta"), std::string::npos);

    // Nothing of the installation is open to other users of the system.
    for (const auto& e : fs::recursive_directory_iterator(raiz.path() / "zudivir"))
        EXPECT_EQ(e.status().permissions() & fs::perms::others_all, fs::perms::none) << e.path();

    // A second run refuses to overwrite it, and says what --force would drop...
    const auto otra = ejecuta(args);
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_NE(otra.err.find("ya existe una instalación"), std::string::npos) << otra.err;
    EXPECT_NE(otra.err.find("BORRA"), std::string::npos) << otra.err;
    EXPECT_NE(otra.err.find("Varnel"), std::string::npos) << otra.err;
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{1}});
    db::closeCachedConnections();

    // ...unless forced, which starts the databases afresh.
    auto forzados = args;
    forzados.push_back("--force");
    const auto forzada = ejecuta(forzados);
    ASSERT_EQ(forzada.codigo, 0) << forzada.err;
    EXPECT_NE(forzada.out.find("Se borran las bases de datos de esta instalación"), std::string::npos) << forzada.out;
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{0}});
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM usuarios"), db::Value{std::int64_t{1}});
}

TEST_P(Crea, UnaCreacionInterrumpidaSeCompletaSinForce)
{
    ASSERT_EQ(ejecuta(args).codigo, 0);
    // What a run killed half-way leaves: a database and the administrator
    // missing, and what was already there with data of its own.
    db::execute(cadena("Varnel"), "INSERT INTO permisos (usu, emp, apli, deneg, lectura) VALUES ('002', 1, 'C', 1, 0)");
    db::execute(cadena("Varnel"), "DELETE FROM usuarios");
    db::closeCachedConnections();
    ASSERT_TRUE(db::dropDatabase(cadena("Modelos")));
    db::closeCachedConnections();

    const auto incompleta = ejecuta({"check", "--root", raiz.path().string()});
    EXPECT_EQ(incompleta.codigo, 1);
    EXPECT_EQ(incompleta.out.find("Conexión correcta"), std::string::npos) << incompleta.out;
    EXPECT_NE(incompleta.err.find("incompleta"), std::string::npos) << incompleta.err;
    EXPECT_NE(incompleta.err.find("Modelos"), std::string::npos) << incompleta.err;
    EXPECT_NE(incompleta.err.find("administrador"), std::string::npos) << incompleta.err;

    const auto completada = ejecuta(args);
    ASSERT_EQ(completada.codigo, 0) << completada.err;
    EXPECT_NE(completada.out.find("Se completa la instalación"), std::string::npos) << completada.out;
    EXPECT_TRUE(db::databaseExists(cadena("Modelos")));
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM usuarios WHERE usu = '001'"), db::Value{std::int64_t{1}});
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{1}})
        << "what was there is kept";
    db::closeCachedConnections();
    const auto comprobada = ejecuta({"check", "--root", raiz.path().string()});
    EXPECT_EQ(comprobada.codigo, 0) << comprobada.err;
}

// Two installations pointed at one PostgreSQL database: neither touches the
// other's schemas, and --force names what it drops.
TEST_P(Crea, ForceSoloBorraLasBasesDeSuInstalacion)
{
    if (GetParam() != db::Backend::Postgres) GTEST_SKIP() << "an SQLite installation has its own data folder";
    ASSERT_EQ(ejecuta(args).codigo, 0);
    // A company of this installation, and a schema of some other.
    db::execute(cadena("EmpreKovra"), "INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir) VALUES ('C', 1, 'B12345674', 1)");
    db::createDatabase(cadena("DaVav1"));
    db::createDatabase(cadena("DaVav7"));
    db::execute(cadena("Varnel"), "INSERT INTO permisos (usu, emp, apli, deneg, lectura) VALUES ('002', 1, 'C', 1, 0)");
    db::closeCachedConnections();

    auto forzados = args;
    forzados.push_back("--force");
    const auto rechazada = ejecuta(forzados);
    EXPECT_EQ(rechazada.codigo, 1);
    EXPECT_NE(rechazada.err.find("DaVav7"), std::string::npos) << rechazada.err;
    EXPECT_EQ(rechazada.err.find("DaVav1"), std::string::npos) << "its own company is not foreign: " << rechazada.err;
    EXPECT_TRUE(db::databaseExists(cadena("DaVav7")));
    EXPECT_TRUE(db::databaseExists(cadena("DaVav1")));
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{1}})
        << "nothing is dropped when something is refused";
    const auto comprobada = ejecuta({"check", "--root", raiz.path().string()});
    EXPECT_EQ(comprobada.codigo, 1);
    EXPECT_NE(comprobada.err.find("DaVav7"), std::string::npos) << comprobada.err;

    // A second installation on the same server database owns nothing there.
    testing::TempDir otraRaiz;
    std::vector<std::string> otros = {"create", "--root", otraRaiz.path().string()};
    otros.insert(otros.end(), args.begin() + 3, args.end());
    otros.push_back("--force");
    const auto otra = ejecuta(otros);
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_NE(otra.err.find("no son de esta instalación"), std::string::npos) << otra.err;
    EXPECT_NE(otra.err.find("Varnel"), std::string::npos) << otra.err;
    EXPECT_TRUE(db::databaseExists(cadena("DaVav1")));
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{1}});
    db::closeCachedConnections();

    // With the foreign schema gone, --force drops its own, naming them.
    ASSERT_TRUE(db::dropDatabase(cadena("DaVav7")));
    db::closeCachedConnections();
    const auto forzada = ejecuta(forzados);
    ASSERT_EQ(forzada.codigo, 0) << forzada.err;
    EXPECT_NE(forzada.out.find("DaVav1"), std::string::npos) << forzada.out;
    EXPECT_NE(forzada.out.find("Varnel"), std::string::npos) << forzada.out;
    EXPECT_FALSE(db::databaseExists(cadena("DaVav1")));
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{0}});
}

KOVRA_MOTORES(Crea);

} // namespace
} // namespace kovra
