#include "companies/ArbolCnae.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"

#include <cctype>

namespace kovra::companies {
namespace {

// Upper case of UTF-8 text for the comparison of the search (accents and ñ included).
std::string mayusculas(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += static_cast<char>(std::toupper(c));
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // Latin-1 letters à..þ (C3 A0..C3 BE) have their capitals 0x20 below, but ÷ (C3 B7).
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
            r += static_cast<char>(c);
            r += static_cast<char>(d);
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

} // namespace

void ArbolCnae::Carga(const std::vector<std::pair<std::string, std::string>>& filas)
{
    nodos_.clear();
    int seccion = 0, division = 0, grupo = 0;
    for (const auto& [codigo, titulo] : filas) {
        int padre = 0;
        switch (codigo.size()) {
        case 1: padre = 0; break;
        case 2: padre = seccion; break;
        case 3: padre = division; break;
        case 4: padre = grupo; break;
        default: continue;
        }
        if (codigo.size() > 1 && padre == 0) continue; // its parent never came: passed over
        NodoCnae n;
        n.clave = codigo + "N";
        n.texto = codigo + " - " + titulo;
        n.padre = padre;
        nodos_.push_back(std::move(n));
        const int indice = int(nodos_.size());
        if (padre) nodos_[std::size_t(padre - 1)].hijos.push_back(indice);
        switch (codigo.size()) {
        case 1: seccion = indice; division = grupo = 0; break;
        case 2: division = indice; grupo = 0; break;
        case 3: grupo = indice; break;
        default: break;
        }
    }
    nodoBusqueda_ = 1;
    hijoBusqueda_ = 0;
    hubo_ = false;
}

void ArbolCnae::CargaDeBase()
{
    std::vector<std::pair<std::string, std::string>> filas;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Codigo, Titulo FROM Cnae2009 ORDER BY orden", 0, CadenaConexionComun);
    for (; !rs.eof(); rs.moveNext()) filas.emplace_back(rs.text(0), rs.text(1));
    ModSQL::CierraRecordset(rs);
    Carga(filas);
}

std::string ArbolCnae::ValorDevuelto(int indice) const
{
    if (indice < 1 || indice > cuenta()) return {};
    const NodoCnae& n = nodo(indice);
    if (!n.hijos.empty() || !n.esClase()) return {};
    std::string parte = n.texto.substr(0, n.texto.find('-'));
    while (!parte.empty() && parte.back() == ' ') parte.pop_back();
    while (!parte.empty() && parte.front() == ' ') parte.erase(0, 1);
    return parte;
}

int ArbolCnae::Busca(const std::string& texto)
{
    nodoBusqueda_ = 1;
    hijoBusqueda_ = 0;
    hubo_ = false;
    return Siguiente(texto);
}

int ArbolCnae::Siguiente(const std::string& texto)
{
    mensaje_.clear();
    const std::string buscado = mayusculas(texto);
    for (int i = nodoBusqueda_; i <= cuenta(); ++i) {
        for (int h : nodo(i).hijos) {
            if (h <= hijoBusqueda_) continue;
            if (mayusculas(nodo(h).texto).find(buscado) == std::string::npos) continue;
            nodoBusqueda_ = i;
            hijoBusqueda_ = h;
            hubo_ = true;
            return h;
        }
    }
    mensaje_ = hubo_ ? "NO existen mas coincidencias" : "NO existen coincidencias";
    return 0;
}

} // namespace kovra::companies
