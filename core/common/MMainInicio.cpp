#include "core/common/MMainInicio.h"
#include "platform/os/ProcessState.h"

#include "core/common/FicIni.h"
#include "core/common/ModEncrP.h"
#include "core/common/ModNBDSql.h"
#include "core/data/ComunKovUfeMascarasInmob.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace kovra::MMain {
namespace {

constexpr int kInformacion = 64;
constexpr int kStop = 16;

std::string_view sinBlancos(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string mayusculasAscii(std::string_view s) { return kovra::os::upperCase(s); }

// A whole number written with optional blanks around and an optional sign.
long entero(const std::string& campo, int numero)
{
    std::string_view s = sinBlancos(campo);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long valor = 0;
    const auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), valor);
    if (s.empty() || ec != std::errc() || fin != s.data() + s.size())
        throw ErrorLineaComandos("el campo " + std::to_string(numero) + " de la línea de órdenes no es un número: \"" +
                                 campo + "\"");
    return valor;
}

const std::string& campo(const std::vector<std::string>& campos, std::size_t n)
{
    if (n >= campos.size())
        throw ErrorLineaComandos("falta el campo " + std::to_string(n) + " de la línea de órdenes");
    return campos[n];
}

// A trailing field the line may leave out.
std::string campoOpcional(const std::vector<std::string>& campos, std::size_t n, const char* omision)
{
    return n < campos.size() ? campos[n] : std::string(omision);
}

void progreso(bool mostrar, const char* texto, bool abierta) { os::progress().report(mostrar, texto, abierta); }

// A message of the start-up: the program's message box, or (in a batch run,
// where nobody answers) a refusal that stops the start-up.
void mensaje(const char* texto, int estilo) { os::interaction().message(texto, estilo, {}); }

std::string& lineaOriginal()
{
    static std::string linea;
    return linea;
}

} // namespace

Enganches& enganches()
{
    static Enganches e;
    return e;
}

namespace {
[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("MMain::enganches", enganches(), [](const Enganches& e, os::PictureWriter& f) {
        f("ActualizaBdInicio", e.ActualizaBdInicio);
        f("ModoLote", e.ModoLote);
        f("MuestraElegirEmpresa", e.MuestraElegirEmpresa);
        f("MuestraAvisos", e.MuestraAvisos);
        f("AbrirEmpresa", e.AbrirEmpresa);
    });
    return true;
}();
} // namespace

// ---- the command line ------------------------------------------------------------

std::vector<std::string> SeparaLineaComandos(std::string_view linea)
{
    linea = sinBlancos(linea);
    std::vector<std::string> campos;
    if (linea.empty()) return campos;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t p = linea.find(';', inicio);
        if (p == std::string_view::npos) {
            campos.emplace_back(linea.substr(inicio));
            break;
        }
        campos.emplace_back(linea.substr(inicio, p - inicio));
        inicio = p + 1;
    }
    return campos;
}

ModosLote ModosDeLinea(const std::vector<std::string>& campos)
{
    ModosLote m;
    if (campos.size() == 4 && mayusculasAscii(campos[0]) == "FENBOR") m.fenbor = true;
    if (campos.size() >= 9) {
        const std::string clave = mayusculasAscii(campos[8]);
        if (clave == "CALCULOART110")
            m.calculoArt110 = true;
        else if (clave == "RENTAINMOBILIARIO")
            m.rentaInmobiliario = true;
        else if (clave == "RENTALIBROS")
            m.rentaLibros = true;
    }
    return m;
}

CamposInicio LeeCamposInicio(const std::vector<std::string>& campos)
{
    CamposInicio c;
    c.codUsuario = campo(campos, 0);
    c.nomUsuario = campo(campos, 1);
    c.codEmpresa = entero(campoOpcional(campos, 2, "0"), 2);
    // Any code of 0 or less starts at the chooser, which then opens nothing.
    if (c.codEmpresa <= 0) {
        c.codEmpresa = 0;
        return c;
    }

    c.sinEmpresaInicial = false;
    c.crearEmpresa = campoOpcional(campos, 3, "NO") == "SI";
    c.nifNuevaEmpresa = campoOpcional(campos, 4, "");
    const long direccion = entero(campoOpcional(campos, 5, "0"), 5);
    if (direccion < 0 || direccion > 255)
        throw ErrorLineaComandos("el campo 5 de la línea de órdenes no es un número de dirección (0 a 255)");
    c.direccionNuevaEmpresa = static_cast<int>(direccion);
    c.desdeFacturacion = campos.size() >= 7 && campos[6] == "F";
    return c;
}

// ---- handing the desktop back ------------------------------------------------------

std::string ProgramaGestor()
{
    std::string carpeta = CarpetaPrograma.empty() && os::hasInstallation() ? os::installation().programFolder()
                                                                          : CarpetaPrograma;
    carpeta = mayusculasAscii(carpeta);
    const auto p = carpeta.find("\\DAVAV");
    if (p != std::string::npos) carpeta = carpeta.substr(0, p);
    return carpeta + "\\" + kProgramaGestor;
}

Entrega EntregaEscritorio(bool facturacion)
{
    if (facturacion && os::isProgramRunning(kProgramaFacturacion)) return Entrega::Facturacion;
    try {
        // The launcher of this installation: another installation's launcher
        // of the same name running on the machine does not count.
        const fs::path programa = FicIni::RutaSistema(ProgramaGestor());
        std::error_code ec;
        if (!fs::is_regular_file(programa, ec))
            return os::isProgramRunning(kProgramaGestor) ? Entrega::GestorAbierto : Entrega::Ninguna;
        if (os::isProgramRunningAt(programa)) return Entrega::GestorAbierto;
        os::Command orden;
        orden.program = programa;
        orden.workingFolder = programa.parent_path();
        if (os::startDetached(orden).started()) return Entrega::GestorIniciado;
        std::cerr << "No se puede iniciar el gestor de aplicaciones " << programa.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
    }
    return Entrega::Ninguna;
}

