#pragma once
// ClsDiario: the posting object through which every part of the program
// writes journal lines into the open company's table `diario`.
//
// A caller sets the public fields for one line and posts it; the same object
// then serves the next line of the entry: every field keeps its value from
// line to line, and posting relies on what earlier lines left (the entry
// number in Asto, the base and counter-account of an expense line for the VAT
// line that follows, ...). The fields are declared in the order the rest of
// the program knows them; a new object starts with empty texts, zero numbers,
// false flags and empty dates.
//
// Editions. One library serves the three editions; the edition is the fiscal
// year of EjercicioActual. The deduction date (FecDeduccion) is written, read
// and defaulted only by the 2021 edition, BaseImpOpIntra is used by the 2020
// and 2021 editions; the fields exist in every edition and are ignored where
// the edition has no use for them.
//
// Amounts. Amounts stored as "rounded" go through ZraRCom::Redondea to the
// cent; rates and the other amounts are stored as given.
//
// Transactions. A new line's entry number is drawn inside the transaction
// that inserts the line, under a lock of the company's journal for that
// fiscal year (PostgreSQL: an advisory transaction lock; SQLite: the
// immediate transaction's write lock), so two workstations never draw the
// same number; the journal's key (year, entry, line) refuses a line that
// would still land in someone else's entry. Each operation runs in the
// caller's db::TransactionScope when one is open, else in one of its own.
// Nothing here waits for a person inside a transaction: questions go through
// PostingUi before anything is written.
//
// Errors. A failing statement shows the unexpected-error window (ModSQL) and
// raises db::DbError to the caller; a line the engine refuses raises
// ErrorDiario. Gra_RefCat alone ignores database errors after showing them,
// and BloquearFactura raises them without the window.
#include "journal/PostingUi.h"
#include "journal/PuertosDiario.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra {

class ErrorDiario : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClsDiario;

// Which journal lines a deletion takes, in the open year: one entry, one line
// of an entry, a range of entries, a range of dates or the whole year. It
// renders as a condition with bound values, never as text built from them.
class SelectorBorrado {
public:
    enum class Tipo { Asiento, Linea, RangoAsientos, RangoFechas, Ejercicio };

    static SelectorBorrado asiento(std::int64_t asto);
    static SelectorBorrado linea(std::int64_t asto, std::int64_t lin);
    static SelectorBorrado rangoAsientos(std::int64_t desde, std::int64_t hasta);
    static SelectorBorrado rangoFechas(const db::Date& desde, const db::Date& hasta);
    static SelectorBorrado ejercicio();

    Tipo tipo() const { return tipo_; }
    // Whole entries, several at a time: the range steps of a deletion.
    bool esRango() const;
    // The selector names single lines, not whole entries: deleting them
    // never takes the year's closing entry along.
    bool seleccionaLineas() const { return tipo_ == Tipo::Linea; }
    // The entry it names (Asiento and Linea), else 0.
    std::int64_t asientoNombrado() const { return tipo_ == Tipo::Asiento || tipo_ == Tipo::Linea ? a_ : 0; }
    // The condition over the columns of `diario` (qualified by `alias` when
    // not empty), without the year.
    db::SqlText condicion(const std::string& alias = "") const;

private:
    Tipo tipo_ = Tipo::Asiento;
    std::int64_t a_ = 0, b_ = 0;
    db::Date desde_, hasta_;
};

// What posting a line did. A line the engine refuses (no subaccount, a VAT
// account outside the allowed kinds) or that the person left unwritten is
// "not written": nothing of it is in the database, the message says why
// (empty when the person closed the dialog), and callers skip what they
// would have done after it.
struct ResultadoGrabar {
    bool grabada = true;
    std::string mensaje;
    explicit operator bool() const { return grabada; }
};

// Work a caller runs inside the transaction that writes the line, after the
// line and its side effects: it commits or rolls back with them.
using DentroDeGrabar = std::function<void(ClsDiario&)>;

