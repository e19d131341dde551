// The directory record on a real database: the outcomes of a load (entry,
// none, chooser closed, hidden addresses), what a save writes (defaults,
// principal address, cut texts, apostrophes, empty dates), address numbers,
// one transaction for an entry and its addresses, and the unique key.
#include "accounts/directory/ClsDirKovUfe.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ZraRCom.h"
#include "accounts/directory/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using directorio::clsDirKovUfe;
using pruebas::Motor;

namespace {

class Registro : public pruebas::EntornoDirectorio {
protected:
    void TearDown() override
    {
        Ventanas::Quita("frmMDirCo");
        EntornoDirectorio::TearDown();
    }
    // An entry saved through the record.
    void graba(const std::string& nif, int ndir, const std::string& ape1, const std::string& calle = {})
    {
        clsDirKovUfe d;
        d.Nif = nif;
        d.Ndir = ndir;
        d.Ape1 = ape1;
        d.Calle = calle;
        d.Grabar();
    }
    std::string columna(const std::string& col, const std::string& nif, int ndir)
    {
        return texto(inst->empreKovra(), "SELECT " + col + " FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?",
                     {nif, std::int64_t{ndir}});
    }
    void oculta(const std::string& nif, int ndir)
    {
        pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(),
                                             "UPDATE DirKov SET dir_Baja = 'S' WHERE dir_nif = ? AND dir_NDir = ?",
                                             {nif, std::int64_t{ndir}});
    }
};

TEST_P(Registro, LoadOutcomes)
{
    clsDirKovUfe d;
    d.Principal = false;
    d.Calle = "previa";
    int n = -1;
    // No row: 1, Añadir, principal for a NIF without a principal, the rest kept.
    EXPECT_EQ(d.Cargar("B12345674", n), 1);
    EXPECT_TRUE(d.Añadir);
    EXPECT_TRUE(d.Principal);
    EXPECT_EQ(d.Calle, "previa");

    graba("B12345674", 0, "FERRETERIA GARCIA SL", "MAYOR");
    graba("B12345674", 1, "FERRETERIA GARCIA SL", "MENOR");
    graba("B12345674", 2, "FERRETERIA GARCIA SL", "OCULTA");
    oculta("B12345674", 2);

    // Two visible addresses: the chooser; closing it gives 2 and reads nothing.
    Ventanas::Propiedades pedido;
    std::string respuesta;
    Ventanas::Registra("frmMDirCo", [&](Ventanas::Propiedades& p) {
        pedido = p;
        p["Tag"] = respuesta;
        p["DirPrincipal"] = "N";
    });
    clsDirKovUfe e;
    n = -1;
    EXPECT_EQ(e.Cargar("B12345674", n, "", "43", 0), 2);
    EXPECT_EQ(pedido["Nif"], "B12345674");
    EXPECT_EQ(pedido["Todas"], "N");
    EXPECT_EQ(pedido["CodCli"], "43");
    EXPECT_TRUE(e.Añadir);
    EXPECT_TRUE(e.Calle.empty());

    // The chooser's pick is loaded.
    respuesta = "1";
    n = -1;
    EXPECT_EQ(e.Cargar("B12345674", n), 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e.Calle, "MENOR");
    EXPECT_FALSE(e.Añadir);
    EXPECT_EQ(e.Nie, "9");

    // A number given: no chooser.
    n = 0;
    EXPECT_EQ(e.Cargar("B12345674", n), 0);
    EXPECT_EQ(e.Calle, "MAYOR");
    EXPECT_TRUE(e.Principal) << "the first address saved is the principal one";

    // A country filter: rows of other countries are neither counted nor read.
    n = -1;
    EXPECT_EQ(e.Cargar("B12345674", n, "FR"), 1);
    EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();
}

