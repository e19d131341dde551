#pragma once
// The users and permissions of the maker's shared database as the rest of
// the program sees them (tables `usuarios` and `permisos`, see
// EsquemaNucleo.h), the users' passwords, and the connection string of a
// company database.
//
// Passwords are case-insensitive: the password in upper case is what is kept.
// It is kept as a salted slow hash (Argon2id through libsodium, interactive
// limits), never in a reversible form. Rows written before hold the
// family's scrambled form; such a password is accepted once and stored again
// as a hash at that moment. Because hashes are salted, nothing can tell
// whether two users chose the same password, and nothing here tries to.
//
// Values enter the statements as bound parameters. Database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "core/data/CondicionSql.h"
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// True when the current user (CodUsuario) may only read the company; never
// for the administrator "001".
bool EsSoloLectura(const std::string& codigoEmpresa);

// Opens rs, forward-only, on usu, nom, Pass, Caduca, Mostrar, bloqueo and
// copias of the users that meet the condition (its text begins with its own
// WHERE; empty for every user).
void AbreUsuarios(kovra::db::RowSet& rs, const kovra::CondicionSql& condicion);

// True when the name may be used: for a new user, no other user may have the
// same name in any letter case ("No puede añadir el Usuario, ya existe otro
// Usuario con ese Nombre." otherwise). The password is not compared with
// other users' passwords.
bool CompruebaUsuario(bool nuevoUsuario, const std::string& nombre, const std::string& codigoUsuario,
                      const std::string& password);

// Sets CadenaConexionEmpresa to the company's database of this installation.
void FormaConexionEmpresa(long long codigoEmpresa);

// ---- passwords ------------------------------------------------------------------

// The stored form of a password (hash of the password in upper case).
std::string CifraPassword(const std::string& password);

enum class ComprobacionPassword {
    Incorrecto,
    Correcto,        // matches a stored hash
    CorrectoAntiguo, // matches a password stored in the old scrambled form
};
// Compares a typed password with a stored one. An empty stored value (no
// password assigned yet) matches nothing.
ComprobacionPassword ComparaPassword(const std::string& guardado, const std::string& tecleado);

// Whether the user's typed password is right. A right password in the old
// scrambled form is replaced by its hash in the same call. False when the
// user has no row or no password yet.
bool PasswordCorrecto(const std::string& codigoUsuario, const std::string& tecleado);

// Stores a new password for the user (hashed) with its expiry date.
void GrabaPassword(const std::string& codigoUsuario, const std::string& password, const kovra::db::Date& caduca);

} // namespace ComunKovUfe
