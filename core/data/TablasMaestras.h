#pragma once
// The tables that more than one registration declares: the master tables of
// the companies database, the common and maker's shared databases and the
// company databases, and the users, permissions, notes and notices of the
// maker's shared database. The layout of each and the migration that
// declares it are written here once.
//
// The owners declare them: the company databases' registration
// (companies/Esquema.h) the masters, which it also seeds; the shell
// (core/EsquemaNucleo.h, core/ComunKovUfeNotas.h) the users, permissions,
// notes and notices. The lower libraries declare the ones their routines read
// (cuentas::registerSchema), and their tests the ones they need, so that they
// get the same tables without the owner's library. Whichever registers first,
// a table is declared once and always with the layout written here.
//
// Each table is declared under the subsystem that owns it: a migration id
// "<subsystem>.<step> <table>" (e.g. "008.003 mayor"). Later subsystems that
// need more columns in these tables add migrations of their own (AddColumn);
// they never declare the table again.
//
// The template masters (concecta, fpagos, Plan, mayor, predefin, prednuevo,
// Fijos) exist twice with one layout: in the companies database, where the
// template masters are kept, and in every company database ("DaVav" + code).
// Declaring one declares both, so the two can never differ (the template copy
// selects columns by name).
#include "platform/db/Schema.h"

#include <string>

namespace kovra::tablas {

enum class Tabla {
    // Companies database.
    Actualiza,
    EmpKovra,
    EjerKovra,
    EmpArt80,
    PlanSinAnimoLucro,
    MascarasKovra2019,
    DirKov,
    MascarasImpresos15,
    Comuneros,
    PartComu,
    // Template masters: companies database and every company database.
    Plan,
    Mayor,
    Concecta,
    Fpagos,
    Predefin,
    Prednuevo,
    Fijos,
    // Common database.
    Cnae2009,
    Provincias,
    Pais,
    // Maker's shared database.
    Cpostal,
    Municipios,
    // Maker's shared database, the shell's.
    Usuarios,
    Permisos,
    Notas,
    Avisos,
};

// Adds the migration that declares the table to the registry, in every kind
// of database that holds it; nothing where the table or its migration is
// already there.
void declara(db::SchemaRegistry& registro, Tabla tabla);
// The masters: every table above but the shell's.
void declaraMaestras(db::SchemaRegistry& registro);

// The layouts, for code that creates or copies one of these tables itself.
db::TableDef plan(const std::string& nombre = "Plan"); // Plan, PlanSinAnimoLucro
db::TableDef mayor();
db::TableDef concecta();
db::TableDef fpagos();
db::TableDef predefin();
db::TableDef prednuevo();
db::TableDef fijos();
db::TableDef actualiza();

} // namespace kovra::tablas