// ---- start-up ----------------------------------------------------------------------

bool RequiereClave() { return LoginRequerido(CarpetaDatos); }

bool LeeConfiguracion()
{
    const std::string programa = os::installation().programFolder();
    // A folder that holds no installation (a mistyped --root) is named as
    // such, not taken for a server that cannot be reached.
    if (const auto base = CarpetaBase(programa)) {
        const std::string ini = FicheroIniZra(*base);
        std::error_code ec;
        if (!fs::is_regular_file(FicIni::RutaSistema(ini), ec)) {
            mensaje(("No hay ninguna instalación en la carpeta " + os::installation().root().string() +
                     "\n\nFalta " + os::shownPath(ini) + ". Revise la carpeta indicada con --root")
                        .c_str(),
                    kStop);
            return false;
        }
    }
    const auto configuracion = LeeFicherosConfiguracion(programa);
    if (!configuracion) return false;
    AplicaConfiguracion(*configuracion);
    CargaPalabraClave();
    CargaClaveConfirmacion();

    // The server first: a server that does not answer, or refuses the
    // login, is not a missing companies database. PruebaConexion shows the
    // server's own words.
    bool correcto = true;
    if (ServidorSql.empty()) {
        correcto = false;
        mensaje(kMensajeConexion, kStop);
    } else if (!ModNBDSql::PruebaConexion(ServidorSql, AutenticacionSql)) {
        correcto = false;
    } else if (!ExisteBdEmpresas()) {
        correcto = false;
        mensaje(BaseDatosInstalacion().motor == db::Backend::Sqlite ? kMensajeSinDatos : kMensajeSinBaseServidor,
                kStop);
    }
    CarpetaPrograma = programa;
    return correcto;
}

void RevisaEjercicioInmobiliario()
{
    // A companies database without the real-estate tables has nothing to carry.
    if (!ModSQL::ExisteTabla("RefCatDatEco", "Ejer", CadenaConexionEmpreKovra)) return;
    std::int64_t ejercicio = 0;
    try {
        ejercicio = std::stoll(EjercicioActual);
    } catch (const std::exception&) {
        throw std::runtime_error("el ejercicio no es un año: " + EjercicioActual);
    }
    if (ModSQL::ExistenDatos("SELECT ejer FROM RefCatDatEco WHERE Ejer = ?", CadenaConexionEmpreKovra,
                             {db::Value{ejercicio}}))
        return;
    ComunKovUfe::CopiaMascarasInmobEjercicio(true, {}, {}, {}, {});
}

bool Inicializa()
{
    try {
        ParametrosInicio = SeparaLineaComandos(lineaOriginal());
        if (ParametrosInicio.empty()) {
            mensaje(kMensajeAcceso, kInformacion);
            EntregaEscritorio(false);
            return false;
        }
        if (!LeeConfiguracion()) {
            EntregaEscritorio(false);
            return false;
        }
        CreaCadenasConexion();
        PreparaFicherosLog();

        if (ModoCalculoArt110 || ModoRentaInmobiliario || ModoFenbor || ModoRentaLibros) {
            if (!enganches().ModoLote) {
                std::cerr << "Kovra: este programa no tiene los procesos por lotes\n";
                return false;
            }
            return enganches().ModoLote();
        }
        return enganches().ModoInteractivo && enganches().ModoInteractivo();
    } catch (const std::exception& e) {
        // Never a silent stop: the user is told why.
        std::cerr << "Kovra: el inicio se detiene: " << e.what() << "\n";
        progreso(false, "", true);
        mensaje(("El programa no puede iniciarse:\n\n" + std::string(e.what())).c_str(), kStop);
        return false;
    } catch (...) {
        std::cerr << "Kovra: el inicio se detiene por un error inesperado\n";
        progreso(false, "", true);
        mensaje("El programa no puede iniciarse por un error inesperado", kStop);
        return false;
    }
}

ModosLote PreparaArranque(const std::string& lineaComandos)
{
    lineaOriginal() = lineaComandos;
    ParametrosInicio = SeparaLineaComandos(lineaComandos);
    const ModosLote modos = ModosDeLinea(ParametrosInicio);
    ModoFenbor = modos.fenbor;
    ModoCalculoArt110 = modos.calculoArt110;
    ModoRentaInmobiliario = modos.rentaInmobiliario;
    ModoRentaLibros = modos.rentaLibros;

    // EjercicioActual keeps the edition's year, which the executable set.
    AccesoModelos = true;
    NomEquipo = mayusculasAscii(ModEncrP::NombreEquipo(false));
    SufijoPuesto = ModSQL::SoloAlfanumerico(NomEquipo);
    CodUsuario = "001";
    NomUsuario = "Administrador";
    CodEmpresa = 0;
    CrearEmpresa = false;
    NifNuevaEmpresa.clear();
    DireccionNuevaEmpresa = 0;
    DesdeFacturacion = false;
    SinEmpresaInicial = false;

    return modos;
}

void MainLote(const std::string& lineaComandos)
{
    PreparaArranque(lineaComandos);
    progreso(true, kProgresoConexion, false);
    Inicializa();
    progreso(false, "", true);
}

} // namespace kovra::MMain
