#pragma once
// MMain, the interactive half of the start-up: shows the main window, asks
// for the login when the installation demands it and fills the status panels;
// the start-up updates, the chooser and the pending notices follow. The
// command line, the settings and the batch modes are the plain half, in
// core/common/MMainInicio.h, which this header brings in.
#include "core/common/MMainInicio.h"

#include <string>

namespace kovra::MMain {

// The entry: EjercicioActual already holds the edition's year. A batch line
// runs as MainLote does.
void Main(const std::string& lineaComandos);

// The small notices window of this library, which stands in until the
// notices window of its own library is installed. (The company chooser is the
// companies library's; it fills enganches().MuestraElegirEmpresa.)
void MuestraAvisosProvisional(bool mostrar, const std::string& codEmp);

// Fills enganches().ModoInteractivo, and the notices entry with the small
// window above when nothing else filled it. Main calls it.
void InstalaVentanasInicio();

} // namespace kovra::MMain
