// The due-date window without a display: the grid's selection by state list,
// mode, set and order; the derived state; the totals and the on-account rule;
// the command rules; the edit panel's checks, proposals, save and delete; the
// collection data of a cash-criterion row; and the search in the loaded rows.
#include "banks/ModeloVenci.h"
#include "banks/tests/EmpresaVencimientos.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using namespace vencimientos;
using db::Date;
using Cols = std::map<std::string, db::Value>;

class Ventana : public ::kovra::testing::PruebaMotores {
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
    // The listed numbers (and derived states) of a load.
    static std::string lista(const ModeloVenci& m, int orden = 1, const char* col = nullptr)
    {
        db::RowSet rs = m.Cargagrid(orden);
        std::string s;
        for (; !rs.eof(); rs.moveNext()) {
            s += (s.empty() ? "" : " ") + std::to_string(rs.integer("ven_num")) + "." +
                 std::to_string(rs.integer("ven_plazo"));
            if (col) s += ":" + rs.text(col);
        }
        return s;
    }
    Cols fila(const std::string& estado, double imp = 10, const Date& ven = Date::ymd(2021, 5, 1)) const
    {
        Cols c{{"ven_cta_08", std::string("43000001")}, {"ven_impore", imp}, {"ven_ven", ven},
               {"ven_desc", std::string("Factura")}, {"ven_contra_08", std::string("57200001")}};
        if (estado != "null") c["ven_ultimo"] = estado;
        return c;
    }
    std::unique_ptr<EmpresaVencimientos> empresa;
    std::unique_ptr<testing::UsuarioGuionado> usuario;
};

TEST_P(Ventana, StateFilterOverStoredStates)
{
    const char* estados[] = {"null", "", " ", "C", "D", "A", "R", "C"};
    for (int i = 0; i < 8; ++i) {
        Cols c = fila(estados[i]);
        if (i == 7) c["Ven_FecControl"] = Date::ymd(2021, 7, 20);
        if (i == 6 || i == 4) c["ven_marca"] = std::string("S");
        if (i == 1) c["Operacion"] = std::string("X");
        empresa->vencimiento(i + 1, 1, "C", 2021, c);
    }
    // A control date of the empty date does not make "X".
    Cols vacia = fila("C");
    vacia["Ven_FecControl"] = Date::ymd(1900, 1, 1);
    empresa->vencimiento(9, 1, "C", 2021, vacia);
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    const struct {
        EstadoLista estado;
        std::string filas;
    } casos[] = {
        {Pendientes, "1.1 2.1 3.1 7.1"},
        {Contabilizados, "4.1 5.1 8.1 9.1"},
        {Marcados, "5.1 7.1"},
        {ConcAcreedores, "6.1"},
        {Todos, "1.1 2.1 3.1 4.1 5.1 6.1 7.1 8.1 9.1"},
    };
    for (const auto& c : casos) {
        m.estadoLista = c.estado;
        EXPECT_EQ(lista(m, 0), c.filas) << m.EntradasEstado()[c.estado];
    }
    m.estadoLista = Todos;
    EXPECT_EQ(lista(m, 0, "Ven_ultimo"), "1.1: 2.1: 3.1:  4.1:C 5.1:D 6.1:A 7.1:R 8.1:X 9.1:C");
    EXPECT_EQ(m.EntradasEstado().size(), 5u);
    ModeloVenci caja = ModeloVenci::Abre(Abridor::CobrosCaja);
    ASSERT_EQ(caja.EntradasEstado().size(), 6u);
    EXPECT_EQ(caja.EntradasEstado()[Operacion], "Operación");
    empresa->conexion().execute("UPDATE vencim SET Ven_CriCP = 'Z'");
    caja.estadoLista = Operacion;
    EXPECT_EQ(lista(caja, 0), "2.1");
}

