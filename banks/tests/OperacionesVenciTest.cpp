// Marks, state changes and the posting of collections and payments on a real
// company database: the refusals, the data dialog of the cash-criterion mode,
// the control-date rule, grouped and per-instalment entries, the cash
// question, the posting range, and a failure that leaves nothing posted.
#include "banks/OperacionesVenci.h"
#include "banks/tests/EmpresaVencimientos.h"
#include "testing/Motores.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kovra::pruebas {
namespace {

using db::Date;
using vencimientos::CambioEstado;
using vencimientos::FilaVenci;
using vencimientos::OperacionesVenci;
using vencimientos::ResultadoMarca;

// The person: queued answers, everything shown kept; the data dialog answers
// with its scripted tag.
class Guion : public vencimientos::PreguntasVenci {
public:
    std::deque<int> respuestas;
    std::vector<std::string> vistos;
    std::vector<vencimientos::PeticionCobroPago> peticiones;
    vencimientos::RespuestaCobroPago dialogo;

    int Pregunta(const std::string& texto, int estilo) override
    {
        vistos.push_back(std::to_string(estilo) + ":" + texto);
        if (respuestas.empty()) return 1;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    vencimientos::RespuestaCobroPago DatosCobroPago(const vencimientos::PeticionCobroPago& p) override
    {
        peticiones.push_back(p);
        return dialogo;
    }
    bool vio(const std::string& parte) const
    {
        for (const auto& v : vistos)
            if (v.find(parte) != std::string::npos) return true;
        return false;
    }
};

class Operaciones : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaVencimientos>(GetParam());
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        EjercicioPartido = false;
        ComplementarConcepto = false;
        NombreCuentaTodasLineas = false;
    }
    void TearDown() override { empresa.reset(); }

    // A marked pending instalment.
    void plazo(std::int64_t num, std::int64_t pla, const std::string& carte, const Date& ven, double imp,
               const std::string& contra = "57200001", const std::string& cen = "001", const std::string& cri = "",
               std::int64_t eje = 2021) const
    {
        empresa->vencimiento(num, pla, carte, eje,
                             {{"ven_ven", ven},
                              {"ven_impore", imp},
                              {"ven_marca", std::string("S")},
                              {"ven_contra_08", contra},
                              {"ven_cta_08", std::string(carte == "C" ? "43000001" : "40000001")},
                              {"ven_desc", std::string("Fra " + std::to_string(num))},
                              {"ven_cen", cen},
                              {"Ven_CriCP", cri}});
    }
    FilaVenci fila(std::int64_t num, std::int64_t pla, const std::string& carte, std::int64_t eje = 2021) const
    {
        db::RowSet rs = empresa->conexion().query(
            "SELECT * FROM vencim WHERE ven_num = ? AND ven_plazo = ? AND ven_carte = ? AND ven_eje = ?",
            {num, pla, carte, eje});
        return FilaVenci::De(rs);
    }
    std::string estado(std::int64_t num, std::int64_t pla, const std::string& carte) const
    {
        return empresa->texto("SELECT COALESCE(ven_ultimo, '') || COALESCE(ven_marca, '') FROM vencim WHERE ven_num = ? "
                              "AND ven_plazo = ? AND ven_carte = ?",
                              {num, pla, carte});
    }
    struct Linea {
        std::int64_t ejer, asien, lin;
        std::string fecha, cuenta;
        double debe, haber;
        std::string descr;
    };
    std::vector<Linea> diario() const
    {
        std::vector<Linea> r;
        db::RowSet rs = empresa->conexion().query("SELECT ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_debe, "
                                                  "dia_haber, dia_descr FROM diario ORDER BY ejer, dia_asien, dia_lin");
        for (; !rs.eof(); rs.moveNext())
            r.push_back({rs.integer("ejer"), rs.integer("dia_asien"), rs.integer("dia_lin"), rs.date("dia_fecha").dmy(),
                         rs.text("dia_cuent"), rs.number("dia_debe"), rs.number("dia_haber"), rs.text("dia_descr")});
        return r;
    }

    std::unique_ptr<EmpresaVencimientos> empresa;
    Guion ui;
};

