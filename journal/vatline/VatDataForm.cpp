#include "journal/vatline/VatDataForm.h"

#include "core/data/ComunKovUfeClaves.h"
#include "core/data/ComunKovUfeRetenciones.h"
#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kovra::vatline {
namespace {

bool empieza(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }
std::string izq(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }
std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
bool vacia(const db::Date& f) { return ZraRCom::EsFechaVacia(f); }
bool esUna(const std::string& s, std::initializer_list<std::string_view> l)
{
    for (auto x : l)
        if (s == x) return true;
    return false;
}
// Two decimals, ties to the even cent (the base-against-quota test).
double aCentimoPar(double v) { return std::nearbyint(v * 100.0) / 100.0; }
std::string sn(int v) { return v == 1 ? "S" : "N"; }
int marca(const std::string& v) { return ModSQL::ValorCheckDesdeCampo(db::Value{v}); }

struct Def {
    C c;
    const char* nombre;
    Tipo tipo;
    const char* texto;
    bool visible;
    int longitud;
};

// The dialog's definition: names, kinds, captions and the visibility the
// controls start with.
const Def definicion[] = {
    {C::LblCta, "LblCta", Tipo::Etiqueta, "Cuenta: ", true, 0},
    {C::LblCabe, "LblCabe", Tipo::Etiqueta, "Datos Del IVA", true, 0},
    {C::CmdDescSII, "CmdDescSII", Tipo::Boton, "Descripción", false, 0},
    {C::CmdRefExterna, "CmdRefExterna", Tipo::Boton, "Ref. Externa", false, 0},
    {C::LblAvPag, "Label1_1", Tipo::Etiqueta, "Av Pág para Grabar", true, 0},
    {C::txtDescSII, "txtDescSII", Tipo::Texto, "", false, 500},
    {C::txtRefExterna, "txtRefExterna", Tipo::Texto, "", false, 500},
    {C::Frame1, "Frame1", Tipo::Marco, "Datos Auxiliares ", true, 0},
    {C::Tpais, "Tpais", Tipo::Texto, "", true, 2},
    {C::TxtNif, "TxtNif", Tipo::Texto, "", true, 15},
    {C::Txtndir, "Txtndir", Tipo::Numero, "", false, 2},
    {C::Txtnom, "Txtnom", Tipo::Texto, "", true, 50},
    {C::Txtfac, "Txtfac", Tipo::Texto, "", true, 40},
    {C::Lblporc, "Lblporc", Tipo::Etiqueta, "% de Iva ...............................", true, 0},
    {C::TxtIva, "TxtIva", Tipo::Numero, "", true, 5},
    {C::Lblbas, "Lblbas", Tipo::Etiqueta, "Bases .......", true, 0},
    {C::Txtbase, "Txtbase", Tipo::Numero, "", true, 16},
    {C::Lblcuo, "Lblcuo", Tipo::Etiqueta, "Cuotas......", true, 0},
    {C::Txtcuota, "Txtcuota", Tipo::Numero, "", true, 16},
    {C::Lblded, "Lblded", Tipo::Etiqueta, " Deducible ", true, 0},
    {C::LblFac, "LblFac", Tipo::Etiqueta, " Factura ", true, 0},
    {C::TxtBaseF, "TxtBaseF", Tipo::Numero, "", true, 16},
    {C::TxtcuoF, "TxtcuoF", Tipo::Numero, "", true, 16},
    {C::Lblprec, "Lblprec", Tipo::Etiqueta, "% Recargo ............................", true, 0},
    {C::TxtPRec, "TxtPRec", Tipo::Numero, "", true, 5},
    {C::Lblrec, "Lblrec", Tipo::Etiqueta, "Cuota Recargo........", true, 0},
    {C::Txtrec, "Txtrec", Tipo::Numero, "", true, 16},
    {C::Chk347, "Chk347", Tipo::Casilla, "Incluir en el 347 .......................", true, 0},
    {C::Chkbien, "Chkbien", Tipo::Casilla, "Bienes de Inversión ..................", true, 0},
    {C::ChkProrra, "ChkProrra", Tipo::Casilla, "El Apunte es de Prorrata........................", true, 0},
    {C::ChkRegIva, "ChkRegIva", Tipo::Casilla, "El Apunte es de regularización de Iva .....", false, 0},
    {C::chkTipo0, "chkTipo0", Tipo::Casilla, "Tipo IGIC = 0...", false, 0},
    {C::chkExenta, "chkExenta", Tipo::Casilla, "Exenta...", false, 0},
    {C::chkNoSuj, "chkNoSuj", Tipo::Casilla, "No Sujeta.....", false, 0},
    {C::chkArt72_61, "chkArt72_61", Tipo::Casilla, "Fact.Simplif. Arts. 7.2_7.3..........", true, 0},
    {C::ChkEmitTerc, "ChkEmitTerc", Tipo::Casilla, "Factura emitida por terceros ..................", false, 0},
    {C::Lbltiva, "Lbltiva", Tipo::Etiqueta, "Clave 303:", true, 0},
    {C::CmTiva, "CmTiva", Tipo::Lista, "", true, 0},
    {C::FraRet, "FraRet", Tipo::Marco, "Clave Retencion", true, 0},
    {C::Lblclave, "Lblclave", Tipo::Etiqueta, "Clave Retención...", true, 0},
    {C::CmbCla, "CmbCla", Tipo::Lista, "", true, 0},
    {C::Lblcl193, "Lblcl193", Tipo::Etiqueta, "Cl 193...", true, 0},
    {C::CmbCla193, "CmbCla193", Tipo::Lista, "", true, 0},
    {C::Lblsubcla, "Lblsubcla", Tipo::Etiqueta, "Subcla.....", true, 0},
    {C::CmbSubCla, "CmbSubCla", Tipo::Lista, "", true, 0},
    {C::Lbltip193, "Lbltip193", Tipo::Etiqueta, "Tipo..............", true, 0},
    {C::CmbTip193, "CmbTip193", Tipo::Lista, "", true, 0},
    {C::Lblgas, "Lblgas", Tipo::Etiqueta, "Gtos Seg.Social.............", true, 0},
    {C::TxtGas, "TxtGas", Tipo::Numero, "", true, 16},
    {C::FraTipoFac, "FraTipoFac", Tipo::Marco, "Tipo de Operación", true, 0},
    {C::CmbTipoFac, "CmbTipoFac", Tipo::Lista, "Tipo de factura ............", true, 0},
    {C::LblRegEspecial, "LblRegEspecial", Tipo::Etiqueta, "Clave Reg. Especial .....", true, 0},
    {C::CmbClRegEspecial, "CmbClRegEspecial", Tipo::Lista, "", true, 0},
    {C::LblAdic1, "LblAdic1", Tipo::Etiqueta, "Adicional 1 ...............", false, 0},
    {C::CmbClRegEspecial1, "CmbClRegEspecial1", Tipo::Lista, "", false, 0},
    {C::LblAdic2, "LblAdic2", Tipo::Etiqueta, "Adicional 2 ...............", false, 0},
    {C::CmbClRegEspecial2, "CmbClRegEspecial2", Tipo::Lista, "", false, 0},
    {C::LblIntra, "LblIntra", Tipo::Etiqueta, "Tipo de venta..........", true, 0},
    {C::CmbIntra, "CmbIntra", Tipo::Lista, "", true, 0},
    {C::LblDesglose, "LblDesglose", Tipo::Etiqueta, "Desglose operación..........", true, 0},
    {C::CmbDesglose, "CmbDesglose", Tipo::Lista, "", true, 0},
    {C::FraFec, "FraFec", Tipo::Marco, "Desglose de Fechas", true, 0},
    {C::TfecExpe, "TfecExpe", Tipo::Fecha, "", true, 0},
    {C::TfecOpe, "TfecOpe", Tipo::Fecha, "", true, 0},
    {C::LblFecRegCont, "LblFecRegCont", Tipo::Etiqueta, "R. Cont...", true, 0},
    {C::TFecRegCont, "TFecRegCont", Tipo::Fecha, "", true, 0},
    {C::LblFecDeduc, "LblFecDeduc", Tipo::Etiqueta, "Deduc...", true, 0},
    {C::TFecDeducir, "TFecDeducir", Tipo::Fecha, "", true, 0},
    {C::FraAgr, "FraAgr", Tipo::Marco, "Agrupación de Facturas/Tiques", true, 0},
    {C::TxtNumf, "TxtNumf", Tipo::Numero, "", true, 6},
    {C::TxtPrif, "TxtPrif", Tipo::Texto, "", true, 20},
    {C::TxtUltf, "TxtUltf", Tipo::Texto, "", true, 20},
    {C::FraRect, "FraRect", Tipo::Marco, "Factura Rectificativa ", true, 0},
    {C::CmbTipoRecti, "CmbTipoRecti", Tipo::Lista, "", true, 0},
    {C::TxtFacRect, "TxtFacRect", Tipo::Texto, "", true, 20},
    {C::TxtFecRecti, "TxtFecRecti", Tipo::Fecha, "", true, 0},
    {C::txtBaseRect, "txtBaseRect", Tipo::Numero, "", true, 19},
    {C::txtCuotaRect, "txtCuotaRect", Tipo::Numero, "", true, 19},
    {C::txtRecargoRect, "txtRecargoRect", Tipo::Numero, "", true, 19},
    {C::fraRefCat, "fraRefCat", Tipo::Marco, " Referencia Catastral del Inmueble alquilado. ", false, 0},
    {C::txtRefCat, "txtRefCat", Tipo::Texto, "", true, 25},
    {C::FraCoste, "FraCoste", Tipo::Marco, "Régimen especial Grupo entidades en Iva ", true, 0},
    {C::TxtBasCoste, "TxtBasCoste", Tipo::Numero, "", true, 16},
};
static_assert(std::size(definicion) == NumControles);

// The frame each control stands in (Frame1 for the rest of the lower part).
C MarcoDe(C c)
{
    const int i = static_cast<int>(c);
    auto entre = [i](C a, C b) { return i >= static_cast<int>(a) && i <= static_cast<int>(b); };
    if (entre(C::Lblclave, C::TxtGas)) return C::FraRet;
    if (entre(C::CmbTipoFac, C::CmbDesglose)) return C::FraTipoFac;
    if (entre(C::TfecExpe, C::TFecDeducir)) return C::FraFec;
    if (entre(C::TxtNumf, C::TxtUltf)) return C::FraAgr;
    if (entre(C::CmbTipoRecti, C::txtRecargoRect)) return C::FraRect;
    if (c == C::txtRefCat) return C::fraRefCat;
    if (c == C::TxtBasCoste) return C::FraCoste;
    if (entre(C::Tpais, C::CmTiva)) return C::Frame1;
    return C::Ninguno;
}

// Tab order of the fields that take the focus.
const C ordenTab[] = {
    C::Tpais, C::TxtNif, C::Txtnom, C::Txtfac, C::TxtIva, C::Txtbase, C::TxtBaseF, C::TxtcuoF, C::TxtPRec,
    C::Txtrec, C::Chk347, C::Chkbien, C::ChkProrra, C::ChkRegIva, C::chkTipo0, C::chkExenta, C::chkNoSuj,
    C::chkArt72_61, C::ChkEmitTerc, C::CmTiva, C::CmbCla, C::CmbCla193, C::CmbSubCla, C::CmbTip193, C::TxtGas,
    C::CmbTipoFac, C::CmbClRegEspecial, C::CmbClRegEspecial1, C::CmbClRegEspecial2, C::CmbIntra, C::CmbDesglose,
    C::TfecExpe, C::TfecOpe, C::TFecRegCont, C::TFecDeducir, C::TxtNumf, C::TxtPrif, C::TxtUltf, C::TxtFacRect,
    C::CmbTipoRecti, C::TxtFecRecti, C::txtBaseRect, C::txtCuotaRect, C::txtRecargoRect, C::txtRefCat,
    C::TxtBasCoste};

const std::vector<std::string> listaExentas = {"  - Exenta art. 20",
                                                "E - Entrega  Intrac. exentas",
                                                "M - Ent. Intrac. posterior importación exenta",
                                                "H - Ent. Intrac. Post. importación exenta efec. Repres legal",
                                                "T - Operación Triangular ",
                                                "S - Prest. servicio UE ",
                                                "X - Exportaciones",
                                                "Z - Op. No sujeta TAI Reglas Localización",
                                                "N - Op. No sujeta Art. 7.14, otros",
                                                "I - Sujeta - No exenta - Inv. Suj. Pasivo",
                                                "O - Op. asimiladas a las exportaciones",
                                                "R - Regímenes aduaneros y fiscales",
                                                "F - Otros / Zonas francas y depósitos",
                                                "K - Exenta por otros"};
const std::vector<std::string> listaTipoCero = {"  - Tipo de gravamen =0",
                                                 "X - Exportaciones",
                                                 "Z - Op. No sujeta TAI Reglas Localización",
                                                 "N - Op. No sujeta Art. 7.14, otros",
                                                 "I - Sujeta - No exenta - Inv. Suj. Pasivo",
                                                 "O - Op. asimiladas a las exportaciones",
                                                 "R - Regímenes aduaneros y fiscales",
                                                 "F - Otros / Zonas francas y depósitos",
                                                 "G - Operación exenta de IGIC"};
const std::vector<std::string> listaAdquisiciones = {"A - Adq. intrac. de bienes", "I - Adq. intrac. de servicios",
                                                      "N - Adq. intrac. de bienes (No 349)",
                                                      "J - Adq. intrac. de servicios (No 349)"};
const std::vector<std::string> listaInversion = {" ", "I - Inv. Sujeto Pasivo"};

} // namespace

