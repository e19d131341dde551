#pragma once
// The directory's windows in the program: the pick lists shown in the
// generic selection window, and the search window registered in the window
// registry as "frmBusCli" (properties MNif, Mndir and MPais out) and the
// addresses of a NIF as "frmMDirCo" (Nif, Todas, NDirEnv, Ndir in; Tag and
// DirPrincipal out) and the maintenance window as "frmDirKov" (Minif,
// MiNdir, Pais in; Minif out) and the customer data panel as "Frmdatcli"
// (Nif, Nom in).
namespace kovra::directorio {

void InstalaVentanas();

} // namespace kovra::directorio
