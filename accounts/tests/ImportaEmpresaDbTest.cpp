// The import of the chart, subaccounts and payment methods of another
// company: the source checks, the exact copy, and a failure that leaves the
// open company's three tables as they were.
#include "accounts/ImportaEmpresa.h"
#include "accounts/tests/Entorno.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using namespace kovra::subcuentas;

namespace {

class ImportaEmpresa : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        cuentas::registerSchema(registro);
        tablas::declaraMaestras(registro);
        origen = db::connectionFor(inst->empresa(), db::companyDatabase(2));
        db::upgradeDatabase(inst->empresa(), registro);
        db::upgradeDatabase(origen, registro);
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 2, 8), ('C', 3, 10), ('C', 4, 8)");
        db::upgradeDatabase(db::connectionFor(inst->empresa(), db::companyDatabase(3)), registro);
        InstalacionCuentas::ejecuta(origen, "INSERT INTO Plan (Plan_cta, Plan_nom, Plan_niv, Plan_per) VALUES ('43000', 'Clientes origen', 5, 'S')");
        InstalacionCuentas::ejecuta(origen, "INSERT INTO mayor (may_cuenta, may_titulo, may_fpago) VALUES ('43000077', 'CLIENTE ORIGEN', 9)");
        InstalacionCuentas::ejecuta(origen, "INSERT INTO fpagos (Fpa_cod, Fpa_des, fpa_tipo) VALUES (9, 'GIRO 90 DIAS', 'A')");
        inst->subcuenta("57200001", "BANCO PROPIO");
        apunte(2021, "57200001");
    }
    db::SchemaRegistry registro;
    std::string origen;
};

TEST_P(ImportaEmpresa, SourceChecks)
{
    EXPECT_EQ(ValidaOrigenImportacion(1), "Las empresa Origen no puede ser la actual");
    EXPECT_EQ(ValidaOrigenImportacion(4), "La Empresa de Origen NO tiene estructura del diaro\n\nImposible Continuar");
    EXPECT_EQ(ValidaOrigenImportacion(3), "Las empresas tiene distinto Nivel de Subcuentas\n\nImposible continuar");
    EXPECT_EQ(ValidaOrigenImportacion(2), "");
}

TEST_P(ImportaEmpresa, TheThreeTablesBecomeTheSourcesAndNothingElse)
{
    ImportaPlanSubcuentas(2, registro);
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "1");
    EXPECT_EQ(columna("may_titulo", "43000077"), "CLIENTE ORIGEN");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan"), "1");
    EXPECT_EQ(empresa("SELECT Plan_nom FROM Plan"), "Clientes origen");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM fpagos"), "1");
    EXPECT_EQ(empresa("SELECT Fpa_des FROM fpagos"), "GIRO 90 DIAS");
    EXPECT_EQ(empresa("SELECT dia_cuent FROM diario"), "57200001");
    EXPECT_EQ(texto(origen, "SELECT COUNT(*) FROM mayor"), "1");
}

TEST_P(ImportaEmpresa, AFailureKeepsTheOpenCompanysTables)
{
    const std::string antes = empresa("SELECT COUNT(*) FROM Plan");
    InstalacionCuentas::ejecuta(origen, "DROP TABLE fpagos");
    EXPECT_THROW(ImportaPlanSubcuentas(2, registro), db::DbError);
    EXPECT_EQ(columna("may_titulo", "57200001"), "BANCO PROPIO");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan"), antes);
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM fpagos"), "2");
}

KOVRA_MOTORES(ImportaEmpresa);

} // namespace
