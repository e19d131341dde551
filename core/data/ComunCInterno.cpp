#include "core/data/ComunCInterno.h"

#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace kovra::ComunC::interno {

int Mensaje(const std::string& texto, int estilo) { return os::interaction().message(texto, estilo, {}); }

std::string Recorta(std::string_view texto) { return os::trimmed(texto); }

db::Value Numero(const std::string& texto)
{
    const double x = ZraRCom::ValorNumerico(db::Value{Recorta(texto)});
    if (std::floor(x) == x && std::fabs(x) < 9.0e15) return db::Value{static_cast<std::int64_t>(x)};
    return db::Value{x};
}

void BloqueaTabla(const std::string& cadenaConexion, const std::string& tabla)
{
    db::Connection c(cadenaConexion);
    db::lockTableForWrite(c, tabla);
}

std::string Mayusculas(std::string texto) { return os::upperCase(texto); }

} // namespace kovra::ComunC::interno
