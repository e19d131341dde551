#pragma once
// Fills the list and combo boxes of the windows that record a tax key with
// the fixed lists of core/data/ComunKovUfeClaves.h. Each routine clears the
// control first and adds the entries in the list's order, so a selection is
// lost: the caller selects the stored code afterwards (SeleccionaClave).
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;

namespace ComunKovUfe {

void CargaClavesOperacion(QComboBox& lista, bool emitidas);
void CargaClavesOperacion(QListWidget& lista, bool emitidas);
// The two pro-rata kinds only when the open company applies the pro-rata.
void CargaTiposDeducible(QComboBox& combo);
void CargaClavesPercepcion(QComboBox& lista, bool conSinClave);
void CargaClavesPercepcion(QListWidget& lista, bool conSinClave);
void CargaTiposRendimiento(QComboBox& lista);
void CargaTiposRendimiento(QListWidget& lista);
void CargaClavesCapital(QComboBox& lista);
void CargaClavesCapital(QListWidget& lista);
void CargaClavesRegimenSii(QComboBox& combo, bool emitidas, bool listaCorta);
void CargaTiposFacturaSii(QComboBox& combo, bool emitidas);
// Fills the combo of an additional special-regime key after the key whose
// two-character code is given, and shows it with its caption; after a key
// that admits none, hides and empties both.
void CargaClavesRegimenTipo(QComboBox& combo, const QString& claveAnterior, QLabel& etiqueta, bool emitidas);

// Selects the first entry that begins with the stored code (one character,
// or two for the SII lists); none when no entry does.
void SeleccionaClave(QComboBox& combo, const QString& codigo, int caracteres = 1);
void SeleccionaClave(QListWidget& lista, const QString& codigo, int caracteres = 1);

} // namespace ComunKovUfe