const char* Nombre(C c) { return c == C::Ninguno ? "" : definicion[static_cast<int>(c)].nombre; }

C PorNombre(const std::string& nombre)
{
    for (const Def& d : definicion)
        if (nombre == d.nombre) return d.c;
    return C::Ninguno;
}

// ===================== construction and load =====================

VatDataForm::VatDataForm(ClsDiario& d, bool modifIva, std::function<void()> escribe, EntornoIva* entorno)
    : dia_(&d), escribe_(std::move(escribe)), ent_(entorno ? entorno : &propio_), modifIva_(modifIva)
{
    if (!escribe_) escribe_ = [&d] { d.GraApteIva(true, false); };
    Inicia();
}

VatDataForm::VatDataForm(LineaFija& f, PuertoFijos& puerto, EntornoIva* entorno)
    : fij_(&f), puertoFijos_(&puerto), ent_(entorno ? entorno : &propio_)
{
    Inicia();
}

void VatDataForm::Inicia()
{
    for (const Def& d : definicion) {
        Control& k = c_[static_cast<int>(d.c)];
        k.nombre = d.nombre;
        k.tipo = d.tipo;
        k.texto = d.texto;
        k.visible = d.visible;
        k.longitud = d.longitud;
        if (k.tipo == Tipo::Fecha) k.fecha = ZraRCom::FechaVacia();
    }
    ctl(C::CmbTipoFac).texto.clear();
    ctl(C::Txtcuota).editable = false;
    ctl(C::TxtPrif).editable = false;
    ctl(C::CmbTipoRecti).entradas = {"S - Por Sustitución", "I - Por Diferencias"};
    ctl(C::CmbTip193).entradas = {"1.- Dineraria", "2.- Especie "};
    ctl(C::CmbDesglose).entradas = {"E - Entrega ", "P - Prestación de Servicios"};
    if (!journal::EdicionConFechaDeduccion()) {
        // Editions without a deduction date name their dates in full.
        ctl(C::LblFecRegCont).texto = "F. Reg. Cont...";
        Mostrar({C::TFecDeducir, C::LblFecDeduc}, false);
    }
}

const std::string& VatDataForm::Subcta() const { return dia_ ? dia_->Subcta : fij_->Subcta; }
db::Date VatDataForm::FechaLinea() const { return dia_ ? dia_->Fecha : fij_->FecExpe; }
std::string VatDataForm::IntraLinea() const { return dia_ ? dia_->Intra : fij_->Intra; }
bool VatDataForm::esRetencion() const { return empieza(cuentaLinea_, "4751"); }

int VatDataForm::Mensaje(const std::string& texto, int estilo, const std::string& titulo)
{
    return os::interaction().message(texto, estilo, titulo);
}

