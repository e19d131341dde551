#pragma once
// Starting outside programs.
//
// A program is started with an argument vector, never through a shell: each
// argument reaches the program as one argument whatever it holds (";", spaces,
// quotes, "$(...)"). A program that cannot be started (missing, not
// executable, a working folder that does not exist) is a result with the
// reason, not an exception. Each child runs in its own process group with the
// default signal handling and without our open files beyond the three
// standard ones.
//
// Waiting blocks on the child's process descriptor (no polling loop); with a
// time-out, run() ends the child's whole process group when it expires, while
// Process::wait() only reports the time-out and leaves the decision to the
// caller. A child that nobody waits for is reaped in the background when its
// Process is destroyed or detached, so no finished program stays behind as a
// zombie and no destructor throws.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/types.h>

namespace kovra::os {

struct Command {
    // A path (relative paths are taken from the current folder), or a bare
    // name looked up in PATH.
    std::filesystem::path program;
    std::vector<std::string> arguments;
    // Empty: the program starts in our current folder.
    std::filesystem::path workingFolder;
    // Added to our environment, replacing variables of the same name.
    std::vector<std::pair<std::string, std::string>> environment;
};

struct ProcessResult {
    enum class Outcome {
        NotStarted, // error says why
        Running,    // started and not waited for
        Exited,     // exitCode holds the code
        Killed,     // ended by signal
        TimedOut,   // the time-out expired before it ended
    };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;
    int signal = 0;
    std::string error;

    bool started() const { return outcome != Outcome::NotStarted; }
    // Ended by itself with code 0.
    bool succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

class Process {
public:
    Process() = default;
    static Process start(const Command& command);
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    pid_t pid() const { return pid_; }

    // Waits for the end (for at most `timeout` when given). After the end,
    // every call gives the same result.
    ProcessResult wait(std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    // The result when the program has ended, without waiting.
    std::optional<ProcessResult> poll();
    // Ends the program's process group (SIGKILL) and waits for it.
    ProcessResult kill();
    // Lets the program run on by itself; it is reaped when it ends.
    void detach();

private:
    ProcessResult finish(int status);
    pid_t pid_ = -1;
    int pidfd_ = -1;
    bool started_ = false;
    bool finished_ = false;
    ProcessResult result_;
    std::string error_;
};

// Starts the program and waits for its end. With a time-out, a program still
// running when it expires is ended (with its children) and TimedOut is given.
ProcessResult run(const Command& command, std::optional<std::chrono::milliseconds> timeout = std::nullopt);

// Starts the program and does not wait: Running, or NotStarted with the reason.
ProcessResult startDetached(const Command& command);

// Opens a document with the desktop's default program for its kind, or a web
// or mail address with the default browser or mail program (xdg-open), not
// waited for. A target with a scheme ("https://", "mailto:", "file:") is
// passed as it is; anything else is a path of this system (resolve Windows
// paths first) and is made absolute. NotStarted when xdg-open is missing.
ProcessResult openDocument(std::string_view target);

// Processes whose program has this name, compared without letter case with
// the kernel's command name (the script's name for scripts), the file name of
// the executable and the file name of the path it was started by. A path is reduced
// to its file name. Our own process is not counted.
std::vector<pid_t> findProcesses(std::string_view name);
bool isProgramRunning(std::string_view name);
// Whether the program at this very path runs: its executable is that file,
// or it is a script started from that path. Unlike the name, the path tells
// one installation's program from another's of the same name.
bool isProgramRunningAt(const std::filesystem::path& program);

} // namespace kovra::os
