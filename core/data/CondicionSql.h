#pragma once
// A piece of a WHERE clause handed from one routine to another: its text with
// '?' placeholders and the values bound to them, in order. The receiver
// appends the text to its statement and the values to its parameters.
#include "platform/db/Value.h"

#include <string>

namespace kovra {

struct CondicionSql {
    std::string texto;
    db::Params parametros;

    bool vacia() const { return texto.empty(); }
};

} // namespace kovra
