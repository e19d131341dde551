// The predefined-entry template object on real template tables: loading,
// what each step proposes for templates by lines and by cells, what it keeps
// of the written lines, and whole runs through the line input writing the
// journal.
#include "journal/LineaApunte.h"
#include "journal/Predefinido.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace kovra::pruebas {
namespace {

using db::Date;
using journal::Campo;
using journal::ClsPredefin;
using journal::ErrorPredefinido;

// The window around the line input: accounts from the chart, every code
// handed to the template object, the banner kept.
class VentanaPredefinidos : public journal::EntornoLinea {
public:
    explicit VentanaPredefinidos(std::string nconn) : pager(std::move(nconn)) {}
    std::string EligeCuenta(const std::string& texto, std::string& titulo) override
    {
        const auto v = db::Connection(pager.nconn).scalar("SELECT may_titulo FROM mayor WHERE may_cuenta = ?", {texto});
        if (db::isNull(v)) return "";
        titulo = ZraRCom::NuloACadena(v);
        return texto;
    }
    std::string EligePredefinido(const std::string& codigo, bool) override { return codigo; }
    std::unique_ptr<journal::PlantillaAsiento> NuevaPlantilla(const std::string& codigo, bool nuevo) override
    {
        ++plantillas;
        return journal::CreaPredefinido(pager.nconn, codigo, nuevo, *this);
    }
    const journal::JournalRow* FilaSeleccionada() override
    {
        return pager.Tb().empty() ? nullptr : &pager.Tb().back();
    }
    void FormaSqlDia(int tipo, std::int32_t asto, const Date& fecha) override
    {
        if (tipo == 1) pager.CargaDiaNuevo(asto);
        if (tipo == 7) pager.CargaDiaMedio(fecha, asto);
    }
    void BannerPredefinido(const std::string& texto) override { banner.push_back(texto); }
    void LineaPredefinido(const std::string& texto) override { linea = texto; }

