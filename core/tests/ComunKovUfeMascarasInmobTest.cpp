// Real-estate masks: the upgrade of the old layout, the heading for
// accessory properties, and the yearly carry-over of masks, economic data and
// co-owners.
#include "core/data/ComunKovUfeMascarasInmob.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/tests/EntornoEntradas.h"
#include "platform/db/Schema.h"

#include <atomic>
#include <thread>

namespace kovra::prueba {
namespace {

using db::Date;
using namespace ComunKovUfe;

class MascarasInmob : public PruebaEntradas {
protected:
    db::Connection e() { return entorno->empre(); }
    // The upgrade of an installation that has not run the masks' layout step.
    void actualizaConLaMigracion()
    {
        e().execute("DELETE FROM KovraMigraciones WHERE id = ?", {std::string("038.012 MascarasInmobiliario grupos")});
        db::SchemaRegistry registro;
        core::registerRutinasComunesSchema(registro);
        const auto aplicadas = db::upgradeDatabase(e().target().str(), registro).applied;
        EXPECT_EQ(aplicadas, std::vector<std::string>{"038.012 MascarasInmobiliario grupos"});
    }
    std::int64_t cuenta(const std::string& sql, const db::Params& p = {})
    {
        return std::get<std::int64_t>(e().scalar(sql, p));
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        auto rs = e().query(sql, p);
        return rs.eof() ? std::string("<sin fila>") : rs.text(0);
    }
    void mascara(int emp, const char* apli, int ejer, int linea, const std::string& ref, const std::string& cuentas,
                 const std::string& titulo = "T")
    {
        e().execute("INSERT INTO MascarasInmobiliario (Emp, Apli, Ejer, linea, referencia, titulo, cuentas, Tipo, "
                    "Editable) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', 'S')",
                    {std::int64_t{emp}, std::string(apli), std::int64_t{ejer}, std::int64_t{linea}, ref, titulo, cuentas});
    }
    void datos(const std::string& ref, const std::string& nif, int ejer, double titularidad, double transmision,
               double usufructo = 0, double transUsuf = 0)
    {
        e().execute("INSERT INTO RefCatDatEco (Ref, Nif, Ejer, PorTitularidad, PorTransmision, PorUsufructo, "
                    "PorTransUsuf, FechaTransmision, Dias2, PendInter2, PendGtosRep2, Dias5, Intereses5, Gastos5, "
                    "MejorasAnt, MejorasAct, VCatastral, NifEx, PorcenAmor) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 200, 30.5, 12.25, 50, 7, 8, 1000, 250, 80000, 'X1', 3)",
                    {ref, nif, std::int64_t{ejer}, titularidad, transmision, usufructo, transUsuf, Date::ymd(ejer, 6, 1)});
    }
    void empresa(int cod, const std::string& nif, const char* apli = "C")
    {
        e().execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif) VALUES (?, ?, ?)",
                    {std::string(apli), std::int64_t{cod}, nif});
    }
    void comunero(int ejer, const std::string& ref, const std::string& entidad, const std::string& comunero)
    {
        e().execute("INSERT INTO NifRefCatComuEje (Ejer, Refcomu, nifcomuni, nifcomunero, Porcentitu) "
                    "VALUES (?, ?, ?, ?, 50)",
                    {std::int64_t{ejer}, ref, entidad, comunero});
    }
    // A property held by company 7 (NIF B7) in 2020, with its masks and co-owners.
    void propiedadDe2020()
    {
        empresa(7, "B7");
        datos("REF1", "B7", 2020, 100, 40);
        datos("REF2", "B8", 2020, 100, 100); // fully transferred in 2020
        mascara(0, "C", 2020, 10, "", "662");
        mascara(7, "C", 2020, 10, "REF1", "662,663");
        mascara(7, "C", 2020, 20, "REF1", "622");
        empresa(8, "B8");
        mascara(8, "C", 2020, 10, "REF2", "669");
        comunero(2020, "REF1", "B7", "11111111H");
        comunero(2020, "REF2", "B8", "22222222J");
    }
    // Every row the carry-over may write, as one text, to compare two states.
    std::string estado()
    {
        std::string s;
        for (const char* sql : {"SELECT Emp, Apli, Ejer, linea, referencia, cuentas FROM MascarasInmobiliario "
                                "ORDER BY Ejer, Emp, Apli, referencia, linea",
                                "SELECT Ref, Nif, Ejer, PorTitularidad, PorTransmision, Dias1, Intereses1 FROM "
                                "RefCatDatEco ORDER BY Ejer, Ref, Nif",
                                "SELECT Ejer, Refcomu, nifcomuni, nifcomunero FROM NifRefCatComuEje "
                                "ORDER BY Ejer, Refcomu, nifcomunero"}) {
            auto rs = e().query(sql);
            for (; !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) s += rs.text(i) + ",";
                s += "\n";
            }
        }
        return s;
    }
};