void VatDataForm::Carga()
{
    const std::string sub = Subcta();
    const bool ventas = empieza(sub, "477");
    // 1-2. Lines of a key shown here but never changed.
    grabarActivo_ = true;
    salirSinPreguntar_ = false;
    const std::string claOpe = dia_ ? dia_->ClaOpe : fij_->ClaOpe;
    if (claOpe == "M" || claOpe == "K") grabarActivo_ = false;
    // 3-7. Lists.
    ctl(C::CmbTipoFac).entradas = ComunKovUfe::TiposFacturaSii(ventas);
    ctl(C::CmbClRegEspecial).entradas = ComunKovUfe::ClavesRegimenSii(ventas, true);
    ctl(C::LblCta).texto = "Cuenta: " + sub;
    cuentaLinea_ = sub;
    if (empieza(sub, "4751")) {
        ctl(C::CmbCla).entradas = ComunKovUfe::ClavesPercepcion(false);
        ctl(C::CmbCla193).entradas = ComunKovUfe::ClavesCapital();
    }
    if (empieza(sub, "472")) ctl(C::CmTiva).entradas = ComunKovUfe::TiposDeducible(AplicaProrrata);
    // 8.
    if (fij_)
        CargaDatosFijo();
    else
        CargaDatosDiario();

    // First activation.
    soloConsulta_ = SoloLectura || (dia_ && !modifIva_);
    ctl(C::Frame1).habilitado = !(dia_ && !modifIva_);
    if (ctl(C::Tpais).texto.empty())
        foco_ = C::Tpais;
    else if (!soloConsulta_)
        foco_ = C::TxtNif;
    ColocaMarcos();
    if (soloConsulta_) {
        grabarActivo_ = false;
        salirSinPreguntar_ = true;
    }
}

void VatDataForm::Mostrar(std::initializer_list<C> cs, bool v)
{
    for (C c : cs) ctl(c).visible = v;
}

void VatDataForm::OcultaCampos(bool esFijo)
{
    const std::string& sub = Subcta();
    Mostrar({C::Lblclave, C::CmbCla, C::Lblgas, C::TxtGas, C::Lblprec, C::TxtPRec, C::Lblrec, C::Txtrec, C::Chkbien,
             C::LblIntra, C::CmbIntra, C::Lbltiva, C::CmTiva, C::Lblded, C::LblFac, C::TxtBaseF, C::TxtcuoF,
             C::ChkProrra},
            false);
    if (esFijo) {
        Mostrar({C::FraCoste, C::FraAgr, C::FraRect}, false);
        return;
    }
    if (!empieza(sub, "472")) {
        ctl(C::Lblbas).texto = "Base Imponible ......";
        ctl(C::Lblcuo).texto = "Cuota ....................";
    }
    ctl(C::FraFec).visible = !empieza(sub, "4751");
    if (empieza(sub, "4751")) Mostrar({C::FraCoste, C::FraAgr, C::FraRect}, false);
}

void VatDataForm::CargaDatosDiario()
{
    ClsDiario& d = *dia_;
    const std::string sub = d.Subcta;
    const bool esIgic = empieza(sub, "4727") || empieza(sub, "4777");
    OcultaCampos(false);
    // 3. Third party, in the order the change reactions need.
    PonTexto(C::Tpais, d.PaisNif);
    PonTexto(C::TxtNif, d.CliNif);
    PonNumero(C::Txtndir, d.Ndir);
    ctl(C::Txtnom).texto.clear();
    if (!ctl(C::TxtNif).texto.empty())
        ctl(C::Txtnom).texto = ent_->RazonNif(ctl(C::TxtNif).texto, static_cast<int>(numero(C::Txtndir)));
    if (ctl(C::Tpais).texto.empty()) PonTexto(C::Tpais, "ES");
    // 4. A cash sale is known by its customer's name.
    if ((d.CliNif == "CONTADO" || d.CliNif == "0T") && d.Factura.empty()) d.Factura = ctl(C::Txtnom).texto;
    PonTexto(C::Txtfac, d.Factura);
    // 5.
    PonNumero(C::Txtbase, d.BaseIva);
    PonNumero(C::TxtBasCoste, d.BaseCoste);
    PonTexto(C::TxtFacRect, d.FacRect);
    {
        db::Date f = ZraRCom::FechaVacia();
        if (d.FechaRecti.size() >= 8) {
            const int dd = std::atoi(d.FechaRecti.substr(0, 2).c_str());
            const int mm = std::atoi(d.FechaRecti.substr(3, 2).c_str());
            int aa = std::atoi(d.FechaRecti.substr(6).c_str());
            if (aa < 100) aa += 2000;
            const db::Date leida = db::Date::ymd(aa, mm, dd);
            if (leida.valid()) f = leida;
        }
        PonFecha(C::TxtFecRecti, f);
    }
    PonNumero(C::txtBaseRect, d.BaseRect);
    PonNumero(C::txtCuotaRect, d.CuotaRect);
    PonNumero(C::txtRecargoRect, d.RecargoRect);
    SeleccionaClave(C::CmbTipoRecti, d.Tiporecti, 1);
    if (ctl(C::CmbTipoRecti).sel < 0) Selecciona(C::CmbTipoRecti, 0);
    PonNumero(C::TxtNumf, static_cast<double>(d.NumFac));
    PonTexto(C::TxtPrif, d.PriFac);
    PonTexto(C::TxtUltf, d.UltFac);
    PonTexto(C::txtDescSII, d.DescripSII);
    PonTexto(C::txtRefExterna, d.RefExterna);
    // 6.
    baseInicial_ = cuotaInicial_ = baseFacInicial_ = cuotaFacInicial_ = 0;

    // 7. Withholding line.
    if (empieza(sub, "4751")) {
        ctl(C::LblCabe).texto = "Datos de RETENCIÓN";
        ctl(C::Lblbas).texto = "Base Retención.....";
        ctl(C::Lblporc).texto = "% Retención ............................";
        ctl(C::Lblcuo).texto = "Retención.............";
        PonNumero(C::TxtIva, d.PorRet);
        PonNumero(C::Txtcuota, d.Haber - d.Debe);
        SeleccionaClave(C::CmbCla, d.Cl190, 1);
        if (ctl(C::CmbCla).sel < 0 && !ctl(C::CmbCla).entradas.empty()) Selecciona(C::CmbCla, 0);
        SeleccionaClave(C::CmbCla193, d.Cl193, 1);
        ctl(C::CmbSubCla).entradas =
            ModComKovUfeRen::Subclaves(clave(C::CmbCla, 1), clave(C::CmbCla193, 1));
        ctl(C::CmbSubCla).sel = -1;
        SeleccionaClave(C::CmbSubCla, d.SubClave, 2);
        SeleccionaClave(C::CmbTip193, d.Tip193.empty() ? "1" : d.Tip193, 1);
        PonNumero(C::TxtGas, d.GtoSS);
        ctl(C::Chk347).visible = false;
        Mostrar({C::Lblclave, C::CmbCla}, true);
        if (!d.Cl190.empty()) {
            Mostrar({C::Lblgas, C::TxtGas}, d.Cl190 == "A" || d.Cl190 == "E");
        } else {
            const std::string a = clave(C::CmbCla, 1);
            ctl(C::Lblgas).visible = a == "A" || a == "E";
        }
        ColocaMarcos();
        return;
    }

    // 8. VAT line, common part.
    ctl(C::CmbCla).sel = -1;
    ctl(C::LblCabe).texto = "Datos Del IVA";
    PonNumero(C::TxtIva, d.PorIva);
    Marca(C::Chk347, marca(d.M347));
    Marca(C::chkArt72_61, marca(d.Art72_61));
    Marca(C::ChkRegIva, marca(d.RegulIva));
    PonFecha(C::TfecExpe, vacia(d.FecExpe) ? d.Fecha : d.FecExpe);
    PonFecha(C::TfecOpe, vacia(d.FecOpe) ? d.Fecha : d.FecOpe);
    PonFecha(C::TFecDeducir, (vacia(d.FecDeduccion) || d.Fecha != d.FecAnt) ? d.Fecha : d.FecDeduccion);
    const bool sii = ent_->EnPeriodoSii(d.Fecha);
    Mostrar({C::CmdDescSII, C::CmdRefExterna}, sii);
    ctl(C::LblAvPag).visible = !sii;

    if (empieza(sub, "472")) {
        // 9. Input VAT.
        if (RecargoEquivalencia) {
            Mostrar({C::Lblprec, C::TxtPRec, C::Lblrec, C::Txtrec}, true);
            if (d.Recs_n != "N" && d.CuoRec != 0) {
                PonNumero(C::TxtPRec, d.PorRec);
                PonNumero(C::Txtrec, d.CuoRec);
            }
            if (d.Recs_n == "S" && d.CuoRec == 0) {
                d.CuoRec = ZraRCom::Redondea(d.PorRec / 100.0 * d.BaseIva, 2);
                PonNumero(C::TxtPRec, d.PorRec);
                PonNumero(C::Txtrec, d.CuoRec);
            }
        }
        ProponeFechaRegistro();
        Mostrar({C::LblIntra, C::CmbIntra}, true);
        PonNumero(C::Txtcuota, d.Debe - d.Haber);
        LlenaCmbIntra(C::CmbIntra, sub);
        if (d.Anadir) d.CuoFac = 0;
        MuestraTipoExencion();
        Marca(C::Chkbien, marca(d.BInver));
        Marca(C::ChkProrra, marca(d.Prorra));
        SeleccionaClave(C::CmTiva, d.Tiva, 1);
        if (ctl(C::CmTiva).sel < 0 && !ctl(C::CmTiva).entradas.empty()) Selecciona(C::CmTiva, 0);
        PonNumero(C::TxtcuoF, d.CuoFac != 0 ? d.CuoFac : numero(C::Txtcuota));
        PonNumero(C::TxtBaseF, d.Anadir ? numero(C::Txtbase) : d.BaseFac);
        ctl(C::ChkProrra).visible = AplicaProrrata;
        Mostrar({C::Chkbien, C::Lbltiva, C::CmTiva, C::Lblded, C::LblFac, C::TxtBaseF, C::TxtcuoF}, true);
        MarcaTipoExencion(d.Tipo0);
        if (!d.Intra.empty()) {
            SeleccionaClave(C::CmbIntra, d.Intra, 1);
            if (ctl(C::CmbIntra).sel < 0 && !ctl(C::CmbIntra).entradas.empty()) Selecciona(C::CmbIntra, 0);
            if (d.Intra == "I") d.ClaOpe = "I";
        }
        PonTexto(C::txtRefCat, d.RefCat);
    } else {
        // 10. Output VAT.
        Mostrar({C::Lblprec, C::TxtPRec, C::Lblrec, C::Txtrec, C::LblIntra, C::CmbIntra, C::ChkEmitTerc}, true);
        PonFecha(C::TFecRegCont, ZraRCom::FechaVacia());
        if (d.Recs_n != "N" && d.CuoRec != 0) {
            PonNumero(C::TxtPRec, d.PorRec);
            PonNumero(C::Txtrec, d.CuoRec);
        }
        if (d.Recs_n == "S" && d.CuoRec == 0) {
            d.CuoRec = ZraRCom::Redondea(d.PorRec / 100.0 * d.BaseIva, 2);
            PonNumero(C::TxtPRec, d.PorRec);
        }
        PonNumero(C::Txtcuota, d.Haber - d.Debe - d.CuoRec);
        LlenaCmbIntra(C::CmbIntra, sub);
        PonNumero(C::Txtrec, d.CuoRec);
        Marca(C::ChkEmitTerc, marca(d.EmitTerc));
        PonTexto(C::txtRefCat, d.RefCat);
    }

    // 11. Common end.
    if (d.Anadir && ctl(C::txtRefCat).texto.empty()) PonTexto(C::txtRefCat, ent_->RefCatCuenta(d.CliProv));
    if (!d.Anadir) {
        baseInicial_ = numero(C::Txtbase);
        cuotaInicial_ = numero(C::Txtcuota);
        baseFacInicial_ = numero(C::TxtBaseF);
        cuotaFacInicial_ = numero(C::TxtcuoF);
    }
    ColocaMarcos();
    auto claveOPrimera = [this](C c, const std::string& k) {
        SeleccionaClave(c, k, 2);
        if (ctl(c).sel < 0 && !ctl(c).entradas.empty()) Selecciona(c, 0);
    };
    if (d.Anadir) {
        claveOPrimera(C::CmbTipoFac, "F1");
        if (ctl(C::CmbClRegEspecial).sel < 0) claveOPrimera(C::CmbClRegEspecial, esIgic ? "08" : "01");
    } else {
        claveOPrimera(C::CmbTipoFac, d.Tipofact);
        claveOPrimera(C::CmbClRegEspecial, d.ClRegEspecial);
    }
    if (!d.ClRegEspecial1.empty()) claveOPrimera(C::CmbClRegEspecial1, d.ClRegEspecial1);
    if (!d.ClRegEspecial2.empty()) claveOPrimera(C::CmbClRegEspecial2, d.ClRegEspecial2);
    claveOpeInicial_ = d.ClaOpe;
    if (numero(C::Txtbase) == 0 && numero(C::TxtIva) != 0) {
        PonNumero(C::Txtbase, numero(C::Txtcuota) / (numero(C::TxtIva) / 100.0));
        if (empieza(sub, "472")) PonNumero(C::TxtBaseF, numero(C::Txtbase));
    }
    if (!d.Intra.empty()) {
        SeleccionaClave(C::CmbIntra, d.Intra, 1);
        if (ctl(C::CmbIntra).sel < 0 && !ctl(C::CmbIntra).entradas.empty()) Selecciona(C::CmbIntra, 0);
    }
}

