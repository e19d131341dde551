#include "core/shell/Comandos.h"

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
