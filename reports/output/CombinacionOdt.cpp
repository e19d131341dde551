#include "reports/output/CombinacionOdt.h"

#include "platform/os/Text.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <zip.h>

namespace kovra::CombinacionOdt {
namespace {

namespace fs = std::filesystem;

const char* const kMarcaAbre = "\u00AB";  // «
const char* const kMarcaCierra = "\u00BB"; // »
const char* const kEstiloSalto = "KovraSaltoPagina";

struct Entrada {
    std::string nombre;
    std::string datos;
};

// Every member of the zip, in its order.
std::vector<Entrada> leeZip(const fs::path& fichero)
{
    int error = 0;
    zip_t* z = zip_open(fichero.string().c_str(), ZIP_RDONLY, &error);
    if (!z) throw ErrorCombinacion("La plantilla " + fichero.string() + " no se puede leer como documento OpenDocument.");
    std::vector<Entrada> r;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        Entrada e;
        e.nombre = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            zip_close(z);
            throw ErrorCombinacion("La plantilla " + fichero.string() + " está dañada (" + e.nombre + ").");
        }
        char buf[16384];
        zip_int64_t leidos;
        while ((leidos = zip_fread(f, buf, sizeof buf)) > 0) e.datos.append(buf, static_cast<std::size_t>(leidos));
        zip_fclose(f);
        r.push_back(std::move(e));
    }
    zip_close(z);
    return r;
}

void escribeZip(const fs::path& fichero, const std::vector<Entrada>& entradas)
{
    int error = 0;
    zip_t* z = zip_open(fichero.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) throw ErrorCombinacion("No se puede crear el documento " + fichero.string() + ".");
    for (const auto& e : entradas) {
        void* copia = std::malloc(e.datos.size() ? e.datos.size() : 1);
        std::memcpy(copia, e.datos.data(), e.datos.size());
        zip_source_t* s = zip_source_buffer(z, copia, e.datos.size(), 1);
        const zip_int64_t i = s ? zip_file_add(z, e.nombre.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (s) zip_source_free(s);
            zip_discard(z);
            throw ErrorCombinacion("No se puede crear el documento " + fichero.string() + ".");
        }
        // The package's type must be readable without inflating anything.
        if (e.nombre == "mimetype") zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw ErrorCombinacion("No se puede crear el documento " + fichero.string() + ".");
    }
}

std::string clave(const std::string& nombre) { return os::foldCase(os::trimmed(nombre)); }

const Entrada* busca(const std::vector<Entrada>& entradas, const std::string& nombre)
{
    for (const auto& e : entradas)
        if (e.nombre == nombre) return &e;
    return nullptr;
}

pugi::xml_node cuerpoTexto(pugi::xml_document& doc, const fs::path& plantilla)
{
    pugi::xml_node texto = doc.child("office:document-content").child("office:body").child("office:text");
    if (!texto) throw ErrorCombinacion("La plantilla " + plantilla.string() + " no es un documento de texto OpenDocument.");
    return texto;
}

pugi::xml_document leeContenido(const std::vector<Entrada>& entradas, const fs::path& plantilla)
{
    const Entrada* c = busca(entradas, "content.xml");
    const Entrada* m = busca(entradas, "mimetype");
    if (!c || !m || m->datos.rfind("application/vnd.oasis.opendocument.text", 0) != 0)
        throw ErrorCombinacion("La plantilla " + plantilla.string() + " no es un documento de texto OpenDocument.");
    pugi::xml_document doc;
    if (!doc.load_buffer(c->datos.data(), c->datos.size(), pugi::parse_default | pugi::parse_ws_pcdata))
        throw ErrorCombinacion("La plantilla " + plantilla.string() + " está dañada (content.xml).");
    return doc;
}

// The markers «NAME» of a text, with their places.
template <class F> void recorreMarcas(const std::string& t, F&& f)
{
    const std::string abre = kMarcaAbre, cierra = kMarcaCierra;
    for (std::size_t p = t.find(abre); p != std::string::npos; p = t.find(abre, p + 1)) {
        const std::size_t q = t.find(cierra, p + abre.size());
        if (q == std::string::npos) return;
        f(p, q + cierra.size(), t.substr(p + abre.size(), q - p - abre.size()));
    }
}

void recogeCampos(pugi::xml_node n, std::vector<std::string>& campos, std::map<std::string, bool>& vistos)
{
    auto anota = [&](const std::string& c) {
        if (!c.empty() && !vistos[clave(c)]) {
            vistos[clave(c)] = true;
            campos.push_back(c);
        }
    };
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling()) {
        if (std::strcmp(h.name(), "text:database-display") == 0) {
            anota(h.attribute("text:column-name").value());
            continue;
        }
        if (h.type() == pugi::node_pcdata) recorreMarcas(h.value(), [&](std::size_t, std::size_t, const std::string& c) { anota(c); });
        recogeCampos(h, campos, vistos);
    }
}

