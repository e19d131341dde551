#include "core/dialogs/CamposElegir.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/db/TextCompare.h"

namespace kovra::dialogs::elegir {

std::string ventanaLlamadora()
{
    const auto ventanas = LoadedForms::list();
    return ventanas.empty() ? std::string() : db::upperText(ventanas.back()->objectName().toStdString());
}

} // namespace kovra::dialogs::elegir
