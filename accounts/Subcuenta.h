#pragma once
// The subaccount record: one row of `mayor` of the open company or, in
// template mode, of the template subaccounts of the companies database.
//
// ClsSubcuenta is what the subaccount window shows and edits, without the
// window: the load of a code (chart account, personal and depreciable flags,
// the row or the defaults of a new subaccount, the hidden-row question, the
// third party of a personal account), the field checks, run one by one or
// all before a save, the save, the deletion and the hiding, the moves to the
// next or previous visible subaccount, and the warning about other
// subaccounts of the same third party. NotasSubcuenta keeps the note of a
// subaccount.
//
// The row is held as its columns (Fila, names compared without regard to
// case); the save writes the columns the window edits (Columnas()) plus
// may_amor, so columns written by other parts of the program (may_clamor,
// may_esp, May_ArrendLN, May_CriCP) keep their values on an update and
// take their defaults on an insert.
//
// One save is one transaction: the directory entry of the third party, the
// row and, when given, the changed note are written together or not at all.
//
// Template mode works on the companies database with subaccounts of eight
// digits through this object's own connection and length; the open
// company's connection and subaccount length are left as they are.
//
// Questions and messages go through os::interaction(), always before any
// write; values enter statements bound; database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "accounts/Disposicion.h"
#include "accounts/directory/ClsDirKovUfe.h"
#include "platform/db/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovra::subcuentas {

struct SinMayusculas {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Fila = std::map<std::string, db::Value, SinMayusculas>;

class ClsSubcuenta {
public:
    explicit ClsSubcuenta(bool esTipo = false);

    // The columns the window edits and the save writes (may_amor aside).
    static const std::vector<std::string>& Columnas();

    bool EsTipo() const { return esTipo_; }
    const std::string& Conexion() const { return conexion_; }
    int Nivel() const { return nivel_; }

    // ---- state of the shown subaccount ----
    std::string Cuenta;             // the loaded code
    bool Nuevo = false;             // no row yet
    std::string CuentaPersonal;     // "S", "N", or "" when the chart account was not found
    std::string CuentaAmortizable = "N";
    std::string NombrePlan;         // name of the five-digit chart account
    std::string Titulo() const;     // "( 43000 ) Clientes"
    Fila fila;
    directorio::clsDirKovUfe Tercero; // third party of a personal account
    Disposicion disposicion;
    bool esPersonal() const { return CuentaPersonal == "S"; }

    std::string texto(const std::string& columna) const;
    double numero(const std::string& columna) const;
    void pon(const std::string& columna, db::Value valor) { fila[columna] = std::move(valor); }

    // ---- code ----
    enum class Codigo { Valido, Vacio, FueraDeRango, Prefijo, SinPlan };
    // Expands what was typed ("43.1" -> 43000001, a longer code is cut to
    // the length): FueraDeRango for a code beginning with 0 (told "La cuenta
    // está fuera de Rango"); Prefijo for a short all-digit code from which
    // visible subaccounts hang (the window lists them; without any the code
    // is filled with zeros); SinPlan when its five-digit chart account does
    // not exist (the window offers to create it). `codigo` takes the result.
    Codigo CompruebaCodigo(std::string& codigo) const;

    // ---- load ----
    enum class Carga { Existente, Nueva, Rechazada };
    // Loads a valid full code. A hidden row asks "La subcuenta está oculta."
    // / "¿Desea mostrarla nuevamente?": No gives Rechazada and nothing is
    // shown; Yes shows it with may_baja "N", stored by the next save.
    Carga CargaSubcuenta(const std::string& codigo);

    // ---- checks (numbered as the fields of the window) ----
    // 0 code, 1 title, 2 third party's bank account, 3 payment method,
    // 4 collection/payment account, 5 counterpart, 6 withholding account,
    // 7 BIC, 8 own bank account, 9 cost centre. `todo` runs every check in
    // order (the save) and stops at the first failure; checks 2 to 7 and 9
    // apply to personal accounts only. Foco names the column to correct.
    bool ValidaCampo(int indice, bool todo);
    std::string Foco;
    // Names shown beside the payment method and the related accounts.
    std::string NombreFormaPago, NombreCobro, NombreContra, NombreRetencion;
    // The payment method of may_fpago is deferred ("A"); with `avisar` a
    // deferred one tells "Con Forma de Cobro/Pago Aplazado debe cubrir Cta. Cobro/Pago".
    bool EsPagoAplazado(bool avisar) const;
    // IBAN and BIC from the bank code and account (third party's or own:
    // the same columns, see the layout).
    void CalculaIban();

    // ---- save ----
    // Checks everything and writes the third party (personal accounts), the
    // row and the note (when `nota` is given) in one transaction. False when
    // a check failed; nothing is then written.
    bool GrabaSubcuenta(const std::optional<std::string>& nota = std::nullopt);

    // ---- deletion and hiding ----
    // Asks, then refuses while any journal line of any year uses the code
    // (not in template mode); deletes the row and the company's notes of the
    // code together. True when deleted.
    bool Borra();
    // Asks, then hides (may_baja 'S'), asking again when the open year's
    // journal uses it. True when hidden.
    bool Oculta();

    // ---- navigation and look-ups ----
    // Next (or previous) visible subaccount after the code; "" after telling
    // "Llegamos a la última subcuenta" ("primera").
    std::string BuscaSiguiente(const std::string& codigo, bool adelante) const;
    // Other subaccounts of the third party's NIF and address number, listed
    // to the user; True when there were any.
    bool AvisaNifUsado() const;

private:
    bool validaCcc(const std::string& banco, const std::string& cuenta);
    bool compruebaCuentaAsociada(const std::string& columna, bool cobro);
    bool existeSubcuenta(const std::string& codigo, std::string& titulo) const;

    bool esTipo_;
    std::string conexion_;
    int nivel_;
};

// The note of a subaccount in the maker's shared database, keyed by the
// company and the code it was loaded for: a save after the code on screen
// changed still writes the note of the loaded code.
class NotasSubcuenta {
public:
    void Carga(const std::string& codigo);
    // Writes the text when it differs from the remembered one; True when written.
    bool Graba(const std::string& texto);
    // Asks "¿Está seguro de Borrar las Notas?"; True when deleted (the note is then empty).
    bool Borra();
    const std::string& Codigo() const { return codigo_; }
    const std::string& Texto() const { return texto_; }
    bool SinNota() const { return sinNota_; }
    bool Cambiada(const std::string& texto) const { return texto != texto_; }

private:
    std::string codigo_, texto_;
    bool sinNota_ = true;
};

// The printed page of a subaccount's note: the company line, a rule, the
// heading " NOTAS DE LA SUBCUENTA code - title" (with " - NIF" for a
// personal account), a rule, the text, a rule; rules are `columnas` wide.
std::string TextoImpresionNota(int empresa, const std::string& nombreEmpresa, const std::string& codigo,
                               const std::string& titulo, const std::string& nif, bool personal,
                               const std::string& texto, int columnas);

} // namespace kovra::subcuentas
