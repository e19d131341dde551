// The journal's line input without a window: which field is keyed and where
// Enter and the Up arrow lead, the balancing proposal, what a subaccount
// copies onto the posting object, the editing modes, the text step and
// writing a line with what it changes on the rest of its entry.
#include "journal/LineaApunte.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <map>

namespace kovra::pruebas {
namespace {

using db::Date;
using journal::Campo;
using journal::JournalRow;

// The window around the line input: a real pager on the company, the last
// row selected, and choosers that answer from tables.
class VentanaFicticia : public journal::EntornoLinea {
public:
    explicit VentanaFicticia(const std::string& nconn) : pager(nconn) {}
    std::string EligeCuenta(const std::string& texto, std::string& titulo) override
    {
        const auto v = db::Connection(pager.nconn).scalar("SELECT may_titulo FROM mayor WHERE may_cuenta = ?", {texto});
        if (db::isNull(v)) return "";
        titulo = ZraRCom::NuloACadena(v);
        return texto;
    }
    std::string EligeCentro(const std::string& texto) override { return centros.count(texto) ? centros[texto] : ""; }
    std::string EligeConcepto(const std::string& texto, std::string& especial) override
    {
        especial.clear();
        const auto it = conceptos.find(texto);
        if (it == conceptos.end()) return "";
        especial = it->second.second;
        return it->second.first;
    }
    const JournalRow* FilaSeleccionada() override
    {
        if (fila < 0 || fila >= static_cast<int>(pager.Tb().size())) return nullptr;
        return &pager.Tb()[static_cast<std::size_t>(fila)];
    }
    void FormaSqlDia(int tipo, std::int32_t asto, const Date& fecha) override
    {
        cargas.push_back(tipo * 1000 + asto);
        if (tipo == 1) pager.CargaDiaNuevo(asto);
        if (tipo == 7) pager.CargaDiaMedio(fecha, asto);
        fila = static_cast<int>(pager.Tb().size()) - 1;
    }
    void Foco(Campo c) override { focos.push_back(c); }

    journal::CargaDiario pager;
    int fila = -1;
    std::vector<int> cargas;
    std::vector<Campo> focos;
    std::map<std::string, std::string> centros;
    std::map<std::string, std::pair<std::string, std::string>> conceptos;
};

class LineaApunte : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        empresaAntes = estado::empresa;
        ejercicioAntes = estado::ejercicio;
        NivelSubcuenta = 8;
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        EjercicioPartido = false;
        CentrosHabilitados = false;
        auto c = empresa->conexion();
        for (const char* cta : {"60000001", "57200001", "70000001", "47200021", "47700021", "43000001"})
            c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, ?)", {std::string(cta), "T" + std::string(cta)});
        ventana = std::make_unique<VentanaFicticia>(empresa->cadena());
        linea = std::make_unique<journal::LineaApunte>(empresa->cadena(), *ventana);
    }
    void TearDown() override
    {
        linea.reset();
        ventana.reset();
        compartidas.reset();
        if (!IsSkipped()) {
            estado::empresa = empresaAntes;
            estado::ejercicio = ejercicioAntes;
        }
        PruebaDiario::TearDown();
    }
    // Keys one line from its subaccount to its text (the date is the proposed one).
    void tecleaLinea(const std::string& cta, double debe, double haber, const std::string& texto)
    {
        auto& l = *linea;
        if (l.foco() == Campo::Txtfecha) ASSERT_TRUE(l.Enter());
        ASSERT_EQ(l.foco(), Campo::Txtsubcta);
        l.Teclea(cta);
        ASSERT_TRUE(l.Enter()) << cta;
        l.TecleaImporte(debe);
        l.Enter();
        if (l.foco() == Campo::Txthaber) {
            l.TecleaImporte(haber);
            l.Enter();
        }
        ASSERT_EQ(l.foco(), Campo::Txtdes);
        l.Teclea(texto);
        ASSERT_TRUE(l.Enter());
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::NuloACadena(empresa->valor(sql, p));
    }

    std::unique_ptr<BasesCompartidas> compartidas;
    EmpresaAbierta empresaAntes;
    EjercicioAbierto ejercicioAntes;
    PersonaFicticia persona;
    testing::UsuarioGuionado usuario;
    std::unique_ptr<VentanaFicticia> ventana;
    std::unique_ptr<journal::LineaApunte> linea;
};

