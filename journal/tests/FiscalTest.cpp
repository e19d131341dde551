// The fiscal write path of a line (insertion and rewrite with every fiscal
// column), the reload of the stored fiscal data and the carrying of a third
// party over to the entry's VAT lines.
#include "journal/ClsDiario.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace kovra::pruebas {
namespace {

using db::Date;

// Answers the engine's questions with the queued answers and keeps the texts.
class PersonaGrabada : public PostingUi {
public:
    PersonaGrabada() { setPostingUi(this); }
    ~PersonaGrabada() override { setPostingUi(nullptr); }
    int Pregunta(const std::string& texto, int estilo, const std::string&) override
    {
        preguntas.push_back(texto);
        estilos.push_back(estilo);
        if (respuestas.empty()) ADD_FAILURE() << "pregunta sin respuesta: " << texto;
        const int r = respuestas.empty() ? 7 : respuestas.front();
        if (!respuestas.empty()) respuestas.pop_front();
        return r;
    }
    std::vector<std::string> preguntas;
    std::vector<int> estilos;
    std::deque<int> respuestas;
};

class Fiscal : public PruebaDiario {};

// A purchase VAT line with every fiscal field set to something of its own.
ClsDiario compraCompleta()
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 3, 15);
    d.Ano = 2021;
    d.Lin = 2;
    d.Subcta = "47200021";
    d.Debe = 21;
    d.Centro = "002";
    d.DesC = "Factura de O'Donnell";
    d.Intra = "I";
    d.BInver = "S";
    d.NumVen = 12;
    d.NumAmor = 3;
    d.PaisNif = "ES";
    d.CliNif = "B12345674";
    d.Ndir = 2;
    d.PorIva = 21;
    d.Cl190 = "G";
    d.Cl193 = "A";
    d.SubClave = "01";
    d.Tip193 = "1";
    d.Tiva = "1";
    d.PorRet = 15;
    d.PorRec = 5.2;
    d.M347 = "S";
    d.ArrendLN = "S";
    d.CliProv = "40000001";
    d.GtoSS = 1.5;
    d.BaseIva = 100;
    d.Factura = "A-2021/7";
    d.CuoRec = 5.2;
    d.Cta_Cv = "62900000";
    d.ClaOpe = "C";
    d.BaseFac = 200;
    d.CuoFac = 42;
    d.FecExpe = Date::ymd(2021, 3, 10);
    d.FecOpe = Date::ymd(2021, 3, 9);
    d.BaseCoste = 0;
    d.FacRect = "A-2021/1";
    d.Tiporecti = "S";
    d.FechaRecti = "01/02/2021";
    d.BaseRect = 10;
    d.CuotaRect = 2.1;
    d.RecargoRect = 0.52;
    d.Tipofact = "F1";
    d.CtaGas = "62900000";
    d.TieneProrra = "S";
    d.Prorra = "S";
    d.ProCla = "01";
    d.ProPor = 80;
    d.RegulIva = "N";
    d.ConcAcre = "N";
    d.AnotaCob = "V";
    d.CtaRet = "47510000";
    d.BaseRet = 100;
    d.CuoRet = 15;
    d.CtaPago = "57200000";
    d.Supli = 4;
    d.Efectivo = "N";
    d.EjerEfec = 2021;
    d.CierreI = Date::ymd(2021, 4, 20);
    d.SinIden = "N";
    d.ClRegEspecial = "01";
    d.ClRegEspecial1 = "05";
    d.ClRegEspecial2 = "";
    d.DesgloseTO = "E";
    d.EmitTerc = "N";
    d.Art72_61 = "N";
    d.IntraOpe = "A";
    d.IntraCla = "B";
    d.IntraPai = "FR";
    d.IntraPla = 3;
    d.IntraDes = "Piezas";
    d.IntraDoc = "DOC-1";
    d.VarCtas = "X";
    d.TipoFic = "P";
    d.NomFic = "fra.pdf";
    d.RutaFic = "docs";
    d.Marca = "M";
    d.RefCat = "1234567AB1234C0001XY";
    d.Dia_Numdoc = "D-7";
    d.Dia_Usu = "001";
    d.Pagofecha = Date::ymd(2021, 3, 20);
    d.Dia_NumIva = 7;
    d.NumAsto = 40;
    d.EjerAsto = 2020;
    d.CriCP = "Z";
    d.EstadoSII = "A";
    d.EstadoSIICobroMet = "E";
    d.DescripSII = "Compra de piezas";
    d.RefExterna = "REF-9";
    d.Tipo0 = 0;
    d.FecRegCont = Date::ymd(2021, 3, 16);
    d.FecDeduccion = Date::ymd(2021, 3, 17);
    return d;
}

