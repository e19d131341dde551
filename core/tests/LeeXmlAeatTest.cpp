// The tax agency's catalogues: loading from a folder of files, the checks,
// the missing and malformed files, and the catalogues shipped with the program.
#include "core/common/LeeXmlAeat.h"

#include "core/data/Globales.h"
#include "testing/BaseDePruebas.h"
#include "platform/os/Text.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kovra;
using namespace kovra::LeeXmlAeat;
namespace fs = std::filesystem;

namespace {

const char* kPaises = R"(<?xml version="1.0" encoding="UTF-8"?>
<Catalogos>
  <Paises>
    <Pais Clave="DE">ALEMANIA</Pais>
    <Pais Clave="ES">ESPAÑA</Pais>
    <!-- the program reads elements only -->
    <Pais Clave="GI">GIBRALTAR</Pais>
    <Pais Clave="GIB">GIBRALTAR (ANTIGUO)</Pais>
    <Pais Clave="fr">francia en minúsculas</Pais>
    <Pais Clave="XU">INSTITUCIONES DE LA UNIÓN EUROPEA</Pais>
    <Pais Clave="MA">MARRUECOS</Pais>
    <Pais Clave="MC">MÓNACO</Pais>
    <Pais Clave="DE">ALEMANIA REPETIDA</Pais>
  </Paises>
  <Provincias1>
    <Provincia Clave="28">MADRID</Provincia>
    <Provincia Clave="46">VALENCIA/VALÈNCIA</Provincia>
  </Provincias1>
  <Siglas><Sigla Clave="CL">CALLE</Sigla><Sigla Clave="AV">AVENIDA</Sigla></Siglas>
  <TipoVia><Tipo Clave="PZ">PLAZA</Tipo></TipoVia>
</Catalogos>
)";
const char* kIntra = R"(<?xml version="1.0"?><c><codigopais><p Clave="DE">ALEMANIA</p><p Clave="FR">FRANCIA</p></codigopais></c>)";
const char* kRegistros = R"(<?xml version="1.0"?><c><Registro><r Clave="28">MADRID</r></Registro></c>)";
const char* kErrores = R"(<?xml version="1.0"?><c><Registro><e Clave="1100">Valor incorrecto</e></Registro></c>)";

std::vector<std::string> claves(const Catalogo& c)
{
    std::vector<std::string> out;
    if (c)
        for (const auto& e : *c) out.push_back(e.Clave);
    return out;
}

class Catalogos : public ::testing::Test {
protected:
    void SetUp() override { OlvidaCatalogos(); }
    void TearDown() override { OlvidaCatalogos(); }

    // The four files of a complete folder, except those named in `faltan`.
    void escribe(std::initializer_list<const char*> faltan = {})
    {
        const std::pair<const char*, const char*> ficheros[] = {{kFicheroPaises, kPaises},
                                                                 {kFicheroPaisesIntra, kIntra},
                                                                 {kFicheroRegistros, kRegistros},
                                                                 {kFicheroErroresSii, kErrores}};
        for (const auto& [nombre, texto] : ficheros) {
            const std::string fichero = nombre;
            if (std::find_if(faltan.begin(), faltan.end(), [&](const char* f) { return f == fichero; }) !=
                faltan.end())
                continue;
            kovra::testing::writeFile(dir / nombre, texto);
        }
    }
    void carga() { CargaCatalogos(dir.path().string()); }

    kovra::testing::TempDir dir;
    pruebas::UsuarioGrabado usuario;
};

} // namespace

