#include "core/common/ComunKovUfeFacturae.h"

#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "platform/os/Paths.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ComunKovUfe {
namespace {

namespace fs = std::filesystem;

// No outside resource is ever fetched for an invoice: every external entity,
// DTD or document the file names is refused.
xmlParserInputPtr RechazaEntidadExterna(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void SinMensajes(void*, const char*, ...) {}

const int kOpcionesLectura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Installs the refusing loader and silences the library's messages for the
// duration of one transformation.
class EntornoSeguro {
public:
    EntornoSeguro() : cargador_(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(RechazaEntidadExterna);
        xmlSetGenericErrorFunc(nullptr, SinMensajes);
        xsltSetGenericErrorFunc(nullptr, SinMensajes);
    }
    ~EntornoSeguro()
    {
        xmlSetExternalEntityLoader(cargador_);
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    EntornoSeguro(const EntornoSeguro&) = delete;
    EntornoSeguro& operator=(const EntornoSeguro&) = delete;

private:
    xmlExternalEntityLoader cargador_;
};

struct LiberaDoc {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct LiberaHoja {
    void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct LiberaSeguridad {
    void operator()(xsltSecurityPrefsPtr p) const { xsltFreeSecurityPrefs(p); }
};
struct LiberaContexto {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};

using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// The file is read here and handed to the parser as text: the parser's own
// file loading goes through the entity loader, which refuses everything.
Doc Lee(const fs::path& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    return Doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), fichero.c_str(), nullptr,
                             kOpcionesLectura));
}

fs::path CarpetaPrivada(fs::path carpeta)
{
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec) throw std::runtime_error("No se puede crear la carpeta " + carpeta.string() + ": " + ec.message());
    fs::permissions(carpeta, fs::perms::owner_all, fs::perm_options::replace, ec);
    return carpeta;
}

} // namespace

fs::path RutaFacturaE(const std::string& fichero, bool enCarpetaDocumentos)
{
    if (!enCarpetaDocumentos) return kovra::os::resolvePath(fichero);
    return kovra::os::resolvePath(kovra::CarpetaGesDoc + "\\ZrDoc\\Facturas\\DaVav" +
                                  std::to_string(kovra::CodEmpresa) + "\\" + fichero);
}

fs::path RutaPlantillaFacturaE()
{
    return kovra::os::resolvePath(kovra::CarpetaDatos + "\\efactura\\plantillaFacturaE\\factura.xsl");
}

fs::path FicheroVistaFacturaE()
{
    fs::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        base = cache;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".cache";
    else
        base = fs::temp_directory_path() / ("kovra-" + std::to_string(::getuid()));
    CarpetaPrivada(base);
    return CarpetaPrivada(base / "kovra" / "efactura") / "ver.html";
}

std::string TransformaFacturaE(const fs::path& factura, const fs::path& plantilla)
{
    EntornoSeguro entorno;
    Doc documento = Lee(factura);
    Doc hojaDoc = Lee(plantilla);
    if (!documento || !hojaDoc) return {};
    std::unique_ptr<xsltStylesheet, LiberaHoja> hoja(xsltParseStylesheetDoc(hojaDoc.get()));
    if (!hoja) return {};
    hojaDoc.release(); // owned by the stylesheet now

    std::unique_ptr<xsltSecurityPrefs, LiberaSeguridad> seguridad(xsltNewSecurityPrefs());
    for (auto opcion : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                        XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(seguridad.get(), opcion, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, LiberaContexto> contexto(
        xsltNewTransformContext(hoja.get(), documento.get()));
    if (!contexto) return {};
    xsltSetCtxtSecurityPrefs(seguridad.get(), contexto.get());
    xsltSetCtxtParseOptions(contexto.get(), kOpcionesLectura);

    Doc resultado(xsltApplyStylesheetUser(hoja.get(), documento.get(), nullptr, nullptr, nullptr, contexto.get()));
    if (!resultado) return {};
    xmlChar* texto = nullptr;
    int longitud = 0;
    if (xsltSaveResultToString(&texto, &longitud, resultado.get(), hoja.get()) != 0 || !texto) return {};
    std::string pagina(reinterpret_cast<const char*>(texto), static_cast<std::size_t>(longitud));
    xmlFree(texto);
    return pagina;
}

void VerFacturaE(const std::string& fichero, bool enCarpetaDocumentos)
{
    const std::string pagina = TransformaFacturaE(RutaFacturaE(fichero, enCarpetaDocumentos), RutaPlantillaFacturaE());
    const fs::path vista = FicheroVistaFacturaE();
    const int fd = ::open(vista.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("No se puede crear el fichero " + vista.string());
    std::size_t escrito = 0;
    while (escrito < pagina.size()) {
        const ssize_t n = ::write(fd, pagina.data() + escrito, pagina.size() - escrito);
        if (n < 0) {
            ::close(fd);
            throw std::runtime_error("No se puede escribir el fichero " + vista.string());
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) throw std::runtime_error("No se puede escribir el fichero " + vista.string());
    kovra::Mutilidades::AbrirFichero(vista.string(), 1);
}

} // namespace ComunKovUfe
