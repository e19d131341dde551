#include "core/data/ComunCInterno.h"

#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace kovra::ComunC::interno {

int Mensaje(const std::string& texto, int estilo) { return os::interaction().message(texto, estilo, {}); }

std::string Recorta(std::string_view texto)
{
    const auto b = texto.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(texto.substr(b, texto.find_last_not_of(' ') - b + 1));
}

db::Value Numero(const std::string& texto)
{
    const double x = ZraRCom::ValorNumerico(db::Value{Recorta(texto)});
    if (std::floor(x) == x && std::fabs(x) < 9.0e15) return db::Value{static_cast<std::int64_t>(x)};
    return db::Value{x};
}

void BloqueaTabla(const std::string& cadenaConexion, const std::string& tabla)
{
    db::Connection c(cadenaConexion);
    if (c.backend() == db::Backend::Postgres)
        c.execute("LOCK TABLE " + tabla + " IN SHARE ROW EXCLUSIVE MODE");
    else // the scope's first write takes the database's write lock
        c.execute("DELETE FROM " + tabla + " WHERE 1 = 0");
}

std::string Mayusculas(std::string texto)
{
    for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return texto;
}

} // namespace kovra::ComunC::interno
