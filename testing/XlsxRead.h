#pragma once
// Reads back the first sheet of an .xlsx file through the program's own
// workbook reader (platform/os/Workbook): each cell as a number, a text or a
// date (a number whose style carries a date pattern), with the pattern of its
// style. For tests of what the program writes; merged ranges read as their
// first cell.
#include "platform/os/Workbook.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovra::report::testing {

using CeldaLeida = os::CeldaLibro;
using HojaLeida = os::HojaLibro;

// An empty sheet when the file cannot be read, so that the test's own
// expectations report what is missing.
inline HojaLeida leeXlsx(const std::filesystem::path& fichero)
{
    try {
        os::Libro libro = os::leeLibro(fichero);
        if (!libro.hojas.empty()) return std::move(libro.hojas.front());
    } catch (const os::WorkbookError&) {
    }
    return {};
}

} // namespace kovra::report::testing
