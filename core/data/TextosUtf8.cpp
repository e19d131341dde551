#include "core/data/TextosUtf8.h"

#include "platform/os/Text.h"

namespace kovra::utf8 {
namespace {

// Length of the sequence that starts at s[i], or 0 when it is not valid UTF-8
// (overlong forms and surrogates included: "\xC1\x82" is no "B").
std::size_t largoSecuencia(const std::string& s, std::size_t i)
{
    std::size_t j = i;
    char32_t cp;
    return os::nextCodePoint(s, j, cp) ? j - i : 0;
}

} // namespace

std::vector<std::string> caracteres(const std::string& texto)
{
    std::vector<std::string> r;
    for (std::size_t i = 0; i < texto.size();) {
        std::size_t n = largoSecuencia(texto, i);
        if (n == 0) n = 1;
        r.push_back(texto.substr(i, n));
        i += n;
    }
    return r;
}

std::size_t longitud(const std::string& texto)
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < texto.size(); ++total) {
        const std::size_t n = largoSecuencia(texto, i);
        i += n ? n : 1;
    }
    return total;
}

std::string izquierda(const std::string& texto, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < texto.size(); ++k) {
        const std::size_t l = largoSecuencia(texto, i);
        i += l ? l : 1;
    }
    return texto.substr(0, i);
}

std::string mayusculas(const std::string& texto) { return os::upperCase(texto); }

} // namespace kovra::utf8
