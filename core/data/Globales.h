#pragma once
// Process-wide state of the program.
//
// The start-up fills the user, the folders and the connection strings; opening
// a company (ComunC::AbrirEmpresa) fills the company's part and keeps it until
// the next opening. Everything runs on the one user-interface thread, so these
// are plain variables; processes that work over several companies or years
// switch CodEmpresa, EjercicioActual and CadenaConexionEmpresa and restore them
// at the end. Flags read from 'S'/'N' columns are held as Booleans here.
//
// Later subsystems add their own state to this header.
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kovra {

// ---- user, workstation, command line (start-up) --------------------------------
inline std::string CodUsuario = "001";
inline std::string NomUsuario = "Administrador";
// The edition's fiscal year as four-character text; the start-up sets it from
// the executable's edition ("2021", "2020" or "2019").
inline std::string EjercicioActual = "2021";
inline std::string NomEquipo;
// NomEquipo reduced to A-Z and 0-9: the suffix of per-workstation work tables.
inline std::string SufijoPuesto;
inline std::vector<std::string> ParametrosInicio;
inline bool SinEmpresaInicial = false;
inline bool CrearEmpresa = false;
inline std::string NifNuevaEmpresa;
inline int DireccionNuevaEmpresa = 0;
inline bool DesdeFacturacion = false;

// ---- batch modes --------------------------------------------------------------
inline bool ModoFenbor = false;
inline bool ModoCalculoArt110 = false;
inline bool ModoRentaInmobiliario = false;
inline bool ModoRentaLibros = false;

// ---- installation --------------------------------------------------------------
inline bool AccesoModelos = true;
inline std::string ServidorSql;
// "S" SQL authentication, "N" integrated security.
inline std::string AutenticacionSql = "N";
inline std::string CarpetaDatos;
inline std::string CarpetaPrograma;
inline std::string CarpetaImpresos;
inline std::string CarpetaGesDoc;

// ---- connection strings (our own format; never a password in clear) -----------
inline std::string CadenaConexionVarnel;     // the maker's shared database
inline std::string CadenaConexionComun;      // common database
inline std::string CadenaConexionEmpreKovra; // companies database
inline std::string CadenaConexionModelos;    // tax-forms database
inline std::string CadenaConexionDirectorio;
// Element 0 the companies database, element 1 the tax-forms database.
inline std::array<std::string, 2> CadenasConexion;
inline std::string CadenaConexionEmpresa; // the open company's database

// ---- audit logs ---------------------------------------------------------------
inline std::string FicheroAccesos;
inline std::string FicheroEntradas;

// ---- distributor branding ------------------------------------------------------
inline std::string Colaborador;
inline std::string MailColaborador;
inline std::string WebColaborador;
inline std::string TelColaborador;
inline std::string LogoColaborador;

// ---- the open company ------------------------------------------------------------
inline std::int32_t CodEmpresa = 0;
inline std::string NomEmpresa;
inline std::string NifEmpresa;
inline int NivelSubcuenta = 0; // digits of a subaccount (8 to 11)
inline bool HayFechaControl = false;
inline db::Date FechaControl;
inline db::Date FechaAltaEmpresa;
inline db::Date FechaBajaEmpresa;
inline bool VerSoloApunte = false;
inline bool ComplementarConcepto = false;
inline bool NombreCuentaTodasLineas = false;
inline bool CentrosHabilitados = false;
inline bool AplicaProrrata = false;
inline bool OcultarAlertaImporteCero = false;
inline bool CambioDatosFiscales = false;
inline bool PantallaPlazos = false;
inline bool EmitidasPorTerceros = false;
inline bool ModificaFechaRegistro = false;
inline bool MarcaGGEE = false;
inline bool MarcaGas = false;
inline bool RecargoEquivalencia = false;
inline bool SoloLectura = false;
inline std::string Modalidad202Empresa;  // "N", "A", "B", "C"
inline std::string ModeloCuentasAnuales; // "P" SME, "A" abridged, "S" non-profit
inline std::string RegimenIvaEmpresa = "A";
inline std::string RefCertificadoSii;
inline std::string NifEntidadSucedida;
inline std::string NombreEntidadSucedida;
// The previous year's pro-rata percentage (0 when the company has no pro-rata).
inline int PorcentajeProrrata = 0;
// The fiscal year's cash-criterion setting ("S" when it applies).
inline std::string CriterioCajaEjercicio;
// Latest period filed with form 303 (the empty date when none).
inline db::Date UltimoPeriodo303;

// ---- the open company's fiscal year (ComunC::CargaEjercicio) ------------------------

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
inline ConfEjercicio DatosEjercicio;
inline db::Date InicioEjercicio;
inline db::Date FinEjercicio;
// True when the year does not run from 1 January to 31 December of EjercicioActual.
inline bool EjercicioPartido = false;
inline bool EmpresaSii = false;
inline db::Date FechaAltaSii;
inline db::Date FechaBajaSii;

// ---- the open company's cost centres (ComunKovUfe::CargaCentros) ---------------------

// One cost centre as the Centros table holds it (texts as stored, nulls empty).
struct ClsCentro {
    std::string CenCod;
    std::string CenNom;
    std::string CenAGri; // "S" agricultural
};
// In code order; rebuilt whole on every load.
inline std::vector<ClsCentro> ColCentros;

} // namespace kovra