void VatDataForm::CargaDatosFijo()
{
    LineaFija& f = *fij_;
    const std::string sub = f.Subcta;
    OcultaCampos(true);
    PonTexto(C::Tpais, f.PaisNif);
    PonTexto(C::TxtNif, f.CliNif);
    PonNumero(C::Txtndir, f.Ndir);
    ctl(C::Txtnom).texto.clear();
    if (!ctl(C::TxtNif).texto.empty())
        ctl(C::Txtnom).texto = ent_->RazonNif(ctl(C::TxtNif).texto, static_cast<int>(numero(C::Txtndir)));
    if (ctl(C::Tpais).texto.empty()) PonTexto(C::Tpais, "ES");
    if (f.CliNif == "0T" && f.Factura.empty()) f.Factura = ctl(C::Txtnom).texto;
    PonTexto(C::Txtfac, f.Factura);
    PonNumero(C::Txtbase, f.BaseIva);
    PonNumero(C::TxtBasCoste, f.BaseCoste);
    PonTexto(C::TxtFacRect, f.FacRect);
    PonNumero(C::TxtNumf, static_cast<double>(f.NumFac));
    PonTexto(C::TxtPrif, f.PriFac);
    PonTexto(C::TxtUltf, f.UltFac);

    if (empieza(sub, "4751")) {
        ctl(C::LblCabe).texto = "Datos de RETENCIÓN";
        ctl(C::Lblbas).texto = "Base Retención.....";
        ctl(C::Lblporc).texto = "% Retención ............................";
        ctl(C::Lblcuo).texto = "Retención.............";
        PonNumero(C::TxtIva, f.PorRet);
        PonNumero(C::Txtcuota, f.Haber - f.Debe);
        SeleccionaClave(C::CmbCla, f.Cl190, 1);
        if (ctl(C::CmbCla).sel < 0 && !ctl(C::CmbCla).entradas.empty()) Selecciona(C::CmbCla, 0);
        SeleccionaClave(C::CmbCla193, f.Cl193, 1);
        ctl(C::CmbSubCla).entradas = ModComKovUfeRen::Subclaves(clave(C::CmbCla, 1), clave(C::CmbCla193, 1));
        ctl(C::CmbSubCla).sel = -1;
        SeleccionaClave(C::CmbSubCla, f.SubClave, 2);
        if (ctl(C::CmbSubCla).sel < 0 && !ctl(C::CmbSubCla).entradas.empty()) Selecciona(C::CmbSubCla, 0);
        SeleccionaClave(C::CmbTip193, f.Tip193, 1);
        if (ctl(C::CmbTip193).sel < 0) Selecciona(C::CmbTip193, 0);
        PonNumero(C::TxtGas, f.GtoSS);
        ctl(C::Chk347).visible = false;
        Mostrar({C::Lblclave, C::CmbCla}, true);
        Mostrar({C::Lblgas, C::TxtGas}, f.Cl190 == "A" || f.Cl190 == "E");
        ColocaMarcos();
        return;
    }
    const db::Date hoy = ent_->Hoy();
    ctl(C::CmbCla).sel = -1;
    ctl(C::LblCabe).texto = "Datos Del IVA";
    PonNumero(C::TxtIva, f.PorIva);
    Marca(C::Chk347, f.Anadir ? 1 : marca(f.M347));
    Marca(C::ChkRegIva, marca(f.RegulIva));
    PonFecha(C::TfecExpe, vacia(f.FecExpe) ? hoy : f.FecExpe);
    PonFecha(C::TfecOpe, vacia(f.FecOpe) ? hoy : f.FecOpe);
    PonFecha(C::TFecDeducir, vacia(f.FecDeduccion) ? hoy : f.FecDeduccion);
    LlenaCmbIntra(C::CmbIntra, sub);
    auto intra = [&] {
        SeleccionaClave(C::CmbIntra, f.Intra, 1);
        if (ctl(C::CmbIntra).sel < 0 && !ctl(C::CmbIntra).entradas.empty()) Selecciona(C::CmbIntra, 0);
    };
    auto refCat = [&] {
        PonTexto(C::txtRefCat, f.RefCat);
        if (ctl(C::txtRefCat).texto.empty() && f.Anadir) PonTexto(C::txtRefCat, ent_->RefCatCuenta(f.CliProv));
    };
    if (empieza(sub, "472")) {
        Mostrar({C::Lblprec, C::TxtPRec, C::Lblrec, C::Txtrec, C::LblIntra, C::CmbIntra}, true);
        PonNumero(C::Txtcuota, f.Debe - f.Haber - f.CuoRec);
        if (f.Recs_n != "N" && f.CuoRec != 0) {
            PonNumero(C::TxtPRec, f.PorRec);
            PonNumero(C::Txtrec, f.CuoRec);
        }
        Mostrar({C::TxtBaseF, C::TxtcuoF}, true);
        Marca(C::Chkbien, marca(f.BInver));
        Marca(C::ChkProrra, marca(f.Prorra));
        SeleccionaClave(C::CmTiva, f.Tiva, 1);
        if (ctl(C::CmTiva).sel < 0 && !ctl(C::CmTiva).entradas.empty()) Selecciona(C::CmTiva, 0);
        ctl(C::ChkProrra).visible = AplicaProrrata;
        Mostrar({C::Chkbien, C::Lbltiva, C::CmTiva}, true);
        PonFecha(C::TFecRegCont, vacia(f.FecRegCont) ? hoy : f.FecRegCont);
        Mostrar({C::TFecRegCont, C::TFecDeducir}, EmpresaSii);
        Mostrar({C::LblFecRegCont, C::LblFecDeduc}, true);
        intra();
        refCat();
        ColocaMarcos();
    } else {
        Mostrar({C::Lblprec, C::TxtPRec, C::Lblrec, C::Txtrec, C::LblIntra, C::CmbIntra}, true);
        Mostrar({C::TFecRegCont, C::LblFecRegCont, C::TFecDeducir, C::LblFecDeduc}, false);
        intra();
        if (f.Recs_n != "N" && f.CuoRec != 0) PonNumero(C::TxtPRec, f.PorRec);
        if (f.Recs_n == "S" && f.CuoRec == 0) {
            f.CuoRec = ZraRCom::Redondea(f.PorRec / 100.0 * f.BaseIva, 2);
            PonNumero(C::TxtPRec, f.PorRec);
        }
        PonNumero(C::Txtcuota, f.Haber - f.Debe - f.CuoRec);
        PonNumero(C::Txtrec, f.CuoRec);
        refCat();
    }
    if (numero(C::Txtbase) == 0 && numero(C::TxtIva) != 0)
        PonNumero(C::Txtbase, numero(C::Txtcuota) / (numero(C::TxtIva) / 100.0));
    ColocaMarcos();
}

