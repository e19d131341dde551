#include "platform/report/Output.h"
#include "platform/report/Hoja.h"

#include "platform/report/Format.h"

#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <system_error>
#include <xlsxwriter.h>

namespace kovra::report {
namespace {

void removeQuietly(const std::filesystem::path& f)
{
    std::error_code ec;
    std::filesystem::remove(f, ec);
}

} // namespace

namespace detail {

// Our patterns are the spreadsheet's, except minutes ("nn" here, "mm" there).
std::string sheetPattern(const Value& v, const std::string& pattern)
{
    if (std::holds_alternative<Date>(v)) {
        std::string p = pattern.empty() ? (std::get<Date>(v).hasTime() ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy") : pattern;
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            if ((p[i] == 'n' || p[i] == 'N') && (p[i + 1] == 'n' || p[i + 1] == 'N')) p[i] = p[i + 1] = 'm';
        return p;
    }
    if (std::holds_alternative<double>(v)) return pattern.empty() ? "#,##0.00" : pattern;
    if (std::holds_alternative<std::int64_t>(v)) return pattern.empty() ? "0" : pattern;
    return {};
}

std::string sheetName(const std::string& title)
{
    std::string out;
    for (char c : title)
        if (std::string("[]:*?/\\").find(c) == std::string::npos) out += c;
    if (out.empty()) out = "Listado";
    // 31 characters at most, without cutting a UTF-8 letter in two.
    std::size_t chars = 0, i = 0;
    for (; i < out.size(); ++i) {
        if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) {
            if (chars == 31) break;
            ++chars;
        }
    }
    return out.substr(0, i);
}

} // namespace detail

using detail::sheetName;
using detail::sheetPattern;

void writePdf(Document& doc, const std::filesystem::path& file)
{
    {
        QPdfWriter writer(QString::fromStdString(file.string()));
        writer.setPageLayout(doc.pageLayout());
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Kovra"));
        writer.setTitle(QString::fromStdString(doc.report().layout().title));
        try {
            doc.print(writer);
        } catch (const ReportError&) {
            removeQuietly(file);
            throw ReportError("No se puede escribir el fichero " + file.string());
        }
    }
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) {
        removeQuietly(file);
        throw ReportError("No se puede escribir el fichero " + file.string());
    }
}

int printOn(Document& doc, QPrinter& printer, int from, int to)
{
    printer.setFullPage(true);
    printer.setPageLayout(doc.pageLayout());
    printer.setDocName(QString::fromStdString(doc.report().layout().title));
    if (!printer.isValid()) throw ReportError("La impresora " + printer.printerName().toStdString() + " no está disponible");
    return doc.print(printer, from <= 0 ? 1 : from, to);
}

void writeXlsx(Document& doc, const std::filesystem::path& file)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(file.string().c_str(), &options);
    if (!wb) throw ReportError("No se puede crear el fichero " + file.string());
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(doc.report().layout().title).c_str());
    if (!ws) {
        workbook_close(wb);
        removeQuietly(file);
        throw ReportError("No se puede crear la hoja del fichero " + file.string());
    }
    // Each column as wide as the room between its edge and the next one, at
    // about two millimetres a character.
    const std::vector<double> edges = doc.columnEdges();
    const PageSetup& pg = doc.page();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double end = i + 1 < edges.size() ? edges[i + 1] : pg.pageWidth() - pg.right;
        const double chars = std::max(4.0, (end - edges[i]) / 2.0);
        worksheet_set_column(ws, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), chars, nullptr);
    }
    std::map<std::pair<std::string, bool>, lxw_format*> formats;
    auto formatFor = [&](const std::string& pattern, bool bold) -> lxw_format* {
        if (pattern.empty() && !bold) return nullptr;
        auto& f = formats[{pattern, bold}];
        if (!f) {
            f = workbook_add_format(wb);
            if (!pattern.empty()) format_set_num_format(f, pattern.c_str());
            if (bold) format_set_bold(f);
        }
        return f;
    };
    lxw_row_t row = 0;
    lxw_error failure = LXW_NO_ERROR;
    try {
        doc.forEachRow([&](const std::vector<SheetCell>& cells) {
            std::vector<bool> used(edges.size() + cells.size(), false);
            for (const SheetCell& cell : cells) {
                std::size_t col = 0;
                for (std::size_t i = 0; i < edges.size(); ++i)
                    if (edges[i] <= cell.x + 0.5) col = i;
                while (used[col]) ++col;
                used[col] = true;
                const auto c = static_cast<lxw_col_t>(col);
                lxw_format* fmt = formatFor(sheetPattern(cell.value, cell.format), cell.bold);
                lxw_error err = LXW_NO_ERROR;
                if (std::holds_alternative<std::int64_t>(cell.value)) {
                    err = worksheet_write_number(ws, row, c, static_cast<double>(std::get<std::int64_t>(cell.value)), fmt);
                } else if (std::holds_alternative<double>(cell.value)) {
                    err = worksheet_write_number(ws, row, c, std::get<double>(cell.value), fmt);
                } else if (std::holds_alternative<Date>(cell.value)) {
                    const Date& d = std::get<Date>(cell.value);
                    if (isEmptyDate(d)) continue;
                    lxw_datetime dt{d.year, d.month, d.day, d.hour, d.minute, static_cast<double>(d.second)};
                    err = worksheet_write_datetime(ws, row, c, &dt, fmt);
                } else if (std::holds_alternative<std::string>(cell.value)) {
                    const std::string& s = std::get<std::string>(cell.value);
                    if (!s.empty()) err = worksheet_write_string(ws, row, c, s.c_str(), fmt);
                }
                if (err != LXW_NO_ERROR && failure == LXW_NO_ERROR) failure = err;
            }
            ++row;
        });
    } catch (...) {
        workbook_close(wb);
        removeQuietly(file);
        throw;
    }
    const lxw_error closed = workbook_close(wb);
    if (failure != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        removeQuietly(file);
        throw ReportError("No se puede escribir el fichero " + file.string() + ": " +
                          lxw_strerror(failure != LXW_NO_ERROR ? failure : closed));
    }
}

} // namespace kovra::report
