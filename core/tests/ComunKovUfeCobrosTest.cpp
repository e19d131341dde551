// Collection posting of an invoice collected at once: one balanced entry per
// due date, in due-date order, with the texts the settings ask for, and
// nothing at all when one line fails.
#include "core/common/ComunKovUfeCobros.h"
#include "core/data/Globales.h"
#include "core/tests/EntornoEntradas.h"
#include "journal/ClsDiario.h"

#include <QString>

namespace kovra::prueba {
namespace {

using db::Date;

class CobrosFactura : public PruebaEntradas {
protected:
    void SetUp() override
    {
        PruebaEntradas::SetUp();
        if (!entorno) return;
        auto e = entorno->empresa();
        e.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000001', 'CLIENTE UNO', 'B1')");
        e.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('57200001', 'BANCO')");
        // The invoice's own entry, already posted by the sales screen.
        e.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_ven) "
                  "VALUES (10, 1, 2021, ?, '43000001', 242.01, 0, 55)",
                  {Date::ymd(2021, 1, 15)});
        factura.Asto = 10;
        factura.NumVen = 55;
        factura.CriCP = "Z";
        factura.Factura = "F-7";
    }

    void vencimiento(int plazo, Date fecha, double importe, const std::string& contra, const char* cartera = "C")
    {
        entorno->empresa().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_ven, ven_cta_08, "
                                   "ven_impore, ven_contra_08, Ven_cen) VALUES (55, ?, ?, 2021, ?, '43000001', ?, ?, '002')",
                                   {std::int64_t{plazo}, std::string(cartera), fecha, importe, contra});
    }

    struct Linea {
        std::int64_t asiento, linea;
        std::string cuenta, texto;
        double debe, haber;
        Date fecha;
    };
    std::vector<Linea> cobros()
    {
        auto rs = entorno->empresa().query("SELECT dia_asien, dia_lin, dia_cuent, dia_descr, Dia_debe, Dia_haber, "
                                           "dia_fecha FROM diario WHERE dia_asien <> 10 ORDER BY dia_asien, dia_lin");
        std::vector<Linea> l;
        for (; !rs.eof(); rs.moveNext())
            l.push_back({rs.integer("dia_asien"), rs.integer("dia_lin"), rs.text("dia_cuent"), rs.text("dia_descr"),
                         rs.number("Dia_debe"), rs.number("Dia_haber"), rs.date("dia_fecha")});
        return l;
    }

    ClsDiario factura;
};

TEST_P(CobrosFactura, UnAsientoCuadradoPorVencimientoEnOrdenDeFecha)
{
    vencimiento(1, Date::ymd(2021, 3, 31), 121, "57200001");
    vencimiento(2, Date::ymd(2021, 1, 31), 60.5, "57200001");
    vencimiento(3, Date::ymd(2021, 2, 28), 60.505, "57200001");
    vencimiento(1, Date::ymd(2021, 1, 1), 999, "57200001", "P"); // another portfolio: not collected here

    ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "N");

    const auto l = cobros();
    ASSERT_EQ(l.size(), 6u);
    const struct {
        Date fecha;
        double importe;
    } esperado[] = {{Date::ymd(2021, 1, 31), 60.5}, {Date::ymd(2021, 2, 28), 60.51}, {Date::ymd(2021, 3, 31), 121}};
    for (int i = 0; i < 3; ++i) {
        const auto& cliente = l[2 * i];
        const auto& banco = l[2 * i + 1];
        EXPECT_EQ(cliente.asiento, 11 + i);
        EXPECT_EQ(banco.asiento, 11 + i);
        EXPECT_EQ(cliente.cuenta, "43000001");
        EXPECT_EQ(banco.cuenta, "57200001");
        EXPECT_EQ(cliente.fecha, esperado[i].fecha);
        EXPECT_EQ(banco.fecha, esperado[i].fecha);
        EXPECT_DOUBLE_EQ(cliente.haber, esperado[i].importe) << "due date " << i;
        EXPECT_DOUBLE_EQ(banco.debe, esperado[i].importe) << "due date " << i;
        EXPECT_EQ(cliente.debe, 0);
        EXPECT_EQ(banco.haber, 0);
    }
    auto rs = entorno->empresa().query("SELECT dia_NumAsto, Dia_NumVen, dia_TipoVen, dia_EjerVen, Dia_PlazoVen, dia_CriCP, "
                                       "dia_cen FROM diario WHERE dia_asien = 12 AND dia_lin = 2");
    EXPECT_EQ(rs.integer("dia_NumAsto"), 10);
    EXPECT_EQ(rs.integer("Dia_NumVen"), 55);
    EXPECT_EQ(rs.text("dia_TipoVen"), "C");
    EXPECT_EQ(rs.integer("dia_EjerVen"), 2021);
    EXPECT_EQ(rs.integer("Dia_PlazoVen"), 1);
    EXPECT_EQ(rs.text("dia_CriCP"), "Z");
    EXPECT_EQ(rs.text("dia_cen"), "002");
}