TEST_F(Catalogos, LoadsEveryListOfACompleteFolder)
{
    escribe();
    carga();
    EXPECT_TRUE(usuario.mensajes.empty());
    EXPECT_EQ(claves(CatPaises), (std::vector<std::string>{"DE", "ES", "GI", "GIB", "fr", "XU", "MA", "MC", "DE"}));
    EXPECT_EQ(claves(CatProvincias), (std::vector<std::string>{"28", "46"}));
    // Provinces first, then the countries without ES and the X codes.
    EXPECT_EQ(claves(CatProvinciasPaises),
              (std::vector<std::string>{"28", "46", "DE", "GI", "GIB", "fr", "MA", "MC", "DE"}));
    // GI and GIB are havens by their first two letters.
    EXPECT_EQ(claves(CatParaisos), (std::vector<std::string>{"GI", "GIB", "MC"}));
    EXPECT_EQ(claves(CatSiglas), (std::vector<std::string>{"CL", "AV"}));
    EXPECT_EQ(claves(CatTiposVia), (std::vector<std::string>{"PZ"}));
    EXPECT_EQ(claves(CatPaisesIntra), (std::vector<std::string>{"DE", "FR"}));
    EXPECT_EQ(claves(CatRegistros), (std::vector<std::string>{"28"}));
    EXPECT_EQ(CatProvincias->at(1).Descripcion, "VALENCIA/VALÈNCIA");
}

TEST_F(Catalogos, ChecksFindCodesGivenInAnyCaseAndTellWhenAsked)
{
    escribe();
    carga();
    struct Caso {
        const char* nombre;
        bool (*comprueba)(const std::string&, std::string&, bool);
        const char* codigo;
        bool mostrar;
        bool existe;
        const char* descripcion;
        const char* mensaje; // "" when nothing is shown
    };
    const Caso casos[] = {
        {"pais en minusculas", ExistePais, "es", false, true, "ESPAÑA", ""},
        {"primera aparicion", ExistePais, "DE", false, true, "ALEMANIA", ""},
        {"clave guardada en minusculas", ExistePais, "fr", true, false, "", "El Pais: fr No existe"},
        {"pais ausente callado", ExistePais, "ZZ", false, false, "", ""},
        {"pais ausente", ExistePais, "ZZ", true, false, "", "El Pais: ZZ No existe"},
        {"intracomunitario", ExistePaisIntracomunitario, "fr", true, true, "FRANCIA", ""},
        {"intracomunitario ausente", ExistePaisIntracomunitario, "ES", true, false, "",
         "El Pais intracomunitario: ES No existe"},
        {"registro", ExisteRegistroMercantil, "28", true, true, "MADRID", ""},
        {"registro ausente", ExisteRegistroMercantil, "99", true, false, "", "El Registro Mercantil: 99 No existe"},
        {"provincia", ExisteProvincia, "46", true, true, "VALENCIA/VALÈNCIA", ""},
        {"provincia ausente", ExisteProvincia, "53", true, false, "", "El código 53 no es de ninguna provincia"},
        {"provincia o pais", ExisteProvinciaPais, "ma", true, true, "MARRUECOS", ""},
        {"provincia o pais sin ES", ExisteProvinciaPais, "ES", true, false, "",
         "El código ES no es de ninguna provincia ni país"},
    };
    for (const Caso& c : casos) {
        usuario.olvida();
        std::string descripcion = "previa";
        EXPECT_EQ(c.comprueba(c.codigo, descripcion, c.mostrar), c.existe) << c.nombre;
        EXPECT_EQ(descripcion, c.descripcion) << c.nombre;
        if (*c.mensaje)
            EXPECT_EQ(usuario.mensajes, std::vector<std::string>{c.mensaje}) << c.nombre;
        else
            EXPECT_TRUE(usuario.mensajes.empty()) << c.nombre;
    }

    // Abbreviations and street types always tell.
    usuario.olvida();
    usuario.estilos.clear();
    std::string d;
    EXPECT_TRUE(ExisteSigla("av", d));
    EXPECT_EQ(d, "AVENIDA");
    EXPECT_FALSE(ExisteSigla("ZZ", d));
    EXPECT_FALSE(ExisteTipoVia("CL", d));
    EXPECT_EQ(usuario.mensajes,
              (std::vector<std::string>{"La Sigla: ZZ No existe", "El Tipo de Via: CL No existe"}));
    EXPECT_EQ(usuario.estilos, (std::vector<int>{64, 64}));
}

