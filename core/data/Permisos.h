#pragma once
// The per-user company permissions kept in table `permisos` of the maker's
// shared database: the companies the current user (CodUsuario) is denied.
// The administrator "001" is never denied a company and is never filtered.
// The user code always enters the statements as a bound value.
//
// Messages go through kovra::os::interaction(). Database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "core/data/CondicionSql.h"

#include <cstdint>
#include <string>

namespace kovra::Permisos {

// The condition on the company column `campo` (a column name of the caller's
// query, never user text) that selects the companies the current user is
// denied here, or, negated, the ones the user may open:
//   " WHERE emp_cod NOT IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And
//   apli = 'C' and deneg = 1) "
// (" And " instead of " WHERE " when joined). Empty for "001".
CondicionSql EmpresasDenegadas(const std::string& campo, bool conAnd, bool negado);

// True when the current user may open company `codigo`; otherwise tells the
// user "No tiene acceso a la empresa: " + `comoSeNombra` (the code as the
// caller shows it) and answers False.
bool CompruebaAcceso(std::int64_t codigo, const std::string& comoSeNombra);

} // namespace kovra::Permisos
