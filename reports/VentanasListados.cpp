#include "reports/VentanasListados.h"

#include "core/data/AperturaVentanas.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "reports/FrmLGenInf.h"
#include "reports/FrmLgenEmp.h"
#include "reports/FrmLplan.h"

#include <QPointer>

namespace kovra::reports {
namespace {

// One window of each kind at a time.
template <class W>
void abre()
{
    static QPointer<W> abierta;
    if (abierta) {
        QWidget* marco = dialogs::frameOf(abierta);
        marco->raise();
        marco->activateWindow();
        return;
    }
    auto* w = new W(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    abierta = w;
    MuestraListado(w);
}

} // namespace

void MuestraListado(QWidget* ventana)
{
    if (Frmini1* principal = Frmini1::instancia())
        principal->AnadeHija(ventana);
    ComunKovUfe::CentrarFormulario(ventana, true);
    ComunKovUfe::HabilitaFormularioAnterior(false, ventana);
    if (!ventana->isVisible()) ventana->show();
}

void InstalaVentanasListados()
{
    Ventanas::Registra("FrmLGenInf", [](Ventanas::Propiedades&) { abre<FrmLGenInf>(); });
    Ventanas::Registra("FrmLplan", [](Ventanas::Propiedades&) { abre<FrmLplan>(); });
    FrmLgenEmp::Registra();
}

void QuitaVentanasListados()
{
    Ventanas::Quita("FrmLGenInf");
    Ventanas::Quita("FrmLplan");
    FrmLgenEmp::Quita();
}

} // namespace kovra::reports
