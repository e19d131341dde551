#pragma once
// What the due-date window decides, without a display: how each opener sets
// it up, its modes (ordinary and cash criterion), the portfolio, one invoice's
// set or every due date, the state and order lists, the grid's query with its
// bound values, the derived states, the totals, the on-account rule, which
// commands each row allows, the hand editing of one instalment (its checks,
// proposals, save and delete), the collection data of a cash-criterion row and
// the search in the loaded rows. The Qt window is a thin view over it.
//
// Everything works on the open company (CadenaConexionEmpresa) and the
// edition's fiscal year.
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovra::vencimientos {

// Who opens the window.
enum class Abridor {
    Cobros,          // the journal's "&Cobros"
    Pagos,           // the journal's "&Pagos"
    CobrosCaja,      // the journal's cash-criterion "Cobros"
    PagosCaja,       // the journal's cash-criterion "Pagos"
    FacturaVentas,   // the sales invoice list: one invoice's set
    Conciliacion,    // the bank reconciliation's "Vencim"
};

// Indexes of the state list.
enum EstadoLista { Pendientes = 0, Contabilizados = 1, Marcados = 2, ConcAcreedores = 3, Todos = 4, Operacion = 5 };

// What a window's commands may do now.
struct EstadoComandos {
    bool anadir = false, modificar = false, borrar = false, grabar = false;
    bool titulo = false, rangos = false, buscar = false; // toolbar's own buttons ("Rangos": range deletion)
    bool marcar = false, desmarcar = false, anotar = false, apunteActual = false, fechaCta = false;
    std::string captionApunte; // "A Contabilizado", "A Pendiente" or empty
};

// Inputs of the command rules.
struct SituacionComandos {
    bool caja = false;          // cash-criterion mode
    bool editando = false;      // the edit panel is shown
    bool soloLectura = false;
    bool hayFilas = false;
    bool alFinal = false;       // the list is past its last row (or empty)
    std::string estadoFila;     // Ven_ultimo as listed (X derived)
    bool filaConControl = false;// the row's control date is set
    bool cuentaContado = false; // the row's account is "*" (an invoice without third party)
    int estadoLista = Pendientes;
};

// The collection data of a cash-criterion row.
struct DatosCobro {
    bool hint = false;           // "[F12]-> Ver Desglose de Vencimientos"
    bool marco = false;          // fraCriCP
    std::string tipo;            // txtTipoCobro
    std::string etiquetaMedio;   // lblMedio
    std::string medio;           // txtMedio
    std::string fecLimite;       // dd/mm/yy
    std::string etiquetaFecCobro;
    std::string fecCobro;        // dd/mm/yy; empty: label and date hidden
};

// The fields of the edit panel.
struct CamposPlazo {
    std::int32_t eje = 0, num = 0, pla = 0;
    std::string cta, des;
    double imp = 0;
    std::string contra, cen;
    db::Date ven, fecLiq;
};

struct Fallo {
    std::string mensaje; // empty: a pick list already told the user
    int campo = 0;       // ValidaCampo's field number; 7 the due date
};

// Kinds of search: "A" number, "I" amount, "C" text, "F" date; "X" cancelled.
struct Busqueda {
    char tipo = 'X';
    std::int32_t numero = 0;
    db::Date fecha;
    double desde = 0, hasta = 0;
    std::string texto;
};

class ModeloVenci {
public:
    std::string Cob_pag = "C";
    bool TipoCp = false;         // cash-criterion mode
    std::int32_t NumVenci = 0;   // one invoice's set (cash criterion)
    int estadoLista = Pendientes;
    bool descendente = false;
    bool verSet = false;         // cmdVerTodos's tag "T": the set is shown

    static ModeloVenci Abre(Abridor abridor, std::int32_t numVenci = 0);

    // --- layout by mode and portfolio ---
    bool VerTodosVisible() const { return NumVenci > 0 && TipoCp; }
    std::string CaptionVerTodos() const;
    // cmdVerTodos: toggles between the set and every due date.
    void PulsaVerTodos() { verSet = !verSet; }
    std::vector<std::string> EntradasEstado() const;
    std::string Titulo() const;
    std::string CaptionPlazo() const { return Cob_pag == "C" ? "C" : "P"; }
    std::string CaptionContrapartida() const { return Cob_pag == "C" ? "Cta. Cobro" : "Cta. Pago"; }
    std::string TextoAnotar() const { return Cob_pag == "C" ? "Anotar Cobros" : "Anotar Pagos"; }
    std::string TextoFechaCta() const { return Cob_pag == "C" ? "Fecha/Cta Cobro" : "Fecha/Cta Pago"; }
    std::string TextoPagoCuenta() const { return Cob_pag == "C" ? "Cobros a Cuenta" : "Pagos a Cuenta"; }
    std::string AyudaContrapartida() const;

    // Every centre left-padded to three characters (all rows, both portfolios).
    static void NormalizaCentros();

    // --- the grid ---
    struct Consulta {
        std::string sql;
        db::Params parametros;
    };
    // Order flag 1: by due date as the order list says; any other: by set and instalment.
    Consulta ConsultaGrid(int orden) const;
    db::RowSet Cargagrid(int orden) const;
    // Sum of the marked unposted instalments of the portfolio (every year, both modes).
    double TotalMarcados() const;
    // Sum of the listed amounts (already rounded to the cent).
    static double SumaImportes(const db::RowSet& rs);
    // Collections or payments on account: the marked unposted rows share one
    // subaccount and fall within the fiscal year; `clave` counts one more row
    // as marked ("ven_eje = … And Ven_num = … And ven_plazo = … And ven_carte ='…'").
    bool PagoCuentaPosible(const db::RowSet& rs, const std::string& clave = {}) const;
    bool HabilitaPagoCuenta(const db::RowSet& rs) const;
    static std::string ClaveFila(const db::RowSet& rs);

    // --- commands ---
    static EstadoComandos Comandos(const SituacionComandos& s);
    SituacionComandos Situacion(const db::RowSet& rs, bool editando, bool soloLectura) const;

    // --- the current row ---
    static DatosCobro Cobro(const db::RowSet& rs, const std::string& cobPag);
    // An account in words: NIF, " - " and title, the title alone without NIF.
    static std::string CuentaEnLetras(const std::string& cuenta);

    // --- editing ---
    // Next free set number of the portfolio (every year).
    std::int32_t SiguienteNumero() const;
    CamposPlazo NuevoPlazo(bool hoy, const db::RowSet& rs) const;
    // "+" in the account field: the current row's account, text, centre,
    // amount, collection account and due date over `c` (the account emptied
    // when there is no row).
    static void CargaCampos(const db::RowSet& rs, CamposPlazo& c);
    // The checks in order; `elige` turns the typed text of field 2 or 5 into
    // an account and that of field 6 into a centre (the window's pick lists;
    // empty when refused). nullptr: an account must exist, a centre must not
    // be empty.
    using EligeCuenta = std::function<std::string(int campo, const std::string&)>;
    std::optional<Fallo> ValidaCampo(int campo, bool todos, bool anadiendo, CamposPlazo& c, bool centros,
                                     const EligeCuenta& cuenta = nullptr) const;
    // The message when the instalment already exists.
    std::optional<std::string> ExistePlazo(const CamposPlazo& c) const;
    // Saves the panel (insert or update). `contraAnterior`: the collection
    // account when the modification started; `fecMax` the current row's.
    void GrabaPlazo(CamposPlazo c, const std::string& contraAnterior, const db::Date& fecMax, bool hayFilas) const;
    // Deletes one instalment; the set's journal lines lose their link when no
    // instalment of the set remains in its portfolio.
    void BorraPlazo(std::int32_t num, std::int32_t pla, std::int32_t eje) const;

    // --- search ---
    // The position (1-based) of the first match from `desde` (included) on;
    // nothing when there is none.
    static std::optional<std::int64_t> Busca(db::RowSet& rs, const Busqueda& b, std::int64_t desde);
    // The search the locate dialog answered, from its properties (TipoBusqueda,
    // AstoB, FecB dd/mm/yyyy, DesB, ImpB1, ImpB2); kind 'X' when it was
    // cancelled or answered a kind this window does not search.
    static Busqueda BusquedaDeSitu(const std::map<std::string, std::string>& propiedades);
};

// dd/mm/yy of a date, empty for the empty date.
std::string FechaCorta(const db::Date& d);

} // namespace kovra::vencimientos
