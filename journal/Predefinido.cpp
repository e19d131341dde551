#include "journal/Predefinido.h"

#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "journal/FormulaPredefinido.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"
#include "platform/os/Number.h"

#include <cmath>

namespace kovra::journal {
namespace {

const std::string kSalto = "\r\n";

bool empieza(const std::string& s, char c) { return !s.empty() && s.front() == c; }
bool acaba(const std::string& s, char c) { return !s.empty() && s.back() == c; }
bool contiene(const std::string& s, char c) { return s.find(c) != std::string::npos; }

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string antesDelAsterisco(const std::string& s) { return s.substr(0, s.find('*')); }

// A field of a template by cells that holds a plain amount: the point is
// read as the decimal comma, as the formulas read it.
double importeFijo(const std::string& campo)
{
    std::string t = campo;
    for (char& c : t)
        if (c == '.') c = ',';
    const auto v = os::readTypedNumber(t);
    if (!v) throw ErrorPredefinido("importe no válido: " + campo);
    return *v;
}

void faltanParentesis() { os::interaction().message("Faltan paréntesis () en el asiento predefinido", 64, ""); }

bool edicion2019() { return EjercicioActual == "2019"; }

} // namespace

ClsPredefin::ClsPredefin(std::string nconn, EntornoLinea& entorno) : nconn_(std::move(nconn)), entorno_(entorno) {}

template <class T> const T& ClsPredefin::item(const std::vector<T>& v, long n) const
{
    if (n < 1 || n > static_cast<long>(v.size()))
        throw ErrorPredefinido("referencia a una línea del asiento predefinido que no está escrita");
    return v[static_cast<std::size_t>(n - 1)];
}

bool ClsPredefin::CargaAsiento(bool primera)
{
    db::Connection cn(nconn_);
    std::string sql = "SELECT pre_cta, pre_debe, pre_haber, pre_cen, pre_cpto, pre_rep, pre_nom, pre_lin";
    if (Nuevo) sql += ", pre_biva";
    sql += Nuevo ? " FROM prednuevo" : " FROM predefin";
    sql += " WHERE pre_cod = ?";
    db::Params p{Codigo};
    if (!primera) {
        sql += " AND pre_lin > ?";
        p.push_back(static_cast<std::int64_t>(Lin));
    }
    sql += " ORDER BY pre_lin" + cn.dialect().limit(1);
    const db::RowSet rs = cn.query(sql, p);
    if (primera) {
        if (rs.eof()) {
            os::interaction().message("Asiento predefinido sin crear", 64, "");
            return false;
        }
        entorno_.BannerPredefinido("Asto predefinido: " + Codigo + "  -  " + ZraRCom::NuloACadena(rs.value("pre_nom")));
        CtaAr.clear();
        CptoAr.clear();
        CenAr.clear();
        DebeAr.clear();
        HaberAr.clear();
        BivaAr.clear();
        RepitePred = ZraRCom::NuloACadena(rs.value("pre_rep")) == "S";
        Contador = 0;
        TotDebe = TotHaber = 0;
        baseIvaLinea_ = 0;
    } else if (rs.eof()) {
        return false;
    }
    ++Contador;
    Cuenta = ZraRCom::NuloACadena(rs.value("pre_cta"));
    Debe = ZraRCom::NuloACadena(rs.value("pre_debe"));
    Haber = ZraRCom::NuloACadena(rs.value("pre_haber"));
    Descrip = ZraRCom::NuloACadena(rs.value("pre_cpto"));
    if (Nuevo) BaseIva = ZraRCom::NuloACadena(rs.value("pre_biva"));
    Lin = static_cast<long>(rs.integer("pre_lin"));
    // The centre the first line gets decides the rest: the window writes
    // every written line's centre back here.
    if (Centro.empty()) {
        Centro = ZraRCom::NuloACadena(rs.value("pre_cen"));
        if (Centro.empty()) Centro = "001";
    }
    return true;
}

std::string ClsPredefin::GestionaCuenta()
{
    if (Nuevo) {
        Espera = false;
        AumentaAsiento = false;
        entorno_.LineaPredefinido("Asentando línea " + std::to_string(Lin));
        if (acaba(Cuenta, 'I')) {
            // The marker goes from the stored account, so asking again for
            // the same line gives the plain account.
            AumentaAsiento = true;
            Cuenta.pop_back();
            return Cuenta;
        }
        if (contiene(Cuenta, '*')) {
            Espera = true;
            return recorta(antesDelAsterisco(Cuenta));
        }
        if (empieza(Cuenta, '=')) return formula::EvaluaTexto(Cuenta, [this](int c, int f) { return valorCelda(c, f); });
        return Cuenta.substr(0, static_cast<std::size_t>(std::max(0, NivelSubcuenta)));
    }
    if (contiene(Cuenta, '*')) {
        Espera = true;
        return recorta(antesDelAsterisco(Cuenta));
    }
    Espera = !acaba(Cuenta, 'N');
    if (empieza(Cuenta, '=')) {
        const auto a = Cuenta.find('(');
        if (a == std::string::npos || !contiene(Cuenta, ')')) {
            faltanParentesis();
            return {};
        }
        const long n = static_cast<long>(os::leadingNumber(Cuenta.substr(a + 1)));
        return item(CtaAr, Contador - n);
    }
    std::string c = Cuenta;
    if (acaba(c, 'N')) c.pop_back();
    return c.substr(0, static_cast<std::size_t>(std::max(0, NivelSubcuenta)));
}

double ClsPredefin::GestionDebe()
{
    if (empieza(Debe, '*')) {
        Espera = true;
        return 0;
    }
    return Nuevo ? importeCeldas(Debe, false) : importeLineas(Debe, false);
}

double ClsPredefin::GestionHaber() { return Nuevo ? importeCeldas(Haber, true) : importeLineas(Haber, true); }

double ClsPredefin::importeCeldas(const std::string& campo, bool haber)
{
    Espera = false;
    if (haber && empieza(campo, '*')) {
        Espera = true;
        return 0;
    }
    if (empieza(campo, 'X')) return descuadre(haber);
    if (empieza(campo, '=')) return formula::EvaluaNumero(campo, [this](int c, int f) { return valorCelda(c, f); });
    if (!campo.empty() && campo.front() >= '0' && campo.front() <= '9') return importeFijo(campo);
    return 0;
}

double ClsPredefin::importeLineas(const std::string& campo, bool haber)
{
    Espera = !acaba(campo, 'N');
    if (haber && empieza(campo, '*')) return 0;
    if (empieza(campo, 'X')) {
        if (campo.size() > 1 && campo[1] == '*') return descuadre(haber) * os::leadingNumber(campo.substr(2));
        return descuadre(haber);
    }
    if (empieza(campo, 'D') || empieza(campo, 'H')) return evaluaReferencia(campo);
    return os::leadingNumber(campo);
}

double ClsPredefin::descuadre(bool haber) const
{
    const double d = TotDebe, h = TotHaber;
    if (!haber) return (h >= 0 || d > 0) ? std::fabs(d - h) : h - d;
    return (d >= 0 || h > 0) ? std::fabs(d - h) : d - h;
}

double ClsPredefin::evaluaReferencia(const std::string& campo)
{
    const auto a = campo.find('(');
    if (a == std::string::npos || !contiene(campo, ')')) {
        faltanParentesis();
        return 0;
    }
    const long n = static_cast<long>(os::leadingNumber(campo.substr(a + 1)));
    const double k = a > 2 ? os::leadingNumber(campo.substr(2, a - 2)) : 0;
    const double v = item(campo.front() == 'D' ? DebeAr : HaberAr, Contador - n);
    switch (campo.size() > 1 ? campo[1] : ' ') {
    case '*': return ZraRCom::Redondea(v * k, 2);
    case '/':
        if (k == 0) throw ErrorPredefinido("división por cero en " + campo);
        return ZraRCom::Redondea(v / k, 2);
    case '+': return ZraRCom::Redondea(v + k, 2);
    case '-': return ZraRCom::Redondea(v - k, 2);
    default: return 0;
    }
}

double ClsPredefin::GestionBaseIva()
{
    if (BaseIva.empty()) return 0;
    if (empieza(BaseIva, '=')) {
        // A base that refers to itself would ask for itself for ever.
        if (enBaseIva_) throw ErrorPredefinido("la base del iva se refiere a sí misma");
        enBaseIva_ = true;
        try {
            const double v = formula::EvaluaNumero(BaseIva, [this](int c, int f) { return valorCelda(c, f); });
            enBaseIva_ = false;
            return v;
        } catch (...) {
            enBaseIva_ = false;
            throw;
        }
    }
    if (BaseIva.front() >= '0' && BaseIva.front() <= '9') return importeFijo(BaseIva);
    if (BaseIva.front() == '*') {
        const auto r = os::interaction().input("Petición de datos" + kSalto + kSalto + "Teclee la base del iva",
                                               "Predefinidos", "", false);
        const std::string t = recorta(r.value_or(""));
        if (t.empty()) {
            if (edicion2019()) throw ErrorPredefinido("falta la base del iva");
            return 0;
        }
        const auto v = os::readTypedNumber(t);
        if (!v) throw ErrorPredefinido("base del iva no válida: " + t);
        return *v;
    }
    return 0;
}

std::string ClsPredefin::GestionCentro()
{
    if (empieza(Centro, '*')) {
        Espera = true;
        return {};
    }
    Espera = false;
    if (Nuevo) {
        if (empieza(Centro, '=')) return formula::EvaluaTexto(Centro, [this](int c, int f) { return valorCelda(c, f); });
    } else if (recorta(Centro) == "=") {
        return item(CenAr, Contador - 1);
    }
    return Centro;
}

std::string ClsPredefin::conceptoParcial() const
{
    const std::string antes = antesDelAsterisco(Descrip);
    const std::size_t p = utf8::longitud(antes) + 1;
    if (p <= 30) return antes + std::string(30 - utf8::longitud(antes), ' ');
    return antes + " ";
}

std::string ClsPredefin::GestionConcepto(bool& parte, std::string& texto, std::string& numFacPred)
{
    std::string r;
    if (Nuevo) {
        Espera = false;
        if (contiene(Descrip, '*')) {
            Espera = true;
            parte = true;
            r = conceptoParcial();
        } else if (empieza(Descrip, '=')) {
            r = formula::EvaluaTexto(Descrip, [this](int c, int f) { return valorCelda(c, f); }) + " ";
        } else {
            r = Descrip;
        }
        if (contiene(Descrip, '%')) {
            std::string s;
            for (const char c : r) s += c == '%' ? numFacPred : std::string(1, c);
            r = s;
        }
    } else {
        if (acaba(Descrip, 'N')) Espera = false;
        else if (acaba(Descrip, '*')) Espera = true;
        if (contiene(Descrip, '*')) {
            parte = true;
            r = empieza(Descrip, '=') ? item(CptoAr, static_cast<long>(CptoAr.size())) + " " : conceptoParcial();
        } else if (empieza(Descrip, '=')) {
            r = item(CptoAr, static_cast<long>(CptoAr.size()));
        } else {
            r = Descrip;
        }
    }
    texto = r;
    return r;
}

std::string ClsPredefin::valorCelda(int columna, int fila)
{
    if (columna == 2 && fila == Contador) {
        if (baseIvaLinea_ == 0) baseIvaLinea_ = GestionBaseIva();
        return formula::TextoImporte(baseIvaLinea_);
    }
    switch (columna) {
    case 1: return item(CtaAr, fila);
    case 2: return formula::TextoImporte(item(BivaAr, fila));
    case 3: return formula::TextoImporte(item(DebeAr, fila));
    case 4: return formula::TextoImporte(item(HaberAr, fila));
    case 5: return item(CptoAr, fila);
    default: return item(CenAr, fila);
    }
}

void ClsPredefin::RellenaValores(ClsDiario& d)
{
    if (baseIvaLinea_ == 0) {
        double base = 0;
        if (d.BaseIva != 0 && (BaseIva.empty() || edicion2019())) {
            // The posting object's own base stands (negative ones too).
            BaseIva = formula::TextoImporte(d.BaseIva);
            base = d.BaseIva;
        } else {
            base = GestionBaseIva();
        }
        baseIvaLinea_ = base;
        d.BaseIva = base;
    } else if (d.BaseIva == 0) {
        // The base a formula of this line obtained goes with the line.
        d.BaseIva = baseIvaLinea_;
    }
    const std::string centro = d.Centro.empty() ? std::string("001") : d.Centro;
    const auto n = static_cast<std::size_t>(Contador);
    if (Contador >= 1 && CtaAr.size() >= n) {
        // The same template line again: its write did not happen and the
        // user is keying it once more, so it replaces what it left.
        const std::size_t i = n - 1;
        TotDebe -= DebeAr[i];
        TotHaber -= HaberAr[i];
        CtaAr[i] = d.Subcta;
        BivaAr[i] = d.BaseIva;
        DebeAr[i] = d.Debe;
        HaberAr[i] = d.Haber;
        CptoAr[i] = d.DesC;
        CenAr[i] = centro;
    } else {
        CtaAr.push_back(d.Subcta);
        BivaAr.push_back(d.BaseIva);
        DebeAr.push_back(d.Debe);
        HaberAr.push_back(d.Haber);
        CptoAr.push_back(d.DesC);
        CenAr.push_back(centro);
    }
    baseIvaLinea_ = 0;
    TotDebe += d.Debe;
    TotHaber += d.Haber;
}

std::unique_ptr<PlantillaAsiento> CreaPredefinido(const std::string& nconn, const std::string& codigo, bool nuevo,
                                                  EntornoLinea& entorno)
{
    auto p = std::make_unique<ClsPredefin>(nconn, entorno);
    p->Codigo = codigo;
    p->Nuevo = nuevo;
    return p;
}

} // namespace kovra::journal
