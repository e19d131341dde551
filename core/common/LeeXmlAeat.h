#pragma once
// LeeXmlAeat: the tax agency's reference catalogues (countries, provinces,
// street abbreviations and types, EU member states, mercantile registries,
// SII error codes), read once at start-up from the XML files of the data
// folder and then asked from memory.
//
// Files and lists: "paises347.xml" (//Paises, //Provincias1, //Siglas,
// //TipoVia), "paisesintra.xml" (//codigopais), "registro.xml" (//Registro),
// "errorsii.xml" (//Registro). Of each list the first element that the XPath
// selects is the list element, and each of its child elements is one entry:
// attribute "Clave" the code (kept as written), its text the description.
//
// Each file loads on its own: a missing "paises347.xml", "paisesintra.xml"
// or "registro.xml" is reported once ("No existe el Fichero ...") and leaves
// only its own lists unfilled; a missing "errorsii.xml" is silent here and
// reported by each DescripcionErrorSii. A file that is present but is not a
// well-formed catalogue (no list element, an entry without "Clave") raises
// ErrorCatalogo to the caller. Files may be UTF-8 or declare ISO-8859-1.
// The parser reads no DTD, resolves no entity outside the document and
// opens no network address.
//
// A list that was never filled is std::nullopt, which is not the same as an
// empty list; the checks answer False for it as for an absent code.
// Messages go through os::interaction() (information style, the program's
// title).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra {

class ErrorCatalogo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace LeeXmlAeat {

struct EntradaCatalogo {
    std::string Clave;
    std::string Descripcion;
};
using Catalogo = std::optional<std::vector<EntradaCatalogo>>;

inline Catalogo CatPaises;
inline Catalogo CatProvincias;
// The provinces followed by the countries other than "ES" and those whose
// code begins with "X".
inline Catalogo CatProvinciasPaises;
// The countries of CatProvinciasPaises that are tax havens.
inline Catalogo CatParaisos;
inline Catalogo CatSiglas;
inline Catalogo CatTiposVia;
inline Catalogo CatPaisesIntra;
inline Catalogo CatRegistros;
inline Catalogo CatErroresSii;

inline constexpr const char* kFicheroPaises = "paises347.xml";
inline constexpr const char* kFicheroPaisesIntra = "paisesintra.xml";
inline constexpr const char* kFicheroRegistros = "registro.xml";
inline constexpr const char* kFicheroErroresSii = "errorsii.xml";

// Fills the lists from the files of `carpeta` (a Windows-form folder of the
// installation or a path of this system, without a trailing separator).
// A second call replaces what the first one loaded.
void CargaCatalogos(const std::string& carpeta);
// Empties every list back to "never filled".
void OlvidaCatalogos();

bool ExistePais(const std::string& codigo, std::string& descripcion, bool mostrarMensaje);
bool ExistePaisIntracomunitario(const std::string& codigo, std::string& descripcion, bool mostrarMensaje);
// These two always tell the user when the code is absent.
bool ExisteSigla(const std::string& codigo, std::string& descripcion);
bool ExisteTipoVia(const std::string& codigo, std::string& descripcion);
bool ExisteRegistroMercantil(const std::string& codigo, std::string& descripcion, bool mostrarMensaje);
bool ExisteProvincia(const std::string& codigo, std::string& descripcion, bool mostrarMensaje);
// The 2019 edition's check against provinces and countries together.
bool ExisteProvinciaPais(const std::string& codigo, std::string& descripcion, bool mostrarMensaje);

// The description of an SII error code, empty when it is not listed; when
// the error file was never loaded it says so and answers empty.
std::string DescripcionErrorSii(const std::string& codigo);

// A country code is a tax haven when the first two characters of its upper
// case form are one of the fixed two-letter codes.
bool EsParaisoFiscal(const std::string& codigo);

// Copies the catalogue files shipped with the program (the folder `origen`)
// into the data folder `carpetaDatos`, replacing older copies; the number of
// files copied. The installation command calls it.
int InstalaCatalogos(const std::string& origen, const std::string& carpetaDatos);

} // namespace LeeXmlAeat
} // namespace kovra
