#pragma once
// MMain, batch modes: one piece of accounting work that another program of
// the family asks for on the command line, done without a user.
//
//   invoicing due dates   4 fields, "FENBOR" first: 1 kind ("V" imports the
//                         workbook of field 3; "C", "S" nothing more),
//                         2 company code (16 bits)
//   art. 110.3 c)         field 8 "CalculoArt110": 9 recalculate flag,
//                         10 and 11 the range of company codes, 12 a text
//   rental income         field 8 "RentaInmobiliario": 0 user code,
//                         1 user name, 2 company code, 4 the company's NIF
//   income/expense books  field 8 "RENTALIBROS": 2 company code (16 bits),
//                         9 "G" expense book, "I" income book
//
// Result files (.ini form, section [Proceso], key Valor, "Correcto" or
// "Fallido"), deleted before the work starts so that the file left always
// belongs to the last run: CarpetaPrograma\KovraFenbor.log (invoicing),
// c:\zudivir\TraspasoRenta.log (rental income) and
// CarpetaPrograma\TraspasoRenta.log (books). A run that fails for any reason
// (an unknown company, a code out of range, a question nobody can answer, a
// failure of the called work, work that this program does not have) writes
// "Fallido". The art. 110.3 c) mode writes no file.
//
// No window is shown during a batch run: progress is not displayed, messages
// are written to the error log instead of a box, a question refuses the run,
// and unexpected database errors go to the log only.
//
// The work itself belongs to later subsystems, which fill enganchesLotes().
#include <functional>
#include <string>

namespace kovra::MMain {

struct EnganchesLotes {
    // ClsVencimFenbor: imports the due dates of the invoicing program's
    // workbook; True when due dates were written (the run is "Correcto" only then).
    std::function<bool(const std::string& libro)> ImportaVencimientos;
    // The 2019 edition's kind "C": the invoicing program's invoices through the
    // spreadsheet invoice import.
    std::function<void(const std::string& libro)> ImportaFacturasFenbor;
    // ModCalMin.CalculaMinoracion.
    std::function<void(const std::string& recalcular, long desde, long hasta, const std::string& texto, bool)>
        CalculaMinoracion;
    // ModInmRenta.TraspasaInmobiliarioRenta: True when no error occurred.
    std::function<bool()> TraspasaInmobiliarioRenta;
    // ModLibrosIVA.GeneraLibIngGas.
    std::function<void(bool gastos, bool segundo)> GeneraLibIngGas;
};
EnganchesLotes& enganchesLotes();

// Runs the batch mode that the flags select; the start-up's result.
bool EjecutaModoLote();

bool ProcesoFenbor();
bool ImportaVencimientosFenbor(const std::string& libro);
// Nothing to do in this program (the 2019 edition imports invoices for kind "C").
void EnlaceFenbor(const std::string& texto);
bool ProcesoRentaLibros();

inline constexpr const char* kResultadoFenbor = "KovraFenbor.log";
inline constexpr const char* kResultadoRenta = "TraspasoRenta.log";
inline constexpr const char* kResultadoRentaFijo = "c:\\zudivir\\TraspasoRenta.log";
inline constexpr const char* kCorrecto = "Correcto";
inline constexpr const char* kFallido = "Fallido";

} // namespace kovra::MMain