TEST_P(LineaApunte, NavigationTable)
{
    struct Caso {
        const char* nombre;
        bool partido, centros;
        double debe;
        std::vector<Campo> esperado; // fields focused after date, subaccount, debit, [credit]
    } casos[] = {
        {"calendar, debit", false, false, 50, {Campo::Txtsubcta, Campo::Txtdebe, Campo::Txtdes}},
        {"calendar, credit", false, false, 0, {Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber, Campo::Txtdes}},
        {"split year", true, false, 50, {Campo::Txtano, Campo::Txtsubcta, Campo::Txtdebe, Campo::Txtdes}},
        {"centres", false, true, 50, {Campo::Txtsubcta, Campo::Txtdebe, Campo::Txtcen}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EjercicioPartido = c.partido;
        CentrosHabilitados = c.centros;
        if (c.partido) {
            InicioEjercicio = Date::ymd(2021, 7, 1);
            FinEjercicio = Date::ymd(2022, 6, 30);
        }
        journal::LineaApunte l(empresa->cadena(), *ventana);
        l.PedirCentro = true;
        l.ModoEdicion("A");
        ASSERT_EQ(l.foco(), Campo::Txtfecha);
        EXPECT_EQ(l.campos.Txtfecha, InicioEjercicio) << "an empty journal proposes the first day of the year";
        std::vector<Campo> visto;
        ASSERT_TRUE(l.Enter());
        visto.push_back(l.foco());
        if (l.foco() == Campo::Txtano) {
            l.Enter();
            visto.push_back(l.foco());
        }
        l.Teclea("60000001");
        ASSERT_TRUE(l.Enter());
        visto.push_back(l.foco());
        l.TecleaImporte(c.debe);
        l.Enter();
        visto.push_back(l.foco());
        if (l.foco() == Campo::Txthaber) {
            l.TecleaImporte(30);
            l.Enter();
            visto.push_back(l.foco());
        }
        EXPECT_EQ(visto, c.esperado);
        for (Campo f : {Campo::Txtfecha, Campo::Txtano, Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber,
                        Campo::Txtcen, Campo::Txtdes})
            EXPECT_EQ(l.habilitado(f), f == l.foco()) << journal::NombreCampo(f) << " one field enabled";
        // Back through the line: the Up arrow retraces, and stops at the
        // subaccount only once the entry has a number.
        l.Arriba();
        EXPECT_NE(l.foco(), visto.back());
        while (l.foco() != Campo::Txtsubcta) l.Arriba();
        l.Arriba();
        EXPECT_EQ(l.foco(), c.partido ? Campo::Txtano : Campo::Txtfecha);
        l.ModoEdicion("B");
        EXPECT_EQ(l.foco(), Campo::Ninguno);
        EXPECT_FALSE(l.marcoVisible);
    }
}

TEST_P(LineaApunte, KeyingAnEntryBalancesItAndAnEmptyEnterStartsTheNext)
{
    auto& l = *linea;
    l.PedirCentro = true;
    l.ModoEdicion("A");
    EXPECT_EQ(l.Accion, "Acción: AÑADIR");
    l.TecleaFecha(Date::ymd(2021, 3, 15));
    tecleaLinea("60000001", 100, 0, "Compra de material");
    const std::int64_t asto = l.campos.Txtasien;
    EXPECT_GT(asto, 0);
    EXPECT_DOUBLE_EQ(l.Lbldescu, 100);
    EXPECT_EQ(l.foco(), Campo::Txtsubcta) << "the next line of a numbered entry starts at the subaccount";
    EXPECT_EQ(l.campos.Txtdes, "Compra de material") << "the text of the line before is proposed";
    l.Arriba();
    EXPECT_EQ(l.foco(), Campo::Txtsubcta) << "a numbered entry's date is not reopened";
    // A second line of 40 on the credit side, then the balancing proposal.
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    l.TecleaImporte(40);
    l.Enter();
    l.Enter();
    EXPECT_DOUBLE_EQ(l.Lbldescu, 60);
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    ASSERT_EQ(l.foco(), Campo::Txthaber);
    l.Enter();
    EXPECT_DOUBLE_EQ(l.campos.Txthaber, 60) << "100/40 proposes a credit of 60";
    EXPECT_DOUBLE_EQ(l.campos.Txtdebe, 0);
    EXPECT_TRUE(persona.llamadas.empty()) << "nothing asked";
    l.Enter();
    EXPECT_DOUBLE_EQ(l.Lbldescu, 0);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND ejer = 2021", {asto}), 3);
    // In a balanced entry a zero line is asked about; No keeps the credit field.
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    persona.respuestas = {7};
    l.Enter();
    EXPECT_EQ(persona.llamadas.back(), "P36:¿ Introducimos el apunte a cero ?");
    EXPECT_EQ(l.foco(), Campo::Txthaber);
    l.Arriba();
    l.Teclea("");
    EXPECT_FALSE(l.Enter()) << "an empty Enter closes the balanced entry";
    EXPECT_EQ(l.campos.Txtasien, 0);
    EXPECT_EQ(l.foco(), Campo::Txtfecha);
    EXPECT_EQ(l.DiarioActual().Asto, 0);
    tecleaLinea("60000001", 10, 0, "Otra compra");
    EXPECT_EQ(l.campos.Txtasien, asto + 1);
}

TEST_P(LineaApunte, EmptyEnterOpensTheChooserInAnUnbalancedOrOpeningEntry)
{
    auto& l = *linea;
    l.ModoEdicion("A");
    tecleaLinea("60000001", 100, 0, "Compra de material");
    l.Teclea("");
    EXPECT_FALSE(l.Enter());
    EXPECT_EQ(l.foco(), Campo::Txtsubcta) << "unbalanced: the chooser found nothing, the field stays";
    EXPECT_NE(l.campos.Txtasien, 0);
}

TEST_P(LineaApunte, OpeningEntryByHandHasNoTextStep)
{
    empresa->apunte(1, 1, 2021, {{"dia_cuent", std::string("57200001")}, {"dia_debe", 5.0}, {"dia_fecha", Date::ymd(2021, 1, 1)}});
    auto& l = *linea;
    l.TipoAsiento = "A";
    l.ModoEdicion("A");
    EXPECT_EQ(l.campos.Txtasien, 1);
    EXPECT_EQ(l.campos.Txtdes, "APERTURA EJERCICIO");
    ASSERT_EQ(l.foco(), Campo::Txtsubcta) << "no date step";
    l.Teclea("43000001");
    l.Enter();
    l.TecleaImporte(7);
    l.Enter();
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_asien = 1 AND dia_lin = 2 AND ejer = 2021"),
              "APERTURA EJERCICIO");
    l.Teclea("");
    EXPECT_FALSE(l.Enter()) << "the opening entry is never closed by an empty Enter";
    EXPECT_EQ(l.campos.Txtasien, 1);
}

