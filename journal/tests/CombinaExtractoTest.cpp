// The statement-line merge: the row of the marked lines, the checks, the
// settings and a letter written from a template and read back.
#include "journal/CombinaExtracto.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "platform/os/Paths.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"
#include "testing/ZipRead.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <clocale>
#include <cstring>

namespace kovra::pruebas {
namespace {

using db::Date;
namespace fs = std::filesystem;

struct PreguntasGuionadas : journal::PreguntasCombinacion {
    std::string plantilla, carpeta;
    int plantillas = 0, carpetas = 0;
    std::string EligePlantilla() override { ++plantillas; return plantilla; }
    std::string EligeCarpeta(const std::string&) override { ++carpetas; return carpeta; }
};

// A template with markers, as an office suite saves one.
void plantilla(const fs::path& f)
{
    const std::string contenido =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">)"
        R"(<office:body><office:text><text:p>«Nombre» «Dir»</text:p>)"
        R"(<text:p>«Fec1» «Imp1» «Fac1»</text:p><text:p>Total «Total»</text:p></office:text></office:body>)"
        R"(</office:document-content>)";
    const std::string tipo = "application/vnd.oasis.opendocument.text";
    int e = 0;
    zip_t* z = zip_open(f.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    auto pon = [&](const char* nombre, const std::string& datos) {
        zip_file_add(z, nombre, zip_source_buffer(z, strdup(datos.c_str()), datos.size(), 1), ZIP_FL_OVERWRITE);
    };
    pon("mimetype", tipo);
    pon("content.xml", contenido);
    pon("META-INF/manifest.xml",
        R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
        R"(<manifest:file-entry manifest:full-path="/" manifest:media-type=")" + tipo + R"("/>)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)");
    zip_close(z);
}

class CombinaExtracto : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        journal::setFicheroAjustesUsuario(carpeta.path() / "ajustes.ini");
        auto c = empresa->conexion();
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('43000001', 'Cliente', 'B1', 0)");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('43000002', 'Sin ficha', 'B2', 0)");
        db::Connection(CadenaConexionEmpreKovra)
            .execute("INSERT INTO DirKov (dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom, dir_raz, dir_sig, dir_dom, "
                     "dir_num, dir_pis, dir_cpo, dir_pob, dir_pro, dir_email) VALUES ('B1', 0, 'O''Brien', 'Ruiz', "
                     "'Ana', 'Ana SL', 'C', 'Mayor', '1', '2', '28001', ?, 'Madrid', '')",
                     {std::string("San Sebastián de los Reyes del Real Sitio")});
    }
    void TearDown() override
    {
        journal::setFicheroAjustesUsuario(std::nullopt);
        compartidas.reset();
        PruebaDiario::TearDown();
    }
    // Line n of the subaccount, on day n of month `mes`.
    void linea(std::int64_t asiento, int mes, double debe, double haber, const std::string& marca,
               const std::string& cuenta = "43000001", std::int64_t ejer = 2021)
    {
        empresa->apunte(asiento, 1, ejer,
                        {{"dia_fecha", Date::ymd(static_cast<int>(ejer), mes, 1)}, {"dia_cuent", cuenta},
                         {"Dia_debe", debe}, {"Dia_haber", haber}, {"dia_marca", marca},
                         {"dia_descr", "Factura " + std::to_string(asiento)}});
    }
    testing::TempDir carpeta;
    os::ScopedInstallation instalacion{os::Installation(carpeta.path())};
    std::unique_ptr<BasesCompartidas> compartidas;
};

TEST_P(CombinaExtracto, QuinceLineasDocePrimerasYElTotal)
{
    // Entered out of order: the row follows date, entry and line.
    for (int i = 15; i >= 1; --i) linea(i, (i - 1) % 12 + 1, 1000.0 * i, 0, "M");
    linea(30, 5, 99, 0, "N");                 // another letter
    linea(31, 5, 99, 0, "M", "43000002");     // another subaccount
    linea(32, 5, 99, 0, "M", "43000001", 2020); // another year

    // Whatever the system's language, the months are Spanish.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const auto fila = journal::GeneraFilaCombinacion("43000001", "M");
    std::setlocale(LC_ALL, antes.c_str());
    ASSERT_TRUE(fila);
    const auto& campos = journal::CamposCombinacion();
    auto valor = [&](const std::string& campo) {
        for (std::size_t i = 0; i < campos.size(); ++i)
            if (campos[i] == campo) return fila->valores[i];
        ADD_FAILURE() << campo;
        return std::string();
    };
    EXPECT_EQ(valor("Nif"), "B1");
    EXPECT_EQ(valor("Nombre"), "O'Brien Ruiz Ana");
    EXPECT_EQ(valor("Dir"), "C Mayor 1, 2");
    EXPECT_EQ(valor("Pob"), "San Sebastián de los Reyes del Real Sitio"); // no width limit
    // January holds entries 1 and 13: entry 1 first.
    EXPECT_EQ(valor("Fec1"), "enero");
    EXPECT_EQ(valor("Imp1"), "1.000,00");
    EXPECT_EQ(valor("Fac1"), "Factura 1");
    EXPECT_EQ(valor("Fec2"), "enero");
    EXPECT_EQ(valor("Imp2"), "13.000,00");
    EXPECT_EQ(valor("Fec3"), "febrero");
    EXPECT_EQ(valor("Fac12"), "Factura 9"); // months 1-3 hold two entries each
    // 1.000 x (1 + ... + 15)
    EXPECT_EQ(valor("Total"), "120.000,00");
    EXPECT_EQ(fila->nombreResultado, "O'Brien Ruiz Ana");
    EXPECT_EQ(campos.size(), 9u + 36u + 1u);
}