TEST_P(Operaciones, EspacioRehusaDevueltosConcursoYSinCuenta)
{
    struct Caso {
        std::string estado, carte, contra, marca, mensaje;
    } casos[] = {
        {"D", "C", "57200001", "", "No se puede marcar el apunte. El vencimiento está devuelto."},
        {"A", "C", "57200001", "", "No se puede marcar el apunte. Es de concurso de acreedores."},
        {"", "C", "", "", "No se puede marcar el apunte sin Cta de Cobro"},
        {"", "P", "", "", "No se puede marcar el apunte sin Cta de Pago"},
    };
    for (const auto& c : casos) {
        OperacionesVenci op(c.carte, false, ui);
        FilaVenci f;
        f.carte = c.carte;
        f.num = 1;
        f.plazo = 1;
        f.eje = 2021;
        f.estado = c.estado;
        f.contra = c.contra;
        ui.vistos.clear();
        EXPECT_EQ(op.MarcaVencimiento(f).resultado, ResultadoMarca::Rehusado) << c.mensaje;
        ASSERT_EQ(ui.vistos.size(), 1u);
        EXPECT_EQ(ui.vistos[0], "64:" + c.mensaje);
    }
    // Unmarking needs no account and asks nothing.
    plazo(1, 1, "P", Date::ymd(2021, 3, 1), 10, "");
    ui.vistos.clear();
    OperacionesVenci op("P", false, ui);
    EXPECT_EQ(op.MarcaVencimiento(fila(1, 1, "P")).resultado, ResultadoMarca::Desmarcado);
    EXPECT_TRUE(ui.vistos.empty());
    EXPECT_EQ(estado(1, 1, "P"), "");
}

TEST_P(Operaciones, MarcaDeCajaPideLosDatosDeCobro)
{
    plazo(12, 1, "C", Date::ymd(2021, 3, 1), 100, "57200001", "001", "Z");
    empresa->conexion().execute("UPDATE vencim SET ven_marca = '' WHERE ven_num = 12");
    plazo(12, 1, "P", Date::ymd(2021, 3, 1), 100, "57200001", "001", "Z"); // same number, other portfolio
    empresa->conexion().execute("UPDATE vencim SET ven_marca = '' WHERE ven_num = 12 AND ven_carte = 'P'");
    OperacionesVenci op("C", true, ui);

    ui.dialogo = {"ESC", "", "", ""};
    EXPECT_EQ(op.MarcaVencimiento(fila(12, 1, "C"), true).resultado, ResultadoMarca::SinMarcar);
    ASSERT_EQ(ui.peticiones.size(), 1u);
    EXPECT_EQ(ui.peticiones[0].CtaPag, "57200001");
    EXPECT_EQ(ui.peticiones[0].VenNum, 12);
    EXPECT_TRUE(ui.peticiones[0].lblPago);
    EXPECT_DOUBLE_EQ(ui.peticiones[0].Importe, 100);
    EXPECT_EQ(estado(12, 1, "C"), "");

    ui.dialogo = {"DES", "", "", ""};
    EXPECT_EQ(op.MarcaVencimiento(fila(12, 1, "C")).resultado, ResultadoMarca::Dividido);
    EXPECT_EQ(estado(12, 1, "C"), "");

    ui.dialogo = {"COB", "ES00 1234", "C", "57200001"};
    const auto m = op.MarcaVencimiento(fila(12, 1, "C"));
    EXPECT_EQ(m.resultado, ResultadoMarca::Marcado);
    EXPECT_TRUE(m.aCuenta);
    EXPECT_EQ(estado(12, 1, "C"), "S");
    EXPECT_EQ(empresa->texto("SELECT Ven_TipoCobro || '/' || Ven_MedioCobro FROM vencim WHERE ven_num = 12 AND "
                             "ven_carte = 'C'"),
              "C/ES00 1234");
    EXPECT_EQ(estado(12, 1, "P"), ""); // the payments' set 12 is another set

    // Unmarking opens no dialog and keeps the means.
    ui.peticiones.clear();
    EXPECT_EQ(op.MarcaVencimiento(fila(12, 1, "C")).resultado, ResultadoMarca::Desmarcado);
    EXPECT_TRUE(ui.peticiones.empty());
    EXPECT_EQ(empresa->texto("SELECT Ven_TipoCobro FROM vencim WHERE ven_num = 12 AND ven_carte = 'C'"), "C");

    // A set settled without collection: marked without the dialog.
    empresa->conexion().execute("UPDATE vencim SET Ven_FecLiq = ?, Ven_FecControl = ? WHERE ven_num = 12 AND "
                                "ven_carte = 'C'",
                                {Date::ymd(2021, 3, 31), Date::ymd(2021, 4, 20)});
    ui.vistos.clear();
    EXPECT_EQ(op.MarcaVencimiento(fila(12, 1, "C")).resultado, ResultadoMarca::Marcado);
    EXPECT_TRUE(ui.peticiones.empty());
    EXPECT_TRUE(ui.vio("liquidado forzosamente en el modelo de fecha 20/04/2021"));
}

