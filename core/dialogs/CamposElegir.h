#pragma once
// What every pick-list routine does with the caller's field: its text and Tag
// as program text, the typed text without the blanks around it, the LIKE
// pattern of what begins with a text, and the window that opened the list.
#include "core/dialogs/FElegir.h"
#include "platform/db/Dialect.h"
#include "platform/os/Text.h"

#include <string>

namespace kovra::dialogs::elegir {

inline std::string texto(QObject* campo) { return textoControl(campo).toStdString(); }
inline void ponTexto(QObject* campo, const std::string& t) { ponTextoControl(campo, QString::fromStdString(t)); }
inline std::string tag(QObject* campo) { return tagControl(campo).toStdString(); }
inline void ponTag(QObject* campo, const std::string& t) { ponTagControl(campo, QString::fromStdString(t)); }

// Spaces and tabs removed at both ends.
inline std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }
// LIKE pattern of the texts that begin with `t` (its wildcards escaped).
inline std::string empiezaPor(const std::string& t) { return db::Dialect::likeEscape(t) + "%"; }
// Name in capitals of the window loaded last (the caller of the list).
std::string ventanaLlamadora();

} // namespace kovra::dialogs::elegir
