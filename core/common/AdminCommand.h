#pragma once
// The administration command (kovra-admin): creates an installation and
// checks that its databases can be reached. The family's launcher, which
// sets installations up on the system the program was made for, is not part
// of this system; this command does what the program needs of it.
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
// administrator's user row. It refuses an existing installation unless
// --force is given, which replaces its settings and databases. On
// PostgreSQL the server database named by dbname must exist; its password,
// if it needs one, comes from the PostgreSQL password file, never from the
// command line. It prints the command line that starts the program.
//
// check reads the installation's settings and runs the start-up's
// connection test and companies-database check.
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
