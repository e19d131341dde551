#pragma once
// The company row (EmpKovra) and the fiscal-year row (EjerKovra) as stored:
// the one reader and the one writer of each. The opening of a company
// (ComunCEmpresa.h, ComunCEjercicio.h) and the company record of the company
// master (companies/FichaEmpresa.h) both go through here, so the columns, the
// null handling and the encodings are defined once.
//
// The company row is read and written by column name; the catalogue below
// lists the columns the company record owns (written on every save), each with
// its form and the value a new company gets. Columns kept by other parts (the
// mail account, the control dates of other windows) are read but never
// written here; the mail password is neither read nor written: it is not part
// of the record (see companies/ClaveCorreo.h).
//
// Nothing here traps errors: database errors show the unexpected-error window
// (ModSQL) and reach the caller. Every statement joins the caller's
// transaction scope.
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kovra::ComunC {

// ---- company row -----------------------------------------------------------------

// Forms: 'T' text, 'S' flag ('S'/'N'), 'D' date (empty written as 01/01/1900,
// read back empty), 'N' number.
struct ColumnaEmpresa {
    const char* nombre;
    char forma;
    const char* nueva; // value of a new company ("" for empty, 'N', the empty date or 0 by form)
};

// The columns the company record writes, in the record's order (Apli and
// emp_cod are the key and not listed).
const std::vector<ColumnaEmpresa>& ColumnasEmpresa();
// The columns read besides those: kept by other parts, read at opening.
const std::vector<ColumnaEmpresa>& ColumnasEmpresaLectura();
// The column of the catalogue (either list) with that name (any letter case); nullptr when none.
const ColumnaEmpresa* ColumnaDeEmpresa(const std::string& nombre);

struct MenorSinMayusculas {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One company row by column name. Reading a column that is not there gives
// the empty value of its form.
class FilaEmpresa {
public:
    std::int32_t codigo = 0;
    // Name from the directory entry of emp_cif and ndir; `conDirectorio` is
    // False when that entry is missing.
    std::string nombre;
    bool conDirectorio = false;

    std::string texto(const std::string& columna) const;
    bool marca(const std::string& columna) const; // flag 'S'
    db::Date fecha(const std::string& columna) const; // empty date for null or up to 1900
    double numero(const std::string& columna) const;
    void pon(const std::string& columna, db::Value valor);
    void ponMarca(const std::string& columna, bool marcada) { pon(columna, std::string(marcada ? "S" : "N")); }
    const std::map<std::string, db::Value, MenorSinMayusculas>& valores() const { return valores_; }

    // Every written column at its new-company value.
    static FilaEmpresa Nueva(std::int32_t codigo);

private:
    std::map<std::string, db::Value, MenorSinMayusculas> valores_;
};

// The row of application 'C' and the code; nothing when there is none. Rows
// of other application letters are never read.
std::optional<FilaEmpresa> LeeFilaEmpresa(std::int32_t codigo);
// Inserts the row (Apli 'C', emp_cod, emp_m340 'N' and every written column)
// or updates the written columns of the row of Apli 'C' and the code.
void GrabaFilaEmpresa(const FilaEmpresa& fila, bool insertar);

// ---- fiscal-year row ---------------------------------------------------------------

// Forms in the order of the 20 periodicities: 303, 349, 111, 115, 123, each
// quarters 1 to 4.
inline constexpr std::array<const char*, 5> kModelosPeriodicos = {"303", "349", "111", "115", "123"};

struct FilaEjercicio {
    db::Date feci, fecf;
    std::array<std::string, 20> periodos{"T", "T", "T", "T", "T", "T", "T", "T", "T", "T",
                                         "T", "T", "T", "T", "T", "T", "T", "T", "T", "T"};
    std::string devMen = "N", criCP = "N", regime = "A", m202 = "N", libRegAeat = "N";
    bool empSii = false;
    db::Date altaSii, bajaSii;

    // The periodicity of form index f (kModelosPeriodicos) and quarter q (1..4).
    std::string& periodo(int f, int q) { return periodos[static_cast<std::size_t>(f * 4 + q - 1)]; }
    const std::string& periodo(int f, int q) const { return periodos[static_cast<std::size_t>(f * 4 + q - 1)]; }
};

// The column name of periodicity i (0..19): "Per3031T" ... "Per1234T".
std::string ColumnaPeriodo(int i);

// The row of (company, year); nothing when there is none.
std::optional<FilaEjercicio> LeeFilaEjercicio(std::int32_t empresa, int ejercicio);
// The row a year gets when it has none: the defaults, with the fourth-quarter
// periodicities, the refund, cash-criterion, regime and form-202 settings of
// the previous year's row, and its SII registration when the company stayed
// in the SII to 31 December of that year (then also its record-books flag and
// its dates moved one year on). Reads only.
FilaEjercicio FilaEjercicioNueva(std::int32_t empresa, int ejercicio);
// Inserts the row (all 32 columns).
void InsertaFilaEjercicio(std::int32_t empresa, int ejercicio, const FilaEjercicio& fila);
// Updates every column but the key.
void ActualizaFilaEjercicio(std::int32_t empresa, int ejercicio, const FilaEjercicio& fila);

} // namespace kovra::ComunC
