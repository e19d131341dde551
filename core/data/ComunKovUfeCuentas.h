#pragma once
// Account codes of the open company: expanding what the user types, moving a
// code between two subaccount lengths, the subaccount length of any company,
// the defaults a subaccount carries into an entry line, titles and personal
// accounts of the chart, VAT subaccounts by rate, hiding a subaccount, the
// next free subaccount of a prefix, and the small checks of the account pick
// lists (prefix lists, the 64 and group-3 rule, cost centres, cash accounts).
//
// Account codes are digit strings. The chart holds accounts of one to five
// digits; a subaccount has exactly the company's subaccount length
// (NivelSubcuenta, 8 to 11) and its first five digits are its chart account.
// Users type codes short: "." or "," stands for the zeros that fill the code
// to the subaccount length (43.1 is 43000001 at length 8).
//
// Unless a routine takes a connection string, it reads the open company's
// database (CadenaConexionEmpresa). Codes and texts always enter statements as
// bound values. Messages go through kovra::os::interaction() with the
// application's title. Nothing here traps errors: database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ComunKovUfe {

// ---- typed account codes ------------------------------------------------------

// Expands a typed account to the subaccount length: the first "." (else the
// first ",") is replaced by the zeros needed, later separators are dropped
// (4.3.1 gives 40000031), the result is cut to the length, and a "," left
// before the separator is expanded the same way (4,3.1 gives 40300000). A code without separator, and a text that is not a
// number (letters, "%"), is returned as typed: callers take a short code as
// the beginning of one. A root longer than five characters turns a typed
// number of at most five characters into root + "." + number.
// Refused with a message, giving "" (the caller's variable keeps what it held
// after the root step):
//   - a first character below "1" other than "%" (also an empty text):
//     "La cuenta está fuera de Rango";
//   - a number with more digits than the subaccount length: it is never cut
//     to fit, so an entry cannot land on an account the user did not type.
// The result is also left in `cuenta`.
std::string ExpandeCuenta(std::string& cuenta, const std::string& raiz = {});
// The same at a length of the caller's choosing, keeping the points after
// the separator (4.3.1 at 8 gives 400003.1); later commas are expanded in
// turn. `ignorado` takes no part.
std::string ExpandeCuentaNivel(std::string& cuenta, int ignorado, int longitud, const std::string& raiz = {});
// A code converted to another length: longer by zeros after the fifth
// character (43000001 at 10 gives 4300000001), shorter by dropping zeros
// after the fifth (4300000001 at 8 gives 43000001). A code of fewer than
// eight characters is never shortened.
std::string AmpliaCuenta(const std::string& codigo, int longitud);
// Subaccount length of a company of this program (EmpKovra.emp_niv_08); 8
// when the company has no row.
int DameNivel(const std::string& codigoEmpresa);

// ---- subaccount data of an entry line -----------------------------------------

struct DatosSubcuenta {
    std::string Cuenta; // set by the caller
    std::string Titulo;
    std::string Nif;
    int Ndir = 0;
    std::string Pais;
    std::string PaisResidencia;
    std::string CuentaCobro;
    std::string PedirNif;
    std::string Clave190;
    std::string Clave193;
    std::string Subclave;
    std::string Tipo193;
    std::string TipoIva;
    int FormaPago = 0;
    std::string Contrapartida;
    std::string Anotar;
    double PorcRetencion = 0;
    double PorcIva = 0;
    std::string TipoPagoFactura; // kept by the invoice screens, never filled here
    bool Recargo = false;
    double PorcRecargo = 0;
    std::string Intra;
    std::string Incluir347;
    std::string ArrendLocal;
    std::string Centro;
    std::string ActFijo; // self-employed edition only
    bool Baja = false;
    int Actividad1 = 0, Actividad2 = 0, Actividad3 = 0, Actividad4 = 0, Actividad5 = 0;
    std::string CuentaRetencion;
    std::string CobroEfectivo;
    bool Pr = false;
    std::string RefCatastral;
    int DiaPago = 0;
    std::string TipoFormaPago;
    int Plazo1 = 0;
    bool CriterioCaja = false;
    std::string ClaveOperacion;
    std::string Tabaco;
    std::string TipoFactura;
    std::string ClaveRegimenEspecial;
    std::string Clave349;
    std::string Prorrata;
};

