#pragma once
// ComunC, entry checks: the date of an entry or invoice against the fiscal
// year, the control date and the company's start and end dates; the SII
// period; the length of the accounts of a list.
//
// Every entry window has a date field (day and month shown, a full date held)
// and a separate year field; the checks reach them through CamposFecha, which
// the windows layer implements over its date and number controls
// (core/ComunCVentanas.h) and tests implement in memory.
//
// Each check shows its own message through os::interaction(), puts the focus
// on the field to correct and answers False; the control-date check is the
// one warning that lets the user go on. The control-date warning applies in
// every fiscal year, calendar or not.
#include "core/data/Globales.h"

#include <optional>
#include <string>

namespace kovra::ComunC {

class CamposFecha {
public:
    virtual ~CamposFecha() = default;
    // The date field's value (the empty date when it holds none).
    virtual db::Date Fecha() const = 0;
    // Sets the date field's value and text.
    virtual void PonFecha(const db::Date& fecha) = 0;
    // The year the date field uses to complete a typed day and month.
    virtual void PonAnoValidacion(int ano) = 0;
    virtual int Ano() const = 0;
    virtual void PonAno(int ano) = 0;
    virtual void FocoFecha() = 0;
    // Gives the year field the focus when it is visible.
    virtual void FocoAno() = 0;
};

// The date made of the date field's day and month and the year field lies in
// the fiscal year, both ends included. A day that year has not (29/02)
// raises ErrorConversion.
bool CompruebaFechaEjercicio(CamposFecha& campos);

// The entry date may be used: a date is there; in a split fiscal year the
// year field and the date are put into the fiscal year; the control date
// warning; the company's start and end dates.
bool CompruebaFechaApunte(CamposFecha& campos);

// The date lies in the company's SII period (both ends included; no start
// date means no period).
bool EnPeriodoSii(const db::Date& fecha);

// The first account of the comma-separated list (dashes and blanks removed)
// that is longer than NivelSubcuenta; nothing when every account fits.
std::optional<std::string> CuentaDemasiadoLarga(const std::string& lista);

inline constexpr const char* kFechaIncorrecta = "La fecha especificada no es correcta";
inline constexpr const char* kFechaControl = "Fecha del apunte anterior a la de control ¿Desea continuar?";
inline constexpr const char* kFechaAlta = "Fecha Anterior a Fecha de alta de la empresa";
inline constexpr const char* kFechaBaja = "Fecha Posterior a Fecha de baja de la empresa";

} // namespace kovra::ComunC
