// The document browser's rules: type patterns, icons, the date key and the
// search box.
#include "journal/BuscaDocReglas.h"
#include "journal/CombinaExtracto.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

namespace fs = std::filesystem;
using namespace journal;

TEST(BuscaDocReglas, TiposDeFichero)
{
    testing::TempDir dir;
    for (const char* f : {"b.pdf", "A.FDF", "c.Doc", "d.txt", "e.tif", "informe.docx", "z.Pdf"})
        testing::writeFile(dir.path() / f, "x");
    fs::create_directory(dir.path() / "sub.pdf");
    auto nombres = [&](const std::vector<std::string>& p) {
        std::vector<std::string> r;
        for (const auto& f : ListaFicheros(dir.path(), p)) r.push_back(f.nombre);
        return r;
    };
    EXPECT_EQ(PatronesTipo(false, true, false, false), (std::vector<std::string>{"*.Pdf", "*.fdf"}));
    EXPECT_EQ(nombres(PatronesTipo(false, true, false, false)), (std::vector<std::string>{"A.FDF", "b.pdf", "z.Pdf"}));
    EXPECT_EQ(nombres(PatronesTipo(true, false, true, false)), (std::vector<std::string>{"c.Doc", "d.txt"}));
    EXPECT_EQ(nombres(PatronesTipo(false, false, false, false)).size(), 7u); // "*.*": every file, no folder
    EXPECT_TRUE(ListaFicheros(dir.path() / "no-existe", {"*.*"}).empty());
    const auto uno = ListaFicheros(dir.path(), {"*.tif"});
    ASSERT_EQ(uno.size(), 1u);
    EXPECT_EQ(uno[0].fecha.size(), 8u); // dd/mm/yy

    struct Caso {
        const char* nombre;
        IconoDoc icono;
    };
    for (const auto& c : std::vector<Caso>{{"a.doc", IconoDoc::Word}, {"informe.docx", IconoDoc::Generico},
                                            {"x.ods", IconoDoc::Oficina}, {"x.FDF", IconoDoc::Pdf},
                                            {"x.tif", IconoDoc::Tiff}, {"x.rar", IconoDoc::Archivo},
                                            {"x.jpg", IconoDoc::Foto}, {"x", IconoDoc::Generico}})
        EXPECT_EQ(IconoFichero(c.nombre), c.icono) << c.nombre;
}

TEST(BuscaDocReglas, FechaCronologica)
{
    EXPECT_LT(ClaveFecha("28/02/20"), ClaveFecha("05/03/21"));
    EXPECT_EQ(ClaveFecha("05/03/21"), "20210305000000");
    EXPECT_EQ(ClaveFecha("31/12/99"), "19991231000000");
    EXPECT_EQ(ClaveFecha("01/02/2021 10:11:12"), "20210201101112");
    EXPECT_EQ(ClaveFecha("no es fecha"), "");
    EXPECT_EQ(ClaveFecha(""), "");
}

TEST(BuscaDocReglas, BusquedaConPorciento)
{
    const std::vector<std::string> n{"Albaran.pdf", " FRA-002.pdf", "fra001.pdf", "otra_fra.pdf"};
    struct Caso {
        std::string texto;
        int fila;
        std::string queda;
    };
    for (const auto& c : std::vector<Caso>{{"", 0, ""},
                                            {"%", 0, ""},
                                            {"%fra", 1, "fra"},
                                            {"fra", 1, "fra"}, // trimmed, without regard to case
                                            {"fra0", 2, "fra0"},
                                            {"%_FRA", 3, "_FRA"},
                                            {"xyz", -1, "xyz"}}) {
        std::string t = c.texto;
        EXPECT_EQ(BuscarValor(t, n), c.fila) << c.texto;
        EXPECT_EQ(t, c.queda) << c.texto;
    }
    std::string vacio;
    EXPECT_EQ(BuscarValor(vacio, {}), -1);

    std::string caja = "fra%";
    EXPECT_TRUE(QuitaPorcientoFinal(caja));
    EXPECT_EQ(caja, "fra");
    caja = "%";
    EXPECT_FALSE(QuitaPorcientoFinal(caja));
    EXPECT_EQ(caja, "%");
}

TEST(BuscaDocReglas, CarpetaRecordadaPorEmpresa)
{
    testing::TempDir dir;
    setFicheroAjustesUsuario(dir.path() / "ajustes.ini");
    EXPECT_EQ(CarpetaRecordada(12), "");
    RecuerdaCarpeta(12, "/datos/escaneos");
    EXPECT_EQ(CarpetaRecordada(12), "/datos/escaneos");
    EXPECT_EQ(CarpetaRecordada(13), "");
    setFicheroAjustesUsuario(std::nullopt);
}

} // namespace
} // namespace kovra::pruebas