TEST_P(Ventana, OrdinaryAndCashModesAndOneInvoiceSet)
{
    empresa->vencimiento(1, 1, "P", 2021, fila(""));
    Cols sinMayor = fila("");
    sinMayor["ven_cta_08"] = std::string("40099999");
    sinMayor["Ven_CriCP"] = std::string("Z");
    empresa->vencimiento(2, 1, "P", 2021, sinMayor);
    Cols contado = fila("");
    contado["ven_cta_08"] = std::string("*");
    contado["Ven_CriCP"] = std::string("Z");
    empresa->vencimiento(3, 1, "P", 2021, contado);
    Cols ordinarioSinMayor = fila("");
    ordinarioSinMayor["ven_cta_08"] = std::string("40099999");
    empresa->vencimiento(4, 1, "P", 2021, ordinarioSinMayor);
    EXPECT_EQ(lista(ModeloVenci::Abre(Abridor::Conciliacion), 0), "1.1");
    ModeloVenci caja = ModeloVenci::Abre(Abridor::PagosCaja);
    EXPECT_FALSE(caja.VerTodosVisible());
    EXPECT_EQ(lista(caja, 0, "may_titulo"), "2.1: 3.1:VENTA CONTADO");
    EXPECT_EQ(caja.Titulo(), "Mantenimiento de Vencimientos de Pagos en Criterio de Caja");

    // One invoice's set: the set of this year whatever the state list says.
    for (int eje : {2020, 2021}) {
        Cols c = fila(eje == 2021 ? "C" : "");
        c["Ven_CriCP"] = std::string("Z");
        empresa->vencimiento(57, 1, "C", eje, c);
        empresa->vencimiento(57, 2, "C", eje, c);
    }
    empresa->vencimiento(58, 1, "C", 2021, [&] { Cols c = fila(""); c["Ven_CriCP"] = std::string("Z"); return c; }());
    ModeloVenci set = ModeloVenci::Abre(Abridor::FacturaVentas, 57);
    EXPECT_TRUE(set.VerTodosVisible());
    EXPECT_EQ(set.CaptionVerTodos(), "Mostrar Todos los Vencimientos");
    EXPECT_EQ(lista(set, 0, "ven_eje"), "57.1:2021 57.2:2021");
    set.PulsaVerTodos();
    EXPECT_EQ(set.CaptionVerTodos(), "Filtrar los Vencimientos");
    EXPECT_EQ(lista(set, 0, "ven_eje"), "57.1:2020 57.2:2020 58.1:2021");
}

TEST_P(Ventana, OrderAscendingAndDescendingWithTies)
{
    empresa->vencimiento(5, 1, "C", 2021, fila("", 1, Date::ymd(2021, 6, 1)));
    empresa->vencimiento(3, 2, "C", 2021, fila("", 1, Date::ymd(2021, 5, 1)));
    empresa->vencimiento(3, 1, "C", 2021, fila("", 1, Date::ymd(2021, 5, 1)));
    empresa->vencimiento(1, 1, "C", 2021, fila("", 1, Date::ymd(2021, 7, 1)));
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    EXPECT_EQ(lista(m), "3.1 3.2 5.1 1.1");
    m.descendente = true;
    EXPECT_EQ(lista(m), "1.1 5.1 3.1 3.2");
    EXPECT_EQ(lista(m, 2), "1.1 3.1 3.2 5.1");
}

TEST_P(Ventana, MarkedTotalAndListSum)
{
    auto marcada = [&](std::int64_t num, const std::string& carte, std::int64_t eje, const std::string& estado,
                       double imp, bool caja) {
        Cols c = fila(estado, imp);
        c["ven_marca"] = std::string("S");
        if (caja) c["Ven_CriCP"] = std::string("Z");
        empresa->vencimiento(num, 1, carte, eje, c);
    };
    marcada(1, "C", 2021, "", 10.10, false);
    marcada(2, "C", 2020, "D", 20.20, false);
    marcada(3, "C", 2021, "A", 30.30, true);
    marcada(4, "C", 2021, "C", 1000, false); // posted: out
    marcada(5, "P", 2021, "", 1000, false);  // the other portfolio: out
    marcada(6, "C", 2019, "null", 0.40, false);
    empresa->vencimiento(7, 1, "C", 2021, fila("", 5)); // not marked
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    EXPECT_DOUBLE_EQ(m.TotalMarcados(), 61.0);
    m.estadoLista = Todos;
    EXPECT_DOUBLE_EQ(ModeloVenci::SumaImportes(m.Cargagrid(1)), 1035.7) << "the cash-criterion row is listed only in its mode";
    empresa->conexion().execute("DELETE FROM vencim");
    EXPECT_DOUBLE_EQ(m.TotalMarcados(), 0);
    EXPECT_DOUBLE_EQ(ModeloVenci::SumaImportes(m.Cargagrid(1)), 0);
}

