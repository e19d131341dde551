#include "core/data/ComunCEmpresa.h"

#include "core/data/ComunCConexion.h"
#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCIban.h"
#include "core/data/ComunCInterno.h"
#include "core/data/ComunCProrrata.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/FilasEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/os/ProcessState.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kovra::ComunC {
namespace {

using db::RowSet;
using db::Value;
using interno::kSaltoLinea;

bool bandera(const RowSet& rs, const char* columna) { return rs.text(columna) == "S"; }

// Closes the progress window on every way out of the opening once it is open.
class Progreso {
public:
    explicit Progreso(const std::string& texto)
    {
        if (auto& f = enganches().MensajeProgreso) f(true, texto, false);
        abierto_ = true;
    }
    ~Progreso() { cierra(); }
    void cierra() noexcept
    {
        if (!abierto_) return;
        abierto_ = false;
        try {
            if (auto& f = enganches().MensajeProgreso) f(false, "", true);
        } catch (...) {
        }
    }

private:
    bool abierto_ = false;
};

// The pro-rata check of step 4; False ends the opening.
bool compruebaProrrata()
{
    PorcentajeProrrata = 0;
    if (!AplicaProrrata) return true;
    PorcentajeProrrata = ProrrataAnterior();
    const std::string pregunta = std::string(kSaltoLinea) + "¿Está seguro de continuar?";
    switch (PorcentajeProrrata) {
    case -1:
        interno::Mensaje("No existe el % de prorrata del año: " + std::to_string(AnoActual() - 1) + kSaltoLinea +
                             kSaltoLinea + "Debe especificarla en datos auxiliares de la empresa" + kSaltoLinea +
                             kSaltoLinea + "Imposible acceder al Diario",
                         64);
        return false;
    case 0:
        return interno::Mensaje("El % de Prorrata del ejercicio anterior es 0. En los apuntes de prorrata no se "
                                "calculará Iva deducible." +
                                    pregunta,
                                4) != 7;
    case 100:
        return interno::Mensaje("El % de Prorrata del ejercicio anterior es 100. En los apuntes de prorrata se "
                                "considerará todo el Iva soportado como deducible." +
                                    pregunta,
                                4) != 7;
    default:
        return true;
    }
}

// The VAT-account procedure, dropped and installed again, then run with the
// subaccount length.
void refrescaCuentasIva()
{
    bool recrear = true;
    auto& e = enganches();
    const bool instalado = e.CreaProcedimiento ? e.CreaProcedimiento("spActCuenIva", CadenaConexionEmpresa, recrear)
                                               : db::installProcedure("spActCuenIva");
    if (!instalado) return;
    const std::string instruccion = "EXEC spActCuenIva " + std::to_string(NivelSubcuenta);
    try {
        db::Connection c(CadenaConexionEmpresa);
        c.callProcedure("spActCuenIva", {Value{std::int64_t{NivelSubcuenta}}});
    } catch (const db::DbError& error) {
        ModSQL::ReportaError(error.number(), error.message(), instruccion);
        throw;
    }
}

bool esColaborador()
{
    return !Colaborador.empty() && interno::Mayusculas(Colaborador) != "VARNEL";
}

bool soloLectura(std::int32_t codigo)
{
    if (CodUsuario == "001") return false;
    return ModSQL::ExistenDatos("SELECT emp FROM permisos WHERE emp = ? And usu = ? And apli = 'C' And lectura = 1",
                                CadenaConexionVarnel, {Value{std::int64_t{codigo}}, Value{CodUsuario}});
}

} // namespace

int ProrrataAnterior()
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT porc FROM prorrata Where emp = ? And ejer = ?", 0, CadenaConexionEmpreKovra,
                          {Value{std::int64_t{CodEmpresa}}, Value{std::int64_t{AnoActual() - 1}}});
    int resultado = -1;
    if (!rs.eof()) resultado = ComunKovUfe::PorcentajeEntero(rs.value("porc"));
    ModSQL::CierraRecordset(rs);
    return resultado;
}

