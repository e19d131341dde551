#include "banks/window/VentanasVencimientos.h"

#include "banks/window/FrmPago.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/shell/Comandos.h"

#include <string>

namespace kovra::vencimientos {
namespace {

const char* const kFormas = "Frmdiario.mnuFpago_Click";
const char* const kFormasTipo = "FElegirEmpresa.MnuFpagoTipo_Click";

void muestraFormas(std::int32_t codCrear, bool esTipo)
{
    FrmPago f;
    f.CodCrear = codCrear;
    f.EsTipo = esTipo;
    f.Muestra();
}

} // namespace

void InstalaVentanas()
{
    Ventanas::Registra("FrmPago", [](Ventanas::Propiedades& p) {
        std::int32_t cod = 0;
        try {
            cod = static_cast<std::int32_t>(std::stol(p["CodCrear"].empty() ? "0" : p["CodCrear"]));
        } catch (const std::exception&) {
        }
        muestraFormas(cod, p["EsTipo"] == "S");
    });
    Comandos::Declara(QString::fromLatin1(kFormas), QStringLiteral("&Contabilidad"), QStringLiteral("Formas de Pago"));
    Comandos::Registra(QString::fromLatin1(kFormas), [] {
        if (!CadenaConexionEmpresa.empty()) muestraFormas(0, false);
    });
    Comandos::Declara(QString::fromLatin1(kFormasTipo), QStringLiteral("&Empresas"),
                      QStringLiteral("Formas Pago Tipo"));
    Comandos::Registra(QString::fromLatin1(kFormasTipo), [] { muestraFormas(0, true); });
}

void QuitaVentanas()
{
    Ventanas::Quita("FrmPago");
    for (const char* c : {kFormas, kFormasTipo}) Comandos::Quita(QString::fromLatin1(c));
}

} // namespace kovra::vencimientos