// Every fiscal field that the reload reads, to compare two objects.
std::vector<std::string> camposFiscales(const ClsDiario& d)
{
    auto n = [](double x) { return db::toText(db::Value{x}); };
    auto f = [](const Date& x) { return x.dmy(); };
    return {d.PaisNif, d.CliNif, std::to_string(d.Ndir), d.Factura, n(d.BaseIva), n(d.PorIva), d.Cl190, d.Cl193,
            d.SubClave, d.Tip193, d.ArrendLN, n(d.GtoSS), d.M347, n(d.PorRec), n(d.CuoRec), d.BInver, d.Intra, d.Tiva,
            d.Cta_Cv, d.CliProv, d.AnotaCob, d.CtaRet, n(d.PorRet), n(d.BaseRet), n(d.CuoRet), d.CtaPago, d.ClaOpe,
            n(d.BaseFac), n(d.CuoFac), f(d.FecExpe), f(d.FecOpe), n(d.BaseCoste), d.FacRect, std::to_string(d.NumFac),
            d.PriFac, d.UltFac, d.CtaGas, d.Prorra, d.ProCla, n(d.ProPor), n(d.Supli), d.IntraOpe, d.IntraCla,
            d.IntraPai, std::to_string(d.IntraPla), d.IntraDes, d.IntraDoc, d.Efectivo, d.VarCtas,
            std::to_string(d.EjerEfec), d.RegulIva, f(d.CierreI), d.RefCat, d.CriCP, d.TieneProrra, d.ConcAcre,
            d.Tipofact, d.ClRegEspecial, d.ClRegEspecial1, d.ClRegEspecial2, d.Tiporecti, d.FechaRecti, d.DesgloseTO,
            n(d.BaseRect), n(d.CuotaRect), n(d.RecargoRect), n(d.CompraBienUsado), n(d.Basesi), n(d.PorcenSI),
            n(d.CuotaSi), n(d.CuoRecSI), std::to_string(d.AptdoIVA), d.EstadoSII, d.SinIden, d.EstadoSIICobroMet,
            d.RefExterna, std::to_string(d.Tipo0), d.DescripSII, f(d.FecRegCont), d.EmitTerc, d.Art72_61,
            f(d.FecDeduccion)};
}

TEST_P(Fiscal, PurchaseVatLineIsReadBackIdentical)
{
    ClsDiario escrito = compraCompleta();
    escrito.GraApteIva(false, false);
    EXPECT_EQ(escrito.Asto, 2);
    EXPECT_EQ(escrito.BIvaSeg, 100);
    EXPECT_EQ(escrito.AptdoIVA, 34); // reverse-charge investment good

    ClsDiario leido;
    leido.Asto = escrito.Asto;
    leido.Lin = 2;
    leido.Subcta = "47200021";
    leido.CargaDatosFiscales();
    EXPECT_EQ(camposFiscales(leido), camposFiscales(escrito));

    auto c = empresa->conexion();
    auto rs = c.query("SELECT * FROM diario WHERE dia_asien = 2 AND dia_lin = 2 AND ejer = 2021");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("dia_descr"), "Factura de O'Donnell"); // the apostrophe as typed
    EXPECT_EQ(rs.text("dia_caja"), "N");
    EXPECT_EQ(rs.text("dia_t_dia"), "G");
    EXPECT_EQ(rs.text("dia_D_H"), "D");
    EXPECT_EQ(rs.text("dia_cen"), "002");
    EXPECT_EQ(rs.text("dia_contra"), "40000001");
    EXPECT_EQ(rs.text("dia_NomFic"), "fra.pdf");
    EXPECT_EQ(rs.integer("dia_amor"), 3);
    EXPECT_EQ(rs.integer("dia_ven"), 12);
}

