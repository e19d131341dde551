#pragma once
// The user of a test, played by a script: while the object lives it is
// os::interaction(), answering each message with the next queued answer and
// keeping everything it was shown.
//
// - A message takes the next of `respuestas`; when none is left, `respuesta`
//   (1, OK), or, with `preguntasGuionadas`, a question (a message with buttons
//   to choose from: style & 7 != 0) fails the test and answers 2 (Cancel).
// - An input box takes the next of `entradas`; with none left it fails the
//   test and answers nothing (cancelled), unless `entradasLibres`.
// - What was shown is kept twice, for the two ways tests read it: the texts
//   and styles alone (`mensajes`, `estilos`, `titulos`; an input box's prompt
//   with style -1), and whole (`mostrados`).
#include "platform/os/Interaction.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kovra::testing {

class UsuarioGuionado : public os::Interaction {
public:
    UsuarioGuionado();
    // Gives back the interaction it replaced, unless another took its place.
    ~UsuarioGuionado() override;
    UsuarioGuionado(const UsuarioGuionado&) = delete;
    UsuarioGuionado& operator=(const UsuarioGuionado&) = delete;

    int message(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultValue, bool password) override;

    struct Mostrado {
        std::string texto;
        int estilo = 0;
        std::string titulo;
    };

    std::deque<int> respuestas;
    int respuesta = 1;
    bool preguntasGuionadas = false;
    std::deque<std::optional<std::string>> entradas;
    bool entradasLibres = false;

    std::vector<std::string> mensajes;
    std::vector<int> estilos;
    std::vector<std::string> titulos;
    std::vector<Mostrado> mostrados;

    // Some text shown holds `parte`.
    bool contiene(const std::string& parte) const;
    // The last text shown ("" when none).
    std::string ultimo() const;
    // Forgets what was shown (not the queued answers).
    void olvida();

private:
    void anota(const std::string& texto, int estilo, const std::string& titulo);
    os::Interaction* anterior_;
};

} // namespace kovra::testing
