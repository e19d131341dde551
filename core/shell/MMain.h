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

// The small company chooser and notices window of this library, which stand
// in until the chooser and the notices window of their own libraries are
// installed.
void MuestraElegirEmpresaProvisional();
void MuestraAvisosProvisional(bool mostrar, const std::string& codEmp);

// Fills enganches().ModoInteractivo, and the chooser and notices entries with
// the small windows above when nothing else filled them. Main calls it.
void InstalaVentanasInicio();

} // namespace kovra::MMain