TEST_P(LineaApunte, SubaccountCopiesItsGroupsDataOntoThePostingObject)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO Plan (plan_cta, plan_per) VALUES ('40000', 'S')");
    c.execute("INSERT INTO fpagos (Fpa_cod, Fpa_tipo, Fpa_ModPla) VALUES (3, 'R', 'N')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_347, May_ArrendLN, May_CriCP, may_fpago, "
              "may_tret, May_cen, may_cobro) VALUES ('40000001', 'Proveedor Uno', '123456789012345', 'N', 'S', 'S', 3, "
              "15, '7', '57200001')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_fpago) VALUES ('40000002', 'Proveedor Dos', "
              "'B00000002', 9)");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_tret, may_pr) VALUES ('47510001', 'Ret', 19, 'S')");
    c.execute("INSERT INTO mayor (may_cuenta, may_titulo, May_CobEfec) VALUES ('57000001', 'Caja', '')");
    CentrosHabilitados = true;
    auto& l = *linea;
    l.ModoEdicion("A");
    l.Enter();
    l.Teclea("40000001");
    ASSERT_TRUE(l.Enter());
    const ClsDiario& d = l.DiarioActual();
    EXPECT_TRUE(l.LineaCuentaPersonal);
    EXPECT_EQ(d.CliNif, "123456789012");
    EXPECT_EQ(d.M347, "N");
    EXPECT_EQ(d.ArrendLN, "N") << "no 347 means no rental";
    EXPECT_EQ(d.CriCP, "Z");
    EXPECT_EQ(d.Fpago, 3);
    EXPECT_EQ(d.Tipo_Fpa, "R");
    EXPECT_EQ(d.PedVenci, "N");
    EXPECT_EQ(d.CtaPago, "57200001");
    EXPECT_DOUBLE_EQ(d.PorRet, 15);
    EXPECT_EQ(l.campos.Txtcen, "007");
    EXPECT_EQ(l.NombreCuentaConcepto, "Proveedor Uno");
    // The 4751 line after it keeps the third party's rate.
    l.Arriba();
    l.Teclea("47510001");
    ASSERT_TRUE(l.Enter());
    EXPECT_DOUBLE_EQ(d.PorRet, 15);
    EXPECT_FALSE(d.PedRet) << "may_pr S switches the prompt off";
    EXPECT_EQ(d.Fpago, 0) << "only personal accounts carry a payment method";
    // A second third party: no single name; an unknown payment method keeps "S".
    l.Arriba();
    l.Teclea("40000002");
    ASSERT_TRUE(l.Enter());
    EXPECT_EQ(l.NombreCuentaConcepto, "#");
    EXPECT_EQ(d.Tipo_Fpa, "");
    EXPECT_EQ(d.PedVenci, "S");
    EXPECT_EQ(l.campos.Txtcen, "007") << "a centre already there stays";
    l.Arriba();
    l.Teclea("57000001");
    ASSERT_TRUE(l.Enter());
    EXPECT_EQ(d.CobroEfec, "P");
}

