#pragma once
// The chart of accounts: groups (one digit), subgroups (two), accounts of
// three, four and five digits, in table Plan of the open company or, in
// template mode, in Plan or PlanSinAnimoLucro of the companies database.
//
// ClsPlan is the maintenance behind the chart window: the rows of a searched
// code and its ancestors, opening a code for editing, the save that walks
// down one missing level at a time (so every prefix of a code is a row), and
// the deletion of a whole subtree, refused while a subaccount hangs from it.
//
// Template mode works on the companies database through its own connection
// string: the open company's connection and subaccount length are never
// touched, so an opener that reads the chart afterwards names the database
// it means.
//
// Questions and messages go through os::interaction(); codes enter the
// statements as bound values; database errors show the unexpected-error
// window (ModSQL) and reach the caller.
#include <string>
#include <vector>

namespace kovra::subcuentas {

struct FilaPlan {
    std::string cta;
    std::string nom;
    int niv = 0;
    bool per = false;
    bool amor = false;
    bool ocultar = false;
};

class ClsPlan {
public:
    explicit ClsPlan(bool esTipo = false);

    bool EsTipo() const { return esTipo_; }
    // Template mode only: work on PlanSinAnimoLucro instead of Plan.
    bool SinAnimoLucro = false;
    const std::string& Conexion() const { return conexion_; }
    std::string Tabla() const;

    // Which flags a searched code allows: personal for codes of 3 or more
    // digits of groups 1, 2, 4 and 5 but not 47; amortisation (or subsidy)
    // for codes of 3 or more digits of group 2 and for 130, 131 and 132.
    static void MarcasPermitidas(const std::string& codigo, bool& personal, bool& amortizacion);
    // Caption of the flag column: "Subvencion" for the subsidies, else "Amortización".
    static std::string TituloMarca(const std::string& codigo);

    // The rows of the code and of its existing ancestors, group first; none
    // for an empty code.
    std::vector<FilaPlan> Prefijos(const std::string& codigo) const;

    // The row being edited: mode 'A' new, 'M' existing.
    struct Edicion {
        char modo = 'B';
        FilaPlan fila;
    };
    // Opens a numeric search code: the row itself when it exists ('M'), else
    // the next missing level below its deepest existing ancestor ('A', flags
    // as that ancestor has them), or its group when nothing exists. A code
    // beginning with 0 opens nothing (mode 'B').
    Edicion Abre(const std::string& busqueda);

    enum class Resultado { NombreVacio, Siguiente, Terminado };
    // Writes the edited row (flags that the searched code does not allow are
    // cleared first). When the searched code is still missing, `edicion`
    // becomes its next level (Siguiente); Terminado when it was reached.
    // An empty name is refused with "El Nombre del Plan no puede ser Vacio".
    Resultado Graba(const std::string& busqueda, Edicion& edicion);

    // Deletes the code and every row that begins with it, after asking; told
    // and refused when no row begins with it or a subaccount of the same
    // database does. True when rows were deleted.
    bool Borra(const std::string& busqueda);

private:
    bool esTipo_;
    std::string conexion_;
    bool ocultarCargado_ = false; // hide mark of the last row opened for modification
};

} // namespace kovra::subcuentas
