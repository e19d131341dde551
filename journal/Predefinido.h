#pragma once
// Predefined entries: the template object a journal run keys, read from the
// company's template tables (`predefin` by lines, `prednuevo` by cells).
#include "journal/LineaApunte.h"

#include <memory>
#include <string>

namespace kovra::journal {

// A template object for the code and kind, writing its banner through the
// window; null when no template can run.
std::unique_ptr<PlantillaAsiento> CreaPredefinido(const std::string& nconn, const std::string& codigo, bool nuevo,
                                                  EntornoLinea& entorno);

} // namespace kovra::journal
