#include "journal/Predefinido.h"

namespace kovra::journal {

std::unique_ptr<PlantillaAsiento> CreaPredefinido(const std::string&, const std::string&, bool, EntornoLinea&)
{
    return nullptr;
}

} // namespace kovra::journal
