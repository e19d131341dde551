#pragma once
// The activity-code selector's tree and search, plain: the CNAE 2009 table of
// the common database as a tree of sections, divisions, groups and classes,
// and the search that walks it node by node the way the selector's "Buscar"
// and "Siguiente" do. Nodes are numbered from 1 in the order they were added
// (the tree's indices); the window shows one item per node.
#include <string>
#include <vector>

namespace kovra::companies {

struct NodoCnae {
    std::string clave;  // code + "N"
    std::string texto;  // code + " - " + title
    int padre = 0;      // index of the parent, 0 for a section
    std::vector<int> hijos;
    bool esClase() const { return clave.size() == 5; }
};

class ArbolCnae {
public:
    // Rows (code, title) in the table's order; codes of another length are
    // passed over, as is a row whose parent level has not appeared yet.
    void Carga(const std::vector<std::pair<std::string, std::string>>& filas);
    // Reads Cnae2009 of the common database in the order of `orden`.
    void CargaDeBase();

    const std::vector<NodoCnae>& nodos() const { return nodos_; } // index i+1 is nodos_[i]
    const NodoCnae& nodo(int indice) const { return nodos_[std::size_t(indice - 1)]; }
    int cuenta() const { return int(nodos_.size()); }

    // The code a double click on the node returns: the class code, or ""
    // when the node is not a class.
    std::string ValorDevuelto(int indice) const;

    // "Buscar": starts from the top. "Siguiente": goes on after the last
    // match. Both answer the index of the match, 0 when none (then
    // mensaje() is "NO existen coincidencias" or "NO existen mas coincidencias").
    int Busca(const std::string& texto);
    int Siguiente(const std::string& texto);
    const std::string& mensaje() const { return mensaje_; }

private:
    std::vector<NodoCnae> nodos_;
    int nodoBusqueda_ = 1;
    int hijoBusqueda_ = 0;
    bool hubo_ = false;
    std::string mensaje_;
};

} // namespace kovra::companies
