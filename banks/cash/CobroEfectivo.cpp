#include "banks/cash/CobroEfectivo.h"

#include "banks/cash/ApuntesCaja.h"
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

} // namespace kovra::cash