// Fills the record for its Cuenta by the kind of account: income and expense
// accounts (6, 7) their sale kind, title, hidden flag and pro-rata key;
// output VAT (477) only the surcharge rate; withholding accounts (473, 4751)
// their withholding account, flag and title; every other account its third
// party (through the directory) and all its defaults. An account without a
// row (or whose third party has no directory entry) gets its bare title and
// an empty NIF; a cash account (570) then also gets its cash-collection
// setting. Fields not named for the kind keep what the caller left.
void LeeDatosSubcuenta(DatosSubcuenta& datos);

// The cash-collection setting of the record's subaccount (may_cobefec): "S"
// mark collections as cash, "N" never, "P" ask on each entry; an empty
// setting, or no subaccount, reads "P" (ask), the setting of the subaccount
// record for a cash account that has none.
std::string DameCobEfecSubcuenta(const DatosSubcuenta& datos);

// ---- titles, personal accounts, VAT subaccounts --------------------------------

// The subaccount's title; with conNif and a NIF, NIF + " - " + title. "" when
// the subaccount does not exist. An empty connection means the open company,
// or the companies database when no company is open.
std::string DameTituloCuenta(const std::string& codigo, const std::string& cadenaConexion = {},
                             bool conNif = false);
// Name of an account of the chart, "" when absent.
std::string DameTituloPlan(const std::string& codigo);
// The chart account is personal (plan_per "S": it carries a third party).
bool EsCuentaPersonal(const std::string& cuentaPlan);
// The five-digit chart account of any code (43 -> 43000, 4300001 -> 43000) is personal.
bool EsCuentaPersonalPlan(const std::string& codigo);

// The VAT subaccount of a rate under prefix 472 (input), 477 (output) or an
// IGIC prefix: prefix, zeros and the rate's digits (21 -> 47200021, 5.2 ->
// 47700052); rate 10 from 01/09/2012 on is ...110. Created with its title,
// rate and, for output VAT, its surcharge rate when it does not exist.
std::string CreaCuentasIva(const std::string& prefijo, double tipo, const kovra::db::Date& fecha);

// Hides the subaccount (may_baja 'S'). When the open year's journal uses it,
// asks first; anything but Yes leaves it and answers False.
bool BajaSubcuenta(const std::string& codigo, const std::string& cadenaConexion);

// Makes the abbreviated masks (kind 'C' of MascarasKovra2019) when the
// companies database has none, through the procedure SPCtasAbreviadas19 (run
// for 'C' and 'D'). Nothing happens when the procedure is not installed (the
// installer tells the user). `progreso` (mostrar, texto) shows the running text.
void CreaMascarasAbreviadas(const std::function<void(bool, const std::string&)>& progreso = {});

// The highest subaccount beginning with the prefix plus one; "1" when none.
std::string SiguienteSubcuenta(const std::string& prefijo, const std::string& ignorado = {});

// Asset class of a fixed-asset account by its first three digits ("" for others).
std::string DameClaveBien(const std::string& cuenta);

// ---- account pick-list checks ---------------------------------------------------

// Some element of the comma list begins with the text.
bool PrefijoEnLista(const std::string& lista, const std::string& texto);
// The account is compatible with the comma list of prefixes: for some prefix
// the shorter of the two is the beginning of the other. An empty list (or an
// empty element) accepts every account.
bool CompatibleConPrefijos(const std::string& cuenta, const std::string& lista);
// Whether an account typed in a field may be taken: a 64 account other than
// 649 is never compatible; an incompatible account gives "La cuenta no está
// incluida en la máscara"; a group-3 account outside the subsidies window
// ("frmSubven") gives the group-3 message. Both clear `compatible`.
bool CuentaPermitida(const std::string& cuenta, bool& compatible, const std::string& ventana);

// ---- cost centres -----------------------------------------------------------------

// The centre's name, "" when it does not exist.
std::string DameNombreCentro(const std::string& codigo);
// Rebuilds kovra::ColCentros from the open company's Centros, in code order.
void CargaCentros();

// ---- small text checks ---------------------------------------------------------

// No character of the text is a digit (an empty text has none).
bool SinDigitos(const std::string& texto);
// The text reads whole as a number: digits, with "." and "," as separators,
// blanks around it allowed (how a typed account or code is told from a name).
bool EsNumerico(const std::string& texto);

} // namespace ComunKovUfe
