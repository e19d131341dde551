#include "journal/vatline/PideRetForm.h"

#include "core/data/ComunKovUfeClaves.h"

namespace kovra::vatline {

std::vector<std::string> PideRetForm::CargaClaves(const std::string& tipo)
{
    if (tipo == "R")
        return {"A - Arrendamientos", "E - Actividades Económicas", "C - Ingresos Financieros", "D - Pago Fraccionado",
                "F - Liquidación anual"};
    if (tipo == "E")
        return {"E - Entrega",
                "M - Ent. Intrac. posterior importación exenta",
                "H - Ent. Intrac. Post. importación exenta efec. Repres legal",
                "T - Operación Triangular",
                "S - Prestación servicios UE",
                "N - No incluir en el 349"};
    if (tipo == "A")
        return {"A - Adq. intrac. de bienes", "I - Adq. intrac. de servicios", "N - Adq. intrac. de bienes (No 349)",
                "J - Adq. intrac. de servicios (No 349)"};
    return {};
}

PideRetForm::PideRetForm(const std::string& tipo, const std::string& clave, double bret, double pret, double cuoret)
    : tipo_(tipo), base_(bret), porcentaje_(pret), cuota_(cuoret)
{
    std::string k = clave;
    if (tipo == "R") {
        if (k.empty()) k = "E";
        importes_ = true;
    } else if (tipo == "A" || tipo == "E") {
        titulo_ = "Operación intracomunitaria";
        marco_ = "Operación";
        etiquetaClave_ = "Clave 349 ....";
        if (k.empty()) k = tipo;
    }
    claves_ = CargaClaves(tipo);
    int i = ComunKovUfe::BuscaClave(claves_, k, 1);
    if (i < 0 && !claves_.empty()) i = 0;
    Elige(i);
}

void PideRetForm::Elige(int indice)
{
    sel_ = indice >= 0 && indice < static_cast<int>(claves_.size()) ? indice : -1;
    const std::string k = sel_ < 0 ? std::string() : claves_[sel_].substr(0, 1);
    aviso_ = k == "H" || k == "M";
}

std::string PideRetForm::Clave() const { return sel_ < 0 ? std::string() : claves_[sel_].substr(0, 1); }

} // namespace kovra::vatline
