#pragma once
// Routines around the shared directory of persons and companies (DirKov of
// the companies database, keyed by NIF and address number): the SQL fragments
// that queries on the directory reuse, the natural-person test of a NIF, the
// split of a typed full name, single-value lookups, and the repairs of stored
// data run at start-up, on a company database's upgrade and from the data
// clean-up window.
//
// The SQL fragments are fixed texts for the caller's statement; they carry no
// values. Everything else binds its values. Repairs run each in one
// transaction. Nothing here traps errors: database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "core/data/ServiciosDirectorio.h"

#include <cstdint>
#include <string>

namespace ComunKovUfe {

// The full name of a directory entry (first surname, second surname, name
// joined by single blanks) as an SQL expression over the table prefix
// (DirKov when empty), followed by " As " and the alias when one is given:
//   (DirKov.dir_ape1 || ' ' || DirKov.dir_ape2 || ' ' || DirKov.dir_nom) As Nombre
std::string ExpNombre(const std::string& alias, const std::string& prefijo);

// The inner join from companies ("E": empkovra.emp_cif, empkovra.ndir),
// journal lines ("D": diario.dia_nif, diario.ndir) or subaccounts (any
// other mode: mayor.may_nif, mayor.ndir) to the directory of the companies
// database, under the alias (dirkov when empty). It ends with a blank.
std::string JoinDirKov(const std::string& modo, const std::string& alias);

// A natural person's NIF: its first character is a digit or one of the
// capital letters X, Y, Z, K, L, M.
bool EsNifPersonaFisica(const std::string& nif);

// Sets the entry's identifier kind (Nie) from its NIF and splits the full
// name into Ape1, Ape2 and Nombre; a company or pseudo-NIF (kind "9") keeps
// the whole name in Ape1. GARCIA LOPEZ JUAN CARLOS gives GARCIA / LOPEZ /
// JUAN CARLOS; GARCIA JUAN gives GARCIA / "" / JUAN.
void SeparaApellidosNombre(kovra::Directorio::EntradaDirectorio& entrada, const std::string& nombreCompleto);

// Identification kind of an address ("1" without reading when the address
// number is "-1"; "0" for a null kind) and its country ("" when absent). The
// address number must be a number.
std::string DameTipoNif(const std::string& nif, const std::string& numeroDireccion);
std::string DamePaisNif(const std::string& nif, const std::string& numeroDireccion);

// Every NIF with more than one principal address keeps only its lowest one.
void RevisaDireccionPrincipal();

// Once per company database: when no subaccount of the open company has a
// contact person yet, the subaccounts of companies take the directory's
// trade name as contact person, and natural persons whose trade name merely
// repeats their full name lose it (only entries the company uses).
void RevisaDatosDirectorio(std::int32_t empresa);

// Removes "-" and "." from the NIFs of the open company's subaccounts and
// journal lines; the directory is left as it is.
void LimpiaGuionesNif();

// Caption of the cost-centre range of a listing: two blanks when the company
// works without centres, "Del Centro a al b" for a range, "Centro: " + name
// for one centre.
std::string TextoActividad(const std::string& centroInicial, const std::string& centroFinal);

} // namespace ComunKovUfe
