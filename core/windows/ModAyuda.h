#pragma once
// ModAyuda: the contents of the help panel (two trees, documents and
// videos) and what a click on one of their nodes opens.
//
// A node's key begins with its kind ("D" a document of the help folder,
// "V" a page of the maker's help site) followed by a number; a node whose
// number is not above 0, or that has no tag, opens nothing (the folder
// "Cursos"). The help site's address is the setting UrlAyuda of [Confi] in
// the installation's IniZra.ini (kSitioAyudaDefecto when empty).
#include <optional>
#include <string>

class QTreeWidget;

namespace kovra::ModAyuda {

inline constexpr const char* kSitioAyudaDefecto = "https://www.varnel.example/ayuda/";

// The help site's address, ending in "/".
std::string SitioAyuda();

// Fills the document tree and the video tree (keys in the item's data role
// Qt::UserRole, tags in Qt::UserRole + 1).
void CargaArbolesAyuda(QTreeWidget* documentos, QTreeWidget* videos);

struct Destino {
    std::string ruta;
    bool web = false; // opened with the browser, otherwise as a help PDF
};
// What the node opens; nothing for a node that opens nothing.
std::optional<Destino> DestinoNodo(const std::string& clave, const std::string& etiqueta);
// Opens it.
void AbreNodoAyuda(const std::string& clave, const std::string& etiqueta);

} // namespace kovra::ModAyuda
