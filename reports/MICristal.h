#pragma once
// MICristal: the report runner, the one road from a listing to the preview,
// the printer or a PDF file.
//
// A listing prepares its rows, clears and fills FormulasListado and
// ParametrosListado, and calls ImprimeListado (preview or print) or
// ExportaInforme (PDF). The runner opens the report's layout from the layouts
// folder (RunnerSettings.h; "LplanS.rpt" is the layout LplanS.json), points its
// tables at their sources, hands over the parameter and formula values, may
// replace the record sort and drop group 1, and runs it.
//
// Policies:
// - Every failure ends the run with one message (information style) and the
//   result False; nothing is thrown to the caller. The two tables are left as
//   they were; the progress line is closed on every way out.
// - Formula values are data: each prints as its text, whatever it holds, and
//   can never change what a formula computes. A name the layout does not
//   define is an error.
// - Parameter N feeds the layout's N-th parameter; a layout that receives a
//   value for position N must declare at least N parameters. The values also
//   go, in position order, to a stored procedure that a table reads.
#include "platform/db/Value.h"
#include "platform/report/Report.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace MICristal {

using kovra::db::Value;

struct FormulaListado {
    std::string Nombre;  // formula name, without braces and "@"
    Value Valor;         // shown as its text
};

struct ParametroListado {
    std::int32_t Tipo = 0;  // conversion: 0 text, 1 and 4 double, 2 16-bit, 3 32-bit, 5 as is, 6 date
    Value Valor;
};

// Entries 1 to 20; element 0 is not used.
inline constexpr int NumeroEntradas = 20;
extern std::array<FormulaListado, NumeroEntradas + 1> FormulasListado;
extern std::array<ParametroListado, NumeroEntradas + 1> ParametrosListado;
// Every entry of both tables back to an empty name, type 0 and an empty value.
void LimpiaListados();

bool ImprimeListado(const std::string& origen, const std::string& conexion, const std::string& informe, bool vista,
                    const std::string& campos, std::int16_t pagina, const std::string& impresora,
                    bool sinPrimerGrupo);

bool ExportaInforme(const std::string& origen, const std::string& conexion, const std::string& informe,
                    const std::string& campos, bool compruebaDatos, const std::string& origen2,
                    const std::string& origen3, const std::string& origen4, const std::string& fichero,
                    bool verProgreso);

// ---- steps of the runner ----------------------------------------------------

// The logical database a connection string names; empty when the string
// names none or is not a connection string.
std::string CatalogoConexion(const std::string& conexion);

// Points table `numeroTabla` at `origen` and applies ParametrosListado to the
// report; throws ReportError for a value the report cannot take.
void ConectaTabla(kovra::report::Report& informe, int numeroTabla, const std::string& origen,
                  const std::string& conexion);
// Points every table the layout marks as a subreport's at `origen`.
void ConectaSubinformes(kovra::report::Report& informe, const std::string& origen, const std::string& conexion);
// Reads the rows of every table from its source, with the report's parameters.
void LeeTablas(kovra::report::Report& informe, const std::string& conexion);

// Replaces the record sort by the fields of `campos` (comma-separated) that
// table `numeroTabla` has; nothing changes when `campos` is empty.
void OrdenaListado(kovra::report::Report& informe, const std::string& tabla, int numeroTabla,
                   const std::string& campos);

// Applies FormulasListado; throws ReportError for a name the report lacks.
void AplicaFormulas(kovra::report::Report& informe);
// Position (from 1) of the formula of that name, ignoring case; 0 when absent.
int IndiceFormula(const std::string& nombre, const kovra::report::Report& informe);

struct Impresora {
    std::string driver, nombre, puerto;
};
// "driver,printer name,port": the name is what lies between the first and
// the last comma. Throws std::invalid_argument with fewer than two commas.
Impresora AsignaImpresora(const std::string& impresora);

// The value handed to the report for a parameter entry, or nothing when the
// entry does not count (empty value, unknown type). Throws ReportError for a
// value that cannot take its type (the position names the entry in the message).
std::optional<Value> ValorParametro(const ParametroListado& entrada, int posicion = 0);
// The text a formula value shows (numbers with a decimal comma, dates
// dd/mm/yyyy).
std::string TextoValor(const Value& valor);

} // namespace MICristal
