#include "testing/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kovra::testing {

TempDir::TempDir()
{
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = fs::temp_directory_path() / ("kovra-test-" + std::to_string(rd()));
        if (fs::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::optional<fs::path> sharedTestData(const std::string& sub)
{
    fs::path base;
    if (const char* env = std::getenv("KOVRA_SHARED_TEST_DATA"))
        base = env;
    else
        base = KOVRA_SHARED_TEST_DATA;
    fs::path p = sub.empty() ? base : base / sub;
    std::error_code ec;
    if (!fs::exists(p, ec)) return std::nullopt;
    return p;
}

bool testDataRequired()
{
    const char* env = std::getenv("KOVRA_REQUIRE_TEST_DATA");
    return env && *env && std::string(env) != "0";
}

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + p.string());
    out << bytes;
}

std::optional<std::string> postgresTestServer()
{
    const char* env = std::getenv("KOVRA_TEST_PG");
    if (!env || !*env) return std::nullopt;
    return std::string(env);
}

} // namespace kovra::testing