TEST_P(Operaciones, HayMarcadosPorModo)
{
    OperacionesVenci normal("C", false, ui), caja("C", true, ui);
    EXPECT_FALSE(normal.HayMarcados());
    EXPECT_TRUE(ui.vio("No existen apuntes Marcados.\n\nImposible realizar la petición"));
    plazo(1, 1, "C", Date::ymd(2021, 3, 1), 10, "57200001", "001", "Z");
    EXPECT_FALSE(normal.HayMarcados());
    EXPECT_TRUE(caja.HayMarcados());
    plazo(2, 1, "C", Date::ymd(2021, 3, 1), 10);
    EXPECT_TRUE(normal.HayMarcados());
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = 'C' WHERE ven_num = 2");
    EXPECT_FALSE(normal.HayMarcados());
    EXPECT_FALSE(OperacionesVenci("P", true, ui).HayMarcados());
}

TEST_P(Operaciones, ReglaDeLaFechaDeControl)
{
    struct Caso {
        Date control, limite;
        bool permitido;
    } casos[] = {
        {Date{}, Date::ymd(2022, 12, 31), true},
        {Date::ymd(1900, 1, 1), Date{}, true},
        {Date::ymd(2020, 12, 31), Date::ymd(2020, 12, 31), true},  // an earlier year's limit
        {Date::ymd(2021, 12, 31), Date::ymd(2021, 12, 31), false}, // inside the open year
        {Date::ymd(2020, 6, 30), Date::ymd(2020, 12, 31), false},  // not the limit date
    };
    for (const auto& c : casos)
        EXPECT_EQ(OperacionesVenci::CambioPermitido(c.control, c.limite), c.permitido) << c.control.dmy();
}

TEST_P(Operaciones, CambiaEstadoEnAmbosSentidos)
{
    plazo(5, 1, "C", Date::ymd(2021, 3, 1), 10);
    empresa->conexion().execute("UPDATE vencim SET Ven_TipoCobro = 'C', Ven_FecCobro = ? WHERE ven_num = 5",
                                {Date::ymd(2021, 3, 1)});
    OperacionesVenci op("C", false, ui);
    // Only "Pendientes" and "Contabilizados".
    EXPECT_EQ(op.PideCambioEstado(false, 2, true, fila(5, 1, "C")), CambioEstado::Nada);
    EXPECT_EQ(op.PideCambioEstado(false, 0, false, fila(5, 1, "C")), CambioEstado::Rehusado);
    ui.respuestas = {7};
    EXPECT_EQ(op.PideCambioEstado(false, 0, true, fila(5, 1, "C")), CambioEstado::NoConfirmado);
    EXPECT_EQ(estado(5, 1, "C"), "S");
    ui.respuestas = {6};
    EXPECT_EQ(op.PideCambioEstado(false, 0, true, fila(5, 1, "C")), CambioEstado::Cambiado);
    EXPECT_TRUE(ui.vio("36:Cambiamos el estado a Contabilizado"));
    EXPECT_EQ(estado(5, 1, "C"), "C");
    EXPECT_EQ(empresa->texto("SELECT COALESCE(Ven_TipoCobro, '') FROM vencim WHERE ven_num = 5"), "");
    ui.respuestas = {6};
    EXPECT_EQ(op.PideCambioEstado(false, 1, true, fila(5, 1, "C")), CambioEstado::Cambiado);
    EXPECT_TRUE(ui.vio("36:Cambiamos el estado a Pendiente"));
    EXPECT_EQ(estado(5, 1, "C"), "");
    // Range: the direction goes with the current row: a pending row takes the
    // range to posted, a posted one ("A Pendiente" beside the entry) to pending.
    bool pend = true;
    EXPECT_EQ(op.PideCambioEstado(true, 0, true, fila(5, 1, "C"), &pend), CambioEstado::AbreRango);
    EXPECT_FALSE(pend);
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = 'C' WHERE ven_num = 5");
    EXPECT_EQ(op.PideCambioEstado(true, 1, true, fila(5, 1, "C"), &pend), CambioEstado::AbreRango);
    EXPECT_TRUE(pend);
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = '' WHERE ven_num = 5");
    // A filed control date refuses.
    empresa->conexion().execute("UPDATE vencim SET Ven_FecControl = ? WHERE ven_num = 5", {Date::ymd(2021, 6, 30)});
    EXPECT_EQ(op.PideCambioEstado(false, 0, true, fila(5, 1, "C")), CambioEstado::Rehusado);
    EXPECT_TRUE(ui.vio("No se puede cambiar el estado al apunte. Está incluido en un 303."));
}

