#include "platform/os/Paths.h"
#include "platform/os/ProcessState.h"

#include "platform/os/Text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace fs = std::filesystem;

namespace kovra::os {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDriveLetter(std::string_view p)
{
    return p.size() >= 2 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':';
}

std::vector<std::string> splitComponents(std::string_view p)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && isSeparator(p[i])) ++i;
        std::size_t start = i;
        while (i < p.size() && !isSeparator(p[i])) ++i;
        if (i > start) out.emplace_back(p.substr(start, i - start));
    }
    return out;
}

// The entry of `folder` named `name` as it exists, matching without letter
// case when the exact name is absent; `name` itself when nothing matches.
std::string existingName(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found && !ec) return name;
    std::optional<std::string> best;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (sameTextIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    return best ? *best : name;
}

std::optional<Installation>& current()
{
    static std::optional<Installation> inst;
    return inst;
}

[[maybe_unused]] const bool registrado = [] {
    registerStatePart("os::installation", current(), [](const std::optional<Installation>& i, PictureWriter& f) {
        f("root", i ? i->root() : fs::path());
        f("programFolder", i ? i->programFolder() : std::string());
    });
    return true;
}();

} // namespace

Installation::Installation(fs::path root, std::string programFolder)
    : programFolder_(std::move(programFolder))
{
    if (root.empty()) throw PathError("the installation folder is not given");
    root_ = fs::absolute(root).lexically_normal();
    if (root_.has_filename() == false && root_ != root_.root_path()) root_ = root_.parent_path();
}

fs::path Installation::resolve(std::string_view path) const
{
    if (path.empty()) throw PathError("an empty path names no file");
    const bool native = path.front() == '/' && path.find('\\') == std::string_view::npos &&
                        !(path.size() > 1 && path[1] == '/');
    if (native) return fs::path(path).lexically_normal();

    std::vector<std::string> base; // components below the root that ".." may not climb above
    std::string_view rest = path;
    if (path.size() > 2 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        base.push_back("unc");
        rest = path.substr(2);
    } else if (isDriveLetter(path)) {
        rest = path.substr(2);
    }

    std::vector<std::string> parts = base;
    for (std::string& c : splitComponents(rest)) {
        if (c == ".") continue;
        if (c == "..") {
            if (parts.empty())
                throw PathError("the path \"" + std::string(path) + "\" leads outside the installation folder");
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(c));
    }

    fs::path out = root_;
    bool present = true; // below a missing folder nothing exists to match
    for (const std::string& c : parts) {
        std::string name = present ? existingName(out, c) : c;
        out /= name;
        if (present) {
            std::error_code ec;
            present = fs::exists(out, ec);
        }
    }
    return out;
}

std::string Installation::toWindows(const fs::path& path) const
{
    fs::path p = fs::absolute(path).lexically_normal();
    fs::path rel = p.lexically_relative(root_);
    if (rel.empty() || *rel.begin() == "..") return path.string();
    std::vector<std::string> parts;
    for (const auto& c : rel)
        if (!c.empty() && c != ".") parts.push_back(c.string());
    std::string out;
    std::size_t from = 0;
    if (parts.size() >= 3 && parts[0] == "unc") {
        out = "\\\\" + parts[1] + "\\" + parts[2];
        from = 3;
    } else {
        out = "C:";
        if (parts.empty()) return "C:\\";
    }
    for (std::size_t i = from; i < parts.size(); ++i) out += "\\" + parts[i];
    return out;
}

bool Installation::exists(std::string_view path) const
{
    std::error_code ec;
    return fs::exists(resolve(path), ec);
}

bool createGroupFolders(const fs::path& folder, std::error_code& ec)
{
    ec.clear();
    if (folder.empty()) return true;
    if (fs::is_directory(folder, ec)) return true;
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !createGroupFolders(parent, ec)) return false;
    if (::mkdir(folder.c_str(), 0770) != 0 && errno != EEXIST) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

bool createGroupFile(const fs::path& file, std::error_code& ec)
{
    ec.clear();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0660);
    if (fd < 0) {
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    ::close(fd);
    return true;
}

fs::path Installation::makeFolders(std::string_view path) const
{
    fs::path p = resolve(path);
    std::error_code ec;
    createGroupFolders(p, ec);
    if (ec || !fs::is_directory(p))
        throw PathError("cannot create the folder \"" + std::string(path) + "\" (" + p.string() + ")" +
                        (ec ? ": " + ec.message() : std::string(": a file of that name is in the way")));
    return p;
}

void setInstallation(Installation installation) { current() = std::move(installation); }

bool hasInstallation() { return current().has_value(); }

const Installation& installation()
{
    if (!current()) throw PathError("the installation folder has not been set (--root or KOVRA_ROOT)");
    return *current();
}

fs::path resolvePath(std::string_view path) { return installation().resolve(path); }

fs::path userSettingsFolder()
{
    fs::path base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = fs::path(h) / ".config";
    else
        base = fs::temp_directory_path();
    return base / "kovra";
}
bool pathExists(std::string_view path) { return installation().exists(path); }

std::string shownPath(std::string_view path)
{
    if (path.empty() || !hasInstallation()) return std::string(path);
    try {
        return installation().resolve(path).string();
    } catch (const PathError&) {
        return std::string(path);
    }
}
fs::path makeFolders(std::string_view path) { return installation().makeFolders(path); }

ScopedInstallation::ScopedInstallation(Installation installation) : previous_(current())
{
    current() = std::move(installation);
}

ScopedInstallation::~ScopedInstallation() { current() = std::move(previous_); }

std::optional<fs::path> takeRootOption(std::vector<std::string>& arguments)
{
    std::optional<fs::path> root;
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& a = arguments[i];
        if (a == "--root") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw PathError("--root must be followed by the installation folder");
            root = arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (a.rfind("--root=", 0) == 0) {
            if (a.size() == 7) throw PathError("--root must be followed by the installation folder");
            root = a.substr(7);
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (root) return root;
    const char* env = std::getenv("KOVRA_ROOT");
    if (env && *env) return fs::path(env);
    return std::nullopt;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    while (!folder.empty() && isSeparator(folder.back())) folder.remove_suffix(1);
    while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    return std::string(folder) + "\\" + std::string(name);
}

std::string fileNameOf(std::string_view path)
{
    std::size_t cut = path.find_last_of("\\/");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    if (cut == std::string_view::npos && isDriveLetter(name)) name.remove_prefix(2);
    return std::string(name);
}

std::string extensionOf(std::string_view path)
{
    std::string name = fileNameOf(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace kovra::os
