#pragma once
// A PostgreSQL database of its own for one test fixture, on the test server
// named by KOVRA_TEST_PG: created under a name no other test process or
// fixture uses, and dropped (its open connections with it) when the object
// goes. Close the program's cached connections to it before that.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kovra::testing {

class PostgresTestDatabase {
public:
    // Nothing when KOVRA_TEST_PG is not set. `prefix` starts the name
    // ("kovra_cuentas_"); throws std::runtime_error when the server refuses.
    static std::unique_ptr<PostgresTestDatabase> create(const std::string& prefix);
    // A drop that fails is a test failure.
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // The server's libpq keywords, with dbname naming this database.
    std::vector<std::pair<std::string, std::string>> keywords() const;

private:
    PostgresTestDatabase(std::string server, std::string name);
    std::string server_; // libpq keyword string of the server
    std::string name_;
};

} // namespace kovra::testing
