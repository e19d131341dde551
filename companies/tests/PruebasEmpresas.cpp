#include "PruebasEmpresas.h"
#include "testing/EstadoPruebas.h"
#include "platform/os/ProcessState.h"

#include "companies/BasesCompartidas.h"
#include "companies/ClsActualiza.h"
#include "companies/Esquema.h"
#include "companies/Procedimientos.h"
#include "core/data/Globales.h"
#include "platform/db/Procedures.h"

namespace kovra::pruebas {

// The process state (but what its own objects put back), put back when the test ends.
struct PruebaEmpresas::Guardado {
    ::kovra::testing::EstadoGuardado estado;
};

void PruebaEmpresas::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    guardado_ = std::make_shared<Guardado>();
    CadenaConexionEmpreKovra = cs(db::kEmpreKovra);
    CadenaConexionComun = cs(db::kComun);
    CadenaConexionVarnel = cs(db::kVarnel);
    CadenaConexionModelos = cs(db::kModelos);
    CarpetaDatos = "C:\\zudivir\\datos";
    CarpetaPrograma = "C:\\zudivir\\DAVAV";
    EjercicioActual = "2021";
    companies::registerSchema(db::schemaRegistry());
    companies::registerProcedures(db::procedureRegistry());
    os::setInteraction(&usuario);
    ModSQL::setErrorReporter(&errores);
    ClsActualiza::setFinInmediato([this] { ++finales; });
}

void PruebaEmpresas::TearDown()
{
    ClsActualiza::setFinInmediato(nullptr);
    ModSQL::setErrorReporter(nullptr);
    os::setInteraction(nullptr);
    guardado_.reset();
    DbTest::TearDown();
}

void PruebaEmpresas::preparaInstalacion() { companies::CreaBasesCompartidas(CadenaConexionEmpreKovra); }

void PruebaEmpresas::altaEmpresa(int codigo, int nivel, const std::string& modelo)
{
    empreKovra().execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir, emp_niv_08, emp_tipbal) "
                         "VALUES ('C', ?, ?, 0, ?, ?)",
                         {std::int64_t{codigo}, "B" + std::to_string(10000000 + codigo), std::int64_t{nivel}, modelo});
    CodEmpresa = codigo;
    NomEmpresa = "EMPRESA " + std::to_string(codigo);
    NivelSubcuenta = nivel;
    CadenaConexionEmpresa = cs(db::companyDatabase(codigo));
}

std::vector<std::string> PruebaEmpresas::columna(db::Connection c, const std::string& sql, const db::Params& p)
{
    std::vector<std::string> r;
    for (auto rs = c.query(sql, p); !rs.eof(); rs.moveNext()) r.push_back(rs.text(0));
    return r;
}

} // namespace kovra::pruebas