    journal::CargaDiario pager;
    std::vector<std::string> banner;
    std::string linea;
    int plantillas = 0;
};

struct Fila {
    std::string cta, biva, debe, haber, cpto, cen;
};

class ClsPredefinDb : public PruebaDiario {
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
        for (const char* cta : {"62800001", "57200001", "60000001", "47200021", "40000001"})
            empresa->conexion().execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, 'T')", {std::string(cta)});
        ventana = std::make_unique<VentanaPredefinidos>(empresa->cadena());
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
    // A template by lines (biva is ignored) or by cells, lines numbered from 1.
    void plantilla(bool celdas, const std::string& codigo, const std::vector<Fila>& filas, const char* rep = "N",
                   const std::string& nombre = "Plantilla")
    {
        auto cn = empresa->conexion();
        std::int64_t n = 0;
        for (const auto& f : filas) {
            ++n;
            if (celdas)
                cn.execute("INSERT INTO prednuevo (pre_cod, pre_lin, pre_nom, pre_rep, pre_cta, pre_biva, pre_debe, "
                           "pre_haber, pre_cpto, pre_cen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {codigo, n, nombre, std::string(rep), f.cta, f.biva, f.debe, f.haber, f.cpto, f.cen});
            else
                cn.execute("INSERT INTO predefin (pre_cod, pre_lin, pre_nom, pre_rep, pre_cta, pre_debe, pre_haber, "
                           "pre_cpto, pre_cen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {codigo, n, nombre, std::string(rep), f.cta, f.debe, f.haber, f.cpto, f.cen});
        }
    }
    std::unique_ptr<ClsPredefin> objeto(bool celdas, const std::string& codigo = "")
    {
        auto p = std::make_unique<ClsPredefin>(empresa->cadena(), *ventana);
        p->Nuevo = celdas;
        p->Codigo = codigo;
        return p;
    }
    // Opens adding, accepts the proposed date and types the text in the subaccount.
    void arranca(const std::string& texto)
    {
        linea->ModoEdicion("A");
        ASSERT_TRUE(linea->Enter());
        linea->Teclea(texto);
        linea->Enter();
    }
    struct Apunte {
        std::int64_t asien;
        std::string cuenta;
        double debe, haber;
        std::string descr;
    };
    std::vector<Apunte> diario()
    {
        std::vector<Apunte> r;
        auto rs = empresa->conexion().query(
            "SELECT dia_asien, dia_cuent, dia_debe, dia_haber, dia_descr FROM diario ORDER BY dia_asien, dia_lin");
        for (; !rs.eof(); rs.moveNext())
            r.push_back({rs.integer(0), rs.text(1), rs.number(2), rs.number(3), rs.text(4)});
        return r;
    }
    static void escrita(ClsPredefin& p, const std::string& cta, double debe, double haber,
                        const std::string& cpto = "Texto", const std::string& cen = "")
    {
        ClsDiario d;
        d.Subcta = cta;
        d.Debe = debe;
        d.Haber = haber;
        d.DesC = cpto;
        d.Centro = cen;
        p.RellenaValores(d);
    }

    std::unique_ptr<BasesCompartidas> compartidas;
    EmpresaAbierta empresaAntes;
    EjercicioAbierto ejercicioAntes;
    PersonaFicticia persona;
    testing::UsuarioGuionado usuario;
    std::unique_ptr<VentanaPredefinidos> ventana;
    std::unique_ptr<journal::LineaApunte> linea;
};

TEST_P(ClsPredefinDb, LoadsTheLinesOfItsKindInOrder)
{
    plantilla(false, "5", {{"62800001", "", "100", "", "Uno", ""}, {"57200001", "", "", "X", "Dos", "003"}}, "S",
              "Pago alquiler");
    plantilla(true, "5", {{"60000001", "=C1", "7", "", "Celda", "002"}});

    auto p = objeto(false, "5");
    ASSERT_TRUE(p->CargaAsiento(true));
    EXPECT_EQ(ventana->banner, std::vector<std::string>{"Asto predefinido: 5  -  Pago alquiler"});
    EXPECT_TRUE(p->RepitePred);
    EXPECT_EQ(p->Contador, 1);
    EXPECT_EQ(p->Lin, 1);
    EXPECT_EQ(p->Cuenta, "62800001");
    EXPECT_EQ(p->Debe, "100");
    EXPECT_EQ(p->Centro, "001") << "a line without centre proposes 001";
    p->Centro = "007"; // the window writes the written line's centre back
    ASSERT_TRUE(p->CargaAsiento(false));
    EXPECT_EQ(p->Cuenta, "57200001");
    EXPECT_EQ(p->Haber, "X");
    EXPECT_EQ(p->Centro, "007") << "the first line's centre decides the rest";
    EXPECT_EQ(p->Contador, 2);
    EXPECT_FALSE(p->CargaAsiento(false));

    auto c = objeto(true, "5");
    ASSERT_TRUE(c->CargaAsiento(true));
    EXPECT_FALSE(c->RepitePred);
    EXPECT_EQ(c->Cuenta, "60000001");
    EXPECT_EQ(c->BaseIva, "=C1");
    EXPECT_EQ(c->Centro, "002");
    EXPECT_FALSE(c->CargaAsiento(false));

    EXPECT_TRUE(usuario.mensajes.empty());
    auto nada = objeto(true, "9");
    EXPECT_FALSE(nada->CargaAsiento(true));
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"Asiento predefinido sin crear"});
    EXPECT_EQ(ventana->banner.size(), 2u) << "no banner without a template";
}

