#pragma once
// Puts the directory's record and search behind the shared directory
// services (core/data/ServiciosDirectorio.h), which the lower routines call.
namespace kovra::directorio {

void InstalaServicios();

} // namespace kovra::directorio
