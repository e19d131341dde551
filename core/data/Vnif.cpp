#include "core/data/Vnif.h"

#include <string_view>

namespace kovra {
namespace {

constexpr std::string_view kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr std::string_view kPrefijos = "XYZKLM";

bool esDigito(char c) { return c >= '0' && c <= '9'; }

char mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view recortaBlancos(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

char LetraNif(long long numero) { return kLetras[static_cast<std::size_t>(numero % 23)]; }

int DigitoControlCif(std::string_view cuerpo)
{
    int suma = 0;
    for (std::size_t i = 0; i < cuerpo.size(); ++i) {
        if (!esDigito(cuerpo[i])) continue;
        const int v = cuerpo[i] - '0';
        if ((i + 1) % 2 == 1) {
            suma += v;
        } else {
            const int doble = 2 * v;
            suma += doble < 10 ? doble : doble / 10 + doble % 10;
        }
    }
    return (10 - suma % 10) % 10;
}

char LetraControlCif(int digito) { return "JABCDEFGHI"[digito % 10]; }

void Vnif::setNif(const std::string& identificacion) { Validar(identificacion); }

std::string Vnif::Validar(const std::string& identificacion)
{
    nif_ = identificacion;
    if (identificacion.empty()) return nif_;

    const char primera = mayuscula(identificacion.front());
    std::string prefijo;
    std::string_view resto;
    if (kPrefijos.find(primera) != std::string_view::npos) {
        prefijo = std::string(1, primera);
        resto = recortaBlancos(identificacion).substr(1);
    } else if (esDigito(primera)) {
        resto = identificacion;
    } else {
        // A company code, a leading blank: not ours to complete.
        return nif_;
    }

    std::string digitos;
    for (char c : resto)
        if (esDigito(c)) digitos += c;
    if (digitos.size() > 8) return nif_;

    letra_.clear();
    if (!digitos.empty()) {
        // Y and Z stand for a leading 1 and 2 in the number; X, K, L and M for nothing.
        std::string cifras = digitos;
        if (prefijo == "Y") cifras.insert(0, "1");
        if (prefijo == "Z") cifras.insert(0, "2");
        numero_ = std::stol(cifras);
        letra_ = std::string(1, LetraNif(numero_));
    }
    nif_ = prefijo + digitos + letra_;
    return nif_;
}

} // namespace kovra
