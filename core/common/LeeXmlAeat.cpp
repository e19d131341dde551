#include "core/common/LeeXmlAeat.h"
#include "platform/os/ProcessState.h"

#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace kovra::LeeXmlAeat {
namespace {

constexpr int kInformacion = 64;

// The two-letter codes of the tax havens, as the program has always listed
// them (the trailing comma keeps every code a whole item).
constexpr std::string_view kParaisos = "BH,BN,CY,GI,HK,AI,AG,BM,KY,CK,DM,GD,FJ,GG,JE,FK,IM,MP,MU,MS,NR,SB,VC,LC,TC,VU,VG,"
                                       "VI,JO,LB,LR,LI,MO,MC,OM,SC,SG";

void avisa(const std::string& texto) { os::interaction().message(texto, kInformacion, ""); }

// A file of the folder: a Windows-form folder of the installation, or a
// folder of this system.
fs::path fichero(const std::string& carpeta, const char* nombre)
{
    if (!carpeta.empty() && carpeta.front() == '/' && carpeta.find('\\') == std::string::npos)
        return fs::path(carpeta) / nombre;
    return FicIni::RutaSistema(os::joinPath(carpeta, nombre));
}

bool existe(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string faltaFichero(const std::string& nombreMostrado)
{
    return "No existe el Fichero " + nombreMostrado + "\r\n\r\nConsulte con su proveedor";
}

class DocumentoCatalogo {
public:
    explicit DocumentoCatalogo(const fs::path& ruta) : ruta_(ruta)
    {
        // parse_default reads no DOCTYPE: no external entity or address is
        // ever followed. The encoding comes from a BOM or the declaration.
        const pugi::xml_parse_result r = doc_.load_file(ruta.c_str(), pugi::parse_default, pugi::encoding_auto);
        if (!r)
            throw ErrorCatalogo("El fichero " + ruta.filename().string() + " no es un catálogo válido: " +
                                r.description());
        // The text of an entry is gathered recursively: a document nested
        // deeper than any catalogue is refused before that walk.
        if (profundidad(doc_) > kProfundidadMaxima)
            throw ErrorCatalogo("El fichero " + ruta.filename().string() +
                                " no es un catálogo válido: anida más de " + std::to_string(kProfundidadMaxima) +
                                " niveles");
    }

    std::vector<EntradaCatalogo> lista(const char* xpath) const
    {
        pugi::xpath_node_set nodos = doc_.select_nodes(xpath);
        if (nodos.empty())
            throw ErrorCatalogo("El fichero " + ruta_.filename().string() + " no tiene la lista " + xpath);
        std::vector<EntradaCatalogo> out;
        for (pugi::xml_node hijo : nodos.first().node().children()) {
            if (hijo.type() != pugi::node_element) continue;
            pugi::xml_attribute clave = hijo.attribute("Clave");
            if (!clave)
                throw ErrorCatalogo("El fichero " + ruta_.filename().string() + " tiene en " + xpath +
                                    " una entrada sin Clave");
            out.push_back({clave.value(), texto(hijo)});
        }
        return out;
    }

private:
    static constexpr int kProfundidadMaxima = 64;

    // The deepest nesting of the document, walked without recursion.
    static int profundidad(const pugi::xml_node& raiz)
    {
        int maxima = 0, actual = 0;
        pugi::xml_node n = raiz.first_child();
        if (n) actual = 1;
        while (n) {
            maxima = std::max(maxima, actual);
            if (maxima > kProfundidadMaxima) return maxima;
            if (n.first_child()) {
                n = n.first_child();
                ++actual;
                continue;
            }
            while (n && !n.next_sibling()) {
                n = n.parent();
                --actual;
                if (n == raiz) return maxima;
            }
            if (n) n = n.next_sibling();
        }
        return maxima;
    }

    // The text of the element and its descendants, as the DOM's text reads it.
    static std::string texto(pugi::xml_node n)
    {
        std::string out;
        for (pugi::xml_node h : n.children()) {
            if (h.type() == pugi::node_pcdata || h.type() == pugi::node_cdata)
                out += h.value();
            else if (h.type() == pugi::node_element)
                out += texto(h);
        }
        return std::string(trim(out));
    }
    static std::string_view trim(std::string_view s)
    {
        const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!s.empty() && blanco(s.front())) s.remove_prefix(1);
        while (!s.empty() && blanco(s.back())) s.remove_suffix(1);
        return s;
    }

    fs::path ruta_;
    pugi::xml_document doc_;
};

void cargaPaises(const fs::path& ruta)
{
    const DocumentoCatalogo doc(ruta);
    auto paises = doc.lista("//Paises");
    auto provincias = doc.lista("//Provincias1");
    auto siglas = doc.lista("//Siglas");
    auto tiposVia = doc.lista("//TipoVia");

    std::vector<EntradaCatalogo> provinciasPaises = provincias;
    std::vector<EntradaCatalogo> paraisos;
    for (const EntradaCatalogo& e : paises) {
        const std::string codigo = utf8::mayusculas(e.Clave);
        if (codigo == "ES" || codigo.starts_with('X')) continue;
        provinciasPaises.push_back(e);
        if (EsParaisoFiscal(e.Clave)) paraisos.push_back(e);
    }
    CatPaises = std::move(paises);
    CatProvincias = std::move(provincias);
    CatProvinciasPaises = std::move(provinciasPaises);
    CatParaisos = std::move(paraisos);
    CatSiglas = std::move(siglas);
    CatTiposVia = std::move(tiposVia);
}

bool busca(const Catalogo& lista, const std::string& codigo, std::string& descripcion)
{
    descripcion.clear();
    if (!lista) return false;
    const std::string buscado = utf8::mayusculas(codigo);
    for (const EntradaCatalogo& e : *lista) {
        if (e.Clave == buscado) {
            descripcion = e.Descripcion;
            return true;
        }
    }
    return false;
}

bool comprueba(const Catalogo& lista, const std::string& codigo, std::string& descripcion, bool mostrarMensaje,
               const std::string& mensaje)
{
    if (busca(lista, codigo, descripcion)) return true;
    if (mostrarMensaje) avisa(mensaje);
    return false;
}

} // namespace

