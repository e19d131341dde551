#include "testing/DbFixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <sstream>

namespace kovra::db::test {
namespace {

// libpq keyword/value pairs of a "k=v k=v" string (values without blanks).
std::vector<std::pair<std::string, std::string>> pairsOf(const std::string& conninfo)
{
    std::vector<std::pair<std::string, std::string>> r;
    std::istringstream in(conninfo);
    std::string item;
    while (in >> item) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        r.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    return r;
}

std::string adminExec(const std::string& conninfo, const std::string& sql)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    std::string err;
    if (PQstatus(c) != CONNECTION_OK) {
        err = PQerrorMessage(c);
    } else {
        PGresult* r = PQexec(c, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) err = PQerrorMessage(c);
        PQclear(r);
    }
    PQfinish(c);
    return err;
}

// The per-process test database on the PostgreSQL test server.
struct PgDatabase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> server;
    std::string adminInfo;

    static PgDatabase* get()
    {
        // Never freed: the exit handler below still needs it.
        static PgDatabase* db = []() -> PgDatabase* {
            auto info = kovra::testing::postgresTestServer();
            if (!info) return nullptr;
            auto* d = new PgDatabase;
            d->adminInfo = *info;
            std::random_device rd;
            d->name = "kovra_test_" + std::to_string(::getpid()) + "_" + std::to_string(rd() % 100000);
            const auto err = adminExec(*info, "CREATE DATABASE " + d->name + " TEMPLATE template0 ENCODING 'UTF8'");
            if (!err.empty()) throw std::runtime_error("cannot create the test database: " + err);
            for (auto& [k, v] : pairsOf(*info))
                if (k != "dbname") d->server.emplace_back(k, v);
            d->server.emplace_back("dbname", d->name);
            std::atexit([] {
                if (auto* p = get()) adminExec(p->adminInfo, "DROP DATABASE IF EXISTS " + p->name + " WITH (FORCE)");
            });
            return d;
        }();
        return db;
    }
};

} // namespace

void DbTest::SetUp()
{
    if (GetParam() == Backend::Sqlite) {
        dir_ = std::make_unique<kovra::testing::TempDir>();
        base_ = ConnectionString::sqlite((dir_->path() / "datos").string(), kEmpreKovra);
        return;
    }
    PruebaMotores::SetUp();
    if (IsSkipped()) return;
    auto* pg = PgDatabase::get();
    if (!pg) GTEST_SKIP() << "no PostgreSQL test instance (KOVRA_TEST_PG)";
    base_ = ConnectionString::postgres(pg->server, kEmpreKovra);
    // Every test starts from an empty server database.
    for (const auto& name : listDatabases(base_.str())) dropDatabase(base_.withDatabase(name).str());
}

void DbTest::TearDown()
{
    closeCachedConnections();
    dir_.reset();
}

std::string DbTest::cs(const std::string& database) const { return base_.withDatabase(database).str(); }

std::string DbTest::created(const std::string& database) const
{
    createDatabase(cs(database));
    return cs(database);
}

} // namespace kovra::db::test
