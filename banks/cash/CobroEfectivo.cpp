#include "banks/cash/CobroEfectivo.h"

#include "banks/cash/ApuntesCaja.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "journal/ClsDiario.h"
#include "platform/os/Interaction.h"

namespace kovra::cash {

void CobroEfectivo::Carga()
{
    Tag.clear();
    marcado = CobEfec == "S";
    anoCampo = AnoCobro;
}

bool CobroEfectivo::CompruebaAno()
{
    if (anoCampo > EjercicioAbierto()) {
        os::interaction().message(kMsgCobroSuperior, 64, "");
        anoCampo = EjercicioAbierto();
        return false;
    }
    return true;
}

bool CobroEfectivo::Acepta()
{
    if (!CompruebaAno()) return false;
    CobEfec = marcado ? "S" : "N";
    AnoCobro = CobEfec != "N" ? anoCampo : 0;
    Tag.clear();
    return true;
}

bool CobroEfectivo::EnterCasilla()
{
    if (marcado) return false;
    anoCampo = 0;
    return Acepta();
}

bool LeeCobroAsiento(std::int64_t asiento, std::string& cobEfec, int& anoCobro)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dia_efect, Dia_EjerEfect FROM diario WHERE dia_asien = ? AND ejer = ? AND "
                          "((dia_cuent LIKE '570%' AND dia_debe <> 0) OR (dia_cuent LIKE '430%' AND dia_haber <> 0)) "
                          "ORDER BY dia_lin",
                          0, CadenaConexionEmpresa, {asiento, std::int64_t{EjercicioAbierto()}});
    const bool hay = !rs.eof();
    if (hay) {
        cobEfec = rs.text("dia_efect");
        anoCobro = static_cast<int>(rs.number("Dia_EjerEfect"));
    }
    ModSQL::CierraRecordset(rs);
    return hay;
}

void GrabaCobroAsiento(std::int64_t asiento, const std::string& cobEfec, int anoCobro)
{
    ClsDiario d;
    d.MarcarEfectivo(asiento, 0, cobEfec == "S", anoCobro);
}

} // namespace kovra::cash