TEST_F(Catalogos, EachMissingFileEmptiesOnlyItsOwnLists)
{
    struct Caso {
        const char* falta;
        const char* mensaje;
    };
    const Caso casos[] = {
        {kFicheroPaises, "No existe el Fichero Paises347.Xml\r\n\r\nConsulte con su proveedor"},
        {kFicheroPaisesIntra, "No existe el Fichero Paisesintra.Xml\r\n\r\nConsulte con su proveedor"},
        {kFicheroRegistros, "No existe el Fichero Registro.Xml\r\n\r\nConsulte con su proveedor"},
    };
    for (const Caso& c : casos) {
        OlvidaCatalogos();
        usuario.olvida();
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        escribe({c.falta});
        carga();
        EXPECT_EQ(usuario.mensajes, std::vector<std::string>{c.mensaje}) << c.falta;
        const bool sinPaises = std::string(c.falta) == kFicheroPaises;
        EXPECT_EQ(CatPaises.has_value(), !sinPaises) << c.falta;
        EXPECT_EQ(CatSiglas.has_value(), !sinPaises) << c.falta;
        EXPECT_EQ(CatPaisesIntra.has_value(), std::string(c.falta) != kFicheroPaisesIntra) << c.falta;
        EXPECT_EQ(CatRegistros.has_value(), std::string(c.falta) != kFicheroRegistros) << c.falta;
        EXPECT_TRUE(CatErroresSii.has_value()) << c.falta;
    }
}

TEST_F(Catalogos, SiiErrorsFileMissingIsToldAtEachQuestion)
{
    TelColaborador = "900 000 000";
    escribe({kFicheroErroresSii});
    carga();
    EXPECT_TRUE(usuario.mensajes.empty()) << "a missing SII error file is silent at loading";
    EXPECT_EQ(DescripcionErrorSii("1100"), "");
    EXPECT_EQ(DescripcionErrorSii("1100"), "");
    EXPECT_EQ(usuario.mensajes.size(), 2u);
    EXPECT_EQ(usuario.mensajes.front(), "NO existe el fichero de Errores de SII\r\nConsulte con su proveedor 900 000 000");

    usuario.olvida();
    escribe();
    carga();
    EXPECT_EQ(DescripcionErrorSii("1100"), "Valor incorrecto");
    EXPECT_EQ(DescripcionErrorSii("9999"), "");
    EXPECT_TRUE(usuario.mensajes.empty());
    TelColaborador.clear();
}

TEST_F(Catalogos, MalformedFilesRaise)
{
    struct Caso {
        const char* nombre;
        const char* texto;
    };
    const Caso casos[] = {
        {"not XML", "<Paises><Pais Clave='ES'>ESPAÑA</Pais>"},
        {"no list element", "<?xml version='1.0'?><c><Otra/></c>"},
        {"entry without Clave", "<c><codigopais><p>ALEMANIA</p></codigopais></c>"},
    };
    for (const Caso& c : casos) {
        escribe();
        kovra::testing::writeFile(dir / kFicheroPaisesIntra, c.texto);
        EXPECT_THROW(carga(), ErrorCatalogo) << c.nombre;
    }
}

