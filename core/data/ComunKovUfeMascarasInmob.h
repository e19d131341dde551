#pragma once
// Real-estate masks (table MascarasInmobiliario of the companies database:
// which accounts feed each expense heading of a rented property) and the
// yearly economic data of the properties: the upgrade of the old layout, the
// heading for accessory properties, and the carry-over from the previous year
// into the open one (EjercicioActual).
//
// Policies:
// - Each routine is one transaction: a failure leaves the tables as they were
//   (the upgrade included, so a table is never left half-converted with the
//   column that marks it converted already added).
// - The carry-over never deletes masks: a mask of the open year that exists is
//   the user's, and only the lines missing in the open year are copied from
//   the previous one. Economic data and co-owners of the open year are
//   replaced as the carry-over says.
// - The full carry-over (start-up) runs once per fiscal year: the row of that
//   year in TraspasoInmobEjercicio records it, and its key keeps two
//   workstations that start together from both running it: the second one
//   waits for the first and then finds the row.
// - Values are bound; a failing statement shows the unexpected-error window
//   (ModSQL) and reaches the caller.
#include <array>
#include <functional>
#include <string>

namespace kovra::db {
class Connection;
}

namespace ComunKovUfe {

// The masks object's table check (ClsMascaraInmob.RevisaTabla), installed by
// the rental-income module. Without it RevisaMascarasInmob adds the accessory
// heading when the general masks of application O have no line 75 for 2019
// or 2020; a companies database without the table is left alone. The layout
// upgrade is a migration of the schema registry (ActualizaTablaMascarasInmob).
using RevisaTablaMascaras = std::function<void()>;
void setRevisaTablaMascaras(RevisaTablaMascaras revisa);
// Start-up: runs the masks object's table check once.
void RevisaMascarasInmob();

// The migration step "038.012" of the companies database (registered by
// core::registerRutinasComunesSchema): upgrades a table of the old layout
// (headings 1 to 9) to the current one, and adds the later columns a table
// lacks; a table of the current layout is left as it is.
void ActualizaTablaMascarasInmob(kovra::db::Connection& c);
// Adds heading 75 where it is missing and sets the accounts of line 97 of the
// general masks of 2019 and 2020.
void AnadeLineaAmortizacionInmob();

// Carries masks, economic data and co-owners over from the previous year.
// `todo` (start-up) carries everything, once per year; otherwise only the
// references and holder NIFs within the inclusive ranges (compared as text).
void CopiaMascarasInmobEjercicio(bool todo, const std::string& nifDesde, const std::string& nifHasta,
                                 const std::string& refDesde, const std::string& refHasta);
// Whether the full carry-over into that year already ran.
bool TraspasoInmobRealizado(int ejercicio);

// The two records of ten amounts pending compensation that the rental-income
// computation fills and its windows take over.
using ImportesPendientes = std::array<double, 10>;
void GuardaDatosInmueble(const ImportesPendientes& primero, const ImportesPendientes& segundo);
void CopiaDatosInmueble(ImportesPendientes& primero, ImportesPendientes& segundo);

} // namespace ComunKovUfe