TEST_P(Fiscal, ReloadReadsMarksTheirOwnWayAndMissesAChangedAccount)
{
    empresa->apunte(5, 1, 2021,
                    {{"dia_cuent", std::string("47700021")}, {"dia_CriCP", std::string("S")},
                     {"dia_RefCat", std::string("0")}, {"dia_TieneProrra", std::string("X")},
                     {"dia_intra", std::string("e")}});
    ClsDiario d;
    d.Asto = 5;
    d.Lin = 1;
    d.Subcta = "47700021";
    d.CriCP = "Z";
    d.RefCat = "R";
    d.CtaPago = "57000000";
    d.CargaDatosFiscales();
    EXPECT_EQ(d.CriCP, "");
    EXPECT_EQ(d.RefCat, "");
    EXPECT_EQ(d.TieneProrra, "N");
    EXPECT_EQ(d.Intra, "E");
    EXPECT_EQ(d.CtaPago, "");

    ClsDiario otra;
    otra.Asto = 5;
    otra.Lin = 1;
    otra.Subcta = "47700010"; // the account changed in the object: no row
    otra.Factura = "mía";
    otra.CargaDatosFiscales();
    EXPECT_EQ(otra.Factura, "mía");
}

// Amounts marked rounded go through the one rounding to the cent; rates and
// the SII quota are stored as given.
TEST_P(Fiscal, RoundingOfTheStoredAmounts)
{
    struct Caso {
        double debe;
        double guardado;
    } casos[] = {{10.005, 10.01}, {-10.005, -10.01}, {2.675, 2.68}, {0.0049, 0}};
    std::int64_t lin = 1;
    for (const auto& caso : casos) {
        ClsDiario d;
        d.Anadir = true;
        d.Asto = 9;
        d.Lin = lin;
        d.Fecha = Date::ymd(2021, 6, 1);
        d.Ano = 2021;
        d.Subcta = "47700021";
        d.Factura = "V-1";
        d.Debe = caso.debe;
        d.PorIva = 21.5;
        d.Basesi = 100;
        d.CuotaSi = 1.234;
        d.GraApteIva(true, true);
        auto rs = empresa->conexion().query("SELECT Dia_debe, dia_iva, Dia_CuotaSI FROM diario WHERE dia_asien = 9 "
                                            "AND dia_lin = ? AND ejer = 2021",
                                            {lin});
        EXPECT_DOUBLE_EQ(rs.number("Dia_debe"), caso.guardado) << caso.debe;
        EXPECT_DOUBLE_EQ(rs.number("dia_iva"), 21.5);
        EXPECT_DOUBLE_EQ(rs.number("Dia_CuotaSI"), 1.234);
        ++lin;
    }
}

TEST_P(Fiscal, InsertionColumnsOfEachEdition)
{
    struct Caso {
        const char* ejercicio;
        bool conDeduccion;
    } casos[] = {{"2021", true}, {"2020", false}, {"2019", false}};
    for (const auto& caso : casos) {
        EjercicioActual = caso.ejercicio;
        const int ano = std::stoi(caso.ejercicio);
        ClsDiario d;
        d.Anadir = true;
        d.Fecha = Date::ymd(ano, 5, 4);
        d.Ano = ano;
        d.Lin = 1;
        d.Subcta = "47200021";
        d.Factura = "C-1";
        d.Debe = 21;
        d.GraApteIva(true, true);
        const db::Value deduccion = empresa->valor(
            "SELECT Dia_FecDeduccion FROM diario WHERE dia_asien = ? AND ejer = ?", {d.Asto, std::int64_t{ano}});
        EXPECT_EQ(!db::isNull(deduccion) && !ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(deduccion)), caso.conDeduccion)
            << caso.ejercicio;
    }
}

