#pragma once
// How the subaccount windows bind their controls to the columns of a row: a
// text box shows and gives the text, a check box "S"/"N", a list the key at
// the beginning of the chosen entry (the entry's data), a number box a number.
#include "accounts/Subcuenta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <map>
#include <string>

namespace kovra::subcuentas::ventana {

class Enlaces {
public:
    void enlaza(const std::string& columna, QWidget* control) { controles_[columna] = control; }
    void quita(const std::string& columna) { controles_.erase(columna); }
    QWidget* control(const std::string& columna) const;
    // Fills every bound control from the row.
    void muestra(const ClsSubcuenta& s) const;
    // Writes every bound control into the row.
    void recoge(ClsSubcuenta& s) const;

private:
    std::map<std::string, QWidget*, SinMayusculas> controles_;
};

// A list whose entries carry their stored key (the first `largo` characters, blank for none).
void llenaLista(QComboBox* lista, const std::vector<std::string>& entradas, int largo = 1);

} // namespace kovra::subcuentas::ventana
