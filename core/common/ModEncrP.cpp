#include "core/common/ModEncrP.h"
#include "platform/os/ProcessState.h"

#include "core/data/Globales.h"
#include "platform/os/Text.h"
#include "platform/os/Workstation.h"

#include <mutex>
#include <stdexcept>

namespace kovra {
namespace ModEncrP {
namespace {

struct Clave {
    std::mutex mutex;
    std::string palabra{kPalabraClavePorDefecto};
};

Clave& clave()
{
    static Clave c;
    return c;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateValue<std::string>(
        "ModEncrP::palabraClave",
        [] {
            std::lock_guard l(clave().mutex);
            return clave().palabra;
        },
        [](const std::string& p) {
            std::lock_guard l(clave().mutex);
            clave().palabra = p;
        });
    return true;
}();

// On the Windows-1252 bytes; `signo` +1 scrambles, -1 restores.
std::string desplaza(const std::string& texto, int signo)
{
    const std::string palabra = PalabraClave();
    const std::string bytes = os::encodeLenient(texto, os::Encoding::Windows1252);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 1; i <= bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i - 1]);
        if (c == '\r' || c == '\n') {
            out += static_cast<char>(c);
            continue;
        }
        const auto k = static_cast<unsigned char>(palabra[i % palabra.size()]);
        out += static_cast<char>((c + signo * k) & 0xFF);
    }
    return os::decode(out, os::Encoding::Windows1252);
}

} // namespace

void PonPalabraClave(const std::string& palabra)
{
    bool valida = palabra.size() == 6;
    for (char c : palabra)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) valida = false;
    if (!valida) throw std::invalid_argument("la palabra clave del encriptado debe tener seis letras");
    std::lock_guard lock(clave().mutex);
    clave().palabra = palabra;
}

std::string PalabraClave()
{
    std::lock_guard lock(clave().mutex);
    return clave().palabra;
}

std::string Encripta(const std::string& texto) { return desplaza(texto, +1); }

std::string Desencripta(const std::string& texto) { return desplaza(texto, -1); }

std::string NombreEquipo(bool usuario) { return usuario ? os::userName() : os::computerName(); }

bool EsColaborador(const std::string& colaborador)
{
    if (colaborador.empty()) return false;
    std::string mayus = colaborador;
    for (char& c : mayus)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return mayus != "VARNEL";
}

bool EsColaborador() { return EsColaborador(Colaborador); }

} // namespace ModEncrP
} // namespace kovra
