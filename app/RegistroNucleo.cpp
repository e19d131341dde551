#include "app/Registro.h"

#include "companies/Esquema.h"
#include "companies/Procedimientos.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/EsquemaNucleo.h"
#include "core/data/ComunCEsquema.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "journal/ClsDiario.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"

namespace kovra::app {

void registraEsquemaYProcedimientosNucleo()
{
    auto& esquema = db::schemaRegistry();
    // The company databases' registration first: it owns the masters
    // (subaccounts, chart, directory…) that the lower libraries also declare
    // for their own tests, and a table keeps the first declaration it gets.
    companies::registerSchema(esquema);
    core::registerSchema(esquema);
    core::registerNotasSchema(esquema);
    journal::registerSchema(esquema);
    cuentas::registerSchema(esquema);
    core::registerRutinasComunesSchema(esquema);
    // Adds the journal's invoice columns; it extends what the others declared.
    ComunC::registerSchema(esquema);

    auto& procedimientos = db::procedureRegistry();
    companies::registerProcedures(procedimientos);
}

} // namespace kovra::app