TEST_P(Operaciones, CambioACobradoEnCajaAvisaYBorraLoQueElCriterioAnoto)
{
    plazo(7, 1, "C", Date::ymd(2021, 3, 1), 121, "57200001", "001", "Z");
    auto c = empresa->conexion();
    // The invoice entry 3 with its output VAT line pointing to set 7, and the
    // cash-criterion line that collected instalment 1.
    c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_criCP, dia_ven, dia_cv) VALUES "
              "(2021, 3, 1, '47700001', 'Z', 7, '')");
    c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_criCP, dia_NumAsto, Dia_EjerAsto, "
              "Dia_PlazoVen, dia_TipoVen) VALUES (2021, 9, 1, '47700001', 'Z', 3, 2021, 1, 'C')");
    c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_criCP, dia_NumAsto, Dia_EjerAsto, "
              "Dia_PlazoVen, dia_TipoVen) VALUES (2021, 9, 2, '47700001', 'Z', 3, 2021, 1, 'P')");
    OperacionesVenci op("C", true, ui);
    ui.respuestas = {6, 7};
    EXPECT_EQ(op.CambiaEstado(fila(7, 1, "C")), CambioEstado::NoConfirmado);
    EXPECT_TRUE(ui.vio("292:Esta opción no sive para anotar (Cobros/Pagos)."));
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 3);
    ui.respuestas = {6, 6};
    EXPECT_EQ(op.CambiaEstado(fila(7, 1, "C")), CambioEstado::Cambiado);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 2); // the payments' line stays
    EXPECT_EQ(empresa->texto("SELECT dia_cv FROM diario WHERE dia_asien = 3"), "V");
    EXPECT_EQ(estado(7, 1, "C"), "C");
}

TEST_P(Operaciones, AnotaAgrupadoOPorFactura)
{
    for (const bool agrupa : {true, false}) {
        empresa->conexion().execute("DELETE FROM diario");
        empresa->conexion().execute("DELETE FROM vencim");
        plazo(1, 1, "C", Date::ymd(2021, 3, 10), 100);
        plazo(2, 1, "C", Date::ymd(2021, 3, 10), 50.5);
        plazo(3, 1, "C", Date::ymd(2021, 3, 10), 10, ""); // no collection account: stays marked
        empresa->conexion().execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_ven) VALUES "
                                    "(2021, 40, 2, '47700001', 1)"); // the invoice of set 1
        OperacionesVenci op("C", false, ui);
        ui.respuestas = {agrupa ? 7 : 6, 6};
        const auto r = op.AnotaMarcados();
        EXPECT_TRUE(r.ejecutado);
        EXPECT_EQ(r.plazos, 2);
        EXPECT_EQ(empresa->numero("SELECT MIN(dia_NumAsto) FROM diario WHERE Dia_NumVen = 1"), 40);
        EXPECT_EQ(empresa->numero("SELECT MAX(dia_NumAsto) FROM diario WHERE Dia_NumVen = 2"), 0);
        empresa->conexion().execute("DELETE FROM diario WHERE dia_asien = 40");
        const auto l = diario();
        if (agrupa) {
            ASSERT_EQ(l.size(), 3u);
            EXPECT_EQ(l[0].asien, l[2].asien);
            EXPECT_EQ(l[0].cuenta, "43000001");
            EXPECT_DOUBLE_EQ(l[0].haber, 100);
            EXPECT_DOUBLE_EQ(l[1].haber, 50.5);
            EXPECT_EQ(l[2].cuenta, "57200001");
            EXPECT_DOUBLE_EQ(l[2].debe, 150.5);
            EXPECT_EQ(l[2].descr, "REMESA FACTURAS");
        } else {
            ASSERT_EQ(l.size(), 4u);
            EXPECT_NE(l[0].asien, l[2].asien);
            EXPECT_EQ(l[0].descr, "COBRO  Fra 1");
            EXPECT_EQ(l[1].descr, "COBRO Fra 1");
            EXPECT_EQ(l[1].cuenta, "57200001");
            EXPECT_DOUBLE_EQ(l[1].debe, 100);
        }
        for (const auto& x : l) EXPECT_EQ(x.fecha, "10/03/2021");
        EXPECT_EQ(estado(1, 1, "C"), "C");
        EXPECT_EQ(estado(3, 1, "C"), "S");
        EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE Dia_NumVen = 1 AND dia_TipoVen = 'C' AND "
                                  "Dia_PlazoVen = 1"),
                  agrupa ? 1 : 2);
    }
}

