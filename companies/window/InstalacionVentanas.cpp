#include "companies/window/InstalacionVentanas.h"

#include "companies/ClsActualiza.h"
#include "core/windows/FrmErrorPortal.h"
#include "platform/ui/ModalRunner.h"

namespace kovra::companies {

void InstalaVentanas()
{
    ClsActualiza::setAvisoGestorAntiguo([](const std::string& rutaAplicacion) {
        FrmErrorPortal ventana;
        ventana.RutaAplicacion = rutaAplicacion;
        ui::ModalRunner::exec(ventana);
    });
}

} // namespace kovra::companies
