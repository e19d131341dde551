#pragma once
// What one journal entry of the open company tells about its due dates and
// its VAT side: the due-date set it created, whether it is a purchase (input
// VAT, 472) or a sale (output VAT, 477), its withholding and disbursements,
// how a collection was made; the grouping of invoice lines by centre and
// subaccount before posting; and the user's mark of a line.
//
// Each routine is one query or one statement on the open company's database
// (CadenaConexionEmpresa), on the open fiscal year (EjercicioActual) unless a
// year is passed; values are bound. Nothing here traps errors: a failing
// statement shows the unexpected-error window (ModSQL) and reaches the caller.
// The only question is the one of CompruebaCobroEfectivo, asked through
// kovra::os::interaction() (refused in batch modes).
#include <cstdint>
#include <string>
#include <vector>

namespace ComunKovUfe {

// Writes the mark on the line (entry, line, open year); an empty mark writes nothing.
void MarcaApunte(const std::string& marca, std::int32_t linea, std::int32_t asiento);

// Cash-collection setting of a cash subaccount (570...): "P" when unset; "N"
// for any other subaccount or one that does not exist.
std::string DameCobroEfectivo(const std::string& subcuenta);
// The stored setting; when it is unset or "P" asks "¿Es un cobro en efectivo?"
// and answers "S" or "N".
std::string CompruebaCobroEfectivo(const std::string& subcuenta);

// Due-date set of the entry (lowest among its lines), 0 when none.
std::int32_t DameVencimientoAsiento(std::int32_t asiento);
// Lowest entry of the year whose 472 (portfolio "P") or 477 (any other) lines
// carry the set; 0 when none.
std::int32_t DameAsientosVencimiento(std::int32_t numeroVencimiento, std::int32_t ejercicio,
                                     const std::string& cartera);
// "P" for an entry with input VAT, "C" with output VAT (input first); without
// VAT lines the portfolio of its first line, "" for an entry without lines.
std::string DameTipoVencimientoAsiento(std::int32_t asiento);
// "472", "477" (input first) or "".
std::string DameCuentaIvaAsiento(std::int32_t asiento);
// Sums of disbursements and withholding of the entry's lines whose subaccount
// begins with the group; both 0 when none.
void DameRetencionSuplidos(std::int32_t asiento, const std::string& grupo, double& suplidos, double& retencion);
// Account (IBAN or the 20-digit account) and kind "C" of a bank subaccount, or
// the means text and kind "O" of a cash subaccount; the outputs keep the
// caller's values when there is nothing to give.
void DameOrigenCobro(const std::string& subcuenta, std::string& cuentaOMedio, std::string& tipo);
// "G" (input VAT first) or "I" for an entry with VAT lines; without them the
// entry that originated the line, as text; "-1" otherwise.
std::string DameTipoLibroAsiento(std::int32_t asiento, std::int32_t linea);

// One line of an invoice grouped by centre and subaccount before posting.
struct LineaAgrupada {
    std::string Codigo = "0";
    std::string Subcta;
    std::string Centro;
    double Debe = 0;
    double Haber = 0;
    double PorRec = 0;
    double BaseFac = 0;
    double Importe2 = 0;
    std::string DesC;
    std::int32_t NumIva = 0;
    std::string BInver = "N";
    std::string Prorra;
    double PorIva = 0;
    double Margen1 = 0;
    double Margen2 = 0;
};

void IniciaLineaAgrupada(LineaAgrupada& linea);
// Adds the line under its key (centre followed by subaccount). Both arrays
// start at index 1 (index 0 stays empty), as the invoice screens read them:
// amounts of one key add up, the other fields take the last line's values.
void AcumulaLineaAgrupada(const LineaAgrupada& linea, std::vector<std::string>& claves,
                          std::vector<LineaAgrupada>& lineas);

} // namespace ComunKovUfe
