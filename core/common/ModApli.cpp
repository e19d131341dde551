#include "core/common/ModApli.h"
#include "platform/os/ProcessState.h"

#include "core/data/Globales.h"

namespace kovra::ModApli {

Enganches& enganches()
{
    static Enganches e;
    return e;
}

namespace {
[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("ModApli::enganches", enganches(), [](const Enganches& e, os::PictureWriter& f) {
        f("actualizaDiario", e.actualizaDiario);
        f("menuDevoluciones", e.menuDevoluciones);
        f("recargaInversiones", e.recargaInversiones);
        f("recargaSubvenciones", e.recargaSubvenciones);
    });
    return true;
}();
} // namespace

void ActualizaDiario(long asiento, long linea, const db::Date& fecha, bool recalcular)
{
    if (enganches().actualizaDiario) enganches().actualizaDiario(asiento, linea, fecha, recalcular);
}

void ActividadDefecto(std::string&, std::string&) {}
int EligeActividad() { return 0; }
std::string DameAgrupacion(const std::string&, const std::string&, const std::string&, const std::string&)
{
    return {};
}
int DameTipoIvaDefecto() { return 0; }
std::string FiltroCuentasTipo(const std::string&) { return {}; }
bool EsCuentaProtegida(const std::string&) { return false; }
double DameImporteModelo(const std::string&, const std::string&) { return 0; }
std::string ConexionOtraAplicacion() { return {}; }
bool ValorFalso() { return false; }

void RecargaInversiones(const std::string& tipo)
{
    auto& hook = tipo == "I" ? enganches().recargaInversiones : enganches().recargaSubvenciones;
    if (hook) hook();
}

ComunC::SqlConParametros SqlLibroIva(const std::string& tipo, const ComunC::SqlConParametros& condicion)
{
    return tipo == "P" ? ComunC::SqlIvaSoportado(condicion) : ComunC::SqlIvaRepercutido(condicion);
}

ComunC::SqlConParametros SqlLibroIva(const std::string& tipo, std::int64_t asiento)
{
    return SqlLibroIva(tipo, ComunC::SqlConParametros{"dia_asien = ?", {db::Value{asiento}}});
}

void MenuDevoluciones()
{
    if (enganches().menuDevoluciones) enganches().menuDevoluciones();
}

bool EsCriterioCaja() { return CriterioCajaEjercicio == "S"; }

} // namespace kovra::ModApli
