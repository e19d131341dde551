#include "core/data/Permisos.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"

namespace kovra::Permisos {
namespace {

constexpr const char* kAdministrador = "001";
constexpr int kEstiloInformacion = 64;

} // namespace

CondicionSql EmpresasDenegadas(const std::string& campo, bool conAnd, bool negado)
{
    if (CodUsuario == kAdministrador) return {};
    CondicionSql c;
    c.sql = std::string(conAnd ? " And " : " WHERE ") + campo + " " + (negado ? "NOT" : "") +
              " IN (SELECT emp FROM Varnel.permisos WHERE usu = ? And apli = 'C' and deneg = 1) ";
    c.params.push_back(CodUsuario);
    return c;
}

bool CompruebaAcceso(std::int64_t codigo, const std::string& comoSeNombra)
{
    if (CodUsuario == kAdministrador) return true;
    const bool denegada =
        ModSQL::ExistenDatos("SELECT emp FROM permisos WHERE emp = ? And usu = ? And apli = 'C' And deneg = 1",
                             CadenaConexionVarnel, {db::Value{codigo}, db::Value{CodUsuario}});
    if (!denegada) return true;
    os::interaction().message("No tiene acceso a la empresa: " + comoSeNombra, kEstiloInformacion, "");
    return false;
}

} // namespace kovra::Permisos