TEST_F(Catalogos, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // Deep enough to overflow any thread's stack when walked recursively.
    constexpr int kNiveles = 500000;
    std::string texto = "<c><codigopais><p Clave=\"DE\">";
    for (int i = 0; i < kNiveles; ++i) texto += "<x>";
    for (int i = 0; i < kNiveles; ++i) texto += "</x>";
    texto += "</p></codigopais></c>";
    escribe();
    kovra::testing::writeFile(dir / kFicheroPaisesIntra, texto);
    try {
        carga();
        ADD_FAILURE() << "a document nested " << kNiveles << " levels was read";
    } catch (const ErrorCatalogo& e) {
        EXPECT_NE(std::string(e.what()).find("niveles"), std::string::npos) << e.what();
    }

    // Nesting a catalogue may have still loads.
    std::string normal = "<c><codigopais><p Clave=\"DE\">";
    for (int i = 0; i < 20; ++i) normal += "<x>";
    normal += "ALEMANIA";
    for (int i = 0; i < 20; ++i) normal += "</x>";
    normal += "</p></codigopais></c>";
    kovra::testing::writeFile(dir / kFicheroPaisesIntra, normal);
    EXPECT_NO_THROW(carga());
}

TEST_F(Catalogos, FilesInLatin1AreRead)
{
    escribe();
    const std::string latin1 = os::encode(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c><codigopais><p Clave=\"ES\">ESPAÑA</p></codigopais></c>",
        os::Encoding::Latin1);
    kovra::testing::writeFile(dir / kFicheroPaisesIntra, latin1);
    carga();
    std::string d;
    EXPECT_TRUE(ExistePaisIntracomunitario("ES", d, false));
    EXPECT_EQ(d, "ESPAÑA");
}

TEST_F(Catalogos, ASecondLoadReplacesTheFirst)
{
    escribe();
    carga();
    kovra::testing::writeFile(dir / kFicheroRegistros, R"(<c><Registro><r Clave="08">BARCELONA</r></Registro></c>)");
    carga();
    EXPECT_EQ(claves(CatRegistros), std::vector<std::string>{"08"});
}

TEST(CatalogosParaisos, TwoLetterRule)
{
    for (const char* s : {"GI", "gib", "SG", "VI", "MC"}) EXPECT_TRUE(EsParaisoFiscal(s)) << s;
    for (const char* s : {"ES", "G", "", "FR", ",B", "H,"}) EXPECT_FALSE(EsParaisoFiscal(s)) << s;
}

TEST(CatalogosEntregados, ShippedFilesLoadWithRealData)
{
    OlvidaCatalogos();
    pruebas::UsuarioGrabado usuario;
    CargaCatalogos(KOVRA_CATALOGOS);
    ASSERT_TRUE(CatPaises && CatProvincias && CatPaisesIntra && CatRegistros && CatSiglas && CatTiposVia);
    EXPECT_TRUE(usuario.mensajes.empty()) << "only the SII error file is not shipped, and that is silent";
    EXPECT_FALSE(CatErroresSii.has_value());
    EXPECT_EQ(CatProvincias->size(), 52u);
    std::string d;
    for (const auto& [codigo, nombre] : std::vector<std::pair<const char*, const char*>>{
             {"01", "ARABA/ÁLAVA"}, {"28", "MADRID"}, {"35", "LAS PALMAS"}, {"52", "MELILLA"}}) {
        EXPECT_TRUE(ExisteProvincia(codigo, d, false)) << codigo;
        EXPECT_EQ(d, nombre);
    }
    EXPECT_TRUE(ExistePais("es", d, false));
    EXPECT_EQ(d, "ESPAÑA");
    EXPECT_GE(CatPaises->size(), 249u);
    EXPECT_TRUE(ExistePaisIntracomunitario("PT", d, false));
    EXPECT_FALSE(ExistePaisIntracomunitario("GB", d, false)) << "the United Kingdom left the Union in 2021";
    EXPECT_TRUE(ExistePaisIntracomunitario("XI", d, false));
    EXPECT_TRUE(ExisteSigla("CL", d));
    EXPECT_EQ(d, "CALLE");
    EXPECT_TRUE(ExisteRegistroMercantil("08", d, false));
    // Every one of the 37 two-letter tax-haven codes is an ISO country of the file.
    EXPECT_EQ(CatParaisos->size(), 37u);
    OlvidaCatalogos();
}