TEST_P(LineaApunte, PredefinedCallsAreRefusedWhereTheyCannotRun)
{
    auto& l = *linea;
    l.ModoEdicion("A");
    l.EnPredefinido = true;
    l.Enter();
    l.Teclea("+5");
    EXPECT_FALSE(l.Enter());
    EXPECT_EQ(persona.llamadas.back(), "A:Desde un asiento predefinido no puede llamar a otro");
    EXPECT_EQ(l.campos.Txtsubcta, "+5") << "the text stays";
    l.ModoEdicion("B");
    empresa->apunte(1, 1, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 5.0}, {"dia_fecha", Date::ymd(2021, 2, 1)}});
    ventana->FormaSqlDia(1, 1, {});
    l.AgregarApunte = true;
    l.ModoEdicion("A");
    EXPECT_EQ(l.Accion, "Acción: AGREGAR");
    l.Teclea("+5");
    EXPECT_FALSE(l.Enter());
    EXPECT_EQ(persona.llamadas.back(), "A:Desde la opción de agregar apunte no podemos llamar a un asto predefinido");
    EXPECT_EQ(l.campos.Txtsubcta, "");
}

TEST_P(LineaApunte, AddingLinesEndsWhenTheEntryBalances)
{
    empresa->apunte(4, 1, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 80.0}, {"dia_fecha", Date::ymd(2021, 2, 1)}, {"dia_descr", std::string("Factura")}});
    ventana->FormaSqlDia(1, 4, {});
    auto& l = *linea;
    l.AgregarApunte = true;
    l.ModoEdicion("A");
    EXPECT_DOUBLE_EQ(l.Lbldescu, 80);
    EXPECT_EQ(l.DiarioActual().Lin, 2);
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    l.TecleaImporte(30);
    l.Enter();
    ASSERT_EQ(l.foco(), Campo::Txtdes);
    l.Enter();
    EXPECT_TRUE(l.marcoVisible) << "still unbalanced";
    EXPECT_EQ(l.foco(), Campo::Txtsubcta);
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    l.Enter(); // proposes 50
    l.Enter();
    EXPECT_FALSE(l.marcoVisible) << "balanced: the mode ends";
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 4 AND ejer = 2021"), 3);
}

