#include "core/common/ComunKovUfeUsuarios.h"

#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/tests/InstalacionPrueba.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <set>

namespace kovra {
namespace {

using ComunKovUfe::ComprobacionPassword;
using prueba::InstalacionPrueba;
using prueba::UsuarioGuionado;

TEST(Password, HashYComparacion)
{
    const std::string hash = ComunKovUfe::CifraPassword("Contraseña 1");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Contraseña"), std::string::npos);
    EXPECT_NE(ComunKovUfe::CifraPassword("Contraseña 1"), hash) << "salted: the same password hashes differently";

    struct Caso {
        const char* tecleado;
        ComprobacionPassword esperado;
    } casos[] = {
        {"Contraseña 1", ComprobacionPassword::Correcto},
        {"CONTRASEÑA 1", ComprobacionPassword::Correcto}, // case-insensitive, Ñ too
        {"contraseña 1", ComprobacionPassword::Correcto},
        {"Contraseña 1 ", ComprobacionPassword::Incorrecto}, // blanks count
        {"Contrasena 1", ComprobacionPassword::Incorrecto},
        {"", ComprobacionPassword::Incorrecto},
    };
    for (const auto& c : casos) EXPECT_EQ(ComunKovUfe::ComparaPassword(hash, c.tecleado), c.esperado) << c.tecleado;

    // The old scrambled form (of the upper-case password) is still recognised.
    const std::string antiguo = ModEncrP::Encripta("SECRETO");
    EXPECT_EQ(ComunKovUfe::ComparaPassword(antiguo, "secreto"), ComprobacionPassword::CorrectoAntiguo);
    EXPECT_EQ(ComunKovUfe::ComparaPassword(antiguo, "otro"), ComprobacionPassword::Incorrecto);
    EXPECT_EQ(ComunKovUfe::ComparaPassword("", ""), ComprobacionPassword::Incorrecto) << "no password yet";
}

class Usuarios : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        instalacion = std::make_unique<InstalacionPrueba>(GetParam());
        instalacion->creaBases();
        db::Connection varnel(CadenaConexionVarnel);
        const char* sql = "INSERT INTO usuarios (usu, nom, pass, mostrar, bloqueo) VALUES (?, ?, ?, ?, ?)";
        varnel.execute(sql, {"001", "Administrador", "", std::int64_t{0}, std::int64_t{0}});
        varnel.execute(sql, {"002", "Ana Núñez", ModEncrP::Encripta("VIEJA"), std::int64_t{1}, std::int64_t{0}});
        varnel.execute(sql, {"003", "O'Brien", "", std::int64_t{2}, std::int64_t{1}});
    }
    std::string pass(const std::string& usu)
    {
        return db::toText(db::scalar(CadenaConexionVarnel, "SELECT pass FROM usuarios WHERE usu = ?", {usu}));
    }
    UsuarioGuionado usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<InstalacionPrueba> instalacion;
};

TEST_P(Usuarios, ClaveAntiguaSeAceptaUnaVezYSeGuardaComoHash)
{
    const std::string antiguo = pass("002");
    EXPECT_FALSE(ComunKovUfe::PasswordCorrecto("002", "nueva"));
    EXPECT_EQ(pass("002"), antiguo) << "a wrong password changes nothing";

    EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("002", "vieja"));
    const std::string ahora = pass("002");
    EXPECT_EQ(ahora.rfind("$argon2id$", 0), 0u) << "stored again as a hash";
    EXPECT_EQ(ComunKovUfe::ComparaPassword(ahora, "VIEJA"), ComprobacionPassword::Correcto);
    EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("002", "Vieja")) << "and it goes on working through the hash";
    EXPECT_EQ(pass("002"), ahora);

    EXPECT_FALSE(ComunKovUfe::PasswordCorrecto("003", "")) << "no password yet";
    EXPECT_FALSE(ComunKovUfe::PasswordCorrecto("999", "x")) << "no such user";
}

TEST_P(Usuarios, GrabaPassword)
{
    const auto caduca = db::Date::ymd(2023, 5, 17);
    ComunKovUfe::GrabaPassword("003", "Nueva ñ", caduca);
    EXPECT_EQ(ComunKovUfe::ComparaPassword(pass("003"), "NUEVA Ñ"), ComprobacionPassword::Correcto);
    auto rs = db::query(CadenaConexionVarnel, "SELECT caduca FROM usuarios WHERE usu = ?", {"003"});
    EXPECT_EQ(rs.date("caduca"), caduca);
    EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("003", "nueva ñ"));
}

TEST_P(Usuarios, SoloLectura)
{
    db::Connection varnel(CadenaConexionVarnel);
    const char* sql = "INSERT INTO permisos (usu, emp, apli, deneg, lectura) VALUES (?, ?, ?, ?, ?)";
    for (const std::string& u : {std::string("003"), std::string("001")}) {
        varnel.execute(sql, {u, std::int64_t{4}, "C", std::int64_t{0}, std::int64_t{1}});
        varnel.execute(sql, {u, std::int64_t{5}, "O", std::int64_t{0}, std::int64_t{1}});
        varnel.execute(sql, {u, std::int64_t{6}, "C", std::int64_t{1}, std::int64_t{0}});
    }
    struct Caso {
        const char* usuario;
        const char* empresa;
        bool lectura;
    } casos[] = {
        {"003", "4", true},
        {"003", "5", false}, // another application
        {"003", "6", false}, // denied is not read-only
        {"003", "7", false}, // no row: full access
        {"001", "4", false}, // never the administrator
        {"003", "x", false},
    };
    for (const auto& c : casos) {
        CodUsuario = c.usuario;
        EXPECT_EQ(ComunKovUfe::EsSoloLectura(c.empresa), c.lectura) << c.usuario << " / " << c.empresa;
    }
}

TEST_P(Usuarios, AbreUsuariosYCompruebaUsuario)
{
    db::RowSet rs;
    ComunKovUfe::AbreUsuarios(rs, {"WHERE mostrar = 1 OR usu = ?", {"001"}});
    std::set<std::string> listados;
    for (; !rs.eof(); rs.moveNext()) listados.insert(rs.text("usu"));
    ModSQL::CierraRecordset(rs);
    EXPECT_EQ(listados, (std::set<std::string>{"001", "002"}));

    struct Caso {
        bool nuevo;
        const char* nombre;
        bool valido;
    } casos[] = {
        {true, "ANA NÚÑEZ", false}, // the same name in another case
        {true, "ana núñez", false},
        {true, "o'brien", false},
        {true, "Ana Nunez", true}, // accents count
        {false, "Ana Núñez", true},
    };
    for (const auto& c : casos) {
        usuario.olvida();
        EXPECT_EQ(ComunKovUfe::CompruebaUsuario(c.nuevo, c.nombre, "009", "VIEJA"), c.valido) << c.nombre;
        if (!c.valido) {
            ASSERT_EQ(usuario.mensajes.size(), 1u) << c.nombre;
            EXPECT_EQ(usuario.mostrados[0].texto, "No puede añadir el Usuario, ya existe otro Usuario con ese Nombre.");
        } else {
            EXPECT_TRUE(usuario.mensajes.empty()) << c.nombre << ": another user's password is not disclosed";
        }
    }
}

KOVRA_MOTORES(Usuarios);

} // namespace
} // namespace kovra
