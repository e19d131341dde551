#pragma once
// The fixture of the database layer's tests (Motores.h): a fresh data folder
// per test on SQLite; on PostgreSQL a fresh server database per test process,
// dropped when the process ends, with its databases dropped before each test.
// A fixture that extends SetUp() returns early when the base skipped or failed.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "testing/Motores.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kovra::db::test {

class DbTest : public kovra::testing::PruebaMotores {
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

} // namespace kovra::db::test
