#pragma once
// How the program takes in this library: its tables and seed rows, its
// stored procedures, and the entries of the start-up and company opening
// (core) that it fills. The application calls all three at start-up, before
// the first database is opened; the installation command needs only
// registerSchema.
#include "companies/Esquema.h"
#include "companies/Procedimientos.h"

namespace kovra::companies {

// Fills MMain::enganches().ActualizaBdInicio and the company-database entries
// of ComunC::enganches() (CreaBaseDatosEmpresa, CreaProcedimiento, Actualiza,
// ActualizaBdEmpresa).
void InstalaEnganches();

} // namespace kovra::companies
