// The generator: instalments from the payment method, the payment day, the
// writer's insert and update, duplicating a returned instalment, the breakdown
// rows, the port posting calls, and set numbers drawn by two workstations.
#include "banks/ClsVenci.h"
#include "banks/GeneradorVencimientos.h"
#include "banks/tests/EmpresaVencimientos.h"
#include "journal/tests/PuestoGrabar.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace kovra::pruebas {
namespace {

using db::Date;

struct Plazo {
    int plazo;
    double importe;
    std::string vence; // dd/mm/yyyy
};

class Generador : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        usuario = std::make_unique<testing::UsuarioGuionado>();
    }
    void TearDown() override
    {
        usuario.reset();
        empresa.reset();
    }
    static ClsVenci venci(const std::string& cta, double debe, double haber, int fpago)
    {
        ClsVenci v;
        v.Cta = cta;
        v.Debe = debe;
        v.Haber = haber;
        v.Fpago = fpago;
        v.CtaCobro = "57200001";
        v.Descrip = "Factura 1";
        v.Fecha = Date::ymd(2021, 3, 31);
        v.TipoCp = cta.rfind("43", 0) == 0 ? "C" : "P";
        return v;
    }
    std::vector<Plazo> plazos(std::int64_t num, const std::string& carte = "C") const
    {
        std::vector<Plazo> r;
        db::RowSet rs = empresa->conexion().query(
            "SELECT ven_plazo, ven_impore, ven_ven FROM vencim WHERE ven_num = ? AND ven_carte = ? ORDER BY ven_plazo",
            {num, carte});
        for (; !rs.eof(); rs.moveNext())
            r.push_back({static_cast<int>(rs.integer("ven_plazo")), rs.number("ven_impore"), rs.date("ven_ven").dmy()});
        return r;
    }
    std::unique_ptr<EmpresaVencimientos> empresa;
    std::unique_ptr<testing::UsuarioGuionado> usuario;
};

std::string describe(const std::vector<Plazo>& v)
{
    std::string s;
    for (const auto& p : v)
        s += (s.empty() ? "" : " ") + std::to_string(p.plazo) + ":" +
             std::to_string(static_cast<long long>(std::llround(p.importe * 100))) + "@" + p.vence;
    return s;
}

TEST_P(Generador, PaymentMethodTable)
{
    struct Caso {
        const char* que;
        std::string cta;
        double debe, haber;
        int fpago;
        bool porFecha; // Gra_vencimiento
        bool hecho;
        std::string plazos;
    };
    const Caso casos[] = {
        {"33/33/34 at 30/60/90", "43000001", 1000, 0, 1, false, true,
         "1:33000@30/04/2021 2:33000@30/05/2021 3:34000@29/06/2021"},
        {"50/30: the last term takes the rest", "43000001", 1000, 0, 2, false, true,
         "1:50000@30/04/2021 2:50000@30/05/2021"},
        {"50/0/50: term 2 skipped", "43000001", 1000, 0, 3, false, true, "1:50000@30/04/2021 3:50000@29/06/2021"},
        {"cash: ten days", "43000001", 1000, 0, 4, false, true, "1:100000@10/04/2021"},
        {"cash from a first due date", "43000001", 1000, 0, 4, true, true, "1:100000@31/03/2021"},
        {"first due date, terms 30 and 60", "43000001", 1000, 0, 5, true, true,
         "1:50000@31/03/2021 2:50000@30/04/2021"},
        {"credit note: negative instalments", "43000001", -1000, 0, 1, false, true,
         "1:-33000@30/04/2021 2:-33000@30/05/2021 3:-34000@29/06/2021"},
        {"supplier: the credit amount", "40000001", 0, 99.99, 1, false, true,
         "1:3300@30/04/2021 2:3300@30/05/2021 3:3399@29/06/2021"},
        {"43 with the amount on the credit side: none", "43000001", 0, 1000, 1, false, false, ""},
        {"unknown method: nothing", "43000001", 1000, 0, 77, false, false, ""},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ClsVenci v = venci(c.cta, c.debe, c.haber, c.fpago);
        v.NumVen = ++n;
        EXPECT_EQ(c.porFecha ? v.Gra_vencimiento() : v.Gra_vencim(), c.hecho) << c.que;
        EXPECT_EQ(describe(plazos(n, v.TipoCp)), c.plazos) << c.que;
    }
    // The 33/33/34 run leaves the last term with a percentage in UltPlazo.
    ClsVenci v = venci("43000001", 10, 0, 1);
    v.Gra_vencim();
    EXPECT_EQ(v.UltPlazo, 3);
    EXPECT_EQ(v.NumVen, 8) << "a new set is numbered after the highest of its portfolio (7; 8 is a payable)";
}

