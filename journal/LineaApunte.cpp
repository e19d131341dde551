#include "journal/LineaApunte.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace kovra::journal {
namespace {

unsigned bit(Campo c) { return 1u << static_cast<unsigned>(c); }

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string mayusculas(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

int anoActual() { return ComunC::AnoActual(); }

db::Date hoy()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return db::Date::ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

} // namespace

const char* NombreCampo(Campo c)
{
    switch (c) {
    case Campo::Txtfecha: return "Txtfecha";
    case Campo::Txtano: return "Txtano";
    case Campo::Txtsubcta: return "Txtsubcta";
    case Campo::Txtdebe: return "Txtdebe";
    case Campo::Txthaber: return "Txthaber";
    case Campo::Txtcen: return "Txtcen";
    case Campo::Txtdes: return "Txtdes";
    default: return "";
    }
}

bool EsGrupoVentas(const std::string& c) { return empieza(c, "70"); }
bool EsGrupoIva(const std::string& c) { return empieza(c, "472") || empieza(c, "477"); }

std::string DamePaisCuenta(const std::string& nconn, const std::string& subcta)
{
    db::Connection cn(nconn);
    const auto rs = cn.query("SELECT dirkov.dir_pais FROM mayor " + ComunKovUfe::JoinDirKov("M", "") +
                                 "WHERE mayor.may_cuenta = ?",
                             {subcta});
    if (rs.eof()) return "ES";
    return rs.text(0);
}

std::string DameTipoFormaPago(const std::string& nconn, const std::string& codigo, std::string& flag)
{
    double n = 0;
    try {
        n = std::stod(codigo.empty() ? "0" : codigo);
    } catch (...) {
        return {};
    }
    const auto rs = db::Connection(nconn).query("SELECT Fpa_tipo, Fpa_ModPla FROM fpagos WHERE Fpa_cod = ?",
                                                {static_cast<std::int64_t>(n)});
    if (rs.eof()) return {};
    flag = rs.text(1);
    return rs.text(0);
}

std::string DameMarcaCobroEfectivo(const std::string& nconn, const std::string& subcta)
{
    if (!empieza(subcta, "570")) return {};
    const auto rs = db::Connection(nconn).query("SELECT May_CobEfec FROM mayor WHERE may_cuenta = ?", {subcta});
    if (!rs.eof() && !rs.text(0).empty()) return rs.text(0);
    return "P";
}

LineaApunte::LineaApunte(std::string nconn, EntornoLinea& entorno)
    : nconn_(std::move(nconn)), entorno_(entorno), diario_(std::make_unique<ClsDiario>())
{
}

LineaApunte::~LineaApunte() = default;

bool LineaApunte::AnoVisible() const { return EjercicioPartido; }
bool LineaApunte::CentroVisible() const { return CentrosHabilitados; }
bool LineaApunte::habilitado(Campo c) const { return (habilitados_ & bit(c)) != 0; }

void LineaApunte::habilita(Campo c, bool si)
{
    if (si)
        habilitados_ |= bit(c);
    else
        habilitados_ &= ~bit(c);
}

void LineaApunte::deshabilitaTodos() { habilitados_ = 0; }

void LineaApunte::enfoca(Campo c)
{
    if (c != Campo::Ninguno && !habilitado(c)) return; // only an enabled field takes the focus
    foco_ = c;
    entorno_.Foco(c);
    EntraCampo(c);
}

void LineaApunte::EntraCampo(Campo c)
{
    switch (c) {
    case Campo::Txtdebe:
    case Campo::Txthaber:
    case Campo::Txtcen: ActualizaSaldoLinea(); break;
    case Campo::Txtdes:
        ActualizaSaldoLinea();
        if (EnPredefinido) campos.Txtdes = recorta(campos.Txtdes) + " ";
        entorno_.CaretAlFinal(Campo::Txtdes);
        break;
    case Campo::Txtsubcta:
        // The options button works only on the first line of a new entry.
        opcionesVisibles = opcionesVisibles && campos.Txtasien == 0 && !EnPredefinido;
        break;
    default: break;
    }
}

void LineaApunte::Teclea(const std::string& texto)
{
    switch (foco_) {
    case Campo::Txtsubcta: campos.Txtsubcta = texto; break;
    case Campo::Txtcen: campos.Txtcen = texto; break;
    case Campo::Txtdes: campos.Txtdes = texto; break;
    default: break;
    }
}

void LineaApunte::TecleaImporte(double importe)
{
    if (foco_ == Campo::Txtdebe) campos.Txtdebe = importe;
    if (foco_ == Campo::Txthaber) campos.Txthaber = importe;
    if (foco_ == Campo::Txtano) campos.Txtano = static_cast<int>(importe);
}

void LineaApunte::TecleaFecha(const db::Date& fecha)
{
    if (foco_ == Campo::Txtfecha) campos.Txtfecha = fecha;
}

bool LineaApunte::Enter()
{
    bool r = true;
    switch (foco_) {
    case Campo::Txtfecha: r = FinCampo(1); break;
    case Campo::Txtano: r = FinCampo(5); break;
    case Campo::Txtsubcta: {
        const bool sinMas = !empieza(campos.Txtsubcta, "+");
        if (!FinCampo(2)) {
            if (habilitado(Campo::Txtsubcta)) enfoca(Campo::Txtsubcta);
            r = false;
            break;
        }
        if (!EnPredefinido) PasaCampo(Campo::Txtsubcta, false);
        else if (sinMas && static_cast<int>(campos.Txtsubcta.size()) == NivelSubcuenta) programa(Paso::Debe);
        if (LineaCuentaPersonal) entorno_.AlertaCuenta(campos.Txtsubcta);
        break;
    }
    case Campo::Txtdebe:
        if (EnPredefinido) programa(Paso::Haber);
        else PasaCampo(Campo::Txtdebe, false);
        break;
    case Campo::Txthaber:
        FinCampo(3);
        ActualizaSaldoLinea();
        break; // accepted even after a No to the zero question
    case Campo::Txtcen: r = FinCentro(); break;
    case Campo::Txtdes: r = FinCampo(4); break;
    default: break;
    }
    corre();
    return r;
}

void LineaApunte::enterEn(Campo c)
{
    habilita(c, true);
    foco_ = c;
    entorno_.Foco(c);
    Enter();
}

void LineaApunte::corre()
{
    if (enBucle_) return;
    enBucle_ = true;
    try {
        while (pendiente_ != Paso::Ninguno) {
            const Paso p = pendiente_;
            pendiente_ = Paso::Ninguno;
            ++PasosPredef;
            ejecuta(p);
        }
    } catch (...) {
        // A failing step leaves the run: keying goes on by hand.
        pendiente_ = Paso::Ninguno;
        enBucle_ = false;
        EnPredefinido = false;
        throw;
    }
    enBucle_ = false;
}

bool LineaApunte::iniciaPredefinido()
{
    std::string& texto = campos.Txtsubcta;
    opcionesVisibles = false;
    entorno_.LineaPredefinido("");
    const bool nuevo = texto.size() > 1 && std::toupper(static_cast<unsigned char>(texto[1])) == 'N';
    const std::string codigo = entorno_.EligePredefinido(mayusculas(texto.substr(nuevo ? 2 : 1)), nuevo);
    if (codigo.empty()) {
        texto.clear();
        return false;
    }
    predef_ = entorno_.NuevaPlantilla(codigo, nuevo);
    if (!predef_) {
        texto.clear();
        return false;
    }
    predef_->Codigo = codigo;
    predef_->Nuevo = nuevo;
    if (!predef_->CargaAsiento(true)) {
        predef_.reset();
        texto.clear();
        return false;
    }
    EnPredefinido = true;
    programa(Paso::Cuenta);
    return true;
}

void LineaApunte::finPredefinido()
{
    EnPredefinido = false;
    campos.Txtsubcta.clear();
    entorno_.BannerPredefinido("");
    if (predef_->RepitePred && Lbldescu == 0) {
        nuevoDiario(true);
        FacturaAsiento.clear();
        NombreCuentaConcepto = std::string(30, ' ');
        campos.Txtasien = 0;
        campos.Txtdes.clear();
        campos.Txtsubcta = (predef_->Nuevo ? "+N" : "+") + predef_->Codigo;
        enterEn(Campo::Txtsubcta);
        return;
    }
    habilita(Campo::Txtsubcta, true);
    enfoca(Campo::Txtsubcta);
}

bool LineaApunte::pasoPlantilla(const std::function<void()>& paso)
{
    // A wrong template definition stops the step where it is; the run stays
    // open and the user leaves it by closing the frame.
    try {
        paso();
        return true;
    } catch (const ErrorPredefinido&) {
        postingUi().Aviso("Hay errores en la definición del asiento predefinido", 64);
        return false;
    }
}

void LineaApunte::ejecuta(Paso p)
{
    if (!predef_ || (!EnPredefinido && p != Paso::Cargar)) return;
    PlantillaAsiento& t = *predef_;
    switch (p) {
    case Paso::Cargar:
        if (t.CargaAsiento(false)) programa(Paso::Cuenta);
        else finPredefinido();
        break;
    case Paso::Cuenta:
        campos.Txtsubcta = recorta(t.GestionaCuenta());
        if (t.Espera) {
            habilita(Campo::Txtsubcta, true);
            enfoca(Campo::Txtsubcta);
            entorno_.CaretAlFinal(Campo::Txtsubcta);
            break;
        }
        if (t.AumentaAsiento) {
            campos.Txtasien = 0;
            nuevoDiario(true);
            NombreCuentaConcepto = std::string(30, ' ');
            campos.Txtdes.clear();
            EsperaFactura = false;
            DescripcionAnterior.clear();
            PedirCentro = true;
            diario_->Factura = FacturaAsiento;
            campos.Txtsubcta = recorta(t.GestionaCuenta());
        }
        programa(Paso::EnterCuenta);
        break;
    case Paso::EnterCuenta: enterEn(Campo::Txtsubcta); break;
    case Paso::Debe:
        habilita(Campo::Txtsubcta, false);
        if (!t.Debe.empty()) {
            if (!pasoPlantilla([&] { campos.Txtdebe = t.GestionDebe(); })) break;
            if (t.Espera) {
                habilita(Campo::Txtdebe, true);
                enfoca(Campo::Txtdebe);
                break;
            }
        } else {
            t.Espera = false;
            campos.Txtdebe = 0;
        }
        programa(Paso::Haber);
        break;
    case Paso::Haber:
        habilita(Campo::Txtdebe, false);
        if (!t.Haber.empty()) {
            if (!pasoPlantilla([&] { campos.Txthaber = t.GestionHaber(); })) break;
            if (t.Espera) {
                habilita(Campo::Txthaber, true);
                enfoca(Campo::Txthaber);
                break;
            }
        } else {
            campos.Txthaber = 0;
            t.Espera = false;
        }
        programa(CentrosHabilitados ? Paso::Centro : Paso::Concepto);
        break;
    case Paso::Centro:
        campos.Txtcen = t.GestionCentro();
        if (t.Espera) {
            habilita(Campo::Txtcen, true);
            enfoca(Campo::Txtcen);
            break;
        }
        programa(Paso::Concepto);
        break;
    case Paso::Concepto:
        habilita(Campo::Txthaber, false);
        if (campos.Txtdebe == 0 && campos.Txthaber == 0 && !t.Nuevo &&
            postingUi().Pregunta("¿ Introducimos el apunte a cero ?", 36, "") != 6) {
            const Campo c = !t.Debe.empty() ? Campo::Txtdebe : Campo::Txthaber;
            habilita(c, true);
            enfoca(c);
            break;
        }
        if (!pasoPlantilla(
                [&] { campos.Txtdes = t.GestionConcepto(EsperaFactura, DescripcionAnterior, FacturaAsiento); }))
            break;
        if (!t.Espera) {
            programa(Paso::EnterConcepto);
            break;
        }
        campos.Txtdes = recorta(campos.Txtdes);
        habilita(Campo::Txtdes, true);
        enfoca(Campo::Txtdes);
        break;
    case Paso::EnterConcepto: enterEn(Campo::Txtdes); break;
    default: break;
    }
}

void LineaApunte::Arriba()
{
    if (foco_ != Campo::Txtfecha && foco_ != Campo::Ninguno) PasaCampo(foco_, true);
}

bool LineaApunte::FinCampo(int codigo)
{
    switch (codigo) {
    case 1:
        if (!ComunC::CompruebaFechaApunte(*this)) return false;
        PasaCampo(Campo::Txtfecha, false);
        return true;
    case 2: return AceptaSubcuenta();
    case 3: FinHaber(); return true;
    case 4: return FinDescripcion();
    case 5:
        if (!ComunC::CompruebaFechaEjercicio(*this)) return false;
        PasaCampo(Campo::Txtano, false);
        return true;
    default: return true;
    }
}

void LineaApunte::PasaCampo(Campo dejado, bool atras)
{
    const bool conCentro = CentrosHabilitados && PedirCentro;
    auto a = [this](Campo c) {
        habilita(c, true);
        enfoca(c);
    };
    if (!atras) {
        switch (dejado) {
        case Campo::Txtfecha:
            habilita(Campo::Txtfecha, false);
            a(AnoVisible() ? Campo::Txtano : Campo::Txtsubcta);
            if (EnPredefinido) entorno_.CaretAlFinal(foco_);
            break;
        case Campo::Txtano:
            habilita(Campo::Txtano, false);
            a(Campo::Txtsubcta);
            break;
        case Campo::Txtsubcta:
            habilita(Campo::Txtsubcta, false);
            a(campos.Txthaber == 0 ? Campo::Txtdebe : Campo::Txthaber);
            break;
        case Campo::Txtdebe:
            habilita(Campo::Txtdebe, false);
            if (campos.Txtdebe == 0) a(Campo::Txthaber);
            else if (conCentro) a(Campo::Txtcen);
            else if (TipoAsiento == "A") GrabaLineaApunte();
            else a(Campo::Txtdes);
            break;
        case Campo::Txthaber:
            habilita(Campo::Txthaber, false);
            if (conCentro) a(Campo::Txtcen);
            else if (TipoAsiento == "A") GrabaLineaApunte();
            else a(Campo::Txtdes);
            break;
        case Campo::Txtcen:
            habilita(Campo::Txtcen, false);
            if (TipoAsiento == "A") GrabaLineaApunte();
            else a(Campo::Txtdes);
            break;
        default: break;
        }
        return;
    }
    switch (dejado) {
    case Campo::Txtano:
        habilita(Campo::Txtano, false);
        a(Campo::Txtfecha);
        break;
    case Campo::Txtsubcta:
        if (campos.Txtasien == 0) a(AnoVisible() ? Campo::Txtano : Campo::Txtfecha);
        break;
    case Campo::Txtdebe:
    case Campo::Txthaber:
        habilita(dejado, false);
        a(Campo::Txtsubcta);
        break;
    case Campo::Txtcen:
        habilita(Campo::Txtcen, false);
        a(campos.Txthaber != 0 ? Campo::Txthaber : Campo::Txtdebe);
        break;
    case Campo::Txtdes:
        habilita(Campo::Txtdes, false);
        if (CentrosHabilitados && PedirCentro) a(Campo::Txtcen);
        else a(campos.Txthaber != 0 ? Campo::Txthaber : Campo::Txtdebe);
        break;
    default: break;
    }
}

bool LineaApunte::FinHaber()
{
    if (campos.Txthaber == 0 && campos.Txtdebe == 0 && Lbldescu != 0) {
        if (Lbldescu < 0) {
            campos.Txtdebe = std::fabs(Lbldescu);
            campos.Txthaber = 0;
        } else {
            campos.Txthaber = std::fabs(Lbldescu);
            campos.Txtdebe = 0;
        }
    }
    if (campos.Txthaber == 0 && campos.Txtdebe == 0 && !EnPredefinido && !OcultarAlertaImporteCero) {
        if (postingUi().Pregunta("¿ Introducimos el apunte a cero ?", 36, "") != 6) {
            enfoca(Campo::Txthaber);
            return false;
        }
    }
    if (!EnPredefinido) PasaCampo(Campo::Txthaber, false);
    else programa(CentrosHabilitados ? Paso::Centro : Paso::Concepto);
    return true;
}

bool LineaApunte::FinCentro()
{
    campos.Txtcen = entorno_.EligeCentro(campos.Txtcen);
    if (campos.Txtcen.empty()) {
        enfoca(Campo::Txtcen);
        return false;
    }
    if (EnPredefinido) programa(Paso::Concepto);
    else PasaCampo(Campo::Txtcen, false);
    return true;
}

void LineaApunte::ActualizaSaldoLinea()
{
    if (!NuevoAsiento) return;
    Lbllindebe = campos.Txtdebe + SumaDebeCuenta;
    Lbllinhaber = campos.Txthaber + SumaHaberCuenta;
    Lbllinsaldo = Lbllindebe - Lbllinhaber;
}

void LineaApunte::nuevoDiario(bool anadir)
{
    diario_ = std::make_unique<ClsDiario>();
    diario_->Anadir = anadir;
}

double LineaApunte::descuadreAsiento(std::int64_t asto) const
{
    const auto rs = db::Connection(nconn_).query(
        "SELECT SUM(dia_debe), SUM(dia_haber) FROM diario WHERE dia_asien = ? AND ejer = ?",
        {asto, std::int64_t{anoActual()}});
    if (rs.eof()) return 0;
    return ZraRCom::Redondea(rs.number(0), 2) - ZraRCom::Redondea(rs.number(1), 2);
}

bool LineaApunte::AceptaSubcuenta()
{
    ClsDiario& d = *diario_;
    std::string& texto = campos.Txtsubcta;
    // 1. An empty Enter after a balanced entry starts the next one.
    if (texto.empty() && Lbldescu == 0 && NuevoAsiento && TipoAsiento == "G" && d.Asto != 0) {
        campos.Txtasien = 0;
        nuevoDiario(true);
        d.CobroEfec.clear();
        NombreCuentaConcepto = std::string(30, ' ');
        campos.Txtdes.clear();
        EsperaFactura = false;
        DescripcionAnterior.clear();
        PedirCentro = true;
        habilita(Campo::Txtsubcta, false);
        habilita(Campo::Txtfecha, true);
        enfoca(Campo::Txtfecha);
        return false;
    }
    if (empieza(texto, "+")) {
        if (EnPredefinido) {
            postingUi().Aviso("Desde un asiento predefinido no puede llamar a otro", 64);
            return false;
        }
        if (AgregarApunte) {
            postingUi().Aviso("Desde la opción de agregar apunte no podemos llamar a un asto predefinido", 64);
            texto.clear();
            return false;
        }
        return iniciaPredefinido();
    }
    std::string titulo;
    texto = entorno_.EligeCuenta(texto, titulo);
    if (texto.empty() || texto == "-1") {
        texto.clear();
        return false;
    }
    Lbllincta = titulo;
    LineaCuentaPersonal = ComunKovUfe::EsCuentaPersonal(texto.substr(0, 5));
    d.Fpago = 0;
    const bool es4751 = empieza(texto, "4751"), es473 = empieza(texto, "473");
    if (es4751 || LineaCuentaPersonal || EsGrupoVentas(texto) || EsGrupoIva(texto) || es473) {
        const auto rs = db::Connection(nconn_).query(
            "SELECT may_titulo, may_nif, may_rec, may_tiva, may_190, may_tipiva, may_tret, may_347, may_fpago, ndir, "
            "may_intra, may_cobro, may_trec, may_pr, May_ArrendLN, may_cl193, may_subCla, may_tip, May_CriCP, May_cen "
            "FROM mayor WHERE may_cuenta = ?",
            {texto});
        if (!rs.eof()) {
            if (EsGrupoVentas(texto)) {
                d.Intra = rs.text("may_intra");
                if (d.Asto == 0) NombreCuentaConcepto = std::string(30, ' ');
            } else if (EsGrupoIva(texto) || es4751) {
                d.PorIva = std::fabs(rs.number("may_tiva"));
                d.PorRec = rs.number("may_trec");
                d.PedRet = true;
                if (NuevoAsiento) d.CuoRec = 0;
                if (es4751) {
                    if (rs.text("may_pr") == "S") d.PedRet = false;
                    if (LineaCuentaPersonal) {
                        d.PaisNif = DamePaisCuenta(nconn_, texto);
                        d.CliNif = rs.text("may_nif").substr(0, 12);
                        d.Ndir = static_cast<int>(rs.integer("ndir"));
                    }
                    if (d.PorRet == 0) d.PorRet = rs.number("may_tret");
                }
            } else if (es473) {
                d.PedRet = rs.text("may_pr") != "S";
            } else {
                d.PaisNif = DamePaisCuenta(nconn_, texto);
                d.CliNif = rs.text("may_nif").substr(0, 12);
                d.Ndir = static_cast<int>(rs.integer("ndir"));
                d.Recs_n = rs.text("may_rec");
                d.PorIva = std::fabs(rs.number("may_tiva"));
                d.Cl190 = rs.text("may_190");
                d.Cl193 = rs.text("may_cl193");
                d.SubClave = rs.text("may_subCla");
                d.Tip193 = rs.text("may_tip");
                d.Tiva = rs.text("may_tipiva");
                d.PorRet = rs.number("may_tret");
                if (!d.CliNif.empty()) {
                    NombreCuentaConcepto =
                        NombreCuentaConcepto == std::string(30, ' ') ? rs.text("may_titulo") : std::string("#");
                    d.M347 = rs.text("may_347");
                    d.ArrendLN = d.M347 == "N" ? std::string("N") : rs.text("May_ArrendLN");
                    d.CriCP = rs.text("May_CriCP") == "S" ? "Z" : "";
                }
                d.Fpago = static_cast<int>(rs.integer("may_fpago"));
                std::string flag = "S";
                d.Tipo_Fpa = DameTipoFormaPago(nconn_, std::to_string(d.Fpago), flag);
                d.PedVenci = flag;
                d.CtaPago = rs.text("may_cobro");
                if (campos.Txtcen.empty() && CentrosHabilitados) {
                    const std::string cen = recorta(rs.text("May_cen"));
                    if (cen.empty()) campos.Txtcen.clear();
                    else {
                        char b[16];
                        std::snprintf(b, sizeof b, "%03lld", static_cast<long long>(std::stoll(cen)));
                        campos.Txtcen = b;
                    }
                    d.Centro = campos.Txtcen;
                }
            }
        }
    } else if (empieza(texto, "570")) {
        d.CobroEfec = DameMarcaCobroEfectivo(nconn_, texto);
    }
    const SaldoSubcuenta s = entorno_.SaldoCuenta(texto);
    SumaDebeCuenta = s.debe;
    SumaHaberCuenta = s.haber;
    entorno_.MuestraDatosApunte(texto);
    return true;
}

bool LineaApunte::FinDescripcion()
{
    ClsDiario& d = *diario_;
    std::string& texto = campos.Txtdes;
    bool seguir = false;
    if (texto.size() < 6) EsperaFactura = false;
    if (EsperaFactura) {
        const std::string anterior = recorta(DescripcionAnterior);
        if (texto.size() > anterior.size()) {
            d.Factura = recorta(texto.substr(anterior.size()));
            FacturaAsiento = d.Factura;
        }
        DescripcionAnterior = texto;
        EsperaFactura = false;
        seguir = true;
    }
    if (!seguir && texto.size() < 6) {
        std::string especial;
        texto = entorno_.EligeConcepto(texto, especial);
        if (texto.empty()) {
            enfoca(Campo::Txtdes);
            DescripcionAnterior.clear();
            return false;
        }
        DescripcionAnterior = texto;
        if (especial == "S") {
            d.Factura.clear();
            FacturaAsiento.clear();
            entorno_.CaretAlFinal(Campo::Txtdes);
            EsperaFactura = true;
            return true;
        }
    }
    const std::string cuenta = campos.Txtsubcta;
    const bool excluida = empieza(cuenta, "40") || empieza(cuenta, "41") || empieza(cuenta, "43") ||
                          empieza(cuenta, "44") || empieza(cuenta, "465") || empieza(cuenta, "523");
    if (NombreCuentaTodasLineas || (NombreCuentaConcepto != std::string(30, ' ') && !excluida)) {
        std::string nombre = NombreCuentaConcepto == "#" ? std::string() : recorta(NombreCuentaConcepto);
        if (!nombre.empty() && ComplementarConcepto) texto = texto.substr(0, 50) + " " + nombre;
        DescripcionAnterior = texto;
        if (!(EnPredefinido && predef_ && predef_->Nuevo)) NombreCuentaConcepto = std::string(30, ' ');
    }
    GrabaLineaApunte();
    return true;
}

bool LineaApunte::CambioFechaApunte() const
{
    const ClsDiario& d = *diario_;
    if (empieza(d.Subcta, "472") || empieza(d.Subcta, "477")) return false;
    if (EjercicioActual == "2019" && (empieza(d.Subcta, "473") || empieza(d.Subcta, "4751"))) return false;
    return d.Anadir || d.Fecha != d.FecAnt;
}

void LineaApunte::seguimientos(ClsDiario& d, bool modificando, const JournalRow* fila)
{
    db::Connection cn(nconn_);
    const std::int64_t ejer = anoActual();
    // The counterpart of a simple cash entry follows its cash line, in the
    // open fiscal year (a split year's lines all carry it).
    if (modificando && d.CliProv.empty() && d.Caja == "S")
        cn.execute("UPDATE diario SET dia_contra = ? WHERE dia_asien = ? AND ejer = ? AND dia_lin <> ?",
                   {campos.Txtsubcta, d.Asto, ejer, d.Lin});
    if (CambioFechaApunte()) {
        db::Date reg = d.Fecha;
        if (ModFecRegCont && d.Fecha <= hoy()) reg = hoy();
        cn.execute("UPDATE diario SET dia_FecRegCont = ? WHERE dia_asien = ? AND ejer = ?", {reg, d.Asto, ejer});
        if (EjercicioActual != "2019") d.GraFecAsto();
    }
    if (fila && fila->dia_asien == d.Asto && fila->Dia_EtdoSII == "A" && !NuevoAsiento)
        cn.execute("UPDATE diario SET dia_EtdoSII = 'M' WHERE dia_asien = ? AND ejer = ?", {d.Asto, ejer});
}

bool LineaApunte::GrabaLineaApunte()
{
    ClsDiario& d = *diario_;
    entorno_.AlertaCuenta({});
    PedirCentro = false;
    d.PregCambFisc = ModificaDatosFiscales;
    d.PregModPlazos = PantallaPlazos;
    d.Asto = campos.Txtasien;
    d.Fecha = campos.Txtfecha;
    d.Subcta = campos.Txtsubcta;
    d.Debe = campos.Txtdebe;
    d.Haber = campos.Txthaber;
    d.Centro = campos.Txtcen;
    d.DesC = campos.Txtdes;
    d.Ano = EjercicioPartido ? campos.Txtano : anoActual();
    d.CtaPersonal = LineaCuentaPersonal;
    if (EnPredefinido && predef_) predef_->RellenaValores(d);
    if (empieza(d.Subcta, "473")) {
        d.CtaRet = d.Subcta;
        d.CuoRet = d.Debe - d.Haber;
    } else if (empieza(d.Subcta, "4751")) {
        d.CtaRet = d.Subcta;
        d.CuoRet = d.Haber - d.Debe;
    }
    const JournalRow* fila = entorno_.FilaSeleccionada();
    const bool modificando = !d.Anadir;
    if (modificando && fila) {
        d.Dia_Numdoc = fila->Dia_NumDoc;
        d.Caja = fila->Dia_Caja;
        d.CliProv = fila->Dia_Contra;
    }
    d.NumVencim = d.NumVen;
    const JournalRow filaAntes = fila ? *fila : JournalRow{};
    const bool hayFila = fila != nullptr;
    const ResultadoGrabar r = d.Grabar(false, d.PedVenci == "S", false, false, true, 0, 0, 0, 0, [&](ClsDiario& x) {
        seguimientos(x, modificando, hayFila ? &filaAntes : nullptr);
    });
    if (!r) {
        // Nothing was written: the line stays in the frame to be corrected.
        if (!r.mensaje.empty()) postingUi().Aviso(r.mensaje, 64);
        return false;
    }
    if (NuevoAsiento) {
        campos.Txtasien = d.Asto;
        if (predef_) predef_->Centro = d.Centro;
        Lbldescu = descuadreAsiento(d.Asto);
        if (AgregarApunte) {
            entorno_.FormaSqlDia(1, static_cast<std::int32_t>(d.Asto), {});
            if (Lbldescu != 0) ValoresApunteNuevo();
            else ModoEdicion("B");
        } else {
            entorno_.FormaSqlDia(1, VerSoloApunte ? static_cast<std::int32_t>(d.Asto) : -1, {});
            ValoresApunteNuevo();
        }
    } else {
        LineaModificada = true;
        ModoEdicion("B");
    }
    return true;
}

void LineaApunte::ModoEdicion(const std::string& letra)
{
    // Ending always closes the frame, even when another workstation closed
    // the year meanwhile: the user must be able to leave it.
    if (letra != "B" && ComunC::CompruebaCierre(true)) return;
    const JournalRow* fila = entorno_.FilaSeleccionada();
    if (letra == "M") {
        if (!fila) return;
        if (fila->tieneCierreIva() && ComunC::EnPeriodoSii(fila->dia_fecha)) {
            postingUi().Aviso("Cierre de Iva Ya Realizado\n\n NO se puede modificar la línea", 64);
            return;
        }
    }
    if (letra == "B") {
        finModo();
        return;
    }
    NuevoAsiento = letra == "A";
    marcoVisible = true;
    entorno_.MuestraMarco(true);
    entorno_.HabilitaOpciones(false);
    nuevoDiario(NuevoAsiento);
    FacturaAsiento.clear();
    NombreCuentaConcepto = std::string(30, ' ');
    campos.Txtasien = 0;
    campos.Txtdes.clear();
    Lbldescu = 0;
    ClsDiario& d = *diario_;
    if (letra == "M") {
        LineaModificada = false;
        deshabilitaTodos();
        Accion = "Acción: MODIFICAR";
        d.Lin = fila->dia_lin;
        d.NumVen = fila->dia_ven;
        d.NumAmor = fila->dia_amor;
        d.FecAnt = fila->dia_fecha;
        d.Asto = fila->dia_asien;
        campos.Txtasien = d.Asto;
        campos.Txtfecha = fila->dia_fecha;
        campos.Txtano = fila->dia_ano;
        campos.Txtsubcta = fila->dia_cuent;
        campos.Txtdebe = fila->dia_debe;
        campos.Txthaber = fila->dia_haber;
        campos.Txtdes = fila->dia_descr;
        campos.Txtcen = fila->dia_cen;
        d.Cl190 = fila->dia_cl190;
        d.BaseRet = fila->Dia_BaseR;
        d.PorRet = fila->Dia_Ret;
        d.Intra = fila->dia_intra;
        d.EstadoSII = fila->Dia_EtdoSII;
        if (campos.Txtcen.empty()) campos.Txtcen = "001";
        d.CenAnt = campos.Txtcen;
        opcionesVisibles = false;
        entorno_.MuestraOpciones(false);
        const std::int32_t asto = fila->dia_asien;
        d.Efectivo = "N";
        if (empieza(campos.Txtsubcta, "570")) {
            d.Efectivo = d.DameCobEfec(asto);
            d.CobroEfec = DameMarcaCobroEfectivo(nconn_, campos.Txtsubcta);
        }
        if (VerSoloApunte) entorno_.FormaSqlDia(1, asto, {});
        habilita(Campo::Txtfecha, true);
        enfoca(Campo::Txtfecha);
        return;
    }
    d.Efectivo = "N";
    if (!AgregarApunte) {
        opcionesVisibles = true;
        entorno_.MuestraOpciones(true);
        Accion = "Acción: AÑADIR";
        campos.Txtcen.clear();
        ValoresApunteNuevo();
    } else {
        opcionesVisibles = false;
        entorno_.MuestraOpciones(false);
        Accion = "Acción: AGREGAR";
        PreparaAgregar();
    }
}

void LineaApunte::finModo()
{
    ClsDiario& d = *diario_;
    if (d.Anadir) {
        std::int32_t asto = 0, lin = 0;
        db::Date fecha;
        if (d.Asto != 0) {
            asto = static_cast<std::int32_t>(d.Asto);
            lin = static_cast<std::int32_t>(d.Lin - 1);
            fecha = d.Fecha;
        } else if (const JournalRow* f = entorno_.FilaSeleccionada()) {
            asto = f->dia_asien;
            fecha = f->dia_fecha;
        }
        entorno_.FormaSqlDia(7, asto, fecha);
        entorno_.Posiciona(asto, lin, fecha);
        entorno_.MuestraDatosApunte({});
    } else if (LineaModificada) {
        d.CobroEfec.clear();
        if (d.Centro != d.CenAnt || d.Fecha != d.FecAnt) {
            entorno_.FormaSqlDia(7, static_cast<std::int32_t>(d.Asto), {});
            entorno_.Posiciona(static_cast<std::int32_t>(d.Asto), static_cast<std::int32_t>(d.Lin), d.Fecha);
        } else {
            entorno_.RefrescaFila(d);
        }
        entorno_.MuestraDatosApunte({});
    }
    if (!d.Anadir && VerSoloApunte) {
        if (const JournalRow* f = entorno_.FilaSeleccionada()) entorno_.FormaSqlDia(7, f->dia_asien, {});
    }
    deshabilitaTodos();
    marcoVisible = false;
    entorno_.MuestraMarco(false);
    entorno_.HabilitaOpciones(true);
    TipoAsiento = "G";
    Accion.clear();
    NuevoAsiento = false;
    if (EnPredefinido) entorno_.BannerPredefinido("");
    EnPredefinido = false;
    pendiente_ = Paso::Ninguno;
    foco_ = Campo::Ninguno;
    entorno_.Foco(Campo::Ninguno);
}

void LineaApunte::ValoresApunteNuevo()
{
    ClsDiario& d = *diario_;
    deshabilitaTodos();
    campos.Txtfecha = InicioEjercicio;
    campos.Txtano = anoActual();
    if (TipoAsiento != "A" && entorno_.FilaSeleccionada()) {
        Lbldescu = d.Asto != 0 ? Lbldescu : 0;
        Lbllindebe = Lbllinhaber = Lbllinsaldo = 0;
        if (d.Asto != 0) {
            const JournalRow* f = entorno_.FilaSeleccionada();
            campos.Txtasien = d.Asto;
            campos.Txtdes = f->dia_descr;
            campos.Txtfecha = f->dia_fecha;
            if (EjercicioPartido) campos.Txtano = f->dia_ano;
        } else {
            campos.Txtdes.clear();
            campos.Txtasien = 0;
            entorno_.FormaSqlDia(1, VerSoloApunte ? 0 : -1, {});
            if (const JournalRow* f = entorno_.FilaSeleccionada()) campos.Txtfecha = f->dia_fecha;
            else FechaUltimoApunte();
        }
    }
    d.Lin += 1;
    if (TipoAsiento == "A") {
        d.Asto = 1;
        const auto v = db::Connection(nconn_).scalar(
            "SELECT MAX(dia_lin) FROM diario WHERE dia_asien = 1 AND ejer = ?", {std::int64_t{anoActual()}});
        d.Lin = static_cast<std::int64_t>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(v))) + 1;
        campos.Txtasien = 1;
        campos.Txtdes = "APERTURA EJERCICIO";
    }
    entorno_.MuestraDatosApunte(campos.Txtsubcta);
    campos.Txtsubcta.clear();
    campos.Txtdebe = campos.Txthaber = 0;
    if (EnPredefinido) {
        programa(Paso::Cargar);
        return;
    }
    if (d.Asto == 0) {
        habilita(Campo::Txtfecha, true);
        enfoca(Campo::Txtfecha);
    } else {
        habilita(Campo::Txtsubcta, true);
        enfoca(Campo::Txtsubcta);
    }
}

