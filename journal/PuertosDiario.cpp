#include "journal/PuertosDiario.h"

#include "journal/ClsDiario.h"

namespace kovra {
namespace {

class VencimientosSinDueno : public PuertoVencimientos {
public:
    ResultadoVencimientos Graba(const PeticionVencimientos&) override
    {
        throw ErrorDiario("No hay generador de vencimientos para anotar los plazos del apunte");
    }
};

class InversionesSinDueno : public PuertoInversiones {
public:
    bool ExisteInversion(const std::string&) override
    {
        throw ErrorDiario("No hay registro de inversiones para el apunte");
    }
    RegistroInversion CargaInver(const std::string&, const std::string&) override
    {
        throw ErrorDiario("No hay registro de inversiones para el apunte");
    }
};

PuertoVencimientos* vencimientos = nullptr;
PuertoInversiones* inversiones = nullptr;

} // namespace

void PuertoVencimientos::Gra_VenciCriCP(const FilaDesgloseCaja&)
{
    throw ErrorDiario("No hay generador de vencimientos para anotar el desglose de criterio de caja");
}

PuertoVencimientos& puertoVencimientos()
{
    static VencimientosSinDueno porDefecto;
    return vencimientos ? *vencimientos : porDefecto;
}
void setPuertoVencimientos(PuertoVencimientos* p) { vencimientos = p; }

PuertoInversiones& puertoInversiones()
{
    static InversionesSinDueno porDefecto;
    return inversiones ? *inversiones : porDefecto;
}
void setPuertoInversiones(PuertoInversiones* p) { inversiones = p; }

} // namespace kovra
