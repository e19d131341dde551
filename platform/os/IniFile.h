#pragma once
// Settings files in the Windows private-profile (.ini) form, shared with the
// family's other programs.
//
// Reading follows the habits those programs rely on:
// - a file is lines of "[section]" and "key=value"; lines beginning with ';'
//   are comments; lines before the first section and lines that are neither
//   (no '=', an empty key, a '[' without ']') are skipped, never fatal;
// - section and key names are trimmed and compare without letter case;
//   the first section of a name and the first key of a name in it count;
// - a value is trimmed of blanks, and one pair of double (or single) quotes
//   around it is removed, as the system's own reader does;
// - a missing file, section or key gives the caller's default.
//
// On disk the text is Windows-1252 (a file that begins with the UTF-8 mark is
// read and written back as UTF-8); in the program it is UTF-8. Both CRLF and
// LF line ends are read; writing puts CRLF everywhere.
//
// Writing keeps every other line, comment and the order of the file: a key
// that exists gets its value replaced in place, a new key goes after the last
// line of its section, a new section goes at the end. The file is replaced as
// a whole (a temporary file renamed over it), so a failure half-way leaves the
// old file as it was.
//
// Errors are IniError with a text that names the file: an existing file that
// cannot be read (a folder in its place, no permission), a file or folder
// that cannot be written (read-only, missing folder), and names or values
// that the file cannot hold (a line break, '=' in a key, ']' in a section,
// a character outside Windows-1252).
//
// The one-call writing forms and IniFile::update hold an exclusive lock on
// the file's folder from the read to the replacement, so two processes that
// write the same file at once both keep their keys.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::os {

class IniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    IniFile() = default;
    // The file's contents; a missing file gives an empty IniFile.
    static IniFile load(const std::filesystem::path& file);
    // The text of a file's contents as read from disk (bytes, not UTF-8).
    static IniFile parse(std::string_view bytes);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string value(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Creates the section and the key as needed.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // False when there was nothing to remove.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    // Names as written in the file, in file order, each name once.
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // The bytes that save() writes.
    std::string bytes() const;
    void save(const std::filesystem::path& file) const;
    // Read, change and save as one step that no other process's update
    // (through this routine) interleaves with: loads the file, calls `change`
    // and saves when it answers true.
    static void update(const std::filesystem::path& file, const std::function<bool(IniFile&)>& change);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text; // UTF-8, without its line end
        Kind kind = Kind::Other;
        std::string name;  // section or key name, trimmed
        std::string value; // key value, trimmed and unquoted
    };
    static Line parseLine(std::string text);
    // Index of the first header of the section, or npos.
    std::size_t findSection(std::string_view section) const;
    // End (exclusive) of the section whose header is at index h.
    std::size_t sectionEnd(std::size_t h) const;

    std::vector<Line> lines_;
    bool utf8_ = false;
};

// One-call forms on a file: each loads the file, and the writing ones save it.
std::string readIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view defaultValue = {});
void writeIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value);
void deleteIniKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
void deleteIniSection(const std::filesystem::path& file, std::string_view section);
std::vector<std::string> iniSections(const std::filesystem::path& file);
std::vector<std::string> iniKeys(const std::filesystem::path& file, std::string_view section);

} // namespace kovra::os
