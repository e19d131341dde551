// PostgreSQL backend: one server database, one schema per logical database.
//
// A session is one libpq connection for the whole installation; before a
// statement runs, the search path is set to the statement's logical database
// (then the helper schema kovra_sys, then pg_catalog, so that the helper
// schema's LIKE and upper/lower take precedence over the built-in ones).
//
// Text comparison: text columns are blank-padded character strings
// (bpchar, trailing blanks insignificant) with the nondeterministic ICU
// collation kovra_sys.ci (Spanish, secondary strength: case-insensitive,
// accent-sensitive); that covers =, <>, ORDER BY, GROUP BY and DISTINCT.
// PostgreSQL 15 refuses LIKE on nondeterministic collations, so LIKE and
// NOT LIKE of texts are operators of kovra_sys that compare lower-cased
// texts with the built-in LIKE.
//
// Parameters travel as text. Texts and integers go untyped, so the server
// takes their type from where they stand (as SQLite's affinity does);
// doubles go as double precision, dates as date or timestamp.
//
// Round trips are what a posting run spends its time on, so:
//   - a statement with parameters is prepared once per session and schema
//     (keyed by its text and its parameter types) and then only executed;
//   - the commands whose only answer is success (BEGIN, SET, SAVEPOINT,
//     RELEASE) wait in a queue and travel in one pipeline with the next
//     statement that needs an answer, or with the COMMIT. A failure of a
//     queued command surfaces at that statement, with the command's text;
//   - inside a transaction, a statement whose answer nobody reads (runNoWait:
//     an INSERT, UPDATE or DELETE already prepared, or a SELECT run for its
//     effect) waits in the same queue. Its failure surfaces at the next round
//     trip, tagged with the savepoint depth it was sent at, so the scope
//     layer dooms the scope that wrote it and no other. The queue is sent
//     when it grows long, so a run of writes never fills the socket both
//     ways while nobody reads.
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqlScan.h"

#include <libpq-fe.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace kovra::db::detail {
namespace {

constexpr unsigned kOidBool = 16, kOidInt8 = 20, kOidInt2 = 21, kOidInt4 = 23, kOidText = 25, kOidFloat4 = 700,
                   kOidFloat8 = 701, kOidBpchar = 1042, kOidVarchar = 1043, kOidDate = 1082, kOidTimestamp = 1114,
                   kOidTimestampTz = 1184, kOidNumeric = 1700;

std::int64_t sqlStateNumber(const std::string& state)
{
    std::int64_t n = 0;
    for (char c : state) {
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'Z') ? c - 'A' + 10 : 0;
        n = n * 36 + d;
    }
    return n;
}

ErrorKind kindOfState(const std::string& s)
{
    if (s == "42P01") return ErrorKind::NoSuchTable;
    if (s == "42703") return ErrorKind::NoSuchColumn;
    if (s == "3F000") return ErrorKind::NoSuchDatabase;
    if (s == "42601") return ErrorKind::Syntax;
    if (s == "23505") return ErrorKind::UniqueViolation;
    if (s.rfind("23", 0) == 0) return ErrorKind::ConstraintViolation;
    if (s == "25P02") return ErrorKind::TransactionAborted;
    if (s == "40P01" || s == "55P03" || s == "57014" || s == "40001") return ErrorKind::Busy;
    if (s.rfind("22", 0) == 0) return ErrorKind::Conversion;
    if (s.rfind("08", 0) == 0) return ErrorKind::Connection;
    return ErrorKind::Other;
}

