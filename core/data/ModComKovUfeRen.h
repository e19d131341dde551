#pragma once
// Small routines this program shares with the family's income-tax program:
// the company filter by drop date, the subkeys of a withholding key, the
// repair that gives every NIF of the directory a principal address, the
// navigation keys of the subaccount and extract windows, the entity test of a
// NIF and the format of an activity epigraph.
//
// The launcher of the selection window (AbreElegir) is in
// core/dialogs/Elegir.h; the list-control form of the subkeys in
// core/ComunKovUfeCuentasUi.h.
#include <functional>
#include <string>
#include <vector>

namespace kovra::ModComKovUfeRen {

// Condition on emp_baja for the open fiscal year Y (EjercicioActual): the
// companies still active in Y (no drop date, a date up to 1900, or dropped in
// Y or later), or with `bajas` those dropped before Y. The year enters as a
// number literal; nothing else varies.
std::string FiltroEmpresasActivas(bool bajas);

// The subkeys of a withholding key (and of a key of return 193 for key "C"),
// as the list shows them, in order; none for other keys.
std::vector<std::string> Subclaves(const std::string& clave, const std::string& clave193);

// Gives every NIF of the directory without a principal address its lowest
// address as principal (null marks become 'N' first), in one transaction.
// `progreso` (mostrar, texto) shows "Actualizando dirección principal.".
void AsignaDireccionPrincipal(const std::function<void(bool, const std::string&)>& progreso = {});

// Ctrl+A, Ctrl+minus: previous record; Ctrl+S, Ctrl+plus: next (the key is
// consumed). With masMenosSolo the keypad plus and minus count without Ctrl
// (the key is kept). Key codes are the virtual-key numbers (107/109 keypad
// plus/minus, 187/189 plus/minus keys); shift state 2 is Ctrl.
bool TeclaNivel(int& tecla, int estado, bool& adelante, bool masMenosSolo);

// An entity NIF: its first character is one of E, G, H, J, U, V (capitals).
bool EsNifEntidad(const std::string& nif);

// "6151", "615.1" and "61512" give "615.1"; "615" stays.
std::string FormateaEpigrafe(const std::string& epigrafe);

} // namespace kovra::ModComKovUfeRen
