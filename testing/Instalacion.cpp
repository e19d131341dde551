#include "testing/Instalacion.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"

#include <stdexcept>

namespace kovra::testing {

Instalacion::Instalacion(db::Backend motor, const std::filesystem::path& subcarpeta) : motor_(motor)
{
    db::closeCachedConnections();
    instalacion_ = std::make_unique<os::ScopedInstallation>(
        os::Installation(subcarpeta.empty() ? raiz_.path() : raiz_.path() / subcarpeta));
    if (subcarpeta.empty()) os::makeFolders(kDatos);
    if (motor == db::Backend::Postgres) {
        pg_ = PostgresTestDatabase::create("kovra_prueba_");
        if (!pg_) throw std::logic_error("PostgreSQL sin KOVRA_TEST_PG");
        servidorPg_ = pg_->keywords();
    }
}

Instalacion::~Instalacion()
{
    try {
        db::closeCachedConnections();
    } catch (...) {
    }
    pg_.reset();
    instalacion_.reset();
}

std::string Instalacion::cadena(const std::string& baseDatos) const
{
    if (motor_ == db::Backend::Sqlite) return db::ConnectionString::sqlite(ruta(kDatos).string(), baseDatos).str();
    return db::ConnectionString::postgres(servidorPg_, baseDatos).str();
}

void Instalacion::apuntaBasesCompartidas() const
{
    CarpetaDatos = kDatos;
    CadenaConexionEmpreKovra = cadena(db::kEmpreKovra);
    CadenaConexionVarnel = cadena(db::kVarnel);
    CadenaConexionComun = cadena(db::kComun);
    CadenaConexionModelos = cadena(db::kModelos);
    CadenaConexionEmpresa.clear();
}

void Instalacion::creaBases(const db::SchemaRegistry& registro, std::initializer_list<std::string> bases) const
{
    creaBases(registro, std::vector<std::string>(bases));
}

void Instalacion::creaBases(const db::SchemaRegistry& registro, const std::vector<std::string>& bases) const
{
    for (const auto& b : bases) db::upgradeDatabase(cadena(b), registro);
}

} // namespace kovra::testing