void LineaApunte::PreparaAgregar()
{
    ClsDiario& d = *diario_;
    const JournalRow* f = entorno_.FilaSeleccionada();
    if (!f) return;
    PedirCentro = true;
    d.Asto = f->dia_asien;
    const auto v = db::Connection(nconn_).scalar("SELECT MAX(dia_lin) FROM diario WHERE dia_asien = ? AND ejer = ?",
                                                 {d.Asto, std::int64_t{anoActual()}});
    d.Lin = static_cast<std::int64_t>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(v))) + 1;
    Lbldescu = descuadreAsiento(d.Asto);
    deshabilitaTodos();
    campos.Txtfecha = f->dia_fecha;
    campos.Txtano = f->dia_ano;
    campos.Txtdes = f->dia_descr;
    campos.Txtcen = f->dia_cen;
    campos.Txtasien = d.Asto;
    campos.Txtsubcta.clear();
    campos.Txtdebe = campos.Txthaber = 0;
    entorno_.FormaSqlDia(1, static_cast<std::int32_t>(d.Asto), {});
    habilita(Campo::Txtsubcta, true);
    enfoca(Campo::Txtsubcta);
}

void LineaApunte::EditaSubcuenta()
{
    if (static_cast<int>(campos.Txtsubcta.size()) == NivelSubcuenta) entorno_.VentanaSubcuenta(campos.Txtsubcta);
    AceptaSubcuenta();
    for (Campo c : {Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber, Campo::Txtdes, Campo::Txtfecha})
        if (habilitado(c)) {
            enfoca(c);
            break;
        }
    corre();
}