TEST_P(Operaciones, PagosYNegativosTextosCompletados)
{
    ComplementarConcepto = true;
    plazo(4, 1, "P", Date::ymd(2021, 5, 3), -30);
    plazo(6, 1, "P", Date::ymd(2021, 5, 4), 20);
    empresa->conexion().execute("UPDATE vencim SET ven_desc = 'Fra PROVEEDOR UNO' WHERE ven_num = 6");
    OperacionesVenci op("P", false, ui);
    ui.respuestas = {6, 6};
    ASSERT_TRUE(op.AnotaMarcados().ejecutado);
    const auto l = diario();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].cuenta, "40000001");
    EXPECT_DOUBLE_EQ(l[0].debe, -30); // a credit note keeps its sides
    EXPECT_DOUBLE_EQ(l[1].haber, -30);
    EXPECT_EQ(l[0].descr, "PAGO  Fra 4");               // the name only on every line with both settings
    EXPECT_EQ(l[1].descr, "PAGO Fra 4 PROVEEDOR UNO"); // the counter line takes it
    EXPECT_EQ(l[3].descr, "PAGO Fra PROVEEDOR UNO");    // never twice
    EXPECT_EQ(l[0].fecha, "03/05/2021");
    EXPECT_EQ(l[2].fecha, "04/05/2021");
}

TEST_P(Operaciones, PreguntaDeCajaYRangoDeFechas)
{
    // Cash account without setting ("P"): asked once; a bank account: never.
    plazo(1, 1, "C", Date::ymd(2021, 2, 1), 10, "57000001");
    plazo(2, 1, "C", Date::ymd(2021, 2, 2), 10, "57000001");
    plazo(3, 1, "C", Date::ymd(2020, 12, 31), 10, "57000001"); // before the year: left
    plazo(4, 1, "C", Date::ymd(2022, 1, 15), 10, "57000001");  // next year: calendar year takes it
    OperacionesVenci op("C", false, ui);
    ui.respuestas = {6, 6, 6};
    ASSERT_TRUE(op.AnotaMarcados().ejecutado);
    int preguntas = 0;
    for (const auto& v : ui.vistos) preguntas += v.find("efectivo?") != std::string::npos;
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE dia_efect = 'S'"), 6);
    EXPECT_EQ(estado(3, 1, "C"), "S");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE ejer = 2022"), 2);

    // A split year leaves the next year's instalment out.
    empresa->conexion().execute("DELETE FROM diario");
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = '', ven_marca = 'S'");
    EjercicioPartido = true;
    ui.respuestas = {6, 6, 7};
    ui.vistos.clear();
    ASSERT_TRUE(op.AnotaMarcados().ejecutado);
    EXPECT_EQ(estado(4, 1, "C"), "S");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE dia_efect = 'S'"), 0);
    // Nothing left in range.
    ui.respuestas = {6, 6};
    ui.vistos.clear();
    EXPECT_FALSE(op.AnotaMarcados().ejecutado);
    EXPECT_TRUE(ui.vio("Imposible Anotar Vencimientos\n\nLas fechas estan fuera del rango del ejercicio "));
}

TEST_P(Operaciones, NoAnotarOAnoCerradoNoEscribe)
{
    testing::UsuarioGuionado usuario;
    plazo(1, 1, "C", Date::ymd(2021, 2, 1), 10);
    OperacionesVenci op("C", false, ui);
    ui.respuestas = {6, 7};
    EXPECT_FALSE(op.AnotaMarcados().ejecutado);
    empresa->conexion().execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_t_dia) VALUES "
                                "(2021, 99, 1, '12900000', 'C')");
    ui.respuestas = {6, 6};
    EXPECT_FALSE(op.AnotaMarcados().ejecutado);
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 1);
    EXPECT_EQ(estado(1, 1, "C"), "S");
    EXPECT_TRUE(usuario.contiene("CERRADA"));
}

