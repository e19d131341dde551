#pragma once
// Connection strings in the program's own format.
//
// A connection string names a backend, one logical database and where the
// databases of the installation live:
//
//   backend=sqlite;database=EmpreKovra;folder=/srv/kovra/datos
//   backend=postgres;database=DaVav7;host=/run/postgresql;port=5432;dbname=kovra;user=kovra;passfile=/etc/kovra/pgpass
//
// Keys are case-insensitive, "key=value" pairs separated by ';', blanks around
// keys and values ignored. A value holding ';' or blanks at its ends is written
// in double quotes, with an inner double quote doubled.
//
// SQLite: one file per logical database, <folder>/<Name>.db; the other logical
// databases of the folder are attached under their names when a statement
// names them (Name.Table).
// PostgreSQL: one server database (libpq keywords host, hostaddr, port, dbname,
// user, connect_timeout, sslmode, sslrootcert, sslcert, sslkey, application_name),
// one schema per logical database (its name in lower case). Credentials never
// travel in the string: a "password" key is refused. They come from the libpq
// password file ("passfile", or the user's default ~/.pgpass) or from our key
// "passwordfile": a file readable by its owner only whose first line is the
// password.
//
// Logical database names are identifiers (letters, digits, '_', not starting
// with a digit). The well-known names keep one spelling whatever case the
// caller used (EMPREKOVRA -> EmpreKovra, davav7 -> DaVav7), so file names and
// cache keys agree.
#include "platform/db/DbError.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovra::db {

enum class Backend { Sqlite, Postgres };

// The shared logical databases.
inline constexpr const char* kEmpreKovra = "EmpreKovra"; // companies, fiscal years, directory, masks
inline constexpr const char* kComun = "Comun";           // common reference data
inline constexpr const char* kModelos = "Modelos";       // tax forms, form 200, year-end
inline constexpr const char* kVarnel = "Varnel";         // the maker's shared database (users, notes, notices)
inline constexpr const char* kCompanyPrefix = "DaVav";   // company databases: prefix + code

// "DaVav" + the code in decimal without leading zeros.
std::string companyDatabase(long long code);
// The canonical spelling of a logical database name; throws DbError
// (BadConnectionString) when the name is not an identifier.
std::string canonicalDatabaseName(std::string_view name);
bool isValidDatabaseName(std::string_view name);
// The kind of a logical database for the schema registry: the canonical name,
// except every company database, whose kind is "DaVav".
std::string databaseKind(std::string_view name);

struct ConnectionString {
    Backend backend = Backend::Sqlite;
    std::string database; // canonical logical database name
    std::string folder;   // SQLite: the data folder (absolute or relative to the working folder)
    // PostgreSQL: libpq keyword/value pairs in the order given, plus our
    // "passwordfile" (read at connection time, never passed on as a keyword).
    std::vector<std::pair<std::string, std::string>> server;

    // Throws DbError (BadConnectionString) on a malformed or unsafe string.
    static ConnectionString parse(std::string_view text);
    static ConnectionString sqlite(std::string folder, std::string_view database);
    static ConnectionString postgres(std::vector<std::pair<std::string, std::string>> server,
                                     std::string_view database);

    // The string in our format (parse(str()) gives back the same value).
    std::string str() const;
    // The same installation (folder or server), another logical database.
    ConnectionString withDatabase(std::string_view database) const;
    // A server keyword's value, empty when absent.
    std::string serverValue(std::string_view key) const;
    // Identifies the installation: equal for every logical database of one
    // folder or one server database (the cache and transaction key).
    std::string installationKey() const;

    bool operator==(const ConnectionString&) const = default;
};

// A string for another logical database of the same installation.
std::string connectionFor(std::string_view existing, std::string_view database);

} // namespace kovra::db
