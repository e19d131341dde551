#pragma once
// What the due-date window does to instalments beyond editing one: marking
// and unmarking the current one, the check that marked ones exist, the state
// change between pending and posted (with the removal of what the cash
// criterion posted for it), the posting of the marked instalments as
// collections or payments through the posting engine, and the return of an
// instalment.
//
// Every command asks first (through PreguntasVenci) and then writes in one
// transaction: a failure anywhere leaves the company as it was. Group
// updates name each instalment the command handled by its full key
// (portfolio, set, instalment, year), never by re-running the selection, so
// an instalment marked elsewhere while the command ran is left alone.
//
// Works on the open company (CadenaConexionEmpresa) and fiscal year.
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <string>

namespace kovra::vencimientos {

// The current instalment as the grid lists it.
struct FilaVenci {
    std::string carte = "C";
    std::int32_t num = 0, plazo = 0, eje = 0;
    std::string estado; // Ven_ultimo as listed: "X" for a posted row with a control date
    std::string marca;
    std::string cuenta, contra;
    db::Date ven, fecMax, fecControl;
    double importe = 0;
    std::string tipoCobro, medioCobro;

    // The row set's current row.
    static FilaVenci De(const db::RowSet& rs);
};

// What the collection or payment data dialog is given.
struct PeticionCobroPago {
    std::string Cob_pag, CtaBan, TipoCob, CtaPag;
    db::Date FecControl, VenFec, VenMax;
    double Importe = 0;
    std::int32_t Ejer = 0, VenNum = 0, VenPlazo = 0;
    bool lblPago = false; // the on-account option can apply
};

// Its answer: the tag ("COB", "GES", "DES" or anything else: left) and the data.
struct RespuestaCobroPago {
    std::string tag;
    std::string CtaBan, TipoCob, CtaPag;
};

// Everything these commands ask a person. Messages and questions go to the
// program's message box; the collection or payment data dialog has no
// window yet and is refused unless an implementation answers for it.
class PreguntasVenci {
public:
    virtual ~PreguntasVenci() = default;
    // The program's message box: 6 Yes, 7 No, 1 OK.
    virtual int Pregunta(const std::string& texto, int estilo);
    virtual void Aviso(const std::string& texto, int estilo) { Pregunta(texto, estilo); }
    virtual RespuestaCobroPago DatosCobroPago(const PeticionCobroPago& p);
};

// The implementation over the program's message box.
PreguntasVenci& preguntasPorDefecto();

enum class ResultadoMarca {
    Rehusado,   // a message said why; nothing written
    Marcado,
    Desmarcado,
    SinMarcar,  // the data dialog was left: the row stays unmarked
    Dividido,   // the dialog split the instalment: show "Operación"
};

struct Marcado {
    ResultadoMarca resultado = ResultadoMarca::Rehusado;
    bool aCuenta = false; // confirmed with "COB": the on-account command follows when it applies
};

// What "Apunte Actual" / "Rangos" lead to.
enum class CambioEstado { Nada, Rehusado, AbreRango, NoConfirmado, Cambiado };

struct ResultadoAnotar {
    bool ejecutado = false;  // something was posted
    int asientos = 0;
    int plazos = 0;
};

// The range of the range dialog: due dates (both ends included), optionally
// set numbers, one collection account, centres (compared as text).
struct RangoVenci {
    db::Date desde, hasta;
    std::int64_t numIni = 0, numFin = 0; // both 0: any number
    std::string contra;                  // empty: any account (already resolved by the chooser)
    bool centros = false;
    std::string cenIni = "001", cenFin = "999";
    bool negativos = false;              // include amounts of zero and below
};

// The range deletion's choice: by due dates, by set numbers, the marked ones.
enum class BorradoPor { Fechas, Numeros, Marcados };

struct RangoBorrado {
    BorradoPor por = BorradoPor::Marcados;
    db::Date desde, hasta;                // Fechas
    std::int64_t numIni = 0, numFin = 0;  // Numeros
    bool centros = false;
    std::string cenIni = "001", cenFin = "999";
    bool soloMarcados = false;            // the dialog opened on the marked ones (its Tipo 2)
};

enum class AccionRango { Marcar, Desmarcar, APendiente, AContabilizado };

class OperacionesVenci {
public:
    OperacionesVenci(std::string cobPag, bool tipoCp, PreguntasVenci& ui = preguntasPorDefecto());

    // Space on the current row. `pagoPosible`: the on-account option can
    // apply to the marked rows with this one.
    Marcado MarcaVencimiento(const FilaVenci& fila, bool pagoPosible = false);
    // Some instalment of that set in the portfolio (any year) is settled
    // without a collection date.
    bool LiquidadoForzoso(std::int32_t num) const;
    // Marked unposted instalments of the portfolio and mode exist; tells the user otherwise.
    bool HayMarcados() const;
    // The control-date rule of a state change.
    static bool CambioPermitido(const db::Date& fecControl, const db::Date& fecMax);
    // "Apunte Actual" (porRango false) and "Rangos" (true), with the state
    // list's entry and whether the grid has rows. `pend` is set for the range
    // dialog: the current row goes to pending.
    CambioEstado PideCambioEstado(bool porRango, int estadoLista, bool hayFilas, const FilaVenci& fila,
                                  bool* pend = nullptr);
    CambioEstado CambiaEstado(const FilaVenci& fila);
    // Removes the journal lines the cash criterion posted for the instalment.
    void BorraAsientosCriterioCaja(std::int32_t num, std::int32_t eje, std::int32_t plazo) const;

    // The range dialog's first checks: 1 the initial date is empty, 2 the
    // final one (the user was told), 0 both are there.
    int FechaRangoIncompleta(const RangoVenci& r) const;
    // The range dialog's change, one statement. False when a check or the
    // question stopped it.
    bool CambiaRango(AccionRango accion, const RangoVenci& r);

    // Deletes the unposted instalments of the range, of every year, after
    // unlinking the journal lines of the sets they belong to. The question
    // and the confirmation key are the dialog's. One transaction.
    void BorraRango(const RangoBorrado& r) const;

    // "Modificar Apuntes Marcados": the new due date and/or collection account
    // of every marked unposted instalment of the portfolio and mode, of every
    // year. `cuenta` is the account the chooser resolved (empty: refused, no
    // message of its own). False when a check stopped it.
    bool CambiaFechaCuentaMarcados(bool conFecha, const db::Date& fecha, bool conCuenta, const std::string& cuenta);
    // Its date check (the user is told when the date is empty).
    bool FechaMarcadosCorrecta(const db::Date& fecha) const;

    // F5: posts the marked instalments.
    ResultadoAnotar AnotaMarcados();

private:
    std::string cobPag_;
    bool tipoCp_;
    PreguntasVenci& ui_;
    std::string condicionModo() const;
};

} // namespace kovra::vencimientos
