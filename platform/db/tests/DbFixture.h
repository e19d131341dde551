#pragma once
// Every database test runs on SQLite (a fresh data folder per test) and on
// PostgreSQL when KOVRA_TEST_PG names a server (a fresh server database per
// test process, dropped when the process ends; its schemas emptied before
// each test); without a server the PostgreSQL cases skip. A fixture that
// extends SetUp() returns early when the base skipped or failed.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kovra::db::test {

std::vector<Backend> testBackends();
std::string backendName(const ::testing::TestParamInfo<Backend>& info);

class DbTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The connection string of a logical database of this test's installation.
    std::string cs(const std::string& database) const;
    // Creates the logical database (empty) and answers its string.
    std::string created(const std::string& database) const;
    Backend backend() const { return GetParam(); }

private:
    std::unique_ptr<kovra::testing::TempDir> dir_;
    ConnectionString base_;
};

#define KOVRA_DB_TEST_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Db, Suite, ::testing::ValuesIn(::kovra::db::test::testBackends()), \
                             ::kovra::db::test::backendName)

} // namespace kovra::db::test
