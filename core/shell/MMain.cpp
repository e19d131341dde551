#include "core/shell/MMain.h"

#include "core/common/ComunKovUfeNotas.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/ComunKovUfeMascarasInmob.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/shell/FrmClave.h"
#include "core/shell/FrmMavisosProvisional.h"
#include "core/shell/Frmini1.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QString>

namespace kovra::MMain {
namespace {

void progreso(bool mostrar, const char* texto, bool abierta) { os::progress().report(mostrar, texto, abierta); }

void ponPanel(int panel, const std::string& texto)
{
    if (Frmini1* f = Frmini1::instancia()) f->PonPanel(panel, QString::fromStdString(texto));
}

void cierraVentanaPrincipal()
{
    if (Frmini1* f = Frmini1::instancia()) f->Descarga();
}

bool login()
{
    FrmClave clave;
    ui::ModalRunner::exec(clave);
    const bool correcto = clave.Correcto;
    progreso(false, "", true);
    return correcto;
}

bool modoInteractivo()
{
    // 1. The status bar and the distributor's branding.
    ponPanel(1, " Varnel - Rizovuvovizu");
    ponPanel(2, "Servidor: " + ServidorSql + " ");
    CargaColaborador([](const std::string& texto, bool iconoPropio) {
        if (Frmini1* f = Frmini1::instancia()) f->Marca(QString::fromStdString(texto), iconoPropio);
    });

    SinEmpresaInicial = true;
    DesdeFacturacion = false;

    const std::vector<std::string>& campos = ParametrosInicio;
    if (campos.size() >= 2) {
        const CamposInicio c = LeeCamposInicio(campos);
        CodUsuario = c.codUsuario;
        NomUsuario = c.nomUsuario;
        CodEmpresa = static_cast<std::int32_t>(c.codEmpresa);
        SinEmpresaInicial = c.sinEmpresaInicial;
        CrearEmpresa = c.crearEmpresa;
        NifNuevaEmpresa = c.nifNuevaEmpresa;
        DireccionNuevaEmpresa = c.direccionNuevaEmpresa;
        DesdeFacturacion = c.desdeFacturacion;
    } else if (campos.size() == 1 && RequiereClave()) {
        if (!login()) return false;
    }

    ComunKovUfe::RevisaMascarasInmob();
    AnotaEntrada(NomUsuario, true);
    if (enganches().ActualizaBdInicio) enganches().ActualizaBdInicio();
    LeeXmlAeat::CargaCatalogos(CarpetaDatos);
    // A companies database without the directory has nothing to repair.
    if (ModSQL::ExisteTabla("DirKov", "dir_nif", CadenaConexionEmpreKovra)) ComunKovUfe::RevisaDireccionPrincipal();
    RevisaEjercicioInmobiliario();

    if (enganches().MuestraElegirEmpresa) enganches().MuestraElegirEmpresa();
    if (ComunKovUfe::HayAvisos(-1) && enganches().MuestraAvisos) enganches().MuestraAvisos(true, {});
    return true;
}

} // namespace

void MuestraAvisosProvisional(bool mostrar, const std::string& codEmp)
{
    provisional::FrmMavisos::Muestra(mostrar, codEmp);
}

void InstalaVentanasInicio()
{
    auto& e = enganches();
    e.ModoInteractivo = modoInteractivo;
    if (!e.MuestraAvisos) e.MuestraAvisos = MuestraAvisosProvisional;
}

void Main(const std::string& lineaComandos)
{
    InstalaVentanasInicio();
    const ModosLote modos = PreparaArranque(lineaComandos);
    if (!modos.alguno()) {
        Frmini1* principal = Frmini1::carga();
        principal->showMaximized();
        principal->PonPanel(3, QString::fromStdString("Ejer: " + EjercicioActual + " "));
    }
    progreso(true, kProgresoConexion, false);

    if (!Inicializa()) {
        progreso(false, "", true);
        if (!ModoRentaLibros) {
            if (ModoCalculoArt110) return;
            cierraVentanaPrincipal();
            return;
        }
    }
    progreso(false, "", true);
    if (modos.alguno()) cierraVentanaPrincipal();
}

} // namespace kovra::MMain