TEST_P(Registro, ANifWithOnlyHiddenAddresses)
{
    clsDirKovUfe a;
    a.Nif = "12345678Z";
    a.Ape1 = "GARCIA";
    a.Nombre = "ANA";
    a.Calle = "MAYOR";
    a.Telef = "986111111";
    a.Movil = "600000000";
    a.Grabar();
    oculta("12345678Z", 0);

    // No: a new address with the next number, the names kept, the street cleared.
    usuario.respuestas = {7};
    clsDirKovUfe d;
    int n = -1;
    EXPECT_EQ(d.Cargar("12345678Z", n), 0);
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0], "La dirección del NIF: 12345678Z esta oculta.\n¿Desea mostrarla nuevamente?");
    EXPECT_EQ(usuario.estilos[0], 68);
    EXPECT_EQ(d.Ndir, 1);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(d.Añadir);
    EXPECT_EQ(d.Ape1, "GARCIA");
    EXPECT_EQ(d.Movil, "600000000");
    EXPECT_TRUE(d.Calle.empty());
    EXPECT_TRUE(d.Telef.empty());
    EXPECT_EQ(columna("dir_Baja", "12345678Z", 0), "S") << "the hidden row stays hidden";

    // Yes: address 0 shown again and loaded.
    usuario.respuestas = {6};
    clsDirKovUfe e;
    n = -1;
    EXPECT_EQ(e.Cargar("12345678Z", n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(e.Calle, "MAYOR");
    EXPECT_FALSE(e.Añadir);
    EXPECT_EQ(columna("dir_Baja", "12345678Z", 0), "N");
}

TEST_P(Registro, SaveWritesDefaultsPrincipalCutTextsApostrophesAndEmptyDates)
{
    clsDirKovUfe d;
    d.Nif = "12345678Z";
    d.Ndir = 0;
    d.Ape1 = std::string(60, 'A');
    d.Ape2 = "O'DONNELL";
    d.Nombre = "JUAN";
    d.Sigla = "BLOQUE";
    d.Calle = "MAYOR";
    d.Numero = "5";
    d.CPostal = "28001";
    d.Poblacion = "Madrid";
    d.Grabar();
    EXPECT_FALSE(d.Añadir);
    EXPECT_EQ(columna("Dir_Ape1", "12345678Z", 0), std::string(50, 'A'));
    EXPECT_EQ(columna("dir_ape2", "12345678Z", 0), "O'DONNELL");
    EXPECT_EQ(columna("dir_Pais", "12345678Z", 0), "ES");
    EXPECT_EQ(columna("dir_PaisN", "12345678Z", 0), "724");
    EXPECT_EQ(columna("dir_Nacion", "12345678Z", 0), "724");
    EXPECT_EQ(columna("dir_tipnif", "12345678Z", 0), "1");
    EXPECT_EQ(columna("dir_tiponum", "12345678Z", 0), "NUM");
    EXPECT_EQ(columna("dir_Nie", "12345678Z", 0), "1");
    EXPECT_EQ(columna("dir_NAbre", "12345678Z", 0), "AAO'J");
    EXPECT_EQ(columna("dir_sigla", "12345678Z", 0), "BLOQU") << "a six-letter word is cut to five";
    EXPECT_EQ(columna("dir_sig", "12345678Z", 0), "BL");
    EXPECT_EQ(columna("dir_Prin", "12345678Z", 0), "S");
    EXPECT_EQ(columna("dir_PF", "12345678Z", 0), "S");
    EXPECT_EQ(columna("Dir_M347", "12345678Z", 0), "S");
    EXPECT_EQ(columna("coalesce(Revision, '')", "12345678Z", 0), "");
    EXPECT_EQ(columna("dir_Baja", "12345678Z", 0), "N");
    EXPECT_EQ(d.NombreCompleto, std::string(60, 'A') + " O'DONNELL JUAN");

    // The empty date is stored as 1 January 1900 and loads back empty.
    EXPECT_EQ(columna("dir_FNac", "12345678Z", 0).substr(0, 10), "01/01/1900");
    clsDirKovUfe e;
    int n = 0;
    ASSERT_EQ(e.Cargar("12345678Z", n), 0);
    EXPECT_TRUE(ZraRCom::EsFechaVacia(e.FecNac));
    EXPECT_EQ(e.Ape2, "O'DONNELL");
    EXPECT_EQ(e.domicilio, "BL MAYOR 5");
    // A real date goes and comes back.
    e.FecNac = db::Date::ymd(1980, 2, 29);
    e.Grabar();
    clsDirKovUfe f;
    n = 0;
    ASSERT_EQ(f.Cargar("12345678Z", n), 0);
    EXPECT_EQ(f.FecNac, db::Date::ymd(1980, 2, 29));

    // An update leaves the form-347 mark and the review mark alone.
    pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(),
                                         "UPDATE DirKov SET Dir_M347 = 'N', Revision = 'R' WHERE dir_nif = ?",
                                         {std::string("12345678Z")});
    f.Grabar();
    EXPECT_EQ(columna("Dir_M347", "12345678Z", 0), "N");
    EXPECT_EQ(columna("Revision", "12345678Z", 0), "R");

    // A second address of a NIF with a principal one is not principal.
    clsDirKovUfe g;
    g.Nif = "12345678Z";
    g.Ndir = 1;
    g.Ape1 = "GARCIA";
    g.Grabar();
    EXPECT_EQ(columna("dir_Prin", "12345678Z", 1), "N");

    // A company: no second surname, first name nor abbreviation, mark N.
    clsDirKovUfe c;
    c.Nif = "B12345674";
    c.Ape1 = "FERRETERIA";
    c.Ape2 = "X";
    c.Nombre = "Y";
    c.Nie = "9";
    c.Grabar();
    EXPECT_EQ(columna("coalesce(dir_ape2, '')", "B12345674", 0), "");
    EXPECT_EQ(columna("coalesce(dir_NAbre, '')", "B12345674", 0), "");
    EXPECT_EQ(columna("dir_PF", "B12345674", 0), "N");
}

