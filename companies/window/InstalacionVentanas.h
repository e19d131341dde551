#pragma once
// The windows this library shows for its engine: the application calls it at
// start-up, after companies::InstalaEnganches. Batch runs and kovra-admin do
// not, and the engine then uses its plain defaults.
namespace kovra::companies {

// The launcher-too-old window (FrmErrorPortal) of the start-up update, the
// company chooser (the start-up's chooser), the company window and its small
// windows.
void InstalaVentanas();

} // namespace kovra::companies
