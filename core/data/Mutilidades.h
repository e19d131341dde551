#pragma once
// Mutilidades: checks of bank codes, IBANs, identification codes and cadastral
// references, the identifiers that SEPA bank files carry, and small services on
// files and outside programs. The routines that need widgets (folder picker,
// field highlight, key presses, loaded-window lookup) are in
// core/dialogs/MutilidadesUi.h, in the same namespace.
//
// Policies that hold across the module:
// - Checks answer True/False, or the corrected text, and show nothing. The two
//   exceptions talk to the user through kovra::os::interaction(): ValidaIban
//   says "El Iban no es correcto" and CompruebaIban offers the correct IBAN.
//   Where no user can answer (batch modes) that question raises
//   os::InteractionRefused to the caller.
// - Texts are UTF-8; lengths and positions count characters, not bytes.
// - Database errors (DameBic, NifDuplicados) reach the caller as the data
//   layer raises them.
// - SEPA identifiers are drawn from one generator seeded once per run, and a
//   message identifier, or any random text of 13 characters or more, is never
//   handed out twice in a run, even within one tick of the clock.
#include "platform/db/Value.h"

#include <string>
#include <vector>

namespace kovra {
namespace Mutilidades {

// ---- Spanish bank account codes (bank 4, branch 4, control 2, account 10) ----

// Control digit of a run of up to 10 digits, weights 6 3 7 9 10 5 8 4 2 1 from
// the right; "" when the run holds anything but digits or is longer than 10.
std::string DigitoCcc(const std::string& cifras);
// True when the two typed control digits are right. `bancoSucursal` is filled
// with zeros on the left to 8 digits and `controlCuenta` to 12 (control pair
// and account). `digitosCorrectos` always receives the computed pair ("" when
// a part holds anything but digits).
bool CompruebaCcc(const std::string& bancoSucursal, const std::string& controlCuenta,
                  std::string& digitosCorrectos);

// ---- IBAN (ISO 13616, check digits MOD 97-10) ----------------------------------

// Upper-cased; digits pass, A..Z become 10..35, everything else is dropped.
std::string LetrasANumeros(const std::string& texto);
// 98 minus the text (as LetrasANumeros gives it) modulo 97, two digits.
std::string DigitosModulo97(const std::string& texto);
// IBAN of a 20-character Spanish account code that begins with a digit: with
// `ibanCompleto` "ES", check digits and account; else the check digits only;
// "" when the account does not qualify.
std::string CalculaIban(const std::string& cuenta, bool ibanCompleto);
// The IBAN to keep where a form shows account and IBAN side by side: the
// correct one when none was typed; when the typed one differs the user is
// asked whether to replace it.
std::string CompruebaIban(const std::string& cuenta, const std::string& ibanTecleado);
// Checks a means-of-payment field holding an IBAN or a bare account code. A
// bare 20-digit account becomes its IBAN; a Spanish 24-character IBAN is
// compared with the correct one (CompruebaIban); every other IBAN, foreign or
// written in groups, must pass the MOD 97-10 check. False after telling the
// user "El Iban no es correcto"; the argument then stays as it was.
bool ValidaIban(std::string& texto);

// BIC of the bank whose four-digit code begins `codigo`, from `bicbanco` of the
// maker's shared database; "" when the code does not qualify or has no row.
std::string DameBic(const std::string& codigo);

// ---- SEPA identifiers ----------------------------------------------------

// n characters (0..255) drawn from "ABCDEFGHIJKLMNNOPQRSTUVWXYZ1234567890
// abcdefghijklmnnopqrstuvwxyz" (N and n twice). Throws std::out_of_range
// outside 0..255.
std::string TextoAleatorio(int n);
// Country, check digits over nif + country + "00", suffix and nif, blank-filled
// to 35 characters. An empty suffix becomes "000" and a country code that is
// not 2 characters long becomes "ES"; both are written back.
std::string IdentificadorAcreedor(const std::string& nif, std::string& sufijo, std::string& pais);
// ["FSDD"] "PRE" yyyymmdd hhmmss fffff and 13 random characters, cut or filled
// to 35 characters.
std::string IdentificadorMensajeSepa(bool remesaFinanciada);
// yyyymmdd.
std::string FechaSepa(const db::Date& fecha);
// hhmmss of the local time followed by the milliseconds as five digits.
std::string HoraSepa();

// ---- identification codes and cadastral references ---------------------------

// True when the control character of a NIF, NIE or CIF is right. CIFs with a
// control digit or a control letter are checked here; DNIs, NIEs and
// everything else go through Vnif and are valid when it gives them back
// unchanged. No length check: callers make it where they need it.
bool CompruebaDigitoCif(const std::string& identificacion);
// True when empty (blanks only) or a valid 20-character cadastral reference.
bool CompruebaRefCatastral(const std::string& referencia);
// Control letter of the cadastre over 11 characters.
std::string LetraCatastral(const std::string& texto);

// True when the directory `DirKov` holds a pair of NIF and address number on
// more than one row. `cadenaConexion` is any connection of the installation:
// the statement names the companies database itself.
bool NifDuplicados(const std::string& cadenaConexion);

// ---- files and outside programs -------------------------------------------

// Starts the program argumentos[0] with the rest as its arguments (never
// through a shell) and waits until it ends; the window stays blocked
// meanwhile. False, after a stop message titled "Ejecución Batch" that names
// the program, when it cannot be started. The exit code is not examined. A
// program path in Windows form (from the settings) is resolved under the
// installation.
bool EjecutaBatch(const std::vector<std::string>& argumentos);
// Opens a file or a web or mail address with the desktop's program for it,
// without waiting; True when the request was handed over. A path in Windows
// form is resolved under the installation. `mostrar` (how the window should
// show) is ignored: the desktop's program decides.
bool AbrirFichero(const std::string& ruta, long mostrar = 1);
// Drive type: 0 undetermined, 1 no such drive (a path that is not a mount
// point), 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk. A drive root
// in Windows form (C:\ and the like) stands for the disk that holds the installation.
// Never raises: any error gives 0.
long TipoUnidad(const std::string& ruta);

// Replaces by one blank the first ', the first `, the first ´ and the first "
// (in that order; later ones stay). Writes the result back and returns it.
std::string LimpiaComillas(std::string& texto);

inline bool EnDesarrollo() { return false; }

} // namespace Mutilidades
} // namespace kovra
