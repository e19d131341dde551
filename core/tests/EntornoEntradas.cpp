#include "core/tests/EntornoEntradas.h"

#include "core/common/MMainConfiguracion.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Schema.h"
#include "testing/TestSupport.h"

namespace kovra::prueba {

EntornoEntradas::EntornoEntradas(db::Backend motor) : instalacion_(motor)
{
    instalacion_.creaBases();
    db::SchemaRegistry registro;
    core::registerRutinasComunesSchema(registro);
    cuentas::registerSchema(registro);
    journal::registerSchema(registro);
    tablas::declara(registro, tablas::Tabla::EmpKovra);
    CodEmpresa = 7;
    NifEmpresa = "B00000007";
    EjercicioActual = "2021";
    NivelSubcuenta = 8;
    ComplementarConcepto = false;
    NombreCuentaTodasLineas = false;
    CarpetaGesDoc = "C:\\zudivir\\gesdoc";
    CadenaConexionEmpresa = db::connectionFor(CadenaConexionEmpreKovra, "DaVav7");
    for (const std::string& c : {CadenaConexionEmpreKovra, MMain::CadenaConexionBd(db::kModelos), CadenaConexionEmpresa})
        db::upgradeDatabase(c, registro);
}

EntornoEntradas::~EntornoEntradas() = default;

db::Connection EntornoEntradas::empre() const { return db::Connection(CadenaConexionEmpreKovra); }
db::Connection EntornoEntradas::empresa() const { return db::Connection(CadenaConexionEmpresa); }
db::Connection EntornoEntradas::modelos() const { return db::Connection(MMain::CadenaConexionBd(db::kModelos)); }

void PruebaEntradas::SetUp()
{
    ::kovra::testing::PruebaMotores::SetUp();
    if (IsSkipped()) return;
    entorno = std::make_unique<EntornoEntradas>(GetParam());
}

} // namespace kovra::prueba
