// Posting one journal line: what the person is asked, what is written in one
// transaction, and the editors that open on what was written.
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "journal/PuertosDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace kovra {
namespace {

bool empieza(const std::string& s, std::string_view prefijo) { return s.rfind(prefijo, 0) == 0; }
bool empiezaAlguno(const std::string& s, std::initializer_list<std::string_view> prefijos)
{
    for (auto p : prefijos)
        if (empieza(s, p)) return true;
    return false;
}
const std::string& cadena() { return CadenaConexionEmpresa; }
std::int64_t ejercicio() { return journal::EjercicioEdicion(); }
// The line's writes: nobody reads their counts, so on PostgreSQL they travel
// with the next statement that needs an answer; a failure surfaces there or
// when the line's transaction scope ends, and fails the line all the same.
void Ejecuta(const std::string& sql, const db::Params& p)
{
    try {
        db::Connection(cadena()).executeNoWait(sql, p);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql().empty() ? sql : e.sql());
        throw;
    }
}
bool fechaPuesta(const db::Date& d) { return !ZraRCom::EsFechaVacia(d); }

// A message the person reads and the caller gets back. Inside a caller's
// transaction nobody can be shown anything; the result carries it alone.
ResultadoGrabar NoGrabada(const std::string& mensaje)
{
    if (!db::TransactionScope::active()) postingUi().Aviso(mensaje, 0);
    return {false, mensaje};
}

// What the questions decided; the write and after-write phases only carry it out.
struct Plan {
    // due dates
    bool vencimientos = false;
    bool generar = false;
    std::string cartera;
    PeticionVencimientos peticion;
    bool cuentaComoHecho = true; // a paid cash-criterion set is written as collected: no editor
    // the line
    bool plano = false;
    bool fiscal = false;
    bool dialogoIva = false; // the VAT data dialog writes the line
    bool retencionIva = false;
    std::vector<std::int64_t> cambioFiscal;
    // step 12
    bool sigue = false;
    bool marcarEfectivo = false;
    std::optional<RegistroInversion> inversion;
    bool inversionNueva = false;
    bool subvencion = false;
};

} // namespace

namespace journal {

bool CaminoFiscal(const std::string& subcta, bool pedRet, const std::string& tipoAsiento, bool traspasoExterno)
{
    if (traspasoExterno) return false;
    const bool cuenta = (empieza(subcta, "4751") && pedRet) || empieza(subcta, "472") || empieza(subcta, "477");
    return cuenta && !empieza(tipoAsiento, "C") && !empieza(tipoAsiento, "A");
}

bool CandidatoVencimientos(const std::string& subcta, const std::string& tipoFpa, const std::string& criCP,
                           bool desdeFacturas)
{
    const bool cuenta = (empieza(subcta, "4") && !empieza(subcta, "47")) ||
                        empiezaAlguno(subcta, {"173", "174", "175", "523", "524", "525"});
    if (!cuenta) return false;
    if (criCP != "Z") return tipoFpa == "A";
    return tipoFpa == "A" || tipoFpa == "S" || (tipoFpa == "C" && desdeFacturas);
}

} // namespace journal

ResultadoGrabar ClsDiario::GrabarDiario(bool DesdeFacturas, bool PedVenci_, bool Apertura, bool TraspasoExterno,
                                        bool ModifIva, bool, bool, bool FactExcel, const DentroDeGrabar& dentro)
{
    return Grabar(DesdeFacturas, PedVenci_, Apertura, TraspasoExterno, ModifIva, 0, 0, 0, FactExcel ? 1 : 0, dentro);
}

