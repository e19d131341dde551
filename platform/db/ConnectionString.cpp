#include "platform/db/ConnectionString.h"

#include "platform/db/SqlScan.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace kovra::db {
namespace {

using detail::asciiLower;
using detail::iequals;

[[noreturn]] void bad(const std::string& why)
{
    throw DbError(ErrorKind::BadConnectionString, errnum::kBadConnectionString,
                  "Cadena de conexión no válida: " + why);
}

std::string_view trim(std::string_view s) { return os::trimBlanks(s); }

// libpq keywords we pass on. Anything that could carry a secret or run
// something (password, service files) is not among them.
constexpr const char* kServerKeys[] = {"host", "hostaddr", "port", "dbname", "user", "passfile",
                                       "passwordfile", "connect_timeout", "sslmode", "sslrootcert",
                                       "sslcert", "sslkey", "application_name"};

bool isServerKey(std::string_view k)
{
    return std::any_of(std::begin(kServerKeys), std::end(kServerKeys),
                       [&](const char* s) { return k == s; });
}

bool needsQuotes(std::string_view v)
{
    if (v.empty()) return false;
    if (v.front() == ' ' || v.back() == ' ' || v.front() == '"') return true;
    return v.find_first_of(";\t") != std::string_view::npos;
}

void appendPair(std::string& out, std::string_view key, std::string_view value)
{
    if (!out.empty()) out += ';';
    out += key;
    out += '=';
    if (!needsQuotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

constexpr const char* kKnownNames[] = {kEmpreKovra, kComun, kModelos, kVarnel};

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool isValidDatabaseName(std::string_view name)
{
    if (name.empty() || name.size() > 63) return false;
    const auto c0 = name[0];
    if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z') || c0 == '_')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string canonicalDatabaseName(std::string_view name)
{
    name = trim(name);
    if (!isValidDatabaseName(name)) bad("nombre de base de datos '" + std::string(name) + "'");
    for (const char* known : kKnownNames)
        if (iequals(name, known)) return known;
    const std::string_view prefix = kCompanyPrefix;
    if (iequals(name, prefix)) return std::string(prefix); // the kind of every company database
    if (name.size() > prefix.size() && iequals(name.substr(0, prefix.size()), prefix) &&
        allDigits(name.substr(prefix.size())))
        return std::string(prefix) + std::string(name.substr(prefix.size()));
    return std::string(name);
}

std::string companyDatabase(long long code) { return std::string(kCompanyPrefix) + std::to_string(code); }

std::string databaseKind(std::string_view name)
{
    std::string c = canonicalDatabaseName(name);
    const std::string_view prefix = kCompanyPrefix;
    if (c.size() > prefix.size() && c.compare(0, prefix.size(), prefix) == 0 &&
        allDigits(std::string_view(c).substr(prefix.size())))
        return std::string(prefix);
    return c;
}

ConnectionString ConnectionString::parse(std::string_view text)
{
    ConnectionString cs;
    bool haveBackend = false;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    while (i < text.size()) {
        skipBlanks();
        if (i < text.size() && text[i] == ';') {
            ++i;
            continue;
        }
        if (i >= text.size()) break;
        const size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) bad("falta '=' tras '" + std::string(trim(text.substr(i))) + "'");
        const std::string key = asciiLower(trim(text.substr(i, eq - i)));
        i = eq + 1;
        skipBlanks();
        std::string value;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) bad("comillas sin cerrar en '" + key + "'");
            skipBlanks();
            if (i < text.size() && text[i] != ';') bad("texto tras las comillas de '" + key + "'");
        } else {
            const size_t semi = text.find(';', i);
            const size_t end = semi == std::string_view::npos ? text.size() : semi;
            value = std::string(trim(text.substr(i, end - i)));
            i = end;
        }
        if (key == "password" || key == "pwd")
            bad("la contraseña no puede ir en la cadena; use passfile o passwordfile");
        if (key == "backend") {
            if (iequals(value, "sqlite"))
                cs.backend = Backend::Sqlite;
            else if (iequals(value, "postgres") || iequals(value, "postgresql"))
                cs.backend = Backend::Postgres;
            else
                bad("motor '" + value + "'");
            haveBackend = true;
        } else if (key == "database") {
            cs.database = canonicalDatabaseName(value);
        } else if (key == "folder") {
            cs.folder = value;
        } else if (isServerKey(key)) {
            cs.server.emplace_back(key, value);
        } else {
            bad("clave desconocida '" + key + "'");
        }
    }
    if (!haveBackend) bad("falta backend");
    if (cs.database.empty()) bad("falta database");
    if (cs.backend == Backend::Sqlite) {
        if (cs.folder.empty()) bad("falta folder");
        if (!cs.server.empty()) bad("clave de servidor en una cadena sqlite");
    } else if (!cs.folder.empty()) {
        bad("folder en una cadena postgres");
    }
    return cs;
}

ConnectionString ConnectionString::sqlite(std::string folder, std::string_view database)
{
    ConnectionString cs;
    cs.backend = Backend::Sqlite;
    cs.folder = std::move(folder);
    cs.database = canonicalDatabaseName(database);
    if (cs.folder.empty()) bad("falta folder");
    return cs;
}

ConnectionString ConnectionString::postgres(std::vector<std::pair<std::string, std::string>> server,
                                            std::string_view database)
{
    ConnectionString cs;
    cs.backend = Backend::Postgres;
    for (auto& [k, v] : server) {
        std::string key = asciiLower(k);
        if (key == "password" || key == "pwd")
            bad("la contraseña no puede ir en la cadena; use passfile o passwordfile");
        if (!isServerKey(key)) bad("clave desconocida '" + key + "'");
        cs.server.emplace_back(key, v);
    }
    cs.database = canonicalDatabaseName(database);
    return cs;
}

std::string ConnectionString::str() const
{
    std::string out;
    appendPair(out, "backend", backend == Backend::Sqlite ? "sqlite" : "postgres");
    appendPair(out, "database", database);
    if (backend == Backend::Sqlite) appendPair(out, "folder", folder);
    for (const auto& [k, v] : server) appendPair(out, k, v);
    return out;
}

ConnectionString ConnectionString::withDatabase(std::string_view db) const
{
    ConnectionString cs = *this;
    cs.database = canonicalDatabaseName(db);
    return cs;
}

std::string ConnectionString::serverValue(std::string_view key) const
{
    for (const auto& [k, v] : server)
        if (k == key) return v;
    return {};
}

std::string ConnectionString::installationKey() const
{
    if (backend == Backend::Sqlite) {
        // Resolving the folder walks the file system: remember it, every
        // statement asks.
        thread_local std::map<std::string, std::string> resolved;
        auto it = resolved.find(folder);
        if (it != resolved.end()) return it->second;
        std::error_code ec;
        auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
        if (resolved.size() > 64) resolved.clear();
        return resolved[folder] = "sqlite|" + (ec ? folder : p.string());
    }
    auto pairs = server;
    std::sort(pairs.begin(), pairs.end());
    std::string key = "pg";
    for (const auto& [k, v] : pairs) key += "|" + k + "=" + v;
    return key;
}

std::string connectionFor(std::string_view existing, std::string_view database)
{
    return ConnectionString::parse(existing).withDatabase(database).str();
}

} // namespace kovra::db
