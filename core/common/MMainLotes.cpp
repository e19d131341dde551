#include "core/common/MMainLotes.h"
#include "platform/os/ProcessState.h"

#include "core/common/FicIni.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/ErrorLog.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"


#include <cctype>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <stdexcept>

namespace kovra::MMain {
namespace {

namespace fs = std::filesystem;

std::string mayusculas(std::string s) { return kovra::os::upperCase(s); }

const std::string& campo(std::size_t i)
{
    static const std::string vacio;
    return i < ParametrosInicio.size() ? ParametrosInicio[i] : vacio;
}

long numero(const std::string& texto, long minimo, long maximo)
{
    std::size_t fin = 0;
    long valor = 0;
    try {
        valor = std::stol(texto, &fin);
    } catch (const std::exception&) {
        throw std::invalid_argument("«" + texto + "» no es un número");
    }
    while (fin < texto.size() && texto[fin] == ' ') ++fin;
    if (fin != texto.size()) throw std::invalid_argument("«" + texto + "» no es un número");
    if (valor < minimo || valor > maximo) throw std::out_of_range("«" + texto + "» está fuera de rango");
    return valor;
}

void borra(const std::string& fichero)
{
    std::error_code ec;
    fs::remove(FicIni::RutaSistema(fichero), ec);
}

void anota(const std::string& texto)
{
    errorlog::append(errorlog::timestamp() + " " + errorlog::programName() + " Proceso por lotes: " + texto);
}

void escribeResultado(const std::string& fichero, bool correcto)
{
    if (!FicIni::GrabarIni("Proceso", "Valor", correcto ? kCorrecto : kFallido, fichero))
        anota("no se puede escribir el resultado en " + fichero);
}

// Nobody is there to read a message or answer a question: messages go to
// the error log, questions refuse the run.
class SinUsuario : public os::Interaction {
public:
    int message(const std::string& text, int style, const std::string&) override
    {
        anota(text);
        if ((style & 7) != 0) throw os::InteractionRefused("pregunta sin usuario: " + text);
        return 1;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string&, const std::string&,
                                     bool) override
    {
        anota(prompt);
        throw os::InteractionRefused("petición de dato sin usuario: " + prompt);
    }
};

class ErroresAlRegistro : public ModSQL::ErrorReporter {
public:
    void hideWindows() override {}
    void showError(const ModSQL::ErrorInesperado& e) override
    {
        errorlog::appendWithoutWindow(e.numero, e.descripcion, e.instruccion);
    }
};

// While a batch run lasts: no boxes, no error window.
class SinVentanas {
public:
    SinVentanas() : anteriorErrores_(&ModSQL::errorReporter())
    {
        os::setInteraction(&usuario_);
        ModSQL::setErrorReporter(&errores_);
    }
    ~SinVentanas()
    {
        // The program's own boxes come back with the program's interaction.
        os::setInteraction(anteriorUsuario_);
        ModSQL::setErrorReporter(anteriorErrores_);
    }
    void recuerda(os::Interaction* anterior) { anteriorUsuario_ = anterior; }

private:
    SinUsuario usuario_;
    ErroresAlRegistro errores_;
    os::Interaction* anteriorUsuario_ = nullptr;
    ModSQL::ErrorReporter* anteriorErrores_;
};

// Runs one mode's work; any failure is "Fallido".
bool protegido(const char* modo, const std::function<bool()>& trabajo)
{
    try {
        return trabajo();
    } catch (const std::exception& e) {
        anota(std::string(modo) + ": " + e.what());
    } catch (...) {
        anota(std::string(modo) + ": error inesperado");
    }
    return false;
}

bool abre(long codigo, bool sinMensaje)
{
    std::int32_t c = static_cast<std::int32_t>(codigo);
    return ComunC::AbrirEmpresa(c, sinMensaje);
}

} // namespace

EnganchesLotes& enganchesLotes()
{
    static EnganchesLotes e;
    return e;
}

namespace {
[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("MMain::enganchesLotes", enganchesLotes(), [](const EnganchesLotes& e, os::PictureWriter& f) {
        f("ImportaVencimientos", e.ImportaVencimientos);
        f("ImportaFacturasFenbor", e.ImportaFacturasFenbor);
        f("CalculaMinoracion", e.CalculaMinoracion);
        f("TraspasaInmobiliarioRenta", e.TraspasaInmobiliarioRenta);
        f("GeneraLibIngGas", e.GeneraLibIngGas);
    });
    return true;
}();
} // namespace

void EnlaceFenbor(const std::string&) {}

bool ImportaVencimientosFenbor(const std::string& libro)
{
    auto& importa = enganchesLotes().ImportaVencimientos;
    if (!importa) throw std::logic_error("la importación de vencimientos de facturación no está disponible");
    if (importa(libro)) return true;
    anota("FENBOR: no se importó ningún vencimiento de " + libro);
    return false;
}

bool ProcesoFenbor()
{
    const long codigo = numero(campo(2), -32768, 32767);
    if (!abre(codigo, false)) return false;
    LeeXmlAeat::CargaCatalogos(CarpetaDatos);
    const std::string tipo = mayusculas(campo(1));
    if (tipo == "C" && EjercicioActual == "2019") {
        auto& importa = enganchesLotes().ImportaFacturasFenbor;
        if (!importa) throw std::logic_error("la importación de facturas de facturación no está disponible");
        importa(campo(3));
    } else if (tipo == "C" || tipo == "S") {
        EnlaceFenbor(campo(3));
    } else if (tipo == "V") {
        return ImportaVencimientosFenbor(campo(3));
    }
    return true;
}

bool ProcesoRentaLibros()
{
    const long codigo = numero(campo(2), -32768, 32767);
    if (!abre(codigo, true)) return false;
    LeeXmlAeat::CargaCatalogos(CarpetaDatos);
    const std::string libro = mayusculas(campo(9));
    if (libro == "G" || libro == "I") {
        auto& genera = enganchesLotes().GeneraLibIngGas;
        if (!genera) throw std::logic_error("los libros de ingresos y gastos no están disponibles");
        genera(libro == "G", true);
    }
    return true;
}

bool EjecutaModoLote()
{
    os::Interaction* anterior = &os::interaction();
    SinVentanas sinVentanas;
    sinVentanas.recuerda(anterior);

    if (ModoCalculoArt110) {
        if (ParametrosInicio.size() <= 9) return true;
        auto& calcula = enganchesLotes().CalculaMinoracion;
        if (!calcula) {
            anota("el cálculo de la minoración del art. 110.3 c) no está disponible");
            return false;
        }
        const long desde = campo(10).empty() ? 0 : numero(campo(10), std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
        const long hasta = campo(11).empty() ? 0 : numero(campo(11), std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
        calcula(campo(9), desde, hasta, campo(12), false);
        return true;
    }
    if (ModoRentaInmobiliario) {
        borra(kResultadoRentaFijo);
        const bool bien = protegido("RentaInmobiliario", [] {
            CodUsuario = campo(0);
            NomUsuario = campo(1);
            CodEmpresa = static_cast<std::int32_t>(numero(campo(2), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            SinEmpresaInicial = DesdeFacturacion = CrearEmpresa = false;
            NifEmpresa = campo(4);
            auto& traspasa = enganchesLotes().TraspasaInmobiliarioRenta;
            if (!traspasa) throw std::logic_error("el traspaso de rendimientos inmobiliarios no está disponible");
            return traspasa();
        });
        escribeResultado(kResultadoRentaFijo, bien);
        return true;
    }
    if (ModoFenbor) {
        const std::string fichero = CarpetaPrograma + "\\" + kResultadoFenbor;
        borra(fichero);
        escribeResultado(fichero, protegido("FENBOR", ProcesoFenbor));
        return true;
    }
    if (ModoRentaLibros) {
        const std::string fichero = CarpetaPrograma + "\\" + kResultadoRenta;
        borra(fichero);
        escribeResultado(fichero, protegido("RENTALIBROS", ProcesoRentaLibros));
        return true;
    }
    return false;
}

} // namespace kovra::MMain