ResultadoGrabar ClsDiario::Grabar(bool DesdeFacturas, bool PedVenci_, bool Apertura, bool TraspasoExterno,
                                  bool ModifIva, int SigEjer, int Cierre, int AnotaApteSigEjer, int FactExcel,
                                  const DentroDeGrabar& dentro)
{
    // ================= questions: nothing is written here =================
    if (Subcta.empty()) return NoGrabada("La subcuenta no tienen valor");
    Plan plan;

    // Due dates.
    if (journal::CandidatoVencimientos(Subcta, Tipo_Fpa, CriCP, DesdeFacturas) && !PasoVenci && !Apertura) {
        PasoVenci = true;
        AnotaCob = "V";
        plan.vencimientos = true;
        plan.cartera = (empieza(Subcta, "43") || empieza(Subcta, "44")) ? "C" : "P";
        CarteVen = plan.cartera;
        PeticionVencimientos& v = plan.peticion;
        v.AnotarCobro = (Tipo_Fpa == "C" && DesdeFacturas) || (CriCP == "Z" && Tipo_Fpa == "S");
        v.TipoCp = plan.cartera;
        v.CriCP = CriCP;
        v.FecMax = CriCP == "Z" ? db::Date::ymd(Fecha.year + 1, 12, 31) : db::Date{};
        v.NumVen = NumVen;
        v.Cta = Subcta;
        v.Debe = Debe;
        v.Haber = Haber;
        v.CtaCobro = CtaPago;
        v.Descrip = DesC;
        v.Fpago = Fpago;
        v.Centro = Centro;
        v.DiaPago = (TraspasoExterno && fechaPuesta(Pagofecha)) ? 0 : DameDiaPago(Subcta, cadena());
        v.Fecha = fechaPuesta(FecExpe) ? FecExpe : Fecha;
        if (empieza(Tipofact, "R") && ClRegEspecial == "07" && ConcAcre == "S") {
            v.FecLiq = Fecha.dmy();
            v.EstadoVen = "A";
        }
        if (fechaPuesta(Pagofecha)) {
            v.Pagada = true;
            v.Fecha = Pagofecha;
            if (v.CtaCobro.empty() && CriCP == "Z" && DesdeFacturas)
                v.CtaCobro = "570" + std::string(Subcta.size() > 3 ? Subcta.size() - 3 : 0, '0');
            plan.cuentaComoHecho = !((CriCP == "Z" && Tipo_Fpa == "S") || (Tipo_Fpa == "C" && DesdeFacturas));
        }
        plan.generar = !v.CtaCobro.empty();
        if (!plan.generar && !db::TransactionScope::active())
            postingUi().Aviso("No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago", 0);
    }

    // Values that new lines leave for the next ones.
    if (Anadir) {
        if (empieza(Subcta, "7")) {
            BaseIva = Haber - Debe;
            Cta_Cv = Subcta;
        } else if (empieza(Subcta, "6") || empieza(Subcta, "2")) {
            BaseIva = Debe - Haber;
            Cta_Cv = Subcta;
        }
        if (empieza(Subcta, "555")) Supli = Haber;
        if (!empieza(Subcta, "4") && Cta_Cv.empty()) Cta_Cv = Subcta;
        if (empieza(Subcta, "476")) GtoSS = Haber;
    }
    if (empiezaAlguno(Subcta, {"43", "40", "41", "52"}) && Caja != "S") CliProv = Subcta;
    if (Centro.empty()) Centro = "001";

    const std::string tipo = DameTipoAsiento();
    const bool fiscal = journal::CaminoFiscal(Subcta, PedRet, tipo, TraspasoExterno);

    // Withholding of a 473 line.
    if (empieza(Subcta, "473") && !TraspasoExterno && !DesdeFacturas && tipo == "G") {
        if (BaseRet == 0) BaseRet = BaseIva;
        if (PedRet) Cl190 = PideRetencion("R", Cl190, BaseRet, PorRet, Debe - Haber);
        plan.retencionIva = true;
    }
    if ((empieza(Subcta, "43") || empieza(Subcta, "44")) && Intra == "Z") Intra = "N";

    if (!fiscal) {
        plan.plano = true;
        if (empieza(Subcta, "4") && CtaPersonal) plan.cambioFiscal = PreguntaCambioFiscal();
    } else {
        bool dialogo = false;
        const bool es472 = empieza(Subcta, "472"), es477 = empieza(Subcta, "477");
        if ((es472 && Haber != 0) || (es477 && Debe != 0)) {
            bool preguntarLibro = true;
            if (RegulIva.empty() && Anadir) {
                if (postingUi().Pregunta("¿Es Liquidación/Regularización de Iva?", 292, "") == 6) {
                    RegulIva = "S";
                    preguntarLibro = false;
                }
            } else if (RegulIva == "S") {
                preguntarLibro = false;
            }
            if (preguntarLibro) dialogo = postingUi().Pregunta("¿Desea pasar al Libro de Iva?", 292, "") == 6;
        } else if (empieza(Subcta, "4751") && Debe != 0) {
            dialogo = postingUi().Pregunta("¿Desea pasar al Fichero de Retenciones?", 292, "") == 6;
        } else {
            dialogo = true;
        }
        if (!Anadir) CargaDatosFiscales();
        if (es472 && ZraRCom::ValorNumerico(ZraRCom::NuloACero(db::Value{Tiva})) > 4) dialogo = false;
        if (dialogo && !(RegulIva == "S" && Anadir)) {
            const std::string c4 = Subcta.substr(0, 4);
            if (c4 != "4720" && c4 != "4770" && c4 != "4727" && c4 != "4777" && c4 != "4751") {
                const std::string c3 = Subcta.substr(0, 3);
                return NoGrabada(std::string("Debe utilizar cuentas de iva ") + (es477 ? "repercutido" : "soportado") +
                                 " que comiencen por " + c3 + "0 ó " + c3 + "7");
            }
            // The dialog writes the line (below) when it is accepted, and a
            // new line also when it is closed without accepting.
            plan.dialogoIva = true;
            plan.retencionIva = true;
        }
        plan.fiscal = true;
    }

    // Gate of the remaining steps.
    if (journal::EjercicioEdicion() == 2019)
        plan.sigue = !(Apertura || TraspasoExterno || DesdeInvSub);
    else
        plan.sigue = TraspasoExterno ? FactExcel != 0 : !(Apertura || DesdeInvSub);

    if (plan.sigue) {
        // Asset and subsidy registers: the record is read now, its editor opens after the write.
        if (!empieza(tipo, "C") && EsCuentaAmortizable(Subcta.substr(0, 5))) {
            PuertoInversiones& registro = puertoInversiones();
            const bool activo = empieza(Subcta, "2");
            const bool subvencion = empiezaAlguno(Subcta, {"130", "131", "132"});
            if ((activo && (registro.ExisteInversion(Subcta) || Haber == 0)) || (!activo && subvencion)) {
                RegistroInversion r = registro.CargaInver(Subcta, activo ? "I" : "S");
                CtaAmor = Subcta;
                plan.inversionNueva = r.Amo_Cta.empty();
                if (plan.inversionNueva) {
                    r.Amo_Cta = Subcta;
                    r.Amo_des = ComunKovUfe::DameTituloCuenta(Subcta, cadena(), true);
                    r.Amo_fec = Fecha;
                    r.Amo_tip = 1;
                    r.Amo_cen = Centro;
                    r.amo_ctable = ZraRCom::Redondea(Debe > 0 ? Debe : Haber, 2);
                    r.amo_ctablee = r.amo_ctable;
                    if (activo) {
                        r.Amo_FecFac = Fecha;
                        r.Amo_NumFac = Factura;
                        r.Amo_NifExp = CliNif;
                        if (!CliNif.empty())
                            r.Amo_NomNifExp = utf8::izquierda(Directorio::DameRazonNif(CliNif, Ndir), 40);
                    }
                }
                r.Amo_cla = 2;
                plan.inversion = std::move(r);
            }
        }
        // Cash collection.
        if (empieza(Subcta, "570") && Debe != 0 && !empieza(RegCie, "C") &&
            (CobroEfec == "P" || (CobroEfec == "S" && Anadir)) && tipo != "A") {
            if (!DesdeFacturas) {
                if (CobroEfec == "P") {
                    EjerEfec = Anadir ? static_cast<int>(ejercicio()) : DameEjerEfecAnt(Asto);
                    const RespuestaCobro r = postingUi().CobroEfectivo(EjerEfec, Anadir ? "S" : Efectivo);
                    if (r.aceptado) {
                        EjerEfec = r.AnoCobro;
                        Efectivo = r.CobEfec;
                    }
                } else {
                    Efectivo = "S";
                    EjerEfec = static_cast<int>(ejercicio());
                }
            }
            plan.marcarEfectivo = true;
        }
        plan.subvencion = Cierre == 0 && !Apertura && empiezaAlguno(Subcta, {"740", "130", "131", "132"}) && Haber != 0;
    }

    // ================= one transaction for every statement of the line =================
    bool hecho = false;
    auto escribe = [&] {
        db::TransactionScope tx;
        if (plan.vencimientos) {
            if (NumVen != 0) {
                Ejecuta("DELETE FROM vencim WHERE ven_num = ? AND ven_eje = ? AND ven_carte = ?",
                        {NumVen, ejercicio(), plan.cartera});
                Ejecuta("DELETE FROM VencimDes WHERE Des_num = ? AND Des_eje = ? AND Des_Carte = ?",
                        {NumVen, ejercicio(), plan.cartera});
            }
            if (plan.generar) {
                const ResultadoVencimientos r = puertoVencimientos().Graba(plan.peticion);
                hecho = r.hecho && plan.cuentaComoHecho;
                NumVen = r.NumVen;
            }
            TipoVencim = plan.cartera;
        }
        const bool reiniciaConciliacion = plan.sigue && Cierre == 0 && !Apertura;
        if (plan.plano)
            EscribePlano(Apertura, SigEjer, AnotaApteSigEjer, reiniciaConciliacion);
        else
            EscribeIva(DesdeFacturas, false, reiniciaConciliacion);
        if (plan.retencionIva) GrabaRetencionIva();
        EscribeCambioFiscal(plan.cambioFiscal);
        if (plan.sigue) {
            if (plan.marcarEfectivo) MarcarEfectivo(Asto, 0, Efectivo == "S", EjerEfec);
            if (reiniciaConciliacion) ActualizaConciliacion(Asto, "");
        }
        if (dentro) dentro(*this);
        tx.commit();
    };
    if (!plan.dialogoIva)
        escribe();
    else if (!postingUi().DialogoIvaEscribe(*this, ModifIva, escribe))
        return {false, std::string()};

    // ================= editors on what was written =================
    if (hecho && PedVenci_) {
        if (fechaPuesta(Pagofecha))
            postingUi().EditorPlazos(*this);
        else if (PregModPlazos && postingUi().Pregunta("¿ Modificamos plazos ?", 292, "") == 6)
            postingUi().EditorPlazos(*this);
    }
    if (plan.inversion) {
        if (empieza(Subcta, "2")) {
            const bool compra = Debe > 0;
            postingUi().FichaInversion(*plan.inversion, compra, compra ? Fecha : db::Date{}, plan.inversionNueva,
                                       "I");
        } else {
            postingUi().PideAmortizacion(*plan.inversion, plan.inversionNueva, "S");
        }
    }
    if (plan.subvencion && postingUi().Pregunta("¿Desea abrir el Libro de Subvenciones?", 4, "") == 6)
    {
        db::Value credito{Haber};
        postingUi().LibroSubvenciones(Anadir, Fecha.dmy(), ModSQL::NumSql(credito), std::to_string(Asto),
                                      std::to_string(Lin));
    }
    return {};
}

