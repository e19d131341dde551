// Due dates and VAT side of an entry, cash-criterion checks and the clean-up
// of orphan due dates.
#include "core/data/ComunKovUfeCriterioCaja.h"
#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/tests/EntornoEntradas.h"

namespace kovra::prueba {
namespace {

using db::Date;
using namespace ComunKovUfe;

class VencimientosAsiento : public PruebaEntradas {
protected:
    void linea(int asiento, int lin, const std::string& cuenta, std::int64_t ven = 0, const std::string& tipoVen = "",
               int ejer = 2021)
    {
        entorno->empresa().execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven, dia_TipoVen, "
                                   "Dia_Impret, Dia_Supli) VALUES (?, ?, ?, ?, ?, ?, 1.5, 2.25)",
                                   {std::int64_t{asiento}, std::int64_t{lin}, std::int64_t{ejer}, cuenta, ven, tipoVen});
    }
    void vencimiento(std::int64_t num, int plazo, const char* cartera, const std::string& ultimo = "",
                     const std::string& marca = "", const std::string& contra = "57200001", Date fecha = Date::ymd(2021, 3, 31),
                     const std::string& criterio = "Z")
    {
        entorno->empresa().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_ven, ven_contra_08, "
                                   "Ven_Ultimo, ven_marca, Ven_CriCP) VALUES (?, ?, ?, 2021, ?, ?, ?, ?, ?)",
                                   {num, std::int64_t{plazo}, std::string(cartera), fecha, contra, ultimo, marca, criterio});
    }
    std::int64_t cuenta(const std::string& sql)
    {
        return std::get<std::int64_t>(entorno->empresa().scalar(sql));
    }
};

TEST_P(VencimientosAsiento, LadoDeIvaDelAsiento)
{
    linea(5, 1, "43000001", 70, "C");
    linea(5, 2, "47700021", 70);
    linea(5, 3, "47200021", 71);
    linea(6, 1, "57200001", 0, "");
    linea(6, 2, "43000001", 0, "C");
    EXPECT_EQ(DameTipoVencimientoAsiento(5), "P");
    EXPECT_EQ(DameCuentaIvaAsiento(5), "472");
    EXPECT_EQ(DameTipoLibroAsiento(5, 1), "G");
    EXPECT_EQ(DameTipoVencimientoAsiento(6), ""); // first line without portfolio
    EXPECT_EQ(DameCuentaIvaAsiento(6), "");
    EXPECT_EQ(DameTipoVencimientoAsiento(99), "");
    EXPECT_EQ(DameTipoLibroAsiento(99, -1), "-1");
    EXPECT_EQ(DameVencimientoAsiento(5), 70);
    EXPECT_EQ(DameVencimientoAsiento(99), 0);

    double suplidos = -1, retencion = -1;
    DameRetencionSuplidos(5, "477", suplidos, retencion);
    EXPECT_DOUBLE_EQ(suplidos, 2.25);
    EXPECT_DOUBLE_EQ(retencion, 1.5);
    DameRetencionSuplidos(5, "475", suplidos, retencion);
    EXPECT_EQ(suplidos, 0);
    EXPECT_EQ(retencion, 0);
}

TEST_P(VencimientosAsiento, AsientoDeUnJuegoCompartidoEsElMenor)
{
    linea(9, 1, "47700021", 80);
    linea(4, 1, "47700021", 80);
    linea(3, 1, "47200021", 80);
    EXPECT_EQ(DameAsientosVencimiento(80, 2021, "C"), 4);
    EXPECT_EQ(DameAsientosVencimiento(80, 2021, "P"), 3);
    EXPECT_EQ(DameAsientosVencimiento(81, 2021, "C"), 0);
}

