#include "accounts/ImportaEmpresa.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace kovra::subcuentas {

std::string ValidaOrigenImportacion(long origen)
{
    if (origen == CodEmpresa) return "Las empresa Origen no puede ser la actual";
    if (!ModSQL::ExisteBaseDatos(db::companyDatabase(origen), CadenaConexionEmpreKovra))
        return "La Empresa de Origen NO tiene estructura del diaro\n\nImposible Continuar";
    if (ComunKovUfe::DameNivel(std::to_string(origen)) != NivelSubcuenta)
        return "Las empresas tiene distinto Nivel de Subcuentas\n\nImposible continuar";
    return {};
}

void ImportaPlanSubcuentas(long origen, const db::SchemaRegistry& registro)
{
    const std::string fuente = db::connectionFor(CadenaConexionEmpresa, db::companyDatabase(origen));
    const std::string o = db::companyDatabase(origen);
    try {
        db::TransactionScope tx;
        db::Connection c(CadenaConexionEmpresa), f(fuente);
        for (const char* tabla : {"mayor", "Plan", "fpagos"}) {
            const auto t = registro.table(db::kCompanyPrefix, tabla);
            if (!t) throw db::DbError(db::ErrorKind::NoSuchTable, 0, std::string("Tabla no declarada: ") + tabla);
            std::string cols;
            for (const auto& col : t->columns)
                if (c.columnExists(tabla, col.name) && f.columnExists(tabla, col.name))
                    cols += (cols.empty() ? "" : ", ") + col.name;
            c.execute(std::string("DELETE FROM ") + tabla);
            c.execute(std::string("INSERT INTO ") + tabla + " (" + cols + ") SELECT " + cols + " FROM " + o + "." + tabla);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

} // namespace kovra::subcuentas
