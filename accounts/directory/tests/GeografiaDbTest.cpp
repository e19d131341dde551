// Provinces, municipalities, postal codes, countries and street types: the
// lookups of the directory record on a real database.
#include "accounts/directory/ClsDirKovUfe.h"
#include "accounts/directory/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using directorio::CampoTexto;
using directorio::clsDirKovUfe;

namespace {

class Geografia : public pruebas::EntornoDirectorio {
protected:
    void SetUp() override
    {
        EntornoDirectorio::SetUp();
        if (IsSkipped()) return;
        const auto& comun = inst->comun();
        const auto& varnel = inst->varnel();
        pruebas::InstalacionCuentas::ejecuta(comun, "INSERT INTO Provincias (Cod, Des) VALUES (8, 'Barcelona'), (28, 'Madrid')");
        pruebas::InstalacionCuentas::ejecuta(comun, "INSERT INTO Pais (Clave, codigo) VALUES ('FR', '250'), ('PT', '')");
        pruebas::InstalacionCuentas::ejecuta(
            varnel, "INSERT INTO municipios (mun_cod, mun_clave, mun_des) VALUES (8, 19, 'Barcelona'), "
                    "(8, 15, 'Badalona'), (8, 101, 'Hospitalet de Llobregat, L'''), (28, 79, 'Madrid'), "
                    "(8, 18, 'Barberà del Vallès')");
    }
    std::string cpostal(const std::string& col, const std::string& cp)
    {
        return texto(inst->varnel(), "SELECT " + col + " FROM cpostal WHERE cp_cod = ?", {cp});
    }
};

TEST_P(Geografia, PostalCodesAreLearntFromSavedEntries)
{
    clsDirKovUfe d;
    d.CPostal = "28001";
    EXPECT_FALSE(d.ComprobarCodigo("28001"));
    d.Poblacion = "previa";
    EXPECT_EQ(d.Poblacion, "previa");

    d.Nif = "12345678Z";
    d.Ape1 = "GARCIA";
    d.Poblacion = "Madrid";
    d.Provincia = "Madrid";
    d.Grabar();
    EXPECT_EQ(cpostal("cp_mun", "28001"), "Madrid");

    clsDirKovUfe e;
    e.CPostal = "28001";
    EXPECT_TRUE(e.ComprobarCodigo("28001"));
    EXPECT_EQ(e.Poblacion, "Madrid");
    EXPECT_EQ(e.Provincia, "Madrid");

    // Another entry with the same code and an empty town empties it.
    clsDirKovUfe f;
    f.Nif = "B12345674";
    f.Ape1 = "L'ESTANY SL";
    f.CPostal = "28001";
    f.Grabar();
    EXPECT_EQ(cpostal("coalesce(cp_mun, '')", "28001"), "");
    // Foreign and empty codes teach nothing; a long one is cut to five.
    clsDirKovUfe g;
    g.Nif = "X1234567L";
    g.Ape1 = "A";
    g.CPostal = "AD500";
    g.Grabar();
    g.Ndir = 1;
    g.CPostal = "0800123";
    g.Poblacion = "Barcelona";
    g.Grabar();
    EXPECT_EQ(g.CPostal, "08001");
    EXPECT_EQ(cpostal("cp_mun", "08001"), "Barcelona");
    EXPECT_EQ(texto(inst->varnel(), "SELECT count(*) FROM cpostal"), "2");
}

TEST_P(Geografia, ProvincesMunicipalitiesAndCountries)
{
    clsDirKovUfe d;
    EXPECT_EQ(d.Bus_NomProvincia("08"), "Barcelona");
    EXPECT_EQ(d.Bus_NomProvincia("8"), "Barcelona");
    EXPECT_EQ(d.Bus_NomProvincia("99"), "");
    EXPECT_ANY_THROW(d.Bus_NomProvincia("AD"));

    EXPECT_EQ(d.CargaMunicipio("08019"), "Barcelona");
    EXPECT_EQ(d.CargaMunicipio("28079"), "Madrid");
    EXPECT_EQ(d.CargaMunicipio("0801"), "") << "four characters: no query";
    EXPECT_EQ(d.CargaMunicipioFac("08", "000"), "");
    EXPECT_EQ(d.CargaMunicipioFac("0", "19"), "");
    // The province padded to two digits and the number as stored.
    std::string nombre = "Mad'rid";
    EXPECT_EQ(d.DameCodMunicipio(nombre), "2879");
    EXPECT_EQ(nombre, "Madrid") << "apostrophes are removed from the caller's text";

    EXPECT_EQ(d.DameCodigoPais("ES"), "724");
    EXPECT_EQ(d.DameCodigoPais(""), "724");
    EXPECT_EQ(d.DameCodigoPais("FR"), "250");
    EXPECT_EQ(d.DameCodigoPais("PT"), "724") << "an empty code";
    EXPECT_EQ(d.DameCodigoPais("ZZ"), "724");
    EXPECT_EQ(d.DameClavePais("250"), "FR");
    EXPECT_EQ(d.DameClavePais("724"), "ES");
    EXPECT_EQ(d.DameClavePais("999"), "ES");
}

TEST_P(Geografia, MunicipalityPickList)
{
    clsDirKovUfe d;
    std::string cpro;
    CampoTexto campo;
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 0), "");
    EXPECT_TRUE(listas.empty()) << "no list without a province";

    // A beginning of the name, the province from the postal code (08 -> 8).
    cpro = "08";
    campo.Text = "bar";
    eleccion = 1;
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 0), "08019");
    EXPECT_EQ(cpro, "8");
    EXPECT_EQ(campo.Tag, "Barcelona");
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].cabecera, "Selección de Municipio");
    ASSERT_EQ(listas[0].filas.size(), 2u) << "Barcelona and Barberà, ordered by name";
    EXPECT_EQ(listas[0].filas[0][1], "Barberà del Vallès") ;
    EXPECT_EQ(listas[0].filas[1][1], "Barcelona");

    // A beginning of the code.
    cpro = "08";
    campo = {"0801", ""};
    eleccion = 0;
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 0), "08015");
    EXPECT_EQ(listas.back().filas.size(), 3u);

    // Cancelled: the field is emptied.
    cpro = "08";
    campo = {"bad", ""};
    eleccion = -1;
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 0), "");
    EXPECT_EQ(campo.Text, "");

    // The companies' municipalities (display modes 6 to 9): without their
    // database there is no list and no error.
    cpro = "08";
    campo = {"bar", ""};
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 6), "");
    EXPECT_TRUE(inst->errores().errores.empty());

    // A wildcard typed is a letter like any other.
    cpro = "08";
    campo = {"%", ""};
    eleccion = 0;
    EXPECT_EQ(d.Bus_Municipio(cpro, campo, 0), "");
    EXPECT_EQ(usuario.ultimo(), "No existen datos en la condición especificada.");
}