TEST_P(LineaApunte, ModifyLoadsTheRowAndRefusalsKeepTheFrameClosed)
{
    empresa->apunte(3, 2, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 12.5}, {"dia_fecha", Date::ymd(2021, 5, 4)}, {"dia_descr", std::string("Luz")}, {"dia_EtdoSII", std::string("A")}});
    empresa->apunte(3, 3, 2021, {{"dia_cuent", std::string("57200001")}, {"dia_haber", 12.5}, {"dia_fecha", Date::ymd(2021, 5, 4)}, {"dia_EtdoSII", std::string("A")}});
    ventana->FormaSqlDia(1, 3, {});
    ventana->fila = 0;
    auto& l = *linea;
    l.ModoEdicion("M");
    EXPECT_EQ(l.Accion, "Acción: MODIFICAR");
    EXPECT_EQ(l.campos.Txtasien, 3);
    EXPECT_EQ(l.campos.Txtsubcta, "60000001");
    EXPECT_DOUBLE_EQ(l.campos.Txtdebe, 12.5);
    EXPECT_EQ(l.campos.Txtcen, "001") << "an empty centre becomes 001";
    EXPECT_EQ(l.DiarioActual().Lin, 2);
    EXPECT_FALSE(l.DiarioActual().Anadir);
    EXPECT_EQ(l.foco(), Campo::Txtfecha);
    // Save it unchanged: every line of the accepted entry turns "M".
    l.Enter();
    l.Enter();
    l.Enter();
    l.Enter();
    ASSERT_EQ(l.foco(), Campo::Txtdes);
    l.Teclea("Luz de mayo");
    l.Enter();
    EXPECT_FALSE(l.marcoVisible);
    EXPECT_TRUE(l.LineaModificada);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 3 AND dia_EtdoSII = 'M'"), 2);
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_asien = 3 AND dia_lin = 2"), "Luz de mayo");

    // A line under a VAT closing inside the SII period is not opened.
    empresa->conexion().execute("UPDATE diario SET cierrei = ? WHERE dia_asien = 3", {Date::ymd(2021, 6, 30)});
    FechaAltaSii = Date::ymd(2021, 1, 1);
    ventana->FormaSqlDia(1, 3, {});
    ventana->fila = 0;
    l.ModoEdicion("M");
    EXPECT_FALSE(l.marcoVisible);
    EXPECT_EQ(persona.llamadas.back(), "A:Cierre de Iva Ya Realizado\n\n NO se puede modificar la línea");

    // A closed year opens no mode, but an open frame can always be closed.
    FechaAltaSii = Date{};
    l.ModoEdicion("A");
    ASSERT_TRUE(l.marcoVisible);
    empresa->apunte(99, 1, 2021, {{"dia_t_dia", std::string("C2")}, {"dia_cuent", std::string("12900000")}});
    l.ModoEdicion("B");
    EXPECT_FALSE(l.marcoVisible);
    l.ModoEdicion("A");
    EXPECT_FALSE(l.marcoVisible);
    EXPECT_TRUE(usuario.contiene("CERRADA"));
}

TEST_P(LineaApunte, NewEntryNeverMarksTheSelectedRowsEntryModified)
{
    empresa->apunte(1, 1, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 1.0}, {"dia_fecha", Date::ymd(2021, 5, 4)}, {"dia_EtdoSII", std::string("A")}});
    ventana->FormaSqlDia(1, -1, {});
    auto& l = *linea;
    l.ModoEdicion("A");
    EXPECT_EQ(l.campos.Txtfecha, Date::ymd(2021, 5, 4)) << "the date of the last line is proposed";
    tecleaLinea("60000001", 3, 0, "Nueva compra");
    EXPECT_EQ(texto("SELECT dia_EtdoSII FROM diario WHERE dia_asien = 1"), "A");
}

TEST_P(LineaApunte, TextStepConceptsInvoiceNumberAndName)
{
    ventana->conceptos = {{"12", {"Factura proveedor", "S"}}, {"7", {"Pago nomina", "N"}}};
    auto& l = *linea;
    l.ModoEdicion("A");
    l.Enter();
    l.Teclea("60000001");
    l.Enter();
    l.TecleaImporte(10);
    l.Enter();
    // Unknown short text: nothing is written, the focus stays.
    l.Teclea("99");
    EXPECT_FALSE(l.Enter());
    EXPECT_EQ(l.foco(), Campo::Txtdes);
    // A concept asking for the invoice number waits for it.
    l.Teclea("12");
    EXPECT_TRUE(l.Enter());
    EXPECT_TRUE(l.EsperaFactura);
    EXPECT_EQ(l.campos.Txtdes, "Factura proveedor");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
    l.Teclea("Factura proveedor 2021/15 ");
    EXPECT_TRUE(l.Enter());
    EXPECT_EQ(l.FacturaAsiento, "2021/15");
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_lin = 1"), "Factura proveedor 2021/15 ");
    // Exactly six characters are never looked up.
    l.Teclea("57200001");
    l.Enter();
    l.Enter();
    l.TecleaImporte(4);
    l.Enter();
    l.Teclea("Banco1");
    EXPECT_TRUE(l.Enter());
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_lin = 2"), "Banco1");
}

TEST_P(LineaApunte, NameCompletionTable)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO Plan (plan_cta, plan_per) VALUES ('43000', 'S')");
    c.execute("UPDATE mayor SET may_nif = 'B1', may_titulo = 'Cliente Uno' WHERE may_cuenta = '43000001'");
    ComplementarConcepto = true;
    NombreCuentaTodasLineas = false;
    auto& l = *linea;
    l.ModoEdicion("A");
    tecleaLinea("43000001", 121, 0, "Venta mercaderias");
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_lin = 1"), "Venta mercaderias") << "a 43 line is not completed";
    tecleaLinea("70000001", 0, 100, std::string(60, 'x'));
    EXPECT_EQ(l.DescripcionAnterior, std::string(50, 'x') + " Cliente Uno") << "cut at 50, then the name";
    tecleaLinea("57200001", 0, 21, "Banco de ventas");
    EXPECT_EQ(texto("SELECT dia_descr FROM diario WHERE dia_lin = 3"), "Banco de ventas") << "the name is used once";
}

