#include "accounts/directory/window/VentanasDirectorio.h"

#include "accounts/directory/Seleccion.h"
#include "accounts/directory/window/FrmBusCli.h"
#include "accounts/directory/window/FrmDirKov.h"
#include "accounts/directory/window/FrmMDirCo.h"
#include "accounts/directory/window/Frmdatcli.h"
#include "core/data/AperturaVentanas.h"
#include "core/dialogs/FElegir.h"

#include <QLineEdit>

namespace kovra::directorio {
namespace {

// The list in the generic selection window over the same query; the row
// chosen is the one whose first two columns the window wrote back.
std::optional<std::size_t> eligeEnVentana(const ListaSeleccion& lista)
{
    QLineEdit receptor;
    FElegir f;
    f.sSql = lista.sql;
    f.Parametros = lista.parametros;
    f.CString = lista.cadenaConexion;
    f.cControl = &receptor;
    f.Orden = lista.orden;
    f.Cabecera = lista.cabecera;
    f.mAlinea = lista.alineacion;
    f.Muestra();
    const std::string codigo = dialogs::textoControl(&receptor).toStdString();
    if (codigo.empty()) return std::nullopt;
    const std::string segundo = dialogs::tagControl(&receptor).toStdString();
    for (std::size_t i = 0; i < lista.filas.size(); ++i) {
        const auto& fila = lista.filas[i];
        if (fila[0] == codigo && (fila.size() < 2 || fila[1] == segundo)) return i;
    }
    return std::nullopt;
}

} // namespace

void InstalaVentanas()
{
    InstalaSelector(eligeEnVentana);
    Ventanas::Registra("frmBusCli", [](Ventanas::Propiedades& p) {
        FrmBusCli f;
        f.Muestra();
        p["MNif"] = f.MNif;
        p["Mndir"] = f.Mndir;
        p["MPais"] = f.MPais;
    });
    Ventanas::Registra("frmDirKov", [](Ventanas::Propiedades& p) {
        FrmDirKov f;
        f.Minif = p["Minif"];
        f.MiNdir = p["MiNdir"];
        f.Pais = p["Pais"];
        f.Muestra();
        p["Minif"] = f.Minif;
    });
    Ventanas::Registra("Frmdatcli", [](Ventanas::Propiedades& p) {
        Frmdatcli f;
        f.Nif = p["Nif"];
        f.Nom = p["Nom"];
        f.Muestra();
    });
    Ventanas::Registra("frmMDirCo", [](Ventanas::Propiedades& p) {
        FrmMDirCo f;
        auto& m = f.Motor();
        m.Nif = p["Nif"];
        m.Todas = p["Todas"] == "S";
        m.NDirEnv = std::atoi(p["NDirEnv"].c_str());
        m.Ndir = std::atoi(p["Ndir"].c_str());
        f.Carga();
        f.Muestra();
        p["Tag"] = m.Tag;
        p["DirPrincipal"] = Ventanas::Bandera(m.DirPrincipal);
    });
}

} // namespace kovra::directorio