TEST_P(Generador, WithoutCollectionAccountNothingIsWritten)
{
    ClsVenci v = venci("43000001", 100, 0, 1);
    v.CtaCobro = " ";
    EXPECT_FALSE(v.Gra_vencim());
    EXPECT_EQ(usuario->ultimo(), "No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 0);
}

TEST(FechaPlazo, PaymentDayTable)
{
    const struct {
        Date base;
        int dia;
        Date vence;
    } casos[] = {
        {Date::ymd(2021, 3, 10), 15, Date::ymd(2021, 3, 15)}, {Date::ymd(2021, 3, 20), 15, Date::ymd(2021, 4, 15)},
        {Date::ymd(2021, 1, 31), 15, Date::ymd(2021, 2, 15)}, {Date::ymd(2021, 3, 15), 15, Date::ymd(2021, 3, 15)},
        {Date::ymd(2021, 2, 10), 31, Date::ymd(2021, 2, 28)}, {Date::ymd(2020, 2, 10), 31, Date::ymd(2020, 2, 29)},
        {Date::ymd(2021, 12, 20), 5, Date::ymd(2022, 1, 5)},  {Date::ymd(2021, 1, 31), 30, Date::ymd(2021, 2, 28)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClsVenci::FechaPlazo(c.base, c.dia).dmy(), c.vence.dmy()) << c.base.dmy() << " día " << c.dia;
}

TEST_P(Generador, PaymentDayMovesEveryInstalment)
{
    ClsVenci v = venci("43000001", 1000, 0, 5);
    v.Fecha = Date::ymd(2021, 3, 10);
    v.DiaPago = 15;
    ASSERT_TRUE(v.Gra_vencim());
    EXPECT_EQ(describe(plazos(v.NumVen)), "1:50000@15/04/2021 2:50000@15/05/2021");
}

TEST_P(Generador, InsertAndUpdateOfOneInstalment)
{
    ClsVenci v;
    v.NumVen = 40;
    v.NumPlazo = 1;
    v.Cta = "43000001";
    v.CtaCobro = "57200001";
    v.Descrip = std::string(55, 'x') + "ñañañ";
    v.ImpPlazo = 10.005;
    v.VenPlazo = Date::ymd(2021, 5, 1);
    std::int32_t ejer = 0;
    v.Gra_PlazoVencim(ejer);
    EXPECT_EQ(ejer, 2021);
    EXPECT_EQ(v.Centro, "001");
    const std::string clave = " FROM vencim WHERE ven_num = 40 AND ven_plazo = 1 AND ven_eje = 2021 AND ven_carte = 'C'";
    EXPECT_EQ(empresa->texto("SELECT ven_desc" + clave), std::string(50, 'x'));
    EXPECT_EQ(empresa->texto("SELECT ven_cen" + clave), "001");
    EXPECT_DOUBLE_EQ(empresa->numero("SELECT ven_impore" + clave), 10.01);

    // An update keeps state, remittance, collection data and control date, and clears the mark.
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = 'C', Ven_Remesa = 'L', Ven_TipoCobro = 'T', "
                                "Ven_MedioCobro = '123', Ven_FecCobro = ?, ven_marca = 'S', Ven_FecControl = ?" +
                                    clave.substr(12),
                                {Date::ymd(2021, 5, 2), Date::ymd(2021, 7, 20)});
    v.ImpPlazo = 12.5;
    v.Descrip = "Cambiado";
    v.CtaCobro = "57000001";
    v.Gra_PlazoVencim(ejer);
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo" + clave), "C");
    EXPECT_EQ(empresa->texto("SELECT Ven_Remesa" + clave), "L");
    EXPECT_EQ(empresa->texto("SELECT Ven_TipoCobro" + clave), "T");
    EXPECT_EQ(empresa->texto("SELECT Ven_MedioCobro" + clave), "123");
    EXPECT_EQ(empresa->texto("SELECT ven_marca" + clave), "");
    EXPECT_EQ(empresa->texto("SELECT ven_contra_08" + clave), "57000001");
    EXPECT_DOUBLE_EQ(empresa->numero("SELECT ven_impore" + clave), 12.5);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 1);

    // The same key in the other portfolio or another year is another instalment.
    v.TipoCp = "P";
    v.Gra_PlazoVencim(ejer);
    std::int32_t otro = 2020;
    v.Gra_PlazoVencim(otro);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_num = 40"), 3);
}

