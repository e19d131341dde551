#pragma once
// Cadastral references of rental lines and the imputed income of urban
// property: the data side. The real-estate register's tables (RefCat,
// RefCatDatEco of the companies database) are read here; the windows that ask
// for a reference are in core/ComunKovUfeInmueblesUi.h.
//
// "For the year" means the rows whose Ejer is the open fiscal year
// (EjercicioActual) or 0 or null (valid for every year). A holder's share at a
// date is ownership plus usufruct less what was transferred on or before that
// date, nulls counting as 0. Values are bound; a failing statement shows the
// unexpected-error window and reaches the caller, except where said.
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// Placeholder references of properties without cadastral reference: "SINRC" and a number.
inline constexpr const char* kPrefijoSinCatastro = "SINRC";

// The reference linked to the subaccount (company database), "" when none.
std::string DameRefCatCuenta(const std::string& subcuenta);
// A NIF of another holder when the other holders of the reference together
// hold 100 % or more at the date (the NIF of the last row read); "" otherwise.
std::string DamePorcentajeOtrosTitulares(const std::string& referencia, const std::string& nif,
                                         const kovra::db::Date& fecha);
// The next placeholder reference of the year: the highest number in use plus
// one ("SINRC0" when there is none). A database error gives "".
std::string SiguienteRefSinCatastro();
// Imputed income of an urban property, rounded to the cent:
// r × V × (A − B) / D + r × V × B / D × P / 100, with r 1.1 % for a revised
// cadastral value and 2 % otherwise; 0 when both day counts are 0 or the year
// has no days.
double CalculaRentaImputada(double diasA, double diasB, bool revisado, double valorCatastral, double diasAno,
                            double porcentajeOtroUso);

// The reference as stored in RefCat, "" when it is not registered.
std::string BuscaRefCat(const std::string& referencia);
// Whether the reference has economic data of the holder for the year.
bool TieneDatosRefCatastral(const std::string& referencia, const std::string& nif);
// The holder whose references a rental line offers: the company itself on the
// sales side (subaccount 477...) or when no NIF is given, else that NIF.
std::string TitularReferencia(const std::string& subcuenta, const std::string& nif);
// The pick-list statement of the references a holder has a share in for the
// year (reference, address, town); its values go in `parametros`.
std::string SqlReferenciasTitular(const std::string& titular, kovra::db::Params& parametros);

} // namespace ComunKovUfe