std::string trimMessage(const char* m)
{
    std::string s = m ? m : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Shortest text that reads back as the same double.
std::string doubleText(double d)
{
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

std::optional<Date> parseTimestamp(std::string_view s)
{
    // "YYYY-MM-DD HH:MM:SS[.ffffff][+hh]"; fractions and zones are dropped.
    if (s.size() > 19) s = s.substr(0, 19);
    return Date::parseIso(s);
}

std::string helperScript(std::string& version)
{
    std::string s;
    s += "CREATE SCHEMA IF NOT EXISTS kovra_sys;\n";
    s += "CREATE COLLATION IF NOT EXISTS kovra_sys.ci (provider = icu, locale = 'es-u-ks-level2', deterministic = false);\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.klike(a text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT lower(rtrim(a, ' ') COLLATE \"und-x-icu\") OPERATOR(pg_catalog.~~) lower(p COLLATE \"und-x-icu\") $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.klike(a bpchar, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT lower(a::text COLLATE \"und-x-icu\") OPERATOR(pg_catalog.~~) lower(p COLLATE \"und-x-icu\") $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.knotlike(a text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT NOT kovra_sys.klike(a, p) $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.knotlike(a bpchar, p text) RETURNS boolean LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT NOT kovra_sys.klike(a, p) $$;\n";
    for (const char* t : {"text", "bpchar"}) {
        s += std::string("DROP OPERATOR IF EXISTS kovra_sys.~~ (") + t + ", text);\n";
        s += std::string("CREATE OPERATOR kovra_sys.~~ (LEFTARG = ") + t + ", RIGHTARG = text, FUNCTION = kovra_sys.klike);\n";
        s += std::string("DROP OPERATOR IF EXISTS kovra_sys.!~~ (") + t + ", text);\n";
        s += std::string("CREATE OPERATOR kovra_sys.!~~ (LEFTARG = ") + t + ", RIGHTARG = text, FUNCTION = kovra_sys.knotlike);\n";
    }
    s += "CREATE OR REPLACE FUNCTION kovra_sys.upper(s text) RETURNS text LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT pg_catalog.upper(s COLLATE \"und-x-icu\") $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.lower(s text) RETURNS text LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT pg_catalog.lower(s COLLATE \"und-x-icu\") $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.year(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT extract(year FROM d)::integer $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.month(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT extract(month FROM d)::integer $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.day(d timestamp) RETURNS integer LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT extract(day FROM d)::integer $$;\n";
    s += "CREATE OR REPLACE FUNCTION kovra_sys.len(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS "
         "$$ SELECT length(rtrim(s, ' ')) $$;\n";
    // os::roundHalfAway written in SQL (see Number.h); both backends are
    // checked against one table of cases.
    s += "CREATE OR REPLACE FUNCTION kovra_sys.kround(x double precision, d integer) RETURNS double precision "
         "LANGUAGE sql IMMUTABLE AS $$ SELECT sign(x) * floor(abs(x) * p + 0.5 + greatest(0.0000001, abs(x) * p * 4e-16)) / p "
         "FROM (SELECT 10::double precision ^ least(greatest(d, -15), 15) AS p) AS s $$;\n";
    for (const auto& f : scalarFunctions()) {
        if (f.postgresDefinition.empty()) continue;
        s += "CREATE OR REPLACE FUNCTION kovra_sys." + f.name + " " + f.postgresDefinition + ";\n";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%zx", std::hash<std::string>{}(s));
    version = buf;
    s += "CREATE OR REPLACE FUNCTION kovra_sys.kovra_version() RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT '" +
         version + "'::text $$;\n";
    return s;
}

std::string readPasswordFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw DbError(ErrorKind::Connection, errnum::kBadConnectionString, "No existe el fichero de contraseña " + path);
    if ((st.st_mode & 077) != 0)
        throw DbError(ErrorKind::BadConnectionString, errnum::kBadConnectionString,
                      "El fichero de contraseña " + path + " no puede ser legible por otros usuarios (permisos 0600)");
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

class PgResult {
public:
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult() { PQclear(r_); }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PGresult* get() const { return r_; }

private:
    PGresult* r_;
};

// A command or statement waiting in the queue for the next round trip.
struct Pending {
    std::string sql;                 // the command, or the statement's text (for errors)
    std::string statement;           // prepared statement name; empty: a plain command
    std::vector<std::string> texts;  // the statement's values
    std::vector<char> nulls;
    int depth = -1;                  // savepoint depth it was sent at; -1: a command

    bool is(std::string_view command) const { return statement.empty() && sql == command; }
};

class PgSession final : public Session {
public:
    explicit PgSession(const ConnectionString& target)
    {
        std::vector<std::string> keys, values;
        for (const auto& [k, v] : target.server) {
            if (k == "passwordfile") {
                keys.emplace_back("password");
                values.push_back(readPasswordFile(v));
            } else {
                keys.push_back(k);
                values.push_back(v);
            }
        }
        keys.emplace_back("client_encoding");
        values.emplace_back("UTF8");
        if (target.serverValue("application_name").empty()) {
            keys.emplace_back("application_name");
            values.emplace_back("kovra");
        }
        std::vector<const char*> kp, vp;
        for (size_t i = 0; i < keys.size(); ++i) {
            kp.push_back(keys[i].c_str());
            vp.push_back(values[i].c_str());
        }
        kp.push_back(nullptr);
        vp.push_back(nullptr);
        conn_ = PQconnectdbParams(kp.data(), vp.data(), 0);
        // The password is no longer needed once libpq has it.
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == "password") std::fill(values[i].begin(), values[i].end(), '\0');
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string msg = conn_ ? trimMessage(PQerrorMessage(conn_)) : "sin memoria";
            if (conn_) PQfinish(conn_);
            conn_ = nullptr;
            throw DbError(ErrorKind::Connection, sqlStateNumber("08001"),
                          "No se puede conectar con el servidor PostgreSQL: " + msg, {}, "08001");
        }
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        simple("SET DateStyle = ISO, YMD");
        // A prepared statement saves the parsing and the round trips, but its
        // plan is made for each run's values: a plan cached while a table was
        // nearly empty would scan it whole once it has grown.
        simple("SET plan_cache_mode = force_custom_plan");
        simple("SET search_path = kovra_sys, pg_catalog");
        ensureHelpers();
    }

    ~PgSession() override
    {
        if (conn_) PQfinish(conn_);
    }

    Backend backend() const override { return Backend::Postgres; }
    bool healthy() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    void run(const std::string& db, std::string_view sql, const Params& params, bool wantRows, Result& out,
             std::chrono::seconds timeout) override
    {
        failedDepth_ = -1;
        usePath(db);
        useTimeout(timeout);
        const std::string& text = translated(sql);
        int count = 0;
        countParams(sql, count);
        if (count != static_cast<int>(params.size()))
            throw DbError(ErrorKind::Usage, errnum::kUsage,
                          "La sentencia espera " + std::to_string(count) + " parámetros y recibe " +
                              std::to_string(params.size()),
                          std::string(sql));
        PGresult* raw;
        if (params.empty()) {
            flush(); // a script of several statements needs the simple protocol
            raw = PQexec(conn_, text.c_str());
        } else {
            std::vector<std::string> texts;
            std::vector<char> nulls;
            std::vector<unsigned> types;
            bind(params, texts, nulls, types);
            raw = executePrepared(text, sql, types, pointers(texts, nulls));
        }
        PgResult res(raw);
        check(res.get(), sql);
        out.fields.clear();
        out.values.clear();
        out.changes = 0;
        const auto status = PQresultStatus(res.get());
        if (status == PGRES_COMMAND_OK) {
            const char* n = PQcmdTuples(res.get());
            out.changes = n && *n ? std::atoll(n) : 0;
            afterStatement(sql);
            return;
        }
        if (status != PGRES_TUPLES_OK || !wantRows) return;
        collect(res.get(), out);
    }

    void runNoWait(const std::string& db, std::string_view sql, const Params& params,
                   std::chrono::seconds timeout) override
    {
        failedDepth_ = -1;
        if (!inTx_ || params.empty() || !mayWait(sql)) {
            Result r;
            run(db, sql, params, false, r, timeout);
            return;
        }
        usePath(db);
        useTimeout(timeout);
        const std::string& text = translated(sql);
        int count = 0;
        countParams(sql, count);
        Pending p;
        std::vector<unsigned> types;
        bind(params, p.texts, p.nulls, types);
        auto it = count == static_cast<int>(params.size()) ? prepared_.find(preparedKey(text, types)) : prepared_.end();
        if (it == prepared_.end()) { // the first time (or a wrong count): prepared and checked now
            Result r;
            run(db, sql, params, false, r, timeout);
            return;
        }
        p.sql = std::string(sql);
        p.statement = it->second;
        p.depth = depth_;
        pending_.push_back(std::move(p));
        ++unconfirmed_;
        if (pending_.size() >= kMaxQueued) flush();
    }
    bool hasUnconfirmed() const override { return unconfirmed_ > 0; }
    void sync() override
    {
        if (unconfirmed_ > 0) flush();
    }
    int takeFailedDepth() override { return std::exchange(failedDepth_, -1); }

    void begin(bool) override
    {
        queue("BEGIN");
        inTx_ = true;
        depth_ = 0;
    }
    void commit() override
    {
        inTx_ = false;
        depth_ = 0;
        if (pending_.size() == 1 && pending_.front().is("BEGIN")) { // nothing ran in it
            pending_.clear();
            return;
        }
        PgResult r(roundTrip([&] { return PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0); },
                             "COMMIT"));
        check(r.get(), "COMMIT");
        // The server answers a COMMIT of a transaction it had already failed
        // with ROLLBACK, and no error.
        if (std::strcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
            throw DbError(ErrorKind::TransactionAborted, errnum::kTransactionAborted,
                          "La operación no se grabó: falló una de sus sentencias", "COMMIT", "25P02");
    }
    void rollback() noexcept override
    {
        inTx_ = false;
        depth_ = 0;
        forgetSettings();
        if (!conn_) return;
        const bool neverSent = !pending_.empty() && pending_.front().is("BEGIN");
        dropPending();
        if (!neverSent) PQclear(PQexec(conn_, "ROLLBACK"));
    }
    void savepoint(const std::string& name) override
    {
        queue("SAVEPOINT " + name);
        ++depth_;
    }
    void releaseSavepoint(const std::string& name) override
    {
        queue("RELEASE SAVEPOINT " + name);
        // What was sent inside it and is still unanswered belongs to the
        // enclosing level from now on.
        for (auto& p : pending_)
            if (p.depth >= depth_) p.depth = depth_ - 1;
        if (depth_ > 0) --depth_;
    }
    void rollbackToSavepoint(const std::string& name) noexcept override
    {
        forgetSettings(); // a SET since the savepoint is undone with it
        if (depth_ > 0) --depth_;
        if (!conn_) return;
        // Still queued: nothing ran since it, so there is nothing to undo.
        const auto queued = std::find_if(pending_.begin(), pending_.end(),
                                         [&](const Pending& p) { return p.is("SAVEPOINT " + name); });
        if (queued != pending_.end()) {
            for (auto i = queued; i != pending_.end(); ++i)
                if (i->depth >= 0) --unconfirmed_;
            pending_.erase(queued, pending_.end());
            return;
        }
        // Everything still queued was sent after the savepoint and is undone
        // with it; sent first, a failed write or a command of a savepoint
        // that never was would only make the rollback fail too.
        std::vector<Pending> keep;
        for (auto& p : pending_)
            if (p.is("DEALLOCATE ALL")) keep.push_back(std::move(p));
        dropPending();
        queue("ROLLBACK TO SAVEPOINT " + name);
        const std::string release = "RELEASE SAVEPOINT " + name;
        try {
            PgResult r(roundTrip(
                [&] { return PQsendQueryParams(conn_, release.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0); },
                release));
        } catch (const DbError&) {
            // The scope that rolls back already reports the failure.
        }
        failedDepth_ = -1;
        for (auto& p : keep) pending_.push_back(std::move(p));
    }
    void lockDatabase(const std::string& db) override
    {
        flush();
        const std::string key = "kovra:" + postgresSchema(db);
        const char* v[] = {key.c_str()};
        PgResult r(PQexecParams(conn_, "SELECT pg_advisory_xact_lock(hashtext($1))", 1, nullptr, v, nullptr, nullptr, 0));
        check(r.get(), "SELECT pg_advisory_xact_lock(...)");
    }

    bool tableExists(const std::string& db, std::string_view table) override
    {
        return relationOid(db, table) != 0;
    }

    bool columnExists(const std::string& db, std::string_view table, std::string_view column) override
    {
        const unsigned oid = relationOid(db, table);
        if (!oid) return false;
        flush();
        const std::string o = std::to_string(oid);
        const std::string c = asciiLower(column);
        const char* v[] = {o.c_str(), c.c_str()};
        PgResult r(PQexecParams(conn_,
                                "SELECT 1 FROM pg_attribute WHERE attrelid = $1::oid AND attname = $2 AND attnum > 0 "
                                "AND NOT attisdropped",
                                2, nullptr, v, nullptr, nullptr, 0));
        return PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) > 0;
    }

    bool databaseExists(const std::string& db) override
    {
        const std::string schema = postgresSchema(db);
        if (knownSchemas_.count(schema)) return true;
        flush();
        const char* v[] = {schema.c_str()};
        PgResult r(PQexecParams(conn_, "SELECT 1 FROM pg_namespace WHERE nspname = $1", 1, nullptr, v, nullptr, nullptr, 0));
        check(r.get(), "SELECT ... pg_namespace");
        const bool found = PQntuples(r.get()) > 0;
        if (found) knownSchemas_.insert(schema);
        return found;
    }

    void forgetSchema(const std::string& db) { knownSchemas_.erase(postgresSchema(db)); }

    // Runs a statement with no parameters outside the search-path logic.
    void simple(const std::string& sql)
    {
        flush();
        PgResult r(PQexec(conn_, sql.c_str()));
        check(r.get(), sql);
    }

    PGconn* raw() const { return conn_; }

private:
    // ---- queued commands, prepared statements, pipelines ----

    void queue(std::string sql)
    {
        Pending p;
        p.sql = std::move(sql);
        pending_.push_back(std::move(p));
    }

    void dropPending()
    {
        pending_.clear();
        unconfirmed_ = 0;
    }

    // Statements that may wait in the queue: writes, and reads run for their
    // effect (a lock). Anything else may change the session's own state.
    static bool mayWait(std::string_view sql)
    {
        const auto tokens = tokenize(sql.substr(0, 32));
        const int first = nextSolid(tokens, 0);
        return first >= 0 && (tokens[first].isWord("INSERT") || tokens[first].isWord("UPDATE") ||
                              tokens[first].isWord("DELETE") || tokens[first].isWord("SELECT"));
    }

    static void bind(const Params& params, std::vector<std::string>& texts, std::vector<char>& nulls,
                     std::vector<unsigned>& types)
    {
        texts.assign(params.size(), {});
        nulls.assign(params.size(), 0);
        types.assign(params.size(), 0);
        for (size_t i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            if (isNull(v)) {
                nulls[i] = 1;
                continue;
            }
            if (auto iv = std::get_if<std::int64_t>(&v))
                texts[i] = std::to_string(*iv);
            else if (auto d = std::get_if<double>(&v)) {
                texts[i] = doubleText(*d);
                types[i] = kOidFloat8; // an untyped "2.5" beside an integer would be read as one
            }
            else if (auto s = std::get_if<std::string>(&v))
                texts[i] = *s;
            else if (auto dt = std::get_if<Date>(&v)) {
                texts[i] = dt->iso();
                types[i] = dt->hasTime() ? kOidTimestamp : kOidDate;
            }
        }
    }

    static std::vector<const char*> pointers(const std::vector<std::string>& texts, const std::vector<char>& nulls)
    {
        std::vector<const char*> ptrs(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) ptrs[i] = nulls[i] ? nullptr : texts[i].c_str();
        return ptrs;
    }

    std::string preparedKey(const std::string& text, const std::vector<unsigned>& types) const
    {
        std::string key;
        key.reserve(path_.size() + text.size() + types.size() * 5 + 2);
        key.append(path_).append(1, '\x1f').append(text).append(1, '\x1f');
        for (unsigned t : types) key.append(std::to_string(t)).append(1, ',');
        return key;
    }

    // Sends what is queued (one round trip), when anything is.
    void flush()
    {
        if (pending_.empty()) return;
        PgResult r(roundTrip(nullptr, {}));
    }

    void forgetPrepared()
    {
        if (prepared_.empty()) return;
        prepared_.clear();
        queue("DEALLOCATE ALL");
    }

    PGresult* executePrepared(const std::string& text, std::string_view sql, const std::vector<unsigned>& types,
                              const std::vector<const char*>& values)
    {
        const int n = static_cast<int>(values.size());
        std::string key = preparedKey(text, types);
        auto it = prepared_.find(key);
        if (it != prepared_.end()) {
            const std::string& name = it->second;
            if (pending_.empty()) return PQexecPrepared(conn_, name.c_str(), n, values.data(), nullptr, nullptr, 0);
            return roundTrip(
                [&] { return PQsendQueryPrepared(conn_, name.c_str(), n, values.data(), nullptr, nullptr, 0); }, sql);
        }
        if (prepared_.size() >= kMaxPrepared) forgetPrepared();
        const std::string name = "kv" + std::to_string(++preparedSeq_);
        PGresult* prep = nullptr;
        PGresult* res = roundTrip(
            [&] {
                return PQsendPrepare(conn_, name.c_str(), text.c_str(), n, types.data()) &&
                       PQsendQueryPrepared(conn_, name.c_str(), n, values.data(), nullptr, nullptr, 0);
            },
            sql, &prep);
        PgResult prepared(prep);
        if (PQresultStatus(prep) == PGRES_COMMAND_OK) {
            prepared_.emplace(std::move(key), name);
        } else {
            PQclear(res);
            check(prep, sql); // throws: the statement's own error
        }
        return res;
    }

    // One round trip: the queued commands, then what sendLast sends (one
    // statement, or a prepare and its execution), in one pipeline. Answers
    // the last statement's result (the caller checks it); with a prepare,
    // *prepResult gets the prepare's. Throws DbError when a queued command
    // fails, or the connection does.
    PGresult* roundTrip(const std::function<int()>& sendLast, std::string_view lastSql,
                        PGresult** prepResult = nullptr)
    {
        failedDepth_ = -1;
        std::vector<Pending> sent;
        sent.swap(pending_);
        unconfirmed_ = 0;
        if (!PQenterPipelineMode(conn_)) lost("pipeline");
        bool ok = true;
        for (const auto& q : sent) {
            if (!ok) break;
            if (q.statement.empty()) {
                ok = PQsendQueryParams(conn_, q.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
            } else {
                const auto ptrs = pointers(q.texts, q.nulls);
                ok = PQsendQueryPrepared(conn_, q.statement.c_str(), static_cast<int>(ptrs.size()), ptrs.data(),
                                         nullptr, nullptr, 0);
            }
        }
        ok = ok && (!sendLast || sendLast());
        ok = ok && PQpipelineSync(conn_);
        // Every command answers (an error or "aborted"), then the sync point.
        const size_t expected = sent.size() + (sendLast ? (prepResult ? 2 : 1) : 0);
        std::vector<PGresult*> results;
        bool synced = false;
        while (ok && !synced) {
            PGresult* r = PQgetResult(conn_);
            if (!r) continue; // the end of one command's results
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                synced = true;
            } else if (results.size() < expected) {
                results.push_back(r);
            } else {
                PQclear(r);
            }
            if (PQstatus(conn_) != CONNECTION_OK) ok = false;
        }
        PQexitPipelineMode(conn_);
        auto release = [&](size_t from) {
            for (size_t i = from; i < results.size(); ++i) PQclear(results[i]);
        };
        if (!ok || results.size() != expected) {
            release(0);
            lost(sent.empty() ? lastSql : std::string_view(sent.front().sql));
        }
        for (size_t i = 0; i < sent.size(); ++i) {
            const auto st = PQresultStatus(results[i]);
            if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
                PQclear(results[i]);
                results[i] = nullptr;
                continue;
            }
            forgetSettings();
            failedDepth_ = sent[i].depth;
            try {
                check(results[i], sent[i].sql);
            } catch (...) {
                release(i);
                throw;
            }
        }
        if (!sendLast) return nullptr;
        // Outside a transaction the pipeline is one implicit transaction: a
        // failing statement takes the SETs sent with it back.
        const auto lastStatus = PQresultStatus(results.back());
        if (lastStatus != PGRES_COMMAND_OK && lastStatus != PGRES_TUPLES_OK) forgetSettings();
        if (prepResult) {
            *prepResult = results[sent.size()];
            return results[sent.size() + 1];
        }
        return results[sent.size()];
    }

    [[noreturn]] void lost(std::string_view sql)
    {
        dropPending();
        forgetSettings();
        const std::string msg = trimMessage(PQerrorMessage(conn_));
        throw DbError(ErrorKind::Connection, sqlStateNumber("08006"),
                      "Se perdió la comunicación con el servidor PostgreSQL: " + msg, std::string(sql), "08006");
    }

    static constexpr size_t kMaxPrepared = 300;
    static constexpr size_t kMaxQueued = 256;

    void check(PGresult* r, std::string_view sql)
    {
        const auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return;
        std::string state = r && PQresultErrorField(r, PG_DIAG_SQLSTATE) ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : "";
        std::string msg = r && PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                              ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)
                              : trimMessage(PQerrorMessage(conn_));
        if (PQstatus(conn_) != CONNECTION_OK) {
            if (state.empty()) state = "08006";
            forgetSettings();
        }
        throw DbError(kindOfState(state), sqlStateNumber(state), msg, std::string(sql), state);
    }

    void forgetSettings()
    {
        path_.clear();
        timeoutMs_ = -1;
    }

    void usePath(const std::string& db)
    {
        const std::string schema = postgresSchema(db);
        if (schema == path_) return;
        queue("SET search_path = \"" + schema + "\", kovra_sys, pg_catalog");
        path_ = schema;
    }

    void useTimeout(std::chrono::seconds t)
    {
        const long long ms = t.count() * 1000;
        if (ms == timeoutMs_) return;
        queue("SET statement_timeout = " + std::to_string(ms));
        timeoutMs_ = ms;
    }

    const std::string& translated(std::string_view sql)
    {
        auto it = translated_.find(std::string(sql));
        if (it != translated_.end()) return it->second;
        if (translated_.size() > 500) {
            translated_.clear();
            paramCounts_.clear();
        }
        int n = 0;
        std::string t = Dialect::of(Backend::Postgres).translate(sql, &n);
        paramCounts_[std::string(sql)] = n;
        return translated_.emplace(std::string(sql), std::move(t)).first->second;
    }

    void countParams(std::string_view sql, int& count)
    {
        auto it = paramCounts_.find(std::string(sql));
        count = it == paramCounts_.end() ? 0 : it->second;
    }

    void afterStatement(std::string_view sql)
    {
        const auto tokens = tokenize(sql.substr(0, 64));
        const int first = nextSolid(tokens, 0);
        if (first >= 0 && tokens[first].isWord("DROP")) knownSchemas_.clear();
        // A changed table may change what a prepared query answers.
        if (first >= 0 && (tokens[first].isWord("DROP") || tokens[first].isWord("ALTER") ||
                           tokens[first].isWord("CREATE")))
            forgetPrepared();
    }

    unsigned relationOid(const std::string& db, std::string_view table)
    {
        usePath(db);
        std::string name(table);
        if (const auto dot = name.find('.'); dot != std::string::npos) {
            std::string q = name.substr(0, dot);
            std::string rest = name.substr(dot + 1);
            if (!isValidDatabaseName(q)) return 0;
            name = postgresSchema(q) + "." + asciiLower(rest);
        } else {
            name = asciiLower(name);
        }
        flush();
        const char* v[] = {name.c_str()};
        // to_regclass parses the name itself: a malformed one answers null.
        PgResult r(PQexecParams(conn_, "SELECT to_regclass($1)::oid", 1, nullptr, v, nullptr, nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0)) {
            if (inTx_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) check(r.get(), "to_regclass");
            return 0;
        }
        return static_cast<unsigned>(std::strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10));
    }

    std::string tableName(unsigned oid)
    {
        auto it = tableNames_.find(oid);
        if (it != tableNames_.end()) return it->second;
        flush();
        const std::string o = std::to_string(oid);
        const char* v[] = {o.c_str()};
        PgResult r(PQexecParams(conn_, "SELECT relname FROM pg_class WHERE oid = $1::oid", 1, nullptr, v, nullptr, nullptr, 0));
        std::string name = PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "";
        return tableNames_[oid] = name;
    }

    std::string columnName(unsigned oid, int col)
    {
        const auto key = std::make_pair(oid, col);
        auto it = columnNames_.find(key);
        if (it != columnNames_.end()) return it->second;
        flush();
        const std::string o = std::to_string(oid), c = std::to_string(col);
        const char* v[] = {o.c_str(), c.c_str()};
        PgResult r(PQexecParams(conn_, "SELECT attname FROM pg_attribute WHERE attrelid = $1::oid AND attnum = $2::int",
                                2, nullptr, v, nullptr, nullptr, 0));
        std::string name = PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "";
        return columnNames_[key] = name;
    }

    void collect(PGresult* r, Result& out)
    {
        const int cols = PQnfields(r);
        const int rows = PQntuples(r);
        std::vector<unsigned> types(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) {
            FieldInfo f;
            f.name = PQfname(r, c);
            const unsigned t = PQftype(r, c);
            types[static_cast<size_t>(c)] = t;
            const int mod = PQfmod(r, c);
            const unsigned table = PQftable(r, c);
            switch (t) {
            case kOidBool: f.type = FieldType::Boolean; break;
            case kOidInt2: f.type = FieldType::SmallInt; break;
            case kOidInt4: f.type = FieldType::Integer; break;
            // A bigint column is a bigint; a bigint expression (count, sum of
            // integers) reports Integer, the type the callers expect of a count
            // or a sum on either backend.
            case kOidInt8: f.type = table ? FieldType::BigInt : FieldType::Integer; break;
            case kOidFloat4: f.type = FieldType::Single; break;
            case kOidFloat8: f.type = FieldType::Double; break;
            case kOidNumeric: f.type = FieldType::Numeric; break;
            case kOidDate:
            case kOidTimestamp:
            case kOidTimestampTz: f.type = FieldType::Date; break;
            case kOidBpchar:
                f.type = mod > 4 ? FieldType::Char : FieldType::WChar;
                f.size = mod > 4 ? mod - 4 : 0;
                break;
            case kOidVarchar:
                f.type = FieldType::WChar;
                f.size = mod > 4 ? mod - 4 : 0;
                break;
            default: f.type = FieldType::WChar; break;
            }
            if (table) {
                f.baseTable = tableName(table);
                f.baseColumn = columnName(table, PQftablecol(r, c));
            }
            out.fields.push_back(std::move(f));
        }
        out.values.reserve(static_cast<size_t>(rows) * static_cast<size_t>(cols));
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(r, row, c)) {
                    out.values.emplace_back();
                    continue;
                }
                const char* v = PQgetvalue(r, row, c);
                const std::string_view s(v, static_cast<size_t>(PQgetlength(r, row, c)));
                switch (types[static_cast<size_t>(c)]) {
                case kOidBool: out.values.emplace_back(static_cast<std::int64_t>(s == "t" ? 1 : 0)); break;
                case kOidInt2:
                case kOidInt4:
                case kOidInt8: out.values.emplace_back(static_cast<std::int64_t>(std::strtoll(v, nullptr, 10))); break;
                case kOidFloat4:
                case kOidFloat8:
                case kOidNumeric: out.values.emplace_back(std::strtod(v, nullptr)); break;
                case kOidDate:
                case kOidTimestamp:
                case kOidTimestampTz:
                    if (auto d = parseTimestamp(s))
                        out.values.emplace_back(*d);
                    else
                        out.values.emplace_back(std::string(s));
                    break;
                default: out.values.emplace_back(std::string(s));
                }
            }
        }
    }

    void ensureHelpers()
    {
        std::string version;
        const std::string script = helperScript(version);
        {
            PgResult r(PQexec(conn_, "SELECT kovra_sys.kovra_version()"));
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1 &&
                version == PQgetvalue(r.get(), 0, 0))
                return;
        }
        simple("BEGIN");
        try {
            simple("SELECT pg_advisory_xact_lock(hashtext('kovra_sys'))");
            simple(script);
            simple("COMMIT");
        } catch (...) {
            PQclear(PQexec(conn_, "ROLLBACK"));
            throw;
        }
    }

    PGconn* conn_ = nullptr;
    std::string path_;
    long long timeoutMs_ = -1;
    std::set<std::string> knownSchemas_;
    std::unordered_map<std::string, std::string> translated_;
    std::unordered_map<std::string, int> paramCounts_;
    std::map<unsigned, std::string> tableNames_;
    std::map<std::pair<unsigned, int>, std::string> columnNames_;
    std::vector<Pending> pending_;                           // what waits for the next round trip
    size_t unconfirmed_ = 0;                                 // statements among them sent without waiting
    int depth_ = 0;                                          // savepoints open in the transaction
    int failedDepth_ = -1;                                   // see takeFailedDepth()
    std::unordered_map<std::string, std::string> prepared_; // schema, text and types -> statement name
    std::uint64_t preparedSeq_ = 0;
};

} // namespace

