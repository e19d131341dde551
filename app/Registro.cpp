#include "app/Registro.h"

#include "platform/db/Procedures.h"
#include "reports/Etiquetas.h"

namespace kovra::app {

void registraEsquemaYProcedimientos()
{
    registraEsquemaYProcedimientosNucleo();
    reports::registerProcedures(db::procedureRegistry());
}

} // namespace kovra::app
