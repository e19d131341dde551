#pragma once
// Ports through which posting reaches the parts of the program that own the
// data a line's account calls for: the due-date generator and the asset and
// subsidy records. Their owners register an implementation at start-up;
// until one is registered the default refuses, so a line that needs one is
// never posted without it.
//
// Calls on these ports run inside posting's write transaction (the due
// dates) or before it (reading the asset record): they never wait for a
// person. What a person edits goes through PostingUi.
#include "journal/PostingUi.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <string>

namespace kovra {

// One invoice line's due dates as posting hands them to the generator.
struct PeticionVencimientos {
    std::int64_t NumVen = 0; // 0: draw a new set number
    std::string TipoCp;      // "C" receivable, "P" payable
    std::string CriCP;
    db::Date FecMax;
    bool AnotarCobro = false;
    std::string Cta;
    double Debe = 0;
    double Haber = 0;
    std::string CtaCobro; // never empty: posting checks it before writing
    std::string Descrip;
    int Fpago = 0;
    int DiaPago = 0;
    std::string Centro;
    db::Date Fecha;
    std::string FecLiq;
    std::string EstadoVen;
    // true: the invoice is paid (Gra_vencimiento); false: the payment
    // method's terms (Gra_vencim).
    bool Pagada = false;
};

struct ResultadoVencimientos {
    bool hecho = false;      // an instalment was written
    std::int64_t NumVen = 0; // the set number used
};

// One row of an invoice's cash-criterion breakdown: the share of one
// instalment in one group of the invoice's VAT lines (equal centre and rate).
struct FilaDesgloseCaja {
    std::int64_t DesNum = 0; // the set's number
    int DesPlazo = 0;        // the instalment
    std::string DesCarte;    // "C" receivable, "P" payable
    std::string DesCen;
    double DesPorI = 0;
    double DesBaseI = 0;
    double DesCuotaI = 0;
    double DesRecarI = 0;
};

class PuertoVencimientos {
public:
    virtual ~PuertoVencimientos() = default;
    virtual ResultadoVencimientos Graba(const PeticionVencimientos& p) = 0;
    // Stores one breakdown row in the open year, inside the caller's
    // transaction. A generator that does not keep breakdowns refuses.
    virtual void Gra_VenciCriCP(const FilaDesgloseCaja& fila);
};

class PuertoInversiones {
public:
    virtual ~PuertoInversiones() = default;
    // An asset record (kind "I") exists for the subaccount.
    virtual bool ExisteInversion(const std::string& cuenta) = 0;
    // The record of that kind ("I" or "S"); Amo_Cta empty when there is none.
    virtual RegistroInversion CargaInver(const std::string& cuenta, const std::string& tipo) = 0;
};

// The registered implementations (refusing defaults). Not owned; nullptr
// restores the default.
PuertoVencimientos& puertoVencimientos();
void setPuertoVencimientos(PuertoVencimientos* p);
PuertoInversiones& puertoInversiones();
void setPuertoInversiones(PuertoInversiones* p);

} // namespace kovra
