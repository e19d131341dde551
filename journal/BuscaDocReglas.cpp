#include "journal/BuscaDocReglas.h"

#include "journal/CombinaExtracto.h"
#include "platform/os/IniFile.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace fs = std::filesystem;

namespace kovra::journal {

std::vector<std::string> PatronesTipo(bool doc, bool pdf, bool txt, bool tif)
{
    std::vector<std::string> p;
    if (doc) p.push_back("*.Doc");
    if (pdf) {
        p.push_back("*.Pdf");
        p.push_back("*.fdf");
    }
    if (txt) p.push_back("*.txt");
    if (tif) p.push_back("*.tif");
    if (p.empty()) p.push_back("*.*");
    return p;
}

bool CoincidePatron(const std::string& nombre, const std::vector<std::string>& patrones)
{
    const std::string n = os::upperCase(nombre);
    for (const auto& p : patrones) {
        if (p == "*.*" || p == "*") return true;
        const std::string ext = os::upperCase(p.substr(1)); // ".PDF"
        if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0) return true;
    }
    return false;
}

IconoDoc IconoFichero(const std::string& nombre)
{
    const std::string n = os::upperCase(nombre);
    const std::string u = n.size() >= 3 ? n.substr(n.size() - 3) : n;
    if (u == "DOC") return IconoDoc::Word;
    if (u == "DOT" || u == "ODT" || u == "ODS") return IconoDoc::Oficina;
    if (u == "PDF" || u == "FDF") return IconoDoc::Pdf;
    if (u == "TIF") return IconoDoc::Tiff;
    if (u == "XLS") return IconoDoc::Hoja;
    if (u == "MDB") return IconoDoc::BaseDatos;
    if (u == "BMP") return IconoDoc::Bitmap;
    if (u == "JPG") return IconoDoc::Foto;
    if (u == "EXE") return IconoDoc::Programa;
    if (u == "ZIP" || u == "RAR") return IconoDoc::Archivo;
    if (u == "TXT") return IconoDoc::Texto;
    return IconoDoc::Generico;
}

std::vector<FicheroListado> ListaFicheros(const fs::path& carpeta, const std::vector<std::string>& patrones)
{
    std::vector<FicheroListado> r;
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec)) return r;
    for (fs::directory_iterator i(carpeta, ec), fin; !ec && i != fin; i.increment(ec)) {
        if (!i->is_regular_file(ec)) continue;
        const std::string nombre = i->path().filename().string();
        if (!CoincidePatron(nombre, patrones)) continue;
        FicheroListado f;
        f.nombre = nombre;
        const auto t = i->last_write_time(ec);
        // The file clock and the system clock differ by a fixed offset.
        const auto s = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
        const std::time_t tt = std::chrono::system_clock::to_time_t(s);
        std::tm tm{};
        localtime_r(&tt, &tm);
        char buf[16];
        std::strftime(buf, sizeof buf, "%d/%m/%y", &tm);
        f.fecha = buf;
        f.instante = static_cast<std::int64_t>(tt);
        r.push_back(std::move(f));
    }
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return os::foldCase(a.nombre) < os::foldCase(b.nombre); });
    return r;
}

std::string ClaveFecha(const std::string& texto)
{
    int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0;
    char sobra = 0;
    const std::string t = os::trimmed(texto);
    const int leidos = std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &d, &m, &y, &h, &n, &s, &sobra);
    if (leidos < 3 || leidos == 7 || d < 1 || d > 31 || m < 1 || m > 12) return {};
    const auto barra = t.find('/', t.find('/') + 1);
    const std::size_t digitosAno = t.find_first_not_of("0123456789", barra + 1) == std::string::npos
                                       ? t.size() - barra - 1
                                       : t.find_first_not_of("0123456789", barra + 1) - barra - 1;
    if (digitosAno <= 2) y += y < 30 ? 2000 : 1900;
    char buf[20];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", y, m, d, h, n, s);
    return buf;
}

int BuscarValor(std::string& texto, const std::vector<std::string>& nombres)
{
    const bool contiene = !texto.empty() && texto.front() == '%';
    if (contiene) texto.erase(0, 1);
    if (nombres.empty()) return -1;
    if (texto.empty()) return 0;
    const std::string buscado = os::foldCase(texto);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const std::string n = os::foldCase(contiene ? nombres[i] : os::trimmed(nombres[i]));
        if (contiene ? n.find(buscado) != std::string::npos : n.rfind(buscado, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

bool QuitaPorcientoFinal(std::string& texto)
{
    if (texto.size() > 1 && texto.back() == '%') {
        texto.pop_back();
        return true;
    }
    return false;
}

std::string CarpetaRecordada(std::int32_t empresa)
{
    return os::readIni(FicheroAjustesUsuario(), "AdjDoc", "Emp" + std::to_string(empresa));
}

void RecuerdaCarpeta(std::int32_t empresa, const std::string& carpeta)
{
    const fs::path f = FicheroAjustesUsuario();
    std::error_code ec;
    fs::create_directories(f.parent_path(), ec);
    os::writeIni(f, "AdjDoc", "Emp" + std::to_string(empresa), carpeta);
}

} // namespace kovra::journal