TEST_P(VencimientosAsiento, CobroEnEfectivoYOrigenDelCobro)
{
    auto e = entorno->empresa();
    e.execute("INSERT INTO mayor (may_cuenta, may_cobefec, May_DesOM) VALUES ('57000001', '', 'CAJA TIENDA')");
    e.execute("INSERT INTO mayor (may_cuenta, may_cobefec) VALUES ('57000002', ' ')");
    e.execute("INSERT INTO mayor (may_cuenta, may_cobefec) VALUES ('57000003', 'N')");
    e.execute("INSERT INTO mayor (may_cuenta, may_cobefec, May_Banco, May_Cta, iban) "
              "VALUES ('57200001', 'S', '00490001', '123456789012', '')");
    e.execute("INSERT INTO mayor (may_cuenta, May_Banco, May_Cta) VALUES ('57200002', '0049001', '123456789012')");
    EXPECT_EQ(DameCobroEfectivo("57000001"), "P");
    EXPECT_EQ(DameCobroEfectivo("57000003"), "N");
    EXPECT_EQ(DameCobroEfectivo("57200001"), "N"); // a bank, whatever it stores
    EXPECT_EQ(DameCobroEfectivo("57099999"), "N");

    UsuarioGuionado usuario;
    usuario.respuestas = {6};
    EXPECT_EQ(CompruebaCobroEfectivo("57000002"), "S"); // blanks only: asked
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "¿Es un cobro en efectivo?");
    EXPECT_EQ(CompruebaCobroEfectivo("57000003"), "N"); // stored: not asked
    EXPECT_EQ(usuario.mensajes.size(), 1u);

    std::string medio = "antes", tipo = "X";
    DameOrigenCobro("57200001", medio, tipo);
    EXPECT_EQ(medio, "00490001123456789012");
    EXPECT_EQ(tipo, "C");
    medio = "antes";
    tipo = "X";
    DameOrigenCobro("57200002", medio, tipo); // 19 characters: nothing
    EXPECT_EQ(medio, "antes");
    DameOrigenCobro("57000001", medio, tipo);
    EXPECT_EQ(medio, "CAJA TIENDA");
    EXPECT_EQ(tipo, "O");
}

TEST_P(VencimientosAsiento, MarcaDeUnaLinea)
{
    linea(5, 1, "43000001");
    MarcaApunte("", 1, 5);
    MarcaApunte("R", 1, 5);
    EXPECT_EQ(entorno->empresa().query("SELECT dia_marca FROM diario WHERE dia_asien = 5").text("dia_marca"), "R");
}

TEST_P(VencimientosAsiento, CobroDentroDeUn303Presentado)
{
    EXPECT_FALSE(HayCobroCajaDeclarado("C", Date::ymd(2021, 1, 1))); // nothing filed
    vencimiento(1, 1, "C", "", "X", "", Date::ymd(2021, 3, 1)); // selected, but no counterpart account
    entorno->modelos().execute("INSERT INTO Mod303 (emp, ano, apli, fecper) VALUES (7, 2021, 'C', ?)",
                               {Date::ymd(2021, 3, 31)});
    entorno->modelos().execute("INSERT INTO Mod303 (emp, ano, apli, fecper) VALUES (8, 2021, 'C', ?)",
                               {Date::ymd(2021, 9, 30)});
    EXPECT_TRUE(HayCobroCajaDeclarado("C", Date::ymd(2021, 3, 31)));
    EXPECT_FALSE(HayCobroCajaDeclarado("C", Date::ymd(2021, 4, 1)));
    EXPECT_FALSE(HayCobroCajaDeclarado("C", ZraRCom::FechaVacia()));
    vencimiento(2, 1, "C", "", "X", "57200001", Date::ymd(2021, 3, 31));
    EXPECT_TRUE(HayCobroCajaDeclarado("C", ZraRCom::FechaVacia()));
    EXPECT_FALSE(HayCobroCajaDeclarado("P", ZraRCom::FechaVacia()));
}

TEST_P(VencimientosAsiento, CriterioDeCajaYaLiquidadoEnLaFactura)
{
    auto e = entorno->empresa();
    e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven, dia_CriCP, dia_contra, CierreI) "
              "VALUES (5, 1, 2021, '47700021', 90, 'Z', '43000001', ?)",
              {Date::ymd(1900, 1, 1)});
    e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven, dia_CriCP, CierreI) "
              "VALUES (6, 1, 2021, '47700021', 91, 'Z', ?)",
              {Date::ymd(2021, 6, 30)});
    e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven) VALUES (7, 1, 2021, '47700021', 92)");
    auto leer = [&](int asiento) {
        return e.query("SELECT * FROM diario WHERE dia_asien = ?", {std::int64_t{asiento}});
    };
    EXPECT_TRUE(CompruebaCriterioCajaAsiento(leer(6), "")); // VAT closed
    EXPECT_FALSE(CompruebaCriterioCajaAsiento(leer(7), "C")); // not under the cash criterion
    EXPECT_FALSE(CompruebaCriterioCajaAsiento(leer(5), ""));
    vencimiento(90, 1, "P", "C"); // a paid one of the other portfolio does not count
    EXPECT_FALSE(CompruebaCriterioCajaAsiento(leer(5), ""));
    vencimiento(90, 2, "C", "C");
    EXPECT_TRUE(CompruebaCriterioCajaAsiento(leer(5), "")); // 43 counterpart: receivable
    EXPECT_FALSE(CompruebaCriterioCajaAsiento(leer(99), ""));
}

