#pragma once

namespace ComunKovUfe {

// The tax-forms database is ready for the monthly returns of forms 115 and
// 123 (both tables carry the month column).
bool ExisteMensualModelos();

} // namespace ComunKovUfe
