#pragma once
// The due-date generator: turns one invoice line into the instalments of a
// due-date set (table vencim) from its payment method (fpagos), writes or
// rewrites one instalment, writes a row of the cash-criterion breakdown
// (VencimDes), draws set numbers and duplicates a returned instalment.
//
// It always works on the open company (CadenaConexionEmpresa) and the
// edition's fiscal year. The caller sets the public fields and calls one
// method; the fields keep their values between calls (NumVen holds the set
// number drawn by the first written instalment).
//
// Errors of the statements reach the caller: when posting writes the
// instalments inside its transaction, a failing instalment rolls the whole
// line back instead of leaving a set that does not add up to the invoice.
// Set and instalment numbers are 32-bit; the highest number is read as a
// 64-bit value and a set number beyond 32 bits is refused, never wrapped.
#include "platform/db/Value.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kovra {

class ErrorVencimientos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ClsVenci {
public:
    std::int32_t NumVen = 0; // 0: draw a new number at the first write
    std::string Cta;         // "*": an invoice without third party
    double Debe = 0;
    double Haber = 0;
    db::Date Fecha;          // Gra_vencim: the date the terms run from; Gra_vencimiento: the first due date
    std::string CtaCobro;
    std::string Descrip;
    std::int32_t Fpago = 0;
    std::int32_t DiaPago = 0;
    double ImpPlazo = 0;
    db::Date VenPlazo;
    std::int32_t NumPlazo = 0;
    std::string Centro;
    std::string FecLiq; // a date as text; empty or the empty date: none
    std::string TipoCp; // "C", "P"; empty: by the account
    std::int32_t UltPlazo = 0;
    double TotImportes = 0;
    std::string EstadoVen;
    std::string CriCP;
    db::Date FecMax;
    std::int32_t DesNum = 0;
    std::int32_t DesPlazo = 0;
    std::string DesCarte;
    std::string DesCen;
    double DesPorI = 0;
    double DesBaseI = 0;
    double DesCuotaI = 0;
    double DesRecarI = 0;
    bool AnotarCobro = false;

    // The payment method's terms from Fecha. True when an instalment was written.
    bool Gra_vencim();
    // Fecha is the first due date; with AnotarCobro one instalment of the
    // whole amount on Fecha.
    bool Gra_vencimiento();
    // One breakdown row from the Des* fields in the edition's year; always false.
    bool Gra_VenciCriCP();
    // Inserts or updates the instalment of the fields; `ejercicio` 0 becomes
    // the edition's year.
    void Gra_PlazoVencim(std::int32_t& ejercicio);
    // The next free set number of a portfolio over every year. Inside a
    // transaction the due-date table stays locked for writing until it ends,
    // so the number drawn is the caller's alone.
    static std::int64_t CrearVen(const std::string& cartera);
    // Copies instalment (numero, plazo, ejercicio, cartera) as the next
    // instalment of its set due on `fecha`, with its breakdown rows; the
    // copied one becomes "D" (returned). One transaction.
    void DuplicaVencimiento(const db::Date& fecha, std::int32_t numero, std::int32_t plazo, std::int32_t ejercicio,
                            const std::string& cartera);

    // The due date under a payment day: the payment day of the base date's
    // month, or of the next month when the base day is past it, cut to the
    // month's last day.
    static db::Date FechaPlazo(const db::Date& base, std::int32_t diaPago);
    // The next free instalment number of a set (over every year).
    static std::int32_t SiguientePlazo(const std::string& cartera, std::int32_t numero);

private:
    struct Forma {
        bool existe = false;
        std::string tipo;
        int por[4] = {0, 0, 0, 0};
        int dias[4] = {0, 0, 0, 0};
    };
    bool comienzo(Forma& forma, double& importe);
    void terminos(const Forma& forma);
};

} // namespace kovra
