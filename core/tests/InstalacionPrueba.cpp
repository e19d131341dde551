#include "core/tests/InstalacionPrueba.h"

#include "core/common/EsquemaNucleo.h"
#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kovra::prueba {

InstalacionPrueba::InstalacionPrueba(db::Backend motor) : base_(motor)
{
    os::makeFolders(testing::Instalacion::kPrograma);
    MMain::ConfiguracionBd bd;
    bd.motor = motor;
    bd.servidor = base_.servidorPg();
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

InstalacionPrueba::~InstalacionPrueba() = default;

void InstalacionPrueba::creaBases()
{
    db::SchemaRegistry registro;
    core::registerSchema(registro);
    for (const char* b : {db::kVarnel, db::kComun, db::kEmpreKovra, db::kModelos})
        db::upgradeDatabase(MMain::CadenaConexionBd(b), registro);
}

} // namespace kovra::prueba
