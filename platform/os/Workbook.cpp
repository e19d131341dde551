#include "platform/os/Workbook.h"

#include "platform/os/Text.h"

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

namespace kovra::os {

const CeldaLibro& HojaLibro::celda(std::size_t fila, std::size_t col) const
{
    static const CeldaLibro vacia;
    return fila < filas.size() && col < filas[fila].size() ? filas[fila][col] : vacia;
}

const HojaLibro* Libro::hoja(std::string_view nombre) const
{
    for (const HojaLibro& h : hojas)
        if (sameTextIgnoringCase(h.nombre, nombre)) return &h;
    return nullptr;
}

bool esPatronFecha(unsigned id, std::string_view patron)
{
    // Built-in date and time patterns of the format.
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    // A written pattern shows a date when, outside its quoted texts, escaped
    // characters and bracketed parts (colours, locales), it has day, month,
    // year, hour or second letters.
    bool comillas = false, corchete = false;
    for (std::size_t i = 0; i < patron.size(); ++i) {
        const char c = patron[i];
        if (comillas) {
            comillas = c != '"';
            continue;
        }
        if (corchete) {
            corchete = c != ']';
            continue;
        }
        if (c == '"') comillas = true;
        else if (c == '[') corchete = true;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == ';') break; // the first section decides
        else if (std::strchr("dDmMyYhHsS", c)) return true;
    }
    return false;
}

