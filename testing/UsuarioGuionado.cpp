#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

namespace kovra::testing {

UsuarioGuionado::UsuarioGuionado() : anterior_(&os::interaction()) { os::setInteraction(this); }

UsuarioGuionado::~UsuarioGuionado()
{
    if (&os::interaction() == this) os::setInteraction(anterior_);
}

void UsuarioGuionado::anota(const std::string& texto, int estilo, const std::string& titulo)
{
    mensajes.push_back(texto);
    estilos.push_back(estilo);
    titulos.push_back(titulo);
    mostrados.push_back({texto, estilo, titulo});
}

int UsuarioGuionado::message(const std::string& text, int style, const std::string& title)
{
    anota(text, style, title);
    if (!respuestas.empty()) {
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    if (preguntasGuionadas && (style & 7) != 0) {
        ADD_FAILURE() << "a question nobody queued an answer for: " << text;
        return 2;
    }
    return respuesta;
}

std::optional<std::string> UsuarioGuionado::input(const std::string& prompt, const std::string& title,
                                                  const std::string&, bool)
{
    anota(prompt, -1, title);
    if (!entradas.empty()) {
        auto r = entradas.front();
        entradas.pop_front();
        return r;
    }
    if (!entradasLibres) ADD_FAILURE() << "an input box nobody queued an answer for: " << prompt;
    return std::nullopt;
}

bool UsuarioGuionado::contiene(const std::string& parte) const
{
    for (const auto& m : mensajes)
        if (m.find(parte) != std::string::npos) return true;
    return false;
}

std::string UsuarioGuionado::ultimo() const { return mensajes.empty() ? std::string() : mensajes.back(); }

void UsuarioGuionado::olvida()
{
    mensajes.clear();
    estilos.clear();
    titulos.clear();
    mostrados.clear();
}

} // namespace kovra::testing