TEST_P(Ventana, OnAccountRule)
{
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    m.estadoLista = Todos;
    empresa->vencimiento(1, 1, "C", 2021, fila(""));
    empresa->vencimiento(2, 1, "C", 2021, [&] { Cols c = fila(""); c["ven_cta_08"] = std::string("43000002"); return c; }());
    EXPECT_FALSE(m.HabilitaPagoCuenta(m.Cargagrid(1))) << "nothing marked";
    empresa->conexion().execute("UPDATE vencim SET ven_marca = 'S' WHERE ven_num = 1");
    db::RowSet rs = m.Cargagrid(1);
    EXPECT_TRUE(m.HabilitaPagoCuenta(rs));
    rs.moveLast();
    const std::string clave2 = ModeloVenci::ClaveFila(rs);
    EXPECT_EQ(clave2, "ven_eje = 2021 And Ven_num = 2 And ven_plazo = 1 And ven_carte ='C'");
    EXPECT_FALSE(m.PagoCuentaPosible(rs, clave2)) << "marking a second subaccount breaks the rule";
    EXPECT_EQ(rs.integer("ven_num"), 2) << "the walk does not move the grid";
    empresa->conexion().execute("UPDATE vencim SET ven_marca = 'S', ven_ultimo = 'C' WHERE ven_num = 2");
    EXPECT_TRUE(m.HabilitaPagoCuenta(m.Cargagrid(1))) << "a posted row does not count";
    empresa->vencimiento(3, 1, "C", 2021, [&] { Cols c = fila("", 1, Date::ymd(2022, 1, 1)); c["ven_marca"] = std::string("S"); return c; }());
    EXPECT_FALSE(m.HabilitaPagoCuenta(m.Cargagrid(1))) << "a due date after the fiscal year";
}

TEST(ComandosVenci, ModeRowStateEditingReadOnly)
{
    struct Caso {
        bool caja, editando, ro;
        std::string estado;
        bool control;
        int lista;
        std::string esperado; // add mod del save tit/ran/bus marcar anotar apunte caption
    };
    const auto resume = [](const EstadoComandos& e) {
        std::string s;
        for (bool b : {e.anadir, e.modificar, e.borrar, e.grabar, e.rangos, e.buscar, e.marcar, e.anotar,
                       e.apunteActual})
            s += b ? '1' : '0';
        return s + " " + e.captionApunte;
    };
    const Caso casos[] = {
        {false, false, false, "", false, Pendientes, "111011111 A Contabilizado"},
        {false, false, false, "R", false, Pendientes, "111011111 A Contabilizado"},
        {false, false, false, "C", false, Contabilizados, "000001001 A Pendiente"},
        {false, false, false, "X", false, Contabilizados, "111001111 A Contabilizado"},
        {false, false, true, "", false, Pendientes, "000001000 A Contabilizado"},
        {false, true, false, "", false, Pendientes, "000100111 "},
        {false, true, true, "", false, Pendientes, "000000000 "},
        {true, false, false, "", false, Pendientes, "010001011 "},
        {true, false, false, "A", false, ConcAcreedores, "010001011 "},
        {true, false, false, "X", true, Contabilizados, "000000011 "},
        {true, false, false, "D", false, Todos, "000001011 "},
        {true, false, false, "", true, Pendientes, "010000011 "},
        {true, false, true, "", false, Pendientes, "000001000 "},
        {true, true, false, "", false, Pendientes, "000100011 "},
    };
    for (const Caso& c : casos) {
        SituacionComandos s;
        s.caja = c.caja;
        s.editando = c.editando;
        s.soloLectura = c.ro;
        s.hayFilas = true;
        s.estadoFila = c.estado;
        s.filaConControl = c.control;
        s.estadoLista = c.lista;
        EXPECT_EQ(resume(ModeloVenci::Comandos(s)), c.esperado)
            << (c.caja ? "caja" : "ordinario") << " estado '" << c.estado << "' editando " << c.editando << " ro "
            << c.ro;
    }
    SituacionComandos vacia;
    vacia.alFinal = true;
    EXPECT_EQ(resume(ModeloVenci::Comandos(vacia)), "100000111 ") << "an empty list offers add alone";
}

