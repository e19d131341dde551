#include "banks/DevolucionVenci.h"

#include "banks/ClsVenci.h"
#include "banks/ModeloVenci.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Transaction.h"

namespace kovra::vencimientos {

std::optional<DevolucionVenci::Fallo> DevolucionVenci::CompruebaFecDev(const db::Date& fecDev) const
{
    if (ZraRCom::EsFechaVacia(fecDev)) return Fallo{"La fecha de devolución debe tener contenido.", 1};
    if (fecDev < VenFec)
        return Fallo{"La fecha de devolución no puede ser anterior a la fecha de cobro: " + FechaCorta(VenFec) + ".", 1};
    return std::nullopt;
}

std::optional<DevolucionVenci::Fallo> DevolucionVenci::CompruebaFecVenci(const db::Date& fecVenci) const
{
    if (ZraRCom::EsFechaVacia(fecVenci)) return Fallo{"La fecha del nuevo vencimiento debe tener contenido.", 2};
    // A row without a latest accrual date has no upper bound to break.
    if (!ZraRCom::EsFechaVacia(VenMax) && VenMax < fecVenci)
        return Fallo{"La fecha del nuevo vencimiento no puede ser mayor a la fecha máxima de devengo: " +
                         FechaCorta(VenMax) + ".",
                     2};
    return std::nullopt;
}

std::optional<DevolucionVenci::Fallo> DevolucionVenci::Devuelve(const db::Date& fecDev, const db::Date& fecVenci) const
{
    if (auto f = CompruebaFecDev(fecDev)) return f;
    if (auto f = CompruebaFecVenci(fecVenci)) return f;
    db::TransactionScope tx;
    ClsDiario d;
    if (!d.GrabaAptDevolucion(fecDev, VenNum, VenPlazo, Ejer, Cob_pag))
        throw ErrorDiario("No se ha podido anotar la devolución del vencimiento");
    ClsVenci v;
    v.DuplicaVencimiento(fecVenci, VenNum, VenPlazo, Ejer, Cob_pag);
    tx.commit();
    return std::nullopt;
}

} // namespace kovra::vencimientos