TEST_P(ClsPredefinDb, ProposesTheAccount)
{
    const struct Caso {
        bool celdas;
        const char* cuenta;
        const char* propuesta;
        bool espera;
        bool aumenta;
    } casos[] = {
        {true, "60000001", "60000001", false, false},
        {true, "430*", "430", true, false},
        {true, " 43 *9", "43", true, false},
        {true, "1234567890", "12345678", false, false},
        {true, "=A1", "62800001", false, false},
        {false, "62800001", "62800001", true, false},
        {false, "62800001N", "62800001", false, false},
        {false, "628000019", "62800001", true, false},
        {false, "6280*", "6280", true, false},
        {false, "=(1)", "57200001", true, false},
        {false, "=(2)N", "62800001", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        auto p = objeto(c.celdas);
        escrita(*p, "62800001", 10, 0);
        escrita(*p, "57200001", 0, 10);
        p->Contador = 3;
        p->Lin = 3;
        p->Cuenta = c.cuenta;
        EXPECT_EQ(p->GestionaCuenta(), c.propuesta);
        EXPECT_EQ(p->Espera, c.espera);
        EXPECT_EQ(p->AumentaAsiento, c.aumenta);
    }
    EXPECT_EQ(ventana->linea, "Asentando línea 3");
    EXPECT_TRUE(usuario.mensajes.empty());

    // The new-entry marker: asked twice for the same line, the account comes
    // back plain the second time.
    auto p = objeto(true);
    p->Cuenta = "57200001I";
    EXPECT_EQ(p->GestionaCuenta(), "57200001");
    EXPECT_TRUE(p->AumentaAsiento);
    EXPECT_EQ(p->GestionaCuenta(), "57200001");
    EXPECT_FALSE(p->AumentaAsiento);

    auto l = objeto(false);
    l->Contador = 2;
    l->Cuenta = "=1";
    EXPECT_EQ(l->GestionaCuenta(), "");
    EXPECT_EQ(usuario.ultimo(), "Faltan paréntesis () en el asiento predefinido");
    l->Cuenta = "=(2)";
    EXPECT_THROW(l->GestionaCuenta(), ErrorPredefinido) << "no line written two lines back";
}

TEST_P(ClsPredefinDb, AmountsOfTemplatesByLines)
{
    const struct Caso {
        const char* campo;
        bool haber;
        double valor;
        bool espera;
        bool parentesis = false; // the parentheses message is shown
    } casos[] = {
        {"X", false, 70, true},
        {"X", true, 70, true},
        {"XN", false, 70, false},
        {"X*0.5", false, 35, true},
        {"X*0,5", false, 0, true}, // the factor stops at the comma
        {"X*0.5N", true, 35, false},
        {"D*0.21(1)", true, 21, true}, // the line before: debit 100
        {"D*0.21(2)N", false, 0, false},
        {"H+10(2)", false, 40, true},
        {"H-10(2)", false, 20, true},
        {"D/3(1)", false, 33.33, true},
        {"D%3(1)", false, 0, true},
        {"D*0.21", true, 0, true, true},
        {"D*0.21(1", true, 0, true, true},
        {"*", false, 0, true},
        {"*", true, 0, true},
        {"12.5N", false, 12.5, false},
        {"12,5", false, 12, true},
        {"=", false, 0, true},
        {"A1", false, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        usuario.olvida();
        auto p = objeto(false);
        escrita(*p, "62800001", 0, 30);
        escrita(*p, "62800001", 100, 0);
        p->Contador = 3;
        p->Debe = p->Haber = c.campo;
        EXPECT_NEAR(c.haber ? p->GestionHaber() : p->GestionDebe(), c.valor, 1e-9);
        EXPECT_EQ(p->Espera, c.espera);
        EXPECT_EQ(usuario.contiene("Faltan paréntesis () en el asiento predefinido"), c.parentesis);
    }
    auto p = objeto(false);
    escrita(*p, "62800001", 100, 0);
    p->Contador = 2;
    p->Debe = "D/0(1)";
    EXPECT_THROW(p->GestionDebe(), ErrorPredefinido);
    p->Debe = "D*2(2)";
    EXPECT_THROW(p->GestionDebe(), ErrorPredefinido) << "before the first line of the run";
}

TEST_P(ClsPredefinDb, BalancingAmountByTheSignsOfTheTotals)
{
    const struct {
        double td, th, debe, haber;
    } casos[] = {{100, 30, 70, 70}, {30, 100, 70, 70}, {-50, -20, 30, -30}, {-20, -50, -30, 30}, {0, 0, 0, 0}};
    for (const auto& c : casos) {
        auto p = objeto(false);
        p->TotDebe = c.td;
        p->TotHaber = c.th;
        p->Debe = p->Haber = "X";
        EXPECT_DOUBLE_EQ(p->GestionDebe(), c.debe) << c.td << "/" << c.th;
        EXPECT_DOUBLE_EQ(p->GestionHaber(), c.haber) << c.td << "/" << c.th;
    }
}

TEST_P(ClsPredefinDb, AmountsOfTemplatesByCells)
{
    const struct Caso {
        const char* campo;
        bool haber;
        std::optional<double> valor; // nothing: an error
        bool espera;
    } casos[] = {
        {"=C1*2+1", false, 21, false}, {"=C1+2*3", false, 36, false}, {"=(C1+D2)*0.21", true, 10.5, false},
        {"=C1-D1", false, 13, false},  {"X", true, 27, false},        {"12.5", false, 12.5, false},
        {"7", true, 7, false},         {"abc", false, 0, false},      {"*", true, 0, true},
        {"*", false, 0, true},         {"12a", false, std::nullopt, false}, {"=C3", false, std::nullopt, false},
        {"=C999", false, std::nullopt, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto p = objeto(true);
        escrita(*p, "62800001", 10, -3);
        escrita(*p, "57200001", 0, 40);
        p->Contador = 3;
        p->Debe = p->Haber = c.campo;
        if (!c.valor) {
            EXPECT_THROW(c.haber ? p->GestionHaber() : p->GestionDebe(), ErrorPredefinido);
            continue;
        }
        EXPECT_NEAR(c.haber ? p->GestionHaber() : p->GestionDebe(), *c.valor, 1e-9);
        EXPECT_EQ(p->Espera, c.espera);
    }
}

TEST_P(ClsPredefinDb, TheVatBaseIsAskedOnceAndGoesWithTheLine)
{
    auto p = objeto(true);
    escrita(*p, "60000001", 100, 0);
    p->Contador = 2;
    p->BaseIva = "*";
    p->Debe = "=B2*21/100";
    p->Haber = "=B2";
    usuario.entradas = {std::string("200")};
    EXPECT_DOUBLE_EQ(p->GestionDebe(), 42);
    EXPECT_DOUBLE_EQ(p->GestionHaber(), 200) << "asked once per line";
    ASSERT_EQ(usuario.mostrados.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, "Petición de datos\r\n\r\nTeclee la base del iva");
    EXPECT_EQ(usuario.mostrados[0].titulo, "Predefinidos");
    ClsDiario d;
    d.Subcta = "47200021";
    d.Debe = 42;
    p->RellenaValores(d);
    EXPECT_DOUBLE_EQ(d.BaseIva, 200) << "the base the formula obtained goes to the posting object";
    EXPECT_DOUBLE_EQ(p->BivaAr.back(), 200);

    // Recording asks for a base no formula needed; an empty answer is 0.
    p->Contador = 3;
    p->BaseIva = "*";
    usuario.entradas = {std::string("")};
    ClsDiario e;
    e.Subcta = "47200021";
    p->RellenaValores(e);
    EXPECT_DOUBLE_EQ(e.BaseIva, 0);
    EXPECT_EQ(usuario.mostrados.size(), 2u);

    // A line without a base of its own keeps the posting object's.
    p->Contador = 4;
    p->BaseIva.clear();
    ClsDiario f;
    f.BaseIva = -80;
    p->RellenaValores(f);
    EXPECT_DOUBLE_EQ(f.BaseIva, -80);
    EXPECT_DOUBLE_EQ(p->BivaAr.back(), -80);

    // Fixed and computed bases; a base that names itself is an error, not a
    // question for ever.
    p->Contador = 5;
    for (const auto& [base, valor] : std::vector<std::pair<std::string, double>>{{"150.5", 150.5}, {"=C1/2", 50}, {"", 0}, {"Z", 0}}) {
        p->BaseIva = base;
        EXPECT_DOUBLE_EQ(p->GestionBaseIva(), valor) << base;
    }
    p->BaseIva = "=B5+1";
    EXPECT_THROW(p->GestionBaseIva(), ErrorPredefinido);
    EXPECT_EQ(usuario.mostrados.size(), 2u);
}

TEST_P(ClsPredefinDb, TheVatBaseInThe2019Edition)
{
    EjercicioActual = "2019";
    auto p = objeto(true);
    p->Contador = 1;
    p->BaseIva = "*";
    ClsDiario d;
    d.BaseIva = 300;
    p->RellenaValores(d);
    EXPECT_DOUBLE_EQ(d.BaseIva, 300) << "the posting object's base stands over the template's";
    EXPECT_TRUE(usuario.mostrados.empty());
    p->Contador = 2;
    p->BaseIva = "*";
    usuario.entradas = {std::string("")};
    EXPECT_THROW(p->GestionBaseIva(), ErrorPredefinido) << "an empty answer is no base";
}

TEST_P(ClsPredefinDb, ConceptsAndCentres)
{
    const struct Caso {
        bool celdas;
        const char* concepto;
        const char* propuesta;
        bool espera;
        bool parte;
    } casos[] = {
        {true, "Fra. nº *", "", true, true}, // padded to 30 characters
        {true, "Pago fra. %", "Pago fra. F-12", false, false},
        {true, "=E1", "Compra 12 ", false, false},
        {true, "=E1+%", "Compra 12+F-12 ", false, false},
        {true, "Texto fijo", "Texto fijo", false, false},
        {false, "Nómina del mes de *", "", true, true},
        {false, "=", "Compra 12", false, false},
        {false, "=*", "Compra 12 ", true, true},
        {false, "PAGO ALMACEN", "PAGO ALMACEN", false, false}, // a trailing N: no wait, the text stays
        {false, "Pago %", "Pago %", false, false},            // no invoice number by lines
        {false, "Un texto de más de treinta letras *", "Un texto de más de treinta letras  ", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.concepto);
        auto p = objeto(c.celdas);
        escrita(*p, "62800001", 10, 0, "Compra 12");
        p->Contador = 2;
        p->Descrip = c.concepto;
        p->Espera = false;
        bool parte = false;
        std::string texto, factura = "F-12";
        std::string propuesta = c.propuesta;
        if (propuesta.empty()) {
            propuesta = std::string(c.concepto).substr(0, std::string(c.concepto).find('*'));
            propuesta += std::string(30 - utf8::longitud(propuesta), ' ');
        }
        EXPECT_EQ(p->GestionConcepto(parte, texto, factura), propuesta);
        EXPECT_EQ(utf8::longitud(texto), utf8::longitud(propuesta));
        EXPECT_EQ(texto, propuesta);
        EXPECT_EQ(p->Espera, c.espera);
        EXPECT_EQ(parte, c.parte);
    }
    auto p = objeto(false);
    p->Descrip = "Sin marca";
    p->Espera = true;
    bool parte = true;
    std::string texto, factura;
    p->GestionConcepto(parte, texto, factura);
    EXPECT_TRUE(p->Espera) << "by lines the concept keeps the wait the step before left";
    EXPECT_TRUE(parte) << "never set false here";
    p->Descrip = "=";
    EXPECT_THROW(p->GestionConcepto(parte, texto, factura), ErrorPredefinido) << "no line before";

    const struct {
        bool celdas;
        const char* centro;
        const char* propuesta;
        bool espera;
    } centros[] = {{true, "*", "", true},      {false, "*", "", true},    {true, "=F1", "004", false},
                   {false, " = ", "004", false}, {false, "003", "003", false}, {true, "002", "002", false}};
    for (const auto& c : centros) {
        SCOPED_TRACE(c.centro);
        auto q = objeto(c.celdas);
        escrita(*q, "62800001", 10, 0, "T", "004");
        q->Contador = 2;
        q->Centro = c.centro;
        EXPECT_EQ(q->GestionCentro(), c.propuesta);
        EXPECT_EQ(q->Espera, c.espera);
    }
}

TEST_P(ClsPredefinDb, KeepsWhatWasWrittenAndARetryReplacesIt)
{
    auto p = objeto(false);
    p->Contador = 1;
    escrita(*p, "62800001", 100, 0, "Uno");
    EXPECT_EQ(p->CenAr, std::vector<std::string>{"001"}) << "a line without centre is kept as 001";
    p->Contador = 2;
    escrita(*p, "57200001", 0, 80, "Dos", "005");
    // The write of line 2 did not happen; the user keys it again.
    escrita(*p, "57200001", 0, 100, "Dos bis", "005");
    EXPECT_EQ(p->CtaAr.size(), 2u);
    EXPECT_DOUBLE_EQ(p->HaberAr[1], 100);
    EXPECT_EQ(p->CptoAr[1], "Dos bis");
    EXPECT_DOUBLE_EQ(p->TotDebe, 100);
    EXPECT_DOUBLE_EQ(p->TotHaber, 100);
}

// ---- whole runs through the line input ----

TEST_P(ClsPredefinDb, ACellTemplateKeysThreeLinesIntoOneEntry)
{
    plantilla(true, "7",
              {{"6000*", "", "*", "", "Compra *", "001"},
               {"47200021", "=C1", "=B2*21/100", "", "=E1", "=F1"},
               {"4000*", "", "", "=C1+C2", "=E1", "=F1"}},
              "N", "Compra nacional");
    double baseEnDialogo = -1;
    persona.alDialogo = [&](ClsDiario& d) { baseEnDialogo = d.BaseIva; };
    arranca("+n7");
    ASSERT_TRUE(linea->EnPredefinido);
    EXPECT_EQ(ventana->banner.back(), "Asto predefinido: 7  -  Compra nacional");
    EXPECT_EQ(linea->foco(), Campo::Txtsubcta) << "the account is asked";
    EXPECT_EQ(linea->campos.Txtsubcta, "6000");
    linea->Teclea("60000001");
    linea->Enter();
    ASSERT_EQ(linea->foco(), Campo::Txtdebe);
    linea->TecleaImporte(100);
    linea->Enter();
    ASSERT_EQ(linea->foco(), Campo::Txtdes);
    linea->Teclea(linea->campos.Txtdes + "Fra 123");
    linea->Enter();
    EXPECT_EQ(ventana->linea, "Asentando línea 3");
    ASSERT_EQ(linea->foco(), Campo::Txtsubcta);
    EXPECT_EQ(linea->campos.Txtsubcta, "4000");
    linea->Teclea("40000001");
    linea->Enter();

    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(ventana->banner.back(), "") << "the banner goes when the run ends";
    const auto d = diario();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].cuenta, "60000001");
    EXPECT_DOUBLE_EQ(d[0].debe, 100);
    EXPECT_EQ(d[1].cuenta, "47200021");
    EXPECT_DOUBLE_EQ(d[1].debe, 21);
    EXPECT_DOUBLE_EQ(baseEnDialogo, 100) << "the VAT line's base reaches the VAT dialog";
    EXPECT_EQ(d[2].cuenta, "40000001");
    EXPECT_DOUBLE_EQ(d[2].haber, 121);
    for (const auto& a : d) {
        EXPECT_EQ(a.asien, d[0].asien);
        EXPECT_EQ(a.descr.rfind("Compra", 0), 0u) << a.descr;
    }
    EXPECT_DOUBLE_EQ(linea->Lbldescu, 0);
}

TEST_P(ClsPredefinDb, ALineTemplateWithReferencesAndTheBalancingAmount)
{
    plantilla(false, "L",
              {{"62800001N", "", "100N", "", "Alquiler del local", ""},
               {"47200021N", "", "D*0.21(1)N", "", "=", "="},
               {"57200001N", "", "", "XN", "=", "="}});
    arranca("+l");
    EXPECT_FALSE(linea->EnPredefinido);
    const auto d = diario();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_DOUBLE_EQ(d[0].debe, 100);
    EXPECT_DOUBLE_EQ(d[1].debe, 21);
    EXPECT_DOUBLE_EQ(d[2].haber, 121);
    EXPECT_EQ(d[2].descr, "Alquiler del local");
    EXPECT_EQ(d[2].asien, d[0].asien);
}

TEST_P(ClsPredefinDb, AMarkedLineOpensANewEntry)
{
    plantilla(true, "2",
              {{"62800001", "", "10", "", "Primer asiento", ""},
               {"57200001", "", "", "=C1", "=E1", ""},
               {"62800001I", "", "=C1*2", "", "Segundo asiento", ""},
               {"57200001", "", "", "X", "=E3", ""}});
    arranca("+N2");
    const auto d = diario();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1].asien, d[0].asien);
    EXPECT_NE(d[2].asien, d[0].asien);
    EXPECT_EQ(d[3].asien, d[2].asien);
    EXPECT_DOUBLE_EQ(d[2].debe, 20);
    EXPECT_DOUBLE_EQ(d[3].haber, 20) << "the balancing amount over the whole run";
    EXPECT_EQ(d[3].descr.substr(0, 15), "Segundo asiento");
}

