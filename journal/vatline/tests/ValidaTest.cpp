// Checks of the VAT data dialog, its date rules, its write-back and the
// reactions and keys of its controls.
#include "journal/vatline/tests/AyudaIva.h"

#include "core/data/ComunKovUfeClaves.h"
#include "testing/Motores.h"
#include "core/data/ZraRCom.h"
#include "core/data/AperturaVentanas.h"

#include <gtest/gtest.h>

namespace kovra::vatline::pruebas {
namespace {

class Validacion : public Caso {};

TEST_F(Validacion, SingleFieldChecksRunOnlyTheirOwnCheck)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->PonTexto(C::Txtfac, "  ");
    EXPECT_TRUE(f->ValidaDatosDiario(12, false)); // no check of its own
    EXPECT_TRUE(f->ValidaDatosDiario(10, false)); // country only
    EXPECT_TRUE(usuario.mensajes.empty());
    const C focoAntes = f->foco();
    EXPECT_FALSE(f->ValidaDatosDiario(2, false));
    EXPECT_EQ(usuario.ultimo(), "Debe especificar el Nº de factura");
    EXPECT_EQ(f->foco(), focoAntes); // a single-field call leaves the focus
    EXPECT_FALSE(f->ValidaDatosDiario(1, true));
    EXPECT_EQ(f->foco(), C::Txtfac);
}

TEST_F(Validacion, CountryPickListWhenEmptyAndUnknownCodeEmptied)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->PonTexto(C::Tpais, "");
    entorno.paisElegido = "PT";
    EXPECT_TRUE(f->ValidaDatosDiario(10, false));
    EXPECT_EQ(entorno.paisesPedidos, 1);
    EXPECT_EQ(f->texto(C::Tpais), "PT");
    f->PonTexto(C::Tpais, "ZZ");
    EXPECT_FALSE(f->ValidaDatosDiario(10, false));
    EXPECT_EQ(f->texto(C::Tpais), "");
    EXPECT_EQ(f->foco(), C::Tpais);
    entorno.paisElegido.clear();
    EXPECT_FALSE(f->ValidaDatosDiario(10, false)); // left without a choice: no message
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_F(Validacion, NifFoundFillsNameAndAddressUnknownKeepsTheFocus)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->PonTexto(C::TxtNif, "X9999999Z");
    EXPECT_EQ(f->numero(C::Txtndir), -1);
    EXPECT_TRUE(f->ctl(C::Tpais).editable); // a typed NIF unlocks the country
    EXPECT_FALSE(f->ValidaDatosDiario(0, false));
    EXPECT_EQ(f->foco(), C::TxtNif);
    f->PonTexto(C::TxtNif, "B12345674");
    EXPECT_TRUE(f->ValidaDatosDiario(0, false));
    EXPECT_EQ(f->texto(C::Txtnom), "TALLERES PÉREZ SL");
    EXPECT_EQ(f->numero(C::Txtndir), 1);
    EXPECT_FALSE(f->ctl(C::Tpais).editable); // found: locked again
    f->PonTexto(C::TxtNif, "");
    EXPECT_FALSE(f->ValidaDatosDiario(0, false));
    EXPECT_EQ(usuario.ultimo(), "Debe cubrir los datos del N.I.F.");
}

TEST_F(Validacion, RateCorrections)
{
    struct Caso_ {
        const char* cuenta;
        double tasa;
        const char* lista;
        const char* clave;
    };
    const Caso_ casos[] = {{"47200001", 7.5, "CmTiva", "4"},   {"47200001", 9, "CmTiva", "4"},
                           {"47200001", 10, "CmTiva", "1"},    {"47510001", 20.5, "CmbCla", "G"},
                           {"47510001", 19, "CmbCla", "H"}};
    for (const Caso_& c : casos) {
        ClsDiario d = Linea(c.cuenta, 21, 0);
        auto f = Abre(d);
        f->ctl(C::CmbCla).sel = -1;
        f->PonNumero(C::TxtIva, c.tasa);
        EXPECT_TRUE(f->ValidaDatosDiario(4, false));
        EXPECT_EQ(f->clave(PorNombre(c.lista), 1), c.clave) << c.cuenta << " " << c.tasa;
    }
}