namespace {

// ---- .xlsx ---------------------------------------------------------------

class Zip {
public:
    explicit Zip(const std::filesystem::path& f)
    {
        int err = 0;
        z_ = zip_open(f.string().c_str(), ZIP_RDONLY, &err);
        if (!z_) throw WorkbookError("No se puede abrir el libro " + f.string());
    }
    ~Zip() { zip_close(z_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // The member's bytes; nothing when it is missing.
    bool lee(const std::string& miembro, std::string& out) const
    {
        zip_file_t* f = zip_fopen(z_, miembro.c_str(), 0);
        if (!f) return false;
        out.clear();
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
        if (n < 0) throw WorkbookError("Parte dañada del libro: " + miembro);
        return true;
    }

private:
    zip_t* z_ = nullptr;
};

bool xml(const Zip& zip, const std::string& miembro, pugi::xml_document& doc, std::string& buffer)
{
    if (!zip.lee(miembro, buffer)) return false;
    if (!doc.load_buffer(buffer.data(), buffer.size()))
        throw WorkbookError("Parte dañada del libro: " + miembro);
    return true;
}

// "xl/worksheets/../x.xml" style targets, relative to xl/ unless absolute.
std::string rutaParte(const std::string& target)
{
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string r = "xl/" + target;
    for (std::size_t p; (p = r.find("/../")) != std::string::npos;) {
        const std::size_t antes = r.rfind('/', p == 0 ? 0 : p - 1);
        r.erase(antes == std::string::npos ? 0 : antes + 1, p + 4 - (antes == std::string::npos ? 0 : antes + 1));
    }
    return r;
}

// Column of a cell reference ("AB12" gives 27), 0-based; npos when absent.
std::size_t columnaDe(const char* ref)
{
    std::size_t col = 0;
    bool alguna = false;
    for (; *ref; ++ref) {
        char ch = *ref;
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') break;
        col = col * 26 + static_cast<std::size_t>(ch - 'A' + 1);
        alguna = true;
    }
    return alguna ? col - 1 : std::string::npos;
}

double numeroXml(const char* v)
{
    char* fin = nullptr;
    const double d = std::strtod(v, &fin);
    if (fin == v) throw WorkbookError(std::string("Valor numérico dañado en el libro: ") + v);
    return d;
}

// The text of a string item: its runs, without the phonetic guides.
std::string textoDe(pugi::xml_node si)
{
    if (auto t = si.child("t")) return t.text().get();
    std::string s;
    for (auto r : si.children("r")) s += r.child("t").text().get();
    return s;
}

Libro leeXlsx(const std::filesystem::path& fichero)
{
    Zip zip(fichero);
    std::string buf;
    pugi::xml_document libro, rels, textos, estilos;
    if (!xml(zip, "xl/workbook.xml", libro, buf)) throw WorkbookError("El libro no tiene hojas: " + fichero.string());
    std::map<std::string, std::string> destinos;
    if (xml(zip, "xl/_rels/workbook.xml.rels", rels, buf))
        for (auto r : rels.child("Relationships").children("Relationship"))
            destinos[r.attribute("Id").value()] = rutaParte(r.attribute("Target").value());

    std::vector<std::string> compartidos;
    if (xml(zip, "xl/sharedStrings.xml", textos, buf))
        for (auto si : textos.child("sst").children("si")) compartidos.push_back(textoDe(si));

    struct Estilo {
        std::string patron;
        bool fecha = false;
        bool negrita = false;
    };
    std::vector<Estilo> xf;
    if (xml(zip, "xl/styles.xml", estilos, buf)) {
        std::map<unsigned, std::string> patrones{{14, "dd/mm/yyyy"}};
        auto ss = estilos.child("styleSheet");
        for (auto nf : ss.child("numFmts").children("numFmt"))
            patrones[nf.attribute("numFmtId").as_uint()] = nf.attribute("formatCode").value();
        std::vector<bool> fuentes;
        for (auto f : ss.child("fonts").children("font")) fuentes.push_back(static_cast<bool>(f.child("b")));
        for (auto x : ss.child("cellXfs").children("xf")) {
            const unsigned id = x.attribute("numFmtId").as_uint();
            const unsigned font = x.attribute("fontId").as_uint();
            Estilo e;
            if (auto p = patrones.find(id); p != patrones.end()) e.patron = p->second;
            e.fecha = esPatronFecha(id, e.patron);
            e.negrita = font < fuentes.size() && fuentes[font];
            xf.push_back(std::move(e));
        }
    }

    Libro resultado;
    std::size_t orden = 0;
    for (auto s : libro.child("workbook").child("sheets").children("sheet")) {
        ++orden;
        HojaLibro hoja;
        hoja.nombre = s.attribute("name").value();
        std::string parte;
        if (auto d = destinos.find(s.attribute("r:id").value()); d != destinos.end()) parte = d->second;
        else parte = "xl/worksheets/sheet" + std::to_string(orden) + ".xml";
        pugi::xml_document datos;
        if (!xml(zip, parte, datos, buf)) throw WorkbookError("Falta la hoja " + hoja.nombre + " en el libro");
        std::size_t siguienteFila = 0;
        for (auto row : datos.child("worksheet").child("sheetData").children("row")) {
            const unsigned rAttr = row.attribute("r").as_uint();
            const std::size_t r = rAttr ? rAttr - 1 : siguienteFila;
            siguienteFila = r + 1;
            if (hoja.filas.size() <= r) hoja.filas.resize(r + 1);
            auto& fila = hoja.filas[r];
            std::size_t siguienteCol = 0;
            for (auto c : row.children("c")) {
                std::size_t col = columnaDe(c.attribute("r").value());
                if (col == std::string::npos) col = siguienteCol;
                siguienteCol = col + 1;
                if (fila.size() <= col) fila.resize(col + 1);
                CeldaLibro& cel = fila[col];
                const unsigned st = c.attribute("s").as_uint();
                if (st < xf.size()) {
                    cel.formato = xf[st].patron;
                    cel.negrita = xf[st].negrita;
                }
                const std::string t = c.attribute("t").value();
                const char* v = c.child("v").text().get();
                if (t == "s") {
                    cel.tipo = CeldaLibro::Tipo::Texto;
                    const auto i = static_cast<std::size_t>(std::strtoul(v, nullptr, 10));
                    cel.texto = i < compartidos.size() ? compartidos[i] : std::string();
                } else if (t == "inlineStr") {
                    cel.tipo = CeldaLibro::Tipo::Texto;
                    cel.texto = textoDe(c.child("is"));
                } else if (t == "str" || t == "e") {
                    cel.tipo = CeldaLibro::Tipo::Texto;
                    cel.texto = v;
                } else if (*v) {
                    cel.tipo = CeldaLibro::Tipo::Numero;
                    cel.numero = numeroXml(v);
                    cel.fecha = t != "b" && st < xf.size() && xf[st].fecha;
                }
            }
        }
        resultado.hojas.push_back(std::move(hoja));
    }
    return resultado;
}

// ---- .xls ----------------------------------------------------------------

// Serial day of a "YYYY-MM-DD[ HH:MM:SS]" text as libfreexl gives dates.
double serialDe(const char* texto)
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    const int n = std::sscanf(texto, "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
    if (n < 3) throw WorkbookError(std::string("Fecha dañada en el libro: ") + texto);
    // Days from 30/12/1899 (civil-from-days arithmetic).
    auto dias = [](int yy, int mo, int dd) {
        yy -= mo <= 2;
        const long era = (yy >= 0 ? yy : yy - 399) / 400;
        const long yoe = yy - era * 400;
        const long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    return static_cast<double>(dias(y, m, d) - dias(1899, 12, 30)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

double serialHora(const char* texto)
{
    int hh = 0, mm = 0, ss = 0;
    if (std::sscanf(texto, "%d:%d:%d", &hh, &mm, &ss) < 2) throw WorkbookError(std::string("Hora dañada en el libro: ") + texto);
    return (hh * 3600 + mm * 60 + ss) / 86400.0;
}

struct CierraXls {
    void operator()(const void* h) const { freexl_close(h); }
};

Libro leeXls(const std::filesystem::path& fichero)
{
    const void* h = nullptr;
    if (freexl_open(fichero.string().c_str(), &h) != FREEXL_OK) {
        if (h) freexl_close(h);
        throw WorkbookError("No se puede abrir el libro " + fichero.string());
    }
    std::unique_ptr<const void, CierraXls> cierra(h);
    unsigned int hojas = 0;
    if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &hojas) != FREEXL_OK)
        throw WorkbookError("El libro no tiene hojas: " + fichero.string());
    Libro resultado;
    for (unsigned short i = 0; i < hojas; ++i) {
        HojaLibro hoja;
        const char* nombre = nullptr;
        if (freexl_get_worksheet_name(h, i, &nombre) != FREEXL_OK || freexl_select_active_worksheet(h, i) != FREEXL_OK)
            throw WorkbookError("Hoja dañada en el libro " + fichero.string());
        hoja.nombre = nombre ? nombre : "";
        unsigned int filas = 0;
        unsigned short columnas = 0;
        if (freexl_worksheet_dimensions(h, &filas, &columnas) != FREEXL_OK)
            throw WorkbookError("Hoja dañada en el libro: " + hoja.nombre);
        hoja.filas.resize(filas);
        for (unsigned int r = 0; r < filas; ++r) {
            auto& fila = hoja.filas[r];
            for (unsigned short c = 0; c < columnas; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    throw WorkbookError("Celda dañada en la hoja " + hoja.nombre);
                CeldaLibro cel;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cel.tipo = CeldaLibro::Tipo::Numero;
                    cel.numero = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cel.tipo = CeldaLibro::Tipo::Numero;
                    cel.numero = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cel.tipo = CeldaLibro::Tipo::Texto;
                    cel.texto = v.value.text_value ? v.value.text_value : "";
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    cel.tipo = CeldaLibro::Tipo::Numero;
                    cel.numero = serialDe(v.value.text_value);
                    cel.fecha = true;
                    break;
                case FREEXL_CELL_TIME:
                    cel.tipo = CeldaLibro::Tipo::Numero;
                    cel.numero = serialHora(v.value.text_value);
                    cel.fecha = true;
                    break;
                default:
                    continue;
                }
                if (fila.size() <= c) fila.resize(static_cast<std::size_t>(c) + 1);
                fila[c] = std::move(cel);
            }
        }
        resultado.hojas.push_back(std::move(hoja));
    }
    return resultado;
}

} // namespace

Libro leeLibro(const std::filesystem::path& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) throw WorkbookError("No existe el libro " + fichero.string());
    char firma[8] = {};
    in.read(firma, sizeof firma);
    if (in.gcount() >= 4 && std::memcmp(firma, "PK\x03\x04", 4) == 0) return leeXlsx(fichero);
    if (in.gcount() == 8 && std::memcmp(firma, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) return leeXls(fichero);
    throw WorkbookError("El fichero no es un libro de hoja de cálculo: " + fichero.string());
}

} // namespace kovra::os