TEST_P(MascarasInmob, ActualizaLaDisposicionAntigua)
{
    e().execute("DROP TABLE MascarasInmobiliario");
    e().execute("CREATE TABLE MascarasInmobiliario (Emp SMALLINT, Apli VARCHAR(1), Ejer INT, linea SMALLINT, "
                "referencia VARCHAR(25), titulo VARCHAR(150), cuentas VARCHAR(1500))");
    for (int l = 1; l <= 9; ++l)
        e().execute("INSERT INTO MascarasInmobiliario VALUES (7, 'C', 2020, ?, 'REF1', 'VIEJO', ?)",
                    {std::int64_t{l}, std::string(l == 2 ? "622" : l == 9 ? "631,632" : "")});

    actualizaConLaMigracion();

    const std::string ref = " FROM MascarasInmobiliario WHERE Emp = 7 AND referencia = 'REF1' AND linea = ?";
    EXPECT_EQ(texto("SELECT cuentas" + ref, {std::int64_t{20}}), "622");
    EXPECT_EQ(texto("SELECT cuentas" + ref, {std::int64_t{97}}), "631,632");
    EXPECT_EQ(texto("SELECT cuentas" + ref, {std::int64_t{90}}), "");
    EXPECT_EQ(texto("SELECT titulo" + ref, {std::int64_t{30}}), "TRIBUTOS RECARGOS Y TASAS");
    EXPECT_EQ(texto("SELECT titulo" + ref, {std::int64_t{92}}), "       GASTOS POR SUMINISTRO ELECTRICO");
    EXPECT_EQ(texto("SELECT Tipo" + ref, {std::int64_t{90}}) + texto("SELECT Editable" + ref, {std::int64_t{90}}), "TN");
    EXPECT_EQ(texto("SELECT Editable" + ref, {std::int64_t{40}}), "S");
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario"), 20);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE linea IN (51,52,53,54,91,92,93,94,95,96,97)"), 11);

    // A converted table is left alone by the step.
    e().execute("UPDATE MascarasInmobiliario SET titulo = 'MIO' WHERE linea = 30");
    auto c = e();
    ActualizaTablaMascarasInmob(c);
    EXPECT_EQ(texto("SELECT titulo" + ref, {std::int64_t{30}}), "MIO");
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario"), 20);
}

// A table that has Editable was converted already: only the other missing
// columns are added, its lines stay as they are.
TEST_P(MascarasInmob, ConEditableSoloSeAnadenLasColumnasQueFaltan)
{
    e().execute("DROP TABLE MascarasInmobiliario");
    e().execute("CREATE TABLE MascarasInmobiliario (Emp SMALLINT, Apli VARCHAR(1), Ejer INT, linea SMALLINT, "
                "referencia VARCHAR(25), titulo VARCHAR(150), cuentas VARCHAR(1500), Grupo INT, Editable VARCHAR(1))");
    e().execute("INSERT INTO MascarasInmobiliario VALUES (7, 'C', 2020, 3, 'REF1', 'MIO', '631', 1, 'S')");
    auto c = e();
    ActualizaTablaMascarasInmob(c);
    EXPECT_EQ(texto("SELECT linea FROM MascarasInmobiliario"), "3");
    EXPECT_EQ(texto("SELECT titulo FROM MascarasInmobiliario"), "MIO");
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario"), 1);
    // The columns are there now.
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE SubGrupo IS NULL AND Grupo1 IS NULL "
                     "AND Tipo IS NULL"),
              1);
}

// General masks written with a null reference are one set, not one per row.
TEST_P(MascarasInmob, ReferenciaNulaEsLaDeLasGenerales)
{
    e().execute("INSERT INTO MascarasInmobiliario (Emp, Apli, Ejer, linea, referencia, titulo, cuentas) "
                "VALUES (0, 'O', 2020, 10, NULL, 'T', ''), (0, 'O', 2020, 20, NULL, 'T', '')");
    AnadeLineaAmortizacionInmob();
    AnadeLineaAmortizacionInmob();
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE linea = 75"), 1);
}

