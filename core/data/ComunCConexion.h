#pragma once
// ComunC, company connection: the connection string of a company's own
// database and its version update.
//
// The company database is "DaVav" + the code, in the same installation (data
// folder or server database) and with the same credentials as the companies
// database; the string never holds a password (see platform/db
// ConnectionString.h).
#include <cstdint>

namespace kovra::ComunC {

// Sets CadenaConexionEmpresa to the company's database.
void ConexionEmpresa(std::int64_t codigoEmpresa);

// Brings the company's database to the current version (ClsActualiza of the
// company databases, through enganches().Actualiza). When the run answers
// False, the database of the open company is updated (ActualizaBdEmpresa) and
// every update is repeated once more. False when that second run fails too
// (its error already shown): the company must not be opened on an older
// database.
bool ActualizaEmpresa(std::int64_t codigoEmpresa, bool repetirTodas);

// Application code of this program for the update object.
inline constexpr int kAplicacionActualiza = 5;

} // namespace kovra::ComunC
