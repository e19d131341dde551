// The checks of the VAT data dialog, its date rules and its write-back.
#include "journal/vatline/VatDataForm.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <cmath>
#include <string_view>

namespace kovra::vatline {
namespace {

bool empieza(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }
bool esUna(const std::string& s, std::initializer_list<std::string_view> l)
{
    for (auto x : l)
        if (s == x) return true;
    return false;
}
std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
double aCentimoPar(double v) { return std::nearbyint(v * 100.0) / 100.0; }
bool esNumero(const std::string& s)
{
    const std::string t = recorta(s);
    // Up to 18 digits: the last number of a range must stay a number.
    if (t.empty() || t.size() > 18) return false;
    for (char ch : t)
        if (ch < '0' || ch > '9') return false;
    return true;
}
bool vacia(const db::Date& f) { return ZraRCom::EsFechaVacia(f); }
std::string sn(int v) { return v == 1 ? "S" : "N"; }

} // namespace

// ===================== validation =====================

bool VatDataForm::ValidaDatosDiario(int codigo, bool todos)
{
    auto toca = [&](int c) { return todos || codigo == c; };
    bool resultado = true;
    const std::string& cuenta = cuentaLinea_;

    // 1. Country.
    if (toca(10)) {
        if (ctl(C::Tpais).texto.empty()) PonTexto(C::Tpais, ent_->ElegirPais());
        if (ctl(C::Tpais).texto.empty()) {
            foco_ = C::Tpais;
            return false;
        }
        if (!ent_->ExistePais(ctl(C::Tpais).texto)) {
            PonTexto(C::Tpais, "");
            foco_ = C::Tpais;
            return false;
        }
    }
    // 2. NIF.
    if (toca(0)) {
        if (ctl(C::TxtNif).texto.empty()) {
            Mensaje("Debe cubrir los datos del N.I.F.", 0);
            foco_ = C::TxtNif;
            return false;
        }
        int ndir = static_cast<int>(numero(C::Txtndir));
        std::string nombre;
        std::string nif = ctl(C::TxtNif).texto;
        if (!ent_->CompruebaNif(nif, ctl(C::Tpais).texto, ndir, nombre)) {
            foco_ = C::TxtNif;
            return false;
        }
        PonTexto(C::TxtNif, nif);
        ctl(C::Txtnom).texto = nombre;
        PonNumero(C::Txtndir, ndir);
        if (!todos) foco_ = C::TxtNif;
        resultado = true;
    }
    // 3. Invoice number.
    if (toca(2) && recorta(ctl(C::Txtfac).texto).empty()) {
        Mensaje("Debe especificar el Nº de factura", 0);
        if (todos) foco_ = C::Txtfac;
        return false;
    }
    // 4. Rate corrections.
    if (toca(4)) {
        if (empieza(cuenta, "4751") && ctl(C::CmbCla).sel < 0) {
            const double entero = std::trunc(numero(C::TxtIva));
            SeleccionaClave(C::CmbCla, entero == 20 ? "G" : "H", 1);
        }
        if (empieza(cuenta, "472") && (numero(C::TxtIva) == 7.5 || numero(C::TxtIva) == 9) &&
            ctl(C::CmTiva).entradas.size() > 3)
            Selecciona(C::CmTiva, 3);
    }
    // 5. 303 key.
    if (toca(6) && ctl(C::CmTiva).visible) {
        if (ctl(C::CmTiva).sel < 0 && !ctl(C::CmTiva).entradas.empty()) Selecciona(C::CmTiva, 0);
        const std::string k = clave(C::CmTiva, 1);
        if (k == "4") {
            SeleccionaClaveOPrimera(C::CmbTipoFac, "F6", 2);
            SeleccionaClaveOPrimera(C::CmbClRegEspecial, "02", 2);
        } else if (k == "5" && numero(C::Txtcuota) != 0) {
            Mensaje("Para bases exentas de I.V.A la cuota debe ser 0", 0);
            Selecciona(C::CmTiva, 0);
            foco_ = C::CmTiva;
            return false;
        }
    }
    const bool agrupada = ctl(C::TxtNumf).visible && ctl(C::FraAgr).visible;
    // 6-8. Grouped tickets.
    if (toca(7) && agrupada) {
        if (numero(C::TxtNumf) == 0) {
            Mensaje("Debe especificar el nº de la facturas/tiques acumulados", 0);
            foco_ = C::TxtNumf;
            return false;
        }
        if (esNumero(ctl(C::TxtPrif).texto) && ctl(C::TxtUltf).texto.empty())
            PonTexto(C::TxtUltf, std::to_string(std::stoll(recorta(ctl(C::TxtPrif).texto)) +
                                                static_cast<long long>(numero(C::TxtNumf)) - 1));
    }
    if (toca(8) && agrupada) {
        if (recorta(ctl(C::TxtPrif).texto).empty()) {
            Mensaje("Debe especificar el primer nº de la correlación del día", 0);
            foco_ = C::TxtPrif;
            return false;
        }
        if (esNumero(ctl(C::TxtPrif).texto) && ctl(C::TxtUltf).texto.empty())
            PonTexto(C::TxtUltf, std::to_string(std::stoll(recorta(ctl(C::TxtPrif).texto)) +
                                                static_cast<long long>(numero(C::TxtNumf)) - 1));
    }
    if (todos && agrupada && recorta(ctl(C::TxtUltf).texto).empty()) {
        Mensaje("Debe especificar el último nº de la correlación del día", 0);
        foco_ = C::TxtUltf;
        return false;
    }
    // 9-10. Dates.
    if (toca(13) && empieza(cuenta, "472") && dia_ && !CompruebaFechaRegistro()) {
        foco_ = C::TFecRegCont;
        return false;
    }
    if (toca(14) && empieza(cuenta, "472") && dia_ && journal::EdicionConFechaDeduccion() &&
        !CompruebaFechaDeduccion()) {
        foco_ = C::TFecDeducir;
        return false;
    }
    // 11. Cadastral reference.
    if (toca(40) && ctl(C::fraRefCat).visible) {
        const std::string sub = Subcta();
        PonTexto(C::txtRefCat, ent_->EligeRefCatastral(texto(C::txtRefCat), sub, texto(C::Txtnom), texto(C::TxtNif)));
        const std::string titular = empieza(sub, "477") ? NifEmpresa : texto(C::TxtNif);
        const std::string ref = texto(C::txtRefCat);
        if (ref.empty()) {
            foco_ = C::txtRefCat;
            return false;
        }
        if (ref.rfind("SINRC", 0) == 0) {
            const std::string otro = ent_->OtroTitular(ref, titular, ctl(C::TfecExpe).fecha);
            if (!otro.empty()) {
                Mensaje("La Referencia catastral pertenece al Nif: " + otro + "\nDebe asignar otra referencia.", 64);
                PonTexto(C::txtRefCat, ent_->SiguienteRefSinCatastro());
                foco_ = C::txtRefCat;
                return false;
            }
        }
        ent_->AbreDatosRefCatastral(ref, titular, ctl(C::TfecExpe).fecha, sub, texto(C::Txtnom));
    }
    // 12.
    if (!todos) return resultado;

    const bool terceroUE = EsTerceroIntracomunitario();
    const std::string pais = ctl(C::Tpais).texto;
    const std::string k303 = clave(C::CmTiva, 1);
    const std::string tipoFac = clave(C::CmbTipoFac, 2);
    const std::string k349 = clave(C::CmbIntra, 1);
    const bool edicion21 = journal::EjercicioEdicion() >= 2021;
    const bool brexit = FechaLinea() >= db::Date::ymd(2021, 2, 1);
    const std::string irlanda =
        "No se pueden anotar operaciones intracomunitarias de servicios con Irlanda del Norte, únicamente "
        "adquisiciones o entregas de mercancías. Revise la clave de residencia del operador británico o bien la "
        "clave de operación intracomunitaria";
    const std::string britanica =
        "Recuerde que desde febrero del 2021 no se deben anotar operaciones intracomunitarias con Gran Bretaña "
        "salvo en el caso de que se trate de facturas rectificativas. Revise la clave de residencia del operador "
        "británico. ¿Está seguro/a de continuar?";
    // 13. Input VAT.
    if (empieza(cuenta, "472")) {
        if ((k303 == "3" && pais == "ES" && !terceroUE) ||
            ((k303 == "2" || k303 == "4") && (terceroUE || pais != "ES"))) {
            Mensaje("Clave modelo 303 incompatible con el NIF declarado", 0);
            foco_ = C::CmTiva;
            return false;
        }
        if ((k303 == "4" && esUna(tipoFac, {"F1", "F2", "F3", "F4", "F5"})) ||
            (k303 == "3" && esUna(tipoFac, {"F2", "F3", "F4", "F5"})) || (k303 == "1" && tipoFac == "F5")) {
            if (Mensaje("Tipo de factura incompatible con la clave del módelo 303 ¿ Desea Continuar ?", 292) != 6) {
                foco_ = C::CmbTipoFac;
                return false;
            }
        }
        if (((k349 == "J" || k349 == "I") && k303 == "3") || ((k349 == "N" || k349 == "A") && k303 == "1")) {
            if (Mensaje("Existe discrepancia entre la clave del modelo 303 y la clave del 349. ¿ Desea Continuar ?",
                        292) != 6) {
                foco_ = C::CmTiva;
                return false;
            }
        }
        if (edicion21 && terceroUE && pais == "XI" && (k349 == "J" || k349 == "I")) {
            Mensaje(irlanda, 0);
            foco_ = C::CmbIntra;
            return false;
        }
        if (edicion21 && terceroUE && pais == "GB" && brexit && !empieza(tipoFac, "R"))
            if (Mensaje(britanica, 260) != 6) return false;
    }
    // 14. Output VAT.
    if (empieza(cuenta, "477")) {
        if (numero(C::TxtIva) > 0 && numero(C::Txtcuota) == 0) {
            if (terceroUE) {
                Mensaje("No se permite la grabación de adquisiciones intracomunitarias con cuota devengada a cero", 0);
                foco_ = C::TxtIva;
                return false;
            }
            if (Mensaje("Discrepancia entre tipo de gravamen y cuota, si cuota de factura = 0 el % de iva deberia "
                        "de ser 0. ¿ Desea Cambiarlo ?",
                        36) == 6) {
                PonNumero(C::TxtIva, 0);
                foco_ = C::TxtIva;
                return false;
            }
        }
        if (edicion21 && terceroUE && pais == "XI" && k349 == "S") {
            Mensaje(irlanda, 0);
            return false;
        }
        if (edicion21 && terceroUE && pais == "GB" && brexit && !empieza(tipoFac, "R"))
            if (Mensaje(britanica, 260) != 6) return false;
    }
    // 15. Base against quota.
    if (empieza(cuenta, "472") || empieza(cuenta, "477")) {
        const double esperada = aCentimoPar(numero(C::Txtbase) * numero(C::TxtIva) / 100.0);
        const double mostrada = aCentimoPar(numero(C::Txtcuota));
        const bool prorrata = empieza(cuenta, "472") && ctl(C::ChkProrra).valor == 1 && AplicaProrrata;
        if (std::fabs(esperada - mostrada) >= 0.02 && !prorrata) {
            if (RecargoEquivalencia) {
                Mensaje("Empresa en Recargo de Equivalencia/Exenta de IVA\nCuota Deducible = 0", 64, "Datos IVA");
            } else if (Mensaje("Existe discrepancia entre la base y la cuota del iva, ¿Desea continuar?", 68) != 6) {
                foco_ = C::Txtbase;
                return false;
            }
        }
    }
    // 16.
    if (!ctl(C::ChkProrra).visible) ctl(C::ChkProrra).valor = 0;
    const double tasa = std::fabs(numero(C::TxtIva));
    if (empieza(Subcta(), "4751")) {
        // 17. Withholding keys.
        if (ctl(C::CmbCla).sel < 0) {
            Mensaje("Debe especificar la clave de retención", 0);
            foco_ = C::CmbCla;
            return false;
        }
        if (ctl(C::CmbCla193).habilitado && ctl(C::CmbCla193).sel < 0) {
            Mensaje("Debe especificar la clave de retención para el 193", 0);
            foco_ = C::CmbCla193;
            return false;
        }
        if (ctl(C::CmbSubCla).habilitado && ctl(C::CmbSubCla).sel < 0) {
            Mensaje("Debe especificar la subclave de retención", 0);
            foco_ = C::CmbSubCla;
            return false;
        }
    } else if (empieza(cuenta, "472")) {
        // 18. Agriculture rates.
        if (k303 == "1" && (tasa == 7.5 || tasa == 9 || tasa == 8.5 || tasa == 10.5 || tasa == 12)) {
            if (Mensaje("Existe discrepancia entre la clave 303 y el % de IVA imputado.\nPara los tipos de IVA: 7.5, "
                        "8.5, 9, 10.5 ó 12 la clave del 303 debe ser 4.\n¿Desea continuar de todas formas?",
                        292, "Validación de IVA") != 6) {
                foco_ = C::TxtIva;
                return false;
            }
        }
        if (k303 == "4" && !(tasa == 7.5 || tasa == 9 || tasa == 8.5 || tasa == 10 || tasa == 10.5 || tasa == 12)) {
            Mensaje("El % de Iva en agricultura es el 7.5, 8.5, 9, 10, 10.5 ó 12", 0);
            foco_ = C::TxtIva;
            return false;
        }
    } else if (ctl(C::CmbIntra).sel > 3 && numero(C::Txtcuota) != 0) {
        // 19. A sale of a zero-rated kind with a quota.
        Mensaje("En " + textoLista(C::CmbIntra).substr(std::min<std::size_t>(4, textoLista(C::CmbIntra).size())) +
                    ", la cuota de iva tiene que ser 0",
                0);
        foco_ = C::CmbIntra;
        resultado = false;
    }
    // 20.
    if (!ctl(C::ChkRegIva).visible) ctl(C::ChkRegIva).valor = 0;
    // 21-24. Withholding key rules.
    const std::string a = clave(C::CmbCla, 1), s = clave(C::CmbSubCla, 2), t = clave(C::CmbTip193, 1);
    if (a != "A" && a != "M" && a != "E") PonNumero(C::TxtGas, 0);
    if (a == "A" && s == "02" && t == "2") {
        if (Mensaje("Está introduciendo una retribución en especie de incapacidad temporal. ¿Desea continuar?", 292) !=
            6)
            return false;
    } else if (a == "L" && s == "24" && t == "1") {
        Mensaje("La clave L, subclave 24 no puede tener rendimientos dinerarios", 0);
        Selecciona(C::CmbTip193, 1);
        return false;
    } else if (a == "E" && (s == "03" || s == "04") && numero(C::TxtGas) > 0) {
        Mensaje("La subclave " + s + " de la clave E no puede tener gastos de seguridad social", 0);
        foco_ = C::CmbSubCla;
        return false;
    } else if (empieza(tipoFac, "R")) {
        // 25. Rectification pair.
        const bool hayFactura = !ctl(C::TxtFacRect).texto.empty();
        const bool hayFecha = !vacia(ctl(C::TxtFecRecti).fecha);
        if (hayFactura != hayFecha) {
            Mensaje("Debe especificar el Id. Factura Rectificada y la Fecha de la Factura Rectificada", 0);
            foco_ = hayFactura ? C::TxtFecRecti : C::TxtFacRect;
            return false;
        }
    }
    return resultado;
}

bool VatDataForm::ValidaDatosFijo(int codigo, bool todos)
{
    auto toca = [&](int c) { return todos || codigo == c; };
    bool resultado = true;
    if (toca(10) || toca(0)) {
        // Country and NIF as for a journal line.
        if (toca(10) && !ValidaDatosDiario(10, false)) return false;
        if (toca(0) && !ValidaDatosDiario(0, false)) return false;
    }
    if (toca(1) && ctl(C::Txtnom).habilitado) {
        const auto elegido = ent_->EligeNifDireccion(texto(C::TxtNif));
        if (elegido && !elegido->nif.empty()) {
            PonTexto(C::TxtNif, elegido->nif);
            ctl(C::Txtnom).texto = elegido->nombre;
            PonNumero(C::Txtndir, elegido->ndir);
            PonTexto(C::Tpais, elegido->pais);
            int ndir = elegido->ndir;
            std::string nombre, nif = elegido->nif;
            resultado = ent_->CompruebaNif(nif, texto(C::Tpais), ndir, nombre);
        } else {
            PonTexto(C::Tpais, "ES");
            PonNumero(C::Txtndir, 0);
        }
    }
    if (toca(2) && recorta(ctl(C::Txtfac).texto).empty()) {
        Mensaje("Debe especificar el Nº de factura", 0);
        if (todos) foco_ = C::Txtfac;
        return false;
    }
    if (toca(4)) {
        if (empieza(cuentaLinea_, "4751") && ctl(C::CmbCla).sel < 0)
            SeleccionaClave(C::CmbCla, std::trunc(numero(C::TxtIva)) == 20 ? "G" : "H", 1);
        if (empieza(cuentaLinea_, "472") && numero(C::TxtIva) == 4.5 && ctl(C::CmTiva).entradas.size() > 3)
            Selecciona(C::CmTiva, 3);
    }
    if (!todos) return resultado;
    if (empieza(cuentaLinea_, "477") && numero(C::TxtIva) > 0 && !ctl(C::CmbIntra).entradas.empty())
        Selecciona(C::CmbIntra, 0);
    if (empieza(cuentaLinea_, "472") || empieza(cuentaLinea_, "477")) {
        const double esperada = aCentimoPar(numero(C::Txtbase) * numero(C::TxtIva) / 100.0);
        if (std::fabs(esperada - aCentimoPar(numero(C::Txtcuota))) >= 0.02 &&
            Mensaje("Existe discrepancia entre la base y la cuota del iva, ¿Desea continuar?", 68) != 6) {
            foco_ = C::Txtbase;
            resultado = false;
        }
    }
    if (empieza(cuentaLinea_, "4751") && ctl(C::CmbCla).sel < 0) {
        Mensaje("Debe especificar la clave de retención", 0);
        foco_ = C::CmbCla;
        resultado = false;
    }
    return resultado;
}

bool VatDataForm::CompruebaFacturaRepetida(const std::string& factura, const std::string& nif,
                                           const std::string& subcta, std::int64_t asiento)
{
    const bool compras = empieza(subcta, "472");
    if (!compras && !empieza(subcta, "477")) return false;
    // The whole invoice number is compared: two invoices that share their
    // first characters are different invoices.
    const auto otro = ent_->FacturaRepetida(factura, compras ? nif : std::string(), compras ? "472" : "477", asiento);
    if (!otro) return false;
    const std::string texto = compras ? "La Factura: " + factura + " del proveedor: " + nif +
                                            " está contabilizada en el apunte: " + std::to_string(*otro) +
                                            ". ¿Desea continuar?"
                                      : "La Factura: " + factura + " está contabilizada en el apunte: " +
                                            std::to_string(*otro) + ". ¿Desea continuar?";
    return Mensaje(texto, 324) == 7;
}

// ===================== date rules =====================

bool VatDataForm::CompruebaFechaRegistro()
{
    const db::Date fecha = dia_->Fecha;
    if (!ent_->EnPeriodoSii(fecha)) return true;
    const db::Date reg = ctl(C::TFecRegCont).fecha;
    if (reg < fecha &&
        Mensaje("La fecha de registro contable no debería ser anterior a la fecha de apunte. ¿Desea continuar?",
                260) != 6)
        return false;
    const db::Date limite =
        fecha.month == 12 ? db::Date::ymd(fecha.year + 1, 1, 15) : db::Date::ymd(fecha.year, fecha.month + 1, 15);
    if (reg > limite) {
        Mensaje("La fecha de registro contable no puede ser posterior al día 15 del mes siguiente a la fecha de apunte",
                0);
        return false;
    }
    return true;
}

bool VatDataForm::CompruebaFechaDeduccion()
{
    const db::Date fecha = dia_->Fecha;
    if (!ent_->EnPeriodoSii(fecha)) return true;
    const db::Date ded = ctl(C::TFecDeducir).fecha;
    bool r = true;
    if (ded < fecha) {
        Mensaje("La fecha de deducción debe ser posterior a la fecha de apunte", 0);
        r = false;
    }
    // Same day and month four years on (29 February lands on a leap year).
    const db::Date limite = db::Date::ymd(fecha.year + 4, fecha.month, fecha.day);
    if (ded > limite) {
        Mensaje("La fecha de deducción debe estar en los 4 años siguientes a la fecha de apunte", 0);
        r = false;
    }
    return r;
}

void VatDataForm::ProponeFechaRegistro()
{
    const ClsDiario& d = *dia_;
    const bool sii = ent_->EnPeriodoSii(d.Fecha);
    db::Date f = d.Fecha;
    if (sii && !vacia(d.FecRegCont)) {
        if (journal::EdicionConFechaDeduccion())
            f = d.Fecha != d.FecAnt ? d.Fecha : d.FecRegCont;
        else
            f = d.FecRegCont;
    } else if (sii && d.EmpFecRegCont) {
        const db::Date hoy = ent_->Hoy();
        f = d.Fecha <= hoy ? hoy : d.Fecha;
    }
    PonFecha(C::TFecRegCont, f);
}

// ===================== write-back =====================

void VatDataForm::GrabaDatosDiario()
{
    if (!ValidaDatosDiario(1, true)) return;
    ClsDiario& d = *dia_;
    const ClsDiario antes = d;
    const std::string sub = d.Subcta;
    const bool ret = empieza(sub, "4751"), compras = empieza(sub, "472"), ventas = empieza(sub, "477");
    const bool deduccion = journal::EdicionConFechaDeduccion();
    auto fecha = [&](C c) { return ctl(c).fecha; };

    d.PaisNif = texto(C::Tpais);
    d.CliNif = texto(C::TxtNif);
    {
        const double n = numero(C::Txtndir);
        d.Ndir = n < 0 ? 0 : static_cast<int>(n) & 0xFF;
    }
    d.Factura = texto(C::Txtfac);
    d.BaseIva = numero(C::Txtbase);
    d.PorIva = numero(C::TxtIva);
    d.PorRec = numero(C::TxtPRec);
    d.CuoRec = numero(C::Txtrec);
    d.BInver = sn(ctl(C::Chkbien).valor);
    d.Intra = recorta(clave(C::CmbIntra, 1));
    d.M347 = sn(ctl(C::Chk347).valor);
    d.DescripSII = texto(C::txtDescSII);
    d.RefExterna = texto(C::txtRefExterna);
    const bool fechasModificadas = fecha(C::TfecExpe) != d.FecExpe || fecha(C::TfecOpe) != d.FecOpe ||
                                   fecha(C::TFecRegCont) != d.FecRegCont ||
                                   (deduccion && fecha(C::TFecDeducir) != d.FecDeduccion);
    if (ret) {
        d.Cl190 = clave(C::CmbCla, 1);
        d.Cl193 = clave(C::CmbCla193, 1);
        d.SubClave = clave(C::CmbSubCla, 2);
        d.Tip193 = clave(C::CmbTip193, 1);
        d.FecExpe = d.FecOpe = ZraRCom::FechaVacia();
    } else {
        d.FecExpe = fecha(C::TfecExpe);
        d.FecOpe = fecha(C::TfecOpe);
        if (deduccion) d.FecDeduccion = fecha(C::TFecDeducir);
        d.Tipofact = clave(C::CmbTipoFac, 2);
        d.ClRegEspecial = clave(C::CmbClRegEspecial, 2);
        d.ClRegEspecial1 = clave(C::CmbClRegEspecial1, 2);
        d.ClRegEspecial2 = clave(C::CmbClRegEspecial2, 2);
        d.Tipo0 = numero(C::TxtIva) == 0 ? DameTipoExencion() : 0;
        d.Art72_61 = sn(ctl(C::chkArt72_61).valor);
        if (ventas) {
            d.Basesi = numero(C::Txtbase);
            d.PorcenSI = numero(C::TxtIva);
            d.CuotaSi = numero(C::Txtcuota);
            d.CuoRecSI = numero(C::Txtrec);
            d.EmitTerc = sn(ctl(C::ChkEmitTerc).valor);
        } else {
            d.FecRegCont = fecha(C::TFecRegCont);
        }
    }
    d.GtoSS = numero(C::TxtGas);
    d.CriCP = clave(C::CmbClRegEspecial, 2) == "07" ? "Z" : "";
    d.PasoCriCP = false;
    d.Tiva = clave(C::CmTiva, 1);
    d.BaseFac = numero(C::TxtBaseF);
    d.CuoFac = numero(C::TxtcuoF);
    d.BaseCoste = numero(C::TxtBasCoste);
    d.FacRect = texto(C::TxtFacRect);
    d.FechaRecti = vacia(fecha(C::TxtFecRecti)) ? std::string() : fecha(C::TxtFecRecti).dmy();
    d.Tiporecti = clave(C::CmbTipoRecti, 1);
    d.BaseRect = numero(C::txtBaseRect);
    d.CuotaRect = numero(C::txtCuotaRect);
    d.RecargoRect = numero(C::txtRecargoRect);
    d.ConcAcre = esUna(clave(C::CmbTipoFac, 2), {"R2", "R3"}) ? "S" : "N";
    d.NumFac = static_cast<std::int64_t>(numero(C::TxtNumf));
    d.PriFac = texto(C::TxtPrif);
    d.UltFac = texto(C::TxtUltf);
    d.Prorra = sn(ctl(C::ChkProrra).valor);
    d.RegulIva = sn(ctl(C::ChkRegIva).valor);
    if ((compras || ventas) && PideRefCatastral())
        d.RefCat = texto(C::txtRefCat);
    else if (ret)
        d.RefCat = d.RefCat == "0" ? std::string() : d.RefCat;
    else
        d.RefCat.clear();
    d.DesgloseTO = clave(C::CmbDesglose, 1);

    if (CompruebaFacturaRepetida(texto(C::Txtfac), texto(C::TxtNif), d.Subcta, d.Asto)) return;

    const bool importesCambiados = numero(C::Txtbase) != baseInicial_ || numero(C::Txtcuota) != cuotaInicial_ ||
                                   numero(C::TxtBaseF) != baseFacInicial_ || numero(C::TxtcuoF) != cuotaFacInicial_;
    // The line, its entry's dates and key and the note of a declared period
    // go together or not at all; the form stays open on a failure.
    try {
        db::TransactionScope tx;
        escribe_();
        if (compras || ventas) {
            if (fechasModificadas)
                ent_->ActualizaFechasAsiento(d.Asto, fecha(C::TfecExpe), fecha(C::TfecOpe), d.FecRegCont,
                                             d.FecDeduccion);
            if (d.ClaOpe != claveOpeInicial_) d.ActualizaClaveOperacion(d.ClaOpe, sub.substr(0, 3));
        }
        if (importesCambiados)
            ent_->AnotaCambioPeriodo303(d.Anadir, d.CierreI, d.Fecha, d.Anadir ? "INS" : "MOD",
                                        std::to_string(d.Asto));
        tx.commit();
    } catch (const db::DbError&) {
        // The data layer has shown it.
        d = antes;
        return;
    } catch (const std::exception& e) {
        d = antes;
        Mensaje(e.what(), 16);
        return;
    }
    escrita_ = true;
    salirSinPreguntar_ = true;
    if (d.ClaOpe == "C")
        d.BaseIva = 0;
    else
        d.BaseFac = 0;
    cerrado_ = true;
}

void VatDataForm::GrabaDatosFijo()
{
    if (!ValidaDatosFijo(1, true)) return;
    LineaFija& f = *fij_;
    const LineaFija antes = f;
    const bool ret = empieza(f.Subcta, "4751");
    f.PaisNif = texto(C::Tpais);
    f.CliNif = texto(C::TxtNif);
    f.Ndir = static_cast<int>(numero(C::Txtndir)) & 0xFF;
    f.Factura = texto(C::Txtfac);
    f.BaseIva = numero(C::Txtbase);
    f.PorIva = numero(C::TxtIva);
    f.PorRec = numero(C::TxtPRec);
    f.CuoRec = numero(C::Txtrec);
    f.BInver = sn(ctl(C::Chkbien).valor);
    f.Intra = recorta(clave(C::CmbIntra, 1));
    f.M347 = sn(ctl(C::Chk347).valor);
    if (ret) {
        f.Cl190 = clave(C::CmbCla, 1);
        f.Cl193 = clave(C::CmbCla193, 1);
        f.SubClave = clave(C::CmbSubCla, 2);
        f.Tip193 = clave(C::CmbTip193, 1);
        f.FecExpe = f.FecOpe = ZraRCom::FechaVacia();
    } else {
        f.FecExpe = ctl(C::TfecExpe).fecha;
        f.FecOpe = ctl(C::TfecOpe).fecha;
        f.FecDeduccion = ctl(C::TFecDeducir).fecha;
        f.FecRegCont = ctl(C::TFecRegCont).fecha;
    }
    f.GtoSS = numero(C::TxtGas);
    f.Tiva = clave(C::CmTiva, 1);
    f.BaseCoste = numero(C::TxtBasCoste);
    f.FacRect = texto(C::TxtFacRect);
    f.NumFac = static_cast<std::int64_t>(numero(C::TxtNumf));
    f.PriFac = texto(C::TxtPrif);
    f.UltFac = texto(C::TxtUltf);
    f.Prorra = sn(ctl(C::ChkProrra).valor);
    f.RefCat = f.ClaOpe == "R" ? texto(C::txtRefCat) : std::string();
    f.RegulIva = sn(ctl(C::ChkRegIva).valor);
    f.NomConex = CadenaConexionEmpresa;
    try {
        db::TransactionScope tx;
        puertoFijos_->GraApteIva(f);
        if (recorta(f.ClaOpe) != recorta(claveOpeInicial_)) puertoFijos_->ActualizaClaveOperacion(f, f.ClaOpe);
        tx.commit();
    } catch (const db::DbError&) {
        f = antes;
        return;
    } catch (const std::exception& e) {
        f = antes;
        Mensaje(e.what(), 16);
        return;
    }
    escrita_ = true;
    salirSinPreguntar_ = true;
    f.BaseIva = 0;
    cerrado_ = true;
}

} // namespace kovra::vatline
