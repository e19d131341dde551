#include "platform/os/Process.h"

#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace kovra::os {
namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

fs::path findInPath(const std::string& name)
{
    const char* env = std::getenv("PATH");
    std::string_view path = env ? env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        std::size_t colon = path.find(':', start);
        std::string_view dir = path.substr(start, colon == std::string_view::npos ? path.npos : colon - start);
        fs::path candidate = fs::path(dir.empty() ? "." : std::string(dir)) / name;
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return fs::absolute(candidate);
        if (colon == std::string_view::npos) return {};
        start = colon + 1;
    }
}

void reapInBackground(pid_t pid, int pidfd)
{
    std::thread([pid, pidfd] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (pidfd >= 0) ::close(pidfd);
    }).detach();
}

ProcessResult notStarted(std::string why)
{
    ProcessResult r;
    r.error = std::move(why);
    return r;
}

// Checks made before starting, so the reason given is the real one rather
// than the bare system error of the start.
std::string whyNotStartable(const Command& c, fs::path& exe)
{
    const std::string prog = c.program.string();
    if (prog.empty()) return "no program was given";
    if (prog.find('/') == std::string::npos) {
        exe = findInPath(prog);
        if (exe.empty()) return "the program " + quoted(prog) + " was not found";
    } else {
        exe = fs::absolute(c.program);
    }
    struct stat st{};
    if (::stat(exe.c_str(), &st) != 0) return "the program " + quoted(exe.string()) + " does not exist";
    if (S_ISDIR(st.st_mode)) return "the program " + quoted(exe.string()) + " is a folder";
    if (::access(exe.c_str(), X_OK) != 0) return "the program " + quoted(exe.string()) + " may not be executed";
    if (!c.workingFolder.empty()) {
        std::error_code ec;
        if (!fs::is_directory(c.workingFolder, ec))
            return "the working folder " + quoted(c.workingFolder.string()) + " does not exist";
    }
    for (const auto& [name, value] : c.environment)
        if (name.empty() || name.find('=') != std::string::npos || name.find('\0') != std::string::npos)
            return "the environment variable name " + quoted(name) + " is not valid";
    return {};
}

} // namespace

Process Process::start(const Command& command)
{
    Process p;
    fs::path exe;
    if (std::string why = whyNotStartable(command, exe); !why.empty()) {
        p.error_ = why;
        p.result_ = notStarted(why);
        return p;
    }

    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        std::string_view name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& add : command.environment) replaced = replaced || add.first == name;
        if (!replaced) env.emplace_back(entry);
    }
    for (const auto& [name, value] : command.environment) env.push_back(name + "=" + value);

    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string argv0 = command.program.string();
    std::vector<std::string> args = command.arguments;
    std::vector<char*> argv;
    argv.push_back(argv0.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    std::string folder = command.workingFolder.string();
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t pid = -1;
    // A program written a moment ago can still be open for writing in a
    // child that another thread forked meanwhile ("text file busy"); that
    // clears within milliseconds, so try again briefly before giving up.
    int rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), envp.data());
    for (int intento = 0; rc == ETXTBSY && intento < 50; ++intento) {
        ::usleep(10000);
        rc = posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), envp.data());
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        p.error_ = "cannot start " + quoted(exe.string()) + ": " + std::strerror(rc);
        p.result_ = notStarted(p.error_);
        return p;
    }
    p.pid_ = pid;
    p.started_ = true;
    p.pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); // -1 on old kernels: wait() then sleeps between checks
    p.result_.outcome = ProcessResult::Outcome::Running;
    return p;
}

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), pidfd_(std::exchange(other.pidfd_, -1)), started_(other.started_),
      finished_(other.finished_),
      result_(std::move(other.result_)), error_(std::move(other.error_))
{
}

Process& Process::operator=(Process&& other) noexcept
{
    if (this != &other) {
        detach();
        pid_ = std::exchange(other.pid_, -1);
        pidfd_ = std::exchange(other.pidfd_, -1);
        started_ = other.started_;
        finished_ = other.finished_;
        result_ = std::move(other.result_);
        error_ = std::move(other.error_);
    }
    return *this;
}

Process::~Process() { detach(); }

void Process::detach()
{
    if (pid_ > 0 && !finished_) {
        try {
            reapInBackground(pid_, pidfd_);
        } catch (...) {
            // No thread to spare: the finished program stays a zombie until we end.
            if (pidfd_ >= 0) ::close(pidfd_);
        }
        pid_ = -1;
        pidfd_ = -1;
    }
}

ProcessResult Process::finish(int status)
{
    finished_ = true;
    if (WIFEXITED(status)) {
        result_.outcome = ProcessResult::Outcome::Exited;
        result_.exitCode = WEXITSTATUS(status);
    } else {
        result_.outcome = ProcessResult::Outcome::Killed;
        result_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    if (pidfd_ >= 0) ::close(pidfd_);
    pidfd_ = -1;
    return result_;
}

std::optional<ProcessResult> Process::poll()
{
    if (finished_ || pid_ <= 0) return result_;
    int status;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == pid_) return finish(status);
    if (r < 0) {
        finished_ = true;
        result_.outcome = ProcessResult::Outcome::Exited;
        result_.error = std::string("the end of the program could not be learnt: ") + std::strerror(errno);
        return result_;
    }
    return std::nullopt;
}