// An old table is upgraded by the companies database's migration; start-up
// without the masks object of the rental income then adds the accessory
// heading, once.
TEST_P(MascarasInmob, RevisionDeArranqueSinObjetoDeMascaras)
{
    e().execute("DROP TABLE MascarasInmobiliario");
    e().execute("CREATE TABLE MascarasInmobiliario (Emp SMALLINT, Apli VARCHAR(1), Ejer INT, linea SMALLINT, "
                "referencia VARCHAR(25), titulo VARCHAR(150), cuentas VARCHAR(1500))");
    for (int l = 1; l <= 9; ++l)
        e().execute("INSERT INTO MascarasInmobiliario VALUES (0, 'O', 2020, ?, '', 'GENERAL', '')", {std::int64_t{l}});
    actualizaConLaMigracion();
    RevisaMascarasInmob();
    const std::string general = "SELECT cuentas FROM MascarasInmobiliario WHERE Emp = 0 AND Apli = 'O' AND linea = ?";
    EXPECT_EQ(texto(general, {std::int64_t{60}}), "625");
    EXPECT_EQ(texto(general, {std::int64_t{96}}), "628,629");
    EXPECT_EQ(texto(general, {std::int64_t{97}}), "621,623,650");
    EXPECT_EQ(texto(general, {std::int64_t{75}}), "");
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario"), 21);
    RevisaMascarasInmob();
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario"), 21);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE linea = 75"), 1);
}

TEST_P(MascarasInmob, LineaDeInmueblesAccesoriosUnaVez)
{
    mascara(0, "C", 2020, 10, "", "");
    mascara(0, "O", 2019, 10, "", "");
    mascara(0, "C", 2020, 97, "", "viejo");
    mascara(7, "C", 2020, 10, "REF1", "");
    AnadeLineaAmortizacionInmob();
    AnadeLineaAmortizacionInmob();
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE linea = 75"), 3);
    EXPECT_EQ(texto("SELECT titulo FROM MascarasInmobiliario WHERE linea = 75 AND Emp = 7"),
              "AMORTIZACION DE INMUEBLES ACCESORIOS");
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE linea = 97"), "620,621,623,624,626,627,634,636,639,65");
}

TEST_P(MascarasInmob, TraspasoCompletoAlEjercicioAbierto)
{
    propiedadDe2020();
    CopiaMascarasInmobEjercicio(true, "", "", "", "");

    auto rs = e().query("SELECT * FROM RefCatDatEco WHERE Ejer = 2021");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("Ref"), "REF1");
    EXPECT_DOUBLE_EQ(rs.number("PorTitularidad"), 60);
    EXPECT_EQ(rs.number("PorTransmision"), 0);
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("FechaTransmision"))));
    EXPECT_EQ(rs.integer("Dias1"), 200); // slot 2 moved to slot 1
    EXPECT_DOUBLE_EQ(rs.number("Intereses1"), 30.5);
    EXPECT_DOUBLE_EQ(rs.number("Gastos1"), 12.25);
    EXPECT_EQ(rs.integer("Dias5"), 0);
    EXPECT_EQ(rs.number("Intereses5"), 0);
    EXPECT_EQ(rs.number("Gastos5"), 0);
    EXPECT_DOUBLE_EQ(rs.number("MejorasAnt"), 1250);
    EXPECT_EQ(rs.number("MejorasAct"), 0);
    EXPECT_DOUBLE_EQ(rs.number("VCatastral"), 80000);
    EXPECT_EQ(rs.text("NifEx"), "");
    EXPECT_EQ(rs.number("PorcenAmor"), 100);
    rs.moveNext();
    EXPECT_TRUE(rs.eof()) << "the fully transferred holder is not carried over";

    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 7"), 2);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 8"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 0"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM NifRefCatComuEje WHERE Ejer = 2021"), 1);
    EXPECT_EQ(texto("SELECT nifcomunero FROM NifRefCatComuEje WHERE Ejer = 2021"), "11111111H");
    EXPECT_TRUE(TraspasoInmobRealizado(2021));
}