TEST_P(LineaApunte, DateFollowUpsAndRegistrationDate)
{
    empresa->apunte(5, 1, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 1.0}, {"dia_fecha", Date::ymd(2021, 2, 1)}, {"dia_descr", std::string("Factura luz")}});
    ventana->FormaSqlDia(1, 5, {});
    auto& l = *linea;
    l.AgregarApunte = true;
    l.ModoEdicion("A");
    l.Teclea("47200021");
    l.Enter();
    // A VAT line keyed directly: its date does not move the entry.
    l.campos.Txtfecha = Date::ymd(2021, 2, 9);
    l.TecleaImporte(0.21);
    l.Enter();
    l.Enter();
    EXPECT_EQ(texto("SELECT dia_fecha FROM diario WHERE dia_asien = 5 AND dia_lin = 1"), "01/02/2021");
    // Another line moves every line of the entry to its date; the
    // registration date is the line's date, or today for a past date when
    // the company moves it.
    for (bool mueve : {false, true}) {
        l.ModFecRegCont = mueve;
        l.Teclea("57200001");
        l.Enter();
        l.campos.Txtfecha = Date::ymd(2021, 3, mueve ? 4 : 3);
        l.Enter();
        l.TecleaImporte(2);
        l.Enter();
        l.Enter();
        const Date fecha = Date::ymd(2021, 3, mueve ? 4 : 3);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND dia_fecha = ?", {fecha}),
                  mueve ? 4 : 3);
        if (!mueve)
            EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND dia_FecRegCont = ?", {fecha}), 3);
        else
            EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND dia_FecRegCont > ?",
                                      {Date::ymd(2021, 12, 31)}), 4)
                << "today's date";
    }
}

TEST_P(LineaApunte, ALineLeftUnwrittenGetsNoFollowUpsAndKeepsTheKeying)
{
    empresa->apunte(6, 1, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 1.0}, {"dia_fecha", Date::ymd(2021, 2, 1)}});
    ventana->FormaSqlDia(1, 6, {});
    auto& l = *linea;
    l.AgregarApunte = true;
    l.ModoEdicion("A");
    l.campos.Txtsubcta.clear(); // posting refuses a line without subaccount
    l.campos.Txtfecha = Date::ymd(2021, 8, 8);
    EXPECT_FALSE(l.GrabaLineaApunte());
    EXPECT_TRUE(l.marcoVisible);
    EXPECT_EQ(texto("SELECT dia_fecha FROM diario WHERE dia_asien = 6"), "01/02/2021");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 6"), 1);
}

TEST_P(LineaApunte, CashCollectionF9Table)
{
    empresa->apunte(8, 1, 2021, {{"dia_cuent", std::string("57000001")}, {"dia_haber", 10.0}});
    empresa->apunte(8, 2, 2021, {{"dia_cuent", std::string("60000001")}, {"dia_debe", 10.0}});
    empresa->apunte(9, 1, 2021, {{"dia_cuent", std::string("57000001")}, {"dia_debe", 10.0}});
    empresa->apunte(9, 2, 2021, {{"dia_cuent", std::string("43000001")}, {"dia_haber", 10.0}, {"Dia_Efect", std::string("S")}, {"Dia_EjerEfect", std::int64_t{2020}}});
    ventana->FormaSqlDia(1, 8, {});
    ventana->fila = 0;
    linea->CobroEfectivoAsiento();
    EXPECT_TRUE(persona.llamadas.empty()) << "no cash debit and no customer credit: nothing opens";
    ventana->FormaSqlDia(1, 9, {});
    ventana->fila = 0;
    persona.cobro = {true, 2021, "S"};
    linea->CobroEfectivoAsiento();
    ASSERT_EQ(persona.llamadas.size(), 1u);
    EXPECT_EQ(persona.llamadas[0].rfind("COBRO:", 0), 0u);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 9 AND Dia_EjerEfect = 2021"), 2);
    persona.cobro = {false, 0, ""};
    linea->CobroEfectivoAsiento();
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 9 AND Dia_EjerEfect = 2021"), 2)
        << "a cancelled window changes nothing";
}

} // namespace

KOVRA_MOTORES(LineaApunte);

} // namespace kovra::pruebas
