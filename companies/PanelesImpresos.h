#pragma once
// The interplay of the company window's tax-forms and SII pages, over the
// company record (FichaEmpresa): which boxes force others, the period panels
// of the forms with quarterly periods, the copying of a quarter's period to
// the later quarters, the 390 lock once the year's last 303 exists, and the
// SII defaults. The window calls these from its events and redraws from the
// record and from the panel state kept here.
#include "companies/FichaEmpresa.h"

#include <array>
#include <string>

namespace kovra::companies {

// The forms with a period panel, in the order of kModelosPeriodicos
// (303, 349, 111, 115, 123).
enum class Periodico { M303 = 0, M349 = 1, M111 = 2, M115 = 3, M123 = 4 };

struct DatosPeriodico {
    const char* columna;  // the form box's column in EmpKovra
    const char* resumen;  // the annual summary it forces (nullptr: none)
    const char* panel;    // the panel's control name
    const char* boton;    // the period button
    std::array<const char*, 4> campos; // the quarter fields
};
const DatosPeriodico& Datos(Periodico f);

class PanelesImpresos {
public:
    explicit PanelesImpresos(FichaEmpresa& ficha) : f_(ficha) {}

    bool panelVisible(Periodico f) const { return visibles_[std::size_t(f)]; }
    bool botonHabilitado(Periodico f) const;

    // Rule 1 (and 3 for 303): the form box was clicked or received the focus.
    void MarcaModelo(Periodico f);
    // Rule 2: a click on an annual summary (emp_m180, emp_m190, emp_m193);
    // the box stays ticked while its source form is ticked.
    void MarcaResumen(const std::string& columna);
    // Rule 11 (change of a quarter field): sets the changed mark; for 303 the
    // record-books box follows.
    void CambiaTrimestre(Periodico f, int trimestre, const std::string& texto);
    // Rule 6: the focus left a quarter field (trimestre 1..4) or the form box
    // (trimestre 0) for the control named `destino`.
    void SaleDeCampo(Periodico f, int trimestre, const std::string& destino);
    // Rule 7: the period button. Answers the field that gets the focus ("" when the panel closed).
    std::string PulsaBoton(Periodico f);
    // Rule 4: a click on emp_m390 or emp_ex390 that left the box as `nuevo`;
    // reverted when the year's last 303 of the company being edited exists.
    void MarcaModelo390(const std::string& columna);
    // Rule 5: clicks on form 130 or form 200. Answers the reminder to show ("" none).
    std::string MarcaModelo130(bool desde130, bool paginaImpresos, const std::string& nif);
    // Rule 11: the SII box.
    void MarcaSii();

    // The 303 of the last period of the year exists for the company.
    static bool Hay303Final(std::int32_t empresa, int ejercicio);

private:
    FichaEmpresa& f_;
    std::array<bool, 5> visibles_{};
};

} // namespace kovra::companies