TEST_P(Operaciones, UnFalloEnElTercerGrupoNoDejaNadaAnotado)
{
    plazo(1, 1, "C", Date::ymd(2021, 2, 1), 10);
    plazo(2, 1, "C", Date::ymd(2021, 2, 2), 10);
    plazo(3, 1, "C", Date::ymd(2021, 2, 3), 10);
    empresa->conexion().execute("UPDATE vencim SET ven_cta_08 = '' WHERE ven_num = 3"); // the engine refuses it
    OperacionesVenci op("C", false, ui);
    ui.respuestas = {7, 6};
    EXPECT_ANY_THROW(op.AnotaMarcados());
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario"), 0);
    EXPECT_EQ(estado(1, 1, "C"), "S");
    EXPECT_EQ(estado(2, 1, "C"), "S");
}

TEST_P(Operaciones, CajaAnotaFechasDeCobroYLiquidacion)
{
    plazo(1, 1, "P", Date::ymd(2021, 2, 1), 10, "57200001", "001", "Z");
    plazo(2, 1, "P", Date::ymd(2021, 2, 2), 10, "57200001", "001", "Z");
    plazo(3, 1, "P", Date::ymd(2021, 2, 2), 10); // ordinary: another mode
    empresa->conexion().execute("UPDATE vencim SET Ven_FecLiq = ? WHERE ven_num = 2", {Date::ymd(2021, 1, 5)});
    OperacionesVenci op("P", true, ui);
    ui.respuestas = {6, 6};
    ASSERT_TRUE(op.AnotaMarcados().ejecutado);
    EXPECT_EQ(empresa->conexion().query("SELECT Ven_FecCobro, Ven_FecLiq FROM vencim WHERE ven_num = 1").date(
                  "Ven_FecLiq"),
              Date::ymd(2021, 2, 1));
    EXPECT_EQ(empresa->conexion().query("SELECT Ven_FecLiq FROM vencim WHERE ven_num = 2").date("Ven_FecLiq"),
              Date::ymd(2021, 1, 5));
    EXPECT_EQ(estado(3, 1, "P"), "S");
    EXPECT_EQ(empresa->numero("SELECT COUNT(*) FROM diario WHERE dia_criCP = 'Z'"), 4);
}

TEST_P(Operaciones, CajaRehusaLoVencidoAntesDelUltimo303)
{
    plazo(1, 1, "C", Date::ymd(2021, 3, 15), 10, "57200001", "001", "Z");
    db::Connection(db::connectionFor(empresa->cadena(), "Modelos"))
        .execute("INSERT INTO Mod303 (emp, ano, apli, fecper) VALUES (?, 2021, 'C', ?)",
                 {std::int64_t{CodEmpresa}, Date::ymd(2021, 3, 31)});
    OperacionesVenci op("C", true, ui);
    ui.respuestas = {6, 6};
    EXPECT_FALSE(op.AnotaMarcados().ejecutado);
    EXPECT_TRUE(ui.vio("No se pueden hacer COBROS\n Con fecha anterior a la fecha de cierre del trimestre."));
    EXPECT_EQ(estado(1, 1, "C"), "S");
}

TEST_P(Operaciones, FechaYCuentaDeLosMarcadosDeTodosLosAnos)
{
    plazo(1, 1, "C", Date::ymd(2021, 2, 1), 10);
    plazo(2, 1, "C", Date::ymd(2020, 2, 1), 10, "57200001", "001", "", 2020); // another year
    plazo(3, 1, "C", Date::ymd(2021, 2, 1), 10);                               // posted
    plazo(4, 1, "C", Date::ymd(2021, 2, 1), 10, "57200001", "001", "Z");       // other mode
    plazo(5, 1, "C", Date::ymd(2021, 2, 1), 10);
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = 'C' WHERE ven_num = 3");
    empresa->conexion().execute("UPDATE vencim SET ven_ultimo = 'D' WHERE ven_num = 5");
    OperacionesVenci op("C", false, ui);
    EXPECT_FALSE(op.CambiaFechaCuentaMarcados(true, Date{}, true, "57000001"));
    EXPECT_TRUE(ui.vio("Debe cubrir una fecha de vencimiento correcta."));
    EXPECT_FALSE(op.CambiaFechaCuentaMarcados(false, Date{}, true, ""));
    ASSERT_TRUE(op.CambiaFechaCuentaMarcados(false, Date{}, true, "57000001"));
    ASSERT_TRUE(op.CambiaFechaCuentaMarcados(true, Date::ymd(2021, 6, 30), false, ""));
    const auto cambiados = [&](const std::string& donde) {
        return empresa->numero("SELECT COUNT(*) FROM vencim WHERE ven_contra_08 = '57000001' AND ven_ven = ? AND " + donde,
                               {Date::ymd(2021, 6, 30)});
    };
    EXPECT_EQ(cambiados("ven_num IN (1, 2, 5)"), 3);
    EXPECT_EQ(cambiados("ven_num IN (3, 4)"), 0);
    EXPECT_EQ(estado(1, 1, "C"), "S"); // marks and states stay
}

