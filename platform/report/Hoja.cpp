#include "platform/report/Hoja.h"

#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>
#include <xlsxwriter.h>

namespace kovra::report {
namespace {

// Characters, not bytes, of a UTF-8 text: what a column's width counts.
std::size_t letras(const std::string& s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void borra(const std::filesystem::path& f)
{
    std::error_code ec;
    std::filesystem::remove(f, ec);
}

} // namespace

void escribeHoja(const Hoja& hoja, const std::filesystem::path& fichero)
{
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE; // rows go to disk as they are written: 100,000 rows stay small
    lxw_workbook* wb = workbook_new_opt(fichero.string().c_str(), &opciones);
    if (!wb) throw ReportError("No se puede crear el fichero " + fichero.string());
    lxw_worksheet* ws = workbook_add_worksheet(wb, detail::sheetName(hoja.nombre).c_str());
    if (!ws) {
        workbook_close(wb);
        borra(fichero);
        throw ReportError("No se puede crear la hoja del fichero " + fichero.string());
    }
    const auto ncol = static_cast<lxw_col_t>(std::max<std::size_t>(hoja.columnas.size(), 1));
    lxw_format* negrita = workbook_add_format(wb);
    format_set_bold(negrita);

    // Widths first (constant memory writes rows in order): the given one, or
    // the widest text of the column, caption included.
    std::vector<double> anchos(hoja.columnas.size(), 0);
    for (std::size_t c = 0; c < hoja.columnas.size(); ++c) {
        if (hoja.columnas[c].ancho > 0) {
            anchos[c] = hoja.columnas[c].ancho;
            continue;
        }
        std::size_t w = hoja.conTitulos ? letras(hoja.columnas[c].titulo) : 0;
        for (const auto& fila : hoja.filas) {
            if (c >= fila.size()) continue;
            const db::Value& v = fila[c];
            if (auto s = std::get_if<std::string>(&v))
                w = std::max(w, letras(*s));
            else if (std::holds_alternative<db::Date>(v))
                w = std::max<std::size_t>(w, 10);
            else if (!db::isNull(v))
                w = std::max<std::size_t>(w, 14);
        }
        anchos[c] = std::clamp<double>(static_cast<double>(w) + 1, 4, 100);
    }
    for (std::size_t c = 0; c < anchos.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), anchos[c], nullptr);

    std::map<std::string, lxw_format*> formatos;
    auto formatoDe = [&](const db::Value& v, const std::string& patron) -> lxw_format* {
        const std::string p = detail::sheetPattern(v, patron);
        if (p.empty()) return nullptr;
        auto& f = formatos[p];
        if (!f) {
            f = workbook_add_format(wb);
            format_set_num_format(f, p.c_str());
        }
        return f;
    };

    lxw_error fallo = LXW_NO_ERROR;
    auto anota = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && fallo == LXW_NO_ERROR) fallo = e;
    };
    lxw_row_t fila = 0;
    for (const std::string& linea : hoja.cabecera) {
        if (ncol > 1)
            anota(worksheet_merge_range(ws, fila, 0, fila, ncol - 1, linea.c_str(), negrita));
        else
            anota(worksheet_write_string(ws, fila, 0, linea.c_str(), negrita));
        ++fila;
    }
    if (hoja.conTitulos) {
        for (std::size_t c = 0; c < hoja.columnas.size(); ++c) {
            std::string t = hoja.columnas[c].titulo;
            if (hoja.titulosEnMayusculas) t = os::upperCase(t);
            anota(worksheet_write_string(ws, fila, static_cast<lxw_col_t>(c), t.c_str(), negrita));
        }
        ++fila;
    }
    for (const auto& valores : hoja.filas) {
        for (std::size_t c = 0; c < valores.size() && c < hoja.columnas.size(); ++c) {
            const db::Value& v = valores[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (auto i = std::get_if<std::int64_t>(&v)) {
                anota(worksheet_write_number(ws, fila, col, static_cast<double>(*i), formatoDe(v, hoja.columnas[c].formato)));
            } else if (auto d = std::get_if<double>(&v)) {
                anota(worksheet_write_number(ws, fila, col, *d, formatoDe(v, hoja.columnas[c].formato)));
            } else if (auto f = std::get_if<db::Date>(&v)) {
                if (isEmptyDate(*f)) continue;
                lxw_datetime dt{f->year, f->month, f->day, f->hour, f->minute, static_cast<double>(f->second)};
                anota(worksheet_write_datetime(ws, fila, col, &dt, formatoDe(v, hoja.columnas[c].formato)));
            } else if (auto s = std::get_if<std::string>(&v)) {
                if (!s->empty()) anota(worksheet_write_string(ws, fila, col, s->c_str(), nullptr));
            }
        }
        ++fila;
    }
    const lxw_error cerrado = workbook_close(wb);
    if (fallo != LXW_NO_ERROR || cerrado != LXW_NO_ERROR) {
        borra(fichero);
        throw ReportError("No se puede escribir el fichero " + fichero.string() + ": " +
                          lxw_strerror(fallo != LXW_NO_ERROR ? fallo : cerrado));
    }
}

std::vector<int> listaColumnas(std::string_view lista)
{
    std::vector<int> out;
    for (std::string item : os::splitList(lista)) {
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        if (item.empty()) continue;
        if (item.size() > 6 ||
            !std::all_of(item.begin(), item.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            throw ReportError("Lista de columnas no válida: " + std::string(lista));
        out.push_back(std::stoi(item));
    }
    return out;
}

std::filesystem::path nombreExportacion(const std::filesystem::path& carpeta, std::string_view titulo,
                                        std::string_view extension)
{
    std::string base;
    for (char c : titulo) {
        const auto u = static_cast<unsigned char>(c);
        base += (u < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) ? '_' : c;
    }
    base.erase(0, std::min(base.find_first_not_of(". "), base.size()));
    while (!base.empty() && (base.back() == ' ' || base.back() == '.')) base.pop_back();
    if (base.empty()) base = "listado";
    auto libre = [&](const std::filesystem::path& f) {
        std::error_code ec;
        if (!std::filesystem::exists(f, ec)) return true;
        std::ofstream prueba(f, std::ios::app); // replaced when it can be written
        return prueba.good();
    };
    const std::string ext(extension);
    std::filesystem::path f = carpeta / (base + ext);
    for (int n = 1; !libre(f) && n <= 255; ++n) f = carpeta / (base + std::to_string(n) + ext);
    return f;
}

} // namespace kovra::report
