#pragma once
// The error log: one line per unexpected database error, appended to a file
// named after the executable with ".log" in the fixed folder "C:\zudivir\log"
// of the installation (whatever the program folder is).
//
// Writing the log never fails its caller: a folder or file that cannot be
// created or written is ignored, and the error is still shown. Passwords never
// reach the log: values of "password" and "pwd" keys (as connection strings and
// provider messages write them) are masked before anything is written.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kovra::errorlog {

inline constexpr const char* kLogFolder = "C:\\zudivir\\log";

// The executable's file name without extension ("kovra21").
std::string programName();

// The log folder: the one set with setFolder, otherwise "C:\zudivir\log" of
// the installation; nothing when neither is known.
std::optional<std::filesystem::path> folder();
void setFolder(std::optional<std::filesystem::path> folder);
// folder() / (programName() + ".log"), or nothing.
std::optional<std::filesystem::path> file();

// Date and time as the system writes them ("dd/mm/yyyy hh:mm:ss").
std::string timestamp(std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// date and time, " " + application label, " " + error label, " " + description
// label, " Instrucción: " + statement; passwords masked.
std::string entry(const std::string& when, const std::string& lblApp, const std::string& lblError,
                  const std::string& lblDescripcion, const std::string& instruccion);

// Creates the folder and the file when missing and appends the line; every
// failure is ignored.
void append(const std::string& line);

// The entry of an error that no window shows (batch modes, other threads):
// the application label names the program only.
void appendWithoutWindow(std::int64_t numero, const std::string& descripcion, const std::string& instruccion);

// The text with the values of password=... and pwd=... replaced by "***".
std::string maskPasswords(const std::string& text);

} // namespace kovra::errorlog