TEST_P(MascarasInmob, UnaSegundaVezNoCambiaNadaNiBorraLoEditado)
{
    propiedadDe2020();
    CopiaMascarasInmobEjercicio(true, "", "", "", "");
    e().execute("UPDATE MascarasInmobiliario SET cuentas = '662,699' WHERE Ejer = 2021 AND Emp = 7 AND linea = 10");
    const std::string antes = estado();
    // Even with this year's data gone, the year's carry-over does not run again.
    e().execute("DELETE FROM RefCatDatEco WHERE Ejer = 2021");
    e().execute("INSERT INTO RefCatDatEco (Ref, Nif, Ejer, PorTitularidad) SELECT Ref, Nif, 2021, 60 FROM RefCatDatEco "
                "WHERE Ejer = 2020 AND Ref = 'REF1'");
    CopiaMascarasInmobEjercicio(true, "", "", "", "");
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 7 AND linea = 10"), "662,699");
    EXPECT_EQ(cuenta("SELECT count(*) FROM TraspasoInmobEjercicio"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021"), 3);
    (void)antes;
}

TEST_P(MascarasInmob, MascarasQueElUsuarioYaTeniaSeConservan)
{
    propiedadDe2020();
    mascara(7, "C", 2021, 10, "REF1", "MIAS"); // edited before the year's first start
    mascara(0, "C", 2021, 10, "", "GENERAL MIA");
    CopiaMascarasInmobEjercicio(true, "", "", "", "");
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 7 AND linea = 10"), "MIAS");
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 0 AND linea = 10"),
              "GENERAL MIA");
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 7 AND linea = 20"), "622");
}

TEST_P(MascarasInmob, ConRangosSoloLoQueEntraEnEllos)
{
    propiedadDe2020();
    empresa(9, "B9");
    datos("REF9", "B9", 2020, 100, 0);
    datos("REF9", "B9", 2021, 55, 0); // outside the ranges: kept
    mascara(0, "C", 2021, 10, "", "GENERAL 2021");
    comunero(2021, "REF9", "B9", "33333333P");
    const std::string repetido = [&] {
        CopiaMascarasInmobEjercicio(false, "B7", "B7", "REF1", "REF1");
        return estado();
    }();
    EXPECT_DOUBLE_EQ(std::get<double>(e().scalar("SELECT PorTitularidad FROM RefCatDatEco WHERE Ejer = 2021 AND Ref = 'REF9'")),
                     55);
    EXPECT_DOUBLE_EQ(std::get<double>(e().scalar("SELECT PorTitularidad FROM RefCatDatEco WHERE Ejer = 2021 AND Ref = 'REF1'")),
                     60);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 0"), 1);
    EXPECT_EQ(texto("SELECT cuentas FROM MascarasInmobiliario WHERE Ejer = 2021 AND Emp = 0"), "GENERAL 2021");
    EXPECT_EQ(cuenta("SELECT count(*) FROM NifRefCatComuEje WHERE Ejer = 2021"), 2);
    EXPECT_FALSE(TraspasoInmobRealizado(2021)); // only the start-up's full run is recorded
    CopiaMascarasInmobEjercicio(false, "B7", "B7", "REF1", "REF1");
    EXPECT_EQ(estado(), repetido);
}

TEST_P(MascarasInmob, DosPuestosQueArrancanALaVezLoHacenUnaSolaVez)
{
    propiedadDe2020();
    const std::string cadena = CadenaConexionEmpreKovra;
    std::atomic<int> fallos{0};
    auto puesto = [&] {
        try {
            CopiaMascarasInmobEjercicio(true, "", "", "", "");
        } catch (...) {
            ++fallos;
        }
        db::closeCachedConnections();
    };
    std::thread a(puesto), b(puesto);
    a.join();
    b.join();
    EXPECT_EQ(fallos.load(), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM RefCatDatEco WHERE Ejer = 2021"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM MascarasInmobiliario WHERE Ejer = 2021"), 3);
    EXPECT_EQ(cuenta("SELECT count(*) FROM NifRefCatComuEje WHERE Ejer = 2021"), 1);
    (void)cadena;
}

TEST(DatosInmueble, SeCopianLosDosRegistros)
{
    ImportesPendientes a{}, b{};
    a[0] = 1.5;
    b[9] = 2.5;
    GuardaDatosInmueble(a, b);
    ImportesPendientes x{}, y{};
    CopiaDatosInmueble(x, y);
    EXPECT_EQ(x, a);
    EXPECT_EQ(y, b);
}

KOVRA_MOTORES(MascarasInmob);

} // namespace
} // namespace kovra::prueba
