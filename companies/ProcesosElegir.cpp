#include "companies/ProcesosElegir.h"

#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"


namespace kovra::companies {
namespace {

std::filesystem::path& ajustesPuestos()
{
    static std::filesystem::path f;
    return f;
}

std::string dosCifras() { return EjercicioActual.size() >= 2 ? EjercicioActual.substr(EjercicioActual.size() - 2) : ""; }

} // namespace

bool TieneAccesoModelos()
{
    if (CodUsuario == "001") return true;
    if (!ModSQL::ExisteCampo("usuarios", "accmodelos", CadenaConexionVarnel)) return true;
    return !ModSQL::ExistenDatos("SELECT usu FROM usuarios WHERE usu = ? AND accmodelos <> 0", CadenaConexionVarnel,
                                 {db::Value{CodUsuario}});
}

std::filesystem::path ProgramaImpresos()
{
    return os::resolvePath(os::joinPath(CarpetaImpresos, "impre" + dosCifras() + "sql.exe"));
}

std::filesystem::path FicheroAjustesImpre()
{
    if (!ajustesPuestos().empty()) return ajustesPuestos();
    return os::userSettingsFolder() / "impre.ini";
}

void setFicheroAjustesImpre(std::filesystem::path fichero) { ajustesPuestos() = std::move(fichero); }

bool AbreImpresos()
{
    const std::filesystem::path programa = ProgramaImpresos();
    if (!std::filesystem::exists(programa)) {
        os::interaction().message("No existe el Programa de Impresos del año: " + EjercicioActual +
                                      "\n\nConsulte con su proveedor " + TelColaborador,
                                  64, "");
        return false;
    }
    const std::string f = kFicheroImpre;
    if (!std::filesystem::exists(os::resolvePath(os::joinPath(CarpetaImpresos, "impre.ini")))) {
        std::string rutainter;
        try {
            rutainter = os::readIni(FicheroAjustesImpre(), "imp", "Rutainter");
        } catch (const std::exception&) {
        }
        FicIni::GrabarIni("Confi", "NomServidor", ServidorSql, f);
        FicIni::GrabarIni("Confi", "AutenSql", AutenticacionSql == "S" ? "S" : "N", f);
        FicIni::GrabarIni("Confi", "Rutadat", os::joinPath(CarpetaImpresos, "datos"), f);
        FicIni::GrabarIni("Confi", "Rutapdf", os::joinPath(CarpetaImpresos, "Modelos"), f);
        FicIni::GrabarIni("Confi", "Efectivo", "N", f);
        FicIni::GrabarIni("Confi", "Rutainter", rutainter.empty() ? "C:\\AEAT" : rutainter, f);
    }
    FicIni::GrabarIni("Confi", "Apli", "C", f);
    FicIni::GrabarIni("Confi", "CodUsu", CodUsuario, f);
    FicIni::GrabarIni("Confi", "NomUsu", NomUsuario, f);
    os::progress().report(true, "Abriendo programa Impresos", false);
    os::Command c;
    c.program = programa;
    os::startDetached(c);
    os::progress().report(false, {}, true);
    return true;
}

void CreaRecargoIva()
{
    if (os::interaction().message("Esta opción Crea el % de recargo en las cuentas de Iva repercutido\n\n"
                                  "¿ Desea Continuar con el Proceso ?",
                                  4 + 32, "") != 6)
        return;
    std::vector<std::int64_t> codigos;
    {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, "SELECT emp_cod FROM EmpKovra WHERE Apli = 'C' ORDER BY emp_cod", 0,
                              CadenaConexionEmpreKovra);
        for (; !rs.eof(); rs.moveNext()) codigos.push_back(rs.integer(0));
        ModSQL::CierraRecordset(rs);
    }
    os::progress().report(true, "Gestionando empresas", false);
    const std::string sql = "UPDATE mayor SET may_trec = CASE may_tiva WHEN 21 THEN 5.2 WHEN 18 THEN 4 WHEN 16 THEN 4 "
                            "WHEN 10 THEN 1.4 WHEN 8 THEN 1 WHEN 7 THEN 1 WHEN 4 THEN 0.5 ELSE NULL END "
                            "WHERE may_cuenta LIKE '477%' AND may_tiva <> 0";
    for (std::int64_t codigo : codigos) {
        os::progress().report(true, "Gestionando empresa " + std::to_string(codigo), true);
        const std::string base = db::companyDatabase(codigo);
        if (!ModSQL::ExisteBaseDatos(base, CadenaConexionEmpreKovra)) continue;
        const std::string cadena = db::connectionFor(CadenaConexionEmpreKovra, base);
        try {
            ModSQL::EjecutaSql(sql, cadena, true);
        } catch (const db::DbError&) {
            break; // shown by EjecutaSql; the process stops there
        }
    }
    os::progress().report(false, {}, true);
    os::interaction().message("Proceso de Actualización terminado", 64, "");
}

} // namespace kovra::companies
