#include "platform/db/Procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlScan.h"

#include <mutex>

namespace kovra::db {
namespace {

std::string key(std::string_view name)
{
    std::string k = detail::asciiUpper(name);
    while (!k.empty() && k.back() == ' ') k.pop_back();
    while (!k.empty() && k.front() == ' ') k.erase(k.begin());
    return k;
}

std::mutex& functionsMutex()
{
    static std::mutex m;
    return m;
}

std::vector<ScalarFunction>& functions()
{
    static std::vector<ScalarFunction> f;
    return f;
}

} // namespace

void ProcedureRegistry::add(std::string_view name, ProcedureFn fn)
{
    if (key(name).empty() || !fn)
        throw DbError(ErrorKind::Usage, errnum::kUsage, "Procedimiento sin nombre o sin código");
    procs_[key(name)] = {std::string(name), std::move(fn)};
}

bool ProcedureRegistry::exists(std::string_view name) const { return procs_.count(key(name)) != 0; }

RowSet ProcedureRegistry::call(std::string_view name, Connection& connection, const Params& params) const
{
    auto it = procs_.find(key(name));
    if (it == procs_.end())
        throw DbError(ErrorKind::Other, errnum::kNoSuchProcedure, "No existe el procedimiento " + std::string(name));
    return it->second.second(connection, params);
}

std::vector<std::string> ProcedureRegistry::names() const
{
    std::vector<std::string> r;
    for (const auto& [k, v] : procs_) r.push_back(v.first);
    return r;
}

void ProcedureRegistry::clear() { procs_.clear(); }

ProcedureRegistry& procedureRegistry()
{
    static ProcedureRegistry registry;
    return registry;
}

bool installProcedure(std::string_view name) { return procedureRegistry().exists(name); }
bool procedureExists(std::string_view name) { return procedureRegistry().exists(name); }

void registerScalarFunction(ScalarFunction fn)
{
    if (!isValidDatabaseName(fn.name) || fn.argCount < 0)
        throw DbError(ErrorKind::Usage, errnum::kUsage, "Función escalar con nombre no válido: '" + fn.name + "'");
    fn.name = detail::asciiLower(fn.name);
    std::lock_guard lock(functionsMutex());
    for (auto& f : functions())
        if (f.name == fn.name && f.argCount == fn.argCount) {
            f = std::move(fn);
            return;
        }
    functions().push_back(std::move(fn));
}

std::vector<ScalarFunction> scalarFunctions()
{
    std::lock_guard lock(functionsMutex());
    return functions();
}

} // namespace kovra::db
