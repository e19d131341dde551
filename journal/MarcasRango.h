#pragma once
// The export mark of journal lines (`dia_a4`, one capital letter, a single
// blank when unmarked), set or cleared over a range of dates or of entry
// numbers of the open fiscal year in one statement.
#include "platform/db/Value.h"

#include <cstdint>
#include <string>

namespace kovra::journal {

enum class RangoMarcas { Fechas, Apuntes };

struct PeticionMarcas {
    bool marcar = true; // false clears the mark
    RangoMarcas por = RangoMarcas::Fechas;
    db::Date fechaInicial, fechaFinal;
    std::int64_t apunteInicial = 0, apunteFinal = 999999;
    std::string marca; // one letter; turned to capitals
};

// The mark as it is written: the first letter A-Z of the text in capitals;
// empty when the text holds none.
std::string NormalizaMarca(const std::string& texto);

// Runs the marking on CadenaConexionEmpresa for EjercicioActual. An empty
// mark shows "Debe especificar una marca que no sea en blanco" and writes
// nothing (false). Unmarking clears only the lines that carry that letter.
// Answers true once the statement has run; `lineas` gets the lines changed.
// The ranges are not checked: a first bound after the last changes nothing.
bool MarcarApuntes(PeticionMarcas& peticion, std::int64_t* lineas = nullptr);

} // namespace kovra::journal
