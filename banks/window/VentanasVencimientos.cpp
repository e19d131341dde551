#include "banks/window/VentanasVencimientos.h"

#include "banks/window/FrmPago.h"
#include "banks/window/FrmVenci.h"
#include "banks/window/frmVenDev.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/shell/Comandos.h"

#include <string>

namespace kovra::vencimientos {
namespace {

const char* const kFormas = "Frmdiario.mnuFpago_Click";
const char* const kFormasTipo = "FElegirEmpresa.MnuFpagoTipo_Click";
// The journal's returns menu, popped up over the due-date grid.
const char* const kDevoluciones = "Frmdiario.mnuGestDev_Click";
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

std::int32_t entero(const std::string& t)
{
    try {
        return static_cast<std::int32_t>(std::stol(t.empty() ? "0" : t));
    } catch (const std::exception&) {
        return 0;
    }
}

db::Date fecha(const std::string& t)
{
    try {
        return t.empty() ? db::Date{} : ZraRCom::NuloAFecha(db::Value(t));
    } catch (const std::exception&) {
        return db::Date{};
    }
}

} // namespace

void InstalaVentanas()
{
    // The returns dialog by name: the instalment in (dates as dd/mm/yyyy), its Tag back.
    Ventanas::Registra("frmVenDev", [](Ventanas::Propiedades& p) {
        frmVenDev d;
        d.Cob_pag = p["Cob_pag"].empty() ? "C" : p["Cob_pag"];
        d.VenNum = entero(p["VenNum"]);
        d.VenPlazo = entero(p["VenPlazo"]);
        d.Ejer = entero(p["Ejer"]);
        d.VenFec = fecha(p["VenFec"]);
        d.VenMax = fecha(p["VenMax"]);
        d.Muestra();
        p["Tag"] = d.Tag.toStdString();
    });
    // Only while the due-date window is the last one loaded (no dialog of its own over it).
    Comandos::Registra(QString::fromLatin1(kDevoluciones), [] {
        FrmVenci* v = FrmVenci::instancia();
        if (v && v->isEnabled()) v->GestionDevoluciones();
    });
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
    Ventanas::Quita("frmVenDev");
    for (const char* c : {kFormas, kFormasTipo, kDevoluciones}) Comandos::Quita(QString::fromLatin1(c));
    for (const auto& v : kVencimientos) Comandos::Quita(QString::fromLatin1(v.id));
}

} // namespace kovra::vencimientos
