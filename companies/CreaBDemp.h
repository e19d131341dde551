#pragma once
// CreaBDemp: the company database ("DaVav" + code) made ready when a company
// is opened, the template masters copied into it, the SQL expressions that
// lengthen account codes, and the installer of stored procedures.
//
// Presence. On our backends a logical database is usable exactly when the
// installation has it (SQLite: its file in the data folder; PostgreSQL: its
// schema), so there is nothing to attach, and a database is never dropped
// because some file seems to be missing: an existing company database is
// always used as it is. A database whose creation was cut short (it exists
// but its chart is still empty) is completed: its tables are brought to the
// schema and the template masters are copied into the masters that are still
// empty; masters that already hold rows are never touched by that step.
//
// Transactions. The copy of the template masters is one transaction: either
// every master asked for is replaced, or none is. Creating the tables runs
// the schema migrations, each its own transaction (Schema.h), so these
// routines are refused inside an open transaction scope.
//
// Errors. Database errors show the unexpected-error window (ModSQL) and then
// reach the caller; messages to the user go through os::interaction().
#include <string>

namespace kovra::CreaBDemp {

// Makes the database of the company CodEmpresa ready; CadenaConexionEmpresa
// must already name it and CadenaConexionEmpreKovra the companies database.
// True when the database is there (found, completed or created and filled);
// False, after telling the user, when it cannot be created.
bool CreaBaseDatosEmpresa();

// Replaces the chosen masters of the open company's database by the template
// masters of the companies database, their account codes lengthened to
// NivelSubcuenta. The chart comes from PlanSinAnimoLucro when the company's
// annual-accounts model (emp_tipbal) is 'S'. Payment methods are added
// without emptying the table (codes the company already has are kept).
void CargaDatosTipo(bool conceptos, bool formasPago, bool plan, bool subcuentas, bool predefinidos, bool fijos,
                    bool predefinidosCeldas);

// SQL expression of the column's account lengthened from `nivelAnterior` to
// `nivelNuevo` digits, new digits going in after the first `prefijo`: zeros
// (at most five), or `relleno` when given (then 472 and 477 accounts still
// get zeros, as many as `relleno` has digits). Null and empty give ''.
// std::invalid_argument for a column that is not a column name, a fill that
// is not digits, or lengths below the prefix.
std::string ExpCambioNivel(int nivelAnterior, const std::string& columna, int nivelNuevo, int prefijo,
                           const std::string& relleno);
// The same for fields that may hold a shortened account (predefined and
// standing entries): values shorter than `nivelAnterior`, and nulls, stay as
// they are; the new digits go in after the fifth (at most three zeros).
std::string ExpCambioNivelPredefinido(int nivelAnterior, const std::string& columna, int nivelNuevo,
                                      const std::string& relleno);

// The older masks table MascarasKovra of the companies database, when an
// installation still has it: its lines 3 and 4 of kind R get their standard
// accounts when none of them has them yet.
void CorrigeMascarasR();

// "Installs" the stored procedure or function `nombre` on the database of
// `cadenaConexion`: True when it is registered (its code is part of the
// program, so installing and recreating cost nothing and `recrear` keeps its
// value); otherwise tells the user that its script is missing and answers
// False. Names beginning "SP" in any case are procedures, whose script was the
// name without those two letters plus ".sql"; other names are functions.
bool CreaProcedimiento(const std::string& nombre, const std::string& cadenaConexion, bool& recrear);

} // namespace kovra::CreaBDemp