TEST_P(VencimientosAsiento, VencimientosHuerfanos)
{
    auto e = entorno->empresa();
    linea(5, 1, "43000001", 100, "", 2020); // a line of another year keeps set 100
    vencimiento(100, 1, "C");
    vencimiento(200, 1, "C"); // orphan with two instalments
    vencimiento(200, 2, "C");
    for (int plazo : {1, 2})
        e.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (200, ?, 'C', 2021)",
                  {std::int64_t{plazo}});
    e.execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (100, 1, 'C', 2021)");
    // The collection that settled the orphan.
    e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, Dia_NumVen, dia_TipoVen, dia_EjerVen) "
              "VALUES (8, 1, 2021, '57200001', 200, 'C', 2021)");

    BorraVencimientosHuerfanos();
    EXPECT_EQ(cuenta("SELECT count(*) FROM vencim"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM vencim WHERE ven_num = 100"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM VencimDes"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM diario WHERE dia_asien = 8"), 0);
    EXPECT_EQ(cuenta("SELECT count(*) FROM diario WHERE dia_asien = 5"), 1);
}

TEST_P(VencimientosAsiento, LimpiezaDeHuerfanosEsAtomica)
{
    auto e = entorno->empresa();
    vencimiento(200, 1, "C");
    e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, Dia_NumVen, dia_TipoVen, dia_EjerVen) "
              "VALUES (8, 1, 2021, '57200001', 200, 'C', 2021)");
    e.execute("DROP TABLE VencimDes"); // the second deletion of the first orphan fails
    EXPECT_THROW(BorraVencimientosHuerfanos(), db::DbError);
    EXPECT_EQ(cuenta("SELECT count(*) FROM diario WHERE dia_asien = 8"), 1);
    EXPECT_EQ(cuenta("SELECT count(*) FROM vencim"), 1);
}

KOVRA_MOTORES(VencimientosAsiento);

TEST(LineaAgrupada, AcumulaPorCentroYSubcuenta)
{
    std::vector<std::string> claves;
    std::vector<LineaAgrupada> lineas;
    LineaAgrupada l;
    IniciaLineaAgrupada(l);
    EXPECT_EQ(l.Codigo, "0");
    EXPECT_EQ(l.BInver, "N");
    l.Subcta = "60000001";
    l.Centro = "001";
    l.Debe = 10.1;
    l.BaseFac = 100;
    l.Importe2 = 1;
    l.PorIva = 21;
    l.DesC = "primera";
    AcumulaLineaAgrupada(l, claves, lineas);
    l.Centro = "002"; // other centre: another element
    AcumulaLineaAgrupada(l, claves, lineas);
    l.Centro = "001";
    l.Debe = 5.2;
    l.Haber = 1;
    l.BaseFac = 50;
    l.PorIva = 10;
    l.DesC = "segunda";
    AcumulaLineaAgrupada(l, claves, lineas);
    ASSERT_EQ(claves.size(), 3u); // index 0 stays empty
    EXPECT_EQ(claves[1], "00160000001");
    EXPECT_EQ(claves[2], "00260000001");
    EXPECT_TRUE(ZraRCom::MismosCentimos(lineas[1].Debe, 15.3));
    EXPECT_TRUE(ZraRCom::MismosCentimos(lineas[1].Haber, 1));
    EXPECT_TRUE(ZraRCom::MismosCentimos(lineas[1].BaseFac, 150));
    EXPECT_TRUE(ZraRCom::MismosCentimos(lineas[1].Importe2, 2));
    EXPECT_EQ(lineas[1].PorIva, 10);
    EXPECT_EQ(lineas[1].DesC, "segunda");
    EXPECT_TRUE(ZraRCom::MismosCentimos(lineas[2].Debe, 10.1));
}

} // namespace
} // namespace kovra::prueba