bool LeeEmpresa(std::int32_t codigoEmpresa)
{
    // A company whose directory entry is missing cannot be opened.
    const auto fila = LeeFilaEmpresa(codigoEmpresa);
    if (!fila || !fila->conDirectorio) return false;
    const FilaEmpresa& f = *fila;
    NomEmpresa = f.nombre;
    NifEmpresa = f.texto("emp_cif");
    const double nivel = f.numero("emp_niv_08");
    if (nivel < 0 || nivel > 255) throw ErrorConversion("nivel de subcuenta fuera de rango: " + f.texto("emp_niv_08"));
    NivelSubcuenta = static_cast<int>(nivel);
    const db::Date control = f.fecha("emp_fec");
    HayFechaControl = !ZraRCom::EsFechaVacia(control);
    FechaControl = HayFechaControl ? control : ZraRCom::FechaVacia();
    FechaAltaEmpresa = f.fecha("emp_alta");
    FechaBajaEmpresa = f.fecha("emp_baja");
    VerSoloApunte = false;
    ComplementarConcepto = f.marca("emp_cmpc");
    NombreCuentaTodasLineas = f.marca("emp_cmpcper");
    CentrosHabilitados = f.marca("emp_regpr2");
    AplicaProrrata = f.marca("emp_regpro");
    Modalidad202Empresa = f.texto("emp_m202");
    ModeloCuentasAnuales = f.texto("emp_tipbal");
    OcultarAlertaImporteCero = f.marca("emp_imp0");
    CambioDatosFiscales = f.marca("emp_camb_fis");
    PantallaPlazos = f.marca("emp_mod_pla");
    RegimenIvaEmpresa = f.texto("Emp_Regime");
    if (RegimenIvaEmpresa.empty()) RegimenIvaEmpresa = "A";
    EmitidasPorTerceros = f.marca("Emp_EmitTerc");
    ModificaFechaRegistro = f.marca("Emp_ModFecRegCont");
    RefCertificadoSii = f.texto("Emp_RefCert");
    NifEntidadSucedida = f.texto("Emp_NifSucedida");
    NombreEntidadSucedida = f.texto("Emp_NombreSucedida");
    MarcaGGEE = f.marca("Emp_GGEE");
    MarcaGas = f.marca("Emp_Gas");
    return true;
}

std::string TituloEmpresa()
{
    const std::string medio = esColaborador() ? " - " + Colaborador + " -   Empresa: " : " - Varnel -   Empresa: ";
    return "Rizovuvovizu  - " + EjercicioActual + medio + std::to_string(CodEmpresa) + " - " + NomEmpresa;
}

std::string PanelEmpresa() { return std::to_string(CodEmpresa) + " - " + NomEmpresa; }

namespace {
// The state with no company open, taken by the opening that left it.
std::optional<os::StateSnapshot>& estadoSinEmpresa()
{
    static std::optional<os::StateSnapshot> s;
    return s;
}

[[maybe_unused]] const bool sinEmpresaRegistrado = [] {
    os::registerStatePart(os::StatePart{
        kParteSinEmpresa, [] { return std::any(estadoSinEmpresa()); },
        [](const std::any& a) { estadoSinEmpresa() = std::any_cast<const std::optional<os::StateSnapshot>&>(a); },
        [](const std::any& a) {
            const auto& s = std::any_cast<const std::optional<os::StateSnapshot>&>(a);
            return os::StatePicture{{"tomado", s ? "S" : "N"}};
        }});
    return true;
}();
} // namespace

void CierraEmpresa()
{
    if (auto& marca = enganches().MarcaEmpresaAbierta) marca(0);
    if (auto& antes = estadoSinEmpresa()) {
        const os::StateSnapshot s = *antes;
        s.restore(); // its own part was empty then
        return;
    }
    CodEmpresa = 0;
}