TEST_P(Operaciones, CondicionesDelRango)
{
    using vencimientos::AccionRango;
    using vencimientos::RangoVenci;
    // num: state, amount, account, centre, mode
    struct Fila {
        int num;
        std::string ultimo;
        double imp;
        std::string contra, cen, cri;
    } filas[] = {{1, "", 10, "57200001", "001", ""}, {2, "C", 10, "57200001", "001", ""},
                 {3, "R", 10, "57200001", "001", ""}, {4, "D", 10, "57200001", "001", ""},
                 {5, "", 0, "57200001", "001", ""},  {6, "", 10, "  ", "001", ""},
                 {7, "", 10, "57000001", "005", ""}, {8, "", 10, "57200001", "001", "Z"},
                 {9, " ", -4, "57200001", "001", ""}};
    for (const auto& f : filas) {
        plazo(f.num, 1, "C", Date::ymd(2021, 4, 1), f.imp, f.contra, f.cen, f.cri);
        empresa->conexion().execute("UPDATE vencim SET ven_marca = '', ven_ultimo = ? WHERE ven_num = ?",
                                    {f.ultimo, std::int64_t{f.num}});
    }
    plazo(10, 1, "P", Date::ymd(2021, 4, 1), 10); // the other portfolio
    empresa->conexion().execute("UPDATE vencim SET ven_marca = '' WHERE ven_num = 10");
    OperacionesVenci op("C", false, ui);
    const auto marcados = [&] {
        std::string r;
        db::RowSet rs = empresa->conexion().query("SELECT ven_num FROM vencim WHERE ven_marca = 'S' ORDER BY ven_num");
        for (; !rs.eof(); rs.moveNext()) r += std::to_string(rs.integer("ven_num"));
        return r;
    };
    RangoVenci r;
    r.desde = Date::ymd(2021, 1, 1);
    r.hasta = Date::ymd(2021, 12, 31);
    struct Caso {
        std::function<void(RangoVenci&)> ajusta;
        std::string esperado;
    } casos[] = {
        {[](RangoVenci&) {}, "147"},
        {[](RangoVenci& x) { x.negativos = true; }, "14579"},
        {[](RangoVenci& x) { x.contra = "57000001"; }, "7"},
        {[](RangoVenci& x) { x.numIni = 4; }, ""},                     // from 4 down to 0
        {[](RangoVenci& x) { x.numFin = 4; }, "14"},
        {[](RangoVenci& x) { x.centros = true; x.cenIni = "002"; x.cenFin = "999"; }, "7"},
        {[](RangoVenci& x) { x.desde = Date::ymd(2021, 5, 1); }, ""},
    };
    for (const auto& c : casos) {
        RangoVenci x = r;
        c.ajusta(x);
        ASSERT_TRUE(op.CambiaRango(AccionRango::Marcar, x));
        EXPECT_EQ(marcados(), c.esperado);
        empresa->conexion().execute("UPDATE vencim SET ven_marca = ''");
    }
    EXPECT_FALSE(op.CambiaRango(AccionRango::Marcar, RangoVenci{}));
    EXPECT_TRUE(ui.vio("Fecha inicial incompleta"));
    // Unmarking needs no account; posted and "R" keep their marks.
    empresa->conexion().execute("UPDATE vencim SET ven_marca = 'S'");
    r.negativos = true;
    ASSERT_TRUE(op.CambiaRango(AccionRango::Desmarcar, r));
    EXPECT_EQ(marcados(), "23810");
    // State: to posted takes the pending ones (a blank too), clearing marks; No writes nothing.
    ui.respuestas = {7};
    EXPECT_FALSE(op.CambiaRango(AccionRango::AContabilizado, r));
    ui.respuestas = {6};
    ASSERT_TRUE(op.CambiaRango(AccionRango::AContabilizado, r));
    EXPECT_EQ(estado(9, 1, "C"), "C");
    EXPECT_EQ(estado(4, 1, "C"), "D");
    EXPECT_EQ(estado(2, 1, "C"), "CS") << "already posted: untouched";
    ui.respuestas = {6};
    ASSERT_TRUE(op.CambiaRango(AccionRango::APendiente, r));
    EXPECT_EQ(estado(2, 1, "C"), "");
    EXPECT_EQ(estado(3, 1, "C"), "RS");
}