// ===================== lists (key and operation lists) =====================

std::string VatDataForm::textoLista(C c) const
{
    const Control& k = ctl(c);
    if (k.sel < 0 || k.sel >= static_cast<int>(k.entradas.size())) return {};
    return k.entradas[k.sel];
}

std::string VatDataForm::clave(C c, int n) const { return izq(textoLista(c), n); }

void VatDataForm::LlenaCmbIntra(C combo, const std::string& cuenta)
{
    Control& k = ctl(combo);
    k.entradas.clear();
    k.sel = -1;
    Mostrar({C::CmbClRegEspecial, C::LblRegEspecial, C::CmbDesglose, C::LblDesglose}, true);
    k.visible = true;
    const std::string k4 = izq(cuenta, 4);
    const bool ceros = numero(C::TxtIva) == 0 && numero(C::Txtcuota) == 0;
    const std::string cliProv = dia_ ? dia_->CliProv : fij_->CliProv;
    auto inversion = [&](bool mirarCuenta) {
        ctl(C::LblIntra).texto = "Inv. Suj. Pasivo............";
        k.entradas = listaInversion;
        if (mirarCuenta && (empieza(cliProv, "430") || empieza(cliProv, "440"))) k.visible = false;
    };
    auto adquisiciones = [&] {
        k.entradas = listaAdquisiciones;
        ctl(C::LblIntra).texto = "Clave 349 ..................";
    };
    if (k4 == "4770") {
        if (ceros) {
            k.entradas = listaExentas;
            ctl(C::LblIntra).texto = "Tipo de Venta .......";
        } else if (EsTerceroIntracomunitario()) {
            adquisiciones();
            SeleccionaClave(C::CmbClRegEspecial, "09", 2);
            if (ctl(C::CmbClRegEspecial).sel < 0 && !ctl(C::CmbClRegEspecial).entradas.empty())
                Selecciona(C::CmbClRegEspecial, 0);
            Mostrar({C::CmbClRegEspecial, C::LblRegEspecial}, false);
            MuestraDesglose();
        } else {
            inversion(true);
        }
    } else if (k4 == "4720") {
        if (EsTerceroIntracomunitario())
            adquisiciones();
        else
            inversion(false);
    } else if (k4 == "4777") {
        if (ceros) {
            k.entradas = listaTipoCero;
            ctl(C::LblIntra).texto = "Tipo de Venta .......";
        } else {
            inversion(true);
        }
    } else if (k4 == "4727") {
        inversion(false);
    }
    if (ctl(C::CmbDesglose).visible) AsignaDesglose();
}

bool VatDataForm::EsTerceroIntracomunitario()
{
    const std::string pais = ent_->PaisTercero(ctl(C::TxtNif).texto);
    return !pais.empty() && ent_->PaisIntracomunitario(pais);
}

void VatDataForm::MuestraDesglose()
{
    Mostrar({C::CmbDesglose, C::LblDesglose}, true);
    if (numero(C::Txtcuota) > 0 ||
        (numero(C::TxtIva) > 0 && empieza(cuentaLinea_, "477") && EsTerceroIntracomunitario()))
        Mostrar({C::CmbDesglose, C::LblDesglose}, false);
}

void VatDataForm::AsignaDesglose()
{
    ctl(C::CmbDesglose).visible = true;
    Control& k = ctl(C::CmbDesglose);
    if (numero(C::TxtIva) == 0) {
        if (dia_ && !dia_->DesgloseTO.empty()) {
            SeleccionaClave(C::CmbDesglose, dia_->DesgloseTO, 1);
            if (k.sel < 0) Selecciona(C::CmbDesglose, 0);
        }
        const std::string a = clave(C::CmbIntra, 1);
        if (a == "S" || a == "Z") {
            if (k.sel < 0) SeleccionaClave(C::CmbDesglose, "P", 1);
        } else if (k.sel < 0) {
            SeleccionaClave(C::CmbDesglose, "E", 1);
        }
    } else {
        SeleccionaClave(C::CmbDesglose, "E", 1);
    }
    ColocaMarcos();
}

void VatDataForm::MarcaTipoExencion(int tipo)
{
    ctl(C::chkTipo0).valor = ctl(C::chkExenta).valor = ctl(C::chkNoSuj).valor = 0;
    if (tipo == 1)
        ctl(C::chkTipo0).valor = 1;
    else if (tipo == 0 || tipo == 2)
        ctl(C::chkExenta).valor = 1;
    else if (tipo == 3)
        ctl(C::chkNoSuj).valor = 1;
}

void VatDataForm::MuestraTipoExencion()
{
    if (fij_) return;
    const bool z = numero(C::TxtIva) == 0 && numero(C::Txtcuota) == 0 && numero(C::TxtcuoF) == 0;
    Mostrar({C::chkExenta, C::chkNoSuj}, z);
    ctl(C::chkTipo0).visible = z && cuentaLinea_.size() >= 4 && cuentaLinea_[3] == '7';
}