bool LineaApunte::EnterSubcuenta(const std::string& texto)
{
    campos.Txtsubcta = texto;
    if (habilitado(Campo::Txtsubcta)) enfoca(Campo::Txtsubcta);
    habilita(Campo::Txtsubcta, true);
    foco_ = Campo::Txtsubcta;
    return Enter();
}

void LineaApunte::FechaUltimoApunte()
{
    campos.Txtfecha = hoy();
    const auto rs =
        db::Connection(nconn_).query("SELECT MAX(dia_fecha) FROM diario WHERE ejer = ?", {std::int64_t{anoActual()}});
    if (!rs.eof() && !db::isNull(rs.value(0))) campos.Txtfecha = rs.date(0);
}

void LineaApunte::CobroEfectivoAsiento()
{
    const JournalRow* f = entorno_.FilaSeleccionada();
    if (marcoVisible || !f || !empieza(f->dia_cuent, "570")) return;
    const auto rs = db::Connection(nconn_).query(
        "SELECT Dia_Efect, Dia_EjerEfect FROM diario WHERE dia_asien = ? AND ejer = ? AND "
        "((dia_cuent LIKE '570%' AND dia_debe <> 0) OR (dia_cuent LIKE '430%' AND dia_haber <> 0)) "
        "ORDER BY dia_lin",
        {std::int64_t{f->dia_asien}, std::int64_t{anoActual()}});
    if (rs.eof()) return;
    const RespuestaCobro c = postingUi().CobroEfectivo(static_cast<int>(rs.integer(1)), rs.text(0));
    ClsDiario& d = *diario_;
    d.Asto = f->dia_asien;
    d.Efectivo = c.CobEfec;
    d.EjerEfec = c.AnoCobro;
    if (c.aceptado) d.MarcarEfectivo(d.Asto, 0, c.CobEfec == "S", c.AnoCobro);
}

} // namespace kovra::journal
