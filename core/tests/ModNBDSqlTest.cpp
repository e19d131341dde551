#include "core/common/ModNBDSql.h"

#include "core/common/MMainConfiguracion.h"
#include "core/data/ErrorLog.h"
#include "core/data/Globales.h"
#include "core/tests/InstalacionPrueba.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using prueba::InstalacionPrueba;
using prueba::UsuarioGuionado;

TEST(EmpresasDenegadas, TextoYValores)
{
    const std::string antes = CodUsuario;
    CodUsuario = "001";
    EXPECT_TRUE(ModNBDSql::EmpresasDenegadas("emp_cod", false, true).empty()) << "the administrator is never filtered";

    CodUsuario = "O'Brien";
    struct Caso {
        const char* campo;
        bool conAnd;
        bool negado;
        const char* texto;
    } casos[] = {
        {"emp_cod", false, true,
         " WHERE emp_cod NOT IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And apli = 'C' and deneg = 1) "},
        {"emp_cod", false, false,
         " WHERE emp_cod  IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And apli = 'C' and deneg = 1) "},
        {"Ope", true, true,
         " And Ope NOT IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And apli = 'C' and deneg = 1) "},
    };
    for (const auto& c : casos) {
        const auto condicion = ModNBDSql::EmpresasDenegadas(c.campo, c.conAnd, c.negado);
        EXPECT_EQ(condicion.sql, c.texto);
        ASSERT_EQ(condicion.params.size(), 1u);
        EXPECT_EQ(condicion.params[0], db::Value{std::string("O'Brien")}) << "the user is bound, never in the text";
    }
    CodUsuario = antes;
}

TEST(RutaLocalServidor, Casos)
{
    struct Caso {
        const char* carpeta;
        const char* esperada;
    } casos[] = {
        {"\\\\servidor\\C\\datos\\empresas", "C:\\datos\\empresas"},
        {"\\\\servidor\\D", ""},
        {"\\\\servidor\\compartida\\datos", ""},
        {"C:\\zudivir\\datos", "C:\\zudivir\\datos"},
        {"datos", ""},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ModNBDSql::RutaLocalServidor(c.carpeta), c.esperada) << c.carpeta;
}

class ModNBDSqlBd : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        instalacion = std::make_unique<InstalacionPrueba>(GetParam());
        instalacion->creaBases();
    }
    void TearDown() override
    {
        instalacion.reset();
        errorlog::setFolder(std::nullopt);
    }
    UsuarioGuionado usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<InstalacionPrueba> instalacion;
};

// Companies 1 to 4; the user with an apostrophe in the code is denied 2 here,
// 3 only in another application, and 4 only read-only.
void permisosDePrueba()
{
    db::Connection empre(CadenaConexionEmpreKovra);
    empre.execute("CREATE TABLE EmpresasPrueba (emp_cod integer)");
    for (int e = 1; e <= 4; ++e) empre.execute("INSERT INTO EmpresasPrueba (emp_cod) VALUES (?)", {std::int64_t{e}});
    db::Connection varnel(CadenaConexionVarnel);
    const char* sql = "INSERT INTO permisos (usu, emp, apli, deneg, lectura) VALUES (?, ?, ?, ?, ?)";
    for (const std::string& u : {std::string("O'Brien"), std::string("001")}) {
        varnel.execute(sql, {u, std::int64_t{2}, "C", std::int64_t{1}, std::int64_t{0}});
        varnel.execute(sql, {u, std::int64_t{3}, "O", std::int64_t{1}, std::int64_t{0}});
        varnel.execute(sql, {u, std::int64_t{4}, "C", std::int64_t{0}, std::int64_t{1}});
    }
    varnel.execute(sql, {"x'OR'1'='1", std::int64_t{1}, "C", std::int64_t{1}, std::int64_t{0}});
}

std::set<std::int64_t> empresas(const CondicionSql& c)
{
    std::set<std::int64_t> out;
    auto rs = db::query(CadenaConexionEmpreKovra, "SELECT emp_cod FROM EmpresasPrueba" + c.sql, c.params);
    for (; !rs.eof(); rs.moveNext()) out.insert(rs.integer("emp_cod"));
    return out;
}

TEST_P(ModNBDSqlBd, EmpresasDenegadasEnUnaConsulta)
{
    permisosDePrueba();
    struct Caso {
        const char* usuario;
        bool negado;
        std::set<std::int64_t> esperadas;
    } casos[] = {
        {"O'Brien", true, {1, 3, 4}},
        {"O'Brien", false, {2}},
        {"001", true, {1, 2, 3, 4}},
        {"Nadie", true, {1, 2, 3, 4}},
        {"x'OR'1'='1", true, {2, 3, 4}},
    };
    for (const auto& c : casos) {
        CodUsuario = c.usuario;
        EXPECT_EQ(empresas(ModNBDSql::EmpresasDenegadas("emp_cod", false, c.negado)), c.esperadas)
            << c.usuario << (c.negado ? " may open" : " is denied");
    }
}

