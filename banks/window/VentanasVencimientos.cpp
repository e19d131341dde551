#include "banks/window/VentanasVencimientos.h"

#include "banks/window/FrmPago.h"
#include "banks/window/FrmVenci.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/shell/Comandos.h"

#include <string>

namespace kovra::vencimientos {
namespace {

const char* const kFormas = "Frmdiario.mnuFpago_Click";
const char* const kFormasTipo = "FElegirEmpresa.MnuFpagoTipo_Click";
// The journal's menu entries of the due-date window (collections and
// payments are the shell's own commands, with their toolbar buttons).
const struct {
    const char* id;
    const char* texto;
    Abridor abridor;
} kVencimientos[] = {{"Frmdiario.mnuvenco_Click", "Vencimientos de Cobros", Abridor::Cobros},
                     {"Frmdiario.mnuvenpa_Click", "Vencimientos de Pagos", Abridor::Pagos},
                     {"Frmdiario.mnuCobrosCriCaja_Click", "Cobros Criterio de Caja", Abridor::CobrosCaja},
                     {"Frmdiario.mnuPagosCriCaja_Click", "Pagos Criterio de Caja", Abridor::PagosCaja}};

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
    for (const auto& v : kVencimientos) {
        Comandos::Declara(QString::fromLatin1(v.id), QStringLiteral("&Contabilidad"), QString::fromUtf8(v.texto));
        const Abridor a = v.abridor;
        Comandos::Registra(QString::fromLatin1(v.id), [a] {
            if (!CadenaConexionEmpresa.empty()) FrmVenci::Muestra(a);
        });
    }
}

void QuitaVentanas()
{
    Ventanas::Quita("FrmPago");
    for (const char* c : {kFormas, kFormasTipo}) Comandos::Quita(QString::fromLatin1(c));
    for (const auto& v : kVencimientos) Comandos::Quita(QString::fromLatin1(v.id));
}

} // namespace kovra::vencimientos
