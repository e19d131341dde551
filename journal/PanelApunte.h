#pragma once
// What the journal window tells about its current line without opening
// anything: the imbalance of its entry (from the rows in memory), the year
// totals of its subaccount, and which of the eight command links apply.
#include "journal/PaginaDiario.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovra::journal {

// The command links under the grid, by number.
enum EnlaceDiario : int {
    EnlaceDatosIva = 0, EnlaceDatosRetencion, EnlacePlazos, EnlaceExtracto, EnlaceFacturaGastos,
    EnlaceFacturaIngresos, EnlaceVerSubcuenta, EnlaceAdjunto, NumEnlaces
};

// Debit less credit of the entry's loaded rows, each sum rounded to four
// decimals; 0 when the entry is not loaded.
double DescuadreAsiento(const std::vector<JournalRow>& tb, std::int32_t asiento);

struct SaldoSubcuenta {
    double debe = 0;
    double haber = 0;
    double saldo() const { return debe - haber; }
};
// The subaccount's debit and credit in the open year (0 without lines).
SaldoSubcuenta SaldoDeSubcuenta(const std::string& nconn, const std::string& cuenta);

// A line of the entry in the year carries the invoice lock.
bool FacturaBloqueada(const std::string& nconn, std::int32_t asiento, int ejercicio);

// The links the line's account, entry type and counterpart enable (link 6
// is not decided here and comes back false). `personal` tells whether the
// account belongs to a personal account of the chart; `enPeriodoSii` whether
// the line's date lies in the company's SII period.
std::array<bool, NumEnlaces> EnlacesDeLinea(const std::string& nconn, const JournalRow& linea, bool personal,
                                            bool enPeriodoSii);

// The indicator of the cash criterion and the VAT closing; "" when neither.
// `fechaCorta` writes the closing date in the short date format.
std::string IndicadorCriterioCaja(const JournalRow& linea, const std::string& fechaCorta);

// Where the modification of a line goes: the journal's own line input, or
// the invoice screen of its entry.
struct RutaModificacion {
    enum Destino { CierreIva, LineaDiario, FacturaGastos, FacturaIngresos } destino = LineaDiario;
    bool avisoSoloDiario = false; // "Este apunte solo es modificable por el diario" first
    std::int32_t asiento = 0;     // the invoice's entry for the invoice screens
};

// What the routing asks of the books and the invoice screens.
class LibrosFactura {
public:
    virtual ~LibrosFactura() = default;
    // "G", "I", "-1", or the entry of origin of a payment line.
    virtual std::string TipoLibro(std::int32_t asiento, std::int32_t linea) = 0;
    // The invoice of the entry is found in its book ("G" received, "I" issued).
    virtual bool FacturaEncontrada(const std::string& libro, std::int32_t asiento) = 0;
    // The lines of the entry fit the account masks of that book's invoice screen.
    virtual bool EncajaPantalla(const std::string& libro, std::int32_t asiento) = 0;
};

// The books of the open company: the entry's VAT book, its invoice in the
// received or issued book, and the entry-screen masks.
class LibrosFacturaEmpresa : public LibrosFactura {
public:
    std::string TipoLibro(std::int32_t asiento, std::int32_t linea) override;
    bool FacturaEncontrada(const std::string& libro, std::int32_t asiento) override;
    bool EncajaPantalla(const std::string& libro, std::int32_t asiento) override;
};

// `prorrataVisible`: the panel's pro-rata indicator; `enPeriodoSii`: the
// line's date lies in the company's SII period.
RutaModificacion DecideModificacion(const JournalRow& linea, bool prorrataVisible, bool desdeFactura,
                                    bool enPeriodoSii, LibrosFactura& libros);

} // namespace kovra::journal
