#include "platform/os/Process.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace kovra::os;
using kovra::testing::readFile;
using kovra::testing::TempDir;
using kovra::testing::writeFile;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class ProcessTest : public ::testing::Test {
protected:
    // A stand-in program: a shell script written by the test.
    fs::path script(const std::string& name, const std::string& body, fs::perms mode = fs::perms::owner_all)
    {
        fs::path p = dir / name;
        writeFile(p, "#!/bin/sh\n" + body);
        fs::permissions(p, mode);
        return p;
    }

    // Waits up to two seconds for a condition that a background program makes true.
    template <class F>
    static bool eventually(F condition)
    {
        for (auto end = std::chrono::steady_clock::now() + 2s; std::chrono::steady_clock::now() < end;) {
            if (condition()) return true;
            std::this_thread::sleep_for(5ms);
        }
        return condition();
    }

    // Gone, or a zombie no one reaps (the container's first process may not).
    static bool isGone(pid_t pid)
    {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat;
        std::getline(in, stat);
        auto paren = stat.rfind(')');
        return stat.empty() || (paren != std::string::npos && stat.substr(paren + 2, 1) == "Z");
    }

    TempDir dir;
};

// PATH changed for one test, put back afterwards.
class PathVariable {
public:
    explicit PathVariable(const std::string& value)
    {
        if (const char* v = std::getenv("PATH")) saved_ = v;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

} // namespace

TEST_F(ProcessTest, AProgramThatCannotStartIsAResultNotACrash)
{
    script("plain.txt", "exit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(dir / "folder");
    auto ok = script("ok", "exit 0\n");
    struct Case {
        const char* name;
        Command command;
        const char* reason;
    } cases[] = {
        {"missing file", Command{dir / "VudirAZI.exe", {}, {}, {}}, "does not exist"},
        {"not in PATH", Command{"kovra-no-such-program", {}, {}, {}}, "was not found"},
        {"not executable", Command{dir / "plain.txt", {}, {}, {}}, "may not be executed"},
        {"a folder", Command{dir / "folder", {}, {}, {}}, "is a folder"},
        {"missing working folder", Command{ok, {}, dir / "nowhere", {}}, "working folder"},
        {"bad environment name", Command{ok, {}, {}, {{"A=B", "c"}}}, "environment variable"},
        {"no program", Command{}, "no program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult r = run(c.command, 1s);
        EXPECT_EQ(r.outcome, ProcessResult::Outcome::NotStarted);
        EXPECT_FALSE(r.started());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_EQ(startDetached(c.command).outcome, ProcessResult::Outcome::NotStarted);
        Process p = Process::start(c.command);
        EXPECT_FALSE(p.started());
        EXPECT_EQ(p.wait().outcome, ProcessResult::Outcome::NotStarted);
    }
}

TEST_F(ProcessTest, ArgumentsEnvironmentAndFolderReachTheProgramAndItsCodeComesBack)
{
    fs::create_directory(dir / "work");
    auto prog = script("standin", "out=\"$1\"; shift\n"
                                  "{ echo \"count=$#\"; for a in \"$@\"; do echo \"arg=$a\"; done;\n"
                                  "  echo \"pwd=$(pwd)\"; echo \"var=$KOVRA_TEST_VAR\"; echo \"home=$HOME\"; } > \"$out\"\n"
                                  "exit 7\n");
    const char* home = std::getenv("HOME");
    ProcessResult r = run(Command{prog,
                                  {(dir / "out.txt").string(), "a; touch X", "$(touch Y)", "`touch Z`", "two words",
                                   "", "*", "ñ €"},
                                  dir / "work",
                                  {{"KOVRA_TEST_VAR", "valor con espacios"}}});
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::Exited);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(readFile(dir / "out.txt"), "count=7\narg=a; touch X\narg=$(touch Y)\narg=`touch Z`\narg=two words\n"
                                         "arg=\narg=*\narg=ñ €\npwd=" +
                                             (dir / "work").string() +
                                             "\nvar=valor con espacios\nhome=" + (home ? home : "") + "\n");
    for (const char* f : {"X", "Y", "Z"}) {
        EXPECT_FALSE(fs::exists(dir / f)) << f;
        EXPECT_FALSE(fs::exists(dir / "work" / f)) << f;
    }
}

TEST_F(ProcessTest, NoShellStandsBetweenUsAndTheProgram)
{
    // /bin/true ignores its arguments; a shell would run the ones below.
    fs::path marker = dir / "X";
    ProcessResult r = run(Command{"true", {"a; touch " + marker.string(), "&& touch " + marker.string()}, dir.path(), {}});
    EXPECT_TRUE(r.succeeded()) << r.error;
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ProcessTest, WaitingWithATimeOut)
{
    auto slow = script("slow", "sleep 0.3\nexit 3\n");
    Process p = Process::start(Command{slow, {}, {}, {}});
    ASSERT_TRUE(p.started()) << p.error();
    EXPECT_FALSE(p.poll().has_value());
    EXPECT_EQ(p.wait(10ms).outcome, ProcessResult::Outcome::TimedOut);
    ProcessResult r = p.wait(5s);
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::Exited);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(p.wait().exitCode, 3); // the same answer after the end
    EXPECT_EQ(p.poll()->exitCode, 3);
}

TEST_F(ProcessTest, ATimedOutRunEndsTheProgramAndItsChildren)
{
    auto hang = script("hang", "sleep 30 &\necho $! > \"$1\"\nwait\n");
    auto start = std::chrono::steady_clock::now();
    ProcessResult r = run(Command{hang, {(dir / "child.pid").string()}, {}, {}}, 300ms);
    EXPECT_EQ(r.outcome, ProcessResult::Outcome::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    pid_t child = std::stoi(readFile(dir / "child.pid"));
    EXPECT_TRUE(eventually([&] { return isGone(child); })) << "the program's child still runs";
}

TEST_F(ProcessTest, AProgramNotWaitedForRunsOnAndIsReaped)
{
    auto quick = script("quick", "echo done > \"$1\"\n");
    Process p = Process::start(Command{quick, {(dir / "done.txt").string()}, {}, {}});
    ASSERT_TRUE(p.started()) << p.error();
    pid_t pid = p.pid();
    p.detach();
    EXPECT_TRUE(eventually([&] { return fs::exists(dir / "done.txt"); }));
    EXPECT_TRUE(eventually([&] { return !fs::exists("/proc/" + std::to_string(pid)); })) << "left as a zombie";

    EXPECT_EQ(startDetached(Command{quick, {(dir / "again.txt").string()}, {}, {}}).outcome,
              ProcessResult::Outcome::Running);
    EXPECT_TRUE(eventually([&] { return fs::exists(dir / "again.txt"); }));

    {
        Process dropped = Process::start(Command{quick, {(dir / "dropped.txt").string()}, {}, {}});
        pid = dropped.pid();
    } // destroyed without waiting
    EXPECT_TRUE(eventually([&] { return !fs::exists("/proc/" + std::to_string(pid)); })) << "left as a zombie";
}

TEST_F(ProcessTest, DocumentsAndAddressesGoToTheDesktopsOpener)
{
    fs::create_directory(dir / "bin");
    writeFile(dir / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"" + (dir / "opened").string() +
                                            "\"\n");
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    {
        PathVariable path((dir / "bin").string() + ":/usr/bin:/bin");
        EXPECT_EQ(openDocument("https://sede.example/x?a=1;b=$(id)").outcome, ProcessResult::Outcome::Running);
        EXPECT_TRUE(eventually([&] { return fs::exists(dir / "opened"); }));
        EXPECT_TRUE(eventually([&] { return readFile(dir / "opened").size() > 10; }));
        EXPECT_EQ(readFile(dir / "opened"), "1\nhttps://sede.example/x?a=1;b=$(id)\n");

        fs::remove(dir / "opened");
        std::string relative = fs::relative(dir / "factura 1.pdf").string();
        EXPECT_EQ(openDocument(relative).outcome, ProcessResult::Outcome::Running);
        EXPECT_TRUE(eventually([&] { return fs::exists(dir / "opened") && readFile(dir / "opened").size() > 2; }));
        EXPECT_EQ(readFile(dir / "opened"), "1\n" + fs::absolute(relative).string() + "\n");
    }
    {
        PathVariable path((dir / "empty").string());
        ProcessResult r = openDocument("https://sede.example/");
        EXPECT_EQ(r.outcome, ProcessResult::Outcome::NotStarted);
        EXPECT_NE(r.error.find("xdg-open"), std::string::npos) << r.error;
    }
    EXPECT_EQ(openDocument("").outcome, ProcessResult::Outcome::NotStarted);
}

TEST_F(ProcessTest, ARunningProgramIsFoundByItsName)
{
    for (const char* name : {"VarnelE", "KovraLongStandInProgram"}) {
        SCOPED_TRACE(name);
        auto prog = script(name, "while :; do sleep 1; done\n");
        Process p = Process::start(Command{prog, {}, {}, {}});
        ASSERT_TRUE(p.started()) << p.error();
        EXPECT_TRUE(eventually([&] { return isProgramRunning(std::string(name)); }));
        auto found = findProcesses(std::string("C:\\zudivir\\") + name);
        EXPECT_NE(std::find(found.begin(), found.end(), p.pid()), found.end());
        std::string lower(name);
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(isProgramRunning(lower));
        ProcessResult r = p.kill();
        EXPECT_EQ(r.outcome, ProcessResult::Outcome::Killed);
        EXPECT_EQ(r.signal, SIGKILL);
        EXPECT_FALSE(isProgramRunning(name));
    }
    EXPECT_FALSE(isProgramRunning("kovra-not-running-anywhere"));
    EXPECT_FALSE(isProgramRunning(""));
}

TEST_F(ProcessTest, ARunningProgramIsFoundByItsPathNotByAnotherOfTheSameName)
{
    auto prog = script("VarnelE.exe", "while :; do sleep 1; done\n");
    TempDir otra;
    const fs::path mismoNombre = otra / "VarnelE.exe";
    writeFile(mismoNombre, "#!/bin/sh\nexit 0\n");
    fs::permissions(mismoNombre, fs::perms::owner_all);

    EXPECT_FALSE(isProgramRunningAt(prog));
    Process p = Process::start(Command{prog, {}, {}, {}});
    ASSERT_TRUE(p.started()) << p.error();
    EXPECT_TRUE(eventually([&] { return isProgramRunningAt(prog); }));
    EXPECT_FALSE(isProgramRunningAt(mismoNombre)) << "same name, another installation";
    p.kill();
    EXPECT_FALSE(isProgramRunningAt(prog));
    EXPECT_FALSE(isProgramRunningAt(otra / "missing"));
}