TEST_P(Ventana, ValidaCampoOrderAndMessages)
{
    empresa->vencimiento(12, 2, "C", 2021, fila(""));
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    CamposPlazo c;
    c.eje = 2021;
    const auto falla = [&](int campo, bool todos, bool anadiendo = true) {
        auto f = m.ValidaCampo(campo, todos, anadiendo, c, false);
        return f ? std::to_string(f->campo) + ":" + f->mensaje : std::string("ok");
    };
    EXPECT_EQ(falla(0, true), "0:Debe introducir el número de Vencimiento");
    c.num = 12;
    EXPECT_EQ(falla(3, false), "3:Debe introducir la descripción del Vencimiento") << "a single field runs its own check";
    EXPECT_EQ(falla(0, true), "1:Debe introducir el número de Plazo");
    c.pla = 2;
    EXPECT_EQ(falla(1, false), "1:IMPOSIBLE AÑADIR. Ya existe \r\n\r\nVencimiento Nº: 12 y Plazo: 2");
    EXPECT_EQ(falla(1, false, false), "ok") << "modifying does not look for a duplicate";
    m.Cob_pag = "P";
    EXPECT_EQ(falla(1, false), "ok") << "the other portfolio";
    m.Cob_pag = "C";
    c.pla = 3;
    c.cta = "43099999";
    EXPECT_EQ(falla(0, true), "2:") << "an unknown account: the pick list has told the user";
    c.cta = "43000001";
    EXPECT_EQ(falla(0, true), "3:Debe introducir la descripción del Vencimiento");
    c.des = "  Alquiler ";
    EXPECT_EQ(falla(0, true), "4:Debe introducir el Importe del Vencimiento");
    c.imp = 5;
    EXPECT_EQ(falla(0, true), "5:");
    c.contra = "57200001";
    EXPECT_EQ(falla(0, true), "7:Debe cubrir una fecha de vencimiento correcta.");
    EXPECT_EQ(falla(5, false), "ok") << "the due date is checked only on saving";
    EXPECT_EQ(m.ValidaCampo(6, false, true, c, true)->campo, 6) << "with centres the centre is required";
    c.ven = Date::ymd(2021, 9, 9);
    EXPECT_EQ(falla(0, true), "ok");
    // In the cash mode the account is not checked (it cannot be edited there).
    ModeloVenci caja = ModeloVenci::Abre(Abridor::CobrosCaja);
    c.cta = "nada";
    EXPECT_FALSE(caja.ValidaCampo(2, false, false, c, false).has_value());
}

TEST_P(Ventana, ProposalsPlusAndSaveOfANewInstalment)
{
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    EXPECT_EQ(m.SiguienteNumero(), 1) << "an empty portfolio";
    empresa->vencimiento(40, 1, "C", 2019, fila("", 7, Date::ymd(2019, 3, 3)));
    empresa->vencimiento(90, 1, "P", 2021, fila(""));
    db::RowSet rs = m.Cargagrid(2);
    rs.moveLast();
    CamposPlazo c = m.NuevoPlazo(false, rs);
    EXPECT_EQ(c.num, 41) << "the highest of the portfolio over every year, plus one";
    EXPECT_EQ(c.eje, 2021);
    EXPECT_EQ(c.cen, "001");
    EXPECT_EQ(c.ven.dmy(), "03/03/2019") << "the due date of the last row";
    // "+" repeats the row.
    ModeloVenci::CargaCampos(rs, c);
    EXPECT_EQ(c.cta, "43000001");
    EXPECT_EQ(c.des, "Factura");
    EXPECT_EQ(c.contra, "57200001");
    EXPECT_DOUBLE_EQ(c.imp, 7);
    db::RowSet vacio = ModeloVenci::Abre(Abridor::PagosCaja).Cargagrid(1);
    vacio.moveLast();
    ModeloVenci::CargaCampos(vacio, c);
    EXPECT_EQ(c.cta, "");

    // Saving: description cut to 50, an empty centre "001", ordinary mode writes no cash columns.
    c = m.NuevoPlazo(true, rs);
    c.pla = 1;
    c.cta = "43000002";
    c.des = std::string(60, 'd');
    c.imp = 12.345;
    c.contra = "57000001";
    c.cen = "";
    m.GrabaPlazo(c, "", Date{}, true);
    const std::string clave = " FROM vencim WHERE ven_num = 41 AND ven_carte = 'C' AND ven_eje = 2021";
    EXPECT_EQ(empresa->texto("SELECT ven_desc" + clave).size(), 50u);
    EXPECT_EQ(empresa->texto("SELECT ven_cen" + clave), "001");
    EXPECT_EQ(empresa->texto("SELECT ven_ultimo" + clave), "");
    EXPECT_DOUBLE_EQ(empresa->numero("SELECT ven_impore" + clave), 12.35);
    EXPECT_EQ(empresa->texto("SELECT Ven_CriCP" + clave), "");
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT Ven_FecLiq" + clave))));
}

