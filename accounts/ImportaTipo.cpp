#include "accounts/ImportaTipo.h"

#include "companies/CreaBDemp.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"

namespace kovra::subcuentas {

ClsImportaTipo::ClsImportaTipo() : bloqueado_(ModSQL::ExistenDatos("SELECT dia_cuent FROM diario", CadenaConexionEmpresa)) {}

bool ClsImportaTipo::Importar()
{
    if (bloqueado_) Plan = Subcuentas = false;
    if (!(Conceptos || Plan || Subcuentas || Predefinidos || PredefinidosCeldas || Fijos)) {
        os::interaction().message("Debe Seleccionar algún fichero a importar", 64, "");
        return false;
    }
    if (os::interaction().message("Al Importar se Borrarán los datos actuales\n\n¿Desea Continuar?", 36, "") != 6) return false;
    CreaBDemp::CargaDatosTipo(Conceptos, false, Plan, Subcuentas, Predefinidos, Fijos, PredefinidosCeldas);
    os::interaction().message("Proceso de Importación Terminado", 64, "");
    return true;
}

} // namespace kovra::subcuentas
