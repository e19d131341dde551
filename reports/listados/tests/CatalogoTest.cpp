#include "reports/listados/Catalogo.h"

#include "testing/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kovra::listados {
namespace {

TEST(Catalogo, LinesAndWhatIsNotAnEntry)
{
    struct Caso {
        const char* linea;
        bool entrada;
        const char* campo;
        const char* descripcion;
        const char* titulo;
        int ancho;
    } casos[] = {
        {"may_cuenta=Subcuenta,Cuenta;11", true, "may_cuenta", "Subcuenta", "Cuenta", 11},
        {"TITULO=Nombre completo,Nombre;Ap;30\r", true, "TITULO", "Nombre completo", "Nombre", 30},
        {"dirkov.dir_tel1=Teléfono,Tfno;x", true, "dirkov.dir_tel1", "Teléfono", "Tfno", 0}, // width not a number
        {"may_Alerta=Alerta de la cuenta,Alerta;999", true, "may_Alerta", "Alerta de la cuenta", "Alerta", 255},
        {"[Clientes]", false, "", "", "", 0},
        {"", false, "", "", "", 0},
        {"sin igual,Titulo;5", false, "", "", "", 0},
        {"campo=sin coma;5", false, "", "", "", 0},
        {"campo=Descripcion,sin punto y coma", false, "", "", "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        const auto e = LeeLineaCatalogo(c.linea);
        ASSERT_EQ(e.has_value(), c.entrada);
        if (!e) continue;
        EXPECT_EQ(e->campo, c.campo);
        EXPECT_EQ(e->descripcion, c.descripcion);
        EXPECT_EQ(e->titulo, c.titulo);
        EXPECT_EQ(e->ancho, c.ancho);
    }
    kovra::testing::TempDir dir;
    EXPECT_FALSE(LeeCatalogo(dir / "cliproKov.ini").has_value());
    std::ofstream(dir / "cliproKov.ini") << "[Mayor]\nmay_cuenta=Subcuenta,Cuenta;11\nmal\nTITULO=Nombre,Nombre;30\n";
    const auto cat = LeeCatalogo(dir / "cliproKov.ini");
    ASSERT_TRUE(cat.has_value());
    ASSERT_EQ(cat->size(), 2u);
    EXPECT_EQ((*cat)[1].campo, "TITULO");

    // A catalogue written in Windows-1252, as the program's other .ini files.
    std::ofstream(dir / "latin.ini", std::ios::binary) << "dirkov.dir_pob=Poblaci\xf3n,Pob;20\r\n";
    const auto latin = LeeCatalogo(dir / "latin.ini");
    ASSERT_TRUE(latin && latin->size() == 1);
    EXPECT_EQ((*latin)[0].descripcion, "Población");
    EXPECT_EQ((*latin)[0].ancho, 20);
}

TEST(Catalogo, PickOrderLengthAndAlert)
{
    // Widths 11 + 30 + 20 + 72 (+1 each) = 137: one past what paper takes.
    SeleccionColumnas s({{"may_cuenta", "Subcuenta", "Cuenta", 11},
                         {"TITULO", "Nombre", "Nombre", 30},
                         {"may_Alerta", "Alerta", "Alerta", 20},
                         {"dirkov.dir_dom", "Domicilio", "Domicilio", 72}});
    EXPECT_FALSE(s.algunaMarcada());
    s.marca(1, true);
    s.marca(0, true);
    s.marca(3, true);
    EXPECT_EQ(s.orden(), (std::vector<std::size_t>{1, 0, 3})) << "columns follow the ticking order";
    EXPECT_EQ(s.seleccionados(), (std::vector<std::size_t>{0, 1, 3})) << "the list shows catalogue order";
    EXPECT_EQ(s.longitudDetalle(), 12 + 31 + 73);
    EXPECT_TRUE(s.cabeEnPapel());
    EXPECT_FALSE(s.alertaMarcada());
    s.marca(2, true);
    EXPECT_EQ(s.longitudDetalle(), 137);
    EXPECT_FALSE(s.cabeEnPapel());
    EXPECT_TRUE(s.alertaMarcada());
    s.marca(0, false);
    EXPECT_EQ(s.longitudDetalle(), 125);
    EXPECT_TRUE(s.cabeEnPapel()) << "136 and below print";
    EXPECT_EQ(s.orden(), (std::vector<std::size_t>{1, 3, 2}));
    for (std::size_t i = 0; i < 4; ++i) s.marca(i, false);
    EXPECT_FALSE(s.algunaMarcada());
    EXPECT_EQ(s.longitudDetalle(), 0);
}

TEST(Catalogo, FixedWidthLine)
{
    EXPECT_EQ(AjustaAncho("Peña", 6), "Peña  ");
    EXPECT_EQ(AjustaAncho("Ñandú Pérez", 5), "Ñandú");
    EXPECT_EQ(AjustaAncho("7", 4, true), "   7");
    // Every column followed by one blank except the last.
    EXPECT_EQ(LineaFija({"43000001", "Peña", "S"}, {10, 6, 4}, {false, false, true}), "43000001   Peña      S");
}

} // namespace
} // namespace kovra::listados