std::string postgresSchema(std::string_view database) { return asciiLower(canonicalDatabaseName(database)); }

void postgresCreateSchema(Session& session, const std::string& db)
{
    auto& pg = static_cast<PgSession&>(session);
    pg.simple("CREATE SCHEMA IF NOT EXISTS \"" + postgresSchema(db) + "\"");
}

bool postgresDropSchema(Session& session, const std::string& db)
{
    auto& pg = static_cast<PgSession&>(session);
    if (!pg.databaseExists(db)) return false;
    pg.simple("DROP SCHEMA \"" + postgresSchema(db) + "\" CASCADE");
    pg.forgetSchema(db);
    return true;
}

std::vector<std::string> postgresListSchemas(Session& session)
{
    auto& pg = static_cast<PgSession&>(session);
    PgResult r(PQexec(pg.raw(),
                      "SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' AND nspname NOT IN "
                      "('information_schema', 'kovra_sys', 'public') ORDER BY nspname"));
    std::vector<std::string> names;
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return names;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const std::string n = PQgetvalue(r.get(), i, 0);
        if (isValidDatabaseName(n)) names.push_back(canonicalDatabaseName(n));
    }
    return names;
}

std::shared_ptr<Session> openPostgresSession(const ConnectionString& target)
{
    return std::make_shared<PgSession>(target);
}

} // namespace kovra::db::detail
