#pragma once
// Where the installation lives, and how the Windows paths that the settings
// files and the program's fixed names hold become paths of this system.
//
// An installation is one folder, its root (given at start-up by --root or the
// environment variable KOVRA_ROOT). A drive-letter path of the settings
// names a place in that folder:
//
//   C:\zudivir\log\kovra21.log   ->  <root>/zudivir/log/kovra21.log
//   d:/ZUDIVIR/datos             ->  <root>/zudivir/datos  (every drive letter
//                                    names the same disk, so settings written
//                                    on an installation on another drive keep
//                                    working)
//   \zudivir\x, zudivir\x        ->  <root>/zudivir/x  (no drive: the root too)
//   \\SERVER\share\x             ->  <root>/unc/SERVER/share/x  (a network
//                                    share is a folder the administrator may
//                                    mount there)
//   /home/ana/x.pdf              ->  unchanged: a path of this system, such as
//                                    one the user picked in a file dialog
//
// Both separators are accepted. Letter case: each component is taken as
// written when a file or folder of that exact name exists, otherwise the
// first (in name order) whose name matches without letter case, otherwise as
// written (for files about to be created). A ".." that would climb above the
// root is refused with PathError; ".." and "." inside are applied by name.
// Symbolic links inside the root are followed as the administrator set them.
//
// The program folder is kept in its Windows form (default "C:\zudivir\DAVAV"),
// because the start-up derives the base and data folders from its text.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::os {

class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kDefaultProgramFolder = "C:\\zudivir\\DAVAV";

class Installation {
public:
    // The root is made absolute; it need not exist yet (the installation
    // command creates it).
    explicit Installation(std::filesystem::path root,
                          std::string programFolder = std::string(kDefaultProgramFolder));

    const std::filesystem::path& root() const { return root_; }
    // Windows form, e.g. "C:\zudivir\DAVAV".
    const std::string& programFolder() const { return programFolder_; }

    // A Windows path (or a path of this system) as a path of this system.
    std::filesystem::path resolve(std::string_view path) const;
    // The Windows form of a path under the root ("C:\zudivir\datos"); a path
    // outside it is returned as it is. resolve(toWindows(p)) gives p back.
    std::string toWindows(const std::filesystem::path& path) const;

    bool exists(std::string_view path) const;
    // Creates the folder and its parents when missing; its path. PathError
    // when that is not possible.
    std::filesystem::path makeFolders(std::string_view path) const;

private:
    std::filesystem::path root_;
    std::string programFolder_;
};

// Folders and files an installation creates (data, company books, settings,
// logs) are for its owner and the installation's group only: folders 0770,
// files 0660, less what the process's umask takes away.
// Creates the folder and its missing parents so; false (ec set) when it
// cannot. Existing folders keep their mode.
bool createGroupFolders(const std::filesystem::path& folder, std::error_code& ec);
// Creates the file empty when it is missing; false (ec set) when it cannot.
// An existing file is left as it is.
bool createGroupFile(const std::filesystem::path& file, std::error_code& ec);

// The installation of this run, set once at start-up (tests may set another).
void setInstallation(Installation installation);
bool hasInstallation();
// PathError when none was set.
const Installation& installation();
// Shorthands on installation().
std::filesystem::path resolvePath(std::string_view path);
bool pathExists(std::string_view path);
std::filesystem::path makeFolders(std::string_view path);

// A path as the user finds it on this system, for messages: resolved under
// the installation; as written when no installation is set, the path is
// empty or it leads outside the installation.
std::string shownPath(std::string_view path);

// The folder of the user's own settings files: $XDG_CONFIG_HOME/kovra, else
// ~/.config/kovra, else a "kovra" folder in the temporary folder. Not created.
std::filesystem::path userSettingsFolder();

// Sets an installation for a scope and puts the previous one back (tests).
class ScopedInstallation {
public:
    explicit ScopedInstallation(Installation installation);
    ~ScopedInstallation();
    ScopedInstallation(const ScopedInstallation&) = delete;
    ScopedInstallation& operator=(const ScopedInstallation&) = delete;

private:
    std::optional<Installation> previous_;
};

// Takes "--root <folder>" or "--root=<folder>" out of the arguments, leaving
// the rest in order; without it, the environment variable KOVRA_ROOT; nothing
// when neither is given. PathError for "--root" without a folder.
std::optional<std::filesystem::path> takeRootOption(std::vector<std::string>& arguments);

// Text helpers on Windows-form paths (either separator).
// folder + "\" + name, with one separator between them.
std::string joinPath(std::string_view folder, std::string_view name);
// The last component ("kovra.ini" of "c:\zudivir\kovra.ini"); empty after a
// trailing separator.
std::string fileNameOf(std::string_view path);
// The extension of the last component with its dot (".ini"), or empty.
std::string extensionOf(std::string_view path);

} // namespace kovra::os
