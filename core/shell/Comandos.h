#pragma once
// The application's commands: what the main window's menus and toolbars
// run. A command is known by its name (the handler's name in the program,
// "Frmdiario.mnufaccom_Click", "FElegirEmpresa.Cerrar") and carries its menu
// and caption. A window or library makes a command work by registering its
// action, usually at start-up, so the command works even when its window is
// not loaded yet (the action loads it first); until then the menu item and
// the toolbar button show disabled.
//
//   kovra::Comandos::Registra("Frmdiario.mnuconext_Click", [] { abreExtractos(); });
//
// Everything runs on the user-interface thread.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace kovra::Comandos {

struct Comando {
    QString id;
    QString menu;    // the menu bar entry it belongs to ("&Empresas"); empty: toolbars only
    QString texto;   // its caption in the menu
};

// Makes a command known (a second declaration of a name changes nothing).
void Declara(const QString& id, const QString& menu, const QString& texto);
// Gives the command its action (replacing an earlier one).
void Registra(const QString& id, std::function<void()> accion);
// Takes the action away again.
void Quita(const QString& id);
bool Disponible(const QString& id);
// Runs the action; False when the command has none.
bool Ejecuta(const QString& id);
// The declared commands, in order of declaration.
std::vector<Comando> Declarados();

// Emits cambiado(id) whenever a command gains or loses its action, and
// declarado(command) when a new command is declared.
class Avisador : public QObject {
    Q_OBJECT
signals:
    void cambiado(const QString& id);
    void declarado(const kovra::Comandos::Comando& comando);
};
Avisador& avisador();

} // namespace kovra::Comandos