class ClsDiario {
public:
    // ---- fields, in the program's order ----
    bool Anadir = false;           // 1 insert (true) or rewrite the line Asto/Lin of the year
    std::int64_t Asto = 0;         // 2 entry number; 0 draws a new one
    db::Date Fecha;                // 3
    db::Date FecAnt;               // 4 date before the change (rewrites)
    int Ano = 0;                   // 5 fiscal year of the line
    std::string Subcta;            // 6
    double Debe = 0;               // 7
    double Haber = 0;              // 8
    std::string Centro;            // 9 "001" when empty
    std::string CenAnt;            // 10 centre before the change (rewrites)
    std::string DesC;              // 11
    std::int64_t Lin = 0;          // 12
    std::string Intra;             // 13 VAT-book operation letter
    std::string BInver;            // 14 investment-good mark
    std::int64_t NumVen = 0;       // 15 due-date set of the line
    std::string CarteVen;          // 16
    std::int64_t NumAmor = 0;      // 17
    std::string RegCie;            // 18 entry type given by the caller ("A" opening)
    std::string Caja;              // 19 "S" a line of a cash entry
    std::string CodAmor;           // 20
    std::string CobroEfec;         // 21
    int EjerEfec = 0;              // 22
    bool PasoVenci = false;        // 23
    int Fpago = 0;                 // 24
    std::string PaisNif;           // 25
    std::string CliNif;            // 26
    int Ndir = 0;                  // 27
    std::string Recs_n;            // 28
    double PorIva = 0;             // 29
    std::string Cl190;             // 30
    std::string Cl193;             // 31
    std::string SubClave;          // 32
    std::string Tip193;            // 33
    std::string Tiva;              // 34
    double PorRet = 0;             // 35
    double PorRec = 0;             // 36
    std::string M347;              // 37
    std::string ArrendLN;          // 38
    bool PedRet = false;           // 39
    std::string CliProv;           // 40 personal account
    double GtoSS = 0;              // 41
    double BaseIva = 0;            // 42
    double BIvaSeg = 0;            // 43
    std::string Factura;           // 44
    double CuoRec = 0;             // 45
    std::string Cta_Cv;            // 46
    std::string CtaAmor;           // 47
    std::string ClaOpe;            // 48
    double BaseFac = 0;            // 49
    double CuoFac = 0;             // 50
    db::Date FecExpe;              // 51
    db::Date FecOpe;               // 52
    double BaseCoste = 0;          // 53
    std::string FacRect;           // 54
    std::string Tiporecti;         // 55
    std::string FechaRecti;        // 56 a date kept as text ("dd/mm/yyyy")
    double BaseRect = 0;           // 57
    double CuotaRect = 0;          // 58
    double RecargoRect = 0;        // 59
    std::int64_t NumFac = 0;       // 60
    std::string PriFac;            // 61
    std::string UltFac;            // 62
    std::string CtaGas;            // 63
    std::string TieneProrra;       // 64
    std::string Prorra;            // 65
    std::string ProCla;            // 66
    double ProPor = 0;             // 67
    double CIvaSeg = 0;            // 68
    std::string RegulIva;          // 69
    std::string ConcAcre;          // 70
    double CompraBienUsado = 0;    // 71
    double Basesi = 0;             // 72
    double PorcenSI = 0;           // 73
    double CuotaSi = 0;            // 74
    double CuoRecSI = 0;           // 75
    std::int64_t AptdoIVA = 0;     // 76 VAT-return box
    std::string EstadoSII;         // 77
    std::string EstadoSIICobroMet; // 78
    std::string DescripSII;        // 79
    std::string RefExterna;        // 80
    int Tipo0 = 0;                 // 81
    db::Date FecRegCont;           // 82
    db::Date FecDeduccion;         // 83 (2021 edition)
    std::string AnotaCob;          // 84
    std::string CtaRet;            // 85
    double BaseRet = 0;            // 86
    double CuoRet = 0;             // 87
    std::string CtaPago;           // 88
    double Supli = 0;              // 89
    std::string Efectivo;          // 90
    db::Date CierreI;              // 91
    std::string Tipofact;          // 92
    std::string SinIden;           // 93
    std::string ClRegEspecial;     // 94
    std::string ClRegEspecial1;    // 95
    std::string ClRegEspecial2;    // 96
    std::string DesgloseTO;        // 97
    std::string EmitTerc;          // 98
    std::string Art72_61;          // 99
    bool EmpFecRegCont = false;    // 100
    std::string IntraOpe;          // 101
    std::string IntraCla;          // 102
    std::string IntraPai;          // 103
    int IntraPla = 0;              // 104
    std::string IntraDes;          // 105
    std::string IntraDoc;          // 106
    std::string Tipo_Fpa;          // 107
    std::string PedVenci;          // 108
    std::string VarCtas;           // 109
    bool CtaPersonal = false;      // 110
    bool DesdeInvSub = false;      // 111
    std::string TipoFic;           // 112
    std::string NomFic;            // 113
    std::string RutaFic;           // 114
    std::string Marca;             // 115
    std::string RefCat;            // 116
    bool PregModPlazos = false;    // 117
    bool PregCambFisc = false;     // 118
    std::string Dia_Numdoc;        // 119
    std::string Dia_Usu;           // 120
    db::Date Pagofecha;            // 121
    int Dia_NumIva = 0;            // 122
    std::int64_t NumAsto = 0;      // 123
    int EjerAsto = 0;              // 124
    std::int64_t NumVencim = 0;    // 125
    std::string TipoVencim;        // 126
    int EjerVencim = 0;            // 127
    int PlazoVencim = 0;           // 128
    std::string CriCP;             // 129 "Z" cash criterion
    double TotReten = 0;           // 130
    double TotSupli = 0;           // 131
    bool PasoCriCP = false;        // 132
    double BaseImpOpIntra = 0;     // 133 (2020 and 2021 editions)