TEST_P(Generador, ASetNumberBeyond32BitsIsRefused)
{
    empresa->vencimiento(2147483647, 1, "C", 2021);
    ClsVenci v = venci("43000001", 100, 0, 4);
    EXPECT_THROW(v.Gra_vencim(), ErrorVencimientos);
    EXPECT_EQ(ClsVenci::CrearVen("C"), 2147483648LL);
    EXPECT_EQ(ClsVenci::CrearVen("P"), 1);
}

TEST_P(Generador, DuplicaVencimiento)
{
    const std::map<std::string, db::Value> cols{{"ven_impore", 50.0},
                                                {"ven_cta_08", std::string("43000001")},
                                                {"ven_desc", std::string("Fra 7")},
                                                {"ven_ultimo", std::string("C")},
                                                {"ven_marca", std::string("S")},
                                                {"Ven_Remesa", std::string("L")},
                                                {"Ven_CriCP", std::string("Z")},
                                                {"Ven_FecControl", Date::ymd(2021, 4, 20)},
                                                {"Operacion", std::string("X")},
                                                {"Ven_EtdoSII", std::string("E")},
                                                {"ven_ven", Date::ymd(2021, 4, 1)}};
    empresa->vencimiento(57, 1, "C", 2021, cols);
    empresa->vencimiento(57, 2, "C", 2021, cols);
    empresa->vencimiento(57, 5, "P", 2021, cols); // the other portfolio does not count
    for (const auto& [cen, por] : {std::pair{"001", 21.0}, std::pair{"002", 10.0}})
        empresa->conexion().execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, "
                                    "Des_BaseI, Des_CuotaI, Des_RecarI) VALUES (57, 1, 'C', 2021, ?, ?, 10, 2.1, 0)",
                                    {std::string(cen), por});
    ClsVenci v;
    v.DuplicaVencimiento(Date::ymd(2021, 6, 30), 57, 1, 2021, "C");
    const std::string nuevo = " FROM vencim WHERE ven_num = 57 AND ven_plazo = 3 AND ven_carte = 'C'";
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo FROM vencim WHERE ven_num = 57 AND ven_plazo = 1 AND ven_carte = 'C'"), "D");
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo" + nuevo), " ");
    EXPECT_EQ(empresa->texto("SELECT ven_marca" + nuevo), " ");
    EXPECT_EQ(empresa->texto("SELECT Operacion" + nuevo), " ");
    EXPECT_TRUE(db::isNull(empresa->conexion().scalar("SELECT Ven_FecControl" + nuevo)));
    EXPECT_EQ(empresa->texto("SELECT Ven_Remesa" + nuevo), "L");
    EXPECT_EQ(empresa->texto("SELECT Ven_EtdoSII" + nuevo), "") << "SII columns are not copied";
    EXPECT_EQ(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT ven_ven" + nuevo)).dmy(), "30/06/2021");
    EXPECT_DOUBLE_EQ(empresa->numero("SELECT ven_impore" + nuevo), 50.0);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM VencimDes WHERE Des_num = 57 AND Des_plazo = 3"), 2);
    EXPECT_EQ(empresa->numero("SELECT SUM(Des_CuotaI) FROM VencimDes WHERE Des_plazo = 3"), 4.2);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 4);
    EXPECT_THROW(v.DuplicaVencimiento(Date::ymd(2021, 6, 30), 58, 1, 2021, "C"), ErrorVencimientos);
}

TEST_P(Generador, PortWritesInstalmentsAndBreakdownRows)
{
    vencimientos::InstalaGenerador();
    struct Quita {
        ~Quita() { vencimientos::QuitaGenerador(); }
    } quita;
    PeticionVencimientos p;
    p.TipoCp = "C";
    p.Cta = "43000001";
    p.Debe = 1000;
    p.CtaCobro = "57200001";
    p.Fpago = 1;
    p.Fecha = Date::ymd(2021, 3, 31);
    p.CriCP = "Z";
    ResultadoVencimientos r;
    {
        db::TransactionScope tx;
        r = puertoVencimientos().Graba(p);
        puertoVencimientos().Gra_VenciCriCP({r.NumVen, 1, "C", "001", 21, 272.73, 57.27, 0});
        tx.commit();
    }
    EXPECT_TRUE(r.hecho);
    EXPECT_EQ(r.NumVen, 1);
    EXPECT_EQ(describe(plazos(1)), "1:33000@30/04/2021 2:33000@30/05/2021 3:34000@29/06/2021");
    EXPECT_EQ(empresa->texto("SELECT Ven_CriCP FROM vencim WHERE ven_plazo = 2"), "Z");
    EXPECT_EQ(empresa->texto("SELECT Des_eje FROM VencimDes WHERE Des_num = 1 AND Des_cen = '001'"), "2021");

    // A failing instalment reaches the caller and the transaction rolls back:
    // a breakdown row for a group already written breaks the unique key.
    {
        db::TransactionScope tx;
        p.NumVen = 0;
        puertoVencimientos().Graba(p);
        EXPECT_THROW(puertoVencimientos().Gra_VenciCriCP({1, 1, "C", "001", 21, 1, 1, 0}), db::DbError);
    }
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 3);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM VencimDes"), 1);
}