bool EsParaisoFiscal(const std::string& codigo)
{
    const std::string dos = utf8::izquierda(utf8::mayusculas(codigo), 2);
    if (dos.size() != 2) return false;
    return kParaisos.find(dos) != std::string_view::npos && dos.find(',') == std::string::npos;
}

namespace {
// The catalogues are caches of files: pictured by how many entries each holds.
struct CopiaCatalogos {
    Catalogo paises, provincias, provinciasPaises, paraisos, siglas, tiposVia, paisesIntra, registros, erroresSii;
};
CopiaCatalogos copia()
{
    return {CatPaises, CatProvincias, CatProvinciasPaises, CatParaisos, CatSiglas, CatTiposVia, CatPaisesIntra,
            CatRegistros, CatErroresSii};
}
std::string cuantas(const Catalogo& c) { return c ? std::to_string(c->size()) : "not loaded"; }

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart(os::StatePart{
        "LeeXmlAeat::catalogos", [] { return std::any(copia()); },
        [](const std::any& a) {
            const auto& c = std::any_cast<const CopiaCatalogos&>(a);
            CatPaises = c.paises;
            CatProvincias = c.provincias;
            CatProvinciasPaises = c.provinciasPaises;
            CatParaisos = c.paraisos;
            CatSiglas = c.siglas;
            CatTiposVia = c.tiposVia;
            CatPaisesIntra = c.paisesIntra;
            CatRegistros = c.registros;
            CatErroresSii = c.erroresSii;
        },
        [](const std::any& a) {
            const auto& c = std::any_cast<const CopiaCatalogos&>(a);
            return os::StatePicture{{"CatPaises", cuantas(c.paises)},
                                    {"CatProvincias", cuantas(c.provincias)},
                                    {"CatProvinciasPaises", cuantas(c.provinciasPaises)},
                                    {"CatParaisos", cuantas(c.paraisos)},
                                    {"CatSiglas", cuantas(c.siglas)},
                                    {"CatTiposVia", cuantas(c.tiposVia)},
                                    {"CatPaisesIntra", cuantas(c.paisesIntra)},
                                    {"CatRegistros", cuantas(c.registros)},
                                    {"CatErroresSii", cuantas(c.erroresSii)}};
        }});
    return true;
}();
} // namespace

