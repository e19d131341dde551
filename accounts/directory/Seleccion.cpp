#include "accounts/directory/Seleccion.h"
#include "platform/os/ProcessState.h"

#include "core/data/ModSQL.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"

#include <algorithm>

namespace kovra::directorio {
namespace {

Selector& actual()
{
    static Selector s;
    return s;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("directorio::selector", actual());
    return true;
}();

} // namespace

void InstalaSelector(Selector selector) { actual() = std::move(selector); }

std::optional<std::vector<std::string>> Elige(ListaSeleccion lista, const std::string& sql,
                                              const std::string& cadenaConexion, const db::Params& parametros)
{
    lista.sql = sql;
    lista.parametros = parametros;
    lista.cadenaConexion = cadenaConexion;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, cadenaConexion, parametros);
    const int columnas = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<std::string> fila;
        for (int i = 0; i < columnas; ++i) fila.push_back(rs.text(i));
        lista.filas.push_back(std::move(fila));
    }
    ModSQL::CierraRecordset(rs);
    if (lista.filas.empty()) {
        os::interaction().message("No existen datos en la condición especificada.", 64, "");
        return std::nullopt;
    }
    if (lista.orden > 0 && lista.orden <= columnas) {
        const auto c = static_cast<std::size_t>(lista.orden - 1);
        std::stable_sort(lista.filas.begin(), lista.filas.end(),
                         [c](const auto& a, const auto& b) { return db::compareText(a[c], b[c]) < 0; });
    }
    if (!actual()) return std::nullopt;
    const auto elegida = actual()(lista);
    if (!elegida || *elegida >= lista.filas.size()) return std::nullopt;
    return lista.filas[*elegida];
}

} // namespace kovra::directorio
