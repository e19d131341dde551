#pragma once
// The conversion of the open company to the non-profit chart: it takes the
// subaccounts, fixed assets and due dates of an origin company of the same
// length, kept under the general chart, and carries every account code over
// through a mapping of the origin's chart to the open company's.
//
// The mapping (PlanSinAnimoLucroConver) starts with every code present in
// both charts assigned to itself (group 24 never by code); the user assigns
// the rest. The preview (SALTemp) gives each origin subaccount its new code:
// the target of the mapping row whose origin code, padded with zeros to five
// characters, is the subaccount's first five (the longest origin code when
// several are), then the subaccount's own digits; a new code that another
// subaccount also gets is renumbered to the greatest code under the same
// five digits plus one, and a renumbering that would leave those five digits
// is refused.
//
// The conversion replaces the open company's subaccounts, fixed assets and
// due dates by the origin's in one transaction, converting every account
// column of those tables (schema registry tags), not only the codes.
#include "platform/db/Schema.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::subcuentas {

struct Asignacion {
    std::string origen, destino; // chart codes
};
struct CodigoNuevo {
    std::string cuenta, titulo, nueva;
};

struct ErrorRenumeracion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The new codes of the subaccounts (in their order) from the assignments;
// `simple` counts only five-character origin codes. A subaccount without an
// assignment keeps its code. Throws ErrorRenumeracion when a collision
// cannot be renumbered under its five digits.
std::vector<CodigoNuevo> NuevosCodigos(const std::vector<CodigoNuevo>& subcuentas, const std::vector<Asignacion>& mapa,
                                       bool simple);

// The checks of an origin company; "" when it may be used.
std::string CompruebaOrigen(long origen);

// Seeds the mapping of the origin when it has none.
void SiembraConversion(long origen);
// The mapping of the origin (rows with a target, or all).
std::vector<Asignacion> Asignaciones(long origen);
// Stores a target; "" when stored, else the message.
std::string GrabaAsignacion(long origen, const std::string& cuenta, const std::string& destino);
// All origin accounts (in simple mode those with subaccounts) assigned.
bool CuentasAsignadas(long origen, bool simple);

// Fills SALTemp with the preview; returns it.
std::vector<CodigoNuevo> GeneraVistaPrevia(long origen, bool simple);
// The conversion from the preview in SALTemp; throws (nothing written) on a database error.
void Convierte(long origen, const db::SchemaRegistry& registro);

// The preview goes when the window closes without converting.
void BorraVistaPrevia();

// The delete button: every mapping of every origin company and the preview
// go. One transaction.
void BorraConversiones();

} // namespace kovra::subcuentas
