#pragma once
// Ticking a report mask against the journal: the accounts of the open year's
// journal that no line of the profit-and-loss or balance-sheet mask takes.
#include <string>
#include <vector>

namespace kovra::journal {

// The mask letter of the company's chart model: "P" profit and loss and "B"
// balance sheet become "C"/"D" for the abridged model "A" and "F"/"E" for the
// non-profit model "S".
std::string LetraMascara(const std::string& letra, const std::string& modeloCuentas);

struct PunteoMascara {
    std::vector<std::string> cuentasSinMascara; // in account order
    bool correcto() const { return cuentasSinMascara.empty(); }
    // "Cuentas inexistentes en la máscara:", a blank line, five accounts a line.
    std::string mensaje() const;
};
// The accounts of the year's journal (first digit 6 or more for the profit
// and loss, below 6 for the balance sheet) that begin with none of the
// mask's prefixes (the company's own lines, else the general set).
PunteoMascara CompruebaCuentasMascara(const std::string& letra);

} // namespace kovra::journal
