// kovra-admin: creates an installation and checks it (see core/common/AdminCommand.h),
// and creates a company through the company record until the company window exists.
#include "app/Registro.h"
#include "companies/CreaBDemp.h"
#include "companies/FichaEmpresa.h"
#include "core/common/AdminCommand.h"
#include "core/common/MMainConfiguracion.h"
#include "core/data/ComunCConexion.h"
#include "core/data/FilasEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

int usoEmpresa()
{
    std::cerr << "uso: kovra-admin empresa --root DIR --codigo N --nombre TEXTO [--nif NIF] [--nivel 8..11] "
                 "[--ejercicio AAAA]\n";
    return 2;
}

// Nobody can pick from a list at a command line: messages go to the console,
// the question about the tax office is answered Yes (the office is set later
// in the company window) and every other question No, so nothing is done that
// the user was asked about.
class Consola : public kovra::os::Interaction {
public:
    int message(const std::string& text, int style, const std::string&) override
    {
        std::cerr << text << "\n";
        if ((style & 7) != 4) return 1;
        return text == "¿Desea continuar sin codigo de Administración?" ? 6 : 7;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&, bool) override
    {
        return std::nullopt;
    }
};

// A company through the company record (its row, its fiscal year, its
// deduction record and its own database with the template masters), with a
// directory entry of the NIF and the name.
int creaEmpresa(const std::vector<std::string>& args)
{
    std::map<std::string, std::string> o{{"--nif", "B00000000"}, {"--nivel", "10"}, {"--ejercicio", "2021"}};
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size() || args[i].rfind("--", 0) != 0) return usoEmpresa();
        o[args[i]] = args[i + 1];
    }
    if (!o.count("--root") || !o.count("--codigo") || !o.count("--nombre")) return usoEmpresa();
    int codigo = 0, nivel = 0, ejercicio = 0;
    try {
        codigo = std::stoi(o["--codigo"]);
        nivel = std::stoi(o["--nivel"]);
        ejercicio = std::stoi(o["--ejercicio"]);
    } catch (const std::exception&) {
        return usoEmpresa();
    }
    if (codigo <= 0 || codigo > 9999 || nivel < 8 || nivel > 11 || ejercicio < 2000 || ejercicio > 2099)
        return usoEmpresa();
    // The company's NIF passes the identity check before anything is written.
    const std::string& nif = o["--nif"];
    if (nif.size() != 9 || !kovra::Mutilidades::CompruebaDigitoCif(nif)) {
        std::cerr << "kovra-admin: el NIF " << nif << " no es válido (nueve caracteres con su letra o dígito de control)\n";
        return 2;
    }

    using namespace kovra;
    os::ScopedInstallation instalacion{os::Installation(std::filesystem::absolute(o["--root"]))};
    Consola consola;
    os::setInteraction(&consola);
    try {
        MMain::CargaPalabraClave();
        const auto configuracion = MMain::LeeFicherosConfiguracion(os::installation().programFolder());
        MMain::AplicaConfiguracion(*configuracion);
        MMain::CreaCadenasConexion();
        EjercicioActual = std::to_string(ejercicio);
        if (const auto fila = ComunC::LeeFilaEmpresa(codigo)) {
            // The same company without its database is what an earlier run
            // that stopped half-way may have left: the database is completed.
            // Another company, or one with its database, is a code already taken.
            CodEmpresa = codigo;
            NivelSubcuenta = static_cast<int>(fila->numero("emp_niv_08"));
            ComunC::ConexionEmpresa(codigo);
            if (fila->texto("emp_cif") != o["--nif"] || db::databaseExists(CadenaConexionEmpresa)) {
                std::cerr << "kovra-admin: ya existe la empresa " << codigo << "; elija otro código\n";
                os::setInteraction(nullptr);
                return 1;
            }
            const bool hecha = CreaBDemp::CreaBaseDatosEmpresa();
            os::setInteraction(nullptr);
            if (!hecha) return 1;
            std::cout << "Empresa " << codigo << " creada\n";
            return 0;
        }
        companies::DireccionSencilla direccion(o["--nif"], o["--nombre"]);
        companies::FichaEmpresa ficha(direccion);
        ficha.NuevaEmpresa(std::to_string(codigo));
        ficha.empresa.pon("emp_niv_08", std::int64_t{nivel});
        if (!ficha.GrabaEmpresa()) {
            os::setInteraction(nullptr);
            return 1;
        }
    } catch (const db::DbError& e) {
        // Of two runs with one code, the second finds the first's row.
        os::setInteraction(nullptr);
        if (e.kind() == db::ErrorKind::UniqueViolation) {
            std::cerr << "kovra-admin: ya existe la empresa " << codigo << "; elija otro código\n";
            return 1;
        }
        std::cerr << "kovra-admin: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kovra-admin: " << e.what() << "\n";
        os::setInteraction(nullptr);
        return 1;
    }
    os::setInteraction(nullptr);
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