TEST_P(ModNBDSqlBd, CompruebaAcceso)
{
    permisosDePrueba();
    struct Caso {
        const char* usuario;
        const char* empresa;
        bool acceso;
    } casos[] = {
        {"O'Brien", "2", false},
        {"O'Brien", "3", true}, // denied in another application only
        {"O'Brien", "4", true}, // read-only is no denial
        {"O'Brien", "1", true},
        {"001", "2", true},     // the administrator whatever permisos holds
        {"x'OR'1'='1", "2", true},
    };
    for (const auto& c : casos) {
        CodUsuario = c.usuario;
        usuario.olvida();
        EXPECT_EQ(ModNBDSql::CompruebaAcceso(c.empresa), c.acceso) << c.usuario << " / " << c.empresa;
        if (c.acceso) {
            EXPECT_TRUE(usuario.mensajes.empty()) << c.usuario << " / " << c.empresa;
        } else {
            ASSERT_EQ(usuario.mensajes.size(), 1u);
            EXPECT_EQ(usuario.mostrados[0].texto, std::string("No tiene acceso a la empresa: ") + c.empresa);
            EXPECT_EQ(usuario.mostrados[0].estilo, 64);
        }
    }
}

TEST_P(ModNBDSqlBd, PruebaConexion)
{
    EXPECT_TRUE(ModNBDSql::PruebaConexion(ServidorSql, AutenticacionSql));
    EXPECT_TRUE(usuario.mensajes.empty());

    // What cannot be reached is told with the backend's own words.
    if (GetParam() == db::Backend::Sqlite) {
        CarpetaDatos = "C:\\zudivir\\noexiste";
    } else {
        auto& servidor = MMain::BaseDatosInstalacion().servidor;
        for (auto& [clave, valor] : servidor)
            if (clave == "port") valor = "1";
        servidor.emplace_back("connect_timeout", "5");
    }
    db::closeCachedConnections();
    EXPECT_FALSE(ModNBDSql::PruebaConexion(ServidorSql, AutenticacionSql));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].estilo, 16);
    EXPECT_NE(usuario.mostrados[0].texto.find(GetParam() == db::Backend::Sqlite ? "noexiste" : "connect"),
              std::string::npos)
        << usuario.mostrados[0].texto;
}

TEST_P(ModNBDSqlBd, AdjuntaBaseDatos)
{
    db::createDatabase(MMain::CadenaConexionBd("DaVav5"));
    EXPECT_TRUE(ModNBDSql::AdjuntaBaseDatos(ServidorSql, "DaVav5", CarpetaDatos));
    EXPECT_THROW(ModNBDSql::AdjuntaBaseDatos(ServidorSql, "DaVav6", CarpetaDatos), db::DbError);
    EXPECT_TRUE(usuario.mensajes.empty());

    EXPECT_FALSE(ModNBDSql::AdjuntaBaseDatos(ServidorSql, "DaVav5", "\\\\servidor\\datos\\x"));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "Revise la ruta de los datos.");
    EXPECT_EQ(usuario.mostrados[0].estilo, 16);
}

TEST_P(ModNBDSqlBd, BorraEmpresa)
{
    const std::string cadena = MMain::CadenaConexionBd("DaVav7");
    db::createDatabase(cadena);
    EXPECT_FALSE(ModNBDSql::BorraEmpresa(ServidorSql, 7, "O")) << "another application's database is not ours";
    EXPECT_TRUE(db::databaseExists(cadena));
    EXPECT_TRUE(ModNBDSql::BorraEmpresa(ServidorSql, 7, "C"));
    EXPECT_FALSE(db::databaseExists(cadena));
    EXPECT_TRUE(ModNBDSql::BorraEmpresa(ServidorSql, 7, "C")) << "a database that is not there counts as dropped";
}

TEST_P(ModNBDSqlBd, BorraBaseDatos)
{
    testing::TempDir errores;
    errorlog::setFolder(errores.path());

    // No database: the drop fails and is reported.
    EXPECT_FALSE(ModNBDSql::BorraBaseDatos("DaVav9", CarpetaDatos, CadenaConexionEmpreKovra));
    ASSERT_TRUE(errorlog::file());
    EXPECT_NE(testing::readFile(*errorlog::file()).find("DROP DATABASE DaVav9"), std::string::npos);

    db::createDatabase(MMain::CadenaConexionBd("DaVav9"));
    EXPECT_TRUE(ModNBDSql::BorraBaseDatos("DaVav9", CarpetaDatos, CadenaConexionEmpreKovra));
    EXPECT_FALSE(db::databaseExists(MMain::CadenaConexionBd("DaVav9")));
}

KOVRA_MOTORES(ModNBDSqlBd);

} // namespace
} // namespace kovra