TEST_P(Registro, AddressNumbersAndHiddenPrincipal)
{
    graba("B12345674", 0, "A");
    graba("B12345674", 3, "A");
    oculta("B12345674", 3);
    clsDirKovUfe d;
    EXPECT_EQ(d.DameNumDir("B12345674"), "4");
    EXPECT_EQ(d.DameNumDir("B99999999"), "1");

    // DardeBaja hides a principal address and leaves its mark.
    d.Nif = "B12345674";
    d.Ndir = 0;
    d.DardeBaja();
    EXPECT_EQ(columna("dir_Baja", "B12345674", 0), "S");
    EXPECT_EQ(columna("dir_Prin", "B12345674", 0), "S");
    // A NIF whose only principal is hidden: another save stays 'N'.
    graba("B12345674", 5, "A");
    EXPECT_EQ(columna("dir_Prin", "B12345674", 5), "N");

    EXPECT_TRUE(d.ExisteDireccion("B12345674", 0, ""));
    EXPECT_FALSE(d.ExisteDireccion("B12345674", 0, "ES")) << "with a country only visible addresses count";
    EXPECT_TRUE(d.ExisteDireccion("B12345674", 5, "ES"));
}

TEST_P(Registro, TransferredAddressesFindTheirNumber)
{
    graba("B12345674", 0, "A", "MAYOR");
    graba("B12345674", 1, "A", "MAYOR");
    pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_num = '5' WHERE dir_NDir = 0");
    pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_num = '7' WHERE dir_NDir = 1");
    clsDirKovUfe d;
    d.Nif = "B12345674";
    d.Calle = "MAYOR";
    d.Numero = "5";
    d.MirarDireccionTraspaso();
    EXPECT_FALSE(d.Añadir);
    EXPECT_EQ(d.Ndir, 0);
    d.Numero = "9";
    d.MirarDireccionTraspaso();
    EXPECT_TRUE(d.Añadir);
    EXPECT_EQ(d.Ndir, 2);
    clsDirKovUfe n;
    n.Nif = "B99999999";
    n.MirarDireccionTraspaso();
    EXPECT_EQ(n.Ndir, 0);
    EXPECT_TRUE(n.Principal);
    EXPECT_TRUE(n.Añadir);
}

TEST_P(Registro, AnEntryAndItsAddressesAreSavedInOneTransaction)
{
    std::vector<clsDirKovUfe> direcciones(2);
    direcciones[0].Nif = direcciones[1].Nif = "B12345674";
    direcciones[0].Ape1 = direcciones[1].Ape1 = "FERRETERIA";
    direcciones[0].Ndir = 0;
    direcciones[1].Ndir = 1;
    // The second address breaks the postal-code table's key width on purpose:
    // its save fails after the first address was written.
    pruebas::InstalacionCuentas::ejecuta(inst->varnel(), "DROP TABLE cpostal");
    direcciones[1].CPostal = "36001";
    EXPECT_ANY_THROW(directorio::clsDirKovUfe::GrabarDirecciones(direcciones));
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT count(*) FROM DirKov WHERE dir_nif = 'B12345674'"), "0")
        << "nothing of the entry is left half-written";
}

TEST_P(Registro, ThePairIsUniqueAndASecondInsertBecomesAnUpdate)
{
    graba("B12345674", 0, "PRIMERO");
    EXPECT_ANY_THROW(pruebas::InstalacionCuentas::ejecuta(
        inst->empreKovra(), "INSERT INTO DirKov (dir_nif, dir_NDir) VALUES ('B12345674', 0)"));
    // Two workstations saving the same new address: the later one updates.
    clsDirKovUfe d;
    d.Nif = "B12345674";
    d.Ndir = 0;
    d.Ape1 = "SEGUNDO";
    d.Grabar();
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT count(*) FROM DirKov"), "1");
    EXPECT_EQ(columna("Dir_Ape1", "B12345674", 0), "SEGUNDO");
}

TEST_P(Registro, AddressesWindowOfAnEntry)
{
    Ventanas::Propiedades pedido;
    Ventanas::Registra("frmMDirCo", [&](Ventanas::Propiedades& p) {
        pedido = p;
        p["DirPrincipal"] = "S";
    });
    clsDirKovUfe d;
    d.AbrePantaDirecciones("B12345674");
    EXPECT_TRUE(pedido.empty()) << "a NIF without rows opens nothing";
    EXPECT_FALSE(d.Principal);
    graba("B12345674", 0, "A");
    d.AbrePantaDirecciones("B12345674");
    EXPECT_EQ(pedido["Todas"], "S");
    EXPECT_TRUE(d.Principal);
}

KOVRA_MOTORES(Registro);

} // namespace