    // ---- operations, in the program's order ----

    // Posts the current line with the shorter argument list (no next year,
    // no closing, no next-year numbering). PedSubven and ApteClaX do nothing.
    ResultadoGrabar GrabarDiario(bool DesdeFacturas, bool PedVenci, bool Apertura, bool TraspasoExterno,
                                 bool ModifIva, bool PedSubven, bool ApteClaX, bool FactExcel,
                                 const DentroDeGrabar& dentro = {});
    // Posts the current line in three phases. First every question, dialog
    // and prompt the line calls for, through PostingUi, with nothing written.
    // Then one transaction (a part of the caller's when one is open) with the
    // due-date set, the line, the entry's date and centre, the withholding
    // data of the VAT lines, the cash marks, the reconciliation reset, the
    // fiscal-data carry-over and `dentro`. Last the editors that work on what
    // was written (instalments, asset record, subsidies book), outside it.
    ResultadoGrabar Grabar(bool DesdeFacturas, bool PedVenci, bool Apertura, bool TraspasoExterno, bool ModifIva,
                           int SigEjer, int Cierre, int AnotaApteSigEjer, int FactExcel,
                           const DentroDeGrabar& dentro = {});
    // Payment day of a subaccount (May_DiaP), 0 when none, on the given database.
    int DameDiaPago(const std::string& subcta, const std::string& NConnDia);
    void ActualizaConciliacion(std::int64_t asiento, const std::string& marca);
    // Only the key "C": dia_clop "C" on the entry Asto's lines whose account
    // starts with the three-digit prefix, or with 477/472 when it is empty.
    void ActualizaClaveOperacion(const std::string& clave, const std::string& prefijo);
    void ActualizaValorIntra(const std::string& letra, std::int64_t asiento, int mEjer);
    void ActualizaValorCriCP(const std::string& estado, std::int64_t asiento, int mEjer, std::int64_t numVen,
                             const std::string& cartera);
    void AdjuntaFichero(const std::string& RFic, const std::string& Nfic, const std::string& Tfic,
                        std::int64_t asiento, int mEjer);
    // Writes the line with every fiscal column (insert or rewrite).
    void GraApteIva(bool DesdeDiario, bool DesdeFacturas);
    // Every line of the entry Asto takes Fecha (and, in the 2021 edition, the
    // same deduction date).
    void GraFecAsto();
    void ValDefIva();
    void ValDefNor();
    // Marks (or clears) the entry as the cash collection of an invoice of
    // the year ejerEfec (0: the edition's year). The line does not narrow it.
    void MarcarEfectivo(std::int64_t asiento, std::int64_t linea, bool efectivo, int ejerEfec);
    int DameEjerEfecAnt(std::int64_t asiento);
    std::string DameCobEfec(std::int64_t asiento);
    void Gra_RefCat(const std::string& subcta);
    void DameValoresFicherosAdjuntos();
    static std::string ExcluirIVA5();
    bool ExisteAsiento();
    void BloquearFactura();

