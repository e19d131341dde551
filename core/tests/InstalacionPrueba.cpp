#include "core/tests/InstalacionPrueba.h"
#include "testing/EstadoPruebas.h"
#include "platform/os/ProcessState.h"

#include "core/common/EsquemaNucleo.h"
#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra::prueba {

// The process state (but what its own objects put back), put back when the installation goes.
struct InstalacionPrueba::Guardado {
    ::kovra::testing::EstadoGuardado estado;
};

InstalacionPrueba::InstalacionPrueba(db::Backend motor) : motor_(motor), guardado_(std::make_unique<Guardado>())
{
    instalacion_ = std::make_unique<os::ScopedInstallation>(os::Installation(raiz_.path()));
    os::makeFolders("C:\\zudivir\\DAVAV");
    os::makeFolders("C:\\zudivir\\datos");
    MMain::ConfiguracionBd bd;
    bd.motor = motor;
    if (motor == db::Backend::Postgres) {
        pg_ = testing::PostgresTestDatabase::create("kovra_nucleo_");
        if (!pg_) throw std::logic_error("PostgreSQL sin KOVRA_TEST_PG");
        bd.servidor = pg_->keywords();
    }
    bd.ficheroClaveSql = "C:\\zudivir\\ClaveSql.pwd";
    MMain::Configuracion c;
    c.carpetaPrograma = "C:\\zudivir\\DAVAV";
    c.carpetaBase = "C:\\zudivir";
    c.carpetaDatos = "C:\\zudivir\\datos";
    c.carpetaImpresos = "C:\\zudivir";
    c.servidorSql = "S1";
    c.autenticacionSql = "N";
    c.bd = bd;
    MMain::AplicaConfiguracion(c);
    MMain::CreaCadenasConexion();
    CodUsuario = "001";
    NomUsuario = "Administrador";
}

InstalacionPrueba::~InstalacionPrueba()
{
    try {
        db::closeCachedConnections();
    } catch (...) {
    }
    pg_.reset();
    guardado_.reset();
    instalacion_.reset();
}

void InstalacionPrueba::creaBases()
{
    db::SchemaRegistry registro;
    core::registerSchema(registro);
    for (const char* b : {db::kVarnel, db::kComun, db::kEmpreKovra, db::kModelos})
        db::upgradeDatabase(MMain::CadenaConexionBd(b), registro);
}

} // namespace kovra::prueba
