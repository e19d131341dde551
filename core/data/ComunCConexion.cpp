#include "core/data/ComunCConexion.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <string>

namespace kovra::ComunC {

namespace {
VentanaPrincipal* principal = nullptr;

// Without the update driver of the company databases: the pending migrations.
bool actualizaPorDefecto(const std::string& empresa)
{
    db::upgradeDatabase(db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(std::stoll(empresa))));
    return true;
}
} // namespace

Enganches& enganches()
{
    static Enganches e;
    return e;
}

void setVentanaPrincipal(VentanaPrincipal* ventana) { principal = ventana; }
VentanaPrincipal* ventanaPrincipal() { return principal; }

namespace {
[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("ComunC::enganches", enganches(), [](const Enganches& e, os::PictureWriter& f) {
        f("MarcaEmpresaAbierta", e.MarcaEmpresaAbierta);
        f("CreaBaseDatosEmpresa", e.CreaBaseDatosEmpresa);
        f("CreaProcedimiento", e.CreaProcedimiento);
        f("Actualiza", e.Actualiza);
        f("ActualizaBdEmpresa", e.ActualizaBdEmpresa);
        f("ActualizaBDSii", e.ActualizaBDSii);
        f("MensajeProgreso", e.MensajeProgreso);
        f("MuestraDiario", e.MuestraDiario);
        f("MuestraAlertas", e.MuestraAlertas);
        f("MuestraCuentasBancoErroneas", e.MuestraCuentasBancoErroneas);
        f("GraVencimiento", e.GraVencimiento);
        f("DameDiaPago", e.DameDiaPago);
        f("GraErrorModelo", e.GraErrorModelo);
    });
    os::registerStateValue<VentanaPrincipal*>("ComunC::ventanaPrincipal", [] { return principal; },
                                              [](VentanaPrincipal* const& v) { principal = v; });
    return true;
}();
} // namespace

void ConexionEmpresa(std::int64_t codigoEmpresa)
{
    CadenaConexionEmpresa = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(codigoEmpresa));
}

bool ActualizaEmpresa(std::int64_t codigoEmpresa, bool repetirTodas)
{
    const std::string empresa = std::to_string(codigoEmpresa);
    auto& e = enganches();
    auto actualiza = [&](bool todas, bool segundaVez) {
        if (!e.Actualiza) return actualizaPorDefecto(empresa);
        return e.Actualiza(ServidorSql, empresa, kAplicacionActualiza, todas, segundaVez);
    };
    if (actualiza(repetirTodas, false)) return true;
    if (e.ActualizaBdEmpresa) e.ActualizaBdEmpresa(CodEmpresa, false);
    try {
        return actualiza(true, true);
    } catch (const db::DbError&) {
        // Shown where it happened; the company stays closed.
        return false;
    }
}

} // namespace kovra::ComunC
