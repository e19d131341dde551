// Opening and closing the VAT data dialog, its lists, its layouts and what it
// shows of a journal line, a standing-entry line and the withholding prompt.
#include "journal/vatline/PideRetForm.h"
#include "journal/vatline/tests/AyudaIva.h"

#include "core/data/ComunKovUfeClaves.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace kovra::vatline::pruebas {
namespace {

// ---------------- opening and closing ----------------

class Apertura : public Caso {};

TEST_F(Apertura, LinesOfKeyMOrKAreShownNotChanged)
{
    for (const char* clave : {"M", "K"}) {
        ClsDiario d = Linea("47200001", 21, 0);
        d.ClaOpe = clave;
        auto f = Abre(d);
        EXPECT_FALSE(f->grabarActivo()) << clave;
        f->Guardar();
        EXPECT_FALSE(f->cerrado()) << clave;
        EXPECT_TRUE(f->Cerrar()) << clave; // no question: none is queued
        EXPECT_EQ(escrituras, 0) << clave;
    }
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_F(Apertura, ReadOnlyWhenTheFrameIsDisabledOrTheCompanyIsReadOnly)
{
    for (bool soloLectura : {false, true}) {
        SoloLectura = soloLectura;
        ClsDiario d = Linea("47200001", 21, 0);
        auto f = Abre(d, /*modifIva=*/soloLectura);
        EXPECT_TRUE(f->soloConsulta());
        EXPECT_NE(f->foco(), C::TxtNif);
        EXPECT_FALSE(f->grabarActivo());
        EXPECT_EQ(f->ctl(C::Frame1).habilitado, soloLectura);
        f->Guardar(); // Page Down closes without writing
        EXPECT_TRUE(f->cerrado());
        EXPECT_FALSE(f->escrita());
    }
    SoloLectura = false;
    EXPECT_EQ(escrituras, 0);
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_F(Apertura, EscapeAsksAndANewLineIsWrittenAsTheObjectHoldsIt)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->PonTexto(C::Txtfac, "TECLEADA");
    usuario.respuestas = {7};
    EXPECT_FALSE(f->Cerrar());
    EXPECT_EQ(f->texto(C::Txtfac), "TECLEADA");
    EXPECT_EQ(escrituras, 0);
    usuario.respuestas = {6};
    EXPECT_TRUE(f->Cerrar());
    EXPECT_EQ(escrituras, 1);
    EXPECT_EQ(d.Factura, "F-1"); // the typed value is not taken over
    EXPECT_EQ(usuario.mensajes.back(), "¿ Desea Salir sin Modificar los datos ?");
    EXPECT_EQ(usuario.estilos.back(), 36);

    ClsDiario existente = Linea("47200001", 21, 0);
    existente.Anadir = false;
    auto g = Abre(existente);
    usuario.respuestas = {6};
    EXPECT_TRUE(g->Cerrar());
    EXPECT_EQ(escrituras, 1);
    EXPECT_FALSE(g->escrita());
}

TEST_F(Apertura, FirstFocusAndAccountCaption)
{
    ClsDiario d = Linea("47700001", 0, 121);
    auto f = Abre(d);
    EXPECT_EQ(f->foco(), C::TxtNif);
    EXPECT_EQ(f->texto(C::LblCta), "Cuenta: 47700001");
    // The line's country is empty: the field takes "ES", so the focus starts
    // on the NIF; a country field left empty by a foreign NIF would start it there.
    ClsDiario sinPais = Linea("47700001", 0, 121);
    sinPais.PaisNif.clear();
    EXPECT_EQ(Abre(sinPais)->texto(C::Tpais), "ES");
}

// ---------------- key lists ----------------

class Listas : public Caso {};

TEST_F(Listas, OperationListByAccountRateAndThirdParty)
{
    struct Caso_ {
        const char* cuenta;
        double iva, debe, haber;
        const char* nif;
        const char* cliProv;
        std::size_t entradas;
        const char* etiqueta;
        bool visible;
    };
    const Caso_ casos[] = {
        {"47700001", 0, 0, 0, "B12345674", "43000001", 14, "Tipo de Venta .......", true},
        {"47700001", 21, 0, 121, "FR12345678901", "43000001", 4, "Clave 349 ..................", true},
        {"47700001", 21, 0, 121, "B12345674", "43000001", 2, "Inv. Suj. Pasivo............", false},
        {"47700001", 21, 0, 121, "B12345674", "57000001", 2, "Inv. Suj. Pasivo............", true},
        {"47200001", 21, 21, 0, "B12345674", "40000001", 2, "Inv. Suj. Pasivo............", true},
        {"47200001", 21, 21, 0, "FR12345678901", "40000001", 4, "Clave 349 ..................", true},
        {"47770001", 0, 0, 0, "B12345674", "43000001", 9, "Tipo de Venta .......", true},
        {"47270001", 7, 7, 0, "B12345674", "40000001", 2, "Inv. Suj. Pasivo............", true},
        {"47210001", 21, 21, 0, "B12345674", "40000001", 0, "Tipo de venta..........", true},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea(c.cuenta, c.debe, c.haber);
        d.PorIva = c.iva;
        d.CliNif = c.nif;
        d.CliProv = c.cliProv;
        auto f = Abre(d);
        const std::string que = std::string(c.cuenta) + " " + c.nif + " " + c.cliProv;
        EXPECT_EQ(f->ctl(C::CmbIntra).entradas.size(), c.entradas) << que;
        EXPECT_EQ(f->texto(C::LblIntra), c.etiqueta) << que;
        EXPECT_EQ(f->visible(C::CmbIntra), c.visible) << que;
    }
}

TEST_F(Listas, IntraCommunitySaleTakesKey09AndHidesTheRegimeRow)
{
    ClsDiario d = Linea("47700001", 0, 121);
    d.CliNif = "FR12345678901";
    d.PaisNif = "FR";
    auto f = Abre(d);
    EXPECT_EQ(f->clave(C::CmbClRegEspecial, 2), "09");
    EXPECT_FALSE(f->visible(C::CmbClRegEspecial));
    EXPECT_FALSE(f->visible(C::LblRegEspecial));
}

TEST_F(Listas, EuStatusComesFromTheDirectoryNotFromTheCountryField)
{
    ClsDiario d = Linea("47200001", 21, 0);
    d.PaisNif = "FR"; // typed country
    d.CliNif = "B12345674"; // directory: ES
    auto f = Abre(d);
    EXPECT_FALSE(f->EsTerceroIntracomunitario());
    EXPECT_EQ(f->texto(C::LblIntra), "Inv. Suj. Pasivo............");
}

TEST_F(Listas, BreakdownProposal)
{
    ClsDiario d = Linea("47700001", 0, 0);
    d.PorIva = 0;
    d.BaseIva = 100;
    auto f = Abre(d);
    f->SeleccionaClave(C::CmbIntra, "S", 1);
    f->ctl(C::CmbDesglose).sel = -1;
    f->AsignaDesglose();
    EXPECT_EQ(f->clave(C::CmbDesglose, 1), "P");
    f->ctl(C::CmbDesglose).sel = -1;
    f->SeleccionaClave(C::CmbIntra, "X", 1);
    EXPECT_EQ(f->clave(C::CmbDesglose, 1), "E");
    f->Selecciona(C::CmbDesglose, 1);
    f->ctl(C::TxtIva).numero = 21;
    f->AsignaDesglose();
    EXPECT_EQ(f->clave(C::CmbDesglose, 1), "E"); // a rate resets it
}

TEST_F(Listas, ZeroRateBoxes)
{
    struct Caso_ {
        const char* cuenta;
        int tipo0;
        int exenta, noSuj, tipoCero;
        bool igicVisible;
    };
    const Caso_ casos[] = {{"47200001", 0, 1, 0, 0, false},
                           {"47200001", 3, 0, 1, 0, false},
                           {"47200001", 5, 0, 0, 0, false},
                           {"47270001", 1, 0, 0, 1, true}};
    for (const Caso_& c : casos) {
        ClsDiario d = Linea(c.cuenta, 0, 0);
        d.PorIva = 0;
        d.Tipo0 = c.tipo0;
        auto f = Abre(d);
        EXPECT_TRUE(f->visible(C::chkExenta)) << c.tipo0;
        EXPECT_TRUE(f->visible(C::chkNoSuj));
        EXPECT_EQ(f->visible(C::chkTipo0), c.igicVisible);
        EXPECT_EQ(f->ctl(C::chkExenta).valor, c.exenta) << c.tipo0;
        EXPECT_EQ(f->ctl(C::chkNoSuj).valor, c.noSuj) << c.tipo0;
        EXPECT_EQ(f->ctl(C::chkTipo0).valor, c.tipoCero) << c.tipo0;
    }
    ClsDiario conCuota = Linea("47200001", 21, 0);
    auto f = Abre(conCuota);
    EXPECT_FALSE(f->visible(C::chkExenta));
    f->Marca(C::chkNoSuj, 1);
    EXPECT_EQ(f->DameTipoExencion(), 3);
}

// ---------------- layout ----------------

class Layout : public Caso {};

TEST_F(Layout, FramesByInvoiceTypeAndKey)
{
    struct Caso_ {
        const char* cuenta;
        const char* tipo;
        const char* regimen;
        std::vector<C> marcos;
    };
    const Caso_ casos[] = {
        {"47700001", "F4", "06", {C::FraTipoFac, C::FraFec, C::FraAgr, C::FraCoste}},
        {"47200001", "R1", "01", {C::FraTipoFac, C::FraFec, C::FraRect}},
        {"47700001", "F1", "12", {C::FraTipoFac, C::FraFec, C::fraRefCat}},
        {"47200001", "F1", "12", {C::FraTipoFac, C::FraFec, C::fraRefCat}},
        {"47200001", "F1", "11", {C::FraTipoFac, C::FraFec}},
        {"47510001", "", "", {C::FraRet}},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea(c.cuenta, 21, 0);
        d.Anadir = false;
        d.Tipofact = c.tipo;
        d.ClRegEspecial = c.regimen;
        auto f = Abre(d);
        EXPECT_EQ(f->MarcosVisibles(), c.marcos) << c.cuenta << " " << c.tipo << " " << c.regimen;
    }
}

TEST_F(Layout, SimplifiedInvoiceBoxAndItsCaption)
{
    ClsDiario compra = Linea("47200001", 21, 0);
    compra.Anadir = false;
    compra.Tipofact = "F2";
    EXPECT_FALSE(Abre(compra)->visible(C::chkArt72_61));
    for (const char* tipo : {"F2", "F4", "R5", "F1"}) {
        ClsDiario venta = Linea("47700001", 0, 121);
        venta.Anadir = false;
        venta.Tipofact = tipo;
        auto f = Abre(venta);
        EXPECT_TRUE(f->visible(C::chkArt72_61));
        EXPECT_EQ(f->texto(C::chkArt72_61), std::string(tipo) == "F1" ? "Fact.Simplif. Arts. 7.2_7.3.........."
                                                                        : "Fact.Sin Id Destinatario. Art. 6.1...")
            << tipo;
    }
}

TEST_F(Layout, Key02ForcesTheAgricultureKind)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    EXPECT_EQ(f->clave(C::CmTiva, 1), "1");
    f->SeleccionaClave(C::CmbClRegEspecial, "02", 2);
    EXPECT_EQ(f->clave(C::CmTiva, 1), "4");
}

TEST_F(Layout, RegistrationAndDeductionDatesOnlyFor4720InTheSiiPeriod)
{
    struct Caso_ {
        const char* cuenta;
        Date alta;
        bool visibles;
    };
    const Caso_ casos[] = {{"47200001", Date::ymd(2017, 7, 1), true},
                           {"47200001", Date::ymd(2021, 6, 1), false},
                           {"47270001", Date::ymd(2017, 7, 1), false},
                           {"47700001", Date::ymd(2017, 7, 1), false}};
    for (const Caso_& c : casos) {
        entorno.altaSii = c.alta;
        ClsDiario d = Linea(c.cuenta, 21, 0);
        auto f = Abre(d);
        EXPECT_EQ(f->visible(C::TFecRegCont), c.visibles) << c.cuenta << " " << c.alta.dmy();
        EXPECT_EQ(f->visible(C::TFecDeducir), c.visibles);
        EXPECT_EQ(f->visible(C::CmdDescSII), c.alta.year < 2021);
        EXPECT_EQ(f->visible(C::LblAvPag), c.alta.year >= 2021);
    }
}

TEST_F(Layout, EditionsWithoutADeductionDate)
{
    for (const char* ejercicio : {"2019", "2020"}) {
        EjercicioActual = ejercicio;
        ClsDiario d = Linea("47200001", 21, 0);
        d.Fecha = d.FecAnt = Date::ymd(std::atoi(ejercicio), 3, 15);
        d.FecDeduccion = Date::ymd(2000, 1, 1);
        auto f = Abre(d);
        EXPECT_TRUE(f->visible(C::TFecRegCont)) << ejercicio;
        EXPECT_FALSE(f->visible(C::TFecDeducir)) << ejercicio;
        EXPECT_EQ(f->texto(C::LblFecRegCont), "F. Reg. Cont...");
        f->Guardar();
        ASSERT_TRUE(f->cerrado()) << usuario.ultimo();
        EXPECT_EQ(d.FecDeduccion, Date::ymd(2000, 1, 1)) << ejercicio; // never written
    }
}

// ---------------- journal-line load ----------------

class CargaLinea : public Caso {};

TEST_F(CargaLinea, WithholdingLineDefaults)
{
    ClsDiario d = Linea("47510001", 0, 15);
    d.PorRet = 15;
    auto f = Abre(d);
    EXPECT_EQ(f->texto(C::LblCabe), "Datos de RETENCIÓN");
    EXPECT_EQ(f->texto(C::Lblporc), "% Retención ............................");
    EXPECT_EQ(f->textoLista(C::CmbCla), "A.-Emp. Cuenta Ajena");
    EXPECT_EQ(f->ctl(C::CmbCla193).sel, -1);
    EXPECT_EQ(f->ctl(C::CmbSubCla).sel, -1);
    EXPECT_EQ(f->textoLista(C::CmbTip193), "1.- Dineraria");
    EXPECT_TRUE(f->visible(C::Lblgas));
    EXPECT_FALSE(f->visible(C::Chk347));
    EXPECT_EQ(f->numero(C::Txtcuota), 15);
    for (const char* clave : {"G", "A", "E"}) {
        ClsDiario g = Linea("47510001", 0, 15);
        g.Cl190 = clave;
        auto h = Abre(g);
        EXPECT_EQ(h->visible(C::TxtGas), std::string(clave) != "G") << clave;
    }
}

TEST_F(CargaLinea, CashSaleTakesTheCustomersNameAsInvoice)
{
    entorno.nombres["CONTADO"] = "VENTAS AL CONTADO";
    ClsDiario d = Linea("47700001", 0, 121);
    d.CliNif = "CONTADO";
    d.Factura.clear();
    auto f = Abre(d);
    EXPECT_EQ(f->texto(C::Txtfac), "VENTAS AL CONTADO");
    EXPECT_EQ(d.Factura, "VENTAS AL CONTADO");
}

TEST_F(CargaLinea, SurchargeOnPurchasesOnlyInASurchargeCompanyAndOnSalesAlways)
{
    for (bool recargo : {false, true}) {
        RecargoEquivalencia = recargo;
        ClsDiario d = Linea("47200001", 21, 0);
        d.Recs_n = "S";
        d.PorRec = 5.2;
        auto f = Abre(d);
        EXPECT_EQ(f->visible(C::Txtrec), recargo);
        EXPECT_EQ(d.CuoRec, recargo ? 5.2 : 0);
    }
    RecargoEquivalencia = false;
    ClsDiario v = Linea("47700001", 0, 121);
    v.Recs_n = "S";
    v.PorRec = 5.2;
    auto f = Abre(v);
    EXPECT_TRUE(f->visible(C::Txtrec));
    EXPECT_DOUBLE_EQ(f->numero(C::Txtrec), 5.2);
    EXPECT_DOUBLE_EQ(f->numero(C::Txtcuota), 115.8);
}

TEST_F(CargaLinea, NewSaleDefaultsAndBaseFromQuota)
{
    ClsDiario igic = Linea("47770001", 0, 7);
    igic.PorIva = 7;
    auto f = Abre(igic);
    EXPECT_EQ(f->clave(C::CmbClRegEspecial, 2), "08");
    EXPECT_EQ(f->clave(C::CmbTipoFac, 2), "F1");
    ClsDiario iva = Linea("47700001", 0, 21);
    EXPECT_EQ(Abre(iva)->clave(C::CmbClRegEspecial, 2), "01");

    ClsDiario compra = Linea("47200001", 21, 0);
    compra.BaseIva = 0;
    auto g = Abre(compra);
    EXPECT_DOUBLE_EQ(g->numero(C::Txtbase), 100);
    EXPECT_DOUBLE_EQ(g->numero(C::TxtBaseF), 100);
}

TEST_F(CargaLinea, DatesOfTheLine)
{
    ClsDiario d = Linea("47200001", 21, 0);
    d.Anadir = false;
    d.FecAnt = Date::ymd(2021, 3, 1); // the line's date was changed
    d.FecDeduccion = Date::ymd(2021, 4, 1);
    d.FecRegCont = Date::ymd(2021, 3, 20);
    auto f = Abre(d);
    EXPECT_EQ(f->ctl(C::TfecExpe).fecha, d.Fecha);
    EXPECT_EQ(f->ctl(C::TFecDeducir).fecha, d.Fecha);
    EXPECT_EQ(f->ctl(C::TFecRegCont).fecha, d.Fecha);
    d.FecAnt = d.Fecha;
    auto g = Abre(d);
    EXPECT_EQ(g->ctl(C::TFecDeducir).fecha, Date::ymd(2021, 4, 1));
    EXPECT_EQ(g->ctl(C::TFecRegCont).fecha, Date::ymd(2021, 3, 20));
}

// ---------------- standing-entry line ----------------

// Records what a standing entry is asked to do with its line.
struct FijosGrabados : PuertoFijos {
    std::vector<std::string> hecho;
    void GraApteIva(LineaFija& l) override { hecho.push_back("grabar " + l.Factura); }
    void ActualizaClaveOperacion(LineaFija&, const std::string& clave) override { hecho.push_back("clave " + clave); }
};

class Fija : public Caso {};

TEST_F(Fija, DifferencesFromAJournalLine)
{
    FijosGrabados puerto;
    LineaFija l;
    l.Anadir = true;
    l.Subcta = "47200001";
    l.CliNif = "CONTADO";
    l.Debe = 121;
    l.PorIva = 21;
    VatDataForm f(l, puerto, &entorno);
    f.Carga();
    EXPECT_TRUE(f.texto(C::Txtfac).empty());               // only "0T" takes the name
    EXPECT_EQ(f.ctl(C::Chk347).valor, 1);                  // ticked on a new line
    EXPECT_EQ(f.ctl(C::TfecExpe).fecha, entorno.hoy);      // today, not the entry date
    EXPECT_EQ(f.clave(C::CmbTipoFac, 2), "F1");            // only the 303 key's proposal selects one
    EXPECT_TRUE(f.visible(C::Txtrec));                      // surcharge always shown
    EXPECT_FALSE(f.visible(C::Lblded));
    EXPECT_DOUBLE_EQ(f.numero(C::Txtbase), 121 / 0.21);    // unrounded
    EXPECT_FALSE(f.visible(C::chkExenta));
    EXPECT_FALSE(f.visible(C::ChkEmitTerc));

    LineaFija r;
    r.Subcta = "47510001";
    r.Haber = 15;
    r.Cl190 = "G";
    r.SubClave = "99";
    VatDataForm g(r, puerto, &entorno);
    g.Carga();
    EXPECT_EQ(g.ctl(C::CmbTipoFac).sel, -1); // the line keeps no invoice type
    EXPECT_EQ(g.ctl(C::CmbSubCla).sel, 0); // the first subkey when the stored one is missing
    EXPECT_FALSE(g.visible(C::TxtGas));
}

TEST_F(Fija, AcceptanceWritesThroughTheStandingEntryAndSpreadsTheKey)
{
    FijosGrabados puerto;
    LineaFija l;
    l.Subcta = "47700001";
    l.CliNif = "B12345674";
    l.Factura = "F-9";
    l.Haber = 21;
    l.PorIva = 21;
    l.BaseIva = 100;
    l.ClaOpe = "C";
    VatDataForm f(l, puerto, &entorno);
    f.Carga();
    f.Guardar();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(puerto.hecho, (std::vector<std::string>{"grabar F-9", "clave C"}));
    EXPECT_EQ(l.BaseIva, 0);
    EXPECT_EQ(l.NomConex, CadenaConexionEmpresa);
}

// ---------------- withholding prompt ----------------

TEST(PideRetencion, KindsAndDefaults)
{
    struct Caso_ {
        const char* tipo;
        const char* clave;
        const char* elegida;
        bool importes;
        bool aviso;
        const char* titulo;
    };
    const Caso_ casos[] = {{"R", "", "E", true, false, "Tipo de Retención"},
                           {"E", "M", "M", false, true, "Operación intracomunitaria"},
                           {"E", "", "E", false, false, "Operación intracomunitaria"},
                           {"A", "X", "A", false, false, "Operación intracomunitaria"},
                           {"A", "", "A", false, false, "Operación intracomunitaria"},
                           {"Q", "A", "", false, false, "Tipo de Retención"}};
    for (const Caso_& c : casos) {
        PideRetForm f(c.tipo, c.clave, 100, 15, 15);
        EXPECT_EQ(f.Clave(), c.elegida) << c.tipo << c.clave;
        EXPECT_EQ(f.importesVisibles(), c.importes);
        EXPECT_EQ(f.avisoVisible(), c.aviso);
        EXPECT_EQ(f.titulo(), c.titulo);
        EXPECT_EQ(f.Bret(), 100);
        EXPECT_EQ(f.Pret(), 15);
    }
    PideRetForm e("E", "M", 0, 0, 0);
    e.Elige(0);
    EXPECT_FALSE(e.avisoVisible());
    EXPECT_EQ(e.Clave(), "E");
    PideRetForm r("R", "", 100, 15, 15);
    r.PonBase(200);
    EXPECT_EQ(r.cuota(), 15); // the amount shown is not recomputed
    EXPECT_EQ(r.Bret(), 200);
}

// ---------------- SII keys against the tax agency's schema ----------------

std::set<std::string> enumeracion(const std::string& xsd, const std::string& tipo)
{
    const auto a = xsd.find("<simpleType name=\"" + tipo + "\"");
    const auto b = xsd.find("</simpleType>", a);
    std::set<std::string> r;
    if (a == std::string::npos) return r;
    const std::string trozo = xsd.substr(a, b - a);
    static const std::regex valor("enumeration value=\"([^\"]*)\"");
    for (std::sregex_iterator i(trozo.begin(), trozo.end(), valor), fin; i != fin; ++i) r.insert((*i)[1]);
    return r;
}

TEST(EsquemaSii, EveryInvoiceTypeAndRegimeKeyOfTheListsIsInTheSchema)
{
    KOVRA_REQUIRE_TEST_DATA(sii, "sii");
    const std::string xsd = testing::readFile(sii / "SuministroInformacion.xsd");
    const auto tipos = enumeracion(xsd, "ClaveTipoFacturaType");
    const auto claves = enumeracion(xsd, "IdOperacionesTrascendenciaTributariaType");
    ASSERT_FALSE(tipos.empty());
    ASSERT_FALSE(claves.empty());
    for (bool emitidas : {false, true}) {
        for (const auto& e : ComunKovUfe::TiposFacturaSii(emitidas))
            EXPECT_TRUE(tipos.count(e.substr(0, 2))) << e;
        for (bool corta : {false, true})
            for (const auto& e : ComunKovUfe::ClavesRegimenSii(emitidas, corta))
                EXPECT_TRUE(claves.count(e.substr(0, 2))) << e;
    }
}

} // namespace
} // namespace kovra::vatline::pruebas