    // ---- deleting entries ----
    // Deletes the lines the selector takes in the open year (never a
    // cash-criterion line whose VAT is closed) with what hangs on them, in
    // one transaction: a failure leaves the company as it was. `TipoVenci`
    // ("C", "P" or empty) is the portfolio of the due dates deleted with an
    // entry or a line; a range deletion takes the sets its lines created,
    // each in its creating line's portfolio, and empties it. Returns the
    // entry the deletion worked on (0 for a range, or when nothing matched).
    std::int64_t NuevoBorrado(const SelectorBorrado& seleccion, std::string& TipoVenci, bool BorrarNotas,
                              bool BorrarLibroOp);
    // The same deletion on another company database of the installation
    // (application "O" the self-employed books' database), with its notes
    // always and without the intra-community book and bank-statement steps.
    std::int64_t BorradoTraspasoFac(const SelectorBorrado& seleccion, const std::string& MiApli,
                                    std::int32_t CodEmp, std::string& TipoVenci);

    // ---- intra-community operations book ----
    // Loads the entry's book row into the Intra* fields; they keep their
    // values when there is none.
    bool CargaLibIntra();
    // Writes the Intra* fields on the line and the entry's book row (or
    // deletes the row when `Borrado`). A rewritten row keeps its number and
    // the SII work's columns.
    void GrabarLibIntra(bool Borrado);

    // ---- cash-criterion breakdown ----
    // Marks the entry and its due dates as cash criterion and writes the
    // breakdown, once per object, for a 472 or 477 line with CriCP "Z".
    void AnotaApunteCriterioCaja();
    // Rebuilds the breakdown of the invoice Asto's set NumVen in the
    // portfolio ("C" receivable, else payable), in one transaction.
    void GrabaApunteCriterioCaja(const std::string& cartera);
    // Fills the VAT-return box of every VAT line of the year that has none,
    // in one transaction with one prepared statement.
    void RellenaApartadoIVA();

    // ---- the entry-wide and fiscal-data steps of posting ----
    void GraCenAsto();
    // The entry number to use; must run inside the transaction that inserts
    // the line (it takes the year's numbering lock).
    std::int64_t DameNuevoAsiento(bool siguienteEjercicio);
    std::string DameDebeHaber() const;
    std::string DameTipoAsiento() const;
    bool EsCuentaAmortizable(const std::string& cuenta);
    void AjustaFechaEjercicio();
    void CargaDatosFiscales();
    void CambiaDatosFiscales();
    bool VariosNifFiscales();
    void AsignaClaveOperacion();
    void AsignaApartadoIva();
    void AsignaApartadoIgic();

    // The fiscal year the plain path writes a line to.
    int EjercicioLinea(bool apertura, int sigEjer) const;

    // ---- withholding data of an entry ----
    // Opens the withholding prompt; returns the key chosen. Kind "R" also
    // takes back BaseRet and PorRet.
    std::string PideRetencion(const std::string& tipo, const std::string& clave, double base, double porcentaje,
                              double importe);
    // Copies the withholding data of a 473 or 4751 line onto the entry's
    // VAT lines.
    void GrabaRetencionIva();

