#pragma once
// The administration command (kovra-admin): creates an installation and
// checks that its databases can be reached. The family's launcher, which
// sets installations up for the family's programs, is not part of this
// system; this command does what the program needs of it.
//
//   kovra-admin create --root DIR [--backend sqlite|postgresql]
//                      [--pg "host=... port=... dbname=... user=..."] [--force]
//   kovra-admin check --root DIR
//
// create makes, under DIR, the folders of an installation (program folder
// "C:\zudivir\DAVAV", base, data with its script folders, the fixed log
// folder), writes the settings the start-up reads (server name and database
// backend, the authentication choice, the application lock free and the
// login requirement off, both scrambled as the launcher writes them), and
// creates every shared database at the schema the registry holds, with the
// administrator's user row. It prints the command line that starts the
// program. On PostgreSQL the server database named by dbname must exist; its
// password, if it needs one, comes from the PostgreSQL password file, never
// from the command line.
//
// An installation owns the shared databases its settings record (each is
// recorded before it is created, with the server it was created on) and the
// databases of the companies in its own companies table; on SQLite every
// database of its data folder. create touches no other: a server database
// holding one it does not own is refused, with or without --force.
// An existing complete installation is refused unless --force is given,
// which names the databases it drops and creates them again. An installation
// that a run stopped half-way is completed by running create again.
//
// check reads the installation's settings, runs the start-up's connection
// test and verifies that the installation is complete (every shared database
// at the registry's schema, the administrator) and owns its databases.
#include "platform/db/Schema.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kovra::admin {

// Exit codes: 0 done, 1 refused or failed, 2 bad arguments.
// `arguments` are those after the program name; `registry` holds every
// table the program's libraries declare; `binFolder` is where the program's
// executables are (for the printed command line).
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const db::SchemaRegistry& registry, const std::filesystem::path& binFolder);

} // namespace kovra::admin
