#pragma once
// Copies between companies: the master files or the whole company database
// of one company onto another, its rows of the tax-forms database, and its
// folders of Mercantile Registry work, with the checks that come first and
// the copy log ("c:\zudivir\ResTras.txt", appended to "LogTrasEmp.txt").
//
// Policies of these copies:
// - The destination must exist with its database and must not be open on any
//   workstation while its whole database is replaced (the in-use mark of
//   UsoEmpresa is held exclusively for the copy).
// - The whole-database copy replaces each origin table in the destination
//   with its full definition (keys and indexes included) and its rows, all in
//   one transaction: a failure leaves the destination as it was. Tables only
//   the destination has stay.
// - Master files and tax-form rows are copied in one transaction each step.
// - Codes are numbers; table and column names come from the catalogues of
//   our own databases, never from the user.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace kovra::companies {

// ---- the copy's choices ----
struct Traspaso {
    std::int32_t origen = 0, destino = 0;
    bool predefinidos = false, conceptos = false, formasPago = false, fijos = false, todos = false,
         predefinidosCeldas = false, modelos = false;
    bool alguno() const { return predefinidos || conceptos || formasPago || fijos || todos || predefinidosCeldas; }
};

// The full check before a copy: "" when it may go on, otherwise the message
// (and `campo` names the field to correct: "TxtEmp1", "TxtEmp2", "ChkPre").
std::string ValidaTraspaso(const Traspaso& t, std::string& campo);
// emp_cif of the company of this program; "0" when there is none.
std::string DameNifEmpresa(std::int32_t codigo);

// ---- the steps ----
// Master files, or the whole database with `todos`.
void CopiaFicheros(const Traspaso& t);
// The whole database; False (message shown) when it could not be copied.
bool CopiaBaseDatos(std::int32_t origen, std::int32_t destino);
// The origin's rows of the tax-forms database as the destination's.
void CopiaModelos(std::int32_t origen, std::int32_t destino, const std::string& nifDestino);
// The Mercantile Registry folders; each folder copied is one line through `linea`.
// `sello` gives the time stamp of a name ("DD-MM-YYYY hh,mm,ss").
void CopiaCarpetasRegistro(std::int32_t origen, std::int32_t destino, const std::function<void(const std::string&)>& linea,
                           const std::function<std::string()>& sello = {});

// ---- the whole copy ----
inline constexpr const char* kFicheroResTras = "c:\\zudivir\\ResTras.txt";
inline constexpr const char* kFicheroLogTras = "c:\\zudivir\\LogTrasEmp.txt";
// Runs the steps in order and writes the logs; the names go into the log's header.
// False when the copy could not start (the log cannot be written, the destination is in use).
bool RealizaTraspaso(const Traspaso& t, const std::string& nombreOrigen, const std::string& nombreDestino);

} // namespace kovra::companies
