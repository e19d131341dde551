#pragma once
// Helpers shared by every test executable.
#include <filesystem>
#include <optional>
#include <string>

namespace kovra::testing {

// A fresh folder that is removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The folder of outside test material (schemas, sample files), or nothing when
// it is absent. Tests take it through KOVRA_REQUIRE_TEST_DATA below.
std::optional<std::filesystem::path> sharedTestData(const std::string& sub = {});

// True when the environment asks for the outside test material to be present
// (KOVRA_REQUIRE_TEST_DATA set and not "0"; CI sets it): a test that needs
// missing material fails instead of skipping.
bool testDataRequired();

// Whole file as bytes / write bytes.
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& bytes);

// PostgreSQL test server: the libpq keyword string in KOVRA_TEST_PG, if set.
std::optional<std::string> postgresTestServer();

} // namespace kovra::testing

// The one way a test reaches outside material: `var` is its path; when it is
// missing the test skips, or fails when testDataRequired().
#define KOVRA_REQUIRE_TEST_DATA(var, sub)                                                                    \
    auto var##_opt = ::kovra::testing::sharedTestData(sub);                                                  \
    if (!var##_opt && ::kovra::testing::testDataRequired())                                                  \
        GTEST_FAIL() << "outside test material not present (KOVRA_REQUIRE_TEST_DATA is set): " << (sub);     \
    if (!var##_opt) GTEST_SKIP() << "outside test material not present: " << (sub);                          \
    const std::filesystem::path var = *var##_opt