TEST_P(ClsPredefinDb, AWrongFormulaStopsTheStepAndTheRunStays)
{
    plantilla(true, "3", {{"62800001", "", "=C3", "", "Mal definida", ""}, {"57200001", "", "", "X", "=E1", ""}});
    arranca("+N3");
    EXPECT_TRUE(linea->EnPredefinido);
    EXPECT_EQ(persona.llamadas, std::vector<std::string>{"A:Hay errores en la definición del asiento predefinido"});
    EXPECT_FALSE(linea->habilitado(Campo::Txtsubcta));
    EXPECT_FALSE(linea->habilitado(Campo::Txtdebe));
    EXPECT_TRUE(diario().empty());
    linea->ModoEdicion("B");
    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(ventana->banner.back(), "") << "closing the frame hides the banner";
}

TEST_P(ClsPredefinDb, AMissingTemplateLeavesKeyingByHand)
{
    arranca("+4");
    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"Asiento predefinido sin crear"});
    EXPECT_EQ(linea->campos.Txtsubcta, "");
    linea->Teclea("62800001");
    EXPECT_TRUE(linea->Enter());
    EXPECT_EQ(linea->foco(), Campo::Txtdebe) << "a normal line goes on";
}

TEST_P(ClsPredefinDb, ARepeatingTemplateStartsAgainForTheNextEntry)
{
    plantilla(false, "R", {{"62800001N", "", "*", "", "Gasto repetido", ""}, {"57200001N", "", "", "XN", "=", ""}},
              "S");
    arranca("+R");
    ASSERT_EQ(linea->foco(), Campo::Txtdebe);
    linea->TecleaImporte(25);
    linea->Enter();
    EXPECT_EQ(diario().size(), 2u);
    EXPECT_TRUE(linea->EnPredefinido) << "started again";
    EXPECT_EQ(ventana->plantillas, 2);
    EXPECT_EQ(linea->foco(), Campo::Txtdebe);
    linea->TecleaImporte(5);
    linea->Enter();
    const auto d = diario();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_NE(d[2].asien, d[0].asien);
    EXPECT_DOUBLE_EQ(d[3].haber, 5) << "each run balances its own entry";
}

TEST_P(ClsPredefinDb, ATwoHundredLineTemplateKeepsWorking)
{
    std::vector<Fila> filas;
    for (int i = 0; i < 100; ++i) {
        filas.push_back({"62800001N", "", "1N", "", "Linea larga", ""});
        filas.push_back({"57200001N", "", "", "D*1(1)N", "=", ""});
    }
    plantilla(false, "200", filas);
    const auto inicio = std::chrono::steady_clock::now();
    arranca("+200");
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 200);
    EXPECT_DOUBLE_EQ(linea->Lbldescu, 0);
    std::printf("[ plantilla de 200 líneas: %lld ms ]\n", static_cast<long long>(ms));
}

} // namespace

KOVRA_MOTORES(ClsPredefinDb);

} // namespace kovra::pruebas
