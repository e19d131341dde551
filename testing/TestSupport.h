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
// it is absent: tests that need it call GTEST_SKIP() then.
std::optional<std::filesystem::path> sharedTestData(const std::string& sub = {});

// Whole file as bytes / write bytes.
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& bytes);

// PostgreSQL test server: the libpq keyword string in KOVRA_TEST_PG, if set.
std::optional<std::string> postgresTestServer();

} // namespace kovra::testing

#define KOVRA_REQUIRE_TEST_DATA(var, sub)                                                \
    auto var##_opt = ::kovra::testing::sharedTestData(sub);                              \
    if (!var##_opt) GTEST_SKIP() << "outside test material not present: " << (sub);      \
    const std::filesystem::path var = *var##_opt
