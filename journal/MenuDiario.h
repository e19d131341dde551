#pragma once
// The application menu of the journal window, as data: every item with its
// control name, its caption ("&" before the access key), what it opens (the
// window's class, the properties set on it in order, modal or not), its guard,
// and its submenu. The window builds its menu bar and pop-ups from this tree
// and runs every item through the command registry under the id
// "Frmdiario.<name>_Click", the same handler the main toolbar's buttons call.
//
// Two guards stop an item before it opens anything: the closed year (the
// year's journal holds a closing line) and the cash criterion of the year
// (the sales imputation windows are not offered under it).
#include <string>
#include <utility>
#include <vector>

namespace kovra::journal::menu {

enum class Guarda { Ninguna, CierreEjercicio, CriterioCaja };
enum class Modo { Ninguno, Modal, NoModal };

struct Item {
    std::string nombre;  // control name; "-" a separator
    std::string caption;
    std::string ventana; // the window opened; empty for submenus and items with their own logic
    std::vector<std::pair<std::string, std::string>> propiedades;
    Modo modo = Modo::Ninguno;
    Guarda guarda = Guarda::Ninguna;
    bool logicaPropia = false; // the handler does more than open a window
    std::string como;          // a pop-up twin runs this item's handler
    bool emergente = false;    // a hidden top-level menu, shown only as a pop-up
    std::vector<Item> hijos;

    bool separador() const { return nombre == "-"; }
};

// The tree for the edition (2019, 2020 or 2021; 2020 and 2021 share it).
std::vector<Item> Arbol(int edicion);

// The item of that name anywhere in the tree, null when none.
const Item* Busca(const std::vector<Item>& arbol, const std::string& nombre);

// The command registry's id of an item's handler.
std::string IdComando(const std::string& nombre);

// The top menus HabilitaOpciones enables while browsing and disables while a
// line is keyed, and those a read-only user never gets.
const std::vector<std::string>& MenusDeEdicion();
const std::vector<std::string>& MenusSoloLectura();

// What stops a guarded item: the message to show, empty when it may open.
std::string MotivoGuarda(Guarda guarda, bool ejercicioCerrado, const std::string& criterioCaja);

// The messages of the guards.
inline constexpr const char* kCerrada = "Rizovuvovizu CERRADA. Imposible realizar la acción";
inline constexpr const char* kCriterioCaja =
    "Opción no disponible provisionalmente para empresas en Régimen Especial de Criterio de Caja.";

} // namespace kovra::journal::menu
