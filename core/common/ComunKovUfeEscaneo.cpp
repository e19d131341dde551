#include "core/common/ComunKovUfeEscaneo.h"

#include "core/common/ComunKovUfeFacturae.h"
#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "core/data/TextosUtf8.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"

#include <filesystem>
#include <fstream>

namespace ComunKovUfe {
namespace {

namespace fs = std::filesystem;
using kovra::FicIni::LeerIni;

std::function<void()> abreConfUbyquo;

const char* const kRevise = "Revise en el equipo las configuración de digitalización de facturas (ZrScan)";

std::string Mayusculas(const std::string& s) { return kovra::utf8::mayusculas(s); }

// Byte position of `buscado` in `texto` without regard to case; npos when absent.
std::size_t Busca(const std::string& texto, const std::string& buscado)
{
    return Mayusculas(texto).find(Mayusculas(buscado));
}

// The stored folder after its first "Datos" (from its fifth character when it has none).
std::string TrasDatos(const std::string& carpeta)
{
    const std::size_t p = Busca(carpeta, "Datos");
    const std::size_t desde = p == std::string::npos ? 4 : p + 5;
    return desde < carpeta.size() ? carpeta.substr(desde) : std::string();
}

// The server or drive part of a path: upper-cased, up to the first "\" from its fourth character on.
std::string PrimeraParte(const std::string& ruta)
{
    const std::string m = Mayusculas(ruta);
    const std::size_t p = m.size() > 3 ? m.find('\\', 3) : std::string::npos;
    return p == std::string::npos ? m : m.substr(0, p);
}

void Informa(const std::string& texto) { kovra::os::interaction().message(texto, 64, "Kovra"); }

std::string Reemplaza(std::string texto, const std::string& de, const std::string& a)
{
    if (de.empty()) return texto;
    for (std::size_t p = 0; (p = texto.find(de, p)) != std::string::npos; p += a.size()) texto.replace(p, de.size(), a);
    return texto;
}

// The scanning program's database file begins with its engine's signature.
bool EsBaseAccess(const fs::path& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    char cabecera[20] = {};
    if (!in.read(cabecera, sizeof cabecera)) return false;
    const std::string firma(cabecera + 4, 15);
    return firma == "Standard Jet DB" || firma == "Standard ACE DB";
}

} // namespace

void setAbreConfUbyquo(std::function<void()> abre) { abreConfUbyquo = std::move(abre); }

std::string LineaVerAsiento(std::int32_t asiento)
{
    return std::to_string(asiento) + ",C-" + std::to_string(kovra::CodEmpresa) + "-" + kovra::EjercicioActual;
}

std::string DameRutaEscaneoPuesto(const std::string& carpeta)
{
    const std::string puesto = LeerIni("ZrScan", "RutaDatosPuesto", kIniKovra);
    if (!puesto.empty()) return puesto + TrasDatos(carpeta);

    std::string mensaje;
    std::string resultado;
    const std::string exe = LeerIni("ZrScan", "RutaExe", kIniKovra);
    const std::size_t p = Busca(exe, "contabilizador.exe");
    if (exe.empty()) {
        mensaje = "No tiene configurado en el equipo las opciones de digitalización de facturas (ZrScan)";
    } else if (p == std::string::npos) {
        mensaje = kRevise;
    } else {
        const std::string programa = exe.substr(0, p);
        const std::string remoto = kovra::os::joinPath(programa, "Kovraremote.ini");
        if (kovra::os::pathExists(remoto)) {
            const std::string datos = LeerIni("CONFIG_REMOTE", "PATH_DATA", remoto);
            if (datos.empty() || Busca(datos, "DATOS") == std::string::npos)
                mensaje = kRevise;
            else if (PrimeraParte(exe) != PrimeraParte(datos))
                mensaje = "Debe Configurar para el puesto la ruta de facturas digitalizadas. (ZrScan)";
            else
                resultado = datos + TrasDatos(carpeta);
        } else {
            const std::size_t bin = Busca(programa, "Bin\\Programa");
            const std::size_t fact = Busca(carpeta, "DATOS\\FACT_CONTAB");
            if (bin == std::string::npos || fact == std::string::npos)
                mensaje = kRevise;
            else
                resultado = programa.substr(0, bin) + carpeta.substr(fact);
        }
    }
    if (!mensaje.empty()) {
        Informa(mensaje);
        return {};
    }
    return resultado;
}

bool CompruebaEnlaceUbyquo(const std::string& carpeta, bool)
{
    if (!kovra::os::pathExists(kovra::os::joinPath(carpeta, "ubyquonet.exe"))) {
        Informa("No existe el programa de ubyquo en la carpeta especificada");
        return false;
    }
    if (!kovra::os::pathExists(kovra::os::joinPath(carpeta, "Conector_Varnel.dll"))) {
        Informa("No existen los ficheros de enlace con ubyquo");
        return false;
    }
    return true;
}

bool AbreBaseEscaneo(std::string& cadenaConexion, const std::string& rutaBase)
{
    cadenaConexion.clear();
    bool abierta = false;
    try {
        if (!rutaBase.empty()) {
            const fs::path ruta = kovra::os::resolvePath(rutaBase);
            abierta = EsBaseAccess(ruta);
            if (abierta) cadenaConexion = ruta.string();
        }
    } catch (const std::exception&) {
        abierta = false;
    }
    if (!abierta) Informa("No se ha podido establecer la conexión con la base de datos de facturas digitalizadas");
    return abierta;
}

void VerDocumentoEscaneado(const std::string& tipo, const std::string& fichero, const std::string& carpeta,
                           std::int32_t asiento)
{
    if (Busca(carpeta, "FACT_CONTAB") != std::string::npos) {
        const std::string puesto = DameRutaEscaneoPuesto(carpeta);
        if (puesto.empty()) return;
        const std::string ruta = kovra::os::joinPath(puesto, fichero);
        kovra::os::interaction().message(ruta, 0, "Kovra");
        kovra::Mutilidades::AbrirFichero(ruta, 1);
        return;
    }
    if (tipo == "E") {
        VerFacturaE(fichero, true);
    } else if (tipo == "G") {
        kovra::Mutilidades::AbrirFichero(kovra::CarpetaGesDoc + carpeta + "\\" + fichero, 1);
    } else if (tipo == "X") {
        kovra::Mutilidades::AbrirFichero(carpeta + "\\" + fichero, 1);
    } else if (tipo == "S") {
        std::string ruta = LeerIni("Confi", "RutaBrivoScan", kIniZra);
        if (ruta.empty()) {
            const std::string raiz = Reemplaza(Mayusculas(LeerIni("Confi", "RutaDatos", kIniZra)), "ZUDIVIR", "");
            ruta = carpeta.rfind("\\\\", 0) == 0 ? carpeta : Reemplaza(carpeta, carpeta.substr(0, 3), raiz);
        }
        kovra::Mutilidades::AbrirFichero(ruta + "\\" + fichero, 1);
    } else if (tipo == "q") {
        const std::string ubyquo = Mayusculas(LeerIni("Confi", "RutaUbyquo", kIniZra));
        if (!CompruebaEnlaceUbyquo(ubyquo)) {
            if (abreConfUbyquo) abreConfUbyquo();
            return;
        }
        // The viewer reads its hand-over file in the system's code page; the line is plain ASCII.
        const fs::path carpetaTemp = kovra::os::makeFolders(kovra::os::joinPath(ubyquo, "temp"));
        {
            std::ofstream out(carpetaTemp / "VerAsto.txt", std::ios::binary | std::ios::trunc);
            out << LineaVerAsiento(asiento) << "\r\n";
            if (!out) throw std::runtime_error("No se puede escribir " + (carpetaTemp / "VerAsto.txt").string());
        }
        kovra::os::Command visor;
        visor.program = kovra::os::resolvePath(kovra::os::joinPath(ubyquo, "VisualizarFacturaUbyquo.exe"));
        visor.workingFolder = kovra::os::resolvePath(ubyquo);
        const auto r = kovra::os::startDetached(visor);
        if (!r.started()) throw std::runtime_error("No se puede iniciar el visor de Ubyquo: " + r.error);
    }
}

} // namespace ComunKovUfe
