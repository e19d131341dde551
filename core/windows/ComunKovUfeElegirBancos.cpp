#include "core/windows/ComunKovUfeElegirBancos.h"

#include "core/windows/ComunKovUfeElegir.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/CamposElegir.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "platform/os/Interaction.h"

namespace db = kovra::db;
namespace ModSQL = kovra::ModSQL;

namespace ComunKovUfe {
namespace {

using namespace kovra::dialogs::elegir;

} // namespace

std::string EligeBic(QObject* campo)
{
    ponTag(campo, {});
    const std::string t = recorta(texto(campo));
    const std::string base = "SELECT Bic AS [Código], Banco AS Nombre, Cod FROM bicbanco ";
    std::string sql;
    db::Params p;
    int orden = 0;
    if (t.empty() || t == "0") {
        sql = base + " ORDER BY bic";
    } else if (!EsNumerico(t)) {
        sql = base + "WHERE banco LIKE ? ORDER BY bic";
        p.push_back(empiezaPor(t));
        orden = 1;
    }
    if (!sql.empty()) {
        kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, kovra::CadenaConexionVarnel, orden, false, "",
                                           "Selección de Bic", "I,I,D");
        if (texto(campo).empty()) return {};
    }
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Banco FROM bicbanco WHERE Bic = ?", 0, kovra::CadenaConexionVarnel,
                          {texto(campo)});
    const bool hay = !rs.eof();
    const std::string banco = hay ? rs.text("Banco") : std::string();
    ModSQL::CierraRecordset(rs);
    if (!hay) {
        kovra::os::interaction().message("El Bic especificado no existe.", 0, "");
        ponTexto(campo, {});
        return {};
    }
    ponTag(campo, banco);
    return texto(campo);
}

std::string EligeConfExcel(QObject* campo, bool crear)
{
    ponTag(campo, {});
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    const std::string t = recorta(texto(campo));
    const std::string base = "SELECT Cod AS Codigo, Descripcion FROM ConfExcN43 ";
    std::string sql;
    db::Params p;
    int orden = 1;
    if (t.empty() || t == "0") {
        sql = base;
    } else if (!EsNumerico(t)) {
        sql = base + "WHERE Descripcion LIKE ?";
        p.push_back(empiezaPor(t));
        orden = 2;
    } else {
        return texto(campo);
    }
    if (ModSQL::ExistenDatos(sql, cadena, p)) {
        AbreElegir(sql, p, campo, cadena, orden, crear, "A Crear configuración fichero excel:",
                   "Selección de configuración", "D,I");
    } else {
        std::string columna = "cod";
        ponTexto(campo, ModSQL::SiguienteCodigo(cadena, "ConfExcN43", columna, "", 0, false));
    }
    return texto(campo);
}

} // namespace ComunKovUfe