TEST(CallesTipo, StreetTypesBothWays)
{
    clsDirKovUfe d;
    const std::pair<const char*, const char*> ida[] = {
        {"MZ", "CALLE"}, {"CL", "CALLE"}, {"AV", "AVDA"}, {"BL", "BLOQUE"}, {"PZ", "PLAZA"}, {"XX", ""}, {"av", ""}};
    for (const auto& [sig, sigla] : ida) {
        d.Sig = sig;
        d.Sigla.clear();
        d.CargaSigla();
        EXPECT_EQ(d.Sigla, sigla) << sig;
    }
    const std::pair<const char*, const char*> vuelta[] = {
        {"CALLE", "CL"}, {"AVDA", "AV"}, {"AVENIDA", "CL"}, {"BARRIO", "BO"}, {"RONDA", "RD"}};
    for (const auto& [sigla, sig] : vuelta) {
        d.Sigla = sigla;
        d.Sig.clear();
        d.CargaSig();
        EXPECT_EQ(d.Sig, sig) << sigla;
    }
}

TEST(NombrePersona, NaturalPersonMarkAndNameSplit)
{
    pruebas::UsuarioRespuestas usuario;
    struct Marca {
        const char* pais;
        const char* nie;
        const char* tipNif;
        const char* antes;
        bool aviso;
        const char* despues;
        bool avisado;
    } marcas[] = {
        {"ES", "9", "1", "S", true, "N", false}, {"ES", "1", "1", "N", true, "S", false},
        {"FR", "2", "3", "", true, "S", true},   {"FR", "2", "6", "", true, "N", true},
        {"FR", "2", "7", "", true, "", true},    {"FR", "2", "1", "N", true, "N", false},
        {"FR", "2", "3", "", false, "S", false},
    };
    for (const auto& m : marcas) {
        usuario.olvida();
        clsDirKovUfe d;
        d.Pais = m.pais;
        d.Nie = m.nie;
        d.TipNif = m.tipNif;
        d.PF = m.antes;
        d.MiraPersonaFisica(m.aviso);
        EXPECT_EQ(d.PF, m.despues) << m.pais << m.tipNif << m.antes;
        EXPECT_EQ(!usuario.mensajes.empty(), m.avisado) << m.pais << m.tipNif << m.antes;
    }
    struct Nombre {
        const char* nif;
        const char* ape1;
        const char* ape2;
        const char* nom;
        const char* a;
        const char* b;
        const char* c;
    } nombres[] = {
        {"12345678Z", "GARCIA", "LOPEZ", "JUAN CARLOS", "GARCIA", "LOPEZ", "JUAN CARLOS"},
        {"12345678Z", "DE LA FUENTE", "RUIZ", "ANA", "DE", "LA", "FUENTE RUIZ ANA"},
        {"12345678Z", "GARCIA LOPEZ, JUAN", "", "", "GARCIA", "LOPEZ", "JUAN"},
        {"12345678Z", "GARCIA", "", "", "GARCIA", "", ""},
        {"12345678Z", "GARCIA", "", "JUAN", "GARCIA", "JUAN", ""},
        {"X1234567L", "MÜLLER", "", "J.R.", "MÜLLER", "J R ", ""},
        {"B12345674", "FERRETERIA GARCIA SL", "", "", "FERRETERIA GARCIA SL", "", ""},
    };
    for (const auto& n : nombres) {
        clsDirKovUfe d;
        d.Nif = n.nif;
        d.Ape1 = n.ape1;
        d.Ape2 = n.ape2;
        d.Nombre = n.nom;
        d.DescomponMeNombre();
        EXPECT_EQ(d.TmpApe1, n.a) << n.ape1;
        EXPECT_EQ(d.TmpApe2, n.b) << n.ape1;
        EXPECT_EQ(d.TmpNombre, n.c) << n.ape1;
        EXPECT_EQ(d.NombreCompleto, std::string(n.a) + " " + n.b + " " + n.c);
    }
}

KOVRA_MOTORES(Geografia);

} // namespace
