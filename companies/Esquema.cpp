#include "companies/Esquema.h"

#include "companies/Semillas.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kovra::companies {
namespace {

// A seed migration: fills the tables while they are empty.
void siembra(db::SchemaRegistry& r, const char* base, const char* id, const char* descripcion,
             std::function<void(db::Connection&)> carga)
{
    for (const db::Migration* m : r.migrations(base))
        if (m->id == id) return;
    r.addMigration(base, db::Migration{id, descripcion, {db::op::Run{std::move(carga)}}});
}

// The table as the registry declares it; a seed for a table nobody declared
// is a fault of the program.
db::TableDef declarada(const db::SchemaRegistry& r, const char* base, const char* tabla)
{
    auto t = r.table(base, tabla);
    if (!t) throw std::logic_error(std::string("tabla no declarada: ") + base + "." + tabla);
    return *t;
}

} // namespace

void registerSchema(db::SchemaRegistry& r)
{
    using namespace db;

    tablas::declaraMaestras(r);

    // The seeds fill the tables as the registry leaves them when they run,
    // whichever registration declared them.
    auto carga = [&r](const char* base, const char* tabla, const char* fichero) {
        return [&r, base, tabla, fichero](Connection& c) { semillas::cargaSiVacia(c, declarada(r, base, tabla), fichero); };
    };
    siembra(r, kEmpreKovra, "008.101 plan tipo", "Planes de cuentas tipo", [&r](Connection& c) {
        semillas::cargaPlanSiVacio(c, declarada(r, kEmpreKovra, "Plan"), semillas::PlanContable::General);
        semillas::cargaPlanSiVacio(c, declarada(r, kEmpreKovra, "PlanSinAnimoLucro"),
                                   semillas::PlanContable::SinAnimoLucro);
    });
    siembra(r, kEmpreKovra, "008.102 subcuentas tipo", "Subcuentas tipo", carga(kEmpreKovra, "mayor", "subcuentas.tsv"));
    siembra(r, kEmpreKovra, "012.101 conceptos tipo", "Conceptos tipo", carga(kEmpreKovra, "concecta", "conceptos.tsv"));
    siembra(r, kEmpreKovra, "013.101 formas de pago tipo", "Formas de pago tipo",
            carga(kEmpreKovra, "fpagos", "formaspago.tsv"));
    siembra(r, kEmpreKovra, "028.101 predefinidos tipo", "Asientos predefinidos tipo", [&r](Connection& c) {
        semillas::cargaSiVacia(c, declarada(r, kEmpreKovra, "predefin"), "predefinidos.tsv");
        semillas::cargaSiVacia(c, declarada(r, kEmpreKovra, "prednuevo"), "prednuevo.tsv");
    });
    siembra(r, kComun, "009.101 provincias", "Provincias", carga(kComun, "Provincias", "provincias.tsv"));
    siembra(r, kComun, "009.102 paises", "Países", carga(kComun, "Pais", "paises.tsv"));
    siembra(r, kVarnel, "009.103 municipios", "Municipios", carga(kVarnel, "municipios", "municipios.tsv"));
    siembra(r, kComun, "007.101 cnae2009", "Códigos de actividad CNAE 2009", carga(kComun, "CNAE2009", "cnae2009.tsv"));
}

} // namespace kovra::companies
