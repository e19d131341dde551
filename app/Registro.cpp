#include "app/Registro.h"

#include "banks/cash/Listados.h"
#include "platform/db/Procedures.h"
#include "reports/Etiquetas.h"

namespace kovra::app {

void registraEsquemaYProcedimientos()
{
    registraEsquemaYProcedimientosNucleo();
    reports::registerProcedures(db::procedureRegistry());
    cash::registerProcedures(db::procedureRegistry());
}

} // namespace kovra::app
