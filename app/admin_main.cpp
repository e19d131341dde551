// kovra-admin: creates an installation and checks it (see core/common/AdminCommand.h),
// and creates a bare company to work on until the company window exists.
#include "app/Registro.h"
#include "companies/CreaBDemp.h"
#include "core/common/AdminCommand.h"
#include "core/common/MMainConfiguracion.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "core/data/ModSQL.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/os/Paths.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

int usoEmpresa()
{
    std::cerr << "uso: kovra-admin empresa --root DIR --codigo N --nombre TEXTO [--nif NIF] [--nivel 8..11]\n";
    return 2;
}

// A company row with its directory entry and its own database with the
// template masters: the least the chooser needs to open it.
int creaEmpresa(const std::vector<std::string>& args)
{
    std::map<std::string, std::string> o{{"--nif", "B00000000"}, {"--nivel", "10"}};
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size() || args[i].rfind("--", 0) != 0) return usoEmpresa();
        o[args[i]] = args[i + 1];
    }
    if (!o.count("--root") || !o.count("--codigo") || !o.count("--nombre")) return usoEmpresa();
    int codigo = 0, nivel = 0;
    try {
        codigo = std::stoi(o["--codigo"]);
        nivel = std::stoi(o["--nivel"]);
    } catch (const std::exception&) {
        return usoEmpresa();
    }
    if (codigo <= 0 || codigo > 99999 || nivel < 8 || nivel > 11) return usoEmpresa();
    // The company's NIF passes the identity check before anything is written.
    const std::string& nif = o["--nif"];
    if (nif.size() != 9 || !kovra::Mutilidades::CompruebaDigitoCif(nif)) {
        std::cerr << "kovra-admin: el NIF " << nif << " no es válido (nueve caracteres con su letra o dígito de control)\n";
        return 2;
    }

    // No progress window and no questions: a command-line tool keeps the
    // silent progress and the refusing questions of the plain layer.
    using namespace kovra;
    os::ScopedInstallation instalacion{os::Installation(std::filesystem::absolute(o["--root"]))};
    try {
        MMain::CargaPalabraClave();
        const auto configuracion = MMain::LeeFicherosConfiguracion(os::installation().programFolder());
        MMain::AplicaConfiguracion(*configuracion);
        MMain::CreaCadenasConexion();
        // The look-up and the insert under the table's write lock: of two
        // runs with one code, the second finds the first's row.
        bool existe = false, otraEmpresa = false;
        {
            db::TransactionScope operacion;
            ComunC::interno::BloqueaTabla(CadenaConexionEmpreKovra, "EmpKovra");
            existe = ModSQL::ExistenDatos("SELECT emp_cod FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ?",
                                          CadenaConexionEmpreKovra, {std::int64_t{codigo}});
            otraEmpresa = existe && !ModSQL::ExistenDatos(
                                        "SELECT emp_cod FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ? AND emp_cif = ?",
                                        CadenaConexionEmpreKovra, {std::int64_t{codigo}, o["--nif"]});
            if (!existe && !ModSQL::ExistenDatos("SELECT dir_nif FROM DirKov WHERE dir_nif = ? AND dir_NDir = 1",
                                      CadenaConexionEmpreKovra, {o["--nif"]}))
                ModSQL::EjecutaSql("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES (?, 1, ?, 'S')",
                                   CadenaConexionEmpreKovra, true, {o["--nif"], o["--nombre"]});
            if (!existe)
                ModSQL::EjecutaSql(
                    "INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir, emp_niv_08) VALUES ('C', ?, ?, 1, ?)",
                    CadenaConexionEmpreKovra, true, {std::int64_t{codigo}, o["--nif"], std::int64_t{nivel}});
            operacion.commit();
        }
        CodEmpresa = codigo;
        NivelSubcuenta = nivel;
        ComunC::ConexionEmpresa(codigo);
        // The same company without its database is what a run that stopped
        // half-way leaves: the database is completed. Another company, or one
        // with its database, is a code already taken.
        if (existe && (otraEmpresa || db::databaseExists(CadenaConexionEmpresa))) {
            std::cerr << "kovra-admin: ya existe la empresa " << codigo << "; elija otro código\n";
            return 1;
        }
        if (!CreaBDemp::CreaBaseDatosEmpresa()) return 1;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::UniqueViolation) {
            std::cerr << "kovra-admin: ya existe la empresa " << codigo << "; elija otro código\n";
            return 1;
        }
        std::cerr << "kovra-admin: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kovra-admin: " << e.what() << "\n";
        return 1;
    }
    std::cout << "Empresa " << codigo << " creada\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Every library that declares tables of the shared databases registers
    // them here, so a new installation holds the whole schema.
    kovra::app::registraEsquemaYProcedimientosNucleo();
    auto& registry = kovra::db::schemaRegistry();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments[0] == "empresa") return creaEmpresa(arguments);

    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return kovra::admin::run(arguments, std::cout, std::cerr, registry, ec ? std::filesystem::path() : self.parent_path());
}
