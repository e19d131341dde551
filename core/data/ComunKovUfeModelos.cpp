#include "core/data/ComunKovUfeModelos.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"

namespace ComunKovUfe {

bool ExisteMensualModelos()
{
    namespace ModSQL = kovra::ModSQL;
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    return ModSQL::ExisteBaseDatos("Modelos", cadena) && ModSQL::ExisteCampo("Modelos.Mod115", "Mensu", cadena) &&
           ModSQL::ExisteCampo("Modelos.Mod123", "Mensu", cadena);
}

} // namespace ComunKovUfe