    // ---- returned due dates ----
    // Posts the return entry of instalment `plazo` of set `numVen` of the
    // year `ejer`, dated `fecDev`. False when there is no such instalment or
    // a line was not written.
    // `cartera` ("C" or "P") names the portfolio: a set number exists in both.
    bool GrabaAptDevolucion(const db::Date& fecDev, std::int64_t numVen, std::int64_t plazo, int ejer,
                            const std::string& cartera = {});

private:
    // The invoice total the instalments' shares are measured against.
    double TotalFactura(std::int64_t asiento, const std::string& prefijo, std::int64_t ejer);
    struct DestinoBorrado;
    std::int64_t Borra(const SelectorBorrado& seleccion, std::string& TipoVenci, bool BorrarNotas, bool BorrarLibroOp,
                       const DestinoBorrado& destino);
    // The plain path's insertion or rewrite of the line, inside Grabar's
    // transaction.
    // A new line is written with its reconciliation mark already cleared
    // when conciliaVacia (Grabar clears the entry's marks right after).
    void EscribePlano(bool Apertura, int SigEjer, int AnotaApteSigEjer, bool conciliaVacia);
    // GraApteIva's work; Grabar runs it inside its own transaction, where a
    // scope of its own would only cost a savepoint and a round trip.
    void EscribeIva(bool DesdeFacturas, bool alcancePropio, bool conciliaVacia);
    // The carry-over of a personal-account change: the questions (lines to
    // change), then the statements.
    std::vector<std::int64_t> PreguntaCambioFiscal();
    void EscribeCambioFiscal(const std::vector<std::int64_t>& lineas);
};

} // namespace kovra

namespace kovra::db {
class SchemaRegistry;
}

namespace kovra::journal {

// ---- the rules of a line, on the posting object alone (no database) ----

// The edition's fiscal year (EjercicioActual as a number).
int EjercicioEdicion();
// The 2021 edition keeps a deduction date.
bool EdicionConFechaDeduccion();

// Completes the VAT-book, SII and date fields of a VAT or withholding line
// with their defaults; `conFechaDeduccion` defaults the deduction date too.
void ValDefIva(ClsDiario& d, bool conFechaDeduccion);
void ValDefNor(ClsDiario& d);
void AsignaClaveOperacion(ClsDiario& d);
void AsignaApartadoIva(ClsDiario& d);
void AsignaApartadoIgic(ClsDiario& d);
// RegCie when given; "A" for entry 1; "G" otherwise.
std::string DameTipoAsiento(const std::string& regCie, std::int64_t asto);
// Whether a line goes down the fiscal path: a 472 or 477 line, or a 4751
// line when a withholding is asked for, of an entry that is neither closing
// nor opening, and never a line of a transfer or import.
bool CaminoFiscal(const std::string& subcta, bool pedRet, const std::string& tipoAsiento, bool traspasoExterno);
// Whether the line is a candidate for due dates: its account and the payment
// method's type under the cash criterion or not.
bool CandidatoVencimientos(const std::string& subcta, const std::string& tipoFpa, const std::string& criCP,
                           bool desdeFacturas);
// "D" when the debit is not zero, else "H".
std::string DameDebeHaber(double debe);
// Raises `ano` to the edition's year when lower and moves `fecha` to the same
// day and month of `ano`; 29 February in a year without one becomes 28 February.
void AjustaFechaEjercicio(int& ano, db::Date& fecha, int ejercicioEdicion);

// ---- the cash-criterion breakdown, on values alone ----

// One instalment of an invoice's due-date set.
struct PlazoCaja {
    std::int64_t num = 0;
    int plazo = 0;
    double importe = 0;
};
// One group of the invoice's VAT lines of equal centre and rate.
struct GrupoIvaCaja {
    std::string centro;
    double porIva = 0;
    double base = 0, cuota = 0, recargo = 0;
};
// One row per instalment and group, in instalment and group order: each
// share is the group's rounded amount times the instalment's part of the
// total, to the cent; the last group of an instalment takes the remainder.
// Surcharges only for receivables ("C"). Nothing when the total is 0.
std::vector<FilaDesgloseCaja> DesgloseCriterioCaja(const std::vector<PlazoCaja>& plazos,
                                                   const std::vector<GrupoIvaCaja>& grupos, double total,
                                                   const std::string& cartera);

// The journal table `diario` of every company database with all its columns,
// keys and indexes.
void registerSchema(db::SchemaRegistry& registry);

} // namespace kovra::journal
