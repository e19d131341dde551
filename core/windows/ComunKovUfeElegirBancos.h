#pragma once
// The pick lists of the BIC codes of the banks (maker's shared database) and
// of the layouts of spreadsheet bank statements (companies database), on the
// selection window of the other code lists: the first column goes into the
// field, the second into its Tag; an empty field after the list means the
// user gave up. Typed texts enter the statements as bound values. Database
// errors show the unexpected-error window (ModSQL) and reach the caller.
#include <string>

class QObject;

namespace ComunKovUfe {

// An empty field or "0" lists every BIC by code; a text lists the banks whose
// name begins so. The BIC must exist ("El Bic especificado no existe.", the
// field emptied); its bank's name goes to the Tag.
std::string EligeBic(QObject* campo);

// An empty field or "0" lists every layout, a text those whose description
// begins so; when nothing matches the field gets the next free code. A
// number is taken as it stands, unchecked.
std::string EligeConfExcel(QObject* campo, bool crear);

} // namespace ComunKovUfe