// Posting a customer invoice line with the real generator behind the port.
TEST_P(Generador, PostingACustomerInvoiceMakesItsInstalments)
{
    vencimientos::InstalaGenerador();
    struct Quita {
        ~Quita() { vencimientos::QuitaGenerador(); }
    } quita;
    PersonaFicticia persona;
    empresa->conexion().execute("UPDATE mayor SET may_fpago = 1 WHERE may_cuenta = '43000001'");
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 3, 31);
    d.Ano = 2021;
    d.Subcta = "43000001";
    d.Debe = 1210;
    d.Lin = 1;
    d.DesC = "Factura 12";
    d.Tipo_Fpa = "A";
    d.Fpago = 1;
    d.CtaPago = "57200001";
    ASSERT_TRUE(d.Grabar(false, false, false, false, true, 0, 0, 0, 0));
    EXPECT_EQ(d.TipoVencim, "C");
    EXPECT_EQ(describe(plazos(d.NumVen)), "1:39930@30/04/2021 2:39930@30/05/2021 3:41140@29/06/2021");
    EXPECT_EQ(empresa->texto("SELECT dia_ven FROM diario WHERE dia_lin = 1"), std::to_string(d.NumVen));
}

// A cash-criterion sale: the generator's instalments, then posting's breakdown
// written through the real port, the last instalment taking the remainder.
TEST_P(Generador, CashCriterionSaleGetsItsBreakdownRows)
{
    vencimientos::InstalaGenerador();
    struct Quita {
        ~Quita() { vencimientos::QuitaGenerador(); }
    } quita;
    empresa->forma(6, "A", {30, 60, 90, 0}, {33, 33, 34, 0});
    ClsVenci v = venci("43000001", 100.01, 0, 6);
    v.CriCP = "Z";
    ASSERT_TRUE(v.Gra_vencim());
    auto c = empresa->conexion();
    c.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_cen, dia_iva, Dia_basei, Dia_haber, "
              "Dia_imprec, dia_tiva, dia_CriCP, dia_fecha) VALUES (10, 1, 2021, '47700021', '001', 21, 82.65, 17.36, 0, "
              "'1', 'Z', ?)",
              {Date::ymd(2021, 3, 31)});
    c.execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven, dia_CriCP, dia_fecha) "
              "VALUES (10, 2, 2021, '43000001', ?, 'Z', ?)",
              {std::int64_t{v.NumVen}, Date::ymd(2021, 3, 31)});
    ClsDiario d;
    d.Asto = 10;
    d.NumVen = v.NumVen;
    d.Fecha = Date::ymd(2021, 3, 31);
    d.GrabaApunteCriterioCaja("C");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM VencimDes WHERE Des_num = ? AND Des_carte = 'C' AND Des_eje = 2021",
                              {std::int64_t{v.NumVen}}),
              3);
    EXPECT_TRUE(ZraRCom::MismosCentimos(empresa->numero("SELECT SUM(Des_BaseI) FROM VencimDes"), 82.65));
    EXPECT_TRUE(ZraRCom::MismosCentimos(empresa->numero("SELECT SUM(Des_CuotaI) FROM VencimDes"), 17.36));
}

// Two workstations drawing a set number at once each get their own.
TEST_P(Generador, TwoConnectionsNeverDrawTheSameNumber)
{
    empresa->vencimiento(10, 1, "C", 2021);
    const std::string cadena = empresa->cadena();
    const std::string ejercicio = EjercicioActual;
    std::vector<std::int64_t> numeros(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] {
            // Each thread is a workstation: its own connections and transaction.
            for (int k = 0; k < 20; ++k) {
                db::TransactionScope tx;
                db::Connection c(cadena);
                const std::int64_t n = ClsVenci::CrearVen("C");
                c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_carte, ven_eje) VALUES (?, 1, 'C', 2021)", {n});
                tx.commit();
            }
            numeros[i] = 1;
        });
    for (auto& h : hilos) h.join();
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM vencim"), 41);
    EXPECT_EQ(empresa->numero("SELECT COUNT(DISTINCT ven_num) FROM vencim"), 41);
    EXPECT_EQ(empresa->numero("SELECT MAX(ven_num) FROM vencim"), 50);
    (void)ejercicio;
}

KOVRA_MOTORES(Generador);

} // namespace
} // namespace kovra::pruebas
