#pragma once
// Subaccounts and their third parties loaded from the link files another
// company exported (Mayor_<program>_<company>.xml and Dir_..._<company>.xml,
// persisted recordsets read by core/common/RecordsetXml).
//
// From an accounting source ("KOVRA" anywhere in the subaccount file's path)
// the company's subaccounts are replaced; from a self-employed source only
// the supplier (400), customer (430) and cash and bank (57) subaccounts are.
// Codes of a shorter file are brought to the company's length; a longer
// file is refused. Directory rows replace the entry of the same NIF and
// address number by an update (an insert when there is none), so an entry is
// never left deleted when its replacement cannot be written.
//
// The checks read both files whole before anything is written: a file that
// is not a recordset, lacks the key field or holds a value that is not a
// number in a numeric field is refused. The import of the subaccounts and of
// the directory is one transaction; a row that cannot be written is told and
// skipped (its own savepoint), the others go on. Every value is bound.
#include "core/common/RecordsetXml.h"

#include <functional>
#include <string>

namespace kovra::subcuentas {

// A code of the file's length at the company's: the first five digits and
// the rest right-aligned and zero-filled to the company's length minus five.
std::string AdaptaCuenta(const std::string& codigo, int nivelFichero, int nivelEmpresa);

class ClsImportaSubcuentas {
public:
    // The checks of both files, in order; False after telling the user, with
    // Campo naming the field to correct ("TSubcta" or "Tdir").
    bool CompruebaDatos(const std::string& ficheroSubcuentas, const std::string& ficheroDirecciones);
    std::string Campo;
    bool Contable = true;
    int NivelFichero = 0;

    // The import; `avance` gets the row, the count and the message line.
    // True when it ran to its end (rows refused on the way are counted).
    bool Importar(const std::function<void(int, int, const std::string&)>& avance = {});
    int Subcuentas = 0, Direcciones = 0, Rechazadas = 0;

private:
    RecordsetXml::Recordset mayor_, dir_;
};

} // namespace kovra::subcuentas
