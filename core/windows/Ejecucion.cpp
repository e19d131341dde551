#include "core/windows/Ejecucion.h"

#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kovra::Ejecucion {
namespace {

namespace fs = std::filesystem;

bool esRutaWindows(const std::string& ruta)
{
    const bool unidad = ruta.size() >= 2 && ruta[1] == ':' &&
                        ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z'));
    return unidad || ruta.find('\\') != std::string::npos;
}

// Paths from the settings keep their Windows form; the installation says
// where they are here.
fs::path rutaDelSistema(const std::string& ruta)
{
    if (esRutaWindows(ruta) && os::hasInstallation()) return os::resolvePath(ruta);
    return ruta;
}

bool esEjecutable(const fs::path& ruta)
{
    struct stat st{};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(ruta.c_str(), X_OK) == 0;
}

os::ProcessResult inicia(const os::Command& orden, bool& iniciado)
{
    os::Process p = os::Process::start(orden);
    iniciado = p.started();
    if (!iniciado) return {};
    return EsperaProceso(p);
}

// Starts the program and waits for its end; whether it could be started.
bool arranca(const std::vector<std::string>& palabras)
{
    if (palabras.empty() || palabras.front().empty()) return false;
    try {
        os::Command orden;
        orden.program = rutaDelSistema(palabras.front());
        orden.arguments.assign(palabras.begin() + 1, palabras.end());
        bool iniciado = false;
        inicia(orden, iniciado);
        return iniciado;
    } catch (const os::PathError&) {
        return false;
    }
}

void noExiste(const std::string& linea)
{
    os::interaction().message("El programa: " + linea + " NO puede ser Ejecutado NO EXISTE.", 64, "");
}

} // namespace

std::vector<std::string> PalabrasLineaComandos(const std::string& linea)
{
    std::vector<std::string> palabras;
    std::string actual;
    bool hayPalabra = false;
    bool entreComillas = false;
    std::size_t i = 0;
    while (i < linea.size()) {
        const char c = linea[i];
        if (c == '\\') {
            std::size_t n = 0;
            while (i < linea.size() && linea[i] == '\\') {
                ++n;
                ++i;
            }
            if (i < linea.size() && linea[i] == '"') {
                actual.append(n / 2, '\\');
                if (n % 2 == 1) {
                    actual += '"';
                    ++i;
                }
            } else {
                actual.append(n, '\\');
            }
            hayPalabra = true;
            continue;
        }
        if (c == '"') {
            if (entreComillas && i + 1 < linea.size() && linea[i + 1] == '"') {
                actual += '"';
                i += 2;
            } else {
                entreComillas = !entreComillas;
                ++i;
            }
            hayPalabra = true;
            continue;
        }
        if ((c == ' ' || c == '\t') && !entreComillas) {
            if (hayPalabra) palabras.push_back(actual);
            actual.clear();
            hayPalabra = false;
            ++i;
            continue;
        }
        actual += c;
        hayPalabra = true;
        ++i;
    }
    if (hayPalabra) palabras.push_back(actual);
    return palabras;
}

os::ProcessResult EsperaProceso(os::Process& proceso)
{
    auto* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return proceso.wait();

    // The wait blocks on another thread; this one goes on serving the
    // windows until that thread says the program has ended.
    QEventLoop bucle;
    os::ProcessResult resultado;
    std::thread espera([&] {
        resultado = proceso.wait();
        QMetaObject::invokeMethod(&bucle, "quit", Qt::QueuedConnection);
    });
    bucle.exec();
    espera.join();
    return resultado;
}

bool EjecutaPrograma(const std::vector<std::string>& argumentos, int estiloVentana)
{
    if (arranca(argumentos)) return true;
    std::string linea;
    for (const auto& a : argumentos) linea += (linea.empty() ? "" : " ") + a;
    noExiste(linea);
    return false;
}

bool EjecutaPrograma(const std::string& lineaComandos, int estiloVentana)
{
    if (arranca(PalabrasLineaComandos(lineaComandos))) return true;
    noExiste(lineaComandos);
    return false;
}

bool EjecutaYEspera(const std::string& fichero, const std::string& parametros, const std::string& carpetaTrabajo,
                    int estiloVentana)
{
    try {
        const fs::path ruta = rutaDelSistema(fichero);
        os::Command orden;
        if (!carpetaTrabajo.empty()) orden.workingFolder = rutaDelSistema(carpetaTrabajo);
        std::error_code ec;
        if (esEjecutable(ruta)) {
            orden.program = ruta;
            orden.arguments = PalabrasLineaComandos(parametros);
        } else if (fs::exists(ruta, ec)) {
            orden.program = "xdg-open";
            orden.arguments = {fs::absolute(ruta).string()};
        } else {
            return false;
        }
        bool iniciado = false;
        const auto r = inicia(orden, iniciado);
        return iniciado && r.outcome != os::ProcessResult::Outcome::NotStarted;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<pid_t> ListaProcesos()
{
    std::vector<pid_t> pids;
    DIR* d = ::opendir("/proc");
    if (!d) return pids;
    while (const dirent* e = ::readdir(d)) {
        const std::string nombre = e->d_name;
        if (nombre.empty() || nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        pids.push_back(static_cast<pid_t>(std::stol(nombre)));
    }
    ::closedir(d);
    return pids;
}

} // namespace kovra::Ejecucion
