// Mail merge into an OpenDocument text: a template written here as an office
// suite writes one (database fields and «markers»), merged with rows given
// directly and with the rows of a table on a real database; the result is
// read back by unzipping it.
#include "reports/output/CombinacionOdt.h"
#include "reports/output/ExportTxt.h"
#include "testing/DbFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

using namespace kovra;
namespace fs = std::filesystem;

namespace {

const char* const kContenido =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
    R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3">)"
    R"(<office:body><office:text><text:sequence-decls><text:sequence-decl text:display-outline-level="0" text:name="Illustration"/></text:sequence-decls>)"
    R"(<text:p>Estimado/a <text:span><text:database-display text:table-name="Clientes" text:table-type="table" )"
    R"(text:column-name="NOMBRE" text:database-name="Fusion">&lt;NOMBRE&gt;</text:database-display></text:span>:</text:p>)"
    R"(<text:p>Le escribimos a «Ciudad». «Otro» queda igual.</text:p></office:text></office:body></office:document-content>)";

struct Miembro {
    std::string nombre, datos;
    bool guardado; // stored without compression
};

std::vector<Miembro> miembros(const fs::path& f)
{
    std::vector<Miembro> r;
    int e = 0;
    zip_t* z = zip_open(f.string().c_str(), ZIP_RDONLY, &e);
    if (!z) return r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        Miembro m{st.name, "", st.comp_method == ZIP_CM_STORE};
        zip_file_t* zf = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(zf, buf, sizeof buf)) > 0) m.datos.append(buf, static_cast<std::size_t>(n));
        zip_fclose(zf);
        r.push_back(m);
    }
    zip_close(z);
    return r;
}

// A template as an office suite saves it (the members in another order).
void plantilla(const fs::path& f, const std::string& tipo = "application/vnd.oasis.opendocument.text-template")
{
    int e = 0;
    zip_t* z = zip_open(f.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    auto pon = [&](const char* nombre, const std::string& datos) {
        zip_file_add(z, nombre, zip_source_buffer(z, strdup(datos.c_str()), datos.size(), 1), ZIP_FL_OVERWRITE);
    };
    pon("content.xml", kContenido);
    pon("META-INF/manifest.xml", R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
                                 R"(<manifest:file-entry manifest:full-path="/" manifest:media-type=")" + tipo + R"("/>)"
                                 R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
                                 R"(</manifest:manifest>)");
    pon("mimetype", tipo);
    pon("styles.xml", R"(<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"/>)");
    zip_close(z);
}

std::string textoDe(const pugi::xml_node& n)
{
    std::string r;
    for (pugi::xml_node h = n.first_child(); h; h = h.next_sibling())
        r += h.type() == pugi::node_pcdata ? std::string(h.value()) : textoDe(h);
    return r;
}

struct Leido {
    std::vector<std::string> parrafos;
    int saltos = 0, declaraciones = 0, campos = 0;
};

Leido lee(const fs::path& odt)
{
    Leido l;
    const auto m = miembros(odt);
    for (const auto& x : m) {
        if (x.nombre != "content.xml") continue;
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(x.datos.c_str())) << "content.xml is not well formed";
        const auto texto = d.child("office:document-content").child("office:body").child("office:text");
        for (pugi::xml_node h = texto.first_child(); h; h = h.next_sibling()) {
            if (std::string(h.name()) == "text:sequence-decls") ++l.declaraciones;
            if (std::string(h.attribute("text:style-name").value()) == "KovraSaltoPagina") {
                ++l.saltos;
                continue;
            }
            if (std::string(h.name()) == "text:p") l.parrafos.push_back(textoDe(h));
        }
        l.campos = static_cast<int>(d.select_nodes("//text:database-display").size());
        const auto estilo = d.select_node("//style:style[@style:name='KovraSaltoPagina']/style:paragraph-properties");
        if (l.saltos) {
            EXPECT_EQ(std::string(estilo.node().attribute("fo:break-before").value()), "page");
        }
    }
    return l;
}