TEST_P(CombinaExtracto, ImportesGrandesYNombresNulos)
{
    linea(1, 3, 1000000, 0, "M");
    linea(2, 4, 0, 1100000.5, "M");
    db::Connection(CadenaConexionEmpreKovra).execute("UPDATE DirKov SET dir_ape2 = NULL, dir_email = 'ana@example.com'");
    const auto fila = journal::GeneraFilaCombinacion("43000001", "M");
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->valores[9], "marzo");
    EXPECT_EQ(fila->valores[10], "1.000.000,00");
    EXPECT_EQ(fila->valores[12], "abril");
    EXPECT_EQ(fila->valores[13], "-1.100.000,50");
    EXPECT_EQ(fila->valores.back(), "-100.000,50");
    EXPECT_EQ(fila->valores[2], ""); // a null part empties the whole name
    EXPECT_EQ(fila->nombreResultado, "ana@example.com");
    EXPECT_FALSE(journal::GeneraFilaCombinacion("43000002", "M")); // no directory entry
    EXPECT_FALSE(journal::GeneraFilaCombinacion("43000001", "Z"));
}

TEST_P(CombinaExtracto, CartaEscritaYAjustesGuardados)
{
    testing::UsuarioGuionado usuario;
    PreguntasGuionadas preguntas;
    linea(1, 3, 250.5, 0, "M");
    linea(2, 4, 100, 0, "M");
    plantilla(carpeta.path() / "carta.odt");
    fs::create_directories(carpeta.path() / "salida");
    journal::AjustesCombinacion a{(carpeta.path() / "carta.odt").string(), "M", (carpeta.path() / "salida").string()};
    fs::path documento;
    ASSERT_EQ(journal::EjecutaCombinacion("43000001", a, preguntas, &documento), journal::ResultadoCombinacion::Hecha);
    EXPECT_EQ(documento, carpeta.path() / "salida" / "O'Brien Ruiz Ana.odt");
    const std::string contenido = report::testing::zipMember(documento, "content.xml");
    EXPECT_NE(contenido.find("O'Brien Ruiz Ana C Mayor 1, 2"), std::string::npos) << contenido;
    EXPECT_NE(contenido.find("marzo 250,50 Factura 1"), std::string::npos) << contenido;
    EXPECT_NE(contenido.find("Total 350,50"), std::string::npos) << contenido;
    EXPECT_TRUE(usuario.mensajes.empty());

    const auto leidos = journal::LeeAjustesCombinacion();
    EXPECT_EQ(leidos.plantilla, a.plantilla);
    EXPECT_EQ(leidos.marca, "M");
    EXPECT_EQ(leidos.destino, a.destino);

    // No marked line: the message, and no document.
    fs::remove(documento);
    a.marca = "Q";
    EXPECT_EQ(journal::EjecutaCombinacion("43000001", a, preguntas), journal::ResultadoCombinacion::SinLineas);
    EXPECT_EQ(usuario.ultimo(), "No se ha podido completar la combinación.");
    EXPECT_TRUE(fs::is_empty(carpeta.path() / "salida"));
}

TEST_P(CombinaExtracto, Comprobaciones)
{
    testing::UsuarioGuionado usuario;
    PreguntasGuionadas preguntas;
    preguntas.plantilla = "/elegida.odt";
    struct Caso {
        journal::AjustesCombinacion a;
        std::string mensaje;
        int estilo;
    };
    const std::string existe = carpeta.path().string();
    const std::vector<Caso> casos{
        {{"", "M", existe}, "Debe seleccionar una plantilla para hacer la combinación.", 64},
        {{"/p.odt", "", existe}, "Debe poner la marca de los apuntes que quiere combinar.", 16},
        {{"/p.odt", "M", existe + "/no-existe"}, "La ruta especificada no existe.", 64},
    };
    for (auto c : casos) {
        usuario.olvida();
        EXPECT_EQ(journal::EjecutaCombinacion("43000001", c.a, preguntas), journal::ResultadoCombinacion::Invalida);
        EXPECT_EQ(usuario.ultimo(), c.mensaje);
        EXPECT_EQ(usuario.estilos.back(), c.estilo);
    }
    EXPECT_EQ(preguntas.plantillas, 1);
    // Nothing saved after a failed check.
    EXPECT_FALSE(fs::exists(carpeta.path() / "ajustes.ini"));
    // An empty destination asks for a folder and passes.
    journal::AjustesCombinacion a{"/p.odt", "M", ""};
    preguntas.carpeta = existe;
    EXPECT_TRUE(journal::ValidaCombinacion(a, journal::CampoCombinacion::Destino, preguntas));
    EXPECT_EQ(a.destino, existe);
    // A remembered empty destination reads as "C:\".
    EXPECT_EQ(journal::LeeAjustesCombinacion().destino, "C:\\");
}

TEST(NombreDocumentoCombinado, NombreSeguro)
{
    EXPECT_EQ(journal::NombreDocumentoCombinado("ana@example.com"), "ana@example.com.odt");
    EXPECT_EQ(journal::NombreDocumentoCombinado("../../etc/x"), "_.._etc_x.odt");
    EXPECT_EQ(journal::NombreDocumentoCombinado(".."), "fusion.odt");
    EXPECT_EQ(journal::NombreDocumentoCombinado(""), "fusion.odt");
}

KOVRA_MOTORES(CombinaExtracto);

} // namespace
} // namespace kovra::pruebas
