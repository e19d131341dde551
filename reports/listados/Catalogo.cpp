#include "reports/listados/Catalogo.h"

#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace kovra::listados {
namespace {

std::string corta(std::string s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

std::size_t letras(const std::string& s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::optional<EntradaCatalogo> LeeLineaCatalogo(const std::string& lineaLeida)
{
    std::string linea = lineaLeida;
    while (!linea.empty() && (linea.back() == '\r' || linea.back() == '\n')) linea.pop_back();
    if (linea.empty() || linea[0] == '[') return std::nullopt;
    const auto igual = linea.find('=');
    if (igual == std::string::npos) return std::nullopt;
    const auto coma = linea.find(',', igual + 1);
    if (coma == std::string::npos) return std::nullopt;
    const auto puntoComa = linea.find(';', coma + 1);
    if (puntoComa == std::string::npos) return std::nullopt;
    EntradaCatalogo e;
    e.campo = corta(os::trimmed(linea.substr(0, igual)), 30);
    e.descripcion = corta(linea.substr(igual + 1, coma - igual - 1), 100);
    e.titulo = corta(linea.substr(coma + 1, puntoComa - coma - 1), 50);
    const std::string ancho = os::trimmed(linea.substr(linea.rfind(';') + 1));
    if (!ancho.empty() && ancho.size() <= 3 &&
        std::all_of(ancho.begin(), ancho.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        e.ancho = std::min(std::stoi(ancho), 255);
    if (e.campo.empty()) return std::nullopt;
    return e;
}

std::optional<std::vector<EntradaCatalogo>> LeeCatalogo(const std::filesystem::path& fichero)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fichero, ec)) return std::nullopt;
    // UTF-8, or Windows-1252 as the program's other .ini files.
    std::ifstream in(fichero, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string texto;
    try {
        texto = os::decode(bytes, os::Encoding::Utf8);
    } catch (const os::EncodingError&) {
        texto = os::decode(bytes, os::Encoding::Windows1252);
    }
    std::vector<EntradaCatalogo> out;
    for (const std::string& linea : os::splitList(texto, '\n'))
        if (auto e = LeeLineaCatalogo(linea)) out.push_back(std::move(*e));
    return out;
}

void SeleccionColumnas::marca(std::size_t i, bool marcada)
{
    if (i >= catalogo_.size()) return;
    const auto it = std::find(orden_.begin(), orden_.end(), i);
    if (marcada) {
        if (it == orden_.end()) orden_.push_back(i);
    } else if (it != orden_.end()) {
        orden_.erase(it);
    }
}

bool SeleccionColumnas::marcada(std::size_t i) const
{
    return std::find(orden_.begin(), orden_.end(), i) != orden_.end();
}

std::vector<std::size_t> SeleccionColumnas::seleccionados() const
{
    std::vector<std::size_t> s = orden_;
    std::sort(s.begin(), s.end());
    return s;
}

int SeleccionColumnas::longitudDetalle() const
{
    int n = 0;
    for (std::size_t i : orden_) n += catalogo_[i].ancho + 1;
    return n;
}

bool SeleccionColumnas::alertaMarcada() const
{
    return std::any_of(orden_.begin(), orden_.end(), [&](std::size_t i) {
        return os::upperCase(catalogo_[i].descripcion).find("ALERTA") != std::string::npos;
    });
}

std::string AjustaAncho(const std::string& texto, int n, bool derecha)
{
    if (n <= 0) return {};
    const auto ancho = static_cast<std::size_t>(n);
    std::string s = texto;
    if (letras(s) > ancho) {
        std::size_t cuenta = 0, i = 0;
        for (; i < s.size(); ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && cuenta++ == ancho) break;
        s.resize(i);
    }
    const std::string relleno(ancho - letras(s), ' ');
    return derecha ? relleno + s : s + relleno;
}

std::string LineaFija(const std::vector<std::string>& textos, const std::vector<int>& anchos,
                      const std::vector<bool>& derecha)
{
    std::string out;
    for (std::size_t i = 0; i < textos.size() && i < anchos.size(); ++i) {
        if (i) out += ' ';
        out += AjustaAncho(textos[i], anchos[i], i < derecha.size() && derecha[i]);
    }
    return out;
}

} // namespace kovra::listados