// Every check of an acceptance, as a table: the line, what is changed, the
// answers queued, whether it passes and the message shown last.
TEST_F(Validacion, AcceptanceChecks)
{
    struct Caso_ {
        const char* nombre;
        std::function<void(ClsDiario&)> linea;
        std::function<void(VatDataForm&)> cambia;
        std::deque<int> respuestas;
        bool pasa;
        const char* mensaje;
    };
    auto clave303 = [](const char* k) { return [k](VatDataForm& f) { f.SeleccionaClave(C::CmTiva, k, 1); }; };
    auto francesa = [](ClsDiario& d) {
        d.CliNif = "FR12345678901";
        d.PaisNif = "FR";
    };
    auto nada = [](VatDataForm&) {};
    auto sinCambio = [](ClsDiario&) {};
    const Caso_ casos[] = {
        {"303 key 3 with a Spanish supplier", sinCambio, clave303("3"), {}, false,
         "Clave modelo 303 incompatible con el NIF declarado"},
        {"303 key 2 with an EU supplier", francesa, clave303("2"), {}, false,
         "Clave modelo 303 incompatible con el NIF declarado"},
        {"type F5 with key 1, declined", sinCambio,
         [](VatDataForm& f) { f.SeleccionaClave(C::CmbTipoFac, "F5", 2); }, {7}, false,
         "Tipo de factura incompatible con la clave del módelo 303 ¿ Desea Continuar ?"},
        {"349 key A with 303 key 1, accepted", francesa,
         [](VatDataForm& f) {
             f.SeleccionaClave(C::CmTiva, "1", 1);
             f.SeleccionaClave(C::CmbIntra, "A", 1);
         },
         {6}, true, "Existe discrepancia entre la clave del modelo 303 y la clave del 349. ¿ Desea Continuar ?"},
        {"base 100 quota 21.01 passes", [](ClsDiario& d) { d.Debe = 21.01; }, nada, {}, true, ""},
        {"base 100 quota 21.03 asks", [](ClsDiario& d) { d.Debe = 21.03; }, nada, {7}, false,
         "Existe discrepancia entre la base y la cuota del iva, ¿Desea continuar?"},
        {"rate 10 with kind 1 passes", [](ClsDiario& d) { d.PorIva = 10, d.Debe = 10; }, nada, {}, true, ""},
        {"rate 10.5 with kind 1 asks", [](ClsDiario& d) { d.PorIva = 10.5, d.Debe = 10.5; }, nada, {7}, false,
         "Existe discrepancia entre la clave 303 y el % de IVA imputado.\nPara los tipos de IVA: 7.5, 8.5, 9, 10.5 ó 12 "
         "la clave del 303 debe ser 4.\n¿Desea continuar de todas formas?"},
        {"rate 21 with kind 4 stops", sinCambio, clave303("4"), {}, false,
         "El % de Iva en agricultura es el 7.5, 8.5, 9, 10, 10.5 ó 12"},
        {"rectified invoice without its date", sinCambio,
         [](VatDataForm& f) {
             f.SeleccionaClave(C::CmbTipoFac, "R1", 2);
             f.PonTexto(C::TxtFacRect, "F-0");
         },
         {}, false, "Debe especificar el Id. Factura Rectificada y la Fecha de la Factura Rectificada"},
        {"rectified pair given", sinCambio,
         [](VatDataForm& f) {
             f.SeleccionaClave(C::CmbTipoFac, "R1", 2);
             f.PonTexto(C::TxtFacRect, "F-0");
             f.PonFecha(C::TxtFecRecti, Date::ymd(2021, 1, 10));
         },
         {}, true, ""},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea("47200001", 21, 0);
        c.linea(d);
        auto f = Abre(d);
        c.cambia(*f);
        usuario.olvida();
        usuario.respuestas = c.respuestas;
        EXPECT_EQ(f->ValidaDatosDiario(1, true), c.pasa) << c.nombre;
        EXPECT_EQ(usuario.ultimo(), c.mensaje) << c.nombre;
        EXPECT_TRUE(usuario.respuestas.empty()) << c.nombre;
    }
}

