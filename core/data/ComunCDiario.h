#pragma once
// ComunC, the journal: moving the journal window to a line and through the
// lines of a search, the input-VAT and output-VAT lines of an entry with the
// invoice totals they make up, the start checks of a company's journal,
// document numbers and attachments of entries, and the cash-criterion due
// dates of an invoice line.
//
// The journal is the table diario of the company database (connection
// CadenaConexionEmpresa); a line is identified by ejer, dia_asien and dia_lin,
// and the journal's order is dia_fecha, dia_asien, dia_lin. Every query is
// restricted to the edition's year.
//
// Search conditions come from the locate tool as SQL text with its values
// bound ('?' placeholders); they are never built from user text here. A
// condition is always parenthesised before anything is added to it.
//
// Statements that write run in one transaction per operation. Database errors
// show the unexpected-error window (ModSQL) and reach the caller.
#include "core/data/Globales.h"
#include "platform/db/RowSet.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kovra::db {
class ProcedureRegistry;
}

namespace kovra::ComunC {

// A statement or a piece of a WHERE clause with its bound values.
using SqlConParametros = db::SqlText;

// ---- journal window navigation ----------------------------------------------------

struct LineaDiario {
    std::int64_t asiento = 0;
    std::int64_t linea = 0;
    db::Date fecha;
};

// What the navigation routines reach of the journal window (Frmdiario).
class NavegacionDiario {
public:
    virtual ~NavegacionDiario() = default;
    // FormaSqlDia: load kind 6 loads the block of entries around `asiento`
    // and positions on it; 7 the block around `fecha`.
    virtual void FormaSqlDia(int tipoCarga, std::int64_t asiento, const db::Date& fecha) = 0;
    // The paged loader's PosicionArray: positions the grid on the line,
    // loading the block around the date when the entry is not loaded.
    virtual void PosicionArray(const LineaDiario& linea) = 0;
    // The grid's current row (Tb columns 0, 1 and 10); nothing when empty.
    virtual std::optional<LineaDiario> FilaActual() const = 0;
    // The condition of the last successful search (the Tag of Cmdsig).
    virtual const SqlConParametros& CondicionBusqueda() const = 0;
    virtual void PonCondicionBusqueda(const SqlConParametros& condicion) = 0;
    // The search indicator PicSig.
    virtual void MuestraIndicadorBusqueda(bool visible) = 0;
    virtual void FocoRejilla() = 0;
    virtual bool Habilitada() const = 0;
    // Cmdeste_Click: in search mode it hides PicSig and focuses the grid.
    virtual void Escape() = 0;
};

// tipo "A" by entry, "F" by date, anything else by the condition.
void BuscaApunte(NavegacionDiario& ventana, std::int64_t asiento, const db::Date& fecha,
                 const SqlConParametros& condicion, const std::string& tipo);
// The next line after the current one that meets the stored condition,
// offering to start again from the beginning of the year.
void SiguienteApunte(NavegacionDiario& ventana);
// Positions a bound grid's row set on the entry (and line, when not 0); past
// the end it stays on the last row. Nothing for an empty row set.
void PosicionaApunte(db::RowSet& rs, std::int64_t asiento, std::int64_t linea);

// ---- VAT lines of an entry ----------------------------------------------------

// The input-VAT lines of the year (accounts 472, non-zero base, VAT type up
// to 4) and the output-VAT lines (accounts 477 with a counterpart of group 7
// other than 77, non-zero base or special-regime key "03"); a non-blank extra
// condition is added with " AND ".
SqlConParametros SqlIvaSoportado(const SqlConParametros& extra = {});
SqlConParametros SqlIvaRepercutido(const SqlConParametros& extra = {});
// Totals of the invoice an entry makes up (0 without VAT lines), in cents.
double TotalFacturaRecibida(std::int64_t asiento);
double TotalFacturaEmitida(std::int64_t asiento);

// ---- start checks ----------------------------------------------------------------------

inline constexpr const char* kProcedimientoVerificaInicio = "SpVerificaInicio17";
// True when the start checks found nothing; otherwise the alerts window is
// shown (modeless) over their rows.
bool VerificaInicio();
// Registers the start-check procedure (rows: Asiento, Fecha, Cuenta, Alerta):
// unbalanced entries of the year and lines whose subaccount is not as long as
// the company's subaccounts.
void registraProcedimientos(db::ProcedureRegistry& registro);

// ---- document numbers and attachments -------------------------------------------------

// Entries of the year whose lines are partly numbered give their document
// number to the unnumbered lines.
void RenumeraDocumentos();
// Records the attachment on every line of the entry.
void GrabaAdjunto(const std::string& carpeta, const std::string& nombreFichero, const std::string& tipo,
                  std::int64_t asiento, int ejercicio);
// "\ZRDoc\" + company NIF + "\Privado\" + third party's NIF.
std::string CarpetaDocumentosTercero(const std::string& nifTercero);

// ---- cash-criterion due dates ------------------------------------------------------------

// The posting object's fields (ClsDiario) that the cash-criterion due date
// reads and writes.
struct ApunteCriterioCaja {
    std::string ClaOpe;
    std::string ConcAcre;
    db::Date Fecha;
    std::string CriCP;
    std::int64_t NumVen = 0;
    double Debe = 0;
    double Haber = 0;
    std::string CtaPago;
    std::string DesC;
    std::string Fpago;
    std::string Subcta;
    std::string Centro;
    // written
    std::string Tipo_Fpa;
    bool PasoVenci = false;
    std::string AnotaCob;
    std::string CarteVen;
};

// Replaces the line's due-date set by one under the cash criterion, in one
// transaction: the old set and its breakdown are deleted and the new set is
// written (enganches().GraVencimiento), or nothing changes.
void VencimientoCriterioCaja(ApunteCriterioCaja& linea, const std::string& cartera);

} // namespace kovra::ComunC
