#pragma once
// The fixed lists of tax keys that every window offers: operation keys of the
// VAT books, kinds of deductible VAT, withholding keys, kinds of income,
// capital-income keys, SII special-regime keys and their additional keys, and
// SII invoice types.
//
// An entry is one text that begins with its code (one character, or two for
// the SII lists) followed by a separator and a description. The texts are
// exact, blanks included: windows compare against them, so a trailing blank or
// a doubled one is part of the list. Where the 2019 edition words a list
// differently, the edition is the process-wide EjercicioActual.
//
// Windows store only the code and show a stored code by selecting the first
// entry that begins with it (BuscaClave). The widget side that fills list and
// combo boxes is core/ComunKovUfeClavesUi.h.
#include <optional>
#include <string>
#include <vector>

namespace ComunKovUfe {

// Operation keys of the VAT books: issued side (output VAT, 477) or received
// side (input VAT, 472).
std::vector<std::string> ClavesOperacion(bool emitidas);
// Kinds of deductible VAT; the two pro-rata kinds only with conProrrata.
std::vector<std::string> TiposDeducible(bool conProrrata);
// Withholding keys of the withholding returns, with the no-key entry last when asked.
std::vector<std::string> ClavesPercepcion(bool conSinClave);
// Kinds of income of an issued invoice with withholding.
std::vector<std::string> TiposRendimiento();
// Capital-income keys (form 193).
std::vector<std::string> ClavesCapital();
// SII special-regime keys; the short list leaves out 03 and 07.
std::vector<std::string> ClavesRegimenSii(bool emitidas, bool listaCorta);
// SII invoice types.
std::vector<std::string> TiposFacturaSii(bool emitidas);
// The additional special-regime keys that may follow the key whose two-
// character code is given: " " (no additional key) then the keys of that
// row. Nothing when the key admits no additional key (the combo is hidden).
std::optional<std::vector<std::string>> ClavesRegimenTipo(const std::string& claveAnterior, bool emitidas);

// The code of an entry: its first `caracteres` characters.
std::string CodigoClave(const std::string& entrada, int caracteres);
// Index of the first entry whose first `caracteres` characters equal those of
// the stored code (both trimmed, without regard to case); -1 when none does.
// One character for the lists of one-letter codes, two for the SII lists.
int BuscaClave(const std::vector<std::string>& entradas, const std::string& codigo, int caracteres = 1);

} // namespace ComunKovUfe