int VatDataForm::DameTipoExencion() const
{
    if (ctl(C::chkTipo0).valor == 1) return 1;
    if (ctl(C::chkExenta).valor == 1) return 2;
    if (ctl(C::chkNoSuj).valor == 1) return 3;
    return 0;
}

// ===================== layout =====================

bool VatDataForm::PideRefCatastral() const
{
    const std::string a = clave(C::CmbClRegEspecial, 2), b = clave(C::CmbClRegEspecial1, 2),
                      c = clave(C::CmbClRegEspecial2, 2);
    auto alguna = [&](std::initializer_list<std::string_view> ks) {
        return esUna(a, ks) || esUna(b, ks) || esUna(c, ks);
    };
    if (empieza(cuentaLinea_, "477")) return alguna({"11", "12", "13"});
    if (empieza(cuentaLinea_, "472")) return alguna({"12"});
    return false;
}

void VatDataForm::ColocaMarcos()
{
    const std::string k = izq(Subcta(), 4);
    const db::Date ref = FechaLinea();
    const std::string tipo = clave(C::CmbTipoFac, 2);
    const bool sinId = esUna(tipo, {"F2", "F4", "R5"});
    if (empieza(k, "472")) {
        if (clave(C::CmbClRegEspecial, 2) == "02" && ctl(C::CmTiva).entradas.size() > 3) Selecciona(C::CmTiva, 3);
        ctl(C::chkArt72_61).visible = !sinId;
    } else {
        ctl(C::chkArt72_61).texto =
            sinId ? "Fact.Sin Id Destinatario. Art. 6.1..." : "Fact.Simplif. Arts. 7.2_7.3..........";
        ctl(C::chkArt72_61).visible = true;
    }
    if (k == "4751") {
        ctl(C::FraRet).visible = true;
        Mostrar({C::FraCoste, C::FraRect, C::FraAgr, C::fraRefCat, C::FraTipoFac, C::FraFec}, false);
        ctl(C::chkArt72_61).visible = false;
        return;
    }
    const bool registro = k == "4720" && ent_->EnPeriodoSii(ref);
    Mostrar({C::TFecRegCont, C::LblFecRegCont}, registro);
    Mostrar({C::TFecDeducir, C::LblFecDeduc}, registro && journal::EdicionConFechaDeduccion());
    ctl(C::FraRet).visible = false;
    ctl(C::FraTipoFac).visible = true;
    ctl(C::FraCoste).visible = clave(C::CmbClRegEspecial, 2) == "06";
    ctl(C::FraRect).visible = empieza(tipo, "R");
    ctl(C::FraAgr).visible = tipo == "F4";
    ctl(C::fraRefCat).visible = PideRefCatastral();
    ColocaTipoVenta();
}

void VatDataForm::ColocaTipoVenta()
{
    const std::string pais = ctl(C::Tpais).texto;
    const std::string tipo = clave(C::CmbTipoFac, 2);
    filaDesglose_ = empieza(cuentaLinea_, "477") &&
                    (pais != "ES" || (empieza(ctl(C::TxtNif).texto, "N") && (pais == "ES" || pais.empty()))) &&
                    tipo != "F2" && tipo != "F4";
    MuestraDesglose();
    ctl(C::LblAdic1).visible = ctl(C::CmbClRegEspecial1).visible;
    ctl(C::LblAdic2).visible = ctl(C::CmbClRegEspecial2).visible;
    ctl(C::LblIntra).visible = ctl(C::CmbIntra).visible;
}

std::vector<C> VatDataForm::MarcosVisibles() const
{
    std::vector<C> r;
    for (C m : {C::FraRet, C::FraTipoFac, C::FraFec, C::FraAgr, C::FraRect, C::fraRefCat, C::FraCoste})
        if (ctl(m).visible) r.push_back(m);
    return r;
}

// ===================== cascade =====================

void VatDataForm::PonTexto(C c, const std::string& texto)
{
    Control& k = ctl(c);
    if (k.tipo == Tipo::Etiqueta || k.tipo == Tipo::Marco || k.tipo == Tipo::Boton) {
        k.texto = texto;
        return;
    }
    if (k.texto == texto) return;
    k.texto = texto;
    AlCambiar(c);
}

void VatDataForm::PonNumero(C c, double valor)
{
    Control& k = ctl(c);
    if (k.numero == valor) return;
    k.numero = valor;
    AlCambiar(c);
}

void VatDataForm::PonFecha(C c, const db::Date& fecha)
{
    Control& k = ctl(c);
    if (k.fecha == fecha) return;
    k.fecha = fecha;
    AlCambiar(c);
}

void VatDataForm::Selecciona(C c, int indice)
{
    Control& k = ctl(c);
    if (indice < -1 || indice >= static_cast<int>(k.entradas.size())) indice = -1;
    if (k.sel == indice) return;
    k.sel = indice;
    if (indice >= 0) AlElegir(c);
}

void VatDataForm::SeleccionaClave(C c, const std::string& clave, int n)
{
    const int i = ComunKovUfe::BuscaClave(ctl(c).entradas, clave, n);
    if (i >= 0) Selecciona(c, i);
}

void VatDataForm::SeleccionaClaveOPrimera(C c, const std::string& clave, int n)
{
    const int i = ComunKovUfe::BuscaClave(ctl(c).entradas, clave, n);
    if (i >= 0)
        Selecciona(c, i);
    else if (!ctl(c).entradas.empty())
        Selecciona(c, 0);
}

void VatDataForm::Marca(C c, int valor)
{
    Control& k = ctl(c);
    if (k.valor == valor) return;
    k.valor = valor;
    AlElegir(c);
}

void VatDataForm::Foco(C c)
{
    foco_ = c;
    if (c == C::TxtNif) ctl(C::Txtnom).editable = false;
}

void VatDataForm::AlCambiar(C c)
{
    switch (c) {
    case C::TxtNif:
        if (ctl(C::TxtNif).visible) PonNumero(C::Txtndir, -1);
        break;
    case C::Txtndir:
        ctl(C::Tpais).editable = numero(C::Txtndir) == -1;
        break;
    case C::Txtcuota:
        ctl(C::ChkRegIva).visible = numero(C::Txtcuota) < 0;
        break;
    default:
        break;
    }
}

void VatDataForm::AlElegir(C c)
{
    switch (c) {
    case C::CmTiva:
        PropuestaClave303();
        break;
    case C::CmbCla:
        ClaveRetencionElegida();
        break;
    case C::CmbCla193:
        RefrescaSubclaves();
        break;
    case C::CmbSubCla: {
        const std::string a = clave(C::CmbCla, 1), s = clave(C::CmbSubCla, 2);
        const bool ed = a == "A" || (a == "E" && (s == "01" || s == "02"));
        ctl(C::TxtGas).editable = ed;
        ctl(C::Lblgas).habilitado = ed;
        break;
    }
    case C::CmbClRegEspecial:
    case C::CmbClRegEspecial1:
    case C::CmbClRegEspecial2:
        ClavesRegimen(c);
        break;
    case C::CmbTipoFac:
        PonTexto(C::TxtPrif, ctl(C::Txtfac).texto);
        ColocaMarcos();
        break;
    case C::CmbIntra:
        AsignaDesglose();
        break;
    case C::chkTipo0:
        if (ctl(c).valor) MarcaTipoExencion(1);
        break;
    case C::chkExenta:
        if (ctl(c).valor) MarcaTipoExencion(2);
        break;
    case C::chkNoSuj:
        if (ctl(c).valor) MarcaTipoExencion(3);
        break;
    default:
        break;
    }
}