void OlvidaCatalogos()
{
    for (Catalogo* c : {&CatPaises, &CatProvincias, &CatProvinciasPaises, &CatParaisos, &CatSiglas, &CatTiposVia,
                        &CatPaisesIntra, &CatRegistros, &CatErroresSii})
        c->reset();
}

void CargaCatalogos(const std::string& carpeta)
{
    const fs::path paises = fichero(carpeta, kFicheroPaises);
    if (existe(paises))
        cargaPaises(paises);
    else
        avisa(faltaFichero("Paises347.Xml"));

    const fs::path intra = fichero(carpeta, kFicheroPaisesIntra);
    if (existe(intra))
        CatPaisesIntra = DocumentoCatalogo(intra).lista("//codigopais");
    else
        avisa(faltaFichero("Paisesintra.Xml"));

    const fs::path registros = fichero(carpeta, kFicheroRegistros);
    if (existe(registros))
        CatRegistros = DocumentoCatalogo(registros).lista("//Registro");
    else
        avisa(faltaFichero("Registro.Xml"));

    const fs::path errores = fichero(carpeta, kFicheroErroresSii);
    if (existe(errores)) CatErroresSii = DocumentoCatalogo(errores).lista("//Registro");
}

bool ExistePais(const std::string& codigo, std::string& descripcion, bool mostrarMensaje)
{
    return comprueba(CatPaises, codigo, descripcion, mostrarMensaje, "El Pais: " + codigo + " No existe");
}

bool ExistePaisIntracomunitario(const std::string& codigo, std::string& descripcion, bool mostrarMensaje)
{
    return comprueba(CatPaisesIntra, codigo, descripcion, mostrarMensaje,
                     "El Pais intracomunitario: " + codigo + " No existe");
}

bool ExisteSigla(const std::string& codigo, std::string& descripcion)
{
    return comprueba(CatSiglas, codigo, descripcion, true, "La Sigla: " + codigo + " No existe");
}

bool ExisteTipoVia(const std::string& codigo, std::string& descripcion)
{
    return comprueba(CatTiposVia, codigo, descripcion, true, "El Tipo de Via: " + codigo + " No existe");
}

bool ExisteRegistroMercantil(const std::string& codigo, std::string& descripcion, bool mostrarMensaje)
{
    return comprueba(CatRegistros, codigo, descripcion, mostrarMensaje,
                     "El Registro Mercantil: " + codigo + " No existe");
}

bool ExisteProvincia(const std::string& codigo, std::string& descripcion, bool mostrarMensaje)
{
    return comprueba(CatProvincias, codigo, descripcion, mostrarMensaje,
                     "El código " + codigo + " no es de ninguna provincia");
}

bool ExisteProvinciaPais(const std::string& codigo, std::string& descripcion, bool mostrarMensaje)
{
    return comprueba(CatProvinciasPaises, codigo, descripcion, mostrarMensaje,
                     "El código " + codigo + " no es de ninguna provincia ni país");
}

std::string DescripcionErrorSii(const std::string& codigo)
{
    if (!CatErroresSii) {
        avisa("NO existe el fichero de Errores de SII\r\nConsulte con su proveedor " + TelColaborador);
        return {};
    }
    std::string descripcion;
    busca(CatErroresSii, codigo, descripcion);
    return descripcion;
}

int InstalaCatalogos(const std::string& origen, const std::string& carpetaDatos)
{
    const fs::path desde = FicIni::RutaSistema(origen);
    const fs::path hacia = FicIni::RutaSistema(carpetaDatos);
    int copiados = 0;
    for (const char* nombre : {kFicheroPaises, kFicheroPaisesIntra, kFicheroRegistros, kFicheroErroresSii}) {
        if (!existe(desde / nombre)) continue;
        fs::create_directories(hacia);
        fs::copy_file(desde / nombre, hacia / nombre, fs::copy_options::overwrite_existing);
        ++copiados;
    }
    return copiados;
}

} // namespace kovra::LeeXmlAeat
