#pragma once
// Process-wide state of the program, in four groups: the session (the user and
// the command line), the installation (folders, connection strings), the open
// company and its fiscal year.
//
// The start-up fills the session and the installation; opening a company
// (ComunC::AbrirEmpresa) fills the company and its year and keeps them until
// the next opening. Everything runs on the one user-interface thread, so these
// are plain structs. Each field keeps its name at namespace level too (a
// reference to the member), which is how most code reads and writes it.
//
// Each group is a part of the process state (platform/os/ProcessState.h) under
// the name of its struct: a StateSnapshot copies and puts back any of them, and
// a process that works over several companies or years switches within a
// ScopedState of kPartesEmpresa. Flags read from 'S'/'N' columns are held as
// Booleans here.
//
// Later subsystems add their own state to these groups.
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovra {

// One row of EjerKovra as one-letter texts, each named after its column.
struct ConfEjercicio {
    std::string Per3031T, Per3032T, Per3033T, Per3034T;
    std::string Per3491T, Per3492T, Per3493T, Per3494T;
    std::string Per1111T, Per1112T, Per1113T, Per1114T;
    std::string Per1151T, Per1152T, Per1153T, Per1154T;
    std::string Per1231T, Per1232T, Per1233T, Per1234T;
    std::string Ejer_DevMen;
    std::string CriCP;
    std::string Regime;
    std::string M202;
    std::string LibRegAeat;
};
std::string statePicture(const ConfEjercicio& c);

// One cost centre as the Centros table holds it (texts as stored, nulls empty).
struct ClsCentro {
    std::string CenCod;
    std::string CenNom;
    std::string CenAGri; // "S" agricultural
};
std::string statePicture(const ClsCentro& c);

// ---- the user, the workstation and the command line (start-up) ---------------
struct Sesion {
    std::string CodUsuario = "001";
    std::string NomUsuario = "Administrador";
    std::string NomEquipo;
    // NomEquipo reduced to A-Z and 0-9: the suffix of per-workstation work tables.
    std::string SufijoPuesto;
    std::vector<std::string> ParametrosInicio;
    bool SinEmpresaInicial = false;
    bool CrearEmpresa = false;
    std::string NifNuevaEmpresa;
    int DireccionNuevaEmpresa = 0;
    bool DesdeFacturacion = false;
    // Batch modes.
    bool ModoFenbor = false;
    bool ModoCalculoArt110 = false;
    bool ModoRentaInmobiliario = false;
    bool ModoRentaLibros = false;
};

// ---- the installation: folders, databases, logs, branding (start-up) ---------
struct InstalacionActual {
    bool AccesoModelos = true;
    std::string ServidorSql;
    // "S" SQL authentication, "N" integrated security.
    std::string AutenticacionSql = "N";
    std::string CarpetaDatos;
    std::string CarpetaPrograma;
    std::string CarpetaImpresos;
    std::string CarpetaGesDoc;
    // Connection strings: our own format, never a password in clear.
    std::string CadenaConexionVarnel;     // the maker's shared database
    std::string CadenaConexionComun;      // common database
    std::string CadenaConexionEmpreKovra; // companies database
    std::string CadenaConexionModelos;    // tax-forms database
    std::string CadenaConexionDirectorio;
    // Element 0 the companies database, element 1 the tax-forms database.
    std::array<std::string, 2> CadenasConexion;
    // Audit logs.
    std::string FicheroAccesos;
    std::string FicheroEntradas;
    // Distributor branding.
    std::string Colaborador;
    std::string MailColaborador;
    std::string WebColaborador;
    std::string TelColaborador;
    std::string LogoColaborador;
};

// ---- the open company (ComunC::AbrirEmpresa) ---------------------------------
struct EmpresaAbierta {
    std::int32_t CodEmpresa = 0;
    std::string NomEmpresa;
    std::string NifEmpresa;
    int NivelSubcuenta = 0; // digits of a subaccount (8 to 11)
    std::string CadenaConexionEmpresa; // the open company's database
    bool HayFechaControl = false;
    db::Date FechaControl;
    db::Date FechaAltaEmpresa;
    db::Date FechaBajaEmpresa;
    bool VerSoloApunte = false;
    bool ComplementarConcepto = false;
    bool NombreCuentaTodasLineas = false;
    bool CentrosHabilitados = false;
    bool AplicaProrrata = false;
    bool OcultarAlertaImporteCero = false;
    bool CambioDatosFiscales = false;
    bool PantallaPlazos = false;
    bool EmitidasPorTerceros = false;
    bool ModificaFechaRegistro = false;
    bool MarcaGGEE = false;
    bool MarcaGas = false;
    bool RecargoEquivalencia = false;
    bool SoloLectura = false;
    std::string Modalidad202Empresa;  // "N", "A", "B", "C"
    std::string ModeloCuentasAnuales; // "P" SME, "A" abridged, "S" non-profit
    std::string RegimenIvaEmpresa = "A";
    std::string RefCertificadoSii;
    std::string NifEntidadSucedida;
    std::string NombreEntidadSucedida;
    // The previous year's pro-rata percentage (0 when the company has no pro-rata).
    int PorcentajeProrrata = 0;
    // Latest period filed with form 303 (the empty date when none).
    db::Date UltimoPeriodo303;
    // The cost centres (ComunKovUfe::CargaCentros), in code order; rebuilt whole
    // on every load.
    std::vector<ClsCentro> ColCentros;
};

// ---- the open company's fiscal year (ComunC::CargaEjercicio) -----------------
struct EjercicioAbierto {
    // The edition's fiscal year as four-character text; the start-up sets it from
    // the executable's edition ("2021", "2020" or "2019").
    std::string EjercicioActual = "2021";
    // Filled by ComunC::CargaEjercicio.
    ConfEjercicio DatosEjercicio;
    db::Date InicioEjercicio;
    db::Date FinEjercicio;
    // True when the year does not run from 1 January to 31 December of EjercicioActual.
    bool EjercicioPartido = false;
    bool EmpresaSii = false;
    db::Date FechaAltaSii;
    db::Date FechaBajaSii;
    // The fiscal year's cash-criterion setting ("S" when it applies).
    std::string CriterioCajaEjercicio;
};

namespace estado {
extern Sesion sesion;
extern InstalacionActual instalacion;
extern EmpresaAbierta empresa;
extern EjercicioAbierto ejercicio;
} // namespace estado

// The names of the parts of the process state these groups register.
inline constexpr const char* kParteSesion = "Sesion";
inline constexpr const char* kParteInstalacion = "InstalacionActual";
inline constexpr const char* kParteEmpresaAbierta = "EmpresaAbierta";
inline constexpr const char* kParteEjercicioAbierto = "EjercicioAbierto";
// The company and its year as they were before the open company opened
// (ComunC::AbrirEmpresa takes it, ComunC::CierraEmpresa puts it back).
inline constexpr const char* kParteSinEmpresa = "ComunC::estadoSinEmpresa";
// What switching the open company changes: the company, its year and the state
// that closing it goes back to.
inline const std::vector<std::string> kPartesEmpresa = {kParteEmpresaAbierta, kParteEjercicioAbierto,
                                                        kParteSinEmpresa};

// Sesion
inline std::string& CodUsuario = estado::sesion.CodUsuario;
inline std::string& NomUsuario = estado::sesion.NomUsuario;
inline std::string& NomEquipo = estado::sesion.NomEquipo;
inline std::string& SufijoPuesto = estado::sesion.SufijoPuesto;
inline std::vector<std::string>& ParametrosInicio = estado::sesion.ParametrosInicio;
inline bool& SinEmpresaInicial = estado::sesion.SinEmpresaInicial;
inline bool& CrearEmpresa = estado::sesion.CrearEmpresa;
inline std::string& NifNuevaEmpresa = estado::sesion.NifNuevaEmpresa;
inline int& DireccionNuevaEmpresa = estado::sesion.DireccionNuevaEmpresa;
inline bool& DesdeFacturacion = estado::sesion.DesdeFacturacion;
inline bool& ModoFenbor = estado::sesion.ModoFenbor;
inline bool& ModoCalculoArt110 = estado::sesion.ModoCalculoArt110;
inline bool& ModoRentaInmobiliario = estado::sesion.ModoRentaInmobiliario;
inline bool& ModoRentaLibros = estado::sesion.ModoRentaLibros;

// InstalacionActual
inline bool& AccesoModelos = estado::instalacion.AccesoModelos;
inline std::string& ServidorSql = estado::instalacion.ServidorSql;
inline std::string& AutenticacionSql = estado::instalacion.AutenticacionSql;
inline std::string& CarpetaDatos = estado::instalacion.CarpetaDatos;
inline std::string& CarpetaPrograma = estado::instalacion.CarpetaPrograma;
inline std::string& CarpetaImpresos = estado::instalacion.CarpetaImpresos;
inline std::string& CarpetaGesDoc = estado::instalacion.CarpetaGesDoc;
inline std::string& CadenaConexionVarnel = estado::instalacion.CadenaConexionVarnel;
inline std::string& CadenaConexionComun = estado::instalacion.CadenaConexionComun;
inline std::string& CadenaConexionEmpreKovra = estado::instalacion.CadenaConexionEmpreKovra;
inline std::string& CadenaConexionModelos = estado::instalacion.CadenaConexionModelos;
inline std::string& CadenaConexionDirectorio = estado::instalacion.CadenaConexionDirectorio;
inline std::array<std::string, 2>& CadenasConexion = estado::instalacion.CadenasConexion;
inline std::string& FicheroAccesos = estado::instalacion.FicheroAccesos;
inline std::string& FicheroEntradas = estado::instalacion.FicheroEntradas;
inline std::string& Colaborador = estado::instalacion.Colaborador;
inline std::string& MailColaborador = estado::instalacion.MailColaborador;
inline std::string& WebColaborador = estado::instalacion.WebColaborador;
inline std::string& TelColaborador = estado::instalacion.TelColaborador;
inline std::string& LogoColaborador = estado::instalacion.LogoColaborador;

// EmpresaAbierta
inline std::int32_t& CodEmpresa = estado::empresa.CodEmpresa;
inline std::string& NomEmpresa = estado::empresa.NomEmpresa;
inline std::string& NifEmpresa = estado::empresa.NifEmpresa;
inline int& NivelSubcuenta = estado::empresa.NivelSubcuenta;
inline std::string& CadenaConexionEmpresa = estado::empresa.CadenaConexionEmpresa;
inline bool& HayFechaControl = estado::empresa.HayFechaControl;
inline db::Date& FechaControl = estado::empresa.FechaControl;
inline db::Date& FechaAltaEmpresa = estado::empresa.FechaAltaEmpresa;
inline db::Date& FechaBajaEmpresa = estado::empresa.FechaBajaEmpresa;
inline bool& VerSoloApunte = estado::empresa.VerSoloApunte;
inline bool& ComplementarConcepto = estado::empresa.ComplementarConcepto;
inline bool& NombreCuentaTodasLineas = estado::empresa.NombreCuentaTodasLineas;
inline bool& CentrosHabilitados = estado::empresa.CentrosHabilitados;
inline bool& AplicaProrrata = estado::empresa.AplicaProrrata;
inline bool& OcultarAlertaImporteCero = estado::empresa.OcultarAlertaImporteCero;
inline bool& CambioDatosFiscales = estado::empresa.CambioDatosFiscales;
inline bool& PantallaPlazos = estado::empresa.PantallaPlazos;
inline bool& EmitidasPorTerceros = estado::empresa.EmitidasPorTerceros;
inline bool& ModificaFechaRegistro = estado::empresa.ModificaFechaRegistro;
inline bool& MarcaGGEE = estado::empresa.MarcaGGEE;
inline bool& MarcaGas = estado::empresa.MarcaGas;
inline bool& RecargoEquivalencia = estado::empresa.RecargoEquivalencia;
inline bool& SoloLectura = estado::empresa.SoloLectura;
inline std::string& Modalidad202Empresa = estado::empresa.Modalidad202Empresa;
inline std::string& ModeloCuentasAnuales = estado::empresa.ModeloCuentasAnuales;
inline std::string& RegimenIvaEmpresa = estado::empresa.RegimenIvaEmpresa;
inline std::string& RefCertificadoSii = estado::empresa.RefCertificadoSii;
inline std::string& NifEntidadSucedida = estado::empresa.NifEntidadSucedida;
inline std::string& NombreEntidadSucedida = estado::empresa.NombreEntidadSucedida;
inline int& PorcentajeProrrata = estado::empresa.PorcentajeProrrata;
inline db::Date& UltimoPeriodo303 = estado::empresa.UltimoPeriodo303;
inline std::vector<ClsCentro>& ColCentros = estado::empresa.ColCentros;

// EjercicioAbierto
inline std::string& EjercicioActual = estado::ejercicio.EjercicioActual;
inline ConfEjercicio& DatosEjercicio = estado::ejercicio.DatosEjercicio;
inline db::Date& InicioEjercicio = estado::ejercicio.InicioEjercicio;
inline db::Date& FinEjercicio = estado::ejercicio.FinEjercicio;
inline bool& EjercicioPartido = estado::ejercicio.EjercicioPartido;
inline bool& EmpresaSii = estado::ejercicio.EmpresaSii;
inline db::Date& FechaAltaSii = estado::ejercicio.FechaAltaSii;
inline db::Date& FechaBajaSii = estado::ejercicio.FechaBajaSii;
inline std::string& CriterioCajaEjercicio = estado::ejercicio.CriterioCajaEjercicio;

} // namespace kovra
