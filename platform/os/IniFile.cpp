#include "platform/os/IniFile.h"

#include "platform/os/Text.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kovra::os {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

[[noreturn]] void readFailure(const fs::path& file, int err)
{
    throw IniError("cannot read the settings file " + quoted(file) + ": " + std::strerror(err));
}

[[noreturn]] void writeFailure(const fs::path& file, const std::string& why)
{
    throw IniError("cannot write the settings file " + quoted(file) + ": " + why);
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

IniFile::Line IniFile::parseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    std::string_view t = trimBlanks(line.text);
    if (t.empty() || t.front() == ';') return line;
    if (t.front() == '[') {
        auto close = t.find(']');
        if (close == std::string_view::npos) return line;
        line.kind = Kind::Section;
        line.name = trimBlanks(t.substr(1, close - 1));
        return line;
    }
    auto eq = t.find('=');
    if (eq == std::string_view::npos) return line;
    std::string_view name = trimBlanks(t.substr(0, eq));
    if (name.empty()) return line;
    std::string_view value = trimBlanks(t.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.kind = Kind::Key;
    line.name = name;
    line.value = value;
    return line;
}

IniFile IniFile::parse(std::string_view bytes)
{
    IniFile ini;
    std::string text;
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        ini.utf8_ = true;
        try {
            text = decode(bytes.substr(kUtf8Mark.size()), Encoding::Utf8);
        } catch (const EncodingError& e) {
            throw IniError(std::string("the file is marked as UTF-8 but is not: ") + e.what());
        }
    } else {
        text = decode(bytes, Encoding::Windows1252);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::size_t cut = end;
        if (cut > start && text[cut - 1] == '\r') --cut;
        ini.lines_.push_back(parseLine(text.substr(start, cut - start)));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return ini;
}

IniFile IniFile::load(const fs::path& file)
{
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return IniFile{};
        readFailure(file, errno);
    }
    std::string bytes;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            readFailure(file, err);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    try {
        return parse(bytes);
    } catch (const IniError& e) {
        throw IniError("cannot read the settings file " + quoted(file) + ": " + e.what());
    }
}

std::size_t IniFile::findSection(std::string_view section) const
{
    std::string_view name = trimBlanks(section);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameTextIgnoringCase(lines_[i].name, name)) return i;
    return std::string::npos;
}

std::size_t IniFile::sectionEnd(std::size_t h) const
{
    std::size_t i = h + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    std::size_t h = findSection(section);
    if (h == std::string::npos) return std::nullopt;
    std::string_view name = trimBlanks(key);
    for (std::size_t i = h + 1, end = sectionEnd(h); i < end; ++i)
        if (lines_[i].kind == Kind::Key && sameTextIgnoringCase(lines_[i].name, name)) return lines_[i].value;
    return std::nullopt;
}

std::string IniFile::value(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    auto v = value(section, key);
    return v ? *v : std::string(defaultValue);
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string_view sec = trimBlanks(section);
    std::string_view name = trimBlanks(key);
    auto refuse = [&](const std::string& why) {
        throw IniError("cannot store [" + std::string(section) + "] " + std::string(key) + " in a settings file: " +
                       why);
    };
    if (sec.empty()) refuse("the section has no name");
    if (sec.find(']') != std::string_view::npos || hasLineBreak(sec)) refuse("the section name holds ']' or a line break");
    if (name.empty()) refuse("the key has no name");
    if (name.find('=') != std::string_view::npos || hasLineBreak(name) || name.front() == ';' || name.front() == '[')
        refuse("the key name holds '=' or a line break, or begins with ';' or '['");
    if (hasLineBreak(value)) refuse("the value holds a line break");
    if (!utf8_) {
        for (std::string_view part : {sec, name, value}) {
            try {
                encode(part, Encoding::Windows1252);
            } catch (const EncodingError& e) {
                refuse(e.what());
            }
        }
    }

    std::size_t h = findSection(sec);
    if (h == std::string::npos) {
        if (!lines_.empty() && !trimBlanks(lines_.back().text).empty()) lines_.push_back(parseLine(""));
        lines_.push_back(parseLine("[" + std::string(sec) + "]"));
        lines_.push_back(parseLine(std::string(name) + "=" + std::string(value)));
        return;
    }
    std::size_t end = sectionEnd(h);
    for (std::size_t i = h + 1; i < end; ++i) {
        if (lines_[i].kind == Kind::Key && sameTextIgnoringCase(lines_[i].name, name)) {
            lines_[i] = parseLine(lines_[i].name + "=" + std::string(value));
            return;
        }
    }
    std::size_t at = end;
    while (at > h + 1 && trimBlanks(lines_[at - 1].text).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  parseLine(std::string(name) + "=" + std::string(value)));
}

