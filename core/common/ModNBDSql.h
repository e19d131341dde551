#pragma once
// ModNBDSql: what acts on the installation's databases as a whole rather than
// on one company's data (the connection test of the start-up, attaching and
// dropping company databases) and the two checks of the per-user company
// permissions kept in table `permisos` of the maker's shared database (the
// rules themselves are in core/data/Permisos.h, where the pick lists of the
// lower layers reach them too).
//
// The current user is CodUsuario. The administrator "001" is never denied a
// company and is never filtered. The user code always enters the statements
// as a bound value.
//
// Messages go through kovra::os::interaction() (the program's own boxes in
// the program; a refusal in batch modes). Database errors of the permission
// checks show the unexpected-error window (ModSQL) and reach the caller.
#include "core/data/CondicionSql.h"

#include <string>

namespace kovra::ModNBDSql {

// True when the installation's database server (PostgreSQL) or data folder
// (SQLite) can be reached with the given authentication ("S" SQL
// authentication, anything else integrated). On failure the backend's own
// error text is shown in a stop message. `servidor` is the installation's
// server name (ServidorSql); where to connect comes from the installation's
// database settings (MMain::BaseDatosInstalacion).
bool PruebaConexion(const std::string& servidor, const std::string& autenticacion);

// Makes a company database whose data is already in the data folder usable.
// On our backends a database that is in the installation needs no attaching:
// True when it is there. "Revise la ruta de los datos." and False when the
// data folder cannot be named on the server; a database that is not there
// raises db::DbError (NoSuchDatabase).
bool AdjuntaBaseDatos(const std::string& servidor, const std::string& nombre, const std::string& carpetaDatos);

// The folder as the server names it: a share named by one drive letter
// ("\\server\C\data") becomes that drive ("C:\data"); the result must begin
// with a drive ("X:\"), otherwise it is empty.
std::string RutaLocalServidor(const std::string& carpeta);

// Drops the database of a company of this application ("C": "DaVav" + code).
// True when dropped or when there was none; False on any other failure and
// for another application's letter (their databases are not ours).
bool BorraEmpresa(const std::string& servidor, long long codigo, const std::string& aplicacion);

// Drops a logical database of the installation named by `cadenaConexion`.
// A failed drop (a database that is not there included) shows the
// unexpected-error window and answers False. `carpeta` is not used: the
// backend keeps the database's files itself.
bool BorraBaseDatos(const std::string& nombre, const std::string& carpeta, const std::string& cadenaConexion);

// The condition on the company column `campo` (a column name of the caller's
// query, never user text) that selects the companies the current user is
// denied here, or, negated, the ones the user may open:
//   " WHERE emp_cod NOT IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And
//   apli = 'C' and deneg = 1) "
// (" And " instead of " WHERE " when joined). Empty for "001".
CondicionSql EmpresasDenegadas(const std::string& campo, bool conAnd, bool negado);

// True when the current user may open the company; otherwise tells the user
// "No tiene acceso a la empresa: " + code and answers False.
bool CompruebaAcceso(const std::string& codigoEmpresa);

} // namespace kovra::ModNBDSql
