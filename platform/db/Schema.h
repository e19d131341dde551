#pragma once
// The schema registry: tables declared in code, created and upgraded by
// versioned migrations.
//
// Each subsystem owns its tables. Its library exposes one registration
// function, e.g.
//
//   namespace kovra::journal { void registerSchema(kovra::db::SchemaRegistry& r); }
//
// which adds migrations to the registry; the application (and a test) calls
// the registration functions it links, explicitly, before creating or
// upgrading databases. (No static registrars: a static library drops object
// files that nothing references, and its registrar with them.)
//
// A migration belongs to a database kind: a shared database ("EmpreKovra",
// "Comun", "Modelos", "Varnel") or "DaVav", every company database. Its id is
// unique within the kind, and ids order the migrations by byte-wise
// comparison; use "<subsystem, 3 digits>.<step, 3 digits> <what>", e.g.
// "010.001 diario". A migration is a list of operations; createTable() is the
// declaration of a table, later migrations change it (addColumn,
// createIndex, ...). A migration's operations never change once released:
// changes are new migrations.
//
// upgradeDatabase() applies, in id order, every registered migration not yet
// recorded in the database's version table "KovraMigraciones" (id,
// descripcion, aplicada). Each migration runs in its own transaction together
// with the row that records it: a failure leaves the database at the previous
// migration, and the next start resumes there. Two workstations upgrading at
// once do not apply a step twice: each step takes the database's write lock
// (SQLite: BEGIN IMMEDIATE; PostgreSQL: an advisory lock per logical
// database) and checks the version table again before applying it.
// Migrations that someone else registered later but whose id sorts before an
// applied one are still applied (every id is tracked, not only the highest).
#include "platform/db/Value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kovra::db {

class Connection;

enum class ColumnKind {
    Text,      // text(n): variable-length text of at most n characters
    LongText,  // unbounded text
    FixedText, // char(n); Flag is char(1), the 'S'/'N' columns
    TinyInt,
    SmallInt,
    Integer,
    BigInt,
    Bit,       // 0/1
    Double,
    Numeric,   // numeric(p,s)
    Date,
    DateTime,
};

struct ColumnDef {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
    int length = 0;    // Text, FixedText
    int precision = 0; // Numeric
    int scale = 0;     // Numeric
    bool nullable = true;
    Value defaultValue; // null: no default
    // What the column holds, for processes that find columns by their role
    // across tables (the layers above name the roles); empty: nothing said.
    // Metadata only: it never changes the table that a migration makes.
    std::string tag;

    ColumnDef& notNull() { nullable = false; return *this; }
    ColumnDef& withDefault(Value v) { defaultValue = std::move(v); return *this; }
    ColumnDef& tagged(std::string t) { tag = std::move(t); return *this; }
};

// Builders: col::text("may_titulo", 100).notNull()
namespace col {
ColumnDef text(std::string name, int length);
ColumnDef longText(std::string name);
ColumnDef fixedText(std::string name, int length);
ColumnDef flag(std::string name); // char(1)
ColumnDef tinyInt(std::string name);
ColumnDef smallInt(std::string name);
ColumnDef integer(std::string name);
ColumnDef bigInt(std::string name);
ColumnDef bit(std::string name);
ColumnDef real(std::string name); // double precision (amounts)
ColumnDef numeric(std::string name, int precision, int scale);
ColumnDef date(std::string name);
ColumnDef dateTime(std::string name);
} // namespace col

struct IndexDef {
    std::string name; // unique within the logical database
    std::vector<std::string> columns;
    bool unique = false;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<std::string> primaryKey;
    std::vector<IndexDef> indexes;

    const ColumnDef* column(std::string_view name) const; // case-insensitive
};

// Operations of a migration.
namespace op {
struct CreateTable { TableDef table; };
struct AddColumn { std::string table; ColumnDef column; };
struct CreateIndex { std::string table; IndexDef index; };
struct DropIndex { std::string table; std::string index; };
struct DropTable { std::string table; };
struct Sql { std::string text; Params params; }; // portable SQL
struct Run { std::function<void(Connection&)> fn; }; // code (data fixes, reference rows)
} // namespace op
using Operation = std::variant<op::CreateTable, op::AddColumn, op::CreateIndex, op::DropIndex,
                               op::DropTable, op::Sql, op::Run>;

struct Migration {
    std::string id;
    std::string description;
    std::vector<Operation> operations;
};

class SchemaRegistry {
public:
    // Throws DbError (Usage) for an empty or repeated id within the kind,
    // or an unknown kind name that is not an identifier.
    void addMigration(std::string_view kind, Migration migration);

    // Migrations of a kind in id order.
    std::vector<const Migration*> migrations(std::string_view kind) const;
    std::vector<std::string> kinds() const;
    // The table as its migrations leave it (create + added columns and
    // indexes, dropped tables gone); null when not declared.
    std::optional<TableDef> table(std::string_view kind, std::string_view name) const;
    // Every declared table of a kind, as its migrations leave it.
    std::vector<TableDef> tables(std::string_view kind) const;

    void clear();

private:
    std::map<std::string, std::map<std::string, Migration>> byKind_;
};

// The process-wide registry that the registration functions fill.
SchemaRegistry& schemaRegistry();

struct UpgradeResult {
    std::vector<std::string> applied; // ids applied by this call, in order
};

// Creates the logical database named in the string when missing, then
// applies the pending migrations of its kind from the registry. Refused
// inside a TransactionScope (each migration is its own transaction). A
// failing migration throws DbError (its number and message, the id in the
// message); the migrations before it stay applied.
UpgradeResult upgradeDatabase(std::string_view connectionString,
                              const SchemaRegistry& registry = schemaRegistry());
// The ids recorded in the database's version table, in id order.
std::vector<std::string> appliedMigrations(std::string_view connectionString);

// The version table's name.
inline constexpr const char* kMigrationTable = "KovraMigraciones";

} // namespace kovra::db
