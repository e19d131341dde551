#pragma once
// ModApli: the hooks through which code shared with the family's other
// programs reaches into the program that hosts it. In this program most do
// nothing; SqlLibroIva reads the journal's VAT books, which need no window;
// the rest reach windows of later parts of the program (the journal, the
// asset and subsidy registers), which fill the corresponding entry of
// Enganches() when they open and clear it when they close. An empty entry
// means that window is not open: the call does nothing.
#include "core/data/ComunCDiario.h"
#include "platform/db/Value.h"

#include <cstdint>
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
// The VAT-book query of the open company's journal that the invoice windows
// take as their VAT lines: "P" (exactly) the input-VAT lines (472), any other
// kind, also "p", the output-VAT lines (477); `condicion` is added to it
// (callers pass " Dia_Asien = ? AND Ejer = ?" with the entry and the year).
// The second form is the lines of one entry.
ComunC::SqlConParametros SqlLibroIva(const std::string& tipo, const ComunC::SqlConParametros& condicion);
ComunC::SqlConParametros SqlLibroIva(const std::string& tipo, std::int64_t asiento);
void MenuDevoluciones();
// True when the fiscal year applies the cash criterion (CriterioCajaEjercicio "S").
bool EsCriterioCaja();

} // namespace kovra::ModApli
