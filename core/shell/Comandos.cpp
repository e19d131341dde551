#include "core/shell/Comandos.h"
#include "platform/os/ProcessState.h"

#include <algorithm>
#include <map>

namespace kovra::Comandos {
namespace {

struct Registro {
    std::vector<Comando> declarados;
    std::map<QString, std::function<void()>> acciones;
};

Registro& registro()
{
    static Registro r;
    return r;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("Comandos::registro", registro(), [](const Registro& r, os::PictureWriter& f) {
        std::vector<std::string> ids;
        for (const auto& c : r.declarados) ids.push_back((c.id + "|" + c.menu + "|" + c.texto).toStdString());
        f("declarados", ids);
        std::map<std::string, std::function<void()>> acciones;
        for (const auto& [id, a] : r.acciones) acciones[id.toStdString()] = a;
        f("acciones", acciones);
    });
    return true;
}();

} // namespace

Avisador& avisador()
{
    static Avisador a;
    return a;
}

void Declara(const QString& id, const QString& menu, const QString& texto)
{
    auto& d = registro().declarados;
    if (std::any_of(d.begin(), d.end(), [&](const Comando& c) { return c.id == id; })) return;
    d.push_back({id, menu, texto});
    emit avisador().declarado(d.back());
}

void Registra(const QString& id, std::function<void()> accion)
{
    if (!accion) {
        Quita(id);
        return;
    }
    registro().acciones[id] = std::move(accion);
    emit avisador().cambiado(id);
}

void Quita(const QString& id)
{
    if (registro().acciones.erase(id)) emit avisador().cambiado(id);
}

bool Disponible(const QString& id) { return registro().acciones.count(id) > 0; }

bool Ejecuta(const QString& id)
{
    const auto it = registro().acciones.find(id);
    if (it == registro().acciones.end()) return false;
    // A copy: the action may register or take away commands (its own too).
    const std::function<void()> accion = it->second;
    accion();
    return true;
}

std::vector<Comando> Declarados() { return registro().declarados; }

} // namespace kovra::Comandos
