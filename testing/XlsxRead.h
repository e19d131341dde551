#pragma once
// Reads back the first sheet of an .xlsx file (libzip and pugixml): each cell
// as a number, a text or a date (a number whose style carries a date
// pattern), with the pattern of its style. For tests of what the program
// writes; merged ranges read as their first cell.
#include "testing/ZipRead.h"

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace kovra::report::testing {

struct CeldaLeida {
    enum class Tipo { Vacia, Numero, Texto } tipo = Tipo::Vacia;
    double numero = 0;
    std::string texto;
    std::string formato; // number format of the cell's style ("" for General)
    bool negrita = false;
};

struct HojaLeida {
    std::string nombre;
    std::vector<std::vector<CeldaLeida>> filas; // by row, then column, from A1
    const CeldaLeida& celda(std::size_t fila, std::size_t col) const
    {
        static const CeldaLeida vacia;
        return fila < filas.size() && col < filas[fila].size() ? filas[fila][col] : vacia;
    }
};

inline HojaLeida leeXlsx(const std::filesystem::path& fichero)
{
    HojaLeida hoja;
    auto xml = [&](const char* miembro, pugi::xml_document& doc) {
        const std::string s = zipMember(fichero, miembro);
        return !s.empty() && doc.load_buffer(s.data(), s.size());
    };
    pugi::xml_document libro, textos, estilos, datos;
    if (xml("xl/workbook.xml", libro))
        hoja.nombre = libro.child("workbook").child("sheets").child("sheet").attribute("name").value();
    std::vector<std::string> compartidos;
    if (xml("xl/sharedStrings.xml", textos))
        for (auto si : textos.child("sst").children("si")) {
            std::string t;
            for (auto n : si.select_nodes(".//t")) t += n.node().text().get();
            compartidos.push_back(t);
        }
    // Styles: number formats (built-in 14 is a date) and bold fonts.
    std::map<unsigned, std::string> patrones{{14, "dd/mm/yyyy"}};
    std::vector<std::pair<std::string, bool>> xf;
    if (xml("xl/styles.xml", estilos)) {
        auto ss = estilos.child("styleSheet");
        for (auto nf : ss.child("numFmts").children("numFmt"))
            patrones[nf.attribute("numFmtId").as_uint()] = nf.attribute("formatCode").value();
        std::vector<bool> fuentes;
        for (auto f : ss.child("fonts").children("font")) fuentes.push_back(static_cast<bool>(f.child("b")));
        for (auto x : ss.child("cellXfs").children("xf")) {
            const unsigned id = x.attribute("numFmtId").as_uint();
            const unsigned font = x.attribute("fontId").as_uint();
            xf.emplace_back(patrones.count(id) ? patrones[id] : std::string(), font < fuentes.size() && fuentes[font]);
        }
    }
    if (!xml("xl/worksheets/sheet1.xml", datos)) return hoja;
    for (auto row : datos.child("worksheet").child("sheetData").children("row")) {
        const std::size_t r = row.attribute("r").as_uint() - 1;
        if (hoja.filas.size() <= r) hoja.filas.resize(r + 1);
        for (auto c : row.children("c")) {
            const std::string ref = c.attribute("r").value();
            std::size_t col = 0;
            for (char ch : ref) {
                if (ch < 'A' || ch > 'Z') break;
                col = col * 26 + static_cast<std::size_t>(ch - 'A' + 1);
            }
            --col;
            auto& fila = hoja.filas[r];
            if (fila.size() <= col) fila.resize(col + 1);
            CeldaLeida& cel = fila[col];
            const unsigned s = c.attribute("s").as_uint();
            if (s < xf.size()) {
                cel.formato = xf[s].first;
                cel.negrita = xf[s].second;
            }
            const std::string t = c.attribute("t").value();
            const char* v = c.child("v").text().get();
            if (t == "s") {
                cel.tipo = CeldaLeida::Tipo::Texto;
                const auto i = static_cast<std::size_t>(std::atoi(v));
                cel.texto = i < compartidos.size() ? compartidos[i] : std::string();
            } else if (t == "inlineStr" || t == "str") {
                cel.tipo = CeldaLeida::Tipo::Texto;
                cel.texto = t == "str" ? v : c.child("is").child("t").text().get();
            } else if (*v) {
                cel.tipo = CeldaLeida::Tipo::Numero;
                cel.numero = std::atof(v);
            }
        }
    }
    return hoja;
}

} // namespace kovra::report::testing
