#include "journal/MarcasRango.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"

namespace kovra::journal {

std::string NormalizaMarca(const std::string& texto)
{
    for (char c : texto) {
        if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
        if (c >= 'A' && c <= 'Z') return std::string(1, c);
    }
    return {};
}

bool MarcarApuntes(PeticionMarcas& p, std::int64_t* lineas)
{
    p.marca = NormalizaMarca(p.marca);
    if (p.marca.empty()) {
        os::interaction().message("Debe especificar una marca que no sea en blanco", 64, "");
        return false;
    }
    const std::string valor = p.marcar ? p.marca : std::string(" ");
    std::string sql = "UPDATE diario SET dia_a4 = ? WHERE ejer = ? AND ";
    db::Params params{valor, std::stoll(EjercicioActual)};
    if (p.por == RangoMarcas::Fechas) {
        sql += "dia_fecha >= ? AND dia_fecha <= ?";
        params.push_back(p.fechaInicial);
        params.push_back(p.fechaFinal);
    } else {
        sql += "dia_asien >= ? AND dia_asien <= ?";
        params.push_back(p.apunteInicial);
        params.push_back(p.apunteFinal);
    }
    if (!p.marcar) {
        sql += " AND dia_a4 = ?";
        params.push_back(p.marca);
    }
    const std::int64_t n = ModSQL::EjecutaSql(sql, CadenaConexionEmpresa, true, params);
    if (lineas) *lineas = n;
    return true;
}

} // namespace kovra::journal