TEST(CombinacionOdt, EachRowIsALetterOnItsOwnPage)
{
    kovra::testing::TempDir dir;
    plantilla(dir / "carta.ott");
    EXPECT_EQ(CombinacionOdt::CamposPlantilla(dir / "carta.ott"), (std::vector<std::string>{"NOMBRE", "Ciudad", "Otro"}));
    const fs::path salida = dir / "fusion.odt";
    kovra::testing::writeFile(salida, "un resultado anterior");
    CombinacionOdt::Combina(dir / "carta.ott", {"Nombre", "CIUDAD", "Codigo"},
                            {{"Pérez & <Hijos>, S.L.", "Lugo", "1"}, {"ANA GARCIA", "Madrid"}, {"Ñandú", "O'Rosal", "3"}},
                            salida);
    const Leido l = lee(salida);
    EXPECT_EQ(l.parrafos, (std::vector<std::string>{
                              "Estimado/a Pérez & <Hijos>, S.L.:", "Le escribimos a Lugo. «Otro» queda igual.",
                              "Estimado/a ANA GARCIA:", "Le escribimos a Madrid. «Otro» queda igual.",
                              "Estimado/a Ñandú:", "Le escribimos a O'Rosal. «Otro» queda igual."}));
    EXPECT_EQ(l.saltos, 2);
    EXPECT_EQ(l.declaraciones, 1);
    EXPECT_EQ(l.campos, 0);
    // An office suite finds the package's type first and stored; a template
    // gives a text document.
    const auto m = miembros(salida);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].nombre, "mimetype");
    EXPECT_TRUE(m[0].guardado);
    EXPECT_EQ(m[0].datos, "application/vnd.oasis.opendocument.text");
    for (const auto& x : m)
        if (x.nombre == "META-INF/manifest.xml") {
            EXPECT_EQ(x.datos.find("text-template"), std::string::npos);
        }
    EXPECT_EQ(m.size(), 4u);
    // No rows: the body is empty, the document still opens.
    CombinacionOdt::Combina(dir / "carta.ott", {"NOMBRE"}, {}, dir / "vacio.odt");
    EXPECT_TRUE(lee(dir / "vacio.odt").parrafos.empty());
}

TEST(CombinacionOdt, WhatIsNoTextTemplateIsRefusedByName)
{
    kovra::testing::TempDir dir;
    kovra::testing::writeFile(dir / "carta.odt", "no es un zip");
    plantilla(dir / "hoja.ods", "application/vnd.oasis.opendocument.spreadsheet");
    for (const char* f : {"carta.odt", "hoja.ods", "falta.odt"}) {
        try {
            CombinacionOdt::Combina(dir / f, {"A"}, {{"1"}}, dir / "salida.odt");
            ADD_FAILURE() << f;
        } catch (const CombinacionOdt::ErrorCombinacion& e) {
            EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(dir / "salida.odt"));
    plantilla(dir / "carta.ott");
    EXPECT_THROW(CombinacionOdt::Combina(dir / "carta.ott", {"A"}, {{"1"}}, dir / "no-existe" / "salida.odt"),
                 CombinacionOdt::ErrorCombinacion);
}

TEST(ExportTxt, NifLettersAndApostrophes)
{
    for (const char* s : {"X", "Y", "Z", "K", "L", "M", ",", "X,Y"}) EXPECT_TRUE(ExportTxt::EsLetraNifEspecial(s)) << s;
    for (const char* s : {"x", "m", "A", "", " ", "N"}) EXPECT_FALSE(ExportTxt::EsLetraNifEspecial(s)) << s;
    EXPECT_EQ(ExportTxt::QuitaApostrofes("O'Rosal 'A'"), "O´Rosal ´A´");
    EXPECT_EQ(ExportTxt::CambiaApostrofes("O'Rosal"), "O Rosal");
}

class Fusion : public db::test::DbTest {};

TEST_P(Fusion, TheRowsOfAWorkTableBecomeLetters)
{
    const std::string cs = created("Empresa");
    db::execute(cs, "CREATE TABLE Fusion1 (Codigo INT, Nombre NVARCHAR(50), Ciudad NVARCHAR(50))");
    db::execute(cs, "INSERT INTO Fusion1 (Codigo, Nombre, Ciudad) VALUES (2, 'ZOILO', NULL), (1, 'ANA', 'Vigo')");
    kovra::testing::TempDir dir;
    plantilla(dir / "carta.odt", "application/vnd.oasis.opendocument.text");
    const fs::path salida = ExportTxt::CombinaDocumento(dir / "carta.odt", "Fusion1", cs, "", "", "Codigo");
    EXPECT_EQ(salida, dir / "fusion.odt");
    EXPECT_EQ(lee(salida).parrafos,
              (std::vector<std::string>{"Estimado/a ANA:", "Le escribimos a Vigo. «Otro» queda igual.", "Estimado/a ZOILO:",
                                        "Le escribimos a . «Otro» queda igual."}));
    fs::create_directories(dir / "sub");
    EXPECT_EQ(ExportTxt::CombinaDocumento(dir / "carta.odt", "Fusion1", cs, "Cartas", dir / "sub").filename(),
              "Cartas.odt");
    EXPECT_THROW(ExportTxt::LeeTablaCombinacion("Fusion1; DROP TABLE Fusion1", cs), std::invalid_argument);
    EXPECT_THROW(ExportTxt::LeeTablaCombinacion("Fusion1", cs, "Codigo DESC"), std::invalid_argument);
    EXPECT_EQ(ExportTxt::LeeTablaCombinacion("Fusion1", cs).filas.size(), 2u);
}

KOVRA_MOTORES(Fusion);

} // namespace
