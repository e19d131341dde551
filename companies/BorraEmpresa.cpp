#include "companies/BorraEmpresa.h"

#include "companies/ClaveCorreo.h"
#include "companies/FichaEmpresa.h"
#include "companies/UsoEmpresa.h"
#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModComKovUfeRenEntrada.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <vector>

namespace kovra::companies {
namespace {

struct Borrado {
    const char* tabla;
    const char* condicion; // on the code (bound once or twice)
    const char* columnaPrueba; // the column whose table must exist; nullptr: the table is always there
};

// Rows of the companies database, in the order they go.
const std::vector<Borrado>& borradosEmpresas()
{
    static const std::vector<Borrado> b = {
        {"PartComu", "Apli = 'C' AND emp = ?", "emp"},
        {"comuneros", "Apli = 'C' AND com_emp = ?", "com_emp"},
        {"EjerKovra", "emp = ?", "emp"},
        {"EmpKovra", "Apli = 'C' AND emp_cod = ?", "emp_cod"},
        {"EmpArt80", "Cod = ? AND Apli = 'C'", "Cod"},
        {"Prorrata", "emp = ?", "emp"},
        {"Actualiza", "emp = ? AND apli = 'C'", "emp"},
        {"MascarasKovra2010", "emp = ?", "Emp"},
        {"MascarasKovra2015", "emp = ?", "Emp"},
        {"MascarasKovra2016", "emp = ?", "Emp"},
        {"MascarasKovra2019", "emp = ?", "Emp"},
        {"MascarasInmob", "emp = ?", "Emp"},
        {"MascarasInmobiliario", "emp = ? AND apli = 'C'", "Emp"},
        {"MascLibrosRenta", "emp = ? AND apli = 'C'", "Emp"},
        {"TrasInmRenta", "emp = ? AND apli = 'C'", "Emp"},
        {"Configuracion", "Apli = 'C' AND emp = ?", "emp"},
    };
    return b;
}

// Rows of the shared database: notes, notices (Ope holds the code as text), permissions.
const std::vector<Borrado>& borradosVarnel()
{
    static const std::vector<Borrado> b = {
        {"Notas", "Apli = 'C' AND emp = ?", "emp"},
        {"Avisos", "Apli = 'C' AND Ope = ?", "Ope"},
        {"Permisos", "Apli = 'C' AND emp = ?", "emp"},
    };
    return b;
}

// One database's rows in one transaction; False (reported) when a statement fails.
bool borraEn(const std::string& cadena, const std::vector<Borrado>& borrados, std::int32_t codigo)
{
    std::vector<const Borrado*> presentes;
    for (const Borrado& b : borrados)
        if (ModSQL::ExisteTabla(b.tabla, b.columnaPrueba, cadena)) presentes.push_back(&b);
    std::string instruccion;
    try {
        db::TransactionScope tx;
        db::Connection c(cadena);
        for (const Borrado* b : presentes) {
            instruccion = std::string("DELETE FROM ") + b->tabla + " WHERE " + b->condicion;
            const db::Value v = std::string(b->tabla) == "Avisos" || std::string(b->tabla) == "Notas"
                                    ? db::Value{std::to_string(codigo)}
                                    : db::Value{std::int64_t{codigo}};
            c.execute(instruccion, {v});
        }
        tx.commit();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), instruccion);
        return false;
    }
    return true;
}

} // namespace

std::string PreguntaBorrado(std::int32_t codigo)
{
    return "Se BORRARÁN LOS DATOS de la EMPRESA " + std::to_string(codigo) +
           " Y TODOS SUS EJERCICIOS DESDE 2009. \n\n ¿ Está seguro de eliminar la empresa actual ?";
}

void RestableceClavesGastos(std::int32_t codigo)
{
    const std::string seccion = "Emp" + std::to_string(codigo);
    const std::pair<const char*, const char*> claves[] = {{"GasOpe", "S"}, {"GasBas", "N"}, {"FecEO", "N"},
                                                          {"GasCuo", "N"}, {"GasSup", "N"}, {"GasM347", "S"},
                                                          {"GasCtaG", ""},  {"GasVenci", "S"}};
    for (const auto& [clave, valor] : claves)
        FicIni::GrabarIni(seccion, clave, valor, ModComKovUfeRen::kFicheroOpciones);
}

ResultadoBorrado BorraEmpresa(std::int32_t codigo, const PreguntasBorrado& preguntas)
{
    if (os::interaction().message(PreguntaBorrado(codigo), 4 + 32, "") != 6) return ResultadoBorrado::NoConfirmado;
    if (!preguntas.pideClave || !preguntas.pideClave()) return ResultadoBorrado::SinClave;

    const auto marca = UsoEmpresa::Exclusiva(codigo);
    if (!marca) {
        os::interaction().message(kEmpresaEnUso, 64, "");
        return ResultadoBorrado::EnUso;
    }
    try {
        MMain::AnotaAcceso(std::to_string(codigo), "Empresas", "", "BOR");
    } catch (const std::exception&) {
        // The access log is a record, not a guard: a missing log does not stop the deletion.
    }

    if (!borraEn(CadenaConexionEmpreKovra, borradosEmpresas(), codigo)) return ResultadoBorrado::Error;
    if (!borraEn(CadenaConexionVarnel, borradosVarnel(), codigo)) return ResultadoBorrado::Error;
    try {
        db::TransactionScope tx;
        BorraModelosEmpresa(codigo);
        if (db::TransactionScope::doomed()) return ResultadoBorrado::Error;
        tx.commit();
    } catch (const db::DbError&) {
        return ResultadoBorrado::Error; // shown by the statement that failed
    }
    RestableceClavesGastos(codigo);
    BorraClaveCorreo(codigo);

    const std::string base = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(codigo));
    if (db::databaseExists(base)) {
        try {
            db::dropDatabase(base);
        } catch (const db::DbError& e) {
            ModSQL::ReportaError(e.number(), e.message(), "DROP DATABASE " + db::companyDatabase(codigo));
            return ResultadoBorrado::Error;
        }
    }
    return ResultadoBorrado::Borrada;
}

} // namespace kovra::companies
