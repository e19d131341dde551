// The address-entry control without a display: load and save through the
// record on a real database, the NIF lookup and its outcomes, the flag that
// re-lays out the name boxes, the checks before saving, the new address and
// the layouts of the display modes.
#include "accounts/directory/ControlDireccion.h"
#include "accounts/directory/tests/Entorno.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/AperturaVentanas.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/data/Globales.h"
#include "testing/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

using namespace kovra;
using directorio::clsDirKovUfe;
using directorio::ControlDireccion;

namespace {

class Control : public pruebas::EntornoDirectorio {
protected:
    void SetUp() override
    {
        EntornoDirectorio::SetUp();
        if (IsSkipped()) return;
        using LeeXmlAeat::EntradaCatalogo;
        LeeXmlAeat::CatPaises = std::vector<EntradaCatalogo>{{"ES", "ESPAÑA"}, {"FR", "FRANCIA"}, {"MA", "MARRUECOS"}};
        LeeXmlAeat::CatPaisesIntra = std::vector<EntradaCatalogo>{{"FR", "FRANCIA"}, {"DE", "ALEMANIA"}};
        LeeXmlAeat::CatSiglas = std::vector<EntradaCatalogo>{{"CL", "CALLE"}, {"AV", "AVENIDA"}};
        pruebas::InstalacionCuentas::ejecuta(inst->comun(),
                                             "INSERT INTO Pais (Clave, codigo, pais) VALUES ('ES', '724', 'ESPAÑA'), ('FR', '250', 'FRANCIA')");
        pruebas::InstalacionCuentas::ejecuta(inst->comun(), "INSERT INTO Provincias (Cod, Des) VALUES (28, 'Madrid')");
    }
    void TearDown() override
    {
        LeeXmlAeat::OlvidaCatalogos();
        for (const char* v : {"frmBusCli", "FelegirXml", "frmMDirCo"}) Ventanas::Quita(v);
        EntornoDirectorio::TearDown();
    }
    static void graba(const std::string& nif, int ndir, const std::string& ape1, const std::string& ape2 = {},
                      const std::string& nom = {})
    {
        clsDirKovUfe d;
        d.Nif = nif;
        d.Ndir = ndir;
        d.Pais = "ES";
        d.Ape1 = ape1;
        d.Ape2 = ape2;
        d.Nombre = nom;
        d.Sig = "CL";
        d.Calle = "MAYOR";
        d.CPostal = "28001";
        d.CMun = "079";
        d.Poblacion = "MADRID";
        d.Sexo = "M";
        d.TipNif = "1";
        d.Grabar();
    }
    std::string columna(const std::string& col, const std::string& nif, int ndir)
    {
        return texto(inst->empreKovra(), "SELECT " + col + " FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?",
                     {nif, std::int64_t{ndir}});
    }
    // A control ready for a new address, counting its events.
    std::unique_ptr<ControlDireccion> nuevo(int modo)
    {
        auto c = std::make_unique<ControlDireccion>(modo);
        c->Encontrado = [this] { ++encontrados; };
        c->GrabarDatos = [this] { ++grabarDatos; };
        c->IniciarControles();
        return c;
    }
    int encontrados = 0;
    int grabarDatos = 0;
};

TEST_P(Control, ResetGivesAnEmptyAddress)
{
    auto c = nuevo(0);
    c->Pon("txtDom", "ALGO");
    c->Pon("txtNif", "12345678Z");
    c->IniciarControles();
    EXPECT_EQ(c->T("txtNif"), "");
    EXPECT_EQ(c->T("txtDom"), "");
    EXPECT_EQ(c->T("txtNDir"), "-1");
    EXPECT_EQ(c->T("txtSig"), "CL");
    EXPECT_EQ(c->T("txtPais"), "ES");
    EXPECT_EQ(c->T("txtNacion"), "724");
    EXPECT_FALSE(c->Principal);
    // Keeping the NIF.
    c->Pon("txtNif", "12345678Z");
    c->IniciarControles("FR", false);
    EXPECT_EQ(c->T("txtNif"), "12345678Z");
    EXPECT_EQ(c->T("txtNacion"), "250");
}

TEST_P(Control, LoadAndSaveRoundTripByMode)
{
    struct Caso {
        int modo;
        const char* mostrado; // municipality box after the load
        const char* grabado;  // municipality code after saving again
    };
    const Caso casos[] = {{0, "28079", "28079"}, {1, "28079", "28079"}, {4, "28079", "28079"},
                          {6, "079", "079"},     {7, "079", "079"},     {9, "079", "079"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        graba("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
        auto c = nuevo(k.modo);
        int n = 0;
        c->CargarDatos("12345678Z", n, "");
        EXPECT_EQ(c->T("txtCMun"), k.mostrado);
        EXPECT_EQ(c->T("txtNAbre"), "GALOA");
        EXPECT_EQ(c->T("txtPF"), "S");
        c->Pon("txtSexo", "V");
        ASSERT_TRUE(c->Grabar()) << usuario.ultimo();
        EXPECT_EQ(columna("dir_CMun", "12345678Z", 0), k.grabado);
        EXPECT_EQ(columna("dir_Sexo", "12345678Z", 0), "H");
        EXPECT_EQ(columna("dir_Ape1", "12345678Z", 0), "GARCIA");
        pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(), "DELETE FROM DirKov");
    }
}

TEST_P(Control, SavingANewAddressNumbersItAndRefusesAPostalCodeWithLetters)
{
    auto c = nuevo(0);
    c->Pon("txtNif", "B12345674");
    c->Pon("txtApe1", "FERRETERIA SL");
    c->Pon("txtClaRes", "1");
    c->Pon("txtCpo", "ABC12");
    ASSERT_TRUE(c->Grabar()) << usuario.ultimo();
    EXPECT_EQ(c->Direccion.Ndir, 0); // "-1" becomes 0
    EXPECT_EQ(c->Direccion.CPostal, "");
    EXPECT_EQ(c->Direccion.CProv, "AB");
    EXPECT_EQ(columna("dir_cpo", "B12345674", 0), "");
    EXPECT_EQ(columna("dir_Ape1", "B12345674", 0), "FERRETERIA SL");
    EXPECT_EQ(columna("dir_Nie", "B12345674", 0), "9");
}

TEST_P(Control, AFailedCheckSavesNothing)
{
    auto c = nuevo(0);
    c->Pon("txtNif", "B12345674");
    c->Pon("txtClaRes", "1");
    EXPECT_FALSE(c->Grabar());
    EXPECT_EQ(usuario.ultimo(), "Apellidos y Nombre / Razon Social de la Empresa es un dato Obligatorio.");
    EXPECT_EQ(c->Foco(), "txtApe1");
    EXPECT_EQ(c->Direccion.Nif, "");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT COUNT(*) FROM DirKov"), "0");
}

TEST_P(Control, NifEnterOutcomes)
{
    graba("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    // Empty box: the search window; closed without a choice changes nothing.
    std::string devuelto;
    Ventanas::Registra("frmBusCli", [&](Ventanas::Propiedades& p) {
        p["MNif"] = devuelto;
        p["Mndir"] = "0";
        p["MPais"] = "ES";
    });
    auto c = nuevo(0);
    EXPECT_FALSE(c->Intro("txtNif"));
    EXPECT_EQ(c->T("txtNif"), "");
    EXPECT_EQ(encontrados, 0);
    // Chosen in the search window: loaded, Encontrado twice.
    devuelto = "12345678Z";
    EXPECT_FALSE(c->Intro("txtNif"));
    EXPECT_EQ(c->T("txtApe1"), "GARCIA");
    EXPECT_EQ(c->T("txtNom"), "ANA");
    EXPECT_EQ(c->T("txtNDir"), "0");
    EXPECT_EQ(encontrados, 2);

    // A missing letter is completed without a question; a new NIF keeps the
    // other boxes and numbers the address 0.
    encontrados = 0;
    auto d = nuevo(0);
    d->Pon("txtDom", "SOL");
    d->Pon("txtNif", "87654321");
    EXPECT_FALSE(d->Intro("txtNif"));
    EXPECT_EQ(d->T("txtNif"), "87654321X");
    EXPECT_EQ(d->T("txtNDir"), "0");
    EXPECT_EQ(d->T("txtDom"), "SOL");
    EXPECT_EQ(encontrados, 1);
    EXPECT_TRUE(d->Direccion.Añadir);

    // An invalid CIF: the focus stays, nothing loaded, no event.
    encontrados = 0;
    auto e = nuevo(0);
    e->Pon("txtNif", "B1234567X");
    EXPECT_FALSE(e->Intro("txtNif"));
    EXPECT_EQ(e->Foco(), "txtNif");
    EXPECT_EQ(encontrados, 0);
    EXPECT_FALSE(usuario.mensajes.empty());
}

TEST_P(Control, ShortNamesOpenTheNamePickList)
{
    graba("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    graba("87654321X", 0, "GARRIDO", "", "LUIS");
    auto c = nuevo(0);
    eleccion = 1; // ordered by name: GARCIA, GARRIDO
    c->Pon("txtNif", "GAR");
    c->Intro("txtNif");
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(listas[0].cabecera, "Selección de Nif");
    EXPECT_EQ(listas[0].filas.size(), 2u);
    EXPECT_EQ(c->T("txtNif"), "87654321X");
    EXPECT_EQ(c->T("txtApe1"), "GARRIDO");
    // Seven letters open no list and go straight to the check.
    listas.clear();
    c->Pon("txtNif", "GARRIDO");
    c->Intro("txtNif");
    EXPECT_TRUE(listas.empty());
}

TEST_P(Control, SubaccountHostProposesTheDescriptionAsName)
{
    struct Caso {
        const char* nif;
        const char* desc;
        const char* ape1;
        const char* ape2;
        const char* nom;
    };
    const Caso casos[] = {{"B12345674", "TALLERES PEREZ SL", "TALLERES PEREZ SL", "", ""},
                          {"87654321X", "PEREZ GIL ANA MARIA", "PEREZ", "GIL", "ANA MARIA"},
                          {"87654321X", "PEREZ ANA", "PEREZ", "", "ANA"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desc);
        auto c = nuevo(2);
        c->NombreAnfitrion = "FrmSubCta";
        c->TituloSubcuenta = [&] { return std::string(k.desc); };
        c->Pon("txtNif", k.nif);
        c->Intro("txtNif");
        EXPECT_EQ(c->T("txtApe1"), k.ape1);
        EXPECT_EQ(c->T("txtApe2"), k.ape2);
        EXPECT_EQ(c->T("txtNom"), k.nom);
    }
}

TEST_P(Control, NaturalPersonFlagReLaysOutTheNamesByMode)
{
    struct Caso {
        int modo;
        int leftS, widthS, leftN, widthN;
        bool abreviadoS;
    };
    const Caso casos[] = {{0, 930, 2640, 1500, 9580, false}, {3, 3915, 2415, 3915, 7150, true},
                          {4, 2484, 2745, 2754, 6300, true}, {5, 2754, 2655, 2754, 6300, false},
                          {6, 930, 2640, 1300, 9760, false}, {9, 930, 2640, 1300, 9760, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        auto c = nuevo(k.modo);
        c->Direccion.NombreCompleto = "GARCIA LOPEZ ANA";
        c->Direccion.TmpApe1 = "GARCIA";
        c->Direccion.TmpApe2 = "LOPEZ";
        c->Direccion.TmpNombre = "ANA";
        c->Pon("txtPF", "N");
        EXPECT_EQ(c->C("txtApe1").Left, k.leftN);
        EXPECT_EQ(c->C("txtApe1").Width, k.widthN);
        EXPECT_EQ(c->T("lblApe1"), "Razón Social");
        EXPECT_EQ(c->T("txtApe1"), "GARCIA LOPEZ ANA");
        EXPECT_EQ(c->T("txtNom"), "");
        EXPECT_FALSE(c->C("txtNom").Visible);
        EXPECT_EQ(c->T("txtSexo"), "X");
        EXPECT_FALSE(c->EsPersonaFisica);
        c->Pon("txtPF", "S");
        EXPECT_EQ(c->C("txtApe1").Left, k.leftS);
        EXPECT_EQ(c->C("txtApe1").Width, k.widthS);
        EXPECT_EQ(c->C("txtNAbre").Visible, k.abreviadoS);
        EXPECT_EQ(c->T("txtApe1"), "GARCIA");
        EXPECT_EQ(c->T("txtApe2"), "LOPEZ");
        EXPECT_EQ(c->T("txtNom"), "ANA");
        EXPECT_EQ(c->T("txtSexo"), "");
        EXPECT_TRUE(c->EsPersonaFisica);
    }
}

TEST_P(Control, FlagFollowsTheCountryAndTheDocumentType)
{
    auto c = nuevo(0);
    c->Pon("txtNif", "B12345674");
    EXPECT_EQ(c->T("txtPF"), "N");
    EXPECT_FALSE(c->C("txtPF").Enabled);
    c->Pon("txtPais", "FR");
    EXPECT_TRUE(c->C("txtPF").Enabled);
    EXPECT_EQ(c->T("txtPF"), "N");
    EXPECT_TRUE(c->PaisIntracomunitario);
    EXPECT_FALSE(c->C("txtCMun").Enabled);
    // Leaving an empty flag in the compact modes.
    for (const auto& [modo, esperado] : {std::pair{4, "S"}, {3, "N"}, {5, "N"}}) {
        auto d = nuevo(modo);
        d->Pon("txtPais", "MA");
        d->Pon("txtPF", "");
        d->Sale("txtPF", "txtApe1");
        EXPECT_EQ(d->T("txtPF"), std::string(esperado)) << modo;
    }
}

TEST_P(Control, ChecksPerField)
{
    std::string elegido;
    Ventanas::Registra("FelegirXml", [&](Ventanas::Propiedades& p) { p["ValorDev"] = elegido; });
    struct Caso {
        const char* nombre;
        std::function<void(ControlDireccion&)> prepara;
        int campo;
        bool todos;
        bool ok;
        const char* foco;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"empty country, list closed", [](auto& c) { c.Pon("txtPais", ""); }, 1, false, false, "txtPais", ""},
        {"unknown country", [](auto& c) { c.Pon("txtPais", "ZZ"); }, 1, false, false, "txtPais",
         "El Pais: ZZ No existe"},
        {"known country", [](auto&) {}, 1, false, true, "txtPais", ""},
        {"unknown street type", [](auto& c) { c.Pon("txtSig", "QQ"); }, 2, false, false, "txtSig",
         "La Sigla: QQ No existe"},
        {"residence key out of range on Enter", [](auto& c) { c.Pon("txtClaRes", "9"); }, 3, false, false, "List1",
         ""},
        {"residence key 2 without country", [](auto& c) { c.Pon("txtClaRes", "2"); }, 4, false, false, "txtPaisRes",
         ""},
        {"residence country outside the EU", [](auto& c) { c.Pon("txtClaRes", "2"), c.Pon("txtPaisRes", "MA"); }, 4,
         false, false, "txtPaisRes", "El Pais intracomunitario: MA No existe"},
        {"representative NIF completed", [](auto& c) { c.Pon("txtNifRep", "12345678"); }, 5, false, true, "", ""},
        {"representative NIF wrong", [](auto& c) { c.Pon("txtNifRep", "B1234567X"); }, 5, false, false,
         "txtNifRep", ""},
        {"flag empty where editable", [](auto& c) { c.Pon("txtPais", "MA"), c.Pon("txtPF", ""); }, 8, false, false,
         "txtPF", "Debe indicar si se trata de una persona física. (S/N)"},
        {"street type alone asks nothing else", [](auto&) {}, 2, false, true, "", ""},
        {"no NIF on saving", [](auto& c) { c.Pon("txtApe1", "X"), c.Pon("txtClaRes", "1"); }, 1, true, false, "txtNif",
         "Debe cubrir el N.I.F."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        usuario.mensajes.clear();
        auto c = nuevo(0);
        k.prepara(*c);
        EXPECT_EQ(c->ValidaCampos(k.campo, k.todos), k.ok);
        if (*k.foco) EXPECT_EQ(c->Foco(), k.foco);
        if (*k.mensaje) EXPECT_EQ(usuario.ultimo(), k.mensaje);
        if (!*k.mensaje && !k.ok && std::string(k.nombre) != "representative NIF wrong")
            EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();
    }
    // The representative's NIF is completed in its box.
    auto c = nuevo(0);
    c->Pon("txtNifRep", "12345678");
    c->ValidaCampos(5, false);
    EXPECT_EQ(c->T("txtNifRep"), "12345678Z");
    // The residence key on saving: the two-line message, the list shown and "1".
    usuario.mensajes.clear();
    c->Pon("txtNif", "12345678Z");
    c->Pon("txtApe1", "GARCIA");
    c->Pon("txtClaRes", "");
    EXPECT_FALSE(c->Grabar());
    EXPECT_EQ(usuario.ultimo(), "La clave de pais de residencia no es válida.\nValores correctos < 1 a 6 >");
    EXPECT_TRUE(c->C("FraCla").Visible);
    EXPECT_EQ(c->T("txtClaRes"), "1");
    // Sex only where its box shows (mode 4 shows it).
    auto m4 = nuevo(4);
    m4->Pon("txtSexo", "");
    EXPECT_FALSE(m4->ValidaCampos(6, false));
    EXPECT_EQ(usuario.ultimo(), "Debe cubrir el campo sexo.");
    auto m0 = nuevo(0);
    EXPECT_TRUE(m0->ValidaCampos(6, false));
    // An empty country chosen from the list.
    elegido = "FR";
    auto p = nuevo(0);
    p->Pon("txtPais", "");
    EXPECT_TRUE(p->ValidaCampos(1, false));
    EXPECT_EQ(p->T("txtPais"), "FR");
}

TEST_P(Control, NewAddressCreatedOrChosen)
{
    graba("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    graba("12345678Z", 3, "GARCIA", "LOPEZ", "ANA");
    auto c = nuevo(0);
    int principales = 0;
    c->MarcaPrincipal = [&] { ++principales; };
    int n = 0;
    c->CargarDatos("12345678Z", n, "");
    c->OpcionesDireccion = [](const std::string& t, const std::string& titulo) {
        EXPECT_EQ(titulo, "Opciones dirección");
        EXPECT_EQ(t, "¿Desea crear una nueva dirección o seleccionar una existente.?");
        return 1;
    };
    principales = 0;
    c->CmdNueDir();
    EXPECT_EQ(c->T("txtNDir"), "4");
    EXPECT_EQ(c->T("txtDom"), "");
    EXPECT_EQ(c->T("txtCpo"), "");
    EXPECT_EQ(c->T("txtApe1"), "GARCIA");
    EXPECT_FALSE(c->Principal);
    EXPECT_TRUE(c->Direccion.Añadir);
    EXPECT_EQ(c->Foco(), "txtSig");
    EXPECT_GE(principales, 1);
    // Choosing for a NIF with one visible address loads it.
    pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(),
                                         "UPDATE DirKov SET dir_Baja = 'S' WHERE dir_NDir = 3");
    c->OpcionesDireccion = [](const std::string&, const std::string&) { return 2; };
    c->CmdNueDir();
    EXPECT_EQ(c->T("txtNDir"), "0");
    EXPECT_EQ(c->T("txtDom"), "MAYOR");
    // Choosing for a NIF not in the directory behaves as creating.
    auto d = nuevo(0);
    d->Pon("txtNif", "87654321X");
    d->OpcionesDireccion = [](const std::string&, const std::string&) { return 2; };
    d->CmdNueDir();
    EXPECT_EQ(d->T("txtNDir"), "1");
}

TEST_P(Control, LayoutsOfTheDisplayModes)
{
    struct Caso {
        int modo;
        std::vector<const char*> visibles, ocultos;
        int alto;
    };
    const Caso casos[] = {
        {0, {"txtPais", "txtPF", "txtClaRes", "txtMun", "txtNifRep"}, {"txtPCon", "txtWeb", "txtSexo", "txtTipoNum"},
         2415},
        {1, {"txtPCon", "txtMun"}, {"txtWeb", "txtPueblo"}, 2730},
        {3, {"txtPCon", "txtRaz"}, {"txtClaRes", "txtMun", "txtZipCode", "txtNifRep"}, 2295},
        {4, {"txtSexo", "txtFNac", "txtNacion", "txtNAbre"}, {"txtPF", "txtRaz", "txtPCon"}, 2520},
        {5, {"txtPF", "lblPF"}, {"txtSexo", "txtNacion", "txtRaz"}, 2025},
        {6, {"txtTipoNum", "txtPueblo", "txtNomRep", "txtConRep", "lblDatos"}, {"txtMun", "txtPCon", "txtWeb"}, 4125},
        {7, {"txtWeb", "txtPCon"}, {"txtSexo", "txtNomRep"}, 2895},
        {9, {"cmdDirRep", "txtSexo", "txtNomRep"}, {"txtWeb"}, 3945},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        ControlDireccion c(k.modo);
        for (const char* n : k.visibles) EXPECT_TRUE(c.C(n).Visible) << n;
        for (const char* n : k.ocultos) EXPECT_FALSE(c.C(n).Visible) << n;
        EXPECT_EQ(c.Alto(), k.alto);
        EXPECT_EQ(c.LineaAyuda, "zrAyu");
    }
    // Captions and the municipality code's length.
    ControlDireccion m7(7);
    EXPECT_EQ(m7.T("lblWeb"), "Http");
    EXPECT_EQ(m7.T("lblCPostal"), "Cód.Pos...");
    EXPECT_EQ(m7.C("txtCMun").MaxLength, 3);
    EXPECT_FALSE(m7.C("txtNifRep").Enabled);
    ControlDireccion m4(4);
    EXPECT_EQ(m4.T("lblPais"), "Pais");
    EXPECT_EQ(m4.T("lblFNac"), "F. Nacimiento");
    EXPECT_EQ(m4.C("txtPoblacion").Width, 2855);
    EXPECT_EQ(ControlDireccion(3).C("txtPoblacion").Width, 4035);
    EXPECT_EQ(ControlDireccion(8).C("txtCMun").MaxLength, 5);
    // Modes 6 to 9 start from Spain.
    ControlDireccion m6(6);
    EXPECT_EQ(m6.T("txtPais"), "ES");
    EXPECT_EQ(m6.T("txtClaRes"), "1");
    EXPECT_EQ(m6.T("txtNacion"), "724");
    // Rows: the address of mode 0 sits on the fourth row, of mode 1 on the fifth.
    EXPECT_EQ(ControlDireccion(0).C("txtDom").Top, 1185);
    EXPECT_EQ(ControlDireccion(1).C("txtDom").Top, 1500);
    // A mode outside 0 to 9 gets the common steps only.
    ControlDireccion otro(12);
    EXPECT_EQ(otro.C("txtTipoNum").Top, 4545);
    EXPECT_TRUE(otro.C("txtTipoNum").Visible);
    EXPECT_FALSE(otro.C("txtPCon").Visible);
    // Writing the mode later does not move anything.
    ControlDireccion m0(0);
    m0.Modo(1);
    EXPECT_FALSE(m0.C("txtPCon").Visible);
}

TEST_P(Control, PostalCodeFillsProvinceAndTown)
{
    pruebas::InstalacionCuentas::ejecuta(inst->varnel(),
                                         "INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES ('28001', 'MADRID', 'MADRID')");
    auto c = nuevo(0);
    c->Pon("txtCpo", "28001");
    c->Intro("txtCpo");
    EXPECT_EQ(c->T("txtPro"), "MADRID");
    EXPECT_EQ(c->T("txtPoblacion"), "MADRID");
    // A foreign address looks nothing up.
    auto d = nuevo(0);
    d->Pon("txtPais", "FR");
    d->Pon("txtCpo", "28001");
    d->Intro("txtCpo");
    EXPECT_EQ(d->T("txtPro"), "");
}

TEST_P(Control, EmailEnterAsksTheHostToSaveByMode)
{
    for (const auto& [modo, graba, foco] :
         {std::tuple{0, 1, ""}, {3, 1, ""}, {8, 1, ""}, {4, 0, "txtSexo"}, {7, 0, "txtWeb"}}) {
        grabarDatos = 0;
        auto c = nuevo(modo);
        c->Intro("txtEmail");
        EXPECT_EQ(grabarDatos, graba) << modo;
        if (*foco) EXPECT_EQ(c->Foco(), foco) << modo;
    }
}

TEST_P(Control, ResidenceSexAndBirthData)
{
    auto c = nuevo(0);
    std::vector<std::string> claves;
    c->CambioClaveResidencia = [&](const std::string& k) { claves.push_back(k); };
    c->Pon("txtClaRes", "2");
    EXPECT_TRUE(c->C("txtPaisRes").Enabled);
    EXPECT_TRUE(c->C("txtZipCode").Enabled);
    c->Pon("txtPaisRes", "FR");
    c->Pon("txtClaRes", "3");
    EXPECT_FALSE(c->C("txtPaisRes").Enabled);
    c->Sale("txtClaRes", "txtApe1");
    EXPECT_EQ(c->T("txtPaisRes"), "");
    EXPECT_EQ(claves, (std::vector<std::string>{"2", "3"}));
    // Nationality: Extranjero told to the host on every Enter.
    int cambios = 0;
    c->CambioNacionalidad = [&] { ++cambios; };
    c->Pon("txtNacion", "250");
    c->Intro("txtNacion");
    EXPECT_TRUE(c->Extranjero());
    c->Pon("txtNacion", "724");
    c->Intro("txtNacion");
    EXPECT_FALSE(c->Extranjero());
    EXPECT_EQ(cambios, 2);
    // Mode 4: sex required, birth date required and not later than two years
    // before the fiscal year.
    auto m4 = nuevo(4);
    m4->Pon("txtSexo", "");
    EXPECT_FALSE(m4->Intro("txtSexo"));
    EXPECT_EQ(usuario.ultimo(), "Debe cubrir el campo sexo.");
    EXPECT_FALSE(m4->Intro("txtFNac"));
    EXPECT_EQ(usuario.ultimo(), "Debe cubrir la fecha de nacimiento del operario.");
    const std::string ejercicio = EjercicioActual;
    EjercicioActual = "2021";
    m4->Pon("txtFNac", "15/06/2020");
    EXPECT_TRUE(m4->Intro("txtFNac"));
    EXPECT_EQ(m4->T("txtFNac"), "31/12/2019");
    EjercicioActual = ejercicio;
    // Mode 0 asks for no birth date.
    EXPECT_TRUE(c->Intro("txtFNac"));
}

TEST_P(Control, RepresentativeKindAndResidenceKeyLists)
{
    auto c = nuevo(6);
    // The representative's address button follows its NIF.
    EXPECT_FALSE(c->C("cmdDirRep").Enabled);
    c->Pon("txtNifRep", "12345678Z");
    EXPECT_TRUE(c->C("cmdDirRep").Enabled);
    c->Pon("txtNifRep", "");
    EXPECT_FALSE(c->C("cmdDirRep").Enabled);
    // The list of kinds shows above its box while either has the focus.
    c->Entra("txtConRep");
    const auto& lista = c->C("lstCRep");
    EXPECT_TRUE(lista.Visible);
    EXPECT_EQ(lista.Left, c->C("txtConRep").Left);
    EXPECT_EQ(lista.Top + lista.Height + 10, c->C("txtConRep").Top);
    EXPECT_EQ(lista.Elementos, (std::vector<std::string>{"TUTELA O PATRIA P", "ADMINISTRADOR", "APODERADO"}));
    // Enter in an empty kind goes to the list only with a representative.
    EXPECT_TRUE(c->Intro("txtConRep"));
    c->Pon("txtNifRep", "12345678Z");
    EXPECT_FALSE(c->Intro("txtConRep"));
    EXPECT_EQ(c->Foco(), "lstCRep");
    c->Sale("txtConRep", "lstCRep");
    EXPECT_TRUE(lista.Visible);
    c->EligeLista("lstCRep", 0);
    EXPECT_EQ(c->T("txtConRep"), "TUTELA O PATRIA P");
    EXPECT_EQ(c->Foco(), "txtConRep");
    EXPECT_TRUE(c->Intro("txtConRep")); // filled: Enter moves on
    c->Sale("txtConRep", "txtDocRep");
    EXPECT_FALSE(lista.Visible);

    // Residence keys: a click takes the key, Enter also goes to its box.
    c->Entra("txtClaRes");
    EXPECT_TRUE(c->C("FraCla").Visible);
    EXPECT_EQ(c->C("List1").Elementos.at(3), "4.- Docum. Identificativo expedido en el país de residencia");
    c->Sale("txtClaRes", "List1");
    c->Entra("List1");
    c->PulsaLista("List1", 3);
    EXPECT_EQ(c->T("txtClaRes"), "4");
    EXPECT_EQ(c->Foco(), "List1"); // a click leaves the focus in the list
    c->EligeLista("List1", 1);
    EXPECT_EQ(c->T("txtClaRes"), "2");
    EXPECT_EQ(c->Foco(), "txtClaRes");
    EXPECT_TRUE(c->C("FraCla").Visible);
    c->Pon("txtClaRes", "5");
    EXPECT_EQ(c->C("List1").Seleccionado, 4);
    c->Sale("List1", "txtApe1");
    EXPECT_FALSE(c->C("FraCla").Visible);
}

TEST_P(Control, ViesLinkCopiesTheNifAndOpensTheCheckPage)
{
    // The desktop's opener is a stand-in that writes what it was given.
    kovra::testing::TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto abierto = dir.path() / "abierto.txt";
    kovra::testing::writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + abierto.string() + ".tmp' && mv '" +
                                             abierto.string() + ".tmp' '" + abierto.string() + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    auto c = nuevo(0);
    std::vector<std::string> copiados;
    c->CopiaPortapapeles = [&](const std::string& t) { copiados.push_back(t); };
    c->PulsaVies(); // an empty NIF is copied as well
    c->Pon("txtNif", "FR12345678901");
    c->PulsaVies();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(copiados, (std::vector<std::string>{"", "FR12345678901"}));
    for (int i = 0; i < 100 && !std::filesystem::exists(abierto); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(kovra::testing::readFile(abierto), ComunKovUfe::DireccionSedeAeat() + "\n");
}

TEST_P(Control, ChoosingAnAddressHandsOnTheHostsCustomerInModes8And9)
{
    graba("12345678Z", 0, "GARCIA");
    graba("12345678Z", 1, "GARCIA");
    Ventanas::Propiedades vistas;
    Ventanas::Registra("frmMDirCo", [&](Ventanas::Propiedades& p) {
        vistas = p;
        p["Tag"] = "1";
    });
    struct Caso {
        int modo;
        const char *codCli, *nDirEnv;
        const char *esperadoCli, *esperadoEnv;
    } casos[] = {
        {8, "C0007", "3", "C0007", "3"},
        {9, "C0007", " 12 ", "C0007", "12"},
        {9, "", "300", "-", "0"}, // not a byte
        {8, "C1", "x", "C1", "0"},
        {0, "C0007", "3", "-", "0"}, // other modes pass nothing
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.modo);
        auto c = nuevo(k.modo);
        std::map<std::string, std::string> host{{"txtCodCli", k.codCli}, {"txtNDirEnv", k.nDirEnv}};
        c->CampoAnfitrion = [&](const std::string& n) { return host[n]; };
        c->Pon("txtNif", "12345678Z");
        vistas.clear();
        c->NuevaDireccion(false);
        EXPECT_EQ(c->T("txtNDir"), "1");
        EXPECT_EQ(vistas.count("CodCli") ? vistas["CodCli"] : "-", k.esperadoCli);
        EXPECT_EQ(vistas["NDirEnv"], k.esperadoEnv);
    }
}

KOVRA_MOTORES(Control);

} // namespace
