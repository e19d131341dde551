#include "companies/BasesCompartidas.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

namespace kovra::companies {

const std::vector<std::string>& BasesCompartidas()
{
    static const std::vector<std::string> bases = {db::kVarnel, db::kComun, db::kEmpreKovra, db::kModelos};
    return bases;
}

std::vector<BaseActualizada> CreaBasesCompartidas(std::string_view cadenaConexion, const db::SchemaRegistry& registro)
{
    std::vector<BaseActualizada> r;
    for (const auto& base : BasesCompartidas()) {
        auto hecho = db::upgradeDatabase(db::connectionFor(cadenaConexion, base), registro);
        r.push_back({base, std::move(hecho.applied)});
    }
    return r;
}

} // namespace kovra::companies
