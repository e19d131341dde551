#pragma once
// Deleting a company of this program for good: its rows in the companies,
// shared and tax-forms databases, its entry-screen keys and its own database.
//
// Order and guards:
// - the question and the confirmation key come first (nothing is written
//   before both are answered);
// - the company must not be open anywhere: the exclusive in-use mark
//   (UsoEmpresa) is taken without waiting and held to the end, so nobody
//   opens it half-way; while another workstation has it open nothing is
//   deleted and the user is told it is in use;
// - the rows go in one transaction per database (companies, shared,
//   tax forms): a failure in one rolls that database back whole;
// - the company's own database is dropped only after its rows are gone, so a
//   half-done deletion never leaves rows pointing at a missing database.
// Rows of other applications with the same code stay.
#include <cstdint>
#include <functional>
#include <string>

namespace kovra::companies {

enum class ResultadoBorrado {
    NoConfirmado,   // No to the question
    SinClave,       // the key was cancelled (or the program ended)
    EnUso,          // another workstation has the company open
    Error,          // a statement failed (reported); the databases done so far stay done
    Borrada,
};

struct PreguntasBorrado {
    // The installation's confirmation key ("Teclee la clave de borrado"):
    // True when given right. Default: refused.
    std::function<bool()> pideClave;
};

// The question of the deletion.
std::string PreguntaBorrado(std::int32_t codigo);
inline constexpr const char* kEmpresaEnUso =
    "La empresa está actualmente en uso, imposible borrar\nintentelo más tarde";

ResultadoBorrado BorraEmpresa(std::int32_t codigo, const PreguntasBorrado& preguntas);

// The expense-entry keys a deleted code gets back in "c:\zudivir\Kovra.ini".
void RestableceClavesGastos(std::int32_t codigo);

} // namespace kovra::companies
