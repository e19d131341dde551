#include "companies/window/InstalacionVentanas.h"

#include "companies/ClsActualiza.h"
#include "companies/window/FElegirEmpresa.h"
#include "companies/window/FrmCopiaEmp.h"
#include "companies/window/FrmEmpresas.h"
#include "companies/window/VentanasHerramientas.h"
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
    InstalaElegirEmpresa();
    InstalaFrmEmpresas();
    InstalaVentanasHerramientas();
    InstalaCopiaYActualizacion();
}

} // namespace kovra::companies
