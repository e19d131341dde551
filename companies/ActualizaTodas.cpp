#include "companies/ActualizaTodas.h"

#include "companies/ActBd.h"
#include "companies/ClsActualiza.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <fstream>
#include <memory>

namespace kovra::companies {

std::vector<std::int32_t> ActualizaRango(std::int32_t desde, std::int32_t hasta)
{
    std::vector<std::int32_t> codigos, fallidas;
    {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT DISTINCT emp_cod FROM EmpKovra WHERE Apli = 'C' AND emp_cod >= ? AND emp_cod <= ? "
                              "ORDER BY emp_cod",
                              0, CadenaConexionEmpreKovra, {std::int64_t{desde}, std::int64_t{hasta}});
        for (; !rs.eof(); rs.moveNext()) codigos.push_back(static_cast<std::int32_t>(rs.integer(0)));
        ModSQL::CierraRecordset(rs);
    }
    // The run works on each company's database in turn; the process keeps no company open after it.
    struct Repone {
        std::string cadena = CadenaConexionEmpresa;
        ~Repone() { CadenaConexionEmpresa = cadena; }
    } repone;
    std::unique_ptr<ClsActualiza> actualiza;
    for (std::int32_t c : codigos) {
        ComunC::ConexionEmpresa(c);
        if (!db::databaseExists(CadenaConexionEmpresa)) {
            fallidas.push_back(c);
            continue;
        }
        if (!actualiza) actualiza = std::make_unique<ClsActualiza>();
        actualiza->Servidor = ServidorSql;
        actualiza->Empresa = std::to_string(c);
        actualiza->setAplicacion(ComunC::kAplicacionActualiza);
        bool segundaVez = true;
        if (!actualiza->RepetirTodasLasActualizaciones(segundaVez)) {
            fallidas.push_back(c);
            ActBd::ActualizaBdEmpresa(c, false);
        }
        if (auto& sii = ComunC::enganches().ActualizaBDSii) sii("");
    }
    return fallidas;
}

std::string TextoErrores(const std::vector<std::int32_t>& fallidas)
{
    const std::string nl = "\r\n";
    std::string t = nl + " Se han producido errores al actualizar las siguientes empresas:" + nl + nl + " " +
                    std::string(83, '-') + nl;
    for (std::int32_t c : fallidas) t += "     " + std::to_string(c) + nl;
    t += nl + "Por favor, entre en éstas y pase el control de actualizaciones";
    return t;
}

std::filesystem::path ActualizaTodas(std::int32_t desde, std::int32_t hasta)
{
    const std::vector<std::int32_t> fallidas = ActualizaRango(desde, hasta);
    if (fallidas.empty()) {
        os::interaction().message("Proceso finalizado", 0, "");
        return {};
    }
    const std::filesystem::path f = os::resolvePath(kFicheroErrAct);
    std::error_code ec;
    std::filesystem::create_directories(f.parent_path(), ec);
    std::ofstream(f, std::ios::trunc | std::ios::binary) << TextoErrores(fallidas);
    return f;
}

std::string ReemplazaComun(const std::filesystem::path& nueva)
{
    const auto t = db::ConnectionString::parse(CadenaConexionComun);
    if (t.backend != db::Backend::Sqlite)
        return "En el servidor la Bd Común se actualiza con las actualizaciones de la instalación, no sustituyendo "
               "ficheros";
    if (!std::filesystem::exists(nueva)) return "No existe la Bd Común nueva: " + nueva.string();
    // The current file, as the installation names it.
    std::string actual;
    try {
        actual = db::toText(db::Connection(CadenaConexionComun).scalar("SELECT file FROM pragma_database_list WHERE name = 'main'"));
    } catch (const std::exception&) {
    }
    if (actual.empty()) return "No existe la Bd Comun. Consulte con su proveedor";
    const std::filesystem::path destino = actual;
    // The new data goes beside the old one first, as a database of its own,
    // and is checked there.
    const std::string nombreNueva = "ComunAct";
    const std::filesystem::path temporal = destino.parent_path() / (nombreNueva + destino.extension().string());
    std::error_code ec;
    std::filesystem::copy_file(nueva, temporal, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return "No se ha podido copiar la Bd Común nueva: " + ec.message();
    bool sana = false;
    try {
        db::Connection c(db::connectionFor(CadenaConexionComun, nombreNueva));
        sana = db::toText(c.scalar("PRAGMA integrity_check")) == "ok" && c.tableExists("CNAE2009");
    } catch (const std::exception&) {
        sana = false;
    }
    db::closeCachedConnections();
    if (!sana) {
        std::filesystem::remove(temporal, ec);
        return "La Bd Común nueva no es una base de datos válida: " + nueva.string();
    }
    // One step: the old data stays until the new is in place.
    std::filesystem::rename(temporal, destino, ec);
    if (ec) {
        std::filesystem::remove(temporal, ec);
        return "No se ha podido sustituir la Bd Común: " + ec.message();
    }
    return {};
}

} // namespace kovra::companies