TEST_P(Fiscal, NewLineNumberingTypeSideAndCounterpart)
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = Date::ymd(2021, 1, 1);
    d.Ano = 2021;
    d.Lin = 1;
    d.Subcta = "47700021";
    d.CliProv = "43000001";
    d.Intra = "e";
    d.Asto = 0;
    d.GraApteIva(true, true);
    EXPECT_EQ(d.Asto, 2);

    ClsDiario apertura = d;
    apertura.RegCie = "A";
    apertura.Asto = 77;
    apertura.Lin = 1;
    apertura.Subcta = "47510000";
    apertura.GraApteIva(true, true);
    EXPECT_EQ(apertura.Asto, 1);

    auto fila = [&](std::int64_t asto, const char* col) {
        return std::get<std::string>(empresa->valor(std::string("SELECT ") + col +
                                                        " FROM diario WHERE dia_asien = ? AND ejer = 2021",
                                                    {asto}));
    };
    EXPECT_EQ(fila(2, "dia_contra"), "43000001");
    EXPECT_EQ(fila(2, "dia_intra"), "E"); // upper-cased on insertion
    EXPECT_EQ(fila(2, "dia_D_H"), "H");
    EXPECT_EQ(fila(2, "dia_t_dia"), "G");
    EXPECT_EQ(fila(1, "dia_contra"), ""); // a withholding line has no counterpart
    EXPECT_EQ(fila(1, "dia_t_dia"), "A");
}

TEST_P(Fiscal, DateMovesIntoTheFiscalYearUnlessFromInvoices)
{
    for (bool desdeFacturas : {false, true}) {
        ClsDiario d;
        d.Anadir = true;
        d.Fecha = Date::ymd(2020, 3, 15);
        d.Ano = 2020;
        d.Lin = 1;
        d.Subcta = "47200021";
        d.GraApteIva(true, desdeFacturas);
        const Date guardada =
            ZraRCom::NuloAFecha(empresa->valor("SELECT dia_fecha FROM diario WHERE dia_asien = ?", {d.Asto}));
        EXPECT_EQ(guardada, desdeFacturas ? Date::ymd(2020, 3, 15) : Date::ymd(2021, 3, 15));
        EXPECT_EQ(d.Ano, desdeFacturas ? 2020 : 2021);
    }
}

// A rewrite: the SII state stays as stored, the letters stay as typed, a new
// date and a new centre move the whole entry.
TEST_P(Fiscal, RewriteKeepsSiiStateAndMovesTheEntry)
{
    ClsDiario d = compraCompleta();
    d.EstadoSII = "A";
    d.GraApteIva(true, true);
    empresa->apunte(d.Asto, 1, 2021,
                    {{"dia_cuent", std::string("62900000")}, {"dia_fecha", d.Fecha}, {"dia_cen", std::string("002")}});
    empresa->apunte(d.Asto, 3, 2021,
                    {{"dia_cuent", std::string("40000001")}, {"dia_fecha", d.Fecha}, {"dia_cen", std::string("002")}});

    d.Anadir = false;
    d.EstadoSII = "";
    d.Intra = "e";
    d.FecAnt = d.Fecha;
    d.Fecha = Date::ymd(2021, 4, 1);
    d.CenAnt = d.Centro;
    d.Centro = "003";
    d.GraApteIva(true, true);

    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_fecha = ? AND dia_cen = '003'",
                              {d.Asto, Date::ymd(2021, 4, 1)}),
              3);
    // The deduction date follows the entry's; the VAT line's own is rewritten from the object.
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND Dia_FecDeduccion = ?",
                              {d.Asto, Date::ymd(2021, 4, 1)}),
              2);
    auto rs = empresa->conexion().query(
        "SELECT Dia_EtdoSII, dia_intra FROM diario WHERE dia_asien = ? AND dia_lin = 2", {d.Asto});
    EXPECT_EQ(rs.text("Dia_EtdoSII"), "A");
    EXPECT_EQ(rs.text("dia_intra"), "e");
}

