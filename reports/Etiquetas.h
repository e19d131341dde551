#pragma once
// The address labels of the companies: the six label sheets and the stored
// procedure SPLstEtiq that gives one row per company to label.
//
// SPLstEtiq(first code, last code, application letter, "S"/"N" deregistered
// companies included, year) reads the companies of that application and code
// range with their directory entry, keeps the ones active in the year unless
// the deregistered ones are included, and answers, in code order, the columns
// emp_cod, Nombre (surnames and name joined by single blanks), NomComercial,
// Domicilio, CodPostal, Poblacion, Provincia and Nif.
#include "platform/db/Value.h"
#include "platform/report/Table.h"

#include <functional>
#include <string>
#include <vector>

namespace kovra::db {
class Connection;
class ProcedureRegistry;
}

namespace Etiquetas {

// The label formats in list order.
const std::vector<std::string>& Formatos();
// The report file of a format: its text with every blank replaced by "_",
// then ".rpt".
std::string FicheroFormato(const std::string& formato);

// The rows SPLstEtiq answers, from the company rows (EmpKovra joined to
// DirKov: emp_cod, apli, emp_baja, emp_cif, dir_ape1, dir_ape2, dir_nom,
// dir_raz, dir_sig, dir_dom, dir_num, dir_esc, dir_pis, dir_pue, dir_cpo,
// dir_pob, dir_pro; a missing column reads as null).
kovra::report::Table SPLstEtiq(const kovra::report::Table& empresas, const kovra::db::Params& parametros);

// Where the procedure reads the company rows. The default reads the
// companies database the procedure runs on; tests and, until the company
// tables exist, callers hand in their own rows.
using OrigenEmpresas = std::function<kovra::report::Table(kovra::db::Connection& conexion)>;
void setOrigenEmpresas(OrigenEmpresas origen);  // nullptr restores the default
kovra::report::Table LeeEmpresas(kovra::db::Connection& conexion);

// Surnames and name joined by single blanks, empty parts left out.
std::string ExpNombre(const std::string& ape1, const std::string& ape2, const std::string& nombre);

} // namespace Etiquetas

namespace kovra::reports {
// Registers the procedures of the report output (SPLstEtiq).
void registerProcedures(db::ProcedureRegistry& registry);
}