TEST_F(Validacion, UnitedKingdomRulesFromFebruary2021)
{
    entorno.paises["GB123456789"] = "GB";
    entorno.ue.insert("GB"); // a directory catalogue that still lists it
    entorno.nombres["GB123456789"] = "BRITISH LTD";
    entorno.paises["XI123456789"] = "XI";
    entorno.nombres["XI123456789"] = "BELFAST LTD";
    struct Caso_ {
        const char* nif;
        const char* pais;
        Date fecha;
        const char* intra;
        std::deque<int> respuestas;
        bool pasa;
    };
    const Caso_ casos[] = {
        {"GB123456789", "GB", Date::ymd(2021, 1, 31), "A", {}, true},
        {"GB123456789", "GB", Date::ymd(2021, 2, 1), "A", {7}, false},
        {"GB123456789", "GB", Date::ymd(2021, 2, 1), "A", {6}, true},
        {"XI123456789", "XI", Date::ymd(2021, 3, 1), "I", {}, false},
        {"XI123456789", "XI", Date::ymd(2021, 3, 1), "A", {}, true},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea("47200001", 21, 0);
        d.CliNif = c.nif;
        d.PaisNif = c.pais;
        d.Fecha = d.FecAnt = c.fecha;
        d.Intra = c.intra;
        d.Tiva = std::string(c.intra) == "I" ? "1" : "3";
        auto f = Abre(d);
        usuario.respuestas = c.respuestas;
        usuario.olvida();
        EXPECT_EQ(f->ValidaDatosDiario(1, true), c.pasa) << c.pais << " " << c.fecha.dmy() << " " << c.intra;
        EXPECT_TRUE(usuario.respuestas.empty()) << c.pais << " " << c.fecha.dmy();
    }
}

TEST_F(Validacion, WithholdingKeyRules)
{
    ClsDiario d = Linea("47510001", 0, 15);
    d.Cl190 = "E";
    d.SubClave = "03";
    d.GtoSS = 50;
    auto f = Abre(d);
    f->SeleccionaClave(C::CmbSubCla, "03", 2);
    EXPECT_FALSE(f->ValidaDatosDiario(1, true));
    EXPECT_EQ(usuario.ultimo(), "La subclave 03 de la clave E no puede tener gastos de seguridad social");
    EXPECT_EQ(f->foco(), C::CmbSubCla);

    ClsDiario g = Linea("47510001", 0, 15);
    g.Cl190 = "G";
    g.SubClave = "01";
    auto h = Abre(g);
    h->PonNumero(C::TxtGas, 30);
    EXPECT_TRUE(h->ValidaDatosDiario(1, true));
    EXPECT_EQ(h->numero(C::TxtGas), 0); // a key without social security clears the expenses
}

TEST_F(Validacion, CadastralReferenceOfARental)
{
    struct Entorno : EntornoPrueba {
        std::string otro;
        std::vector<std::string> abiertos;
        std::string OtroTitular(const std::string&, const std::string&, const Date&) override { return otro; }
        std::string SiguienteRefSinCatastro() override { return "SINRC8"; }
        void AbreDatosRefCatastral(const std::string& r, const std::string& nif, const Date&, const std::string&,
                                   const std::string&) override
        {
            abiertos.push_back(r + "/" + nif);
        }
    } e;
    e.nombres = entorno.nombres;
    NifEmpresa = "B00000000";
    ClsDiario d = Linea("47700001", 0, 21);
    d.Anadir = false;
    d.ClRegEspecial = "12";
    VatDataForm f(d, true, [] {}, &e);
    f.Carga();
    ASSERT_TRUE(f.visible(C::fraRefCat));
    EXPECT_FALSE(f.ValidaDatosDiario(40, false)); // empty: no message, the focus stays
    EXPECT_EQ(f.foco(), C::txtRefCat);
    EXPECT_TRUE(usuario.mensajes.empty());
    f.PonTexto(C::txtRefCat, "SINRC3");
    e.otro = "X1234567L";
    EXPECT_FALSE(f.ValidaDatosDiario(40, false));
    EXPECT_EQ(usuario.ultimo(), "La Referencia catastral pertenece al Nif: X1234567L\nDebe asignar otra referencia.");
    EXPECT_EQ(f.texto(C::txtRefCat), "SINRC8");
    e.otro.clear();
    EXPECT_TRUE(f.ValidaDatosDiario(40, false));
    EXPECT_EQ(e.abiertos, (std::vector<std::string>{"SINRC8/B00000000"})); // a sale: the company holds it
}

