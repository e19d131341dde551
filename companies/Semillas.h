#pragma once
// The seed data of a new installation: the charts of accounts, the template
// masters and the reference tables, shipped as the text files of
// companies/seed and compiled into the program.
//
// A seed file is UTF-8 text, one record per line, fields separated by tabs;
// lines that begin with "#" are comments. Table seeds start with a header
// line naming the table's columns; a column whose name begins with "#" only
// documents the file and is not loaded. Field texts are taken exactly as
// written (a blank at the end of a value is part of it).
//
// The charts have their own layout (account, marks, title). The plan
// publishes groups, subgroups and accounts of three and four digits; the
// subaccounts of a company hang from accounts of five digits (their first
// five digits), so every account that has no account below it is carried
// down to five digits with zeros, under its own title: 572 gives 5720 and
// 57200, 4000 gives 40000.
//
// Malformed seed data is a fault of the program, raised as std::logic_error.
#include "platform/db/Schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovra::db {
class Connection;
}

namespace kovra::companies::semillas {

struct FicheroSemilla {
    std::string_view nombre; // file name in companies/seed
    std::string_view texto;
};
// Every seed file, as the build embedded them.
const std::vector<FicheroSemilla>& ficheros();
// The text of one seed file; std::logic_error when there is none.
std::string_view texto(std::string_view nombre);

struct TablaSemilla {
    std::vector<std::string> columnas;
    std::vector<std::vector<std::string>> filas; // one text per column
};
TablaSemilla leeTabla(std::string_view nombre);

enum class PlanContable {
    General,       // Real Decreto 1514/2007
    Pymes,         // Real Decreto 1515/2007: the general one less the accounts marked N
    SinAnimoLucro, // Real Decreto 1491/2011: the general one with its changes
};

struct CuentaPlan {
    std::string cuenta; // 1 to 5 digits
    std::string nombre;
    bool personal = false;
    bool amortizacion = false;
};
// The chart in code order, carried down to five digits.
std::vector<CuentaPlan> plan(PlanContable variante);

// Inserts the seed rows into the table (of the connection's database) when
// the table has no row; a table with rows is left as it is. Values convert
// by the declared kind of each column: an empty field is an empty text in a
// text column and null in any other. Seed columns that the table, as
// declared, does not have are left out.
void cargaSiVacia(db::Connection& conexion, const db::TableDef& tabla, std::string_view fichero);
// The same for a chart table (Plan, PlanSinAnimoLucro): Plan_niv is the
// length of the code, Plan_ocultar 'N'.
void cargaPlanSiVacio(db::Connection& conexion, const db::TableDef& tabla, PlanContable variante);

} // namespace kovra::companies::semillas
