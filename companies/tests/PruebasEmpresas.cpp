#include "PruebasEmpresas.h"

#include "companies/BasesCompartidas.h"
#include "companies/ClsActualiza.h"
#include "companies/Esquema.h"
#include "companies/Procedimientos.h"
#include "core/data/Globales.h"
#include "platform/db/Procedures.h"

namespace kovra::pruebas {

void PruebaEmpresas::SetUp()
{
    PruebaMotores::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    inst_ = std::make_unique<::kovra::testing::Instalacion>(GetParam());
    inst_->apuntaBasesCompartidas();
    CarpetaPrograma = ::kovra::testing::Instalacion::kPrograma;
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
    inst_.reset();
}

std::string PruebaEmpresas::created(const std::string& baseDatos) const
{
    db::createDatabase(cs(baseDatos));
    return cs(baseDatos);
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
