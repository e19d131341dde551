#pragma once
// ModApli: the hooks through which code shared with the family's other
// programs reaches into the program that hosts it. In this program most do
// nothing; the rest reach windows of later parts of the program (the
// journal, the asset and subsidy registers), which fill the corresponding
// entry of Enganches() when they open and clear it when they close. An
// empty entry means that window is not open: the call does nothing.
#include "core/CondicionSql.h"
#include "platform/db/Value.h"

#include <functional>
#include <string>

namespace kovra::ModApli {

struct Enganches {
    // The journal window's refresh (entry, line, date, recompute totals).
    std::function<void(long asiento, long linea, const db::Date& fecha, bool recalcular)> actualizaDiario;
    // The journal window's returns menu, popped up at the pointer.
    std::function<void()> menuDevoluciones;
    // The fixed-asset register reloaded with every record ("Todos").
    std::function<void()> recargaInversiones;
    // The subsidies register reloaded with every record.
    std::function<void()> recargaSubvenciones;
    // The input-VAT (472) and output-VAT (477) lines of an entry.
    std::function<CondicionSql(long asiento)> sqlIvaSoportado;
    std::function<CondicionSql(long asiento)> sqlIvaRepercutido;
};
Enganches& enganches();

void ActualizaDiario(long asiento, long linea, const db::Date& fecha, bool recalcular);
// Branches of the self-employed edition only: nothing to do here.
void ActividadDefecto(std::string& actividad, std::string& descripcion);
int EligeActividad();
std::string DameAgrupacion(const std::string& v1, const std::string& v2, const std::string& v3,
                           const std::string& v4);
int DameTipoIvaDefecto();
std::string FiltroCuentasTipo(const std::string& tipo);
bool EsCuentaProtegida(const std::string& cuenta);
double DameImporteModelo(const std::string& v1, const std::string& v2);
std::string ConexionOtraAplicacion();
bool ValorFalso();

// "I" (exactly) reloads the fixed-asset register; any other kind, also "i",
// the subsidies register.
void RecargaInversiones(const std::string& tipo);
// "P" (exactly) the input-VAT lines of the entry; any other kind, also "p",
// the output-VAT lines. The query is what the journal layer gives; empty
// when it is not there.
CondicionSql SqlLibroIva(const std::string& tipo, long asiento);
void MenuDevoluciones();
// True when the fiscal year applies the cash criterion (CriterioCajaEjercicio "S").
bool EsCriterioCaja();

} // namespace kovra::ModApli
