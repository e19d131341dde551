#pragma once
// ActBd: the database updates that do not go through the version update of a
// company (ClsActualiza).
//
// ActualizaBdInicio runs once at start-up, after the login, on the companies
// database: it carries the co-owners' participations and the form 130/202
// settings of the previous fiscal year into the edition's year, completes the
// IBAN and BIC of the co-owners, brings every shared database to the schema
// of the registry (CreaBasesCompartidas) and has the income-tax book masks
// checked. Every step tests the data first and runs again harmlessly at the
// next start. The two carry-overs
// take the table for writing before they look for the companies still
// missing the year, so two workstations starting at once copy each row once.
//
// ActualizaBdEmpresa runs for one company when its version update failed,
// and before the journal window's "Control de Actualizaciones": it refreshes
// the VAT subaccounts (spActCuenIva) and revises the subaccounts against the
// directory. It leaves CadenaConexionEmpresa and NivelSubcuenta set for that
// company.
//
// Errors: a failing statement shows the unexpected-error window (ModSQL) and
// reaches the caller, except in the schema step of ActualizaBdInicio, where
// the first failing migration only ends that step.
#include "platform/db/Schema.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kovra::ActBd {

// What these updates need of other parts of the program.
struct Enganches {
    // ClsMascLibrosRenta with Emp = 0 and Empresa = 0: RevisaTabla (creates
    // and fills the general income-tax book masks when missing). Installed
    // by the part that owns those masks; empty, nothing is checked.
    std::function<void()> revisaMascarasRenta;
    // The revision of a company's subaccounts against the directory; empty,
    // ComunKovUfe::RevisaDatosDirectorio runs (tests put their own here).
    std::function<void(std::int64_t empresa)> revisaDatosDirectorio;
};
Enganches& enganches();

void ActualizaBdInicio(const db::SchemaRegistry& registro = db::schemaRegistry());

// The second argument has no effect; it is kept for the callers.
void ActualizaBdEmpresa(std::int64_t empresa, bool opcion = false);

// The built-in process an update asks for (1 or 2, application "C"), on the
// masks of `empresa` (the company being updated). Always True: the update
// that asked for it counts as applied.
bool EjecutaProceso(int proceso, const std::string& aplicacion, std::int64_t empresa);
// The same on the open company (CodEmpresa).
bool EjecutaProceso(int proceso, const std::string& aplicacion);

// Called after "¿Desea asignar el Bic actual a los clientes?"; it changes
// nothing.
void AsignaBicClientes();

} // namespace kovra::ActBd
