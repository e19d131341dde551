// The directory pick list, the search window's engine, the full name of a
// NIF, the country check and the fast lookups by a beginning.
#include "accounts/directory/ClsDirKovUfe.h"
#include "accounts/directory/Instalacion.h"
#include "accounts/directory/ModDir.h"
#include "accounts/directory/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using directorio::CampoTexto;
namespace ModDir = directorio::ModDir;

namespace {

class Busqueda : public pruebas::EntornoDirectorio {
protected:
    void SetUp() override
    {
        EntornoDirectorio::SetUp();
        if (IsSkipped()) return;
        alta("12345678Z", 0, "GARCIA", "LOPEZ", "JUAN", "", "986111222", "ES");
        alta("12345678Z", 1, "GARCIA", "LOPEZ", "JUAN", "", "986333444", "ES", "S"); // hidden
        alta("B12345674", 0, "FERRETERIA PEÑA SL", "", "", "GARCIA HERMANOS", "913000000", "");
        alta("X1234567L", 0, "MUÑOZ", "ÁLVAREZ", "ÍÑIGO", "", "600100200", "FR");
        alta("B98765432", 0, "DESCUENTOS 50% SL", "", "", "", "", "ES");
        alta("B98765433", 0, "DESCUENTOS 500 SL", "", "", "", "", "ES");
        pruebas::InstalacionCuentas::ejecuta(
            inst->comun(), "INSERT INTO Pais (Clave, codigo, pais) VALUES ('ES', '724', 'España'), "
                           "('FR', '250', 'Francia'), ('PT', '620', 'Portugal')");
    }
    void alta(const std::string& nif, int ndir, const std::string& ape1, const std::string& ape2,
              const std::string& nom, const std::string& raz, const std::string& tel, const std::string& pais,
              const std::string& baja = "N")
    {
        pruebas::InstalacionCuentas::ejecuta(
            inst->empreKovra(),
            "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_raz, dir_tel, dir_Pais, "
            "dir_Baja, dir_Prin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')",
            {nif, std::int64_t{ndir}, ape1, ape2, nom, raz, tel, pais, baja});
    }
    // The NIFs and numbers the pick list offers for a text (nothing chosen).
    std::vector<std::string> ofrecidos(const std::string& t)
    {
        listas.clear();
        eleccion = -1;
        CampoTexto c{t, {}};
        std::string ndir, pais;
        ModDir::SeleccionNif(c, ndir, pais);
        std::vector<std::string> r;
        if (!listas.empty())
            for (const auto& f : listas[0].filas) r.push_back(f[0] + "/" + f[1]);
        return r;
    }
};

using V = std::vector<std::string>;

TEST_P(Busqueda, ByNameNifTradeNameAndTelephoneWithoutHiddenRows)
{
    EXPECT_EQ(ofrecidos("garc"), (V{"12345678Z/0", "B12345674/0"})) << "surname and trade name, by NIF";
    EXPECT_EQ(ofrecidos("garcia lopez"), (V{"12345678Z/0"})) << "the full name begins with it";
    EXPECT_EQ(ofrecidos("garcia her"), (V{"B12345674/0"})) << "the trade name holds it";
    EXPECT_EQ(ofrecidos("986"), (V{"12345678Z/0"})) << "telephone; the hidden 986333444 is left out";
    EXPECT_EQ(ofrecidos("1234"), (V{"12345678Z/0"})) << "NIF beginning";
    EXPECT_EQ(ofrecidos("444"), V{});
    EXPECT_EQ(usuario.ultimo(), "No existen datos en la condición especificada.");
    EXPECT_EQ(ofrecidos("B1234"), (V{"B12345674/0"}));
    // Ñ and accents whatever the case.
    EXPECT_EQ(ofrecidos("peña"), (V{"B12345674/0"}));
    EXPECT_EQ(ofrecidos("PEÑA"), (V{"B12345674/0"}));
    EXPECT_EQ(ofrecidos("muñoz álvarez í"), (V{"X1234567L/0"}));
    EXPECT_EQ(ofrecidos("ÍÑIGO"), (V{"X1234567L/0"}));
    EXPECT_EQ(ofrecidos("pena"), V{}) << "accents count";
    // Wildcards typed are letters.
    EXPECT_EQ(ofrecidos("50%"), (V{"B98765432/0"}));
    EXPECT_EQ(ofrecidos("_"), V{});
    // Numbers are ordered by the full name.
    alta("98700000A", 0, "ZAPATA", "", "", "", "", "ES");
    alta("98700001B", 0, "ABAD", "", "", "", "", "ES");
    EXPECT_EQ(ofrecidos("987"), (V{"98700001B/0", "98700000A/0"}));
}

TEST_P(Busqueda, ChoosingAnEntry)
{
    eleccion = 0;
    CampoTexto c{"peña", {}};
    std::string ndir = "x", pais = "PT";
    EXPECT_EQ(ModDir::SeleccionNif(c, ndir, pais), "B12345674");
    EXPECT_EQ(c.Text, "B12345674");
    EXPECT_EQ(c.Tag, "FERRETERIA PEÑA SL  ");
    EXPECT_EQ(ndir, "0");
    EXPECT_EQ(pais, "ES") << "an entry without a country is Spanish";
    ASSERT_FALSE(listas.empty());
    EXPECT_EQ(listas[0].cabecera, "Selección de Nif/Cif");
    EXPECT_EQ(listas[0].titulos.size(), 8u);

    // Nothing chosen: "", number "0", country kept.
    eleccion = -1;
    c = {"peña", {}};
    pais = "PT";
    EXPECT_EQ(ModDir::SeleccionNif(c, ndir, pais), "");
    EXPECT_EQ(ndir, "0");
    EXPECT_EQ(pais, "PT");

    int n = 0;
    EXPECT_EQ(ModDir::DameRazonNif("X1234567L", n), "MUÑOZ ÁLVAREZ ÍÑIGO");
    EXPECT_EQ(n, 0);
    n = 7;
    EXPECT_EQ(ModDir::DameRazonNif("B00000000", n), "");
    EXPECT_EQ(n, 7);
}

TEST_P(Busqueda, SearchWindow)
{
    ModDir::BusquedaCliente b;
    std::string t;
    EXPECT_FALSE(b.Intro(t));
    EXPECT_EQ(usuario.ultimo(), "Para realizar la búsqueda debe filtrar por algún valor.");
    usuario.olvida();
    t = "00";
    EXPECT_FALSE(b.Intro(t));
    EXPECT_TRUE(usuario.mensajes.empty());
    // Short texts ask first; No keeps the window as it was.
    t = "ga";
    usuario.respuestas = {7};
    EXPECT_FALSE(b.Intro(t));
    EXPECT_EQ(usuario.estilos.back(), 324);
    EXPECT_EQ(t, "ga");
    EXPECT_TRUE(listas.empty());
    // Yes searches; a choice fills the results.
    usuario.respuestas = {6};
    eleccion = 0;
    EXPECT_TRUE(b.Intro(t));
    EXPECT_EQ(b.MNif, "12345678Z");
    EXPECT_EQ(b.Mndir, "0");
    EXPECT_EQ(b.MPais, "ES");
    // Nothing found: the box is emptied for another try.
    t = "nadie así";
    EXPECT_FALSE(b.Intro(t));
    EXPECT_EQ(t, "");
    b.Escape();
    EXPECT_EQ(b.MNif, "");
    EXPECT_EQ(b.Mndir, "");
}

TEST_P(Busqueda, CountriesAndDots)
{
    CampoTexto c{"", {}};
    eleccion = 1;
    EXPECT_EQ(ModDir::CompruebaPais(c, false), "250") << "the full list, ordered by name";
    EXPECT_EQ(c.Tag, "Francia");
    c = {"Por", {}};
    eleccion = 0;
    EXPECT_EQ(ModDir::CompruebaPais(c, false), "620");
    listas.clear();
    c = {"250", {}};
    EXPECT_EQ(ModDir::CompruebaPais(c, true), "250");
    EXPECT_TRUE(listas.empty()) << "a code opens no list";
    c = {"999", {}};
    EXPECT_EQ(ModDir::CompruebaPais(c, true), "");
    EXPECT_EQ(usuario.ultimo(), "La Nacionalidad especificada no Existe.");
    EXPECT_EQ(c.Text, "");
    c = {"999", {}};
    ModDir::CompruebaPais(c, false);
    EXPECT_EQ(usuario.ultimo(), "EL País especificado no Existe.");

    EXPECT_EQ(ModDir::QuitaPunto("21.5"), "215");
    EXPECT_EQ(ModDir::QuitaPunto("1.2.3"), "12.3");
    EXPECT_EQ(ModDir::QuitaPunto("21"), "21");
}

TEST_P(Busqueda, LookupsByABeginning)
{
    // Accents count: GARCÍA sorts among the GARCIA rows but does not begin with garcia.
    for (int i = 0; i < 20; ++i) alta("9000000" + std::to_string(10 + i) + "X", 0, "GARCÍA", "", "", "", "", "ES");
    auto r = ModDir::BuscaPorInicioNombre("garcia", 1);
    ASSERT_EQ(r.size(), 1u) << "the hidden address is left out";
    EXPECT_EQ(r[0].nif, "12345678Z");
    EXPECT_EQ(ModDir::BuscaPorInicioNombre("garcía").size(), 20u);
    EXPECT_EQ(ModDir::BuscaPorInicioNombre("GARCÍA", 5).size(), 5u);
    r = ModDir::BuscaPorInicioNombre("muñ");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].nif, "X1234567L");
    EXPECT_EQ(ModDir::BuscaPorInicioNombre("MUÑ").size(), 1u);
    EXPECT_EQ(ModDir::BuscaPorInicioNombre("descuentos 50%").size(), 1u);
    EXPECT_EQ(ModDir::BuscaPorNif("B").size(), 3u);
    EXPECT_EQ(ModDir::BuscaPorNif("b9876543").size(), 2u);
    EXPECT_TRUE(ModDir::BuscaPorNif("").empty());
}

TEST_P(Busqueda, TheSharedServicesUseTheRecord)
{
    directorio::InstalaServicios();
    Directorio::EntradaDirectorio e;
    int n = -1;
    EXPECT_EQ(Directorio::Cargar("X1234567L", n, "", e), 0);
    EXPECT_EQ(e.Ape1, "MUÑOZ");
    EXPECT_EQ(e.Nie, "6");
    n = -1;
    EXPECT_EQ(Directorio::Cargar("B00000000", n, "", e), 1);
    std::string nif = "MARTIN";
    EXPECT_FALSE(Directorio::ValNCif(nif, "ES"));
}

KOVRA_MOTORES(Busqueda);

} // namespace