void VatDataForm::PropuestaClave303()
{
    if (!empieza(cuentaLinea_, "472")) return;
    const std::string k = clave(C::CmTiva, 1);
    const bool intraVacia = IntraLinea().empty();
    if (empieza(cuentaLinea_, "4720") && EsTerceroIntracomunitario()) {
        struct P {
            const char* k;
            const char* tipo;
            const char* reg;
            const char* intra;
        };
        static const P tabla[] = {{"1", "F1", "09", "I"}, {"2", "F1", "01", "I"}, {"3", "F1", "09", "A"},
                                  {"4", "F1", "01", "I"}, {"5", "F1", "09", "N"}};
        for (const P& p : tabla)
            if (k == p.k) {
                SeleccionaClaveOPrimera(C::CmbTipoFac, p.tipo, 2);
                SeleccionaClaveOPrimera(C::CmbClRegEspecial, p.reg, 2);
                if (intraVacia) SeleccionaClaveOPrimera(C::CmbIntra, p.intra, 1);
            }
        return;
    }
    ctl(C::CmbIntra).visible = false;
    SeleccionaClaveOPrimera(C::CmbIntra, "N", 1);
    struct P {
        const char* k;
        const char* tipo;
        const char* reg;
    };
    static const P tabla[] = {{"1", "F1", "01"}, {"2", "F5", "01"}, {"3", "F1", "01"}, {"4", "F6", "02"},
                              {"5", "F1", "01"}};
    for (const P& p : tabla)
        if (k == p.k) {
            SeleccionaClaveOPrimera(C::CmbTipoFac, p.tipo, 2);
            SeleccionaClaveOPrimera(C::CmbClRegEspecial, p.reg, 2);
        }
    if (k == "1") {
        ctl(C::CmbIntra).visible = true;
        if (intraVacia && !ctl(C::CmbIntra).entradas.empty()) Selecciona(C::CmbIntra, 0);
    }
    ctl(C::LblIntra).visible = ctl(C::CmbIntra).visible;
}

void VatDataForm::RefrescaSubclaves()
{
    ctl(C::CmbSubCla).entradas = ModComKovUfeRen::Subclaves(clave(C::CmbCla, 1), clave(C::CmbCla193, 1));
    ctl(C::CmbSubCla).sel = -1;
}

// The subkey and form-193 rows for the key now chosen; the subkeys are
// rebuilt only when the key differs from the one chosen before.
void VatDataForm::Configura193()
{
    const std::string a = clave(C::CmbCla, 1);
    ctl(C::Lblsubcla).texto = a == "A" ? "Mod 190........." : "Subclave........";
    const bool conSub = ComunKovUfe::ClaveConSubclaves(a);
    const bool esC = a == "C";
    ctl(C::CmbCla193).habilitado = esC;
    ctl(C::CmbSubCla).habilitado = conSub;
    ctl(C::CmbTip193).habilitado = true;
    if (conSub && a != claveRetencionAnterior_) {
        RefrescaSubclaves();
        if (esC && !ctl(C::CmbCla193).entradas.empty()) Selecciona(C::CmbCla193, 0);
    }
    if (!esC) ctl(C::CmbCla193).sel = -1;
    Mostrar({C::Lblcl193, C::CmbCla193}, esC);
    Mostrar({C::Lbltip193, C::CmbTip193}, true);
    Mostrar({C::Lblsubcla, C::CmbSubCla}, conSub);
}

void VatDataForm::ClaveRetencionElegida()
{
    const std::string a = clave(C::CmbCla, 1);
    Mostrar({C::Lblgas, C::TxtGas}, a == "A" || a == "E");
    Configura193();
    ColocaMarcos();
    claveRetencionAnterior_ = a;
    if (a == "G") {
        const double p = numero(C::TxtIva);
        SeleccionaClaveOPrimera(C::CmbSubCla, (p == 15 || p == 7.5) ? "04" : (p == 9 || p == 4.5) ? "03" : "01", 2);
    }
}

void VatDataForm::ClavesRegimen(C origen)
{
    const bool emitidas = empieza(cuentaLinea_, "477");
    auto adicional = [&](C de, C lista, C etiqueta) {
        const auto claves = ComunKovUfe::ClavesRegimenTipo(clave(de, 2), emitidas);
        Control& k = ctl(lista);
        k.sel = -1;
        if (claves) {
            k.entradas = *claves;
            k.visible = true;
        } else {
            k.entradas.clear();
            k.visible = false;
        }
        ctl(etiqueta).visible = k.visible;
    };
    if (origen == C::CmbClRegEspecial) {
        adicional(C::CmbClRegEspecial, C::CmbClRegEspecial1, C::LblAdic1);
        adicional(C::CmbClRegEspecial1, C::CmbClRegEspecial2, C::LblAdic2);
        LlenaCmbIntra(C::CmbIntra, Subcta());
    } else if (origen == C::CmbClRegEspecial1) {
        adicional(C::CmbClRegEspecial1, C::CmbClRegEspecial2, C::LblAdic2);
    }
    ColocaMarcos();
}

// ===================== keys =====================

bool VatDataForm::Visto(C c) const
{
    const Control& k = ctl(c);
    if (!k.visible || !k.habilitado) return false;
    if (!ctl(C::Frame1).habilitado && MarcoDe(c) != C::Ninguno) return false;
    const C m = MarcoDe(c);
    if (m != C::Ninguno && m != C::Frame1 && !ctl(m).visible) return false;
    if (c == C::CmbDesglose || c == C::LblDesglose) return filaDesglose_;
    return true;
}

void VatDataForm::SiguienteEnOrden(C c)
{
    bool pasado = false;
    for (C x : ordenTab) {
        if (pasado && Visto(x)) {
            foco_ = x;
            return;
        }
        if (x == c) pasado = true;
    }
}

void VatDataForm::AnteriorEnOrden(C c)
{
    C previo = C::Ninguno;
    for (C x : ordenTab) {
        if (x == c) break;
        if (Visto(x)) previo = x;
    }
    if (previo != C::Ninguno) foco_ = previo;
}

void VatDataForm::PrimeroVisible(std::initializer_list<C> cs, C siNo)
{
    for (C c : cs)
        if (Visto(c)) {
            foco_ = c;
            return;
        }
    foco_ = siNo;
}

bool VatDataForm::PrimeroVisibleOGuarda(std::initializer_list<C> cs)
{
    for (C c : cs)
        if (Visto(c)) {
            foco_ = c;
            return true;
        }
    Guardar();
    return true;
}