// ---------------- date rules ----------------

TEST_F(Validacion, RegistrationAndDeductionDates)
{
    struct Caso_ {
        Date linea;
        C campo;
        Date valor;
        bool pasa;
    };
    const Caso_ casos[] = {
        {Date::ymd(2021, 12, 20), C::TFecRegCont, Date::ymd(2022, 1, 15), true},
        {Date::ymd(2021, 12, 20), C::TFecRegCont, Date::ymd(2022, 1, 16), false},
        {Date::ymd(2021, 1, 31), C::TFecRegCont, Date::ymd(2021, 2, 15), true},
        {Date::ymd(2020, 2, 29), C::TFecDeducir, Date::ymd(2024, 2, 29), true},
        {Date::ymd(2020, 2, 29), C::TFecDeducir, Date::ymd(2024, 3, 1), false},
        {Date::ymd(2021, 3, 15), C::TFecDeducir, Date::emptyDate(), false},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea("47200001", 21, 0);
        d.Fecha = d.FecAnt = c.linea;
        auto f = Abre(d);
        f->PonFecha(c.campo, c.valor);
        EXPECT_EQ(f->ValidaDatosDiario(c.campo == C::TFecRegCont ? 13 : 14, false), c.pasa)
            << c.linea.dmy() << " " << c.valor.dmy();
        if (!c.pasa) EXPECT_EQ(f->foco(), c.campo);
    }
    // A registration date before the line's date asks; Yes accepts it.
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->PonFecha(C::TFecRegCont, Date::ymd(2021, 3, 14));
    usuario.respuestas = {6};
    EXPECT_TRUE(f->CompruebaFechaRegistro());
    EXPECT_EQ(usuario.estilos.back(), 260);
    // Outside the SII period everything passes.
    entorno.altaSii = Date::ymd(2022, 1, 1);
    f->PonFecha(C::TFecRegCont, Date::ymd(2030, 1, 1));
    f->PonFecha(C::TFecDeducir, Date::ymd(2000, 1, 1));
    EXPECT_TRUE(f->CompruebaFechaRegistro());
    EXPECT_TRUE(f->CompruebaFechaDeduccion());
}

// ---------------- control events ----------------

class Eventos : public Caso {};

TEST_F(Eventos, ProposalsFromThe303Key)
{
    struct Caso_ {
        const char* nif;
        const char* intra;
        const char* k303;
        const char* tipo;
        const char* regimen;
        const char* clave349;
    };
    const Caso_ casos[] = {
        {"FR12345678901", "", "3", "F1", "09", "A"}, {"FR12345678901", "", "5", "F1", "09", "N"},
        {"FR12345678901", "", "1", "F1", "09", "I"}, {"FR12345678901", "", "2", "F1", "01", "I"},
        {"FR12345678901", "J", "3", "F1", "09", ""},  {"B12345674", "", "2", "F5", "01", ""},
        {"B12345674", "", "4", "F6", "02", ""},      {"B12345674", "", "1", "F1", "01", " "},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea("47200001", 0, 0);
        d.PorIva = 0;
        d.CliNif = c.nif;
        d.Intra = c.intra;
        d.Anadir = false;
        d.Tipofact = "F2";
        d.ClRegEspecial = "05";
        auto f = Abre(d);
        f->Selecciona(C::CmTiva, -1);
        f->SeleccionaClave(C::CmTiva, c.k303, 1);
        const std::string que = std::string(c.nif) + " " + c.k303;
        EXPECT_EQ(f->clave(C::CmbTipoFac, 2), c.tipo) << que;
        EXPECT_EQ(f->clave(C::CmbClRegEspecial, 2), c.regimen) << que;
        if (*c.clave349)
            EXPECT_EQ(f->clave(C::CmbIntra, 1), c.clave349) << que;
        else if (*c.intra)
            EXPECT_NE(f->clave(C::CmbIntra, 1), "A") << que; // a line with a key gets no proposal
    }
    ClsDiario venta = Linea("47700001", 0, 121);
    auto f = Abre(venta);
    const int tipo = f->ctl(C::CmbTipoFac).sel;
    f->ctl(C::CmTiva).entradas = ComunKovUfe::TiposDeducible(false);
    f->Selecciona(C::CmTiva, 2);
    EXPECT_EQ(f->ctl(C::CmbTipoFac).sel, tipo); // nothing on a sales line
}