bool IniFile::removeKey(std::string_view section, std::string_view key)
{
    std::string_view sec = trimBlanks(section);
    std::string_view name = trimBlanks(key);
    bool removed = false;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size();) {
        const Line& l = lines_[i];
        if (l.kind == Kind::Section) inSection = sameTextIgnoringCase(l.name, sec);
        if (inSection && l.kind == Kind::Key && sameTextIgnoringCase(l.name, name)) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

bool IniFile::removeSection(std::string_view section)
{
    bool removed = false;
    for (std::size_t h; (h = findSection(section)) != std::string::npos;) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(h),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(h)));
        removed = true;
    }
    return removed;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> out;
    for (const Line& l : lines_) {
        if (l.kind != Kind::Section) continue;
        bool seen = false;
        for (const auto& s : out) seen = seen || sameTextIgnoringCase(s, l.name);
        if (!seen) out.push_back(l.name);
    }
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section) const
{
    std::vector<std::string> out;
    std::size_t h = findSection(section);
    if (h == std::string::npos) return out;
    for (std::size_t i = h + 1, end = sectionEnd(h); i < end; ++i) {
        if (lines_[i].kind != Kind::Key) continue;
        bool seen = false;
        for (const auto& k : out) seen = seen || sameTextIgnoringCase(k, lines_[i].name);
        if (!seen) out.push_back(lines_[i].name);
    }
    return out;
}

std::string IniFile::bytes() const
{
    std::string text;
    for (const Line& l : lines_) {
        text += l.text;
        text += "\r\n";
    }
    if (utf8_) return std::string(kUtf8Mark) + text;
    try {
        return encode(text, Encoding::Windows1252);
    } catch (const EncodingError& e) {
        throw IniError(std::string("the settings cannot be written in Windows-1252: ") + e.what());
    }
}

namespace {
fs::path writeTarget(const fs::path& file);
}

void IniFile::save(const fs::path& file) const
{
    const std::string data = bytes();

    // Write through a symbolic link to the file it names, so the link stays.
    const fs::path target = writeTarget(file);
    struct stat st{};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) writeFailure(file, "it is a folder");
    if (existed && ::access(target.c_str(), W_OK) != 0) writeFailure(file, std::strerror(errno));
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

    static std::atomic<unsigned> counter{0};
    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                         std::to_string(counter++) + ".tmp");
        // A new file: the owner and the installation's group only.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existed ? 0600 : 0660);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) writeFailure(file, "the folder " + quoted(folder) + " does not exist");
        if (!existed) writeFailure(file, std::strerror(err));
        // A folder we may not create files in, holding a file we may write:
        // rewrite the file in place.
        int in = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (in < 0) writeFailure(file, std::strerror(errno));
        bool ok = writeAll(in, data);
        int werr = errno;
        if (::close(in) != 0 && ok) ok = false, werr = errno;
        if (!ok) writeFailure(file, std::strerror(werr));
        return;
    }
    bool ok = writeAll(fd, data);
    int err = errno;
    if (ok && existed) {
        if (::fchmod(fd, st.st_mode & 07777) != 0) {
            // keep going: the default mode of a new file is acceptable
        }
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // only the owner or root may keep the owner; the content matters more
        }
    }
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        writeFailure(file, std::strerror(err));
    }
}

namespace {

// The file a write replaces: a symbolic link's target, so the link stays.
fs::path writeTarget(const fs::path& file)
{
    std::error_code ec;
    if (fs::is_symlink(file, ec)) {
        fs::path real = fs::weakly_canonical(file, ec);
        if (!ec) return real;
    }
    return file;
}

// An exclusive lock on the folder that holds a settings file, from before it
// is read until it has been replaced. The file itself cannot carry the lock:
// its replacement is a new file. Every program of the family changes these
// files through this routine, so each change starts from the last one saved.
// A folder that cannot be opened gives no lock; the write then reports what
// is wrong with it.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file)
    {
        fs::path folder = writeTarget(file).parent_path();
        if (folder.empty()) folder = ".";
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace

void IniFile::update(const fs::path& file, const std::function<bool(IniFile&)>& change)
{
    FolderLock lock(file);
    IniFile ini = load(file);
    if (change(ini)) ini.save(file);
}

std::string readIni(const fs::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue)
{
    return IniFile::load(file).value(section, key, defaultValue);
}

void writeIni(const fs::path& file, std::string_view section, std::string_view key, std::string_view value)
{
    IniFile::update(file, [&](IniFile& ini) {
        ini.setValue(section, key, value);
        return true;
    });
}

void deleteIniKey(const fs::path& file, std::string_view section, std::string_view key)
{
    IniFile::update(file, [&](IniFile& ini) { return ini.removeKey(section, key); });
}

void deleteIniSection(const fs::path& file, std::string_view section)
{
    IniFile::update(file, [&](IniFile& ini) { return ini.removeSection(section); });
}

std::vector<std::string> iniSections(const fs::path& file) { return IniFile::load(file).sections(); }

std::vector<std::string> iniKeys(const fs::path& file, std::string_view section)
{
    return IniFile::load(file).keys(section);
}

} // namespace kovra::os