TEST_P(Operaciones, BorradoPorRango)
{
    using vencimientos::BorradoPor;
    using vencimientos::RangoBorrado;
    const auto prepara = [&] {
        auto c = empresa->conexion();
        c.execute("DELETE FROM vencim");
        c.execute("DELETE FROM diario");
        plazo(1, 1, "C", Date::ymd(2021, 3, 1), 10);
        plazo(1, 2, "C", Date::ymd(2021, 6, 1), 10, "57200001", "002");
        plazo(2, 1, "C", Date::ymd(2021, 3, 5), 10);
        plazo(3, 1, "C", Date::ymd(2020, 3, 5), 10, "57200001", "001", "", 2020);
        plazo(4, 1, "C", Date::ymd(2021, 3, 5), 10, "57200001", "001", "Z");
        plazo(1, 1, "P", Date::ymd(2021, 3, 1), 10); // payments' set 1
        c.execute("UPDATE vencim SET ven_ultimo = 'C' WHERE ven_num = 2");
        c.execute("UPDATE vencim SET ven_marca = '' WHERE ven_num = 1 AND ven_plazo = 2");
        for (const auto& [asien, ven, tipo] : {std::tuple{10, 1, "C"}, std::tuple{11, 1, "P"}, std::tuple{12, 2, "C"}})
            c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_fecha, dia_ven, dia_TipoVen, "
                      "dia_cen) VALUES (2021, ?, 1, '43000001', ?, ?, ?, '001')",
                      {std::int64_t{asien}, Date::ymd(2021, 3, 1), std::int64_t{ven}, std::string(tipo)});
    };
    const auto quedan = [&] {
        std::string r;
        db::RowSet rs = empresa->conexion().query(
            "SELECT ven_carte, ven_num, ven_plazo FROM vencim ORDER BY ven_carte, ven_num, ven_plazo");
        for (; !rs.eof(); rs.moveNext())
            r += rs.text("ven_carte") + std::to_string(rs.integer("ven_num")) + std::to_string(rs.integer("ven_plazo")) +
                 " ";
        return r;
    };
    RangoBorrado porFechas;
    porFechas.por = BorradoPor::Fechas;
    porFechas.desde = Date::ymd(2020, 1, 1);
    porFechas.hasta = Date::ymd(2021, 3, 31);
    RangoBorrado porNumeros;
    porNumeros.por = BorradoPor::Numeros;
    porNumeros.numIni = 1;
    porNumeros.numFin = 3;
    RangoBorrado marcados;
    RangoBorrado centros = porNumeros;
    centros.centros = true;
    centros.cenIni = "002";
    RangoBorrado fechasMarcadas = porNumeros;
    fechasMarcadas.soloMarcados = true;
    struct Caso {
        const char* nombre;
        RangoBorrado rango;
        bool caja;
        std::string quedan;
    } casos[] = {
        {"fechas", porFechas, false, "C12 C21 C41 P11 "},
        {"numeros", porNumeros, false, "C21 C41 P11 "},
        {"marcados", marcados, false, "C12 C21 C41 P11 "},
        {"centros", centros, false, "C11 C21 C31 C41 P11 "},
        {"numeros marcados", fechasMarcadas, false, "C12 C21 C41 P11 "},
        {"caja", marcados, true, "C11 C12 C21 C31 P11 "},
    };
    for (const auto& c : casos) {
        prepara();
        OperacionesVenci("C", c.caja, ui).BorraRango(c.rango);
        EXPECT_EQ(quedan(), c.quedan) << c.nombre;
    }
    // The sets' journal lines lose their link; the payments' set 1 keeps its own.
    prepara();
    OperacionesVenci("C", false, ui).BorraRango(porNumeros);
    EXPECT_EQ(empresa->numero("SELECT dia_ven FROM diario WHERE dia_asien = 10"), 0);
    EXPECT_EQ(empresa->numero("SELECT dia_ven FROM diario WHERE dia_asien = 11"), 1);
}

} // namespace

KOVRA_MOTORES(Operaciones);

} // namespace kovra::pruebas