// Puts the row's values in place of the fields of a copy of the body.
void sustituye(pugi::xml_node n, const std::map<std::string, std::string>& valores)
{
    for (pugi::xml_node h = n.first_child(); h;) {
        pugi::xml_node siguiente = h.next_sibling();
        const std::string nombre = h.name();
        if (nombre == "text:database-display") {
            const auto it = valores.find(clave(h.attribute("text:column-name").value()));
            n.insert_child_before(pugi::node_pcdata, h).set_value(it == valores.end() ? "" : it->second.c_str());
            n.remove_child(h);
        } else if (nombre == "text:database-next" || nombre == "text:database-row-select" ||
                   nombre == "text:database-row-number") {
            n.remove_child(h);
        } else if (h.type() == pugi::node_pcdata) {
            std::string t = h.value(), r;
            std::size_t desde = 0;
            recorreMarcas(t, [&](std::size_t p, std::size_t fin, const std::string& c) {
                const auto it = valores.find(clave(c));
                if (it == valores.end() || p < desde) return;
                r += t.substr(desde, p - desde) + it->second;
                desde = fin;
            });
            if (desde) h.set_value((r + t.substr(desde)).c_str());
        } else {
            sustituye(h, valores);
        }
        h = siguiente;
    }
}

void anadeEstiloSalto(pugi::xml_document& doc)
{
    pugi::xml_node raiz = doc.child("office:document-content");
    pugi::xml_node estilos = raiz.child("office:automatic-styles");
    if (!estilos) estilos = raiz.insert_child_before("office:automatic-styles", raiz.child("office:body"));
    pugi::xml_node s = estilos.append_child("style:style");
    s.append_attribute("style:name") = kEstiloSalto;
    s.append_attribute("style:family") = "paragraph";
    s.append_child("style:paragraph-properties").append_attribute("fo:break-before") = "page";
}

std::string deTipoPlantilla(std::string s)
{
    const std::string de = "application/vnd.oasis.opendocument.text-template", a = "application/vnd.oasis.opendocument.text";
    for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + a.size())) s.replace(p, de.size(), a);
    return s;
}

} // namespace

std::vector<std::string> CamposPlantilla(const fs::path& plantilla)
{
    const auto entradas = leeZip(plantilla);
    pugi::xml_document doc = leeContenido(entradas, plantilla);
    std::vector<std::string> campos;
    std::map<std::string, bool> vistos;
    recogeCampos(cuerpoTexto(doc, plantilla), campos, vistos);
    return campos;
}

void Combina(const fs::path& plantilla, const std::vector<std::string>& campos,
             const std::vector<std::vector<std::string>>& filas, const fs::path& salida)
{
    auto entradas = leeZip(plantilla);
    pugi::xml_document doc = leeContenido(entradas, plantilla);
    pugi::xml_node texto = cuerpoTexto(doc, plantilla);
    // The body's declarations stay once, at its head; the rest is the letter.
    pugi::xml_document modelo;
    for (pugi::xml_node h = texto.first_child(); h;) {
        pugi::xml_node siguiente = h.next_sibling();
        const std::string nombre = h.name();
        if (nombre.size() < 6 || nombre.compare(nombre.size() - 6, 6, "-decls") != 0) {
            modelo.append_copy(h);
            texto.remove_child(h);
        }
        h = siguiente;
    }
    if (filas.size() > 1) anadeEstiloSalto(doc);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        std::map<std::string, std::string> valores;
        for (std::size_t c = 0; c < campos.size(); ++c) valores[clave(campos[c])] = c < filas[i].size() ? filas[i][c] : "";
        if (i > 0) texto.append_child("text:p").append_attribute("text:style-name") = kEstiloSalto;
        for (pugi::xml_node h = modelo.first_child(); h; h = h.next_sibling()) {
            pugi::xml_node copia = texto.append_copy(h);
            sustituye(copia, valores);
        }
    }
    std::ostringstream xml;
    doc.save(xml, "", pugi::format_raw, pugi::encoding_utf8);
    std::vector<Entrada> salidaZip;
    // The type goes first and stored, as OpenDocument readers look for it.
    for (const auto& e : entradas)
        if (e.nombre == "mimetype") salidaZip.push_back({e.nombre, deTipoPlantilla(e.datos)});
    for (auto& e : entradas) {
        if (e.nombre == "mimetype") continue;
        if (e.nombre == "content.xml")
            salidaZip.push_back({e.nombre, xml.str()});
        else if (e.nombre == "META-INF/manifest.xml")
            salidaZip.push_back({e.nombre, deTipoPlantilla(e.datos)});
        else
            salidaZip.push_back(std::move(e));
    }
    const fs::path temporal = salida.string() + ".kovra-tmp";
    escribeZip(temporal, salidaZip);
    std::error_code ec;
    fs::rename(temporal, salida, ec);
    if (ec) {
        fs::remove(temporal, ec);
        throw ErrorCombinacion("No se puede crear el documento " + salida.string() + ".");
    }
}

} // namespace kovra::CombinacionOdt