bool VatDataForm::Enter(C c)
{
    const bool diario = dia_ != nullptr;
    auto comprueba = [&](int codigo) { return diario ? ValidaDatosDiario(codigo, false) : ValidaDatosFijo(codigo, false); };
    auto checkOSiguiente = [&](int codigo, bool soloDiario) {
        const bool ok = soloDiario ? ValidaDatosDiario(codigo, false) : comprueba(codigo);
        if (ok) SiguienteEnOrden(c);
        return true;
    };
    switch (c) {
    case C::CmTiva:
        foco_ = C::CmbTipoFac;
        return true;
    case C::CmbTipoFac:
        PrimeroVisible({C::CmbClRegEspecial, C::CmbIntra, C::CmbDesglose}, C::TfecExpe);
        return true;
    case C::CmbClRegEspecial:
        PrimeroVisible({C::CmbClRegEspecial1, C::CmbIntra, C::CmbDesglose}, C::TfecExpe);
        return true;
    case C::CmbClRegEspecial1:
        PrimeroVisible({C::CmbClRegEspecial2, C::CmbIntra, C::CmbDesglose}, C::TfecExpe);
        return true;
    case C::CmbClRegEspecial2:
        PrimeroVisible({C::CmbIntra, C::CmbDesglose}, C::TfecExpe);
        return true;
    case C::CmbIntra:
        PrimeroVisible({C::CmbDesglose}, C::TfecExpe);
        return true;
    case C::CmbDesglose:
        foco_ = C::TfecExpe;
        return true;
    case C::TfecOpe:
        return PrimeroVisibleOGuarda(
            {C::TFecRegCont, C::TFecDeducir, C::TxtNumf, C::TxtFacRect, C::txtRefCat, C::TxtBasCoste});
    case C::TFecRegCont:
        if (diario && !ValidaDatosDiario(13, false)) {
            foco_ = C::TFecRegCont;
            return true;
        }
        return PrimeroVisibleOGuarda({C::TFecDeducir, C::TxtNumf, C::TxtFacRect, C::txtRefCat, C::TxtBasCoste});
    case C::TFecDeducir:
        if (diario && !ValidaDatosDiario(14, false)) {
            foco_ = C::TFecDeducir;
            return true;
        }
        return PrimeroVisibleOGuarda({C::TxtNumf, C::TxtFacRect, C::txtRefCat, C::TxtBasCoste});
    case C::TxtNumf:
        return checkOSiguiente(7, true);
    case C::TxtPrif:
        return checkOSiguiente(8, true);
    case C::TxtUltf:
        for (C x : {C::TxtFacRect, C::txtRefCat, C::TxtBasCoste})
            if (Visto(x)) {
                foco_ = x;
                return true;
            }
        if (ValidaDatosDiario(8, false)) Guardar();
        return true;
    case C::TxtFacRect:
        return checkOSiguiente(10, true);
    case C::CmbTipoRecti:
        foco_ = C::txtBaseRect;
        return true;
    case C::TxtFecRecti:
        return checkOSiguiente(12, true);
    case C::txtRecargoRect:
        return PrimeroVisibleOGuarda({C::txtRefCat, C::TxtBasCoste});
    case C::txtRefCat:
        if (ValidaDatosDiario(40, false)) {
            if (Visto(C::TxtBasCoste))
                foco_ = C::TxtBasCoste;
            else
                Guardar();
        }
        return true;
    case C::TxtBasCoste:
        Guardar();
        return true;
    case C::Txtfac:
        return checkOSiguiente(2, false);
    case C::TxtcuoF:
        MuestraTipoExencion();
        SiguienteEnOrden(c);
        return true;
    case C::CmbCla: {
        const bool ret = empieza(Subcta(), "4751");
        auto hab = [&](C x) { return ctl(x).habilitado && Visto(x); };
        if (ret) {
            if (hab(C::CmbCla193)) foco_ = C::CmbCla193;
            else if (hab(C::CmbSubCla)) foco_ = C::CmbSubCla;
            else if (Visto(C::TxtGas)) foco_ = C::TxtGas;
            else Guardar();
        } else {
            if (Visto(C::TxtGas)) foco_ = C::TxtGas;
            else if (hab(C::CmbCla193)) foco_ = C::CmbCla193;
            else if (hab(C::CmbSubCla)) foco_ = C::CmbSubCla;
            else Guardar();
        }
        return true;
    }
    case C::CmbCla193:
        foco_ = C::CmbTip193;
        return true;
    case C::CmbSubCla:
        foco_ = (Visto(C::TxtGas) && ctl(C::TxtGas).editable) ? C::TxtGas : C::CmbTip193;
        return true;
    case C::TxtGas:
        if (ctl(C::CmbTip193).habilitado) foco_ = C::CmbTip193;
        return true;
    case C::CmbTip193:
        Guardar();
        return true;
    case C::TxtNif:
        EnterNif();
        return true;
    case C::Txtnom:
        if (!comprueba(1)) {
            ctl(C::Txtnom).texto.clear();
            return true;
        }
        ctl(C::Txtnom).editable = false;
        SiguienteEnOrden(c);
        return true;
    case C::Tpais:
        if (!comprueba(10)) return true;
        if (diario && ctl(C::Tpais).texto != dia_->PaisNif) {
            LlenaCmbIntra(C::CmbIntra, dia_->Subcta);
            AsignaDesglose();
        }
        SiguienteEnOrden(c);
        return true;
    case C::TxtIva:
        if (Visto(C::CmbCla)) {
            foco_ = C::CmbCla;
            return true;
        }
        if (!diario) {
            ValidaDatosFijo(4, false);
            SiguienteEnOrden(c);
            return true;
        }
        if (!ValidaDatosDiario(4, false)) return true;
        if (numero(C::TxtIva) != dia_->PorIva) {
            MuestraTipoExencion();
            LlenaCmbIntra(C::CmbIntra, dia_->Subcta);
            AsignaDesglose();
        }
        SiguienteEnOrden(c);
        return true;
    default:
        SiguienteEnOrden(c);
        return true;
    }
}

void VatDataForm::EnterNif()
{
    if (ctl(C::TxtNif).texto.empty()) {
        BuscaTerceroDirectorio();
        return;
    }
    const bool ok = dia_ ? ValidaDatosDiario(0, false) : ValidaDatosFijo(0, false);
    if (!ok) return;
    if (dia_ && ctl(C::TxtNif).texto != dia_->CliNif) {
        LlenaCmbIntra(C::CmbIntra, dia_->Subcta);
        AsignaDesglose();
    }
    SiguienteEnOrden(C::TxtNif);
}

void VatDataForm::BuscaTerceroDirectorio()
{
    const auto elegido = ent_->BuscaTercero();
    if (!elegido || elegido->first.empty()) return;
    PonTexto(C::TxtNif, elegido->first);
    PonNumero(C::Txtndir, elegido->second);
    EnterNif();
}

bool VatDataForm::Arriba(C c)
{
    switch (c) {
    case C::CmTiva:
    case C::CmbCla:
        foco_ = C::TxtIva;
        return true;
    case C::CmbTipoFac:
        foco_ = C::CmTiva;
        return true;
    case C::CmbClRegEspecial:
        foco_ = C::CmbTipoFac;
        return true;
    case C::CmbClRegEspecial1:
        if (Visto(C::CmbClRegEspecial)) foco_ = C::CmbClRegEspecial;
        return true;
    case C::CmbClRegEspecial2:
        if (Visto(C::CmbClRegEspecial1)) foco_ = C::CmbClRegEspecial1;
        return true;
    case C::CmbIntra:
        PrimeroVisible({C::CmbClRegEspecial2, C::CmbClRegEspecial1, C::CmbClRegEspecial}, C::CmbTipoFac);
        return true;
    case C::CmbDesglose:
        PrimeroVisible({C::CmbIntra, C::CmbClRegEspecial2, C::CmbClRegEspecial1, C::CmbClRegEspecial},
                       C::CmbTipoFac);
        return true;
    case C::CmbTipoRecti:
        foco_ = C::TxtFacRect;
        return true;
    case C::CmbCla193:
        foco_ = C::CmbCla;
        return true;
    case C::CmbSubCla:
        foco_ = ctl(C::CmbCla193).habilitado && Visto(C::CmbCla193) ? C::CmbCla193 : C::CmbCla;
        return true;
    case C::CmbTip193:
        foco_ = (Visto(C::TxtGas) && ctl(C::TxtGas).editable) ? C::TxtGas : C::CmbSubCla;
        return true;
    case C::TxtGas:
        foco_ = Visto(C::CmbSubCla) ? C::CmbSubCla : C::CmbCla;
        return true;
    case C::TxtNif:
        if (ctl(C::Tpais).editable) foco_ = C::Tpais;
        return true;
    default:
        AnteriorEnOrden(c);
        return true;
    }
}

C VatDataForm::F4(C c)
{
    switch (c) {
    case C::CmTiva:
    case C::CmbCla193:
    case C::CmbSubCla:
    case C::CmbTip193:
    case C::CmbIntra:
    case C::CmbDesglose:
        foco_ = c;
        return c;
    default:
        return C::Ninguno;
    }
}

bool VatDataForm::TeclaNavegacion(C c) const { return ctl(c).tipo == Tipo::Lista || c == C::TxtGas; }

void VatDataForm::Pulsa(C c)
{
    if (c != C::CmdDescSII && c != C::CmdRefExterna) return;
    const C campo = c == C::CmdDescSII ? C::txtDescSII : C::txtRefExterna;
    const auto t = ent_->EditaTextoSii(c == C::CmdDescSII ? "DESCSII" : "REFEXTERNA", texto(campo));
    if (t) PonTexto(campo, *t);
}

void VatDataForm::Busca(C c)
{
    if (c == C::txtRefCat) {
        PonTexto(C::txtRefCat,
                 ent_->EligeRefCatastral(texto(C::txtRefCat), Subcta(), texto(C::Txtnom), texto(C::TxtNif)));
        foco_ = C::txtRefCat;
        return;
    }
    if (c == C::Tpais) {
        const std::string p = ent_->ElegirPais();
        if (!p.empty()) PonTexto(C::Tpais, p);
    }
}

// ===================== closing =====================

void VatDataForm::Guardar()
{
    if (cerrado_) return;
    if (soloConsulta_) {
        salirSinPreguntar_ = true;
        cerrado_ = true;
        return;
    }
    if (!grabarActivo_) return;
    if (dia_)
        GrabaDatosDiario();
    else
        GrabaDatosFijo();
}

bool VatDataForm::Cerrar()
{
    if (cerrado_) return true;
    if (salirSinPreguntar_ || !grabarActivo_) {
        cerrado_ = true;
        return true;
    }
    if (Mensaje("¿ Desea Salir sin Modificar los datos ?", 36) == 7) return false;
    if (dia_ && dia_->Anadir) {
        escribe_();
        escrita_ = true;
    }
    cerrado_ = true;
    return true;
}

} // namespace kovra::vatline
