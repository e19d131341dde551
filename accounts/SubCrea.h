#pragma once
// Quick creation of one subaccount of the open company from a code typed in
// a pick list: a description and, by the account group, the sale type, the
// pro-rata key, the withholding-window switch, the bank data or the cash
// collection. It writes one row of `mayor` and nothing else (no third
// party); the other settings are left to the subaccount window. A code that
// exists already is loaded and the save updates it.
//
// Questions go through os::interaction() before the write; values are bound.
#include <string>
#include <vector>

namespace kovra::subcuentas {

class ClsSubCrea {
public:
    // Reads the row of the code when there is one (Nuevo false).
    explicit ClsSubCrea(const std::string& codigo);

    static const std::vector<std::string>& TiposVenta();
    static const std::vector<std::string>& ClavesProrrata();

    const std::string& Cuenta() const { return cuenta_; }
    bool Nuevo() const { return nuevo_; }
    // "( 70000 ) Ventas de mercaderías"
    std::string Titulo() const;
    // Whether the five-digit chart account exists (otherwise the window
    // offers to create it, and closes without a row when it is not).
    bool TienePlan() const;

    bool MuestraVenta() const;     // 700, 701, 705
    bool MuestraProrrata() const;  // expenses, when the company applies the pro-rata
    bool MuestraRetencion() const; // 4751, 473
    bool MuestraBanco() const;     // 572
    bool MuestraCaja() const;      // 570

    // What the user fills in.
    std::string Descripcion;
    int TipoVenta = 0; // index in TiposVenta()
    int Prorrata = 0;  // index in ClavesProrrata()
    bool DesactivaRetencion = false;
    std::string Banco, CuentaBanco, Iban, Bic;
    std::string CobEfec = "N", Medio;

    // The bank account check: wrong control digits ask "Código de cuenta
    // bancaria erróneo" / "¿Desea continuar de todas formas?" (No fails);
    // then IBAN and BIC are completed.
    bool Valida();
    void CompletaIbanBic();
    // "Debe especificar la descripción" for a blank one; then Valida; then
    // one INSERT (new code) or UPDATE. True when the row was written.
    bool Grabar();

private:
    std::string cuenta_;
    bool nuevo_ = true;
};

} // namespace kovra::subcuentas
