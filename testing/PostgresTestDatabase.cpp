#include "testing/PostgresTestDatabase.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kovra::testing {
namespace {

// Runs one statement on the server (outside any transaction, as CREATE and
// DROP DATABASE need).
void serverCommand(const std::string& server, const std::string& sql)
{
    PGconn* c = PQconnectdb(server.c_str());
    if (PQstatus(c) != CONNECTION_OK) {
        const std::string e = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("PostgreSQL de pruebas: " + e);
    }
    PGresult* r = PQexec(c, sql.c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string e = PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!ok) throw std::runtime_error("PostgreSQL de pruebas: " + e);
}

} // namespace

PostgresTestDatabase::PostgresTestDatabase(std::string server, std::string name)
    : server_(std::move(server)), name_(std::move(name))
{
}

std::unique_ptr<PostgresTestDatabase> PostgresTestDatabase::create(const std::string& prefix)
{
    const auto server = postgresTestServer();
    if (!server) return nullptr;
    // The process id keeps test processes apart, the counter the fixtures of
    // one process, the random part a process id used again.
    static std::atomic<int> counter{0};
    std::random_device rd;
    std::string name = prefix + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
                       std::to_string(rd() % 100000);
    serverCommand(*server, "CREATE DATABASE " + name);
    return std::unique_ptr<PostgresTestDatabase>(new PostgresTestDatabase(*server, std::move(name)));
}

PostgresTestDatabase::~PostgresTestDatabase()
{
    try {
        serverCommand(server_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

std::vector<std::pair<std::string, std::string>> PostgresTestDatabase::keywords() const
{
    std::vector<std::pair<std::string, std::string>> r;
    bool named = false;
    std::istringstream in(server_);
    for (std::string item; in >> item;) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = item.substr(0, eq);
        const bool isName = key == "dbname";
        named |= isName;
        r.emplace_back(key, isName ? name_ : item.substr(eq + 1));
    }
    if (!named) r.emplace_back("dbname", name_);
    return r;
}

} // namespace kovra::testing