// ---- withholding data of an entry ----

std::string ClsDiario::PideRetencion(const std::string& tipo, const std::string& clave, double base,
                                     double porcentaje, double importe)
{
    const RespuestaRetencion r = postingUi().PideRetencion(tipo, clave, base, porcentaje, importe);
    if (tipo == "R") {
        BaseRet = r.Bret;
        PorRet = r.Pret;
    }
    return r.Clave;
}

void ClsDiario::GrabaRetencionIva()
{
    double importe = 0;
    if (empieza(Subcta, "473"))
        importe = Debe - Haber;
    else if (empieza(Subcta, "4751"))
        importe = Haber - Debe;
    else
        return;
    Ejecuta("UPDATE diario SET dia_cl190 = ?, Dia_impret = ?, Dia_CtaR = ?, Dia_ret = ?, dia_cl193 = ?, "
            "dia_subcla = ?, dia_tip = ?, dia_baser = ?, dia_gss = ? WHERE dia_asien = ? AND ejer = ? "
            "AND (dia_cuent LIKE '477%' OR dia_cuent LIKE '472%')",
            {Cl190, importe, Subcta, PorRet, Cl193, SubClave, Tip193, BaseRet, GtoSS, Asto, ejercicio()});
}

// ---- returned due dates ----

bool ClsDiario::GrabaAptDevolucion(const db::Date& fecDev, std::int64_t numVen, std::int64_t plazo, int ejer,
                                   const std::string& cartera)
{
    db::RowSet rs;
    db::Params p{std::int64_t{ejer}, numVen, numVen, plazo, std::int64_t{ejer}};
    if (!cartera.empty()) p.push_back(cartera);
    ModSQL::AbreRecordset(rs,
                          "SELECT v.ven_cta_08, v.ven_contra_08, v.ven_impore, f.dia_fact, f.dia_cen FROM vencim v "
                          "LEFT JOIN (SELECT DISTINCT dia_fact, dia_cen FROM diario WHERE ejer = ? AND dia_ven = ? "
                          "AND dia_cuent LIKE '47%') f ON 1 = 1 "
                          "WHERE v.ven_num = ? AND v.ven_plazo = ? AND v.ven_eje = ?" +
                              std::string(cartera.empty() ? "" : " AND v.ven_carte = ?"),
                          0, cadena(), p);
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return false;
    }
    const std::string cuenta = ZraRCom::NuloACadena(rs.value("ven_cta_08"));
    const std::string contra = ZraRCom::NuloACadena(rs.value("ven_contra_08"));
    const double importe = ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value("ven_impore")));
    const std::string factura = ZraRCom::NuloACadena(rs.value("dia_fact"));
    const std::string centro = ZraRCom::NuloACadena(rs.value("dia_cen"));
    ModSQL::CierraRecordset(rs);

    Anadir = true;
    Asto = 0;
    EjerAsto = static_cast<int>(ejercicio());
    Fecha = fecDev;
    Centro = centro.empty() ? "0" : centro;
    DesC = "DEVOLUCION FACTURA Num. " + factura;
    Lin = 1;
    Subcta = cuenta;
    Debe = importe;
    Haber = 0;
    const bool primera = static_cast<bool>(Grabar(false, true, false, false, true, 0, 0, 0, 0));
    Lin = 2;
    Haber = Debe;
    Debe = 0;
    Subcta = contra;
    const bool segunda = static_cast<bool>(Grabar(true, true, false, false, true, 0, 0, 0, 0));
    return primera && segunda;
}

} // namespace kovra
