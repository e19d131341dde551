#include "core/data/AperturaVentanas.h"
#include "platform/os/ProcessState.h"

#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"

namespace kovra::Ventanas {
namespace {

std::map<std::string, Apertura>& registro()
{
    static std::map<std::string, Apertura> r;
    return r;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("Ventanas::registro", registro());
    return true;
}();

std::string clave(const std::string& nombre) { return db::upperText(nombre); }

} // namespace

void Registra(const std::string& nombre, Apertura apertura)
{
    if (!apertura) {
        Quita(nombre);
        return;
    }
    registro()[clave(nombre)] = std::move(apertura);
}

void Quita(const std::string& nombre) { registro().erase(clave(nombre)); }

bool Registrada(const std::string& nombre) { return registro().count(clave(nombre)) > 0; }

bool Muestra(const std::string& nombre, Propiedades& propiedades)
{
    const auto it = registro().find(clave(nombre));
    if (it == registro().end()) {
        os::interaction().message("La ventana " + nombre + " no está disponible en este programa.", 64, "");
        return false;
    }
    // A copy: the opener may register or remove windows while it runs.
    const Apertura apertura = it->second;
    apertura(propiedades);
    return true;
}

} // namespace kovra::Ventanas
