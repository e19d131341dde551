#include "core/data/Globales.h"

#include "platform/os/ProcessState.h"

namespace kovra {

namespace estado {
Sesion sesion;
InstalacionActual instalacion;
EmpresaAbierta empresa;
EjercicioAbierto ejercicio;
} // namespace estado

std::string statePicture(const ConfEjercicio& c)
{
    std::string r;
    for (const auto* s : {&c.Per3031T, &c.Per3032T, &c.Per3033T, &c.Per3034T, &c.Per3491T, &c.Per3492T, &c.Per3493T,
                          &c.Per3494T, &c.Per1111T, &c.Per1112T, &c.Per1113T, &c.Per1114T, &c.Per1151T, &c.Per1152T,
                          &c.Per1153T, &c.Per1154T, &c.Per1231T, &c.Per1232T, &c.Per1233T, &c.Per1234T,
                          &c.Ejer_DevMen, &c.CriCP, &c.Regime, &c.M202, &c.LibRegAeat})
        r += os::pictureOf(*s) + " ";
    return r;
}

std::string statePicture(const ClsCentro& c)
{
    return os::pictureOf(c.CenCod) + "/" + os::pictureOf(c.CenNom) + "/" + os::pictureOf(c.CenAGri);
}


namespace {

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart(kParteSesion, estado::sesion, [](const Sesion& s, os::PictureWriter& f) {
        f("CodUsuario", s.CodUsuario);
        f("NomUsuario", s.NomUsuario);
        f("NomEquipo", s.NomEquipo);
        f("SufijoPuesto", s.SufijoPuesto);
        f("ParametrosInicio", s.ParametrosInicio);
        f("SinEmpresaInicial", s.SinEmpresaInicial);
        f("CrearEmpresa", s.CrearEmpresa);
        f("NifNuevaEmpresa", s.NifNuevaEmpresa);
        f("DireccionNuevaEmpresa", s.DireccionNuevaEmpresa);
        f("DesdeFacturacion", s.DesdeFacturacion);
        f("ModoFenbor", s.ModoFenbor);
        f("ModoCalculoArt110", s.ModoCalculoArt110);
        f("ModoRentaInmobiliario", s.ModoRentaInmobiliario);
        f("ModoRentaLibros", s.ModoRentaLibros);
    });
    os::registerStatePart(kParteInstalacion, estado::instalacion, [](const InstalacionActual& s, os::PictureWriter& f) {
        f("AccesoModelos", s.AccesoModelos);
        f("ServidorSql", s.ServidorSql);
        f("AutenticacionSql", s.AutenticacionSql);
        f("CarpetaDatos", s.CarpetaDatos);
        f("CarpetaPrograma", s.CarpetaPrograma);
        f("CarpetaImpresos", s.CarpetaImpresos);
        f("CarpetaGesDoc", s.CarpetaGesDoc);
        f("CadenaConexionVarnel", s.CadenaConexionVarnel);
        f("CadenaConexionComun", s.CadenaConexionComun);
        f("CadenaConexionEmpreKovra", s.CadenaConexionEmpreKovra);
        f("CadenaConexionModelos", s.CadenaConexionModelos);
        f("CadenaConexionDirectorio", s.CadenaConexionDirectorio);
        f("CadenasConexion", s.CadenasConexion);
        f("FicheroAccesos", s.FicheroAccesos);
        f("FicheroEntradas", s.FicheroEntradas);
        f("Colaborador", s.Colaborador);
        f("MailColaborador", s.MailColaborador);
        f("WebColaborador", s.WebColaborador);
        f("TelColaborador", s.TelColaborador);
        f("LogoColaborador", s.LogoColaborador);
    });
    os::registerStatePart(kParteEmpresaAbierta, estado::empresa, [](const EmpresaAbierta& s, os::PictureWriter& f) {
        f("CodEmpresa", s.CodEmpresa);
        f("NomEmpresa", s.NomEmpresa);
        f("NifEmpresa", s.NifEmpresa);
        f("NivelSubcuenta", s.NivelSubcuenta);
        f("CadenaConexionEmpresa", s.CadenaConexionEmpresa);
        f("HayFechaControl", s.HayFechaControl);
        f("FechaControl", s.FechaControl);
        f("FechaAltaEmpresa", s.FechaAltaEmpresa);
        f("FechaBajaEmpresa", s.FechaBajaEmpresa);
        f("VerSoloApunte", s.VerSoloApunte);
        f("ComplementarConcepto", s.ComplementarConcepto);
        f("NombreCuentaTodasLineas", s.NombreCuentaTodasLineas);
        f("CentrosHabilitados", s.CentrosHabilitados);
        f("AplicaProrrata", s.AplicaProrrata);
        f("OcultarAlertaImporteCero", s.OcultarAlertaImporteCero);
        f("CambioDatosFiscales", s.CambioDatosFiscales);
        f("PantallaPlazos", s.PantallaPlazos);
        f("EmitidasPorTerceros", s.EmitidasPorTerceros);
        f("ModificaFechaRegistro", s.ModificaFechaRegistro);
        f("MarcaGGEE", s.MarcaGGEE);
        f("MarcaGas", s.MarcaGas);
        f("RecargoEquivalencia", s.RecargoEquivalencia);
        f("SoloLectura", s.SoloLectura);
        f("Modalidad202Empresa", s.Modalidad202Empresa);
        f("ModeloCuentasAnuales", s.ModeloCuentasAnuales);
        f("RegimenIvaEmpresa", s.RegimenIvaEmpresa);
        f("RefCertificadoSii", s.RefCertificadoSii);
        f("NifEntidadSucedida", s.NifEntidadSucedida);
        f("NombreEntidadSucedida", s.NombreEntidadSucedida);
        f("PorcentajeProrrata", s.PorcentajeProrrata);
        f("UltimoPeriodo303", s.UltimoPeriodo303);
        f("ColCentros", s.ColCentros);
    });
    os::registerStatePart(kParteEjercicioAbierto, estado::ejercicio, [](const EjercicioAbierto& s, os::PictureWriter& f) {
        f("EjercicioActual", s.EjercicioActual);
        f("DatosEjercicio", s.DatosEjercicio);
        f("InicioEjercicio", s.InicioEjercicio);
        f("FinEjercicio", s.FinEjercicio);
        f("EjercicioPartido", s.EjercicioPartido);
        f("EmpresaSii", s.EmpresaSii);
        f("FechaAltaSii", s.FechaAltaSii);
        f("FechaBajaSii", s.FechaBajaSii);
        f("CriterioCajaEjercicio", s.CriterioCajaEjercicio);
    });
    return true;
}();

} // namespace

} // namespace kovra
