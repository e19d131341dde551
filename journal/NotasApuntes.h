#pragma once
// The notes of the open company's entries and subaccounts as one list, for
// the notes utility of the journal window: read-only, one row per journal
// line of every entry of the open year that has a note (the list starts from
// the journal lines, so a note whose entry is gone is not listed), or one row
// per subaccount with a note.
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::journal {

enum class TipoNota { Apuntes, SubCuentas };

struct FilaNota {
    std::int64_t asiento = 0; // 0 for a subaccount
    db::Date fecha;           // empty for a subaccount
    std::string cuenta, descripcion;
    double debe = 0, haber = 0;
    std::string texto;
};

// The rows in order: entries by entry, line and date; subaccounts by code.
std::vector<FilaNota> ListaNotas(TipoNota tipo);

// The captions of the heading and of the report, by kind.
std::string CabeceraNotas(TipoNota tipo); // "Utilidad Notas Apuntes" / "Utilidad Notas SubCuentas"

// The style band of each row: all lines of one entry share it and
// consecutive entries alternate, starting with true.
std::vector<bool> BandasNotas(const std::vector<FilaNota>& filas);

} // namespace kovra::journal