TEST_F(Eventos, SubkeyFromThePercentageAndSocialSecurity)
{
    struct Caso_ {
        double porcentaje;
        const char* subclave;
    };
    // Key G has no subkey 04: the proposal for 15 and 7.5 falls on the first entry.
    for (const Caso_& c : {Caso_{15, "01"}, Caso_{7.5, "01"}, Caso_{9, "03"}, Caso_{4.5, "03"}, Caso_{19, "01"}}) {
        ClsDiario d = Linea("47510001", 0, 15);
        d.PorRet = c.porcentaje;
        auto f = Abre(d);
        f->SeleccionaClave(C::CmbCla, "G", 1);
        EXPECT_EQ(f->clave(C::CmbSubCla, 2), c.subclave) << c.porcentaje;
    }
    ClsDiario d = Linea("47510001", 0, 15);
    d.Cl190 = "E";
    auto f = Abre(d);
    EXPECT_TRUE(f->visible(C::TxtGas));
    f->SeleccionaClave(C::CmbSubCla, "03", 2);
    EXPECT_FALSE(f->ctl(C::TxtGas).editable);
    f->SeleccionaClave(C::CmbSubCla, "01", 2);
    EXPECT_TRUE(f->ctl(C::TxtGas).editable);
}

TEST_F(Eventos, RegularisationBoxFollowsTheQuotaSign)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    for (double cuota : {-10.0, 0.0, 10.0}) {
        f->PonNumero(C::Txtcuota, cuota);
        EXPECT_EQ(f->visible(C::ChkRegIva), cuota < 0) << cuota;
    }
}

TEST_F(Eventos, EnterAndUpTravelWithTheirSavePoints)
{
    entorno.altaSii = Date::ymd(2022, 1, 1); // no registration dates
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    struct Paso {
        C en;
        bool arriba;
        C va;
    };
    const Paso pasos[] = {{C::CmTiva, false, C::CmbTipoFac},    {C::CmbTipoFac, false, C::CmbClRegEspecial},
                          {C::CmbClRegEspecial, false, C::CmbIntra}, {C::CmbIntra, true, C::CmbClRegEspecial},
                          {C::CmbClRegEspecial, true, C::CmbTipoFac}, {C::CmbTipoFac, true, C::CmTiva},
                          {C::CmTiva, true, C::TxtIva},            {C::TfecExpe, false, C::TfecOpe}};
    for (const Paso& p : pasos) {
        if (p.arriba)
            f->Arriba(p.en);
        else
            f->Enter(p.en);
        EXPECT_EQ(f->foco(), p.va) << Nombre(p.en);
    }
    // The last field of the dates saves when nothing follows it.
    f->Enter(C::TfecOpe);
    EXPECT_TRUE(f->cerrado());
    EXPECT_EQ(escrituras, 1);
}

TEST_F(Eventos, ListsSwallowPagingKeysAndF4DropsTheListsThatHaveIt)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    EXPECT_TRUE(f->TeclaNavegacion(C::CmbIntra));
    EXPECT_TRUE(f->TeclaNavegacion(C::TxtGas));
    EXPECT_FALSE(f->TeclaNavegacion(C::Txtfac));
    EXPECT_EQ(f->F4(C::CmTiva), C::CmTiva);
    EXPECT_EQ(f->F4(C::CmbDesglose), C::CmbDesglose);
    EXPECT_EQ(f->F4(C::CmbTipoFac), C::Ninguno);
}

