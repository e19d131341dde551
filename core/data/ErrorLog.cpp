#include "core/data/ErrorLog.h"
#include "platform/os/ProcessState.h"

#include "platform/os/Paths.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace kovra::errorlog {
namespace {

std::optional<std::filesystem::path>& folderOverride()
{
    static std::optional<std::filesystem::path> f;
    return f;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("errorlog::folder", folderOverride());
    return true;
}();

bool matchesKey(const std::string& text, std::size_t pos, const char* key)
{
    for (std::size_t k = 0; key[k]; ++k) {
        if (pos + k >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[pos + k])) != key[k]) return false;
    }
    return true;
}

} // namespace

std::string programName()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "kovra";
    return exe.stem().string();
}

std::optional<std::filesystem::path> folder()
{
    if (folderOverride()) return folderOverride();
    try {
        if (os::hasInstallation()) return os::resolvePath(kLogFolder);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void setFolder(std::optional<std::filesystem::path> f) { folderOverride() = std::move(f); }

std::optional<std::filesystem::path> file()
{
    auto f = folder();
    if (!f) return std::nullopt;
    return *f / (programName() + ".log");
}

std::string timestamp(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string entry(const std::string& when, const std::string& lblApp, const std::string& lblError,
                  const std::string& lblDescripcion, const std::string& instruccion)
{
    return maskPasswords(when + " " + lblApp + " " + lblError + " " + lblDescripcion + " Instrucción: " + instruccion);
}

void append(const std::string& line)
{
    try {
        const auto f = file();
        if (!f) return;
        std::error_code ec;
        os::createGroupFolders(f->parent_path(), ec);
        // The log may quote data: the installation's owner and group only.
        os::createGroupFile(*f, ec);
        std::ofstream out(*f, std::ios::binary | std::ios::app);
        if (!out) return;
        out << line << '\n';
    } catch (...) {
        // The window is shown whatever happens to its log.
    }
}

void appendWithoutWindow(std::int64_t numero, const std::string& descripcion, const std::string& instruccion)
{
    append(entry(timestamp(), "Aplicación: " + programName(), "Error: " + std::to_string(numero),
                 "Descripción: " + descripcion, instruccion));
}

std::string maskPasswords(const std::string& text)
{
    static const char* const keys[] = {"password", "pwd"};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char* hit = nullptr;
        for (const char* k : keys)
            if (matchesKey(text, i, k)) {
                hit = k;
                break;
            }
        if (!hit) {
            out += text[i++];
            continue;
        }
        std::size_t j = i + std::char_traits<char>::length(hit);
        std::size_t k = j;
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
        if (k >= text.size() || text[k] != '=') {
            out.append(text, i, j - i);
            i = j;
            continue;
        }
        ++k;
        while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
        out.append(text, i, k - i);
        // The value runs to the next separator outside quotes. Inside quotes
        // a doubled quote or a backslash escapes the next character, and a
        // quote never closed hides everything after it.
        auto separador = [](char c) { return c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        std::size_t end = k;
        char quote = 0;
        while (end < text.size()) {
            const char c = text[end];
            if (quote) {
                if (c == '\\' && end + 1 < text.size()) {
                    end += 2;
                    continue;
                }
                if (c == quote) {
                    if (end + 1 < text.size() && text[end + 1] == quote) {
                        end += 2;
                        continue;
                    }
                    quote = 0;
                }
                ++end;
                continue;
            }
            if (c == '\'' || c == '"') {
                quote = c;
                ++end;
                continue;
            }
            if (separador(c)) break;
            ++end;
        }
        out += "***";
        i = end;
    }
    return out;
}

} // namespace kovra::errorlog