ProcessResult Process::wait(std::optional<std::chrono::milliseconds> timeout)
{
    if (finished_ || pid_ <= 0) return result_;
    if (!timeout) {
        int status;
        pid_t r;
        while ((r = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
        if (r == pid_) return finish(status);
        return *poll();
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + *timeout;
    auto step = std::chrono::milliseconds(1);
    for (;;) {
        if (auto done = poll()) return *done;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        if (pidfd_ >= 0) {
            struct pollfd pfd{pidfd_, POLLIN, 0};
            int n = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1 << 30)));
            if (n < 0 && errno != EINTR) break;
        } else {
            std::this_thread::sleep_for(std::min(step, left));
            step = std::min(step * 2, std::chrono::milliseconds(50));
        }
    }
    ProcessResult r = result_;
    r.outcome = ProcessResult::Outcome::TimedOut;
    return r;
}

ProcessResult Process::kill()
{
    if (finished_ || pid_ <= 0) return result_;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    return wait();
}

ProcessResult run(const Command& command, std::optional<std::chrono::milliseconds> timeout)
{
    Process p = Process::start(command);
    if (!p.started()) return p.wait();
    ProcessResult r = p.wait(timeout);
    if (r.outcome == ProcessResult::Outcome::TimedOut) {
        p.kill();
        return r;
    }
    return r;
}

ProcessResult startDetached(const Command& command)
{
    Process p = Process::start(command);
    ProcessResult r = p.started() ? ProcessResult{ProcessResult::Outcome::Running, -1, 0, {}} : p.wait();
    p.detach();
    return r;
}

ProcessResult openDocument(std::string_view target)
{
    if (target.empty()) return notStarted("no document or address was given");
    std::size_t colon = target.find(':');
    bool hasScheme = colon != std::string_view::npos && colon >= 2 &&
                     std::isalpha(static_cast<unsigned char>(target[0]));
    for (std::size_t i = 1; hasScheme && i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(target[i]);
        hasScheme = std::isalnum(c) || c == '+' || c == '-' || c == '.';
    }
    std::string argument = hasScheme ? std::string(target) : fs::absolute(fs::path(target)).string();
    return startDetached(Command{"xdg-open", {argument}, {}, {}});
}

std::vector<pid_t> findProcesses(std::string_view name)
{
    std::vector<pid_t> found;
    const std::string wanted = fileNameOf(name);
    if (wanted.empty()) return found;
    const pid_t self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (!proc) return found;
    auto readFirstLine = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::string s;
        std::getline(in, s, '\n');
        return s;
    };
    while (dirent* d = ::readdir(proc)) {
        char* end;
        long pid = std::strtol(d->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == self) continue;
        const std::string dir = std::string("/proc/") + d->d_name;

        // The state follows the command name in parentheses; Z is a zombie.
        std::string stat = readFirstLine(dir + "/stat");
        std::size_t paren = stat.rfind(')');
        if (paren == std::string::npos || (paren + 2 < stat.size() && stat[paren + 2] == 'Z')) continue;

        // The kernel keeps at most 15 bytes of the command name.
        std::string comm = readFirstLine(dir + "/comm");
        bool match = wanted.size() > 15 && comm.size() == 15
                         ? sameTextIgnoringCase(comm, std::string_view(wanted).substr(0, 15))
                         : sameTextIgnoringCase(comm, wanted);
        if (!match) {
            std::error_code ec;
            fs::path exe = fs::read_symlink(dir + "/exe", ec);
            match = !ec && sameTextIgnoringCase(exe.filename().string(), wanted);
        }
        if (!match) {
            std::string argv0;
            std::ifstream in(dir + "/cmdline", std::ios::binary);
            std::getline(in, argv0, '\0');
            match = !argv0.empty() && sameTextIgnoringCase(fileNameOf(argv0), wanted);
        }
        if (match) found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return found;
}

bool isProgramRunning(std::string_view name) { return !findProcesses(name).empty(); }

bool isProgramRunningAt(const fs::path& program)
{
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(program, ec);
    if (ec) return false;
    const pid_t self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    bool running = false;
    while (!running) {
        dirent* d = ::readdir(proc);
        if (!d) break;
        char* end;
        long pid = std::strtol(d->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == self) continue;
        const std::string dir = std::string("/proc/") + d->d_name;
        std::ifstream stat(dir + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t paren = line.rfind(')');
        if (paren == std::string::npos || (paren + 2 < line.size() && line[paren + 2] == 'Z')) continue;
        if (fs::read_symlink(dir + "/exe", ec) == wanted && !ec) {
            running = true;
            break;
        }
        // A script runs as its interpreter with the script's path among the
        // first arguments.
        std::ifstream in(dir + "/cmdline", std::ios::binary);
        std::string arg;
        for (int i = 0; i < 3 && std::getline(in, arg, '\0'); ++i) {
            std::error_code ec2;
            if (!arg.empty() && fs::weakly_canonical(fs::path(arg), ec2) == wanted && !ec2) {
                running = true;
                break;
            }
        }
    }
    ::closedir(proc);
    return running;
}

} // namespace kovra::os
