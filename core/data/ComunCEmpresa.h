#pragma once
// ComunC, opening a company: the single road into a company.
//
// AbrirEmpresa makes one company the open company of the process, in this
// order: the company row into the process-wide state (Globales.h), the
// previous year's pro-rata check, the fiscal-year row (ComunCEjercicio.h),
// the last filed VAT period, the company connection string, the company
// database (it must exist; see below) brought to the current version, the
// VAT-account procedure, the IBAN/BIC completion of the subaccounts, the main
// window switched to the company, the read-only permission, the recent
// companies of the workstation, the cost centres, the journal window and the
// start checks. The chooser, the company master and two batch modes call it.
//
// Policies:
// - The company's existence is checked first: for an unknown code nothing is
//   read, asked or written (no fiscal-year row is created for it).
// - Opening never creates, drops or replaces a company database. A company
//   whose database is missing is reported and not opened; recreating a
//   database is an explicit administrative action (companies/).
// - Questions and messages go through os::interaction(); in batch modes,
//   where nobody can answer, a question refuses the opening.
// - Database errors are not caught: they reach the caller after the
//   unexpected-error window (ModSQL). The progress window is closed on every
//   way out.
// - A failed opening leaves CodEmpresa at the code tried and the rest of the
//   state as far as the steps got.
// - Opening with no company open first keeps the company and its year as they
//   are (os::StateSnapshot of those parts); CierraEmpresa puts them back whole,
//   so nothing of the closed company (its database, dates, flags) stays behind.
//
// The layers above supply the windows and the company databases' routines
// through ComunC::enganches() and setVentanaPrincipal() (ComunCEnganches.h).
#include <cstdint>
#include <string>

namespace kovra::ComunC {

// Opens the company. sinMensaje suppresses the message for a missing company
// (the income-tax books batch mode). True when the company is open and,
// outside the two batch modes that work on a company, its journal window shown.
bool AbrirEmpresa(std::int32_t& codigoEmpresa, bool sinMensaje);

// Closes the open company: the company and its year go back to what they were
// before the first opening since no company was open (CodEmpresa 0 when
// nothing was opened).
void CierraEmpresa();

// The previous year's pro-rata percentage of CodEmpresa (porc of prorrata for
// EjercicioActual - 1), rounded half to even; a null percentage is 0; -1 when
// there is no row.
int ProrrataAnterior();

// Reads the company row (of this application, with its directory entry) into
// the process-wide company state; False, with the state untouched, when there
// is none. PorcentajeProrrata, RecargoEquivalencia and SoloLectura are set by
// the later steps of AbrirEmpresa.
bool LeeEmpresa(std::int32_t codigoEmpresa);

// The main window's caption and status panel for the open company.
std::string TituloEmpresa();
std::string PanelEmpresa();

// The pro-rata row of the previous fiscal year exists for the company.
bool ExisteProrrata(std::int64_t codigoEmpresa);

// The open company's NIF is a natural person's (first character a digit or
// X, Y, Z, K, L, M) or an entity's without legal personality (E, G, H, J).
bool EsNifPersonaOEntidad();

// Messages of the opening.
inline constexpr const char* kProgresoAbriendo = "Abriendo empresa ...";
inline constexpr const char* kNoExisteEmpresa = "No existe la empresa. Imposible acceder al diario";
inline constexpr const char* kNoExisteBaseDatos = "No existe la base de datos de la empresa: ";

} // namespace kovra::ComunC
