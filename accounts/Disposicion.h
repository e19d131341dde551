#pragma once
// Which fields a subaccount shows, binds and enables, by the first digits of
// its code, whether its chart account is personal and whether the company
// applies the pro-rata; the list of how collections or payments are
// annotated; the form-349 list that follows the third party's residence key;
// and the record commands of the subaccount window. The window lays itself
// out from these answers; the record reads and writes its columns from them.
#include <string>
#include <vector>

namespace kovra::subcuentas {

struct Disposicion {
    // General data, every account.
    bool ivaCuenta = false;    // 472, 477: the account's VAT rate is the field of may_tiva
    bool recargoCuenta = false; // 477: the surcharge rate may_trec
    bool caja = false;         // 570: May_CobEfec and May_DesOM
    bool bancoPropio = false;  // 572, 520 of a non-personal account: bank columns in the general data
    bool venta = false;        // 700, 701, 705: may_intra
    bool marcaRetencion = false; // 4751, 473: may_pr
    bool prorrata = false;     // expenses under pro-rata: may_Prorra
    bool alerta = false;       // personal, and not output VAT, cash, own bank or withholding
    bool ocultable = true;     // hide command available (not 47, 555)
    bool cuentaRetencion = false; // withholding account field usable (40, 41, 43)
    std::string etiquetaDia;   // "Día pago..............." or "Día cobro.............."
    // Auxiliary data, personal accounts only.
    bool personal = false;
    bool tipoIva190 = false;   // kind of deductible VAT, form-190 key and form-349 list (not 43, 44)
    bool pedirNif = false;     // group 4
    bool recargo = false;      // 40, 43, 44
    bool refCatastral = false; // 43, 44, 400, 410
    bool clientes = false;     // 43, 44: the annotation list speaks of collections
};

Disposicion DisposicionDe(const std::string& codigo, bool personal, bool aplicaProrrata);

// Expense accounts whose pro-rata key is asked when the company applies it.
bool EsGastoProrrata(const std::string& codigo);
// Tobacco mark of a supplier: 40000 accounts at 21 % with surcharge.
bool MuestraTabaco(const std::string& codigo, double ivaHabitual, bool recargo);

// Entries of the annotation of collections or payments (stored: first character).
std::vector<std::string> AnotarCobro(const std::string& codigo);

// The form-349 list for a residence key: caption, entries, and whether the
// special-regime key is forced to "09" (intra-community operator, key "2").
// `visible` is false for 430 and 440 codes (the list is left untouched).
struct Lista349 {
    bool visible = false;
    std::string titulo;
    std::vector<std::string> entradas;
    bool regimenForzado = false;
};
Lista349 Clave349(const std::string& codigo, const std::string& residencia);

// Record commands after a clear (on False) or a load.
struct Botones {
    bool borrar = false, grabar = false, anterior = false, siguiente = false, ocultar = false, extracto = false,
         acumulados = false;
};
Botones BotonesDe(bool on, bool nuevo, const std::string& codigo);

} // namespace kovra::subcuentas
