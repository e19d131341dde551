#include "core/common/ComunKovUfeUsuarios.h"

#include "core/common/MMainConfiguracion.h"
#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"

#include <sodium.h>

#include <stdexcept>

namespace ComunKovUfe {
namespace {

using kovra::db::Value;
namespace ModSQL = kovra::ModSQL;

constexpr const char* kAdministrador = "001";

void iniciaSodium()
{
    static const bool listo = sodium_init() >= 0;
    if (!listo) throw std::runtime_error("no se puede iniciar la biblioteca de cifrado");
}

bool esHash(const std::string& guardado)
{
    return guardado.rfind(crypto_pwhash_STRPREFIX, 0) == 0;
}

std::optional<std::int64_t> codigoNumerico(const std::string& texto)
{
    std::size_t i = texto.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    std::size_t f = texto.find_last_not_of(' ') + 1;
    if (f - i > 18) return std::nullopt;
    for (std::size_t k = i; k < f; ++k)
        if (texto[k] < '0' || texto[k] > '9') return std::nullopt;
    return std::stoll(texto.substr(i, f - i));
}

} // namespace

bool EsSoloLectura(const std::string& codigoEmpresa)
{
    if (kovra::CodUsuario == kAdministrador) return false;
    const auto codigo = codigoNumerico(codigoEmpresa);
    if (!codigo) return false;
    return ModSQL::ExistenDatos("SELECT emp FROM permisos WHERE emp = ? And usu = ? And apli = 'C' And lectura = 1",
                                kovra::CadenaConexionVarnel, {Value{*codigo}, Value{kovra::CodUsuario}});
}

void AbreUsuarios(kovra::db::RowSet& rs, const kovra::CondicionSql& condicion)
{
    ModSQL::AbreRecordset(rs, "SELECT usu, nom, Pass, Caduca, Mostrar, bloqueo, copias FROM usuarios " + condicion.sql,
                          0, kovra::CadenaConexionVarnel, condicion.params);
}

bool CompruebaUsuario(bool nuevoUsuario, const std::string& nombre, const std::string& codigoUsuario,
                      const std::string& password)
{
    if (!nuevoUsuario) return true;
    const bool repetido = ModSQL::ExistenDatos("SELECT usu FROM usuarios WHERE upper(nom) = upper(?)",
                                               kovra::CadenaConexionVarnel, {Value{nombre}});
    if (!repetido) return true;
    kovra::os::interaction().message("No puede añadir el Usuario, ya existe otro Usuario con ese Nombre.", 64, "");
    return false;
}

void FormaConexionEmpresa(long long codigoEmpresa)
{
    kovra::CadenaConexionEmpresa = kovra::MMain::CadenaConexionBd(kovra::db::companyDatabase(codigoEmpresa));
}

std::string CifraPassword(const std::string& password)
{
    iniciaSodium();
    const std::string clave = kovra::utf8::mayusculas(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, clave.data(), clave.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("no hay memoria suficiente para cifrar la clave");
    return hash;
}

ComprobacionPassword ComparaPassword(const std::string& guardado, const std::string& tecleado)
{
    if (guardado.empty()) return ComprobacionPassword::Incorrecto;
    const std::string clave = kovra::utf8::mayusculas(tecleado);
    if (esHash(guardado)) {
        iniciaSodium();
        return crypto_pwhash_str_verify(guardado.c_str(), clave.data(), clave.size()) == 0
                   ? ComprobacionPassword::Correcto
                   : ComprobacionPassword::Incorrecto;
    }
    return kovra::utf8::mayusculas(kovra::ModEncrP::Desencripta(guardado)) == clave
               ? ComprobacionPassword::CorrectoAntiguo
               : ComprobacionPassword::Incorrecto;
}

bool PasswordCorrecto(const std::string& codigoUsuario, const std::string& tecleado)
{
    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT pass FROM usuarios WHERE usu = ?", 0, kovra::CadenaConexionVarnel,
                          {Value{codigoUsuario}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return false;
    }
    const std::string guardado = kovra::db::toText(rs.value("pass"));
    ModSQL::CierraRecordset(rs);

    switch (ComparaPassword(guardado, tecleado)) {
    case ComprobacionPassword::Incorrecto: return false;
    case ComprobacionPassword::Correcto: return true;
    case ComprobacionPassword::CorrectoAntiguo: break;
    }
    // Only the row that still holds the old form: another workstation may
    // have set a new password meanwhile.
    ModSQL::EjecutaSql("UPDATE usuarios SET pass = ? WHERE usu = ? AND pass = ?", kovra::CadenaConexionVarnel, true,
                       {Value{CifraPassword(tecleado)}, Value{codigoUsuario}, Value{guardado}});
    return true;
}

void GrabaPassword(const std::string& codigoUsuario, const std::string& password, const kovra::db::Date& caduca)
{
    ModSQL::EjecutaSql("UPDATE usuarios SET pass = ?, caduca = ? WHERE usu = ?", kovra::CadenaConexionVarnel, true,
                       {Value{CifraPassword(password)}, Value{caduca}, Value{codigoUsuario}});
}

} // namespace ComunKovUfe
