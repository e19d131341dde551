#pragma once
// What every registration of tables shares: the column forms our tables use
// over and over, and the rule by which a table is declared once.
//
// Several libraries declare the same table (the owner, and the lower libraries
// whose routines and tests read it). A table keeps the first declaration it
// gets: a registration that finds the table already declared, or its migration
// already registered, adds nothing, so registering twice adds nothing either.
#include "platform/db/Schema.h"

#include <functional>
#include <string>
#include <vector>

namespace kovra::esquema {

// 'S'/'N' and one-letter columns: one character of text, so that an empty
// value stays empty on both backends.
db::ColumnDef letra(std::string nombre);
db::ColumnDef letra(std::string nombre, const char* defecto);
// The column with 0 as default.
db::ColumnDef cero(db::ColumnDef columna);
// An amount: double precision, 0 by default.
db::ColumnDef importe(std::string nombre);
// Account columns carry a tag, so that the processes that rewrite every
// account of a company (the change of subaccount length) find them in every
// table: a full subaccount code; a code or a prefix of one (the lines of the
// predefined entries); a comma list of codes and prefixes (the masks).
inline constexpr const char* kEtiquetaCuenta = "cuenta";
inline constexpr const char* kEtiquetaCuentaParcial = "cuenta-parcial";
inline constexpr const char* kEtiquetaListaCuentas = "lista-cuentas";
db::ColumnDef cuenta(db::ColumnDef columna);
db::ColumnDef cuentaParcial(db::ColumnDef columna);
db::ColumnDef listaCuentas(db::ColumnDef columna);
db::IndexDef indice(std::string nombre, std::vector<std::string> columnas, bool unico = false);

// Adds migration `id` of databases of kind `base`: the creation of the table,
// then the operations `despues`. Nothing when the registry already declares
// the table or holds the migration.
void declara(db::SchemaRegistry& registro, const char* base, const std::string& id, const std::string& descripcion,
             db::TableDef tabla, std::vector<db::Operation> despues = {});
// A later step of a declared table (a column a table made by an earlier
// layout lacks, data converted once): a migration of code, registered once
// (a repeated id is skipped like a repeated declaration).
void mejora(db::SchemaRegistry& registro, const char* base, const std::string& id, const std::string& descripcion,
            std::function<void(db::Connection&)> paso);

} // namespace kovra::esquema
