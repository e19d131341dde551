#include "core/common/AdminCommand.h"

#include "core/common/EsquemaNucleo.h"
#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModEncrP.h"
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

class Crea : public ::testing::TestWithParam<db::Backend> {
protected:
    void SetUp() override
    {
        KOVRA_REQUIERE_MOTOR(GetParam());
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

    // A second run refuses to overwrite it...
    const auto otra = ejecuta(args);
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_NE(otra.err.find("ya existe una instalación"), std::string::npos) << otra.err;
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{1}});
    db::closeCachedConnections();

    // ...unless forced, which starts the databases afresh.
    auto forzados = args;
    forzados.push_back("--force");
    const auto forzada = ejecuta(forzados);
    ASSERT_EQ(forzada.codigo, 0) << forzada.err;
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM permisos"), db::Value{std::int64_t{0}});
    EXPECT_EQ(db::scalar(cadena("Varnel"), "SELECT count(*) FROM usuarios"), db::Value{std::int64_t{1}});
}

INSTANTIATE_TEST_SUITE_P(Motores, Crea, ::testing::ValuesIn(prueba::motores()),
                         [](const auto& info) { return prueba::nombreMotor(info.param); });

} // namespace
} // namespace kovra