// The third party of a personal line carried to the entry's VAT lines.
TEST_P(Fiscal, ChangingFiscalDataQuestions)
{
    struct Caso {
        const char* nombre;
        bool opcion;
        bool dosNif;
        const char* cuenta;
        std::deque<int> respuestas;
        std::size_t preguntas;
        std::int64_t cambiadas;
    } casos[] = {
        {"opcion_apagada", false, false, "40000002", {}, 0, 0},
        {"un_nif_si_a_todo", true, false, "40000002", {6, 6}, 2, 2},
        {"un_nif_no_a_la_segunda", true, false, "40000002", {6, 7}, 2, 1},
        {"dos_nif_no_a_la_primera", true, true, "40000002", {7}, 1, 0},
        {"dos_nif_si", true, true, "40000002", {6, 6, 6, 6}, 4, 3},
        {"cuenta_47_pregunta_sin_escribir", true, false, "47000002", {6, 6}, 2, 0},
    };
    std::int64_t asto = 10;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ++asto;
        auto linea = [&](std::int64_t lin, const char* cuenta, const char* nif, const char* factura) {
            empresa->apunte(asto, lin, 2021,
                            {{"dia_cuent", std::string(cuenta)}, {"dia_nif", std::string(nif)},
                             {"dia_pais", std::string("ES")}, {"dia_fact", std::string(factura)}});
        };
        linea(1, "47200021", "B11111111", "F1");
        linea(2, "47700021", caso.dosNif ? "B22222222" : "B11111111", "F1");
        if (caso.dosNif) linea(3, "47510000", "B33333333", "F1");
        linea(4, "47200010", "B11111111", ""); // without an invoice: never touched
        if (caso.dosNif) linea(5, "47200021", "B99999999", "F1"); // already the new third party: passed over

        PersonaGrabada persona;
        persona.respuestas = caso.respuestas;
        ClsDiario d;
        d.Asto = asto;
        d.Subcta = caso.cuenta;
        d.CliNif = "B99999999";
        d.PaisNif = "ES";
        d.Ndir = 1;
        d.PregCambFisc = caso.opcion;
        d.CambiaDatosFiscales();
        EXPECT_EQ(persona.preguntas.size(), caso.preguntas);
        for (int e : persona.estilos) EXPECT_EQ(e, 68);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_nif = 'B99999999' AND "
                                  "dia_contra = ? AND ndir = 1",
                                  {asto, std::string(caso.cuenta)}),
                  caso.cambiadas);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = ? AND dia_lin = 4 AND "
                                  "dia_nif = 'B11111111'",
                                  {asto}),
                  1);
    }
    // The texts of both questions.
    PersonaGrabada persona;
    persona.respuestas = {7, 7};
    ClsDiario d;
    d.Asto = 16;
    d.Subcta = "40000002";
    d.CliNif = "B99999999";
    d.PaisNif = "ES";
    d.PregCambFisc = true;
    d.CambiaDatosFiscales();
    ASSERT_EQ(persona.preguntas.size(), 2u);
    EXPECT_EQ(persona.preguntas[0], "¿Desea cambiar los datos fiscales del NIF: \n    ES - B11111111\npor el Nif: \n"
                                    "    ES - B99999999");
}

TEST_P(Fiscal, BatchRunRefusesToAsk)
{
    empresa->apunte(20, 1, 2021,
                    {{"dia_cuent", std::string("47200021")}, {"dia_nif", std::string("B1")},
                     {"dia_fact", std::string("F")}});
    ClsDiario d;
    d.Asto = 20;
    d.Subcta = "40000002";
    d.CliNif = "B2";
    d.PregCambFisc = true;
    EXPECT_THROW(d.CambiaDatosFiscales(), ErrorDiario);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_nif = 'B1'"), 1);
}

KOVRA_MOTORES(Fiscal);

} // namespace
} // namespace kovra::pruebas
