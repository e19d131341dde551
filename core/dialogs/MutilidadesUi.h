#pragma once
// The routines of Mutilidades that need widgets: the folder picker, the field
// highlight, the key presses that move the focus, and the test for a loaded
// window. The plain ones are in core/data/Mutilidades.h.
//
// "Loaded windows" are those of dialogs::LoadedForms, in load order: the
// window layout routines register every window of the program there.
#include <QWidget>
#include <string>

namespace kovra {
namespace Mutilidades {

// Lets the user choose a folder; its path, or "" when cancelled or when the
// choice is not a folder of the file system. With `desdeRed` the browser
// starts where network shares are mounted instead of the user's folder.
// `indicadores` (browse flags the callers pass, 0 or 64 for a resizable
// dialog) changes nothing: every dialog here can be resized.
std::string EligeCarpeta(QWidget* propietario, const std::string& titulo, long indicadores = 0,
                         bool desdeRed = false);

// True when a loaded window has this name (object name or class name), in any
// letter case. Callers use it not to open a window twice.
bool FormularioCargado(const std::string& nombre);

// Post a Tab or Up-arrow key press (no release) to the most recently loaded
// window, where the field or grid that has its focus takes it.
void PulsaTab();
void PulsaArriba();

// Selects the whole text of the field and paints its background light cyan.
void ResaltaCampo(QWidget* campo);

} // namespace Mutilidades
} // namespace kovra