TEST_P(CobrosFactura, TextosSegunLosAjustesDeLaEmpresa)
{
    vencimiento(1, Date::ymd(2021, 3, 31), 10, "57200001");
    const std::string b = "COBRO N/FRA. Nº F-7";
    const struct {
        bool todasLineas, complementar;
        std::string primera, segunda;
    } casos[] = {
        {true, false, b + " CLIENTE UNO", b + " CLIENTE UNO"},
        {true, true, b + " CLIENTE UNO", b + " CLIENTE UNO"},
        {false, true, b, b + " CLIENTE UNO"},
        {false, false, b, b + " "},
    };
    for (const auto& c : casos) {
        entorno->empresa().execute("DELETE FROM diario WHERE dia_asien <> 10");
        NombreCuentaTodasLineas = c.todasLineas;
        ComplementarConcepto = c.complementar;
        ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "S");
        const auto l = cobros();
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].texto, c.primera) << c.todasLineas << c.complementar;
        EXPECT_EQ(l[1].texto, c.segunda) << c.todasLineas << c.complementar;
    }
}

TEST_P(CobrosFactura, TextoLargoCortadoACincuentaCaracteres)
{
    entorno->empresa().execute("UPDATE mayor SET may_titulo = 'CLIENTE CON UN NOMBRE BASTANTE LARGO' "
                               "WHERE may_cuenta = '43000001'");
    vencimiento(1, Date::ymd(2021, 3, 31), 10, "57200001");
    factura.Factura = "2021-SERIE-A-000000123";
    NombreCuentaTodasLineas = true;
    ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "N");
    const auto l = cobros();
    ASSERT_EQ(l.size(), 2u);
    const std::string completo = "COBRO N/FRA. Nº 2021-SERIE-A-000000123 CLIENTE CON UN NOMBRE BASTANTE LARGO";
    const std::string cortado = QString::fromStdString(completo).left(50).toStdString();
    EXPECT_EQ(l[0].texto, cortado);
    EXPECT_EQ(l[1].texto, cortado);
}

TEST_P(CobrosFactura, UnFalloEnElSegundoNoDejaNadaEnElDiario)
{
    vencimiento(1, Date::ymd(2021, 1, 31), 10, "57200001");
    vencimiento(2, Date::ymd(2021, 2, 28), 20, ""); // no counterpart account: its bank line cannot be posted
    vencimiento(3, Date::ymd(2021, 3, 31), 30, "57200001");
    EXPECT_THROW(ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "N"), ErrorDiario);
    EXPECT_TRUE(cobros().empty());
    EXPECT_EQ(entorno->empresa().scalar("SELECT count(*) FROM diario"), db::Value(std::int64_t{1}));
}

// A due date of the next calendar year is collected on its own date, still
// settling the due date of the open year; a cash counterpart asks nothing.
TEST_P(CobrosFactura, VencimientoDelAnoSiguienteYCobroEnCaja)
{
    entorno->empresa().execute("INSERT INTO mayor (may_cuenta, may_titulo, may_cobefec) VALUES ('57000001', 'CAJA', 'P')");
    vencimiento(1, Date::ymd(2022, 1, 31), 50, "57000001");
    UsuarioGuionado usuario; // answers nothing: a question would show up below
    ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "S");
    EXPECT_TRUE(usuario.mensajes.empty());
    const auto l = cobros();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].fecha, Date::ymd(2022, 1, 31));
    EXPECT_EQ(l[1].cuenta, "57000001");
    EXPECT_DOUBLE_EQ(l[1].debe, 50);
    auto rs = entorno->empresa().query("SELECT dia_EjerVen, dia_Efect, ejer FROM diario WHERE dia_asien = ? "
                                       "AND dia_lin = 2",
                                       {l[1].asiento});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.integer("dia_EjerVen"), 2021);
    EXPECT_EQ(rs.text("dia_Efect"), "S");
}

TEST_P(CobrosFactura, SinVencimientosACobrarNoSeGrabaNada)
{
    vencimiento(1, Date::ymd(2021, 1, 31), 10, "57200001", "P");
    ComunKovUfe::GeneraCobrosPagosFactura(factura, "C", "N");
    EXPECT_TRUE(cobros().empty());
}

KOVRA_MOTORES(CobrosFactura);

} // namespace
} // namespace kovra::prueba