TEST_F(Eventos, EnterInTheNifRebuildsTheListOnlyWhenItChanged)
{
    ClsDiario d = Linea("47200001", 21, 0);
    auto f = Abre(d);
    f->SeleccionaClave(C::CmbIntra, "I", 1);
    f->Enter(C::TxtNif); // the same NIF: the choice stays
    EXPECT_EQ(f->clave(C::CmbIntra, 1), "I");
    f->PonTexto(C::TxtNif, "FR12345678901");
    f->Enter(C::TxtNif);
    EXPECT_EQ(f->texto(C::LblIntra), "Clave 349 ..................");
    EXPECT_EQ(f->foco(), C::Txtnom);
}

// ---------------- write-back ----------------

class Escritura : public Caso {};

TEST_F(Escritura, PropertiesWrittenByKindOfLine)
{
    ClsDiario v = Linea("47700001", 0, 121);
    v.FecRegCont = Date::ymd(2021, 1, 1);
    auto f = Abre(v);
    f->SeleccionaClave(C::CmbTipoFac, "R2", 2);
    f->PonTexto(C::TxtFacRect, "F-0");
    f->PonFecha(C::TxtFecRecti, Date::ymd(2021, 1, 2));
    f->SeleccionaClave(C::CmbClRegEspecial, "07", 2); // not in the short list: nothing changes
    f->PonNumero(C::Txtbase, 576.19);
    f->PonNumero(C::Txtcuota, 121);
    f->PonTexto(C::TxtNif, "FR1234567890123"); // a foreign NIF keeps its 15 characters
    entorno.nombres["FR1234567890123"] = "SOCIETE LONGUE";
    f->Guardar();
    ASSERT_TRUE(f->cerrado()) << usuario.ultimo();
    EXPECT_EQ(v.CliNif, "FR1234567890123");
    EXPECT_EQ(v.ConcAcre, "S");
    EXPECT_EQ(v.CriCP, "");
    EXPECT_EQ(v.Tipofact, "R2");
    EXPECT_EQ(v.FechaRecti, "02/01/2021");
    EXPECT_DOUBLE_EQ(v.CuotaSi, 121);
    EXPECT_DOUBLE_EQ(v.Basesi, 576.19);
    EXPECT_EQ(v.FecRegCont, Date::ymd(2021, 1, 1)); // a sales journal line keeps it
    EXPECT_EQ(v.BaseFac, 0);                        // key other than "C"

    ClsDiario r = Linea("47510001", 0, 15);
    r.FecExpe = Date::ymd(2021, 3, 1);
    r.RefCat = "0";
    r.Cl190 = "G";
    r.SubClave = "02";
    auto g = Abre(r);
    g->Guardar();
    ASSERT_TRUE(g->cerrado()) << usuario.ultimo();
    EXPECT_TRUE(ZraRCom::EsFechaVacia(r.FecExpe));
    EXPECT_EQ(r.RefCat, "");
    EXPECT_EQ(r.Cl190, "G");

    ClsDiario c = Linea("47200001", 0, 0);
    c.PorIva = 0;
    c.ClaOpe = "C";
    auto h = Abre(c);
    h->Marca(C::chkExenta, 1);
    h->Guardar();
    ASSERT_TRUE(h->cerrado()) << usuario.ultimo();
    EXPECT_EQ(c.Tipo0, 2);
    EXPECT_EQ(c.BaseIva, 0); // key "C" keeps the invoice base
    EXPECT_EQ(escrituras, 3);
}

