#include "banks/cash/window/VentanasCaja.h"

#include "banks/cash/window/FrmCaja.h"
#include "banks/cash/window/FrmLefect.h"
#include "banks/cash/window/FrmLven.h"
#include "core/data/AperturaVentanas.h"
#include "platform/db/Value.h"

#include <QPointer>

namespace kovra::cash {
namespace {

QPointer<FrmCaja> caja;
QPointer<FrmLefect> efectivo;
QPointer<FrmLven> vencimientos;

// The window's single instance: raised when it is open, else made by `crea`.
template <class V, class Crea>
V* unica(QPointer<V>& p, Crea crea)
{
    if (p) {
        p->raise();
        p->activateWindow();
        return p;
    }
    V* v = crea();
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowFlag(Qt::Window);
    p = v;
    v->show();
    return v;
}

} // namespace

void InstalaVentanas()
{
    Ventanas::Registra("FrmCaja", [](Ventanas::Propiedades&) { unica(caja, [] { return new FrmCaja; }); });
    Ventanas::Registra("FrmLefect", [](Ventanas::Propiedades&) { unica(efectivo, [] { return new FrmLefect; }); });
    Ventanas::Registra("FrmLven", [](Ventanas::Propiedades& p) {
        unica(vencimientos, [&p] {
            auto* f = new FrmLven;
            f->Cob_pag = p["Cob_pag"] == "P" ? QStringLiteral("P") : QStringLiteral("C");
            f->Carga(db::Date::parseIso(p["Vencimiento"]).value_or(db::Date::emptyDate()));
            return f;
        });
    });
}

void QuitaVentanas()
{
    for (const char* n : {"FrmCaja", "FrmLefect", "FrmLven"}) Ventanas::Quita(n);
}

} // namespace kovra::cash
