#include "companies/Procedimientos.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

namespace kovra::companies {

void registerProcedures(db::ProcedureRegistry& registro)
{
    registro.add("SPTablasEmpresa", [](db::Connection& c, const db::Params&) {
        db::upgradeDatabase(c.target().str());
        return db::RowSet();
    });
    registro.add("SPActDatTipo", [](db::Connection& c, const db::Params&) {
        db::upgradeDatabase(db::connectionFor(c.target().str(), db::kEmpreKovra));
        return db::RowSet();
    });
    registro.add("spActCuenIva", [](db::Connection& c, const db::Params& p) {
        if (p.size() != 1 || !std::holds_alternative<std::int64_t>(p[0]))
            throw db::DbError(db::ErrorKind::Usage, db::errnum::kUsage, "spActCuenIva necesita la longitud de las subcuentas");
        const db::Params nivel = {p[0]};
        for (const char* columna : {"may_tiva", "may_trec"})
            c.execute(std::string("UPDATE mayor SET ") + columna + " = 0 WHERE " + columna +
                          " IS NULL AND (may_cuenta LIKE '472%' OR may_cuenta LIKE '477%') AND len(may_cuenta) = ?",
                      nivel);
        return db::RowSet();
    });
}

} // namespace kovra::companies
