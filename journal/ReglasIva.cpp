// The rules of one journal line that need no database: VAT defaults, the
// VAT-book operation key, the VAT-return box, the entry type, the side and
// the move of a date into the fiscal year.
#include "journal/ClsDiario.h"

#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"

#include <cctype>
#include <string_view>

namespace kovra::journal {
namespace {

using ComunC::interno::Recorta;

bool empieza(const std::string& s, std::string_view prefijo) { return s.rfind(prefijo, 0) == 0; }
bool vacia(const db::Date& d) { return ZraRCom::EsFechaVacia(d); }

// The number a VAT type reads as: its leading digits, 0 when it has none
// (a type that is not a number counts as no type).
int valorTipo(const std::string& tiva)
{
    const std::string t = Recorta(tiva);
    int v = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool esSalida(const ClsDiario& d) { return empieza(d.Subcta, "477"); }
bool claveIgic(const ClsDiario& d)
{
    return d.ClRegEspecial == "08" || d.ClRegEspecial1 == "08" || d.ClRegEspecial2 == "08";
}
// The net quota of the line, to the cent (float noise never decides a box).
double cuotaNeta(const ClsDiario& d)
{
    return ZraRCom::Redondea(esSalida(d) ? d.Haber - d.Debe - d.CuoRec : d.Debe - d.Haber, 2);
}
bool antesDelCorte(const ClsDiario& d) { return d.Fecha < db::Date::ymd(2017, 7, 1); }
bool tipoActual(double p) { return p == 4 || p == 10 || p == 21; }
bool tipoAntiguo(double p) { return p == 7 || p == 8 || p == 16 || p == 18; }
bool rectificativa(const ClsDiario& d) { return empieza(d.Tipofact, "R"); }
bool unaDe(const std::string& s, std::initializer_list<std::string_view> valores)
{
    for (auto v : valores)
        if (s == v) return true;
    return false;
}
std::int64_t par(const ClsDiario& d, std::int64_t inversion, std::int64_t otro)
{
    return d.BInver == "S" ? inversion : otro;
}

void apartadoSalida(ClsDiario& d)
{
    const double q = cuotaNeta(d);
    const std::string intraMay = utf8::mayusculas(d.Intra);
    if (unaDe(d.ClaOpe, {"F", "N", "H", "K", "M"}) && antesDelCorte(d)) {
        d.AptdoIVA = 25;
        return;
    }
    if (d.ClRegEspecial == "07") {
        if (claveIgic(d)) {
            d.AptdoIVA = 25;
            return;
        }
        d.AptdoIVA = 22;
        if (d.Intra == " " || d.Intra == "K") d.AptdoIVA = 232;
        else if (d.Intra == "T") d.AptdoIVA = 234;
        else if (d.Intra == "N") d.AptdoIVA = 242;
        return;
    }
    d.AptdoIVA = 1;
    const double haberMenosDebe = ZraRCom::Redondea(d.Haber - d.Debe, 2);
    if ((intraMay == "A" || intraMay == "N") && d.PorIva > 0 && q >= 0) {
        d.AptdoIVA = (rectificativa(d) || !tipoActual(d.PorIva)) ? 3 : 8;
    } else if (d.Intra == "J" || d.Intra == "I") {
        if (d.PorIva == 0) d.AptdoIVA = 211;
        else if (rectificativa(d) || !tipoActual(d.PorIva) || q < 0) d.AptdoIVA = 3;
        else d.AptdoIVA = d.ClRegEspecial == "09" ? 9 : 10;
    } else if (claveIgic(d)) {
        d.AptdoIVA = 25;
    } else if (!rectificativa(d) && q >= 0 && d.Intra != "X" && d.BaseIva >= 0 && d.CuoRec > 0) {
        d.AptdoIVA = tipoAntiguo(d.PorIva) ? 6 : 5;
    } else if (haberMenosDebe != 0) {
        if (d.Tipofact == "R2" || d.Tipofact == "R3") d.AptdoIVA = d.CuoRec != 0 ? 7 : 11;
        else if ((unaDe(d.Intra, {"", "A", "N"}) && q < 0) || tipoAntiguo(d.PorIva) || rectificativa(d))
            d.AptdoIVA = d.CuoRec != 0 ? 6 : 3;
    } else {
        static const std::pair<std::string_view, std::int64_t> porIntra[] = {
            {"E", 16},  {"M", 17},  {"H", 18},  {"S", 19},  {"X", 20},  {"Z", 21},
            {"O", 201}, {"R", 202}, {"F", 203}, {"T", 233}, {"N", 241}};
        d.AptdoIVA = 231;
        for (const auto& [letra, caja] : porIntra)
            if (d.Intra == letra) d.AptdoIVA = caja;
    }
}

void apartadoEntrada(ClsDiario& d)
{
    if (d.Tiva == "5") return; // excluded from the return
    const double q = cuotaNeta(d);
    const int tipo = valorTipo(d.Tiva);
    if (unaDe(d.ClaOpe, {"F", "L", "H", "K", "G"}) && antesDelCorte(d)) {
        d.AptdoIVA = 29;
        return;
    }
    if (d.ClRegEspecial == "07") {
        if (claveIgic(d)) {
            d.AptdoIVA = 29;
            return;
        }
        d.AptdoIVA = 26;
        if (d.Tipo0 == 2) d.AptdoIVA = d.Tiva == "2" ? 275 : d.Tiva == "3" ? 276 : 274;
        else if (d.Tipo0 == 3) d.AptdoIVA = 282;
        return;
    }
    if (claveIgic(d)) {
        d.AptdoIVA = 29;
        return;
    }
    if (q == 0) {
        if (d.Tipo0 == 2) d.AptdoIVA = d.Tiva == "2" ? 272 : d.Tiva == "3" ? 273 : 271;
        else if (d.Tipo0 == 3) d.AptdoIVA = 281;
        else d.AptdoIVA = 270;
        return;
    }
    if (tipo == 4) {
        d.AptdoIVA = 40;
        return;
    }
    if (rectificativa(d) || tipoAntiguo(d.PorIva) || q < 0) {
        if (tipo == 1 && d.ClRegEspecial != "09") d.AptdoIVA = par(d, 45, 41);
        else if (d.ClRegEspecial == "09" || tipo == 3) d.AptdoIVA = par(d, 46, 42);
        else if (tipo == 2) d.AptdoIVA = par(d, 47, 43);
        return;
    }
    const std::string intraMay = utf8::mayusculas(d.Intra);
    if (intraMay == "I" || intraMay == "J") {
        d.AptdoIVA = d.BInver == "S" ? 34 : d.ClRegEspecial == "09" ? 39 : 38;
        return;
    }
    if (d.Tiva == "1") d.AptdoIVA = par(d, 34, 30);
    else if (d.Tiva == "2") d.AptdoIVA = par(d, 36, 32);
    else if (d.Tiva == "3") d.AptdoIVA = par(d, 35, 31);
}

} // namespace

int EjercicioEdicion()
{
    try {
        return std::stoi(EjercicioActual);
    } catch (const std::exception&) {
        throw ErrorConversion("el ejercicio abierto no es un número: " + EjercicioActual);
    }
}

bool EdicionConFechaDeduccion() { return EjercicioEdicion() >= 2021; }

void ValDefIva(ClsDiario& d, bool conFechaDeduccion)
{
    // 1
    if (d.Tipofact.empty()) d.Tipofact = "F1";
    if (d.ClRegEspecial.empty()) d.ClRegEspecial = "01";
    if (d.M347.empty()) d.M347 = "S";
    if (d.BInver.empty()) d.BInver = "N";
    // 2, 3
    if (empieza(d.Subcta, "472")) {
        const std::string t = Recorta(d.Tiva);
        if (t == "0" || t.empty()) d.Tiva = "1";
        if (d.BaseFac == 0) d.BaseFac = d.BaseIva;
        if (d.CuoFac == 0 && valorTipo(d.Tiva) != 7) d.CuoFac = d.Debe;
    } else {
        if (empieza(d.Subcta, "477") && d.Tiva != "5") d.Tiva = "0";
        if (d.Tiva.empty()) d.Tiva = "0";
    }
    // 4
    if (empieza(d.Subcta, "477")) {
        if (d.Basesi == 0) {
            d.Basesi = d.BaseIva;
            d.PorcenSI = d.PorIva;
            d.CuotaSi = d.Haber - d.Debe - d.CuoRec;
            d.CuoRecSI = d.CuoRec;
        }
    } else {
        d.CompraBienUsado = 0;
        d.Basesi = 0;
        d.PorcenSI = 0;
        d.CuotaSi = 0;
        d.CuoRecSI = 0;
    }
    // 5
    AsignaClaveOperacion(d);
    AsignaApartadoIva(d);
    // 6, 7
    if (d.Intra == "E" || d.Intra == "A") d.M347 = "N";
    if (empieza(d.Subcta, "4751")) d.PorRet = d.PorIva;
    // 8
    if (vacia(d.FecExpe)) d.FecExpe = d.Fecha;
    if (vacia(d.FecOpe)) d.FecOpe = d.Fecha;
    if (conFechaDeduccion && vacia(d.FecDeduccion)) d.FecDeduccion = d.Fecha;
    if (vacia(d.FecRegCont)) d.FecRegCont = d.Fecha;
    // 9, 10
    if (d.ClRegEspecial != "06") d.BaseCoste = 0;
    if (d.Tipofact != "F4") {
        d.NumFac = 0;
        d.PriFac.clear();
        d.UltFac.clear();
    }
    // 11
    if (d.Prorra.empty()) d.Prorra = "N";
    if (d.Prorra == "N") {
        d.ProCla.clear();
        d.ProPor = 0;
    }
    // 12, 13, 14
    if (d.RegulIva.empty()) d.RegulIva = "N";
    if (d.Efectivo.empty()) d.Efectivo = "N";
    if (d.RegulIva == "S") d.M347 = "N";
    if (d.M347 != "S" || d.ArrendLN.empty()) d.ArrendLN = "N";
}

void ValDefNor(ClsDiario& d)
{
    if (d.Caja.empty()) d.Caja = "N";
}

void AsignaClaveOperacion(ClsDiario& d)
{
    const std::string& t = d.Tipofact;
    const std::string& k = d.ClRegEspecial;
    if (esSalida(d)) {
        if (d.Intra == "J" || d.Intra == "I") d.ClaOpe = "I";
        else if (t == "F2") d.ClaOpe = "J";
        else if (t == "F3") d.ClaOpe = "O";
        else if (t == "F4") d.ClaOpe = "A";
        else if (empieza(t, "R")) d.ClaOpe = "D";
        else if (k == "03") d.ClaOpe = "Q";
        else if (k == "04") d.ClaOpe = "H";
        else if (k == "06") d.ClaOpe = "F";
        else if (k == "09") {
            if (d.Intra != "N" && d.Intra != "A") d.ClaOpe = "N";
        } else if (k == "11" || k == "12" || k == "13") d.ClaOpe = "R";
        else d.ClaOpe.clear();
        return;
    }
    if (t == "F2") d.ClaOpe = "J";
    else if (t == "F4") d.ClaOpe = "A";
    else if (empieza(t, "R")) d.ClaOpe = "D";
    else if (k == "02") d.ClaOpe = "X";
    else if (k == "03") d.ClaOpe = "Q";
    else if (k == "04") d.ClaOpe = "H";
    else if (k == "05") d.ClaOpe = "F";
    else if (k == "06") d.ClaOpe = "G";
    else if (k == "08") d.ClaOpe = "L";
    else if (k == "09") d.ClaOpe = (d.Intra == "N" || d.Intra == "A") ? "P" : "I";
    else if (k == "12") d.ClaOpe = "R";
    else d.ClaOpe.clear();
}

void AsignaApartadoIva(ClsDiario& d)
{
    if (!Recorta(d.Factura).empty() && d.RegulIva != "S") {
        if (esSalida(d)) apartadoSalida(d);
        else apartadoEntrada(d);
    }
    if (claveIgic(d)) AsignaApartadoIgic(d);
}

void AsignaApartadoIgic(ClsDiario& d)
{
    if (!Recorta(d.Factura).empty() && d.RegulIva != "S") {
        const double q = cuotaNeta(d);
        if (esSalida(d)) {
            d.AptdoIVA = 1;
            if (d.ClRegEspecial == "07") {
                d.AptdoIVA = d.Intra == "G" ? 232 : d.Intra == "N" ? 242 : 22;
            } else {
                const std::string t = Recorta(d.Intra);
                if (t.empty() && (d.Tipofact == "R2" || d.Tipofact == "R3")) d.AptdoIVA = 5;
                else if (t.empty() && (rectificativa(d) || d.BaseIva < 0 || q < 0)) d.AptdoIVA = 4;
                else if (d.Intra == "I") d.AptdoIVA = d.PorIva == 0 ? 211 : (rectificativa(d) || q < 0) ? 4 : 3;
                else if (ZraRCom::Redondea(d.Haber - d.Debe, 2) != 0) d.AptdoIVA = 1;
                else {
                    static const std::pair<std::string_view, std::int64_t> porLetra[] = {
                        {"X", 20}, {"Z", 21}, {"O", 201}, {"R", 202}, {"F", 203}, {"G", 231}, {"N", 241}, {"", 1}};
                    d.AptdoIVA = 23;
                    for (const auto& [letra, caja] : porLetra)
                        if (t == letra) d.AptdoIVA = caja;
                }
            }
        } else if (d.Tiva != "5") {
            const int tipo = valorTipo(d.Tiva);
            if (d.ClRegEspecial == "07") {
                if (d.Tipo0 == 2) d.AptdoIVA = d.Tiva == "2" ? 275 : 274;
                else if (d.Tipo0 == 3) d.AptdoIVA = 282;
                else d.AptdoIVA = 26;
            } else if ((d.Tipo0 == 2 || d.Tipo0 == 3) && q == 0) {
                d.AptdoIVA = d.Tipo0 == 2 ? (d.Tiva == "2" ? 272 : 271) : 281;
            } else if (tipo == 4) {
                d.AptdoIVA = 40;
            } else if (rectificativa(d) || d.BaseIva < 0) {
                if (tipo == 1) d.AptdoIVA = par(d, 45, 41);
                else if (tipo == 2) d.AptdoIVA = par(d, 47, 43);
            } else if (utf8::mayusculas(d.Intra) == "I") {
                d.AptdoIVA = d.BInver == "S" ? 34 : 38;
            } else if (d.Tiva == "1") {
                d.AptdoIVA = par(d, 34, 30);
            } else if (d.Tiva == "2") {
                d.AptdoIVA = par(d, 36, 32);
            }
        }
    }
    d.AptdoIVA += 1000;
}

std::string DameTipoAsiento(const std::string& regCie, std::int64_t asto)
{
    if (!regCie.empty()) return regCie;
    return asto == 1 ? "A" : "G";
}

std::string DameDebeHaber(double debe) { return debe != 0 ? "D" : "H"; }

void AjustaFechaEjercicio(int& ano, db::Date& fecha, int ejercicioEdicion)
{
    if (ejercicioEdicion > ano) ano = ejercicioEdicion;
    int dia = fecha.day;
    // 29 February has no counterpart in a year without one: the last day of
    // that February keeps the line inside the same month.
    if (fecha.month == 2 && dia == 29 && !db::Date::isLeapYear(ano)) dia = 28;
    fecha = db::Date::ymd(ano, fecha.month, dia);
}

} // namespace kovra::journal
