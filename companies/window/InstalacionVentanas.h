#pragma once
// The windows this library shows for its engine: the application calls it at
// start-up, after companies::InstalaEnganches. Batch runs and kovra-admin do
// not, and the engine then uses its plain defaults.
namespace kovra::companies {

// The launcher-too-old window (FrmErrorPortal) of the start-up update.
void InstalaVentanas();

} // namespace kovra::companies
