#pragma once
// The plain side of the journal menu's commands that do more than open a
// window: the line count, where the VAT settlement accounts are configured,
// whether the company files its monthly VAT return for the year, and the
// journal options of the company (the configuration dialog's row).
#include "platform/db/Value.h"

#include <cstdint>
#include <string>

namespace kovra::journal {

// "Nº de Líneas del diario: " and the count as "#,###,##0" right-aligned in 9.
std::string TextoNumeroLineas(std::int64_t lineas);
// The journal lines of the open year.
std::int64_t NumeroLineasDiario();

// The settings file that holds the settlement accounts: kovra.ini beside the
// data folder (inside it when the folder's name holds "bdvarnel").
std::string FicheroConfLiquidacion(const std::string& carpetaDatos);
// The wide message when the accounts are missing: for the company's
// configuration, or before posting the settlement.
std::string MensajeSinConfLiquidacion(bool antesDeContabilizar);
// The company files form 303 for the open year (companies database).
bool EmpresaHaceModelo303();

// The journal options of the company row (EmpKovra, application 'C').
struct OpcionesDiario {
    bool nombreCuentaTodasLineas = false; // emp_cmpcper
    bool complementarConcepto = false;    // emp_cmpc
    bool centrosHabilitados = false;      // emp_regpr2
    bool modificaDatosFiscales = false;   // emp_camb_fis
    bool pantallaPlazos = false;          // emp_mod_pla
    bool ocultarAlertaImporteCero = false; // emp_imp0
    db::Date fechaControl;                // emp_fec; the empty date when none
    bool verSoloApunte = false;           // in memory only
};
// The row of the open company, and VerSoloApunte; defaults when there is no row.
OpcionesDiario LeeOpcionesDiario();
// Keeps the invariant: the name in every line only while completing concepts.
void AjustaOpciones(OpcionesDiario& o);
// Writes the row (one UPDATE, values bound) and sets the process-wide flags;
// the control date takes effect at once (HayFechaControl follows it).
void GrabaOpcionesDiario(const OpcionesDiario& o);
// The first subaccount beginning with the prefix, or the bare prefix.
std::string PrimeraSubcuenta(const std::string& prefijo);

} // namespace kovra::journal