bool AbrirEmpresa(std::int32_t& codigoEmpresa, bool sinMensaje)
{
    if (CodEmpresa == 0) estadoSinEmpresa() = os::StateSnapshot::take({kParteEmpresaAbierta, kParteEjercicioAbierto});
    CodEmpresa = codigoEmpresa;
    if (!LeeEmpresa(codigoEmpresa)) {
        if (!sinMensaje) interno::Mensaje(kNoExisteEmpresa, 64);
        return false;
    }
    if (!compruebaProrrata()) return false;
    if (auto& marca = enganches().MarcaEmpresaAbierta; marca && !marca(codigoEmpresa)) {
        if (!sinMensaje) interno::Mensaje("La empresa se está borrando. Imposible acceder al diario", 64);
        return false;
    }
    CargaEjercicio(codigoEmpresa, DatosEjercicio);
    RecargoEquivalencia = DatosEjercicio.Regime == "E";

    Progreso progreso(kProgresoAbriendo);
    ComunKovUfe::LeeUltimoPeriodo303();
    ConexionEmpresa(codigoEmpresa);
    if (!db::databaseExists(CadenaConexionEmpresa)) {
        progreso.cierra();
        interno::Mensaje(std::string(kNoExisteBaseDatos) + std::to_string(codigoEmpresa) + kSaltoLinea + kSaltoLinea +
                             "Imposible acceder al diario",
                         64);
        return false;
    }
    if (auto& crea = enganches().CreaBaseDatosEmpresa; crea && !crea()) return false;
    if (!ActualizaEmpresa(codigoEmpresa, false)) {
        progreso.cierra();
        interno::Mensaje("No se ha podido actualizar la base de datos de la empresa " + std::to_string(codigoEmpresa) +
                             kSaltoLinea + kSaltoLinea + "La empresa no se abre",
                         64);
        return false;
    }
    const bool edicionSii = EjercicioActual == "2019" || EjercicioActual == "2020";
    if (edicionSii && enganches().ActualizaBDSii) enganches().ActualizaBDSii("");
    refrescaCuentasIva();
    if (EjercicioActual == "2020")
        RevisaBicSubcuentas();
    else
        ComunKovUfe::RevisaIbanSubcuentas();

    if (VentanaPrincipal* v = ventanaPrincipal()) {
        v->MuestraBarrasEmpresa();
        v->PonPanelEmpresa(PanelEmpresa());
        v->PonTitulo(TituloEmpresa());
    }
    SoloLectura = soloLectura(codigoEmpresa);
    ModComGesDoc::GuardarEmpresaReciente("C", std::to_string(codigoEmpresa));
    ComunKovUfe::CargaCentros();
    bool hayApuntes = false;
    if (!ModoFenbor && !ModoRentaLibros && enganches().MuestraDiario) hayApuntes = enganches().MuestraDiario();
    if (hayApuntes) VerificaInicio();
    progreso.cierra();
    return true;
}

bool ExisteProrrata(std::int64_t codigoEmpresa)
{
    return ModSQL::ExistenDatos("SELECT Emp, Ejer FROM EmpreKovra.Prorrata Where Ejer = ? And Emp = ?",
                                CadenaConexionEmpresa,
                                {Value{std::int64_t{AnoActual() - 1}}, Value{codigoEmpresa}});
}

bool EsNifPersonaOEntidad()
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Emp_cif FROM EmpKovra WHERE Emp_cod = ? And apli = 'C'", 0,
                          CadenaConexionEmpreKovra, {Value{std::int64_t{CodEmpresa}}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return false;
    }
    const std::string nif = rs.text("Emp_cif");
    ModSQL::CierraRecordset(rs);
    if (ComunKovUfe::EsNifPersonaFisica(nif)) return true;
    return !nif.empty() && (nif[0] == 'E' || nif[0] == 'G' || nif[0] == 'H' || nif[0] == 'J');
}

} // namespace kovra::ComunC
