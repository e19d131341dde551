#include "banks/GeneradorVencimientos.h"

#include "banks/ClsVenci.h"

#include <limits>

namespace kovra::vencimientos {
namespace {

std::int32_t numero(std::int64_t n)
{
    if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
        throw ErrorVencimientos("El número de vencimiento " + std::to_string(n) + " no es válido");
    return static_cast<std::int32_t>(n);
}

} // namespace

ResultadoVencimientos GeneradorVencimientos::Graba(const PeticionVencimientos& p)
{
    ClsVenci v;
    v.AnotarCobro = p.AnotarCobro;
    v.TipoCp = p.TipoCp;
    v.CriCP = p.CriCP;
    v.FecMax = p.FecMax;
    v.NumVen = numero(p.NumVen);
    v.Cta = p.Cta;
    v.Debe = p.Debe;
    v.Haber = p.Haber;
    v.CtaCobro = p.CtaCobro;
    v.Descrip = p.Descrip;
    v.Fpago = p.Fpago;
    v.DiaPago = p.DiaPago;
    v.Centro = p.Centro;
    v.Fecha = p.Fecha;
    v.FecLiq = p.FecLiq;
    v.EstadoVen = p.EstadoVen;
    const bool hecho = p.Pagada ? v.Gra_vencimiento() : v.Gra_vencim();
    return {hecho, v.NumVen};
}

void GeneradorVencimientos::Gra_VenciCriCP(const FilaDesgloseCaja& fila)
{
    ClsVenci v;
    v.DesNum = numero(fila.DesNum);
    v.DesPlazo = numero(fila.DesPlazo);
    v.DesCarte = fila.DesCarte;
    v.DesCen = fila.DesCen;
    v.DesPorI = fila.DesPorI;
    v.DesBaseI = fila.DesBaseI;
    v.DesCuotaI = fila.DesCuotaI;
    v.DesRecarI = fila.DesRecarI;
    v.Gra_VenciCriCP();
}

namespace {
GeneradorVencimientos& generador()
{
    static GeneradorVencimientos g;
    return g;
}
} // namespace

void InstalaGenerador() { setPuertoVencimientos(&generador()); }
void QuitaGenerador() { setPuertoVencimientos(nullptr); }

} // namespace kovra::vencimientos