TEST_F(Escritura, The303NoteOnlyWhenAnAmountChanged)
{
    ClsDiario d = Linea("47200001", 21, 0);
    d.Anadir = false;
    d.Asto = 7;
    d.BaseFac = 100;
    d.CuoFac = 21;
    auto f = Abre(d);
    f->Guardar();
    ASSERT_TRUE(f->cerrado()) << usuario.ultimo();
    EXPECT_TRUE(entorno.notas303.empty());

    ClsDiario e = Linea("47200001", 21, 0);
    e.Anadir = false;
    e.Asto = 8;
    e.BaseFac = 100;
    e.CuoFac = 21;
    auto g = Abre(e);
    g->PonNumero(C::TxtBaseF, 100.01);
    g->Guardar();
    ASSERT_TRUE(g->cerrado()) << usuario.ultimo();
    EXPECT_EQ(entorno.notas303, (std::vector<std::string>{"MOD 8"}));

    ClsDiario n = Linea("47200001", 21, 0);
    n.Asto = 9;
    auto h = Abre(n);
    h->Guardar();
    EXPECT_EQ(entorno.notas303.back(), "INS 9");
}

TEST_F(Escritura, ChangedDatesAndKeyAreSpreadOverTheEntry)
{
    entorno.altaSii = Date::ymd(2022, 1, 1);
    ClsDiario d = Linea("47200001", 21, 0);
    d.Anadir = false;
    d.Asto = 4;
    d.FecExpe = d.FecOpe = d.FecRegCont = d.FecDeduccion = d.Fecha;
    d.BaseFac = 100;
    d.CuoFac = 21;
    auto f = Abre(d);
    f->Guardar();
    EXPECT_TRUE(entorno.fechasAsiento.empty());
    ClsDiario e = d;
    auto g = Abre(e);
    g->PonFecha(C::TfecExpe, Date::ymd(2021, 3, 10));
    g->Guardar();
    EXPECT_EQ(entorno.fechasAsiento, (std::vector<std::string>{"4 10/03/2021"}));
}

TEST_F(Escritura, DecliningARepeatedInvoicePostsNothing)
{
    entorno.repetida = 3;
    ClsDiario d = Linea("47200001", 21, 0);
    d.Factura = "FACTURA-CON-UN-NUMERO-DE-MAS-DE-VEINTE";
    auto f = Abre(d);
    usuario.respuestas = {7};
    f->Guardar();
    EXPECT_FALSE(f->cerrado());
    EXPECT_EQ(escrituras, 0);
    EXPECT_EQ(usuario.ultimo(), "La Factura: FACTURA-CON-UN-NUMERO-DE-MAS-DE-VEINTE del proveedor: B12345674 está "
                                "contabilizada en el apunte: 3. ¿Desea continuar?");
    EXPECT_EQ(usuario.estilos.back(), 324);
    EXPECT_EQ(entorno.repetidasPedidas.back(), "FACTURA-CON-UN-NUMERO-DE-MAS-DE-VEINTE|B12345674|472");
}

// ---------------- on a company database ----------------

class EscrituraEnBase : public testing::PruebaMotores {
protected:
    void SetUp() override
    {
        testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaIva>(GetParam());
        errores = std::make_unique<testing::ErroresGrabados>();
        usuario.preguntasGuionadas = true;
    }
    void TearDown() override
    {
        errores.reset();
        empresa.reset();
    }
    testing::UsuarioGuionado usuario;
    std::unique_ptr<EmpresaIva> empresa;
    std::unique_ptr<testing::ErroresGrabados> errores;
};

// The whole invoice number is compared: one that only shares its first
// twenty characters with a stored one is another invoice.
TEST_P(EscrituraEnBase, RepeatedInvoiceComparesTheWholeNumberAndTheNif)
{
    EntornoIva entorno;
    auto inserta = [&](std::int64_t asiento, const std::string& cuenta, const std::string& factura,
                       const std::string& nif, const std::string& intra) {
        empresa->conexion().execute("INSERT INTO diario (dia_asien, dia_lin, ejer, dia_cuent, dia_fact, dia_nif, "
                                    "dia_intra) VALUES (?, 1, 2021, ?, ?, ?, ?)",
                                    {asiento, cuenta, factura, nif, intra});
    };
    inserta(3, "47200001", "ABCDEFGHIJKLMNOPQRST-1", "B12345674", "");
    inserta(5, "47700001", "V-1", "X", "A");
    inserta(6, "47700001", "V-2", "X", "");
    EXPECT_EQ(entorno.FacturaRepetida("ABCDEFGHIJKLMNOPQRST-1", "B12345674", "472", 9), std::optional<std::int64_t>(3));
    EXPECT_FALSE(entorno.FacturaRepetida("ABCDEFGHIJKLMNOPQRST-2", "B12345674", "472", 9));
    EXPECT_FALSE(entorno.FacturaRepetida("ABCDEFGHIJKLMNOPQRST-1", "A00000000", "472", 9));
    EXPECT_FALSE(entorno.FacturaRepetida("ABCDEFGHIJKLMNOPQRST-1", "B12345674", "472", 3));
    EXPECT_FALSE(entorno.FacturaRepetida("V-1", "", "477", 9)); // an intra-community sale is not reported
    EXPECT_EQ(entorno.FacturaRepetida("V-2", "", "477", 9), std::optional<std::int64_t>(6));
}

