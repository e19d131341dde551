#pragma once
// The change of a company's subaccount length: every account code the
// company keeps gets filler digits after its fifth digit, and its company
// row records the new length.
//
// Which columns hold accounts is what the schema registry says: every column
// tagged as an account (esquema::kEtiquetaCuenta and the partial and list
// tags) of every table declared for company databases, and of the companies
// database's tables whose rows belong to a company (an Emp or emp_cod
// column, with Apli 'C' where the table has Apli); the company's account
// notes of the maker's shared database. A table declared later is covered
// by tagging its account columns where it is declared.
//
// The whole change is one transaction under a lock of the company (SQLite:
// the immediate transaction's write lock on the data folder; PostgreSQL: an
// advisory lock of the company and exclusive table locks): it is written
// completely or not at all, and nobody writes the company's tables halfway.
// It does not touch the process-wide state of the open company.
#include "platform/db/Schema.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kovra::subcuentas {

// The column rule: "" for an empty value; "472"/"477" codes get zeros, the
// others the filler, after their fifth character; the tail is cut to the
// length's remaining digits.
std::string AlargaCuenta(const std::string& valor, int actual, int destino, const std::string& relleno);
// The predefined-entry rule: only values of at least `actual` characters
// change; their whole tail is kept.
std::string AlargaCuentaParcial(const std::string& valor, int actual, int destino, const std::string& relleno);
// The list rule: elements of exactly `actual` characters change; the answer
// says whether any did.
std::pair<std::string, bool> AlargaListaCuentas(const std::string& lista, int actual, int destino,
                                                const std::string& relleno);

// The checks before a change, with their messages; "" when it may run.
std::string CompruebaNiveles(int actual, int destino, const std::string& relleno, bool rellenoVisible);

struct CambioNivel {
    long empresa = 0;
    int actual = 0;
    int destino = 0;
    std::string relleno; // destino - actual digits
};

// The company's recorded length; 0 when the company has no row.
int LeeNivelEmpresa(long empresa);

// Examples for the confirmation: up to two subaccounts of 400 and 430 and
// one of 1, 2, 3, 472, 477, 4751, 5, 6 and 7, with their title and new code.
struct EjemploCambio {
    std::string anterior, titulo, nueva;
};
std::vector<EjemploCambio> EjemplosCambio(const CambioNivel& cambio);

// Runs the change; `avance` receives one line per table before it is
// rewritten. A database error is shown (ModSQL) and thrown; nothing is then
// written. Throws std::invalid_argument for lengths or a filler the checks
// refuse.
void CambiaNivel(const CambioNivel& cambio, const db::SchemaRegistry& registro,
                 const std::function<void(const std::string&)>& avance = {});

} // namespace kovra::subcuentas
