#pragma once
// The return of a collected cash-criterion instalment that came back unpaid:
// the checks of the two dates, then the return entry, the new pending
// instalment of the same set with the new due date and the returned one
// put to "D", all in one transaction.
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kovra::vencimientos {

struct DevolucionVenci {
    std::string Cob_pag = "C";
    std::int32_t VenNum = 0, VenPlazo = 0, Ejer = 0;
    db::Date VenFec, VenMax;

    // The proposals of the two dates: the due date, and five days later.
    db::Date FecDevPropuesta() const { return VenFec; }
    db::Date FecVenciPropuesta() const { return VenFec.addDays(5); }

    struct Fallo {
        std::string mensaje;
        int campo = 0; // 1 return date, 2 new due date
    };
    // Checks 1 and 2 (the return date) and 3 and 4 (the new due date).
    std::optional<Fallo> CompruebaFecDev(const db::Date& fecDev) const;
    std::optional<Fallo> CompruebaFecVenci(const db::Date& fecVenci) const;
    // Checks both, then writes the entry, the new instalment and the "D".
    // A failure (refused line, database error) leaves nothing written.
    std::optional<Fallo> Devuelve(const db::Date& fecDev, const db::Date& fecVenci) const;
};

} // namespace kovra::vencimientos