// The line and what goes with it are written together; a failure keeps the
// typed values, leaves the object as it was and writes nothing.
TEST_P(EscrituraEnBase, AFailingWriteKeepsTheDialogOpenAndWritesNothing)
{
    EntornoPrueba entorno;
    entorno.nombres["B12345674"] = "TALLERES PÉREZ SL";
    ClsDiario d = Linea("47200001", 21, 0);
    d.Asto = 12;
    d.Lin = 1;
    bool falla = true;
    VatDataForm f(d, true, [&] {
        d.GraApteIva(true, false);
        if (falla) throw ErrorDiario("sin sitio");
    }, &entorno);
    f.Carga();
    f.PonTexto(C::Txtfac, "TECLEADA");
    f.Guardar();
    EXPECT_FALSE(f.cerrado());
    EXPECT_EQ(f.texto(C::Txtfac), "TECLEADA");
    EXPECT_EQ(d.Factura, "F-1");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario"), 0);
    EXPECT_EQ(usuario.ultimo(), "sin sitio");
    falla = false;
    f.Guardar();
    EXPECT_TRUE(f.cerrado());
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_fact = 'TECLEADA' AND dia_asien = 12"), 1);
}

// A NIF the directory does not know opens its address form; a NIF it knows
// gives its name and address, and its country decides whether it is from the EU.
TEST_P(EscrituraEnBase, DirectoryCheckAndCountryOfTheThirdParty)
{
    EntornoIva entorno;
    empresa->empresas().execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_pair) VALUES "
                                "('B12345674', 2, 'TALLERES', 'PEREZ', 'SL', 'FR')");
    empresa->conexion().execute("INSERT INTO mayor (may_cuenta, may_nif, ndir) VALUES ('40000001', 'B12345674', 2)");
    int ndir = 0;
    std::string nombre, nif = "B12345674", nuevo = "Y1234567X";
    EXPECT_TRUE(entorno.CompruebaNif(nif, "ES", ndir, nombre));
    EXPECT_EQ(ndir, 2);
    EXPECT_EQ(nombre, "TALLERES PEREZ SL");
    EXPECT_EQ(entorno.PaisTercero("B12345674"), "FR");
    EXPECT_EQ(entorno.PaisTercero("X0000000T"), "");

    std::vector<std::string> abiertas;
    Ventanas::Registra("frmDirKov", [&](Ventanas::Propiedades& p) {
        abiertas.push_back(p["Minif"] + "/" + p["Pais"]);
        if (abiertas.size() == 1) {
            p["Minif"] = ""; // left without saving
            return;
        }
        empresa->empresas().execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1) VALUES (?, 0, 'NUEVO')",
                                    {p["Minif"]});
    });
    ndir = -1;
    EXPECT_FALSE(entorno.CompruebaNif(nuevo, "PT", ndir, nombre));
    EXPECT_TRUE(entorno.CompruebaNif(nuevo, "PT", ndir, nombre));
    Ventanas::Quita("frmDirKov");
    EXPECT_EQ(abiertas, (std::vector<std::string>{"Y1234567X/PT", "Y1234567X/PT"}));
    EXPECT_EQ(ndir, 0);
}

KOVRA_MOTORES(EscrituraEnBase);

} // namespace
} // namespace kovra::vatline::pruebas
