#include "journal/NombresSeguros.h"

#include <system_error>

namespace kovra::journal {

std::string ComponenteSeguro(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            s += '_';
        else
            s += c;
    }
    const auto b = s.find_first_not_of(" .");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" .");
    return s.substr(b, e - b + 1);
}

bool DentroDe(const std::filesystem::path& ruta, const std::filesystem::path& raiz)
{
    std::error_code ec;
    const auto r = std::filesystem::weakly_canonical(std::filesystem::absolute(ruta, ec), ec);
    if (ec) return false;
    const auto base = std::filesystem::weakly_canonical(std::filesystem::absolute(raiz, ec), ec);
    if (ec) return false;
    auto i = r.begin();
    for (auto j = base.begin(); j != base.end(); ++j, ++i) {
        if (j->empty() && std::next(j) == base.end()) break; // trailing separator
        if (i == r.end() || *i != *j) return false;
    }
    return true;
}

} // namespace kovra::journal