TEST_P(Ventana, CashModeSaveRules)
{
    Cols c0 = fila("");
    c0["Ven_CriCP"] = std::string("Z");
    c0["Ven_FecMax"] = Date::ymd(2022, 12, 31);
    c0["Ven_TipoCobro"] = std::string("T");
    c0["Ven_MedioCobro"] = std::string("CHQ 1");
    c0["Ven_FecLiq"] = Date::ymd(2021, 5, 1);
    empresa->vencimiento(7, 1, "C", 2021, c0);
    ModeloVenci m = ModeloVenci::Abre(Abridor::CobrosCaja);
    db::RowSet rs = m.Cargagrid(1);
    const db::Date fecMax = ZraRCom::NuloAFecha(rs.value("Ven_FecMax"));
    CamposPlazo c{2021, 7, 1, "43000001", "Otro texto", 10, "57200001", "001", Date::ymd(2021, 5, 1),
                  Date::ymd(2021, 6, 6)};
    // Another field changed: the collection data stay, the settlement date is the panel's.
    m.GrabaPlazo(c, "57200001", fecMax, true);
    const std::string clave = " FROM vencim WHERE ven_num = 7";
    EXPECT_EQ(empresa->texto("SELECT Ven_TipoCobro" + clave), "T");
    EXPECT_EQ(empresa->texto("SELECT Ven_CriCP" + clave), "Z");
    EXPECT_EQ(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT Ven_FecLiq" + clave)).dmy(), "06/06/2021");
    EXPECT_EQ(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT Ven_FecMax" + clave)).dmy(), "31/12/2022");
    // A new collection account drops kind, means and settlement date, even one typed in the same save.
    c.contra = "57000001";
    m.GrabaPlazo(c, "57200001", fecMax, true);
    EXPECT_EQ(empresa->texto("SELECT Ven_TipoCobro" + clave), "");
    EXPECT_EQ(empresa->texto("SELECT Ven_MedioCobro" + clave), "");
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT Ven_FecLiq" + clave))));
    // With no rows the latest accrual date is 31 December of the year.
    CamposPlazo n{2021, 8, 1, "43000001", "Nuevo", 5, "57200001", "", Date::ymd(2021, 5, 1), Date{}};
    m.GrabaPlazo(n, "", Date{}, false);
    EXPECT_EQ(ZraRCom::NuloAFecha(empresa->conexion().scalar("SELECT Ven_FecMax FROM vencim WHERE ven_num = 8")).dmy(),
              "31/12/2021");
}

TEST_P(Ventana, DeleteUnlinksTheJournalOnlyWhenTheSetIsGone)
{
    for (int p : {1, 2, 3}) empresa->vencimiento(12, p, "C", 2021, fila(""));
    empresa->vencimiento(12, 1, "P", 2021, fila(""));
    auto linea = [&](int lin, const std::string& tipo) {
        empresa->conexion().execute(
            "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_ven, dia_TipoVen) VALUES (1, ?, 2021, '43000001', 12, ?)",
            {std::int64_t{lin}, tipo});
    };
    linea(1, "C");
    linea(2, "P");
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    m.BorraPlazo(12, 2, 2021);
    EXPECT_EQ(empresa->texto("SELECT COUNT(*) FROM vencim WHERE ven_num = 12 AND ven_carte = 'C'"), "2");
    EXPECT_EQ(empresa->texto("SELECT dia_ven FROM diario WHERE dia_lin = 1"), "12") << "instalments 1 and 3 remain";
    m.BorraPlazo(12, 1, 2021);
    m.BorraPlazo(12, 3, 2021);
    EXPECT_EQ(empresa->texto("SELECT dia_ven FROM diario WHERE dia_lin = 1"), "0");
    EXPECT_EQ(empresa->texto("SELECT dia_ven FROM diario WHERE dia_lin = 2"), "12") << "the payments set is another set";
    EXPECT_EQ(empresa->texto("SELECT COUNT(*) FROM vencim WHERE ven_carte = 'P'"), "1");
}

TEST_P(Ventana, CollectionDataDisplay)
{
    const struct {
        std::string tipo, carte;
        bool marco;
        std::string texto, etiqueta, etiquetaFec;
    } casos[] = {
        {"C", "C", true, "Transferencia", "Núm. Cuenta:", "Fec. Cobro:"},
        {"D", "C", true, "Domiciliación", "Núm. Cuenta:", "Fec. Cobro:"},
        {"T", "P", true, "Cheque", "Núm. Cheque:", "Fec. Pago:"},
        {"O", "C", true, "Otros Medios", "Tipo Medio:", "Fec. Cobro:"},
        {"", "C", false, "", "", "Fec. Cobro:"},
    };
    int n = 0;
    for (const auto& c : casos) {
        Cols f = fila("");
        f["Ven_CriCP"] = std::string("Z");
        f["Ven_TipoCobro"] = c.tipo;
        f["Ven_MedioCobro"] = std::string("ES12");
        f["Ven_FecMax"] = Date::ymd(2022, 12, 31);
        if (!c.tipo.empty()) f["Ven_FecCobro"] = Date::ymd(2021, 6, 2);
        empresa->vencimiento(++n, 1, c.carte, 2021, f);
        ModeloVenci m = ModeloVenci::Abre(c.carte == "C" ? Abridor::CobrosCaja : Abridor::PagosCaja);
        m.estadoLista = Todos;
        db::RowSet rs = m.Cargagrid(2);
        rs.moveLast();
        const DatosCobro d = ModeloVenci::Cobro(rs, m.Cob_pag);
        EXPECT_TRUE(d.hint);
        EXPECT_EQ(d.marco, c.marco) << c.tipo;
        EXPECT_EQ(d.tipo, c.texto);
        EXPECT_EQ(d.etiquetaMedio, c.etiqueta);
        EXPECT_EQ(d.etiquetaFecCobro, c.etiquetaFec);
        EXPECT_EQ(d.fecLimite, "31/12/22");
        EXPECT_EQ(d.fecCobro, c.tipo.empty() ? "" : "02/06/21");
    }
    empresa->vencimiento(50, 1, "C", 2021, fila(""));
    db::RowSet rs = ModeloVenci::Abre(Abridor::Cobros).Cargagrid(1);
    EXPECT_FALSE(ModeloVenci::Cobro(rs, "C").hint) << "not a cash-criterion row";
    EXPECT_EQ(ModeloVenci::CuentaEnLetras("43000001"), "B12345674 - CLIENTE UNO");
    EXPECT_EQ(ModeloVenci::CuentaEnLetras("43000002"), "CLIENTE DOS");
}

// The answer of the locate dialog, as its properties come back, becomes the search.
TEST(BusquedaVenci, FromTheLocateDialogsAnswer)
{
    using P = std::map<std::string, std::string>;
    const auto lee = [](const P& p) {
        const Busqueda b = ModeloVenci::BusquedaDeSitu(p);
        char t[160];
        std::snprintf(t, sizeof t, "%c n=%d %.2f-%.2f [%s] %s", b.tipo, b.numero, b.desde, b.hasta, b.texto.c_str(),
                      FechaCorta(b.fecha).c_str());
        return std::string(t);
    };
    const struct {
        P propiedades;
        const char* busqueda;
    } casos[] = {
        {{{"TipoBusqueda", "X"}}, "X n=0 0.00-0.00 [] "},
        {{}, "X n=0 0.00-0.00 [] "},
        {{{"TipoBusqueda", "A"}, {"AstoB", "12"}}, "A n=12 0.00-0.00 [] "},
        {{{"TipoBusqueda", "I"}, {"ImpB1", "100,00"}, {"ImpB2", "200,00"}}, "I n=0 100.00-200.00 [] "},
        {{{"TipoBusqueda", "I"}, {"ImpB1", "1234,50"}, {"ImpB2", "1234,50"}}, "I n=0 1234.50-1234.50 [] "},
        {{{"TipoBusqueda", "I"}, {"ImpB1", "-0,01"}, {"ImpB2", "-75,00"}}, "I n=0 -0.01--75.00 [] "},
        {{{"TipoBusqueda", "C"}, {"DesB", " O'Neill 100% "}}, "C n=0 0.00-0.00 [ O'Neill 100% ] "},
        {{{"TipoBusqueda", "F"}, {"FecB", "10/05/2021"}}, "F n=0 0.00-0.00 [] 10/05/21"},
        {{{"TipoBusqueda", "F"}, {"FecB", ""}}, "X n=0 0.00-0.00 [] "},
        {{{"TipoBusqueda", "M"}, {"Marca", "A"}}, "X n=0 0.00-0.00 [] "}, // no marks on due dates
    };
    for (const auto& c : casos) EXPECT_EQ(lee(c.propiedades), c.busqueda);
}

TEST_P(Ventana, SearchTable)
{
    const struct {
        int num;
        double imp;
        const char* des;
        Date ven;
    } filas[] = {{1, 250, "Alquiler local", Date::ymd(2021, 1, 5)},  {2, 100, "Luz", Date::ymd(2021, 2, 5)},
                 {2, 150, "Agua 100% O'Neill", Date::ymd(2021, 3, 5)}, {3, 200, "ALQUILER nave", Date::ymd(2021, 3, 5)},
                 {4, 99.99, "Teléfono", Date::ymd(2021, 4, 5)}};
    int plazo = 0;
    for (const auto& f : filas) {
        Cols c = fila("", f.imp, f.ven);
        c["ven_desc"] = std::string(f.des);
        empresa->vencimiento(f.num, ++plazo, "C", 2021, c);
    }
    ModeloVenci m = ModeloVenci::Abre(Abridor::Cobros);
    db::RowSet rs = m.Cargagrid(2);
    const auto busca = [&](Busqueda b, std::int64_t desde) {
        auto p = ModeloVenci::Busca(rs, b, desde);
        return p ? *p : 0;
    };
    Busqueda numero{'A', 2};
    EXPECT_EQ(busca(numero, 1), 2) << "the first instalment of the set";
    Busqueda rango{'I'};
    rango.desde = 100;
    rango.hasta = 200;
    EXPECT_EQ(busca(rango, 1), 2) << "250 is skipped, 100 included";
    EXPECT_EQ(busca(rango, 3), 3);
    EXPECT_EQ(busca(rango, 4), 4) << "200 included";
    EXPECT_EQ(busca(rango, 5), 0);
    Busqueda exacto{'I'};
    exacto.desde = exacto.hasta = 150;
    EXPECT_EQ(busca(exacto, 1), 3);
    Busqueda texto{'C'};
    texto.texto = "alq";
    EXPECT_EQ(busca(texto, 1), 1) << "the first row itself, from the start";
    EXPECT_EQ(busca(texto, 2), 4) << "Siguiente: after the current row, case ignored";
    EXPECT_EQ(busca(texto, 5), 0);
    texto.texto = "100% O'N";
    EXPECT_EQ(busca(texto, 1), 3) << "an apostrophe and % match literally";
    texto.texto = "1%0";
    EXPECT_EQ(busca(texto, 1), 0);
    Busqueda fecha{'F'};
    fecha.fecha = Date::ymd(2021, 3, 5);
    EXPECT_EQ(busca(fecha, 1), 3);
    EXPECT_EQ(busca(fecha, 4), 4);
    EXPECT_EQ(busca(Busqueda{}, 1), 0) << "a cancelled search";
}

KOVRA_MOTORES(Ventana);

} // namespace
} // namespace kovra::pruebas
